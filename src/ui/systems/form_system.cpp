/*
 * Shows one system's catalogue fields and combination list in a dialog and computes the list's
 * guarantee in the background. The constructor builds the widgets, wires the combination box's
 * pop-up menu and starts the first computation. Each NormalizeCombs (on leaving the box, pasting,
 * loading, or OK) rewrites the box, refreshes "Числа" and "Комбинаций", and restarts the
 * computation. Each computation is a TJob shared by a worker thread and the dialog: a 50 ms timer
 * polls its Done flag, joins the thread and shows the text, while StopGuarantee sets Stop and
 * joins before dropping the job, so at most one worker runs and none outlives the dialog. Data()
 * lays the entered fields over a copy of the opening data, and accept validates them before
 * closing.
 */
#include "ui/systems/form_system.h"

#include "core/atomic_file.h"
#include "core/codec.h"
#include "stakes/system_guarantee.h"
#include "stakes/systems.h"
#include "ui/common/dialog_size.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/systems/systems_model.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <optional>
#include <thread>

namespace pelko {

namespace {

// Range of "Числа" that OK accepts; MAX_NUMS also caps the N the guarantee is computed over.
constexpr int MIN_NUMS = 7;
constexpr int MAX_NUMS = 45;
// Largest block length OK accepts.
constexpr int MAX_OLAP = 5;

// The same text serves as both the tooltip and the status-bar hint.
void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

// An empty hint sets no tooltip, as for the three download and guarantee fields.
QLineEdit* NewEdit(const char* name, const QString& text, const QString& hint) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) SetHint(edit, hint);
    return edit;
}

// Accepts up to `count` digits, empty text included: with count 2, "", "7" and "45" pass, while
// "450" and "-1" are refused as typed.
QValidator* Digits(int count, QObject* parent) {
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(count)), parent);
}

// Filter used by both the load and the save file dialogs.
QString SystemFilesFilter() {
    return TFormSystem::tr("Системы (*.dat);;Текстовые файлы (*.txt);;Все файлы (*)");
}

// The combinations' lines as the box holds them, ended by CR LF as system files are.
std::string FileText(const QString& text) {
    // Existing CR LF pairs are first collapsed to LF so that the next step does not turn them into
    // CR CR LF; for example "a\r\nb" becomes "a\nb" and then "a\r\nb\r\n", and empty text stays
    // empty.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!lines.isEmpty() && !lines.endsWith(QStringLiteral("\r\n")))
        lines += QStringLiteral("\r\n");
    return Utf8ToCp1251(StdStr(lines));
}

} // namespace

// One computation of the guarantee: the worker writes Result and then sets Done.
struct TFormSystem::TJob {
    // Read through the computation's cancel callback, so StopGuarantee can cut a long run short
    // before it joins.
    std::atomic<bool> Stop{false};
    // Set last, after Result, so a poll that sees it true reads a finished Result.
    std::atomic<bool> Done{false};
    std::optional<TSystemGuarantee> Result;
    // The worker holds its own copy of the shared pointer, so the job stays alive while either
    // side still uses it.
    std::thread Worker;
};

// A copy of the opening data is kept so fields the dialog does not edit, such as created and
// downloads, pass unchanged into Data().
TFormSystem::TFormSystem(const tSystemData& data, bool editable, QWidget* parent)
    : QDialog(parent), original_(std::make_unique<tSystemData>(data)), editable_(editable) {
    setObjectName(QStringLiteral("TFormSystem"));
    setWindowTitle(tr("Система"));

    edTitle = NewEdit("edTitle", QStr(data.title), tr("Название системы"));
    edTitle->setMinimumWidth(320);
    // A zero number count shows as an empty box rather than "0".
    edNums = NewEdit("edNums", data.nums ? QString::number(data.nums) : QString(),
                     tr("Количество используемых чисел"));
    edNums->setValidator(Digits(2, edNums));
    // Always 6 and never editable.
    edCLen = NewEdit("edCLen", QString::number(6), tr("Длина одной комбинации"));
    edCLen->setReadOnly(true);
    edOlap = NewEdit("edOlap", QString::number(data.olap), tr("Длина блока"));
    edOlap->setValidator(Digits(1, edOlap));
    edCSize = NewEdit("edCSize", QString::number(data.csize), tr("Количество комбинаций в списке"));
    // Counted from the combinations.
    edCSize->setReadOnly(true);
    edAuthor = NewEdit("edAuthor", QStr(data.author), tr("Автор системы"));
    edDescr = new QPlainTextEdit(QStr(data.descr));
    edDescr->setObjectName(QStringLiteral("edDescr"));
    SetHint(edDescr, tr("Описание системы"));
    edDescr->setTabChangesFocus(true);
    edDescr->setMaximumHeight(edDescr->fontMetrics().height() * 5);
    edURL = NewEdit("edURL", QStr(data.url), tr("Ссылка на интернет-ресурс"));
    btnURL = new QPushButton(tr("Открыть"));
    btnURL->setObjectName(QStringLiteral("btnURL"));
    SetHint(btnURL, tr("Открыть ссылку в браузере"));
    btnURL->setAutoDefault(false);
    // The Open button stays disabled while the address is blank, and the connection below keeps it
    // in step with typing.
    btnURL->setEnabled(!edURL->text().trimmed().isEmpty());
    connect(edURL, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnURL->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnURL, &QPushButton::clicked, this, [this] {
        const QString address = edURL->text().trimmed();
        // fromUserInput lets Qt complete a bare host name into a full URL before it is opened.
        if (!address.isEmpty()) TUiSeams::Current().OpenUrl(QUrl::fromUserInput(address));
    });
    // The service gives these.
    edCreated =
        NewEdit("edCreated", TSystemsModel::DateText(data.created), tr("Время создания системы"));
    edCreated->setReadOnly(true);
    edDownloads = NewEdit("edDownloads", QString::number(data.downloads), {});
    edDownloads->setReadOnly(true);
    edLastDownload = NewEdit("edLastDownload", TSystemsModel::DateText(data.lastDownload), {});
    edLastDownload->setReadOnly(true);

    edCombs = new QPlainTextEdit(QStr(data.clist));
    edCombs->setObjectName(QStringLiteral("edCombs"));
    SetHint(edCombs, tr("Список комбинаций системы"));
    edCombs->setLineWrapMode(QPlainTextEdit::NoWrap);
    edCombs->setTabChangesFocus(true);
    QFont fixed = edCombs->font();
    fixed.setFamily(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    edCombs->setFont(fixed);
    // The filter catches the box's FocusOut, which is when its lines are normalised.
    edCombs->installEventFilter(this);
    edGuarantee = NewEdit("edGuarantee", {}, {});
    edGuarantee->setReadOnly(true);

    CombsCopy = new QAction(tr("Копировать в буфер обмена"), this);
    CombsPaste = new QAction(tr("Вставить из буфера обмена"), this);
    CombsSelectAll = new QAction(tr("Выделить все"), this);
    CombsLoad = new QAction(tr("Загрузить из файла"), this);
    CombsSave = new QAction(tr("Сохранить в файле"), this);
    combsMenu_ = new QMenu(this);
    combsMenu_->addActions({CombsCopy, CombsPaste, CombsSelectAll});
    combsMenu_->addSeparator();
    combsMenu_->addActions({CombsLoad, CombsSave});
    connect(CombsCopy, &QAction::triggered, this, &TFormSystem::OnCopy);
    // Pasting normalises at once because the menu's focus change carries PopupFocusReason, which
    // the event filter ignores.
    connect(CombsPaste, &QAction::triggered, this, [this] {
        if (!CombsPaste->isEnabled()) return;
        edCombs->paste();
        NormalizeCombs();
    });
    connect(CombsSelectAll, &QAction::triggered, edCombs, &QPlainTextEdit::selectAll);
    connect(CombsLoad, &QAction::triggered, this, &TFormSystem::OnLoad);
    connect(CombsSave, &QAction::triggered, this, &TFormSystem::OnSave);
    edCombs->setContextMenuPolicy(Qt::CustomContextMenu);
    // Item states are refreshed just before the menu opens, since the clipboard and the box may
    // have changed since the last time.
    connect(edCombs, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateCombsActions();
        combsMenu_->exec(edCombs->viewport()->mapToGlobal(at));
    });

    auto* numbers = new QHBoxLayout;
    for (auto [caption, edit] :
         {std::pair{tr("Числа:"), edNums}, std::pair{tr("Длина:"), edCLen},
          std::pair{tr("Блок:"), edOlap}, std::pair{tr("Комбинаций:"), edCSize}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        // Each numeric field is wide enough for five digits plus a margin.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        numbers->addWidget(label);
        numbers->addWidget(edit);
    }
    numbers->addStretch(1);
    auto* url = new QHBoxLayout;
    url->addWidget(edURL, 1);
    url->addWidget(btnURL);
    auto* times = new QHBoxLayout;
    for (auto [caption, edit] :
         {std::pair{tr("Создана:"), edCreated}, std::pair{tr("Загрузок:"), edDownloads},
          std::pair{tr("Последняя:"), edLastDownload}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        times->addWidget(label);
        // The download count does not stretch, while both date fields share the spare width.
        times->addWidget(edit, edit == edDownloads ? 0 : 1);
    }
    edDownloads->setMaximumWidth(
        edDownloads->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Наименование:"), edTitle);
    fields->addRow(numbers);
    fields->addRow(tr("Автор:"), edAuthor);
    fields->addRow(tr("Описание:"), edDescr);
    fields->addRow(tr("Ссылка:"), url);
    fields->addRow(times);
    auto* combsLabel = new QLabel(tr("Список комбинаций:"));
    combsLabel->setBuddy(edCombs);
    auto* guarantee = new QFormLayout;
    guarantee->addRow(tr("Гарантия:"), edGuarantee);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormSystem::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormSystem::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(combsLabel);
    layout->addWidget(edCombs, 1);
    layout->addLayout(guarantee);
    layout->addWidget(buttons);
    resize(600, 620);
    FitWidthToTitle(*this);

    // Polls the worker every 50 ms; it runs only while a job is pending.
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    connect(poll_, &QTimer::timeout, this, &TFormSystem::PollGuarantee);
    if (!editable_) SetReadOnly();
    UpdateCombsActions();
    // The guarantee is computed in read-only mode as well, since it is only shown.
    StartGuarantee();
}

TFormSystem::~TFormSystem() {
    // Joins any running worker, because destroying a still-joinable std::thread terminates the
    // program.
    StopGuarantee();
}

// Locks every editable field, hides OK and makes the relabelled Cancel the default, so Enter
// closes the dialog.
void TFormSystem::SetReadOnly() {
    for (QLineEdit* edit : {edTitle, edNums, edOlap, edAuthor, edURL})
        edit->setReadOnly(true);
    edDescr->setReadOnly(true);
    edCombs->setReadOnly(true);
    btnOk->hide();
    btnCancel->setText(tr("Закрыть окно"));
    btnCancel->setDefault(true);
    btnCancel->setFocus();
}

bool TFormSystem::eventFilter(QObject* watched, QEvent* event) {
    // Its own pop-up menu takes the focus for a moment: that is not leaving the box.
    if (watched == edCombs && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        NormalizeCombs();
    return QDialog::eventFilter(watched, event);
}

// Does nothing in read-only mode, so a viewed system is never rewritten.
void TFormSystem::NormalizeCombs() {
    if (!editable_) return;
    const TNormalizedSystem normal = NormalizeSystemCombs(StdStr(edCombs->toPlainText()));
    // The normaliser ends lines with CR LF, but the box holds LF, so this is converted back before
    // comparing.
    const QString text = QStr(normal.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is replaced only when it differs, because setPlainText resets the cursor and the
    // undo history.
    if (text != edCombs->toPlainText()) edCombs->setPlainText(text);
    // The counts come from the normalised lines and overwrite any "Числа" typed by hand.
    edNums->setText(QString::number(normal.Nums));
    edCSize->setText(QString::number(normal.Lines));
    StartGuarantee();
}

void TFormSystem::UpdateCombsActions() {
    // Paste is enabled only when the clipboard has text and the dialog is editable.
    const QString clipboard = QGuiApplication::clipboard()->text();
    CombsCopy->setEnabled(!edCombs->toPlainText().isEmpty());
    CombsPaste->setEnabled(editable_ && !clipboard.isEmpty());
    CombsSelectAll->setEnabled(!edCombs->toPlainText().isEmpty());
    CombsLoad->setEnabled(editable_);
    CombsSave->setEnabled(!edCombs->toPlainText().isEmpty());
}

void TFormSystem::OnCopy() {
    // Copies the selection if there is one, otherwise the whole list.
    const QString selected = edCombs->textCursor().selectedText();
    // The cursor's text separates lines with U+2029.
    QGuiApplication::clipboard()->setText(
        selected.isEmpty()
            ? edCombs->toPlainText()
            : QString(selected).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

// Reads the file as CP1251 and converts it to UTF-8. On a read error, a message is shown and the
// box is left as it was; otherwise the loaded lines are normalised.
void TFormSystem::OnLoad() {
    if (!editable_) return;
    const QString file =
        TUiSeams::Current().OpenFileName(this, CombsLoad->text(), SystemFilesFilter());
    if (file.isEmpty()) return;
    try {
        edCombs->setPlainText(QStr(Cp1251ToUtf8(ReadWholeFile(PathOf(file)))));
    } catch (const std::exception& e) {
        ErrorBox(this, QStr(e.what()));
        return;
    }
    NormalizeCombs();
}

// Writes the box as it stands, without normalising it first, with CR LF endings in CP1251,
// replacing the file atomically; "dat" is the default suffix.
void TFormSystem::OnSave() {
    const QString file = TUiSeams::Current().SaveFileName(
        this, CombsSave->text(), SystemFilesFilter(), QStringLiteral("dat"));
    if (file.isEmpty()) return;
    try {
        WriteFileAtomically(PathOf(file), FileText(edCombs->toPlainText()));
    } catch (const std::exception& e) {
        ErrorBox(this, QStr(e.what()));
    }
}

// ------------------------------------------------------------------ the guarantee

void TFormSystem::StartGuarantee() {
    // Any earlier job is stopped and joined first, so only one worker ever runs.
    StopGuarantee();
    edGuarantee->clear();
    auto job = std::make_shared<TJob>();
    // The text and count are copied into the lambda, so the worker never touches a widget.
    const std::string text = StdStr(edCombs->toPlainText());
    const int nums = edNums->text().toInt();
    job->Worker = std::thread([job, text, nums] {
        try {
            const std::vector<TSystemLine> lines = ParseSystemLines(text);
            if (!lines.empty()) {
                // The system's N when it names one that covers its lines.
                int n = SystemNumbers(lines);
                // A larger N typed in "Числа" is used only up to MAX_NUMS: if SystemNumbers gives
                // 36, a typed 45 makes N 45, while 30 or 50 leave it at 36.
                if (nums > n && nums <= MAX_NUMS) n = nums;
                job->Result = ComputeGuarantee(n, lines, [job] { return job->Stop.load(); });
            }
        } catch (const std::exception&) {
            // Lines that are no system have no guarantee.
        }
        // Set on every path, including an empty list and a parse error, so the poll always
        // finishes the job.
        job->Done = true;
    });
    job_ = job;
    poll_->start();
}

// Blocks the GUI until the worker notices Stop and exits.
void TFormSystem::StopGuarantee() {
    if (!job_) return;
    job_->Stop = true;
    if (job_->Worker.joinable()) job_->Worker.join();
    job_.reset();
    if (poll_) poll_->stop();
}

// True from StartGuarantee until the poll collects the result or StopGuarantee drops the job.
bool TFormSystem::GuaranteePending() const {
    return job_ != nullptr;
}

void TFormSystem::PollGuarantee() {
    // Done means the worker is leaving, so the join below only waits for the thread to exit.
    if (!job_ || !job_->Done) return;
    job_->Worker.join();
    const std::optional<TSystemGuarantee> result = std::move(job_->Result);
    job_.reset();
    poll_->stop();
    // No result (an empty or unparsable list) leaves the field blank, while an empty guarantee
    // text shows "никакой гарантии".
    if (!result) return;
    const std::string text = result->Text();
    edGuarantee->setText(text.empty() ? tr("никакой гарантии") : QStr(text));
}

// ------------------------------------------------------------------ result

tSystemData TFormSystem::Data() const {
    tSystemData data = *original_;
    data.title = StdStr(edTitle->text().trimmed());
    const int nums = edNums->text().toInt();
    // An empty or out-of-range count becomes 0, which OK then rejects as below MIN_NUMS.
    data.nums = static_cast<std::uint8_t>(nums >= 0 && nums <= 255 ? nums : 0);
    // A blank block becomes 255, like an out-of-range value, so OK rejects it as above MAX_OLAP.
    const int olap = edOlap->text().isEmpty() ? 255 : edOlap->text().toInt();
    data.olap = static_cast<std::uint8_t>(olap >= 0 && olap <= 255 ? olap : 255);
    // Taken from the read-only count, which NormalizeCombs sets.
    data.csize = edCSize->text().toInt();
    data.author = StdStr(edAuthor->text().trimmed());
    data.descr = StdStr(edDescr->toPlainText());
    data.url = StdStr(edURL->text().trimmed());
    data.clist = StdStr(edCombs->toPlainText());
    return data;
}

void TFormSystem::accept() {
    // A read-only dialog closes without checks.
    if (!editable_) {
        QDialog::accept();
        return;
    }
    // OK taken by a key while the box has the focus leaves the box too.
    if (edCombs->hasFocus()) NormalizeCombs();
    const tSystemData data = Data();
    // The checks of ValidateSystem in its order, each with its field.
    const std::pair<bool, QWidget*> checks[] = {
        {data.title.empty(), edTitle},
        {data.nums < MIN_NUMS || data.nums > MAX_NUMS, edNums},
        {data.olap > MAX_OLAP, edOlap},
        {data.author.empty(), edAuthor},
        {edDescr->toPlainText().trimmed().isEmpty(), edDescr},
        {edCombs->toPlainText().trimmed().isEmpty(), edCombs},
    };
    if (const std::optional<std::string> error = ValidateSystem(data)) {
        WarningBox(this, QStr(*error));
        // Only the first failing field gets focus: an empty title together with a count of 3
        // focuses edTitle. A fault the list does not cover leaves focus where it was.
        for (const auto& [failed, field] : checks)
            if (failed) {
                field->setFocus();
                break;
            }
        return;
    }
    QDialog::accept();
}

bool TFormSystem::Execute(QWidget* parent, tSystemData& data, bool editable) {
    TFormSystem dialog(data, editable, parent);
    // On cancel or in read-only mode, `data` is left untouched.
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted || !editable) return false;
    data = dialog.Data();
    return true;
}

} // namespace pelko
