/*
 * A fixed table maps the class names of tabs and dialogs to help topics, and the functions here
 * turn a topic into a file address in the help folder. Lookups scan the table in order, and the
 * first match wins. HelpTopicOf climbs from a widget through its parents. HelpTopicUrl and
 * HelpIndexFile look for the page in a language subfolder beside the Russian start page and fall
 * back to the Russian page when it is not there.
 */
#include "ui/help/help_topics.h"

#include "ui/help/help_file.h"
#include "ui/common/ui_text.h"

#include <QTabWidget>
#include <QWidget>

#include <utility>

namespace pelko {

namespace {

// Tabs first, then the dialogs.
const std::pair<const char*, const char*> TOPICS[] = {
    {"pelko::TDrawsPage", "draws.html"},
    {"pelko::TCombsPage", "combs.html"},
    {"pelko::TStatisticsTab", "statistics.html"},
    {"pelko::TGraphsTab", "views.html#graphs"},
    {"pelko::TCardTab", "views.html#card"},
    {"pelko::TLayoutTab", "views.html#layout"},
    {"pelko::TWeekTab", "views.html#week"},
    {"pelko::TStakesTab", "stakes.html"},
    {"pelko::TRatingsTab", "ratings.html"},
    {"pelko::TRegularsTab", "regulars.html"},
    {"pelko::TSystemsTab", "systems.html"},
    {"pelko::TScenarioTab", "scenario.html"},
    {"pelko::TCataloguePanel", "scenario.html#catalogue"},
    {"pelko::TFormMain", "index.html"},
    {"pelko::TFormConfig", "settings.html#parameters"},
    {"pelko::TFormShredding", "settings.html#shredding-formulas"},
    {"pelko::TFormProxy", "draws.html#proxy"},
    {"pelko::TFormDraw", "draws.html#edit"},
    {"pelko::TFormInfo", "draws.html#info"},
    {"pelko::TFormGenCombs", "combs.html#generate"},
    {"pelko::TFormManager", "statistics.html#favourites"},
    {"pelko::TFormFilterHelp", "methods.html"},
    {"pelko::TFormGraph", "statistics.html#graph"},
    {"pelko::TFormFilter", "filters.html#dialog"},
    {"pelko::TFormScript", "scenario.html#line"},
    {"pelko::TFormTestCnt", "scenario.html#tests-count"},
    {"pelko::TFormScrPublic", "scenario.html#catalogue-properties"},
    {"pelko::TFormScrRates", "scenario.html#catalogue-rates"},
    {"pelko::TFormStake", "stakes.html#edit"},
    {"pelko::TFormMulti", "stakes.html#multi"},
    {"pelko::TFormStakeFilter", "stakes.html#filter"},
    {"pelko::TFormTable", "regulars.html#edit"},
    {"pelko::TFormRepeats", "views.html#repeats"},
    {"pelko::TFormSystem", "systems.html#dialog"},
    {"pelko::TFormSysGen", "systems.html#generator"},
    {"pelko::TFormFirstRun", "index.html"},
    {"pelko::TFormHelp", "index.html"},
};

} // namespace

// The name is compared with what metaObject()->className() gives, so entries carry the namespace,
// as in "pelko::TFormStake".
QString HelpTopicOfClass(const char* className) {
    for (const auto& [name, topic] : TOPICS)
        if (qstrcmp(name, className) == 0) return QString::fromLatin1(topic);
    return {};
}

QStringList HelpTopicClasses() {
    QStringList names;
    for (const auto& entry : TOPICS) names << QString::fromLatin1(entry.first);
    return names;
}

QString HelpTopicOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QString topic = HelpTopicOfClass(w->metaObject()->className());
        // On a page control's own tabs: the page on show.
        if (const auto* pages = qobject_cast<const QTabWidget*>(w); pages && pages->currentWidget())
            topic = HelpTopicOfClass(pages->currentWidget()->metaObject()->className());
        if (!topic.isEmpty()) return topic;
    }
    // The same value comes back for a null widget and for a chain with no entry.
    return QStringLiteral("index.html");
}

std::filesystem::path HelpIndexFile(const QString& language) {
    const std::filesystem::path russian = HelpFile();
    // An empty language or "ru" gives the Russian page; no help installed gives an empty path.
    if (russian.empty() || language.isEmpty() || language == QLatin1String("ru")) return russian;
    const std::filesystem::path own = russian.parent_path() / StdStr(language) / "index.html";
    std::error_code ec;
    // With the error_code overload, exists does not throw; an error counts as "not there".
    return std::filesystem::exists(own, ec) ? own : russian;
}

QUrl HelpTopicUrl(const QString& topic, const QString& language) {
    const std::filesystem::path russian = HelpFile();
    if (russian.empty()) return {};
    // "stakes.html#filter" splits into page "stakes.html" and anchor "filter"; without a '#' the
    // anchor is empty.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    const QString anchor = topic.section(QLatin1Char('#'), 1);
    // Example: for language "en" with the start page at ".../help/index.html", the page looked for
    // is ".../help/en/stakes.html", else ".../help/stakes.html".
    std::filesystem::path file = russian.parent_path() / StdStr(page);
    if (!language.isEmpty() && language != QLatin1String("ru")) {
        const std::filesystem::path own = russian.parent_path() / StdStr(language) / StdStr(page);
        std::error_code ec;
        if (std::filesystem::exists(own, ec)) file = own;
    }
    QUrl url = QUrl::fromLocalFile(QPathStr(file));
    // The fragment is set only when there is one, so "index.html" gets no trailing '#'.
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

} // namespace pelko
