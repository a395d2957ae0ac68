#pragma once
// F1 inside a modal dialog: the main window's key does not reach past the dialog, so the
// application hands the key to the help itself, opening the dialog's topic.

#include <QObject>

namespace pelko {

class THelpKey : public QObject {
    Q_OBJECT
  public:
    explicit THelpKey(QObject* parent = nullptr);
    ~THelpKey() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelko
