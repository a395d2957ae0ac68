/*
 * Builds the properties dialog of one catalogue entry from a TScriptData: line edits for author
 * and title, a language combo, two pairs of radio buttons for visibility and applicability, and a
 * description box. Edit runs it editable with a title-check callback and, once accepted, copies
 * the fields back through Data(); View runs it read-only and ignores the result. The entry's id is
 * held in id_ from construction, so Data() returns it unchanged and the title check can leave the
 * entry itself out. In view mode the hidden OK button is what tells accept() to skip its checks.
 */
#include "ui/catalogue/form_scr_public.h"

#include "online/script_catalog.h"
#include "ui/catalogue/catalogue_model.h"
#include "ui/common/dialog_size.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/shell/interface_language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The same text goes to the tooltip and the status tip, so hovering and the status bar show one
// hint.
void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

// Names the button like the other widgets of the dialog; `checked` sets its initial state.
QRadioButton* NewRadioButton(const char* name, const QString& caption, bool checked) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setChecked(checked);
    return button;
}

// The group box becomes the parent of both buttons through its layout, and radio buttons sharing a
// parent are auto-exclusive, so only one of the pair can be checked at a time.
QGroupBox* NewChoice(const char* name, const QString& caption, const QString& hint,
                     QRadioButton* first, QRadioButton* second) {
    auto* group = new QGroupBox(caption);
    group->setObjectName(QLatin1String(name));
    SetHint(group, hint);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

} // namespace

// Widgets are created without a parent and are reparented to the dialog when the final layout is
// set on it below.
TFormScrPublic::TFormScrPublic(const TScriptData& data, bool viewOnly, QWidget* parent)
    : QDialog(parent), id_(data.Id) {
    setObjectName(QStringLiteral("TFormScrPublic"));
    setWindowTitle(tr("Свойства сценария"));

    edClName = new QLineEdit(QStr(data.AuthorName));
    edClName->setObjectName(QStringLiteral("edClName"));
    // setMaxLength also truncates text that is already longer, so an author name above 64
    // characters is cut when the dialog opens and Data() then returns the cut name.
    edClName->setMaxLength(MAX_NAME_LENGTH);
    SetHint(edClName, tr("Автор сценария"));
    cbClLcid = new QComboBox;
    cbClLcid->setObjectName(QStringLiteral("cbClLcid"));
    SetHint(cbClLcid, tr("Язык сценария"));
    // Must follow the creation of cbClLcid, which it fills and whose current item it selects.
    FillLanguages(data.Lcid);
    edTitle = new QLineEdit(QStr(data.Title));
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setMaxLength(MAX_NAME_LENGTH);
    edTitle->setMinimumWidth(320);
    SetHint(edTitle, tr("Название сценария"));

    // Each pair is seeded from one flag and its negation, so exactly one button of a pair starts
    // checked: Public true checks rbViewPublic, Universal false checks rbAppOwn.
    rbViewPublic =
        NewRadioButton("rbViewPublic", tr("Сценарий виден всем пользователям"), data.Public);
    rbViewPrivate = NewRadioButton("rbViewPrivate", tr("Сценарий виден только мне"), !data.Public);
    rgViewMode = NewChoice("rgViewMode", tr(" Доступность "),
                           tr("Разрешаете ли Вы использовать данный сценарий другим членам "
                              "сообщества"),
                           rbViewPublic, rbViewPrivate);
    rbAppOwn =
        NewRadioButton("rbAppOwn", tr("Только в \"%1\"").arg(QString::fromLatin1(PELKO_APP_GUID)),
                       !data.Universal);
    rbAppAny = NewRadioButton("rbAppAny", tr("В любом приложении"), data.Universal);
    rgAppMode =
        NewChoice("rgAppMode", tr(" Применяемость "),
                  tr("В каком приложении можно использовать данный сценарий"), rbAppOwn, rbAppAny);

    edDescr = new QPlainTextEdit(QStr(data.Descr));
    edDescr->setObjectName(QStringLiteral("edDescr"));

    auto* fields = new QFormLayout;
    fields->addRow(tr("Автор:"), edClName);
    fields->addRow(tr("Язык:"), cbClLcid);
    fields->addRow(tr("Название:"), edTitle);
    auto* choices = new QHBoxLayout;
    choices->addWidget(rgViewMode);
    choices->addWidget(rgAppMode);

    // Parented to the dialog directly; OK's accepted signal reaches the overridden accept(), so OK
    // always goes through the checks.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    SetHint(btnOk, tr("Отправить сценарий на сервер"));
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormScrPublic::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormScrPublic::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(tr("Описание:")));
    // Stretch factor 1 gives the description box all the extra height when the dialog is resized.
    layout->addWidget(edDescr, 1);
    layout->addWidget(buttons);
    resize(560, 440);
    FitWidthToTitle(*this);
    // Runs last because it hides btnOk and retitles btnCancel, both of which only exist from here
    // on.
    if (viewOnly) SetViewOnly();
}

// The interface languages by name; an entry written in another one keeps its language.
void TFormScrPublic::FillLanguages(int lcid) {
    // Each item carries the language's Id as item data; findData below compares `lcid` against
    // those ids, not against the names.
    for (const TInterfaceLanguage& language : InstalledLanguages())
        cbClLcid->addItem(language.Name, language.Id);
    int index = cbClLcid->findData(lcid);
    // An lcid that no installed language has, for example an entry written in another interface
    // language, gets an extra item labelled by its abbreviation, so it is still selected and
    // Data() hands the same lcid back.
    if (index < 0) {
        cbClLcid->addItem(TCatalogueModel::LanguageAbbreviation(lcid), lcid);
        index = cbClLcid->count() - 1;
    }
    cbClLcid->setCurrentIndex(index);
}

// Line edits and the description become read-only (their text can still be selected), while the
// combo and both group boxes are disabled, which also disables the radio buttons inside them.
void TFormScrPublic::SetViewOnly() {
    for (QLineEdit* edit : {edClName, edTitle})
        edit->setReadOnly(true);
    edDescr->setReadOnly(true);
    for (QWidget* widget : {static_cast<QWidget*>(cbClLcid), static_cast<QWidget*>(rgViewMode),
                            static_cast<QWidget*>(rgAppMode)})
        widget->setEnabled(false);
    btnOk->hide();
    btnCancel->setText(tr("Закрыть"));
    // Close is the default button, so Enter closes the dialog with its reject role instead of
    // reaching accept().
    btnCancel->setDefault(true);
    btnCancel->setFocus();
}

// The language is read from the item data, not the index; author and title are trimmed, the
// description is kept as typed.
TScriptData TFormScrPublic::Data() const {
    TScriptData data;
    data.Id = id_;
    data.AuthorName = StdStr(edClName->text().trimmed());
    data.Lcid = cbClLcid->currentData().toInt();
    data.Universal = rbAppAny->isChecked();
    data.Public = rbViewPublic->isChecked();
    data.Title = StdStr(edTitle->text().trimmed());
    data.Descr = StdStr(edDescr->toPlainText());
    return data;
}

void TFormScrPublic::accept() {
    // Hidden OK means view mode: nothing was editable, so there is nothing to check.
    if (btnOk->isHidden()) {
        QDialog::accept();
        return;
    }
    const QString title = edTitle->text().trimmed();
    if (title.isEmpty()) {
        WarningBox(this, tr("Название сценария должно быть указано обязательно!"));
        edTitle->setFocus();
        return;
    }
    // With no callback set the free-title check is skipped entirely and only the author check
    // follows.
    if (TitleIsFree) {
        // Outcomes: false shows the clash warning and keeps the dialog open; nullopt stays open
        // silently, since the check showed its own box; only true goes on to the author check.
        const std::optional<bool> free = TitleIsFree(id_, StdStr(title));
        if (free.has_value() && !*free)
            WarningBox(this, tr("Сценарий с таким названием уже существует!") +
                                 QStringLiteral("\n") + tr("Выберите другое название."));
        if (!free.value_or(false)) {
            edTitle->setFocus();
            return;
        }
    }
    // Checked last, so an empty title is reported before a missing author.
    if (edClName->text().trimmed().isEmpty()) {
        WarningBox(this, tr("Имя автора должно быть указано обязательно!"));
        edClName->setFocus();
        return;
    }
    QDialog::accept();
}

// `data` is overwritten only when the dialog is accepted; on cancel it keeps what the caller
// passed in.
bool TFormScrPublic::Edit(QWidget* parent, TScriptData& data, const TTitleCheck& titleIsFree) {
    TFormScrPublic dialog(data, false, parent);
    dialog.TitleIsFree = titleIsFree;
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    data = dialog.Data();
    return true;
}

// The dialog has no OK button in this mode, so its result carries nothing and is dropped.
void TFormScrPublic::View(QWidget* parent, const TScriptData& data) {
    TFormScrPublic dialog(data, true, parent);
    TUiSeams::Current().ExecDialog(dialog);
}

} // namespace pelko
