/*
 * Builds the modal dialog that edits one scenario line. The line holds a comment, the starting
 * combination list with a count of draws to exclude, the action for an ambiguous result, two stake
 * options, and SCRIPT_FILTER_COUNT filter fields, each with an edit button. The constructor lays
 * out the widgets, then LoadLine fills them from an existing line's fields. LineText reads them
 * back and joins options, filters and comment with ScriptLineText. A filter opens in TFormFilter
 * through EditFilter, either from its button or from a double-click caught by eventFilter.
 * EditScriptLine shows the dialog and overwrites the caller's line only when it is accepted.
 */
#include "ui/scenario/form_script.h"

#include "filters/filter_text.h"
#include "scenarios/script_options.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace pelko {

namespace {

// The same hint goes to both the tooltip and the status tip.
void SetHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setStatusTip(hint);
}

} // namespace

// drawsExclude seeds the spin box before LoadLine runs, so a blank new line keeps it while an
// existing line replaces it with its own value.
TFormScript::TFormScript(const QString& caption, int drawsExclude, const std::string& line,
                         const TFilterDialogContext& filters, QWidget* parent)
    : QDialog(parent), filters_(filters) {
    setObjectName(QStringLiteral("TFormScript"));
    setWindowTitle(caption);

    edComments = new QLineEdit(this);
    edComments->setObjectName(QStringLiteral("edComments"));
    SetHint(edComments, tr("Комментарии (можно оставить пустым)"));

    cbStartCombsType = new QComboBox(this);
    cbStartCombsType->setObjectName(QStringLiteral("cbStartCombsType"));
    // Item positions stand for the start-type values: LoadLine and LineText cast between combo
    // index and enum, so the items must be added in enum order.
    for (int type = 0; type < START_COMBS_TYPE_COUNT; ++type)
        cbStartCombsType->addItem(QStr(StartTypeDialogCaption(type)));
    SetHint(cbStartCombsType, tr("Начальный список комбинаций"));

    edDrawsExclude = new QSpinBox(this);
    edDrawsExclude->setObjectName(QStringLiteral("edDrawsExclude"));
    // Any non-negative count is accepted.
    edDrawsExclude->setRange(0, INT_MAX);
    edDrawsExclude->setValue(drawsExclude);
    SetHint(edDrawsExclude, tr("Исключить указанное количество тиражей из списка "
                               "комбинаций перед применением фильтров"));

    cbResultCombsMode = new QComboBox(this);
    cbResultCombsMode->setObjectName(QStringLiteral("cbResultCombsMode"));
    // As with the start type, the item order must match the result-mode enum.
    for (int mode = 0; mode < RESULT_COMBS_MODE_COUNT; ++mode)
        cbResultCombsMode->addItem(QStr(ResultModeDialogCaption(mode)));
    SetHint(cbResultCombsMode, tr("В случае неоднозначного результата после "
                                  "применения фильтров выполнить действие"));

    cbClearStakes = new QCheckBox(
        tr("Удалить все ставки перед выполнением (накопление только рейтинга)"), this);
    cbClearStakes->setObjectName(QStringLiteral("cbClearStakes"));
    SetHint(cbClearStakes, tr("Перед выполнением строки будет очищен файл ставок (для очень "
                              "\"массивных\" сценариев, дающих огромное количество ставок за раз)\n"
                              "На накопление рейтинга не влияет"));
    cbNewOnly = new QCheckBox(
        tr("Только новые ставки (пропускать те ставки, которые уже есть в списке)"), this);
    cbNewOnly->setObjectName(QStringLiteral("cbNewOnly"));
    SetHint(cbNewOnly, tr("Если комбинация уже есть в списке ставок, то она не "
                          "будет добавлена в список ставок"));

    auto* options = new QGroupBox(tr("Опции"), this);
    auto* optionsForm = new QFormLayout(options);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(cbStartCombsType, 1);
    auto* excludeForm = new QFormLayout;
    excludeForm->addRow(tr("Кол-во тиражей:"), edDrawsExclude);
    startRow->addLayout(excludeForm);
    optionsForm->addRow(tr("Начальный список комбинаций:"), startRow);
    optionsForm->addRow(tr("В случае неоднозначного результата после применения фильтров:"),
                        cbResultCombsMode);
    optionsForm->addRow(cbClearStakes);
    optionsForm->addRow(cbNewOnly);

    auto* filtersBox = new QGroupBox(tr("Фильтры"), this);
    auto* filtersForm = new QFormLayout(filtersBox);
    // Each filter row gets a field watched by this dialog's event filter and a button; the lambda
    // captures i by value, so each button edits its own field.
    for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edFilter%1").arg(i + 1));
        SetHint(edit, tr("Фильтр %1").arg(i + 1));
        edit->installEventFilter(this);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btnFilter%1").arg(i + 1));
        button->setText(QStringLiteral("..."));
        SetHint(button, tr("Редактировать фильтр"));
        connect(button, &QToolButton::clicked, this, [this, i] { EditFilter(i); });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        filtersForm->addRow(tr("Фильтр %1:").arg(i + 1), row);
        // The arrays are indexed from 0, while object names and labels count from 1: edFilter1 is
        // edFilter[0].
        edFilter[static_cast<std::size_t>(i)] = edit;
        btnFilter[static_cast<std::size_t>(i)] = button;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* commentForm = new QFormLayout;
    commentForm->addRow(tr("Комментарии:"), edComments);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commentForm);
    layout->addWidget(options);
    layout->addWidget(filtersBox);
    layout->addWidget(buttons);
    // The width is fixed at 720; the height is what the layout asks for.
    resize(720, sizeHint().height());

    // Loading comes after the widgets exist; focus then starts on the comment.
    LoadLine(line);
    edComments->setFocus();
}

void TFormScript::LoadLine(const std::string& line) {
    // An empty line means a new line: the fields keep their defaults, including the drawsExclude
    // passed to the constructor.
    if (line.empty()) return;
    edComments->setText(QStr(ScriptLineField(line, SCRIPT_COMMENT_FIELD)));
    const TScriptOptions options = TextToOptions(ScriptLineField(line, SCRIPT_OPTIONS_FIELD));
    edDrawsExclude->setValue(options.DrawsExclude);
    cbStartCombsType->setCurrentIndex(static_cast<int>(options.StartType));
    cbResultCombsMode->setCurrentIndex(static_cast<int>(options.ResultMode));
    cbClearStakes->setChecked(options.ClearStakes);
    cbNewOnly->setChecked(options.NewOnly);
    // Filter k is read from field SCRIPT_FIRST_FILTER_FIELD + k, e.g. the third filter from
    // SCRIPT_FIRST_FILTER_FIELD + 2.
    for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i)
        edFilter[static_cast<std::size_t>(i)]->setText(
            QStr(ScriptLineField(line, SCRIPT_FIRST_FILTER_FIELD + i)));
}

std::string TFormScript::LineText() const {
    TScriptOptions options;
    options.DrawsExclude = edDrawsExclude->value();
    // currentIndex is -1 when a combo has no current item; max clamps it to 0, so the enum cast
    // never sees a negative value.
    options.StartType = static_cast<TStartCombsType>(std::max(0, cbStartCombsType->currentIndex()));
    options.ResultMode =
        static_cast<TResultCombsMode>(std::max(0, cbResultCombsMode->currentIndex()));
    options.ClearStakes = cbClearStakes->isChecked();
    options.NewOnly = cbNewOnly->isChecked();
    TScriptFilterTexts filters;
    for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i)
        filters[static_cast<std::size_t>(i)] =
            StdStr(edFilter[static_cast<std::size_t>(i)]->text());
    // The options are turned back into text and joined with the filter texts and the comment in
    // that argument order.
    return ScriptLineText(OptionsToText(options), filters, StdStr(edComments->text()));
}

void TFormScript::EditFilter(int i) {
    // Out-of-range indices and a context without statistics do nothing; Stats is dereferenced
    // below.
    if (i < 0 || i >= SCRIPT_FILTER_COUNT || !filters_.Stats) return;
    QLineEdit* edit = edFilter[static_cast<std::size_t>(i)];
    // The field's text is parsed against the statistics. Only an accepted edit replaces it with
    // the re-serialised filter, so Cancel leaves the text as typed.
    TFilterItem item = TextToFilter(*filters_.Stats, StdStr(edit->text()));
    if (TFormFilter::EditFilter(this, filters_, item)) edit->setText(QStr(FilterToText(item)));
}

bool TFormScript::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on a filter field opens the editor and is consumed by returning true; every
    // other event goes on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i)
            if (watched == edFilter[static_cast<std::size_t>(i)]) {
                EditFilter(i);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// line is read to fill the dialog and written back only on Accepted; otherwise the function
// returns false and line is left unchanged.
bool TFormScript::EditScriptLine(QWidget* parent, const QString& caption, int drawsExclude,
                                 std::string& line, const TFilterDialogContext& filters) {
    TFormScript dialog(caption, drawsExclude, line, filters, parent);
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    line = dialog.LineText();
    return true;
}

} // namespace pelko
