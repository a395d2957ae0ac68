/*
 * Console side of the host callbacks. Status and log lines go to stderr only when `verbose` is
 * set. Error boxes are counted and printed to stderr, info boxes go to stdout, and every yes/no
 * question is answered Yes. Ctrl+C sets a flag that StopRequested polls; WatchInterrupt must be
 * called before a long operation so that the flag is clear and the handler is installed.
 */
#include "cli/cli_host.h"
#include "core/translation.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace pelko {

namespace {
// Atomic because the signal handler writes it while the command's own code reads it.
std::atomic<bool> interrupted{false};
extern "C" void OnInterrupt(int) { interrupted = true; }
} // namespace

bool TCliHost::StopRequested() {
    return interrupted.load();
}

void TCliHost::WatchInterrupt() {
    // Cleared before the handler is installed, so an earlier Ctrl+C cannot stop the new operation.
    interrupted = false;
    std::signal(SIGINT, OnInterrupt);
}

void TCliHost::StatusText(const std::string& text) {
    if (verbose && !text.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
}

void TCliHost::ErrorBox(const std::string& text) {
    // The count lets TCliContext::ExitCode return 1 even when the command itself finishes without
    // throwing.
    ++errors_;
    std::fprintf(stderr, Tr("Cli", "Ошибка: %s\n").c_str(), text.c_str());
}

void TCliHost::InfoBox(const std::string& text) {
    std::printf("%s\n", text.c_str());
}

void TCliHost::WarningBox(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

bool TCliHost::AskYesNo(const std::string& text, const std::string& /*caption*/,
                        bool /*defaultYes*/) {
    // The person asked for the operation: the question is shown with its answer.
    std::fprintf(stderr, Tr("Cli", "%s Да\n").c_str(), text.c_str());
    return true;
}

void TCliHost::Remark(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void TCliHost::LogLine(const std::string& line) {
    if (verbose)
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace pelko
