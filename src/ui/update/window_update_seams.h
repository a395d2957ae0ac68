/*
 * Declares the window-based self-update seams, which keep the window that parents every dialog and
 * box and a guarded pointer to the current progress dialog.
 */
#pragma once
// The self-update's progress window, consent and boxes in the main window.

#include "online/update/self_update.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace pelko {

class TWindowUpdateSeams : public TSelfUpdateSeams {
  public:
    explicit TWindowUpdateSeams(QWidget* window) : window_(window) {}
    ~TWindowUpdateSeams() override;

    void BeginProgress(const std::string& text, int steps) override;
    void StepProgress() override;
    void EndProgress() override;
    bool AskConsent(const std::string& runningVersion, const std::string& newVersion,
                    const std::string& descriptionText) override;
    void Information(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void ProcessEvents() override;

  private:
    QWidget* window_;
    // Null whenever no progress dialog is open, including after Qt destroyed it.
    QPointer<QProgressDialog> progress_;
};

} // namespace pelko
