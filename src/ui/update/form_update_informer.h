#pragma once
// "Найдена новая версия программы": the running version, the new one and what it brings;
// "Установить" goes on to the installation, the other button declines.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelko {

class TfrmUpdateInformer : public QDialog {
    Q_OBJECT
  public:
    // The dynamic property an unattended run reads: with no one at the screen the default
    // button, "Установить", answers.
    static constexpr const char* UNATTENDED_ANSWER = "unattendedAnswer";

    TfrmUpdateInformer(const QString& runningVersion, const QString& newVersion,
                       const QString& description, QWidget* parent = nullptr);

    // True when the person chose to install.
    static bool Execute(QWidget* parent, const QString& runningVersion, const QString& newVersion,
                        const QString& description);

    QLabel* lbCurrentVersion = nullptr;
    QLabel* lbNewVersion = nullptr;
    QPlainTextEdit* mmDescription = nullptr;
    QPushButton* btnInstall = nullptr;
    QPushButton* btnDecline = nullptr;
};

} // namespace pelko
