/*
 * Manages the regular table stakes kept in the data folder's tables file: loading, saving, adding
 * rules, deleting them, and turning them into stakes. While the tables are hidden, Load does
 * nothing and Save refuses. A failed load sets loadFailed_, which ws_.MaySave weighs before
 * writes. PrepareStake and CommitStake split the making of one stake: the first advances a copy of
 * a rule and builds the stake without changing anything. The second stores the advanced rule and
 * adds the stake. Test advances the chosen rules in place through past draws and appends a stake
 * for each rule and draw.
 */
#include "app/regulars_desk.h"

#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/draw_archive.h"
#include "core/format.h"
#include "core/translation.h"
#include "stakes/stake_appender.h"
#include "stakes/stake_making.h"

#include <algorithm>

namespace pelko {

TRegularsDesk::TRegularsDesk(Workspace& ws, TStakesDesk& stakes, TStakesOptions& options)
    : ws_(ws), stakes_(stakes), options_(options) {}

std::filesystem::path TRegularsDesk::Path() const {
    return ws_.DataFile(TABLES_FILE_NAME);
}

void TRegularsDesk::Changed() {
    if (OnChanged) OnChanged();
}

void TRegularsDesk::Load() {
    // Hidden tables are not read and loadFailed_ is left as it was.
    if (!options_.TablesVisible) return;
    loadFailed_ = true;
    if (std::error_code ec; std::filesystem::exists(Path(), ec)) {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("RegularsDesk", "Загрузка файла регулярных ставок..."));
        try {
            tables_ = ReadTablesFile(Path());
            loadFailed_ = false;
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(),
                           Tr("RegularsDesk", "Ошибка чтения файла регулярных ставок!"), e);
        }
    } else {
        loadFailed_ = false;
    }
    Changed();
}

bool TRegularsDesk::Save() {
    if (!options_.TablesVisible || !ws_.MaySave(loadFailed_)) return false;
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("RegularsDesk", "Сохранение файла регулярных ставок..."));
        try {
            WriteTablesFile(Path(), tables_);
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(),
                           Tr("RegularsDesk", "Ошибка записи в файл регулярных ставок!"), e);
            ok = false;
        }
    }
    Changed();
    return ok;
}

void TRegularsDesk::SetVisible(bool visible) {
    options_.TablesVisible = visible;
    // The in-memory rules are dropped either way; showing reloads them from the file, while hiding
    // only notifies.
    tables_.clear();
    if (visible)
        Load();
    else
        Changed();
}

bool TRegularsDesk::Add(const TTableDialogInput& input,
                            const std::vector<std::pair<std::size_t, TComb>>& selected) {
    if (!ws_.MaySave(loadFailed_)) return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("RegularsDesk", "Создание регулярных ставок..."));
        // New rules are appended after the existing ones, and the whole list is then saved.
        for (TTableData& rule : MakeTableRules(input, selected))
            tables_.push_back(rule);
    }
    return Save();
}

std::optional<std::string> TRegularsDesk::AddTyped(const TTableDialogInput& input) {
    TTableDialogInput typed = input;
    // The editable flag is on only for validation in constant mode, and it is cleared again before
    // Add.
    typed.StartEditable = input.Mode == tmConstant;
    if (auto error = ValidateTableDialog(typed, tables_)) return error;
    // The typed start stands in for the one selected combination.
    std::vector<std::pair<std::size_t, TComb>> selected;
    if (typed.Mode == tmConstant) {
        // Dereferenced without a check; this relies on ValidateTableDialog having accepted the
        // start text above.
        const TNumberSet set = *ParseStakeNumbers(typed.StartText);
        TComb comb;
        std::copy(set.Members, set.Members + LOTTO_COUNT, comb.N);
        selected.emplace_back(1, comb);
    }
    typed.StartEditable = false;
    // The returned text is the error to show; nullopt means the rules were added and saved.
    if (!Add(typed, selected)) return Tr("RegularsDesk", "Ошибка записи в файл регулярных ставок!");
    return std::nullopt;
}

bool TRegularsDesk::Delete(std::vector<std::size_t> indices) {
    // Sorted and deduplicated, so the question counts each rule once and erasing from the back
    // keeps lower indices valid. For example, {2,0,2} asks about 2 rules and erases index 2, then
    // 0.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty() || !ws_.MaySave(loadFailed_) ||
        !ws_.GetHost().AskYesNo(DeleteQuestion(static_cast<std::int64_t>(indices.size())),
                                "Предупреждение", false))
        return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("RegularsDesk", "Удаление регулярных ставок..."));
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            // An index past the end is reported and skipped; the other deletions still happen.
            if (*it >= tables_.size()) {
                ws_.GetHost().ErrorBox(Format(
                    Tr("RegularsDesk", "Запись со индексом %d в файле данных не найдена!").c_str(),
                    static_cast<int>(*it)));
                continue;
            }
            tables_.erase(tables_.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }
    return Save();
}

std::optional<std::pair<TTableData, TStakeData>>
TRegularsDesk::PrepareStake(std::size_t index, std::size_t sampleSize) const {
    if (index >= tables_.size()) return std::nullopt;
    // A copy, so the stored rule stays unadvanced until CommitStake.
    TTableData rule = tables_[index];
    AdvanceTable(ws_.Draws(), ws_.DrawsOffset(), rule);
    // The stake is made for the stakes desk's next draw number.
    return std::make_pair(rule, MakeRegularStake(rule, stakes_.NextDrawNumber(), sampleSize, ws_.Config()));
}

bool TRegularsDesk::CommitStake(std::size_t index, const TTableData& advanced,
                                   const TStakeData& stake, int drawsCount) {
    if (index >= tables_.size() || !ws_.MaySave(loadFailed_) || !stakes_.MayWriteStakes())
        return false;
    // The rule is replaced before the save. The result returned is the stake's addition alone.
    tables_[index] = advanced;
    Save();
    return stakes_.AddStake(stake, drawsCount);
}

bool TRegularsDesk::Test(const std::vector<std::size_t>& indices, int n,
                             std::size_t sampleSize) {
    const int draws = static_cast<int>(ws_.Draws().size());
    // n must leave at least one older draw: with 10 draws in the archive, n may be 1..9.
    if (n < 1 || n > draws - 1 || indices.empty()) return false;
    if (!ws_.MaySave(loadFailed_) || !stakes_.MayWriteStakes()) return false;
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("RegularsDesk", "Создание ставок по регулярным табличным ставкам..."));
        try {
            TStakeAppender appender(stakes_.File());
            // k runs from n down to 1. Each rule is advanced in place with offset k before its
            // stake is appended, so the stored rules end in the state of the last step.
            for (int k = n; k >= 1; --k) {
                const std::int32_t drawNumber = pelko::NextDrawNumber(ws_.Draws(), k);
                for (const std::size_t i : indices) {
                    if (i >= tables_.size()) continue;
                    AdvanceTable(ws_.Draws(), k, tables_[i]);
                    appender.Append(
                        MakeRegularStake(tables_[i], drawNumber, sampleSize, ws_.Config()), 1);
                }
            }
            appender.Flush();
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(),
                           Tr("RegularsDesk", "Ошибка добавления записи в файл ставок!"), e);
            ok = false;
        }
    }
    // The advanced rules are saved even when appending failed.
    Save();
    if (ok) stakes_.CheckStakesAndSave();
    // The stakes grid is refreshed on both outcomes; stakes are checked and saved only after a
    // clean append.
    stakes_.RefreshStakesGrid(ok);
    return ok;
}

} // namespace pelko
