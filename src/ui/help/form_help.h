#pragma once
// "Справка": the help pages in a window of their own, with back and forward, the contents
// (the topics and every statistic method by group) and a search in the page.

#include <QWidget>

class QAction;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelko {

class TFormHelp : public QWidget {
    Q_OBJECT
  public:
    explicit TFormHelp(QWidget* parent = nullptr);

    // Shows the help at a topic ("stakes.html#filter") in the interface language: in the
    // window of the modal dialog on the screen when there is one (another window could not
    // be used while the dialog runs), else in the one window beside the main window.
    static TFormHelp* ShowTopic(QWidget* from, const QString& topic);

    void OpenTopic(const QString& topic);
    // Finds the text in the page from the cursor on (backwards when asked), wrapping
    // around once; false when the page does not hold it.
    bool FindInPage(const QString& text, bool backwards = false);

    QTextBrowser* Browser = nullptr;
    QTreeWidget* tvContents = nullptr;
    QLineEdit* edFind = nullptr;
    QAction* Back = nullptr;
    QAction* Forward = nullptr;
    QAction* Home = nullptr;

  private:
    void CreateWidgets();
    void FillContents();
    void OnContentsItem(QTreeWidgetItem* item);
};

} // namespace pelko
