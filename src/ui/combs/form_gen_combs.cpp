/*
 * A dialog that collects the settings for generating a new combination list: a mode chosen in the
 * combo box, and a text parameter that holds "my numbers" or a file name. The caller builds it
 * from previously saved parameters, runs it, and then reads Params and SaveAsDefault. ModeChanged
 * enables the edit and the file button only for the modes that use them. SelectFile writes the
 * chosen file name into the edit.
 */
#include "ui/combs/form_gen_combs.h"

#include "core/comb_generation.h"
#include "ui/common/file_filters.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

TFormGenCombs::TFormGenCombs(const TGenerateParams& saved, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormGenCombs"));
    setWindowTitle(tr("Создание нового списка комбинаций"));

    cbCombsGenerateMode = new QComboBox(this);
    cbCombsGenerateMode->setObjectName(QStringLiteral("cbCombsGenerateMode"));
    // The item order must follow the GEN_ mode values. Params stores the item index as the mode,
    // and ModeChanged compares the index with GEN_ALL and GEN_FROM_FILE.
    cbCombsGenerateMode->addItems({
        tr("Полный список (все возможные для данного лото варианты)"),
        tr("Мои числа - должно присутствовать любое из указанных"),
        tr("Мои числа - комбинации только из списка указанных"),
        tr("Мои числа - исключить комбинации с любым из указанных"),
        tr("Загрузить список из заранее подготовленного CSV-файла"),
    });
    // A saved mode past GEN_FROM_FILE has no item, so the first item is selected instead.
    cbCombsGenerateMode->setCurrentIndex(saved.Mode <= GEN_FROM_FILE ? saved.Mode : 0);

    edCombsGenerateParam = new QLineEdit(QStr(saved.Parameters), this);
    edCombsGenerateParam->setObjectName(QStringLiteral("edCombsGenerateParam"));
    edCombsGenerateParam->setMaxLength(255);
    const QString hint = tr("Список \"моих чисел\" через точку с запятой или имя файла "
                            "для режима \"Загрузка из файла\"");
    edCombsGenerateParam->setToolTip(hint);
    edCombsGenerateParam->setStatusTip(hint);

    btnSelectFile = new QToolButton(this);
    btnSelectFile->setObjectName(QStringLiteral("btnSelectFile"));
    btnSelectFile->setText(QStringLiteral("..."));
    btnSelectFile->setToolTip(tr("Выбор файла"));

    cbSaveParameters = new QCheckBox(
        tr("Сохранить эти параметры для генерации комбинаций \"по умолчанию\""), this);
    cbSaveParameters->setObjectName(QStringLiteral("cbSaveParameters"));
    cbSaveParameters->setChecked(false);

    auto* paramRow = new QHBoxLayout;
    paramRow->addWidget(edCombsGenerateParam, 1);
    paramRow->addWidget(btnSelectFile);

    // Ok only accepts the dialog. The caller reads the chosen values afterwards through Params and
    // SaveAsDefault.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Режим генерации списка комбинаций:"), this));
    layout->addWidget(cbCombsGenerateMode);
    layout->addWidget(new QLabel(tr("Мои числа или имя файла для загрузки:"), this));
    layout->addLayout(paramRow);
    layout->addWidget(cbSaveParameters);
    layout->addWidget(buttons);

    connect(cbCombsGenerateMode, &QComboBox::currentIndexChanged, this,
            &TFormGenCombs::ModeChanged);
    connect(btnSelectFile, &QToolButton::clicked, this, &TFormGenCombs::SelectFile);
    // Called once directly because setCurrentIndex ran before this connection existed. Without
    // this call, the enabled states would not match the initial mode.
    ModeChanged();
}

void TFormGenCombs::ModeChanged() {
    const int mode = cbCombsGenerateMode->currentIndex();
    // The full-list mode takes no parameter, so the edit is disabled. Its text is kept and is
    // still returned by Params.
    edCombsGenerateParam->setEnabled(mode != GEN_ALL);
    btnSelectFile->setEnabled(mode == GEN_FROM_FILE);
}

void TFormGenCombs::SelectFile() {
    const QString file =
        TUiSeams::Current().OpenFileName(this, tr("Выбор файла"), CombsFileFilter());
    // An empty result, such as a cancelled file dialog, leaves the edit unchanged.
    if (!file.isEmpty()) edCombsGenerateParam->setText(file);
}

TGenerateParams TFormGenCombs::Params() const {
    TGenerateParams params;
    // The combo index is stored as the mode without any mapping.
    params.Mode = static_cast<std::uint8_t>(cbCombsGenerateMode->currentIndex());
    params.Parameters = StdStr(edCombsGenerateParam->text());
    return params;
}

bool TFormGenCombs::SaveAsDefault() const {
    return cbSaveParameters->isChecked();
}

} // namespace pelko
