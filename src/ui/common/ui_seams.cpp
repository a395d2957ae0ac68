#include "ui/common/ui_seams.h"

#include "ui/shell/signal_close.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

namespace pelko {

namespace {
TUiSeams defaultSeams;
TUiSeams* currentSeams = &defaultSeams;

// Whether the desktop names a program for the file's type. Without xdg-mime there is no
// asking: the desktop services are tried and say for themselves.
bool HasDesktopProgramFor(const QString& file) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return true;
    auto query = [&xdgMime](const QStringList& arguments) {
        QProcess process;
        process.start(xdgMime, arguments);
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QString type = query({QStringLiteral("query"), QStringLiteral("filetype"), file});
    return !type.isEmpty() &&
           !query({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}

QMessageBox::StandardButton DefaultAnswer(QMessageBox::StandardButton defaultButton) {
    return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
}
} // namespace

TUiSeams& TUiSeams::Current() {
    return *currentSeams;
}

void TUiSeams::Install(TUiSeams* seams) {
    currentSeams = seams ? seams : &defaultSeams;
}

QMessageBox::StandardButton TUiSeams::MessageBox(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) {
    // The program's texts break lines with CR (and some with CR LF); a box needs LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Once the program is ending no box waits: it is not shown, or it was closed unanswered.
    if (Terminating()) return DefaultAnswer(defaultButton);
    QMessageBox box(icon, caption, shown, buttons, parent);
    box.setDefaultButton(defaultButton);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    return Terminating() ? DefaultAnswer(defaultButton) : answer;
}

QString TUiSeams::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    if (Terminating()) return {};
    const QString file = QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    return Terminating() ? QString() : file;
}

QString TUiSeams::SaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                               const QString& defaultSuffix, const QString& initialPath) {
    if (Terminating()) return {};
    QFileDialog dialog(parent, caption, initialPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || Terminating() || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

int TUiSeams::ExecDialog(QDialog& dialog) {
    if (Terminating()) return QDialog::Rejected;
    const int result = dialog.exec();
    return Terminating() ? int(QDialog::Rejected) : result;
}

bool TUiSeams::OpenUrl(const QUrl& url) {
    if (Terminating()) return false;
    if (url.isLocalFile() && !HasDesktopProgramFor(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

QMessageBox::StandardButton
TUnattendedSeams::MessageBox(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                             QMessageBox::StandardButtons,
                             QMessageBox::StandardButton defaultButton) {
    return DefaultAnswer(defaultButton);
}

int TUnattendedSeams::ExecDialog(QDialog& dialog) {
    // A dialog whose default answer is to go on says so; every other one is cancelled.
    const QVariant answer = dialog.property("unattendedAnswer");
    return answer.isValid() ? answer.toInt() : int(QDialog::Rejected);
}

} // namespace pelko
