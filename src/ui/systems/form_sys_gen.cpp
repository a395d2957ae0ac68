/*
 * Runs a dialog that searches for a system with a "k at m" guarantee on a background thread and
 * saves the result into a systems folder. Generate copies the spin box values into a shared TJob
 * and starts a worker that calls GenerateSystem; its progress callback stores the share done and
 * the best size in atomics and hands back the stop flag. A 100 ms timer polls the job; once Done
 * is set, Finished joins the thread, moves the outcome into result_ and shows a summary. Save
 * writes the system, replacing other files with the same N, and Execute reports whether a save
 * happened.
 */
#include "ui/systems/form_sys_gen.h"

#include "core/atomic_file.h"
#include "stakes/system_generator.h"
#include "stakes/systems.h"
#include "ui/common/dialog_size.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <climits>
#include <thread>

namespace pelko {

namespace {

// The share in [0, 1] maps onto 0–1000 progress bar steps.
constexpr int PROGRESS_STEPS = 1000;

QSpinBox* NewSpin(const char* name, int low, int high, int value, const QString& hint) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(low, high);
    spin->setValue(value);
    spin->setToolTip(hint);
    spin->setStatusTip(hint);
    return spin;
}

} // namespace

// One search: the worker writes Result (or Error) and then sets Done; the dialog polls.
struct TFormSysGen::TJob {
    TGeneratorParams Params;
    // The dialog writes Stop and the callback reads it; the worker writes Share and Best and Poll
    // reads them. Result and Error are read only after Done is seen and the thread is joined.
    std::atomic<bool> Stop{false};
    std::atomic<bool> Done{false};
    std::atomic<double> Share{0};
    std::atomic<std::size_t> Best{0};
    TGeneratorResult Result;
    std::string Error;
    // The worker is joined in Finished, reject or the destructor.
    std::thread Worker;
};

// The parameters stay with the result, so the summary and Save use the finished search's values
// rather than the current spin boxes.
struct TFormSysGen::TResult {
    TGeneratorParams Params;
    TGeneratorResult Result;
};

TFormSysGen::TFormSysGen(std::filesystem::path systemsFolder, QWidget* parent)
    : QDialog(parent), folder_(std::move(systemsFolder)) {
    setObjectName(QStringLiteral("TFormSysGen"));
    setWindowTitle(tr("Создание системы"));

    edGenNums = NewSpin("edGenNums", 7, 30, 10, tr("Количество чисел системы (N)"));
    edGenM = NewSpin("edGenM", 2, 6, 3, tr("Сколько выпавших чисел окажется среди N (m)"));
    edGenK =
        NewSpin("edGenK", 2, 3, 3, tr("Сколько из них гарантированно угадает одна комбинация (k)"));
    // k's maximum follows m: setting m to 2 caps k at 2.
    connect(edGenM, &QSpinBox::valueChanged, edGenK, &QSpinBox::setMaximum);
    edGenSeconds = NewSpin("edGenSeconds", 1, 3600, 60, tr("Время поиска в секундах"));
    edGenSeed =
        NewSpin("edGenSeed", 0, INT_MAX, 1, tr("Начальное значение генератора случайных чисел"));

    auto* fields = new QFormLayout;
    fields->addRow(tr("Чисел (N):"), edGenNums);
    auto* guarantee = new QHBoxLayout;
    guarantee->addWidget(edGenK);
    guarantee->addWidget(new QLabel(tr("при")));
    guarantee->addWidget(edGenM);
    guarantee->addStretch(1);
    fields->addRow(tr("Гарантия (k при m):"), guarantee);
    fields->addRow(tr("Время поиска, с:"), edGenSeconds);
    fields->addRow(tr("Начальное значение:"), edGenSeed);

    pbGen = new QProgressBar;
    pbGen->setObjectName(QStringLiteral("pbGen"));
    pbGen->setRange(0, PROGRESS_STEPS);
    pbGen->setValue(0);
    lbGenResult = new QLabel;
    lbGenResult->setObjectName(QStringLiteral("lbGenResult"));
    lbGenResult->setWordWrap(true);
    lbGenResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbGenResult->setMinimumHeight(lbGenResult->fontMetrics().height() * 5);
    lbGenResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(this);
    btnGenerate = buttons->addButton(tr("Создать"), QDialogButtonBox::ActionRole);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    btnStop = buttons->addButton(tr("Стоп"), QDialogButtonBox::ActionRole);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnSave = buttons->addButton(tr("Сохранить"), QDialogButtonBox::ActionRole);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setToolTip(tr("Сохранить систему в папке \"Systems\""));
    btnClose = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* button : {btnGenerate, btnStop, btnSave, btnClose})
        button->setAutoDefault(false);
    btnGenerate->setDefault(true);
    connect(btnGenerate, &QPushButton::clicked, this, &TFormSysGen::Generate);
    connect(btnStop, &QPushButton::clicked, this, &TFormSysGen::Stop);
    connect(btnSave, &QPushButton::clicked, this, &TFormSysGen::Save);
    // Close and Escape go through reject, which stops the worker first.
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormSysGen::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(pbGen);
    layout->addWidget(lbGenResult, 1);
    layout->addWidget(buttons);
    resize(520, 340);
    FitWidthToTitle(*this);

    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, &TFormSysGen::Poll);
    UpdateButtons();
}

TFormSysGen::~TFormSysGen() {
    // Stops and joins in case the dialog is destroyed with a search still running and without
    // reject.
    if (job_) {
        job_->Stop = true;
        if (job_->Worker.joinable()) job_->Worker.join();
    }
}

bool TFormSysGen::Running() const {
    return job_ != nullptr;
}

bool TFormSysGen::HasResult() const {
    // Only a verified, non-empty system can be saved.
    return result_ && result_->Result.Verified && !result_->Result.Lines.empty();
}

void TFormSysGen::UpdateButtons() {
    const bool running = Running();
    for (QSpinBox* spin : {edGenNums, edGenM, edGenK, edGenSeconds, edGenSeed})
        spin->setEnabled(!running);
    btnGenerate->setEnabled(!running);
    btnStop->setEnabled(running);
    btnSave->setEnabled(!running && HasResult());
}

void TFormSysGen::Generate() {
    if (Running()) return;
    // The worker's lambda holds its own shared_ptr, so the job outlives the moment job_ is moved
    // out in Finished.
    auto job = std::make_shared<TJob>();
    job->Params.Numbers = edGenNums->value();
    job->Params.M = edGenM->value();
    // K is clamped to M again, independent of the spin box's maximum.
    job->Params.K = std::min(edGenK->value(), job->Params.M);
    job->Params.Seconds = edGenSeconds->value();
    job->Params.Seed = static_cast<std::uint64_t>(edGenSeed->value());
    job->Worker = std::thread([job] {
        try {
            job->Result = GenerateSystem(job->Params, [job](double share, std::size_t best) {
                job->Share = share;
                job->Best = best;
                // Each progress report returns the stop flag to the generator.
                return job->Stop.load();
            });
        } catch (const std::exception& e) {
            job->Error = e.what();
        }
        job->Done = true;
    });
    job_ = job;
    // The previous result is dropped, which disables Save until a new one is verified.
    result_.reset();
    pbGen->setValue(0);
    lbGenResult->setText(tr("Поиск системы..."));
    poll_->start();
    UpdateButtons();
}

void TFormSysGen::Stop() {
    // Only the flag is set; Finished runs at a later poll, after the worker has noticed it.
    if (job_) job_->Stop = true;
}

void TFormSysGen::Poll() {
    if (!job_) return;
    if (job_->Done) {
        Finished();
        return;
    }
    // E.g. a share of 0.4567 shows as 456 of 1000.
    pbGen->setValue(static_cast<int>(std::clamp(job_->Share.load(), 0.0, 1.0) * PROGRESS_STEPS));
    // A best size of 0 means no candidate yet, so the label is left as it is.
    if (const std::size_t best = job_->Best.load(); best > 0)
        lbGenResult->setText(tr("Поиск системы... Лучший размер: %1").arg(best));
}

void TFormSysGen::Finished() {
    poll_->stop();
    // Done is set as the worker's last step, so this join only waits for the thread to exit.
    job_->Worker.join();
    // Moving out empties job_, so Running() is false by the time UpdateButtons runs.
    const std::shared_ptr<TJob> job = std::move(job_);
    pbGen->setValue(PROGRESS_STEPS);
    // On error no result_ is stored (Generate reset it), so Save stays disabled.
    if (!job->Error.empty()) {
        lbGenResult->clear();
        UpdateButtons();
        ErrorBox(this, tr("Ошибка создания системы!") + QStringLiteral("\n\n") + QStr(job->Error));
        return;
    }
    result_ = std::make_unique<TResult>(TResult{job->Params, std::move(job->Result)});
    const TGeneratorResult& r = result_->Result;
    QStringList lines;
    if (r.Lines.empty()) {
        lines << tr("Система не найдена.");
    } else {
        lines << tr("Комбинаций: %1").arg(r.Lines.size());
        lines << tr("Жадный алгоритм: %1").arg(r.GreedySize);
        // The lower bound line appears only when the generator reports a positive value.
        if (r.SchonheimBound > 0) lines << tr("Нижняя граница Шёнхейма: %1").arg(r.SchonheimBound);
        const std::string text = r.Guarantee.Text();
        lines << tr("Проверенная гарантия: %1")
                     .arg(text.empty() ? tr("никакой гарантии") : QStr(text));
        // An unverified guarantee is reported, and HasResult keeps Save disabled.
        if (!r.Verified)
            lines << tr("Гарантия \"%1 при %2\" не подтверждена!")
                         .arg(result_->Params.K)
                         .arg(result_->Params.M);
    }
    // A stopped search is noted whether or not a system was found.
    if (r.Stopped) lines << tr("Поиск остановлен.");
    lbGenResult->setText(lines.join(QLatin1Char('\n')));
    UpdateButtons();
}

bool TFormSysGen::Save() {
    if (Running() || !HasResult()) return false;
    const TGeneratorResult& r = result_->Result;
    tSystemInfo info;
    // Only the number count is filled in; the file name is derived from it.
    info.nums = static_cast<std::uint8_t>(result_->Params.Numbers);
    const std::filesystem::path file = folder_ / SystemFileName(info);
    // One system per N: the engine plays the first file of an N.
    QStringList others;
    std::vector<std::filesystem::path> replaced;
    // Every local system with the same N is collected for replacement, possibly including the
    // target file itself.
    for (const TLocalSystem& local : ListLocalSystems(folder_))
        if (local.Info.nums == info.nums) {
            others << QPathStr(local.File.filename());
            replaced.push_back(local.File);
        }
    // Declining leaves the folder untouched and returns false.
    if (!others.isEmpty() &&
        !ConfirmBox(this,
                    tr("В папке \"Systems\" уже есть системы для %1 чисел:\n%2\n\nЗаменить их "
                       "новой системой?")
                        .arg(info.nums)
                        .arg(others.join(QLatin1Char('\n'))),
                    false))
        return false;
    try {
        std::filesystem::create_directories(folder_);
        // The new file is written before any old one is removed, so a failed write leaves the
        // existing systems in place.
        WriteFileAtomically(file, SystemText(r.Lines));
        for (const std::filesystem::path& old : replaced) {
            // The target file itself was just rewritten and must not be deleted.
            if (old == file) continue;
            std::filesystem::remove(old);
            std::error_code ec;
            // The side file is removed with the error_code form, so its absence is not an error.
            std::filesystem::remove(old.string() + ".guarantee", ec);
        }
        // Verified already: the list need not count it again.
        SaveCachedGuarantee(file, r.Guarantee);
    } catch (const std::exception& e) {
        ErrorBox(this, tr("Ошибка сохранения системы!") + QStringLiteral("\n\n") + QStr(e.what()));
        return false;
    }
    // saved_ is what Saved() reports to Execute.
    saved_ = true;
    savedFile_ = file;
    lbGenResult->setText(lbGenResult->text() + QLatin1Char('\n') +
                         tr("Система сохранена в файле \"%1\".").arg(QPathStr(file.filename())));
    return true;
}

void TFormSysGen::reject() {
    // Stopping here blocks until the worker notices the flag and exits; then polling ends.
    if (job_) {
        job_->Stop = true;
        job_->Worker.join();
        job_.reset();
        poll_->stop();
    }
    QDialog::reject();
}

bool TFormSysGen::Execute(QWidget* parent, const std::filesystem::path& systemsFolder) {
    TFormSysGen dialog(systemsFolder, parent);
    // Returns whether any save happened, even when the dialog is closed with Close.
    TUiSeams::Current().ExecDialog(dialog);
    return dialog.Saved();
}

} // namespace pelko
