/*
 * Registers the stakes, ratings and regulars command groups on a CLI11 app and carries out each
 * command against the workspaces held by the command context. Every callback first gets a desk
 * through OpenDesk: listing and export use the reader workspace, and commands that change stakes,
 * ratings or rules use the writing one. If the desk fails to start, the callback returns without
 * output. Option values live in function-level statics that CLI11 fills while parsing, so a
 * callback reads them only after the whole command line is parsed. Tables reach standard output
 * through TTablePrinter, and bad input ends the command with TCommandError.
 */
#include "cli/stakes_commands.h"

#include "cli/ratings_graph_command.h"

#include "app/run_chance.h"
#include "app/stakes_workspace.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "stakes/comment_key.h"
#include "stakes/rating_view.h"
#include "stakes/stake_grid.h"
#include "stakes/stake_making.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pelko {

namespace {

// The desk over the command's workspace, started (file opened and locked, ratings and
// regulars loaded); none when the start failed (its message is shown and counted, so the
// command ends with exit code 1). A reader's desk opens the file for reading only.
TStakesDesk* OpenDesk(TCliContext& ctx, bool write = true) {
    Workspace& ws = write ? ctx.ws() : ctx.reader();
    // StartStakes runs on each call; the returned pointer addresses the workspace's own desk, so
    // callers keep it only while the context lives.
    return ws.StartStakes() ? &ws.Stakes() : nullptr;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). For example, a six-letter
// Cyrillic word takes 12 bytes but counts as 6, so padding it to width 8 adds 2 spaces, not none.
std::size_t DisplayWidth(const std::string& s) {
    std::size_t n = 0;
    for (const unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Rows as tab-separated fields, or padded to the given widths (0: not padded).
class TTablePrinter {
  public:
    // Column i takes widths[i] and right[i]. A column past the end of either vector gets width 0
    // and left alignment.
    TTablePrinter(bool tsv, std::vector<int> widths, std::vector<bool> right)
        : tsv_(tsv), widths_(std::move(widths)), right_(std::move(right)) {}

    // In TSV mode the cells are joined by tabs unchanged. Otherwise columns are separated by two
    // spaces, right-aligned cells get their padding in front, and left-aligned cells get it
    // behind, except the last cell of the row.
    void Row(const std::vector<std::string>& cells) const {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (tsv_) {
                line += (i ? "\t" : "") + cells[i];
                continue;
            }
            if (i) line += "  ";
            const std::size_t w = i < widths_.size() ? static_cast<std::size_t>(widths_[i]) : 0;
            // The padding never goes negative: a cell wider than its column is printed whole and
            // pushes the rest of the row to the right.
            const std::size_t pad = w > DisplayWidth(cells[i]) ? w - DisplayWidth(cells[i]) : 0;
            const bool right = i < right_.size() && right_[i];
            // A left-aligned last cell gets no trailing padding, so rows do not end in spaces.
            const bool last = i + 1 == cells.size();
            line += right ? std::string(pad, ' ') + cells[i]
                          : cells[i] + (last ? "" : std::string(pad, ' '));
        }
        // For an all-space line, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // whole line is erased.
        if (!tsv_) line.erase(line.find_last_not_of(' ') + 1); // separator rows print empty
        std::printf("%s\n", line.c_str());
    }

  private:
    // With tsv_ set, widths_ and right_ are ignored.
    bool tsv_;
    std::vector<int> widths_;
    std::vector<bool> right_;
};

// The header is printed before the stakes file is checked, so a folder without stakes prints the
// header line alone.
void ListStakes(TCliContext& ctx, bool tsv) {
    auto desk = OpenDesk(ctx, false);
    if (!desk) return;
    std::vector<std::string> header;
    for (int c = 0; c < scolCount; ++c)
        header.push_back(StakeColumnCaption(c));
    // The last column has width 0 and is never padded. The right-aligned ones are the fourth,
    // sixth and eighth.
    const TTablePrinter printer(tsv, {8, 10, 17, 8, 17, 10, 14, 10, 0},
                                {false, false, false, true, false, true, false, true, false});
    printer.Row(header);
    if (!desk->IsOpen()) return; // a folder without stakes
    // Walks the raw records from position 0, decoding each one and rendering it column by column
    // with StakeCellText.
    ForEachStakeRecord(desk->File(), 0, [&](std::int64_t, const char* raw) {
        const TStakeData stake = DecodeStakeRecord(raw);
        std::vector<std::string> cells;
        for (int c = 0; c < scolCount; ++c)
            cells.push_back(StakeCellText(stake, c));
        printer.Row(cells);
        return true;
    });
}

// Keeps at most max code points and cuts only at a lead byte, so a multibyte character is never
// split. Example with max 2 and three Cyrillic letters (bytes at 0, 2, 4): the lead byte at i=4
// finds chars == 2 and returns the first 4 bytes. Max 0 gives an empty result.
std::string CutToCharacters(const std::string& text, std::size_t max) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == max)
            return text.substr(0, i);
    return text;
}

// A draw of 0 keeps the draw number that NewStake picked. The comment defaults to the manual-stake
// text.
struct TAddOptions {
    std::string numbers;
    int draw = 0;
    int draws = 1;
    std::string comment = MANUAL_STAKE_COMMENT;
};

void AddStake(TCliContext& ctx, const TAddOptions& o) {
    // A comment that is too long is shortened before validation rather than rejected, so
    // ValidateStakeDialog sees the shortened text.
    const std::string comment = CutToCharacters(o.comment, STAKE_DIALOG_COMMENT_MAX);
    // Validation runs before OpenDesk, so bad numbers fail without starting the workspace.
    if (const auto error = ValidateStakeDialog(o.numbers, comment)) throw TCommandError(*error);
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    TStakeData stake = desk->NewStake(0); // no combination list on the command line
    // Only a positive --draw replaces the number chosen by NewStake.
    if (o.draw > 0) stake.DrawNumber = o.draw;
    stake.SetCommentText(comment);
    // The numbers are parsed from the same text that the validation above accepted, and they are
    // applied with the writing workspace's config.
    SetStakeNumbers(stake, *ParseStakeNumbers(o.numbers), ctx.ws().Config());
    // o.draws repeats the stake over that many consecutive draws, as the --draws help describes.
    desk->AddStake(stake, o.draws);
}

void CheckStakes(TCliContext& ctx) {
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    // The settled count is cast to long long so that %lld matches on every platform.
    std::printf("%lld\n", static_cast<long long>(desk->CheckStakesAndSave()));
}

void DeleteStakes(TCliContext& ctx, const std::string& condition, bool all) {
    // all == !empty is true both when both options are given and when neither is, so exactly one
    // of --matches and --all must be present.
    if (all == !condition.empty())
        throw TCommandError(Tr("Cli", "Укажите либо --matches УСЛОВИЕ, либо --all"));
    std::optional<std::pair<TStakeCondition, int>> parsed;
    // The condition is parsed only without --all. For --all, parsed stays empty, and that branch
    // never reads it.
    if (!all && !(parsed = ParseStakeCondition(condition)))
        throw TCommandError(
            Format(Tr("Cli", "Некорректное условие: \"%s\"! (=N, >N, >=N, <N, <=N; N от 0 до 6)").c_str(),
                   condition.c_str()));
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    if (all)
        desk->ClearStakes();
    else
        desk->DeleteStakesByCondition(parsed->first, parsed->second);
}

// A number in range is tried first, so "3" picks column 3 even if some caption reads "3".
// Otherwise the name is matched against each column's caption and source caption, and anything
// else is an error. Negative or out-of-range numbers fall through to the caption match.
int RatingColumnByName(const std::string& name) {
    int index = 0;
    if (TryStrToInt(name, index) && index >= 0 && index < rcColumnCount) return index;
    for (int c = 0; c < rcColumnCount; ++c)
        if (name == RatingColumnCaption(c) || name == RatingColumnSourceCaption(c)) return c;
    throw TCommandError(Format(Tr("Cli", "Неизвестная колонка рейтинга: \"%s\"!").c_str(), name.c_str()));
}

struct TRatingsListOptions {
    std::string sort;
    bool ascending = false;
    bool tsv = false;
    int mode = emAbsolute;
    bool chance = false;
};

// One seed for every listing, so that the same stakes always print the same p-values.
constexpr std::uint64_t RATINGS_CHANCE_SEED = 1;

// EffMode is set on the desk before sorting and rendering, so both use the chosen E0..E6 mode. The
// sort runs only when --sort or --asc is given, and --asc alone sorts by rcAverage.
void ListRatings(TCliContext& ctx, const TRatingsListOptions& o) {
    auto desk = OpenDesk(ctx, false);
    if (!desk) return;
    desk->Options.EffMode = o.mode;
    if (!o.sort.empty() || o.ascending)
        desk->Ratings().Sort(o.sort.empty() ? rcAverage : RatingColumnByName(o.sort), !o.ascending);
    std::vector<std::string> header;
    std::vector<int> widths;
    std::vector<bool> right;
    for (int c = 0; c < rcColumnCount; ++c) {
        header.push_back(RatingColumnCaption(c));
        // The comment column gets 30, columns from rcExpected0 on get 9, columns from rcHits0 up
        // to there get 4, and the rest get 10. This depends on the column constants' order.
        widths.push_back(c == rcComment ? 30 : c >= rcExpected0 ? 9 : c >= rcHits0 ? 4 : 10);
        right.push_back(c != rcComment);
    }
    // Against random play: rows without checked scenario stakes get empty cells.
    std::map<std::string, TRatingChance> chance;
    if (o.chance) {
        // The interrupt watch is set before the long computation so that StopRequested in the
        // callback below can end it early.
        TCliHost::WatchInterrupt();
        chance = RatingsAgainstChance(ctx.reader(), RATINGS_CHANCE_SEED, 20000,
                                      [&ctx] { return ctx.host().StopRequested(); });
        for (const char* caption : {PELKO_TRANSLATE_NOOP("Cli", "Ожидаемый профит"), "p",
                                    PELKO_TRANSLATE_NOOP("Cli", "p (Holm)")}) {
            header.push_back(Tr("Cli", caption));
            // The caption is compared after translation: the one equal to "p" gets width 8, and
            // the others get 16.
            widths.push_back(header.back() == "p" ? 8 : 16);
            right.push_back(true);
        }
    }
    const TTablePrinter printer(o.tsv, widths, right);
    printer.Row(header);
    for (const TRatingData& row : desk->Ratings().Rows().Rows()) {
        std::vector<std::string> cells;
        for (int c = 0; c < rcColumnCount; ++c)
            cells.push_back(RatingCellText(row, c, o.mode));
        if (o.chance) {
            // Results are keyed by the folded comment, so each rating row is looked up by
            // FoldComment of its raw comment.
            const auto found = chance.find(FoldComment(row.RawComment()));
            if (found == chance.end()) {
                // Three empty cells keep the later columns in place, which matters in TSV output.
                cells.insert(cells.end(), 3, std::string());
            } else {
                cells.push_back(Format("%.2f", found->second.ExpectedProfit));
                cells.push_back(Format("%.4g", found->second.PValue));
                cells.push_back(Format("%.4g", found->second.PHolm));
            }
        }
        printer.Row(cells);
    }
}

// The export always uses emAbsolute and the rcAverage order, whatever the listing options would
// be.
void ExportRatings(TCliContext& ctx, const std::string& file) {
    auto desk = OpenDesk(ctx, false);
    if (!desk) return;
    // The order the tab starts in; a reader's desk does not save it.
    desk->Ratings().Sort(rcAverage, true);
    try {
        // Any std::exception from writing becomes a TCommandError that names the file and carries
        // e.what().
        WriteFileAtomically(file, RatingsToText(desk->Ratings().Rows().Rows(), emAbsolute));
    } catch (const std::exception& e) {
        throw TCommandError(Format(Tr("Cli", "Ошибка записи в файл \"%s\"!\n\n%s").c_str(), file.c_str(), e.what()));
    }
}

void ListRegulars(TCliContext& ctx) {
    auto desk = OpenDesk(ctx, false);
    if (!desk) return;
    // Regulars are always printed padded; this command has no TSV form.
    const TTablePrinter printer(false, {24, 20, 4, 20, 6}, {false, false, true, false, true});
    std::vector<std::string> header;
    for (int c = 0; c < TABLE_COLUMN_COUNT; ++c)
        header.push_back(TableColumnCaption(c));
    printer.Row(header);
    for (const TTableData& rule : desk->Regulars().Tables()) {
        std::vector<std::string> cells;
        for (int c = 0; c < TABLE_COLUMN_COUNT; ++c)
            cells.push_back(TableCellText(rule, c));
        printer.Row(cells);
    }
}

// 1-based indices of the command line as list positions; none stands for every rule.
std::vector<std::size_t> RuleIndices(const TRegularsDesk& regulars, const std::vector<int>& given) {
    const std::size_t count = regulars.Tables().size();
    if (count == 0) throw TCommandError(Tr("Cli", "Список регулярных ставок пуст!"));
    std::vector<std::size_t> indices;
    for (const int i : given) {
        if (i < 1 || static_cast<std::size_t>(i) > count)
            throw TCommandError(Format(Tr("Cli", "Запись со индексом %d в файле данных не найдена!").c_str(), i));
        indices.push_back(static_cast<std::size_t>(i - 1));
    }
    if (given.empty())
        for (std::size_t i = 0; i < count; ++i)
            indices.push_back(i);
    return indices;
}

struct TRegularAddOptions {
    std::string comment;
    std::string start;
    bool lastDraw = false;
    int step = 1;
};

void AddRegular(TCliContext& ctx, const TRegularAddOptions& o) {
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    // The start combination and the step are checked by AddTyped, which returns the message shown
    // on failure.
    if (!o.lastDraw && o.start.empty()) throw TCommandError(Tr("Cli", "Укажите --start или --last-draw!"));
    TTableDialogInput input;
    input.Comment = o.comment;
    // With --last-draw, StartText stays empty, since CLI11 excludes --start together with it.
    input.Mode = o.lastDraw ? tmLastDraw : tmConstant;
    input.StartText = o.start;
    input.Step = o.step;
    if (const auto error = desk->Regulars().AddTyped(input)) throw TCommandError(*error);
}

void DeleteRegulars(TCliContext& ctx, const std::vector<int>& given) {
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    // An empty list is refused here, so that no empty list ever reaches RuleIndices, which treats
    // one as every rule.
    if (given.empty()) throw TCommandError(Tr("Cli", "Укажите номера регулярных ставок!"));
    desk->Regulars().Delete(RuleIndices(desk->Regulars(), given));
}

void StakeRegular(TCliContext& ctx, int index, int draws) {
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    // A single index goes through RuleIndices, so 0 or a number past the list is refused with its
    // message.
    const std::size_t i = RuleIndices(desk->Regulars(), {index}).front();
    auto prepared = desk->Regulars().PrepareStake(i, 0);
    // When PrepareStake yields nothing, the command ends without output.
    if (!prepared) return;
    // The draw number and the numbers joined by ";" are printed only when the commit succeeds.
    if (desk->Regulars().CommitStake(i, prepared->first, prepared->second, draws))
        std::printf("%d\t%s\n", prepared->second.DrawNumber,
                    NumberSetToText(prepared->second.Numbers, ";").c_str());
}

void TestRegulars(TCliContext& ctx, const std::vector<int>& given, int draws) {
    auto desk = OpenDesk(ctx);
    if (!desk) return;
    const std::vector<std::size_t> indices = RuleIndices(desk->Regulars(), given);
    // One draw less than the archive holds. Example: 100 draws allow 1..99. An empty archive gives
    // -1, so every count is refused.
    const int available = static_cast<int>(ctx.ws().Draws().size()) - 1;
    if (draws < 1 || draws > available)
        throw TCommandError(Format(Tr("Cli", "Количество тестов должно быть от 1 до %d!").c_str(), available));
    desk->Regulars().Test(indices, draws, 0);
}

} // namespace

// The option variables are statics because CLI11 keeps references to them until parsing ends, long
// after this function returns.
void AddStakesCommands(CLI::App& app, TCliContext& ctx) {
    auto* stakes = app.add_subcommand("stakes", "The stakes file");
    // Each group needs exactly one operation.
    stakes->require_subcommand(1);

    auto* list = stakes->add_subcommand("list", "Print the stakes grid");
    static bool listTsv = false;
    list->add_flag("--tsv", listTsv, "Tab-separated fields");
    list->callback([&ctx] { ListStakes(ctx, listTsv); });

    auto* add =
        stakes->add_subcommand("add", "Make a stake (or a series over several draws) and check");
    static TAddOptions addOptions;
    add->add_option("NUMBERS", addOptions.numbers, "6 to 15 numbers separated by \";\" or \",\"")
        ->required();
    add->add_option("--draw", addOptions.draw, "Draw number (default: the next draw)")
        ->check(CLI::PositiveNumber);
    add->add_option("--draws", addOptions.draws, "Consecutive draws (default 1)")
        ->check(CLI::Range(1, MAX_DRAWS_COUNT));
    add->add_option("--comment", addOptions.comment, "Comment (at most 64 characters)");
    add->callback([&ctx] { AddStake(ctx, addOptions); });

    stakes
        ->add_subcommand("check",
                         "Check the stakes against the archive; prints how many were settled")
        ->callback([&ctx] { CheckStakes(ctx); });

    auto* del = stakes->add_subcommand("delete", "Delete stakes by match count, or all of them");
    static std::string condition;
    static bool deleteAll = false;
    del->add_option("--matches", condition, "Condition on the match count: =N, >N, >=N, <N, <=N");
    del->add_flag("--all", deleteAll, "Delete every stake");
    del->callback([&ctx] { DeleteStakes(ctx, condition, deleteAll); });

    auto* ratings = app.add_subcommand("ratings", "The rating of stake comments");
    ratings->require_subcommand(1);
    auto* rlist = ratings->add_subcommand("list", "Print the rating");
    static TRatingsListOptions ratingsOptions;
    rlist->add_option("--sort", ratingsOptions.sort, "Sort column: its number (0..19) or caption");
    rlist->add_flag("--asc", ratingsOptions.ascending, "Ascending (default: descending)");
    rlist->add_flag("--tsv", ratingsOptions.tsv, "Tab-separated fields");
    rlist
        ->add_option("--eff-mode", ratingsOptions.mode,
                     "E0..E6: 0 expected, 1 absolute, 2 relative")
        ->check(CLI::Range(0, 2));
    rlist->add_flag(
        "--chance", ratingsOptions.chance,
        "Add the expected profit and the p-values against random play (plain and Holm-adjusted)");
    rlist->callback([&ctx] { ListRatings(ctx, ratingsOptions); });
    // Rebuild uses the writing desk, so the refreshed rating can be stored.
    ratings->add_subcommand("rebuild", "Rebuild the rating from the stakes file")->callback([&ctx] {
        if (auto desk = OpenDesk(ctx)) desk->Ratings().Refresh();
    });

    auto* rexport = ratings->add_subcommand("export", "Write the rating list to a CSV file");
    static std::string exportFile;
    rexport->add_option("FILE", exportFile, "The file (\";\"-separated, UTF-8)")->required();
    rexport->callback([&ctx] { ExportRatings(ctx, exportFile); });
    // The graph command is registered under the same ratings group.
    AddRatingsGraphCommand(*ratings, ctx);

    auto* regulars = app.add_subcommand("regulars", "Regular stakes");
    regulars->require_subcommand(1);
    regulars->add_subcommand("list", "Print the regular stakes")->callback([&ctx] {
        ListRegulars(ctx);
    });
    auto* radd = regulars->add_subcommand("add", "Add a regular stake");
    static TRegularAddOptions regularAdd;
    radd->add_option("--comment", regularAdd.comment, "Comment (at most 64 characters)")
        ->required();
    auto* start = radd->add_option("--start", regularAdd.start,
                                   "Constant start combination: six numbers separated by \";\"");
    radd->add_flag("--last-draw", regularAdd.lastDraw, "Shift the previous draw's numbers")
        ->excludes(start);
    radd->add_option("--step", regularAdd.step, "Step (default 1)")->check(CLI::Range(-45, 45));
    radd->callback([&ctx] { AddRegular(ctx, regularAdd); });

    auto* rdel = regulars->add_subcommand("delete", "Delete regular stakes by their numbers");
    static std::vector<int> deleteIndices;
    rdel->add_option("INDEX", deleteIndices, "1-based numbers in the list")->required();
    rdel->callback([&ctx] { DeleteRegulars(ctx, deleteIndices); });

    auto* rstake = regulars->add_subcommand("stake", "Make the next stake of a regular stake");
    static int stakeIndex = 0;
    static int stakeDraws = 1;
    rstake->add_option("INDEX", stakeIndex, "1-based number in the list")->required();
    rstake->add_option("--draws", stakeDraws, "Consecutive draws (default 1)")
        ->check(CLI::Range(1, MAX_DRAWS_COUNT));
    rstake->callback([&ctx] { StakeRegular(ctx, stakeIndex, stakeDraws); });

    auto* test = regulars->add_subcommand(
        "test", "Back-test regular stakes (all when no number is given) over the last draws");
    static std::vector<int> testIndices;
    static int testDraws = 10;
    test->add_option("INDEX", testIndices, "1-based numbers in the list");
    test->add_option("--draws", testDraws, "Number of last draws")->required();
    test->callback([&ctx] { TestRegulars(ctx, testIndices, testDraws); });
}

} // namespace pelko
