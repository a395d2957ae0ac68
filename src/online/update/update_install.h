#pragma once
// The installation phase of the self-update and the pieces both phases share.

#include "online/update/self_update.h"

#include <string>
#include <vector>

namespace pelko {

// The progress window of one phase: closed exactly once, also when the phase fails.
class TUpdateProgress {
  public:
    explicit TUpdateProgress(TSelfUpdateSeams& seams) : seams_(seams) {}
    ~TUpdateProgress() {
        try {
            End();
        } catch (...) {
        }
    }
    TUpdateProgress(const TUpdateProgress&) = delete;
    TUpdateProgress& operator=(const TUpdateProgress&) = delete;

    void Begin(const std::string& text, int steps) {
        seams_.BeginProgress(text, steps);
        open_ = true;
    }
    void Step() { seams_.StepProgress(); }
    void End() {
        if (!open_) return;
        open_ = false;
        seams_.EndProgress();
    }

  private:
    TSelfUpdateSeams& seams_;
    bool open_ = false;
};

// The names of a ";"-separated list, trimmed, empty ones left out.
std::vector<std::string> SplitUpdateNames(const std::string& list);

// "Файл \"%s\" не найден!"
std::string FileNotFoundText(const std::string& name);

// Downloads, checks, unpacks and puts in the update the person agreed to, with the boxes of
// the outcome: INSTALLED or FAILED.
TUpdateResult InstallSelfUpdate(const TSelfUpdateVersion& version,
                                const TSelfUpdateSettings& settings, TSelfUpdateSeams& seams);

} // namespace pelko
