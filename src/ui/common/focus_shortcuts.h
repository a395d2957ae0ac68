#pragma once
// One key for two actions: the list's own action while the list (or a widget inside it)
// has the focus, the window's action everywhere else. Qt ignores a key that two live
// shortcuts share, so the key moves between the two as the focus does.

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace pelko {

class TFocusShortcuts : public QObject {
    Q_OBJECT
  public:
    explicit TFocusShortcuts(QObject* parent = nullptr);

    void Share(const QKeySequence& key, QWidget* list, QAction* listAction, QAction* windowAction);

  private:
    struct TShared {
        QKeySequence Key;
        QWidget* List;
        QAction* ListAction;
        QAction* WindowAction;
    };
    void Follow(QWidget* now);

    QList<TShared> shared_;
};

} // namespace pelko
