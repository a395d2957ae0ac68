/*
 * Holds the scenario's lines and keeps the working scenario file in step with them. Each edit
 * first asks MayEdit, changes `lines_`, then saves the whole list to the working file. Loading and
 * saving run under a busy scope, turn any exception into an error box and then refresh the view
 * through OnScriptChanged. The run log writes only while ScriptLogEnabled is set, echoing each
 * message to the host.
 */
#include "app/script_desk.h"

#include "app/workspace.h"
#include "core/format.h"
#include "core/translation.h"
#include "filters/filter_text.h"
#include "scenarios/script_file.h"
#include "scenarios/script_line.h"
#include "scenarios/script_options.h"

#include <algorithm>

namespace pelko {

namespace {

// One row gets the singular question; any other count is formatted into the plural text as a long
// long.
std::string DeleteQuestion(std::size_t count) {
    return count == 1
               ? Tr("ScriptDesk", "Удалить выделенную запись?")
               : Format(Tr("ScriptDesk",
                           "Удалить все выделенные записи (всего будет удалено %lld записи(ей))?")
                            .c_str(),
                        static_cast<long long>(count));
}

// Takes the indices by value, so sorting leaves the caller's list untouched; duplicates count
// once, e.g. {3, 1, 3} gives 2, and an empty list gives 0.
std::size_t DistinctCount(std::vector<std::size_t> indices) {
    std::sort(indices.begin(), indices.end());
    return static_cast<std::size_t>(std::unique(indices.begin(), indices.end()) - indices.begin());
}

} // namespace

// A separator line yields the default, empty cells. Otherwise cell 0 holds the comment, cell 1 the
// options caption and cells 2 onward the filters, each parsed against `stats` and printed again,
// so the shown text is the reparsed form.
TScriptRowTexts ScriptRowTexts(const TStatList& stats, const std::string& line) {
    TScriptRowTexts cells;
    if (IsSeparatorLine(line)) return cells;
    cells[0] = ScriptLineField(line, SCRIPT_COMMENT_FIELD);
    cells[1] = OptionsCaption(TextToOptions(ScriptLineField(line, SCRIPT_OPTIONS_FIELD)));
    for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i)
        cells[static_cast<std::size_t>(2 + i)] =
            FilterToText(TextToFilter(stats, ScriptLineField(line, SCRIPT_FIRST_FILTER_FIELD + i)));
    return cells;
}

// A line counts only if it is not a separator, has options and has at least one filter whose
// reparsed text is non-empty.
bool IsAcceptableScriptLine(const TStatList& stats, const std::string& line) {
    if (IsSeparatorLine(line) || ScriptLineField(line, SCRIPT_OPTIONS_FIELD).empty()) return false;
    for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i)
        if (!FilterToText(TextToFilter(stats, ScriptLineField(line, SCRIPT_FIRST_FILTER_FIELD + i)))
                 .empty())
            return true;
    return false;
}

TScriptDesk::TScriptDesk(Workspace& ws) : ws_(ws), log_(ws.DataFolder()) {}

std::filesystem::path TScriptDesk::WorkingFile() const {
    return ws_.DataFile(WORKING_SCRIPT_FILE_NAME);
}

std::string TScriptDesk::LineCountText() const {
    return Format(Tr("ScriptDesk", "Строк: %lld").c_str(), static_cast<long long>(lines_.Count()));
}

void TScriptDesk::RefreshScriptView() {
    if (OnScriptChanged) OnScriptChanged();
}

void TScriptDesk::ShowFailure(const std::string& message, const std::exception& e) {
    ws_.GetHost().ErrorBox(message + "\n\n" + e.what());
}

// ---------------------------------------------------------------- files

bool TScriptDesk::LoadWorkingScript() {
    std::error_code ec;
    // Cleared before the existence check, so a missing working file returns false without being
    // marked as a failed load.
    workingLoadFailed_ = false;
    if (!std::filesystem::exists(WorkingFile(), ec)) return false;
    // A failed read is remembered and handed to ws_.MaySave on every later edit through MayEdit.
    workingLoadFailed_ = !LoadScript(WorkingFile(), false);
    return !workingLoadFailed_;
}

bool TScriptDesk::SaveWorkingScript() {
    if (!MayEdit()) return false;
    return SaveScript(WorkingFile());
}

bool TScriptDesk::MayEdit() {
    return ws_.MaySave(workingLoadFailed_);
}

bool TScriptDesk::LoadScript(const std::filesystem::path& file, bool append) {
    const std::string name = file.string();
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Format(Tr("ScriptDesk", "Загрузка файла \"%s\"...").c_str(), name.c_str()));
    bool ok = true;
    try {
        // The file is read in full before `lines_` is touched, so a read that throws leaves the
        // current lines as they were.
        std::vector<std::string> loaded = ReadScriptFile(file);
        if (append)
            lines_.Append(loaded);
        else
            lines_.Replace(std::move(loaded));
    } catch (const std::exception& e) {
        ShowFailure(Format(Tr("ScriptDesk", "Ошибка чтения файла \"%s\"!").c_str(), name.c_str()),
                    e);
        ok = false;
    }
    // The view is refreshed on failure too.
    RefreshScriptView();
    return ok;
}

bool TScriptDesk::SaveScript(const std::filesystem::path& file) {
    const std::string name = file.string();
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Format(Tr("ScriptDesk", "Сохранение файла \"%s\"...").c_str(), name.c_str()));
    bool ok = true;
    try {
        WriteScriptFile(file, lines_.Lines());
    } catch (const std::exception& e) {
        ShowFailure(Format(Tr("ScriptDesk", "Ошибка записи в файл \"%s\"!").c_str(), name.c_str()),
                    e);
        ok = false;
    }
    RefreshScriptView();
    return ok;
}

bool TScriptDesk::OpenScript(const std::filesystem::path& file) {
    // A read-only workspace or a failed load returns false before anything is written.
    if (ws_.ReadOnly() || !LoadScript(file, false)) return false;
    // The lines were replaced as a whole: what the working file held is not needed.
    workingLoadFailed_ = false;
    // The opened scenario is copied into the working file at once; the result is that save's.
    return SaveWorkingScript();
}

bool TScriptDesk::AppendScript(const std::filesystem::path& file) {
    // Short-circuit order: nothing is loaded when editing is refused, and the working file is
    // saved only after a successful append.
    return MayEdit() && LoadScript(file, true) && SaveWorkingScript();
}

// ---------------------------------------------------------------- lines

namespace {

// A scenario line is one line of its file: line breaks inside a text would split it into
// several lines at the next load.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

std::size_t TScriptDesk::AddScriptLine(const std::string& text) {
    // Refusal is signalled by the largest size_t value.
    if (!MayEdit()) return static_cast<std::size_t>(-1);
    const std::size_t index = lines_.Add(OneLine(text));
    // The new index is returned even if this save fails.
    SaveWorkingScript();
    return index;
}

bool TScriptDesk::SetScriptLine(std::size_t index, const std::string& text) {
    if (!MayEdit()) return false;
    try {
        // An exception from Set is shown, and the working file is then left unsaved.
        lines_.Set(index, OneLine(text));
    } catch (const std::exception& e) {
        ws_.GetHost().ErrorBox(e.what());
        return false;
    }
    return SaveWorkingScript();
}

const std::string& TScriptDesk::GetScriptLine(std::size_t index) const {
    return lines_.Get(index);
}

bool TScriptDesk::DeleteScriptRows(const std::vector<std::size_t>& indices) {
    const std::size_t count = DistinctCount(indices);
    // No selection returns false without asking anything; the count shown is the distinct one.
    if (count == 0 || !MayEdit() || !ws_.GetHost().AskYesNo(DeleteQuestion(count), "Предупреждение", false))
        return false;
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("ScriptDesk", "Удаление строк..."));
        try {
            // DeleteRows gets the indices as passed, duplicates included.
            lines_.DeleteRows(indices);
        } catch (const std::exception& e) {
            ws_.GetHost().ErrorBox(e.what());
            ok = false;
        }
        RefreshScriptView();
    }
    // The working file is saved even after a failed deletion, because the save is called first;
    // the result is false if either step failed.
    return SaveWorkingScript() && ok;
}

bool TScriptDesk::ClearScript() {
    // An empty scenario is not asked about at all.
    if (lines_.Empty() || !MayEdit() ||
        !ws_.GetHost().AskYesNo(DeleteQuestion(lines_.Count()), "Предупреждение", false))
        return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("ScriptDesk", "Удаление строк..."));
        lines_.Clear();
        RefreshScriptView();
    }
    return SaveWorkingScript();
}

bool TScriptDesk::MoveScriptUp(std::size_t index) {
    return MayEdit() && lines_.MoveUp(index) && SaveWorkingScript();
}

bool TScriptDesk::MoveScriptDown(std::size_t index) {
    return MayEdit() && lines_.MoveDown(index) && SaveWorkingScript();
}

// ---------------------------------------------------------------- run log

void TScriptDesk::StartScriptLog() {
    // Starting while logging is off ends any log still open.
    if (ScriptLogEnabled)
        log_.Start();
    else
        log_.End();
}

void TScriptDesk::ScriptLog(const std::string& message) {
    if (!ScriptLogEnabled) return;
    // The message reaches the host before the file; a failed file write shows an error and the
    // caller goes on.
    ws_.GetHost().LogLine(message);
    try {
        log_.Write(message);
    } catch (const std::exception& e) {
        ws_.GetHost().ErrorBox(
            Format(Tr("ScriptDesk", "Ошибка записи журнала: %s!").c_str(), e.what()));
    }
}

std::optional<std::filesystem::path> TScriptDesk::EndScriptLog() {
    // The log is ended whatever the setting, but its file is returned only while logging is
    // enabled.
    std::optional<std::filesystem::path> file = log_.End();
    if (!ScriptLogEnabled) return std::nullopt;
    return file;
}

bool TScriptDesk::DeleteScriptLogs() {
    const std::vector<std::filesystem::path> logs = FindScriptLogs(ws_.DataFolder());
    if (logs.empty()) {
        ws_.GetHost().InfoBox(Tr("ScriptDesk", "Файлы журналов не найдены!"));
        return false;
    }
    TFilesDeleted result;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("ScriptDesk", "Поиск файлов журналов..."));
        result = DeleteFiles(logs);
    }
    // Skipped files and warnings are always reported as 0.
    const std::string text =
        Tr("ScriptDesk", "Удаление файлов журналов сценариев") + "\n\n" +
        Format(Tr("ScriptDesk",
                  "Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d.")
                   .c_str(),
               result.Total, result.Deleted, 0, 0, result.Failed);
    if (result.Failed == 0)
        ws_.GetHost().InfoBox(text);
    else
        ws_.GetHost().WarningBox(text, "Предупреждение");
    return result.Failed == 0;
}

void TScriptDesk::SetLogClock(TClock clock) {
    // The log object is rebuilt on the same data folder with the given clock.
    log_ = TScriptLog(ws_.DataFolder(), std::move(clock));
}

} // namespace pelko
