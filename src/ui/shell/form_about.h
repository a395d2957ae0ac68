#pragma once
// "О программе": the program's title, its version and build date, the Qt it runs on, the
// licence and the maker's pages that are set.

#include "online/maker_links.h"

#include <QDialog>

namespace pelko {

class TFormAbout : public QDialog {
    Q_OBJECT
  public:
    TFormAbout(const QString& title, const TMakerLinks& links, QWidget* parent = nullptr);

    static void Execute(QWidget* parent, const QString& title, const TMakerLinks& links);
    // "версия 0.1.0 от 11.12.2026" in the interface language.
    static QString VersionText();
};

} // namespace pelko
