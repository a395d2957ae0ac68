/*
 * A window-modal wait window with a status label and a Stop button for a running operation. Stop,
 * Escape (through reject) and the window's close button each only set the flag behind stop_ and
 * disable the button. The window never closes itself, so the code that runs the operation must
 * check the flag and close the window when the operation ends.
 */
#include "ui/common/form_wait.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

TFormWait::TFormWait(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormWait"));
    setWindowTitle(tr("Подождите..."));
    setWindowModality(Qt::WindowModal);
    lbText = new QLabel(this);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setAlignment(Qt::AlignCenter);
    lbText->setMinimumWidth(340);
    btStop = new QPushButton(tr("Стоп"), this);
    btStop->setObjectName(QStringLiteral("btStop"));
    connect(btStop, &QPushButton::clicked, this, &TFormWait::RequestStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText, 1);
    layout->addWidget(btStop, 0, Qt::AlignHCenter);
}

void TFormWait::SetText(const QString& text) {
    lbText->setText(text);
}

QString TFormWait::Text() const {
    return lbText->text();
}

void TFormWait::RequestStop() {
    // stop_ must point to a live flag by the time the user can press Stop or close the window.
    stop_->store(true);
    btStop->setEnabled(false);
}

void TFormWait::reject() {
    RequestStop(); // the window stays until the operation has ended
}

void TFormWait::closeEvent(QCloseEvent* event) {
    RequestStop();
    // Ignoring the event keeps the window open.
    event->ignore();
}

} // namespace pelko
