/*
 * Shows the help page of one statistic method in a resizable tool dialog and keeps the dialog's
 * placement in an INI window-settings file. The constructor loads the page and restores the
 * placement. The destructor writes the placement back, so the stack dialog in ShowMethodHelp saves
 * its geometry when it goes out of scope after the modal run. An empty settings path turns storage
 * off in both directions.
 */
#include "ui/favourites/form_filter_help.h"

#include "core/ini_file.h"
#include "stats/stat_list.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/help/help_browser.h"
#include "ui/shell/window_settings.h"

#include <QApplication>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdio>

namespace pelko {

TFormFilterHelp::TFormFilterHelp(const TStatMethod& method, std::filesystem::path settings,
                                 QWidget* parent)
    : QDialog(parent, Qt::Tool), settings_(std::move(settings)) {
    setObjectName(QStringLiteral("TFormFilterHelp"));
    setWindowTitle(tr("Описание методики расчета"));
    setSizeGripEnabled(true);
    setFont(QApplication::font("QMenu"));
    // This is only the default size; a restored placement replaces it.
    resize(965, 603);
    Browser = MakeHelpBrowser(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    const std::string page = method.StatClass->HelpTopicOf(method.StatType);
    // If the class gives no topic for this type, no source is set and the browser stays blank.
    if (!page.empty()) Browser->setSource(QUrl::fromLocalFile(QPathStr(page)));
    if (!settings_.empty()) {
        try {
            RestorePlacement(TIniFile(settings_), SECTION, *this);
        } catch (const std::exception&) {
            // A damaged settings file leaves the design placement.
        }
    }
}

TFormFilterHelp::~TFormFilterHelp() {
    if (settings_.empty()) return;
    try {
        TIniFile ini(settings_);
        SavePlacement(ini, SECTION, *this);
        ini.Save();
    } catch (const std::exception& e) {
        // A destructor must not throw, so a failed save is only reported on stderr.
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void TFormFilterHelp::ShowMethodHelp(QWidget* parent, const TStatMethod& method,
                                     const std::filesystem::path& settings) {
    TFormFilterHelp window(method, settings, parent);
    TUiSeams::Current().ExecDialog(window);
}

} // namespace pelko
