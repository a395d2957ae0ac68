/*
 * Edits one filter item in a modal tool dialog. EditFilter builds the controls from a context
 * (method list, starting position, draws count and default weight coefficients), then loads an
 * existing item over those defaults. After the modal run, OK copies every control back into the
 * item through Item(). The method combo stores registry indexes as item data, and SelectedMethod
 * and LoadItem convert these to and from TStatMethod pointers through context_.Stats. accept
 * checks the number lists and mode combinations before closing. An event filter drops key presses
 * that cannot belong to a number list.
 */
#include "ui/filters/form_filter.h"

#include "core/translation.h"
#include "core/text_forms.h"
#include "stats/stat_class.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace pelko {

namespace {

// The draws-count and level-value checks share this message.
QString BadRange() {
    return TFormFilter::tr("Введен некорректный диапазон значений!");
}

// Appended to the hints of the number-list fields.
QString NumberFormats() {
    // The text starts with two line breaks, so the formats appear as a separate paragraph under
    // each field's own hint.
    return TFormFilter::tr(
        "\n\nДопустимые форматы:\n1 - одно значение\n1, 2, 3 - список значений через запятую\n"
        "1-10;2 - нижняя и верхняя граница диапазона; шаг изменения");
}

// The same text becomes the tooltip and the status tip, so it shows on hover and in a status bar.
void SetHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setStatusTip(hint);
}

// Each field has three decimals and a range of plus or minus 1e9. It starts at zero until
// SetCoefficients loads values.
QDoubleSpinBox* CoefficientField(QWidget* parent, const char* name, const QString& hint) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(3);
    field->setRange(-1e9, 1e9);
    field->setValue(0);
    SetHint(field, hint);
    return field;
}

// Number-list fields take the digits, ",", "-" and ";" and the control keys.
bool IsNumberListKey(const QKeyEvent& key) {
    // Keys such as the arrows have empty text, so the loop does not run and they pass. Ctrl
    // combinations produce control characters and also pass.
    const QString text = key.text();
    for (QChar c : text) {
        // Typing "5", "," or ";" passes, as does Backspace (a character below 0x20). Typing "a"
        // makes the function return false.
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
        if (!control && !c.isDigit() && c != u',' && c != u'-' && c != u';') return false;
    }
    return true;
}

} // namespace

TFormFilter::TFormFilter(const TFilterDialogContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFormFilter"));
    setWindowTitle(tr("Фильтр"));
    setWindowFlag(Qt::Tool);
    CreateControls();
    LayOut();
    // Sets the first enabling from the level combo's starting state, before any item is loaded.
    UpdateEnabling();
    cbDrawsStatType->setFocus();
}

void TFormFilter::CreateControls() {
    cbDrawsStatType = new QComboBox(this);
    cbDrawsStatType->setObjectName(QStringLiteral("cbDrawsStatType"));
    cbDrawsStatType->setMaxVisibleItems(30);
    for (const auto& [text, index] : context_.Methods)
        cbDrawsStatType->addItem(text, index);
    cbDrawsStatType->setCurrentIndex(context_.MethodPosition);
    SetHint(cbDrawsStatType, tr("Тип фильтра"));

    // The field starts from the context's draws count. LoadItem replaces it only with a non-empty
    // list.
    edDrawsLen = new QLineEdit(QString::number(context_.DrawsStatLen), this);
    edDrawsLen->setObjectName(QStringLiteral("edDrawsLen"));
    SetHint(edDrawsLen, tr("Количество тиражей для расчета статистики") + NumberFormats());
    // Both number-list edits use this dialog as their event filter, which is how eventFilter below
    // sees their key presses.
    edDrawsLen->installEventFilter(this);

    cbDrawsSortOrder = new QComboBox(this);
    cbDrawsSortOrder->setObjectName(QStringLiteral("cbDrawsSortOrder"));
    for (int column = 0; column < STAT_COLUMNS; ++column)
        cbDrawsSortOrder->addItem(QStr(StatColumnTitle(column)));
    cbDrawsSortOrder->setCurrentIndex(scCount);
    SetHint(cbDrawsSortOrder, tr("Упорядочить полученную статистику по столбцу"));

    cbDirection = new QComboBox(this);
    cbDirection->setObjectName(QStringLiteral("cbDirection"));
    cbDirection->addItems({tr("Сверху-вниз"), tr("Снизу-вверх")});
    SetHint(cbDirection, tr("Направление движения по списку статистики при обработке"));

    cbFilterMode = new QComboBox(this);
    cbFilterMode->setObjectName(QStringLiteral("cbFilterMode"));
    cbFilterMode->addItems({tr("Удалить выделенные"), tr("Оставить выделенные")});
    SetHint(cbFilterMode, tr("Режим отбора комбинаций"));

    const QString multi =
        tr("Использовать режим одновременного выделения нескольких значений в списке");
    cbMultiSelect = new QCheckBox(multi, this);
    cbMultiSelect->setObjectName(QStringLiteral("cbMultiSelect"));
    SetHint(cbMultiSelect, multi);

    cbLevelMode = new QComboBox(this);
    cbLevelMode->setObjectName(QStringLiteral("cbLevelMode"));
    cbLevelMode->setMaxVisibleItems(LEVEL_MODES);
    for (int mode = 0; mode < LEVEL_MODES; ++mode)
        cbLevelMode->addItem(QStr(Tr("FilterItem", LevelModeCaption(mode))));
    SetHint(cbLevelMode, tr("Режим выделения значений для фильтра в списке статистики"));
    // A change of level mode decides whether the weight controls apply.
    connect(cbLevelMode, &QComboBox::currentIndexChanged, this, &TFormFilter::UpdateEnabling);

    edLevelValue = new QLineEdit(this);
    edLevelValue->setObjectName(QStringLiteral("edLevelValue"));
    SetHint(edLevelValue, tr("Учитываемые значения глубины") + NumberFormats());
    edLevelValue->installEventFilter(this);

    gbCDL = new QGroupBox(tr(" Коэффициенты для расчета значений \"Вес\" "), this);
    gbCDL->setObjectName(QStringLiteral("gbCDL"));
    cbCDLOverride = new QCheckBox(
        tr("Использовать приведенные ниже коэффициенты для расчета значений \"Вес\""), gbCDL);
    cbCDLOverride->setObjectName(QStringLiteral("cbCDLOverride"));
    SetHint(cbCDLOverride, tr("Использовать приведенные ниже коэффициенты для расчета "
                              "значений поля \"Вес\""));
    // Toggling the override switches the coefficient fields between editable and disabled.
    connect(cbCDLOverride, &QCheckBox::toggled, this, &TFormFilter::UpdateEnabling);
    const QString coefHint =
        tr("Коэффициент пересчета значения столбца \"%1\" в значение вычисляемого "
           "столбца \"Вес\"");
    edCoefCount = CoefficientField(gbCDL, "edCoefCount", coefHint.arg(tr("Количество")));
    edCoefDeviation = CoefficientField(gbCDL, "edCoefDeviation", coefHint.arg(tr("Отклонение")));
    edCoefLevel = CoefficientField(gbCDL, "edCoefLevel", coefHint.arg(tr("Глубина")));
    cbCoefPercents = new QCheckBox(tr("Использовать значения в %"), gbCDL);
    cbCoefPercents->setObjectName(QStringLiteral("cbCoefPercents"));
    SetHint(cbCoefPercents, tr("При расчетах использовать значения в процентах"));
    cbCoefAbs = new QCheckBox(tr("Использовать абсолютные значения"), gbCDL);
    cbCoefAbs->setObjectName(QStringLiteral("cbCoefAbs"));
    SetHint(cbCoefAbs, tr("Преобразовывать отрицательные значения в положительные"));

    cbStopMode = new QComboBox(this);
    cbStopMode->setObjectName(QStringLiteral("cbStopMode"));
    for (int mode = 0; mode < STOP_MODES; ++mode)
        cbStopMode->addItem(QStr(Tr("FilterItem", StopModeCaption(mode))));
    SetHint(cbStopMode, tr("Режим останова обработки"));

    edStopValue = new QSpinBox(this);
    edStopValue->setObjectName(QStringLiteral("edStopValue"));
    // The stop value starts at 1 and cannot go below it.
    edStopValue->setRange(1, INT_MAX);
    edStopValue->setValue(1);
    SetHint(edStopValue, tr("Значение для режима остановки"));
}

void TFormFilter::LayOut() {
    auto* coefs = new QFormLayout;
    coefs->addRow(tr("Количество:"), edCoefCount);
    coefs->addRow(tr("Отклонение:"), edCoefDeviation);
    coefs->addRow(tr("Глубина:"), edCoefLevel);
    auto* switches = new QVBoxLayout;
    switches->addWidget(cbCoefPercents);
    switches->addWidget(cbCoefAbs);
    switches->addStretch(1);
    auto* coefRow = new QHBoxLayout;
    coefRow->addLayout(coefs);
    coefRow->addLayout(switches, 1);
    auto* group = new QVBoxLayout(gbCDL);
    group->addWidget(cbCDLOverride);
    group->addLayout(coefRow);

    auto* form = new QFormLayout;
    form->addRow(tr("Тип фильтра:"), cbDrawsStatType);
    form->addRow(tr("Количество тиражей:"), edDrawsLen);
    form->addRow(tr("Сортировать по столбцу:"), cbDrawsSortOrder);
    form->addRow(tr("Направление:"), cbDirection);
    form->addRow(tr("Режим фильтра:"), cbFilterMode);
    form->addRow(cbMultiSelect);
    form->addRow(tr("Режим выделения значений в списке статистики:"), cbLevelMode);
    form->addRow(tr("Значения:"), edLevelValue);
    auto* stopRow = new QHBoxLayout;
    stopRow->addWidget(cbStopMode, 1);
    stopRow->addWidget(new QLabel(tr("Значение:"), this));
    stopRow->addWidget(edStopValue);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormFilter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormFilter::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gbCDL);
    auto* stopForm = new QFormLayout;
    stopForm->addRow(tr("Остановка по:"), stopRow);
    layout->addLayout(stopForm);
    layout->addWidget(buttons);
}

// The TCDLData values are shown as doubles. A QDoubleSpinBox clamps a value to its ±1e9 range and
// rounds it to three decimals.
void TFormFilter::SetCoefficients(const TCDLData& cdl) {
    edCoefCount->setValue(static_cast<double>(cdl.Count));
    edCoefDeviation->setValue(static_cast<double>(cdl.Deviation));
    edCoefLevel->setValue(static_cast<double>(cdl.Level));
    cbCoefPercents->setChecked(cdl.UsePercents);
    cbCoefAbs->setChecked(cdl.UseAbsValues);
}

void TFormFilter::LoadItem(const TFilterItem& item) {
    // An inactive item leaves the context defaults in every control, including the method at
    // context_.MethodPosition.
    if (!item.Active) return;
    // An active item first falls back to the first method, so a method that is not offered does
    // not keep the context's position.
    cbDrawsStatType->setCurrentIndex(cbDrawsStatType->count() > 0 ? 0 : -1);
    if (context_.Stats && item.Method) {
        // The combo data holds registry indexes, so the item's method pointer is turned into an
        // index with IndexOf. findData gives -1 when that method is not in the list, and the
        // fallback then stays.
        const int position = cbDrawsStatType->findData(context_.Stats->IndexOf(item.Method));
        if (position >= 0) cbDrawsStatType->setCurrentIndex(position);
    }
    // An empty string keeps the context's draws count here, and an empty level value below keeps
    // the field empty.
    if (!item.DrawsLen.empty()) edDrawsLen->setText(QStr(item.DrawsLen));
    // A sort order, level mode or stop mode out of range is ignored, and the control keeps its
    // default.
    if (item.SortOrder >= 0 && item.SortOrder < STAT_COLUMNS)
        cbDrawsSortOrder->setCurrentIndex(item.SortOrder);
    cbDirection->setCurrentIndex(item.BottomUp ? 1 : 0);
    cbMultiSelect->setChecked(item.MultiSelect);
    cbFilterMode->setCurrentIndex(item.KeepSelected ? 1 : 0);
    if (item.LevelMode < LEVEL_MODES) cbLevelMode->setCurrentIndex(item.LevelMode);
    if (!item.LevelValue.empty()) edLevelValue->setText(QStr(item.LevelValue));
    cbCDLOverride->setChecked(item.CDLOverride);
    // Without the override the fields show the context's default coefficients, disabled. With it
    // they show the item's own values.
    SetCoefficients(item.CDLOverride ? item.CDL : context_.Coefficients);
    if (item.StopMode < STOP_MODES) cbStopMode->setCurrentIndex(item.StopMode);
    edStopValue->setValue(item.StopValue);
    // The loaded level mode and override may not have raised the change signals, so the enabling
    // is computed again here.
    UpdateEnabling();
}

void TFormFilter::UpdateEnabling() {
    const int mode = cbLevelMode->currentIndex();
    // The weight modes are the range from WEIGHT_FIRST_MODE to WEIGHT_LAST_MODE, bounds included.
    const bool weightMode = mode >= WEIGHT_FIRST_MODE && mode <= WEIGHT_LAST_MODE;
    // Leaving a weight mode disables the override without clearing it.
    cbCDLOverride->setEnabled(weightMode);
    // The coefficient fields are editable only when both conditions hold. A weight mode with the
    // override unchecked shows the defaults greyed out.
    const bool own = weightMode && cbCDLOverride->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(edCoefCount), static_cast<QWidget*>(edCoefDeviation),
          static_cast<QWidget*>(edCoefLevel), static_cast<QWidget*>(cbCoefPercents),
          static_cast<QWidget*>(cbCoefAbs)})
        control->setEnabled(own);
}

const TStatMethod* TFormFilter::SelectedMethod() const {
    const QVariant index = cbDrawsStatType->currentData();
    // With no registry, or an empty combo whose current data is invalid, there is no method.
    if (!context_.Stats || !index.isValid()) return nullptr;
    const int registry = index.toInt();
    // An index outside the registry also gives null instead of an out-of-range Items call.
    if (registry < 0 || registry >= context_.Stats->Count()) return nullptr;
    return &context_.Stats->Items(registry);
}

TFilterItem TFormFilter::Item() const {
    TFilterItem item;
    item.Active = true;
    item.Method = SelectedMethod();
    item.DrawsLen = StdStr(edDrawsLen->text());
    item.SortOrder = cbDrawsSortOrder->currentIndex();
    item.BottomUp = cbDirection->currentIndex() == 1;
    item.MultiSelect = cbMultiSelect->isChecked();
    item.KeepSelected = cbFilterMode->currentIndex() == 1;
    // An empty combo reports index -1, and std::max turns it into 0 before the cast to
    // std::uint8_t.
    item.LevelMode = static_cast<std::uint8_t>(std::max(0, cbLevelMode->currentIndex()));
    item.LevelValue = StdStr(edLevelValue->text());
    item.CDLOverride = cbCDLOverride->isChecked();
    // The coefficients are stored even when the override is off, so the item also carries the
    // defaults that were shown.
    item.CDL.Count = edCoefCount->value();
    item.CDL.Deviation = edCoefDeviation->value();
    item.CDL.Level = edCoefLevel->value();
    item.CDL.UsePercents = cbCoefPercents->isChecked();
    item.CDL.UseAbsValues = cbCoefAbs->isChecked();
    item.StopMode = static_cast<std::uint8_t>(std::max(0, cbStopMode->currentIndex()));
    item.StopValue = edStopValue->value();
    return item;
}

void TFormFilter::Refuse(const QString& message, QWidget* focus) {
    // Refuse shows the error and moves focus to the control that needs correcting; the dialog
    // stays open.
    ErrorBox(this, message);
    focus->setFocus();
}

void TFormFilter::accept() {
    // A draws list that parses to nothing is refused, and so is the single value 0. "0, 5" has two
    // values and passes.
    const TIntArray draws = ParseNumbers(StdStr(edDrawsLen->text()));
    if (draws.empty() || (draws.size() == 1 && draws.front() == 0))
        return Refuse(BadRange(), edDrawsLen);
    // A level value is needed only when a level mode is chosen.
    if (cbLevelMode->currentIndex() != lmNone) {
        const TStatMethod* method = SelectedMethod();
        // The value-list mode needs a class with scalar values. If the method or its class is
        // missing, this check is skipped.
        if (cbLevelMode->currentIndex() == lmValueList && method && method->StatClass &&
            !method->StatClass->HasScalarValues())
            return Refuse(
                tr("Для данного вида статистики не доступен режим выделения по списку значений!"),
                cbLevelMode);
        if (ParseNumbers(StdStr(edLevelValue->text())).empty())
            return Refuse(BadRange(), edLevelValue);
    }
    const int stop = cbStopMode->currentIndex();
    // With multi-select on, the stop modes smCombsCount and smExtendedStake are refused.
    if (cbMultiSelect->isChecked() && (stop == smCombsCount || stop == smExtendedStake))
        return Refuse(tr("В режиме мультивыделения остановка сценария по количеству "
                         "комбинаций или чисел не может быть выполнена!\r"
                         "Выберите другой способ останова."),
                      cbStopMode);
    // The dialog closes only after every check passes. Each Refuse above returns early and leaves
    // it open.
    QDialog::accept();
}

bool TFormFilter::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the two number-list edits are filtered. Returning true consumes the key,
    // so it never reaches the edit.
    if ((watched == edDrawsLen || watched == edLevelValue) && event->type() == QEvent::KeyPress &&
        !IsNumberListKey(*static_cast<QKeyEvent*>(event)))
        return true; // dropped
    // All other events go on to the base class.
    return QDialog::eventFilter(watched, event);
}

bool TFormFilter::EditFilter(QWidget* parent, const TFilterDialogContext& context,
                             TFilterItem& item) {
    TFormFilter dialog(context, parent);
    // LoadItem runs after construction, so the item's values replace the context defaults.
    dialog.LoadItem(item);
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    // The item changes only on OK; on Cancel it keeps its previous contents.
    item = dialog.Item();
    return true;
}

} // namespace pelko
