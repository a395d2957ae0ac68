/*
 * Builds the dialog that offers a found update: the running and new versions on a form, the
 * version's description in a read-only text box and the buttons "Установить" and "Отказаться".
 * Execute makes the dialog on the stack, runs it through TUiSeams and returns true only when it
 * was accepted.
 */
#include "ui/update/form_update_informer.h"

#include "ui/common/ui_seams.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

TfrmUpdateInformer::TfrmUpdateInformer(const QString& runningVersion, const QString& newVersion,
                                       const QString& description, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmUpdateInformer"));
    setWindowTitle(tr("Найдена новая версия программы"));
    // Stored as an int holding QDialog::Accepted's value.
    setProperty(UNATTENDED_ANSWER, int(QDialog::Accepted));

    auto* versions = new QFormLayout;
    lbCurrentVersion = new QLabel(runningVersion, this);
    lbNewVersion = new QLabel(newVersion, this);
    lbNewVersion->setStyleSheet(QStringLiteral("font-weight: bold"));
    versions->addRow(tr("Текущая версия программы:"), lbCurrentVersion);
    versions->addRow(tr("Новая версия программы:"), lbNewVersion);

    mmDescription = new QPlainTextEdit(description, this);
    mmDescription->setReadOnly(true);
    mmDescription->setMinimumSize(480, 220);

    auto* buttons = new QDialogButtonBox(this);
    btnInstall = buttons->addButton(tr("Установить"), QDialogButtonBox::AcceptRole);
    btnInstall->setToolTip(tr("Установить это обновление"));
    // As the default button, Enter installs.
    btnInstall->setDefault(true);
    btnDecline = buttons->addButton(tr("Отказаться"), QDialogButtonBox::RejectRole);
    btnDecline->setToolTip(tr("Отказаться от обновления"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The button roles map to accept and reject, so "Отказаться", Escape and closing the window
    // all give Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(versions);
    layout->addWidget(new QLabel(tr("Описание версии:"), this));
    // Stretch 1 gives the description all spare height.
    layout->addWidget(mmDescription, 1);
    layout->addWidget(buttons);
}

bool TfrmUpdateInformer::Execute(QWidget* parent, const QString& runningVersion,
                                 const QString& newVersion, const QString& description) {
    TfrmUpdateInformer dialog(runningVersion, newVersion, description, parent);
    // Any result other than Accepted counts as declining.
    return TUiSeams::Current().ExecDialog(dialog) == QDialog::Accepted;
}

} // namespace pelko
