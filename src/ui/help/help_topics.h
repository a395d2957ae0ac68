#pragma once
// Which help page each tab and dialog opens on F1: a topic is a page of the help folder
// with an optional anchor ("stakes.html#filter"). The widget's class decides, walking up
// from the focused widget to the first one the table knows.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <filesystem>

class QWidget;

namespace pelko {

// The topic of a class ("pelko::TFormStake"), empty when it has none.
QString HelpTopicOfClass(const char* className);
// Every class the table names, for the tests that walk them.
QStringList HelpTopicClasses();
// The topic of the widget or of its nearest ancestor with one; "index.html" when none.
QString HelpTopicOf(const QWidget* widget);

// The help's start page for a language ("en", "ru"): the language's own pages when they
// are installed, the Russian ones otherwise; empty when no help is installed.
std::filesystem::path HelpIndexFile(const QString& language = {});
// The address of a topic: the page in the language's folder when it exists there, else
// the Russian page, with the anchor as the fragment.
QUrl HelpTopicUrl(const QString& topic, const QString& language = {});

} // namespace pelko
