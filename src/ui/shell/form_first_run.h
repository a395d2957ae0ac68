#pragma once
// "Справочная информация": shown at start while "FirstRun" is on; points a new user at the
// help and the maker's pages, and turns itself off with "Больше не показывать данный диалог".

#include "online/maker_links.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace pelko {

class TFormFirstRun : public QDialog {
    Q_OBJECT
  public:
    TFormFirstRun(const TMakerLinks& links, bool helpInstalled, QWidget* parent = nullptr);

    // Shows the dialog (its help button calls openHelp); true when the user asked not to
    // see it again.
    static bool Execute(QWidget* parent, const TMakerLinks& links, bool helpInstalled,
                        const std::function<void()>& openHelp);

    QPushButton* btnHelp = nullptr;
    QCheckBox* cbDontShow = nullptr;

  Q_SIGNALS:
    void HelpRequested();
};

} // namespace pelko
