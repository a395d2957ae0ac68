/*
 * Builds and runs a modal dialog that points a first-time user at the help and at the maker's
 * pages. The constructor stacks, top to bottom, an intro label, the help button, one button for
 * each non-empty maker page, the "don't show again" check box and a Close button. Execute connects
 * the dialog's HelpRequested signal to the caller's callback, shows the dialog through the UI
 * seams and returns the check box state.
 */
#include "ui/shell/form_first_run.h"

#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

TFormFirstRun::TFormFirstRun(const TMakerLinks& links, bool helpInstalled, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormFirstRun"));
    setWindowTitle(tr("Справочная информация"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Если Вы запускаете программу в первый раз, рекомендуем Вам "
                                "ознакомится со справочной инфомацией:"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    btnHelp = new QPushButton(tr("Открыть файл встроенной справочной системы"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    // When no help is installed the button is still shown, only disabled, so the layout does not
    // change.
    btnHelp->setEnabled(helpInstalled);
    connect(btnHelp, &QPushButton::clicked, this, &TFormFirstRun::HelpRequested);
    layout->addWidget(btnHelp);

    bool anyPage = false;
    // Pages is indexed in step with MAKER_LINKS. Empty pages are skipped, and the heading label
    // goes in only before the first non-empty page, so when every page is empty there is no
    // heading at all.
    for (std::size_t i = 0; i < MAKER_LINKS.size(); ++i) {
        if (links.Pages[i].empty()) continue;
        if (!anyPage)
            layout->addWidget(new QLabel(
                tr("Полезные ресурсы, включая видеоруководства и новости проекта:")));
        anyPage = true;
        auto* button = new QPushButton(QStr(MakerLinkCaption(i)));
        // The URL is built once per page and captured by value, so each button keeps its own
        // address after the loop moves on.
        const QUrl url(QStr(CompleteUrl(links.Pages[i])));
        connect(button, &QPushButton::clicked, this, [url] { TUiSeams::Current().OpenUrl(url); });
        layout->addWidget(button);
    }

    cbDontShow = new QCheckBox(tr("Больше не показывать данный диалог"));
    cbDontShow->setObjectName(QStringLiteral("cbDontShow"));
    layout->addWidget(cbDontShow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close is the only button and it rejects. Execute never reads the dialog's result, only the
    // check box.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TFormFirstRun::Execute(QWidget* parent, const TMakerLinks& links, bool helpInstalled,
                            const std::function<void()>& openHelp) {
    TFormFirstRun dialog(links, helpInstalled, parent);
    // openHelp is captured by reference, which holds because the dialog and this connection last
    // only until Execute returns. If openHelp is empty, the help button does nothing.
    connect(&dialog, &TFormFirstRun::HelpRequested, &dialog, [&openHelp] {
        if (openHelp) openHelp();
    });
    TUiSeams::Current().ExecDialog(dialog);
    return dialog.cbDontShow->isChecked();
}

} // namespace pelko
