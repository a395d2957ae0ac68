/*
 * Presents the self-update's progress, consent question and messages as Qt dialogs parented to the
 * given window. BeginProgress opens one window-modal progress dialog, StepProgress advances it,
 * and EndProgress deletes it. The destructor ends any dialog still open. Both progress calls pump
 * the event loop so the dialog repaints between steps.
 */
#include "ui/update/window_update_seams.h"

#include "ui/common/message_boxes.h"
#include "ui/common/ui_text.h"
#include "ui/update/form_update_informer.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace pelko {

TWindowUpdateSeams::~TWindowUpdateSeams() { EndProgress(); }

void TWindowUpdateSeams::BeginProgress(const std::string& text, int steps) {
    // Deletes any dialog still open first, so a second BeginProgress never leaves two.
    EndProgress();
    // No cancel button: a half-done installation is undone only by its own failure path.
    progress_ = new QProgressDialog(QStr(text), QString(), 0, steps, window_);
    progress_->setObjectName(QStringLiteral("frmUpdateProgress"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    // With auto-close and auto-reset off, reaching the maximum leaves the dialog showing until
    // EndProgress.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    progress_->show();
    ProcessEvents();
}

void TWindowUpdateSeams::StepProgress() {
    if (!progress_) return;
    // Capped at the maximum, so extra steps keep the bar full instead of overshooting.
    progress_->setValue(std::min(progress_->value() + 1, progress_->maximum()));
    ProcessEvents();
}

void TWindowUpdateSeams::EndProgress() {
    // QPointer nulls itself when the dialog is destroyed, so a repeated call, as from the
    // destructor, deletes null and does nothing.
    delete progress_.data();
}

bool TWindowUpdateSeams::AskConsent(const std::string& runningVersion,
                                    const std::string& newVersion,
                                    const std::string& descriptionText) {
    return TfrmUpdateInformer::Execute(window_, QStr(runningVersion), QStr(newVersion),
                                       QStr(descriptionText));
}

void TWindowUpdateSeams::Information(const std::string& text) { InfoBox(window_, QStr(text)); }

void TWindowUpdateSeams::Warning(const std::string& text) { WarningBox(window_, QStr(text)); }

void TWindowUpdateSeams::Error(const std::string& text) { ErrorBox(window_, QStr(text)); }

void TWindowUpdateSeams::ProcessEvents() { QCoreApplication::processEvents(); }

} // namespace pelko
