/*
 * Keeps the working combination list, its one-level undo copy, the applied-filters history and the
 * buffer file. Narrowing operations (excluding draws, deleting a selection) read the undo copy and
 * rebuild List from it, so a backup has to come first; the Combs... actions pair the two.
 * Operations that replace the list outright (generation, opening a file, pasting, start lists)
 * clear the history and leave nothing to undo. Most failures are caught and shown in the host's
 * error box, with a false result where the method returns one. Long passes run under a TBusyScope,
 * and ListChanged and HistoryChanged forward to the front end's callbacks when those are set.
 */
#include "app/comb_lists.h"

#include "core/block_filter.h"
#include "core/comb_files.h"
#include "core/comb_generation.h"
#include "core/exclude_draws.h"
#include "core/format.h"
#include "core/record_helpers.h"
#include "core/translation.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace pelko {

namespace {

// The bytes are taken as UTF-8 through std::u8string, so a non-ASCII name is not converted through
// the platform's narrow encoding.
std::filesystem::path PathFromText(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Inverse of PathFromText: the path as UTF-8 bytes, for messages.
std::string PathText(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

// Status texts "<what> ( завершено 12 % )..." from a pass's progress.
TProgressFn PercentStatus(Host& host, std::string what) {
    // Host is captured by reference, so the returned function must not outlive it; the label is
    // moved into the lambda.
    return [&host, what = std::move(what)](std::size_t done, std::size_t total) {
        host.StatusText(PercentText(what, static_cast<double>(done), static_cast<double>(total)));
    };
}

} // namespace

TCombLists::TCombLists(Host& host, TBusyState& busy) : host_(host), busy_(busy) {}

void TCombLists::ListChanged() {
    if (OnListChanged) OnListChanged();
}

void TCombLists::HistoryChanged() {
    if (OnHistoryChanged) OnHistoryChanged();
}

void TCombLists::ShowFailure(const std::string& message, const std::exception& e) {
    host_.ErrorBox(message + "\n\n" + e.what());
}

void TCombLists::ReserveAll() {
    List.Reserve(COMBS_TOTAL);
    Undo.Reserve(COMBS_TOTAL);
}

// ---------------------------------------------------------------- undo

namespace {

// `to` becomes a copy of `from`, the blocks shared by the threads when there are any.
void CopyList(const TCombList& from, TCombList& to, TPassThreads* threads) {
    // No threads or a single one: a plain copy.
    if (!threads || threads->Count() == 1) {
        to.CopyFrom(from);
        return;
    }
    // Room and count are set before the blocks are copied, so the threads can write straight into
    // to.Data(); the ordered flag is carried over by hand.
    to.Reserve(from.Capacity());
    to.SetCount(from.Count());
    CopyInBlocks(*threads, from.Data(), from.Count(), to.Data());
    to.MarkOrdered(from.Ordered());
}

} // namespace

void TCombLists::BackupCombs(bool showStatus) {
    if (showStatus) host_.StatusText(Tr("CombLists", "Создание файла отката..."));
    CopyList(List, Undo, Threads);
}

void TCombLists::BackupCombsForRewrite() {
    // List now holds the old undo storage, so its entries are stale until the operation that
    // follows rewrites them; it gets room for as many entries as the undo copy holds.
    Undo.Swap(List);
    List.Reserve(Undo.Count());
}

void TCombLists::RestoreCombs(bool showStatus) {
    if (showStatus) host_.StatusText(Tr("CombLists", "Отмена изменений..."));
    // A failed copy must not leave a half-copied list: the list is emptied, the undo dropped, the
    // view told, and the exception passed on.
    try {
        List.CopyFrom(Undo);
    } catch (...) {
        List.Clear();
        DropUndo();
        ListChanged();
        throw;
    }
    // Undo is one level deep, so a successful restore leaves nothing more to undo.
    DropUndo();
    ListChanged();
}

// ---------------------------------------------------------------- generation and files

void TCombLists::CopyListTo(TCombList& copy) const {
    CopyList(List, copy, Threads);
}

void TCombLists::UseStartList(const TCombList& start) {
    CopyList(start, List, Threads);
    StartListInPlace();
}

void TCombLists::TakeStartList(TCombList& start) {
    List.Swap(start);
    StartListInPlace();
}

// Same steps as the interactive branch of GenerateCombs. The undo copy gets room for the new
// list's count before it is emptied.
void TCombLists::StartListInPlace() {
    ClearFilterHistory();
    ListChanged();
    Undo.Reserve(List.Count());
    DropUndo();
}

bool TCombLists::GenerateCombs(bool interactive, const TGenerateParams& params) {
    // The busy state and status text only apply to interactive calls.
    std::optional<TBusyScope> scope;
    if (interactive)
        scope.emplace(busy_, host_, Tr("CombLists", "Генерация возможных комбинаций..."));
    bool ok = true;
    try {
        List.Clear();
        // LoadCombsFile catches its own errors and returns false, so ok carries that result out.
        if (params.Mode == GEN_FROM_FILE)
            ok = LoadCombsFile(PathFromText(params.Parameters)); // shows its own box
        else
            pelko::GenerateCombs(List, params, Threads);
        if (interactive) {
            ClearFilterHistory();
            ListChanged();
            Undo.Reserve(List.Count());
            DropUndo();
        }
    } catch (const std::exception& e) {
        // The undo copy still holds the list from before, so the user can go back.
        ShowFailure(Tr("CombLists", "Ошибка генерации файла комбинаций!"), e);
        // History and undo are left untouched on failure; the view is told because the list was
        // cleared.
        if (interactive) ListChanged();
        return false;
    }
    return ok;
}

bool TCombLists::LoadCombsFile(const std::filesystem::path& file) {
    try {
        // Refused entries are reported as a remark, but the load still counts as a success.
        if (const std::size_t refused = pelko::LoadCombsFile(file, List); refused > 0)
            host_.Remark(RefusedNumbersText(refused));
        return true;
    } catch (const std::exception& e) {
        ShowFailure(
            Format(Tr("CombLists", "Ошибка чтения файла \"%s\"!").c_str(), PathText(file).c_str()),
            e);
        return false;
    }
}

bool TCombLists::SaveCombsFile(const std::filesystem::path& file) {
    const std::string name = PathText(file);
    TBusyScope scope(busy_, host_,
                     Format(Tr("CombLists", "Сохранение файла \"%s\"...").c_str(), name.c_str()));
    try {
        pelko::SaveCombsFile(file, List);
        return true;
    } catch (const std::exception& e) {
        ShowFailure(Format(Tr("CombLists", "Ошибка записи в файл \"%s\"!").c_str(), name.c_str()),
                    e);
        return false;
    }
}

bool TCombLists::OpenCombsFile(const std::filesystem::path& file) {
    // The current list is copied to the undo first, so a failed load can put it back.
    BackupCombs(true);
    TBusyScope scope(
        busy_, host_,
        Format(Tr("CombLists", "Загрузка файла \"%s\"...").c_str(), PathText(file).c_str()));
    const bool loaded = LoadCombsFile(file);
    // RestoreCombs also drops the undo; it may throw, and the busy scope still ends then.
    if (!loaded) RestoreCombs(true);
    DropUndo(); // a loaded list cannot be undone
    ClearFilterHistory();
    ListChanged();
    return loaded;
}

// ---------------------------------------------------------------- clipboard text

std::string TCombLists::CopyText(const TCombSelection& selection) {
    TBusyScope scope(busy_, host_, Tr("CombLists", "Подождите пожалуйста..."));
    return CombsToClipboardText(List.Data(), List.Count(), selection);
}

bool TCombLists::PasteText(std::string_view text) {
    TBusyScope scope(busy_, host_, Tr("CombLists", "Подождите пожалуйста..."));
    // A text with no lines is refused before any backup, so the list stays as it was.
    if (CountTextLines(text) == 0) return false;
    // No status here: the busy scope's text is already showing.
    BackupCombs(false);
    bool pasted = false;
    try {
        if (const std::size_t refused = ClipboardTextToCombs(text, List); refused > 0)
            host_.Remark(RefusedNumbersText(refused));
        ClearFilterHistory();
        pasted = true;
    } catch (const std::exception& e) {
        host_.ErrorBox(e.what());
        // The previous list comes back; history stays as it was, since it still describes that
        // list.
        RestoreCombs(true);
    }
    // Covers the success path; on failure RestoreCombs has already dropped the undo.
    DropUndo();
    ListChanged();
    return pasted;
}

// ---------------------------------------------------------------- narrowing

void TCombLists::ExcludeRecentDraws(int n, const TDrawsArray& draws, int drawsOffset) {
    const std::string what =
        Format(Tr("CombLists", "Удаление из списка комбинаций %d последних тиражей").c_str(), n);
    TBusyScope scope(busy_, host_, what + "...");
    // The exclusion reads the undo copy's entries and writes the kept ones into List, so List
    // needs room for up to the undo's capacity.
    List.Reserve(Undo.Capacity());
    ExcludeDrawsFromCombs(std::as_const(Undo).Data(), Undo.Count(), draws,
                          RecentDrawsWindow(draws, drawsOffset, n), List,
                          PercentStatus(host_, what), Threads, Undo.Ordered());
    // The history row records n and the list count after the exclusion.
    AddFilterHistory(true, Tr("CombLists", "Последние тиражи"), std::to_string(n));
    ListChanged();
}

// Example: undo count 10, ranges [2,4) and [7,12): keep(2) copies 0..1, from becomes 4; keep(7)
// copies 4..6, from becomes min(12,10)=10; keep(10) copies nothing. That leaves 5 entries
// (0,1,4,5,6).
void TCombLists::DeleteSelectedCombs(const TCombSelection& selection) {
    TBusyScope scope(busy_, host_, Tr("CombLists", "Удаление выделенных комбинаций..."));
    const std::size_t total = Undo.Count();
    // Entries are memcpy'd into raw storage, and the count is only set afterwards from how far out
    // advanced.
    List.Clear();
    List.Reserve(Undo.Capacity());
    TComb* out = List.Data();
    std::size_t from = 0; // start of the unselected run before the next range
    auto keep = [&](std::size_t end) {
        if (end > from) {
            std::memcpy(out, Undo.Data() + from, (end - from) * sizeof(TComb));
            out += end - from;
        }
    };
    for (const TCombSelection::TRange& r : selection.Ranges()) {
        // A range that begins at or past the undo count ends the walk, together with every range
        // after it in this order.
        if (r.Begin >= total) break;
        keep(r.Begin);
        from = std::min(r.End, total);
    }
    keep(total);
    List.SetCount(static_cast<std::size_t>(out - List.Data()));
    // Copying keeps relative order, so the undo copy's ordered flag still holds.
    List.MarkOrdered(Undo.Ordered());
    AddFilterHistory(true, Tr("CombLists", "Выделенные комбинации"),
                     std::to_string(selection.CountBelow(total)));
    ListChanged();
}

// ---------------------------------------------------------------- actions

void TCombLists::CombsGen(const TGenerateParams& params) {
    // Interactive generation drops the undo on success, so this backup only survives a failed
    // generation.
    BackupCombs(true);
    GenerateCombs(true, params);
}

bool TCombLists::CombsUndo() {
    // The last history row is removed rather than an undo row being added.
    if (!CanUndo()) return false;
    TBusyScope scope(busy_, host_);
    RestoreCombs(true);
    RemoveLastFilterHistory();
    return true;
}

void TCombLists::CombsDelExists(int n, const TDrawsArray& draws, int drawsOffset) {
    BackupCombs(true);
    ExcludeRecentDraws(n, draws, drawsOffset);
}

void TCombLists::CombsDelSelected(const TCombSelection& selection) {
    BackupCombs(true);
    DeleteSelectedCombs(selection);
}

// ---------------------------------------------------------------- queries

bool TCombLists::IsInCombs(const TComb& comb) const {
    // Linear scan of the whole list.
    return std::find(List.begin(), List.end(), comb) != List.end();
}

std::optional<TComb> TCombLists::FirstSelected(const TCombSelection& selection) const {
    // FirstBelow limits the choice to positions that exist in the list.
    if (const auto first = selection.FirstBelow(List.Count())) return List[*first];
    return std::nullopt;
}

std::vector<std::string> TCombLists::FindInDraws(const TComb& comb, const TDrawsArray& draws) {
    TBusyScope scope(busy_, host_, Tr("CombLists", "Поиск по архиву тиражей..."));
    std::vector<std::string> hits = FindCombInDraws(comb, draws);
    if (hits.empty()) {
        host_.InfoBox(Tr("CombLists", "Выделенная комбинация не найдена архиве тиражей!"));
        return hits;
    }
    std::string text = Tr("CombLists", "Выделенная комбинация найдена в следующих тиражах:\n");
    for (const std::string& hit : hits)
        text += "\n" + hit;
    host_.InfoBox(text);
    return hits;
}

int TCombLists::CountUniqueNumbers() {
    TBusyScope scope(busy_, host_, Tr("CombLists", "Подождите пожалуйста..."));
    const int count = pelko::CountUniqueNumbers(List);
    host_.InfoBox(Format(
        Tr("CombLists", "В текущем списке комбинаций содержится %d уникальных номеров").c_str(),
        count));
    return count;
}

// ---------------------------------------------------------------- history

void TCombLists::AddFilterHistory(bool exclude, std::string operation, std::string values) {
    // The count recorded is the list's count at the time of the call, so call this after the list
    // has changed.
    AddFilterHistory(exclude, std::move(operation), std::move(values), List.Count());
}

void TCombLists::AddFilterHistory(bool exclude, std::string operation, std::string values, std::size_t count) {
    history_.push_back(
        {std::move(operation), std::move(values), count, exclude ? TFilterKind::Exclude : TFilterKind::Include});
    HistoryChanged();
}

void TCombLists::AddUndoHistory() {
    AddUndoHistory(List.Count());
}

void TCombLists::AddUndoHistory(std::size_t count) {
    history_.push_back({Tr("CombLists", "Отмена последней операции"), "", count, TFilterKind::Undo});
    HistoryChanged();
}

void TCombLists::ClearFilterHistory() {
    history_.clear();
    HistoryChanged();
}

void TCombLists::RemoveLastFilterHistory() {
    // With an empty history nothing is removed and nobody is notified.
    if (history_.empty()) return;
    history_.pop_back();
    HistoryChanged();
}

// ---------------------------------------------------------------- buffer file

void TCombLists::SaveCombsBuffer(int k, int n) {
    // Same key as the last save: the file is taken as already written. Existence of the file is
    // not checked here.
    if (bufferKey_ == std::pair{k, n}) return;
    TBusyScope scope(busy_, host_, Tr("CombLists", "Создание буфера комбинаций..."));
    // The key is set before writing; a failed write resets it through DropCombsBuffer.
    bufferKey_ = {k, n};
    try {
        WriteCombsBuffer(bufferFile_, List.Data(), List.Count(),
                         PercentStatus(host_, Tr("CombLists", "Создание буфера комбинаций")));
    } catch (const std::exception& e) {
        // A half-written buffer must never be taken for the list of this key.
        DropCombsBuffer();
        ShowFailure(Tr("CombLists", "Ошибка создания буфера комбинаций!"), e);
    }
}

bool TCombLists::LoadCombsBuffer(int k, int n) {
    std::error_code ec;
    // The error_code overload makes a filesystem error count as no file instead of throwing.
    if (bufferKey_ != std::pair{k, n} || !std::filesystem::exists(bufferFile_, ec)) return false;
    TBusyScope scope(busy_, host_, Tr("CombLists", "Загрузка буфера комбинаций..."));
    // With nothing to undo, the undo copy's storage takes the file, so that a failed read
    // leaves the list as it was; otherwise the file is read into the list itself.
    const bool viaUndo = !CanUndo();
    try {
        const TProgressFn progress =
            PercentStatus(host_, Tr("CombLists", "Загрузка буфера комбинаций"));
        if (viaUndo) {
            // The file is read into the undo storage and then swapped in; DropUndo then empties
            // the old list, which now sits in Undo, so CanUndo stays false.
            Undo.Reserve(List.Capacity());
            ReadCombsBuffer(bufferFile_, Undo, progress);
            std::swap(List, Undo);
            DropUndo();
        } else {
            ReadCombsBuffer(bufferFile_, List, progress);
        }
    } catch (const std::exception& e) {
        // Clears a partial read out of the undo storage; List itself was never touched.
        if (viaUndo) DropUndo();
        ShowFailure(Tr("CombLists", "Ошибка загрузки буфера комбинаций!"), e);
        ListChanged();
        return false;
    }
    ListChanged();
    return true;
}

void TCombLists::DropCombsBuffer() {
    // Back to the initial key; removing with an error_code means a missing file is not an error.
    bufferKey_ = {-1, -1};
    std::error_code ignored;
    if (!bufferFile_.empty()) std::filesystem::remove(bufferFile_, ignored);
}

} // namespace pelko
