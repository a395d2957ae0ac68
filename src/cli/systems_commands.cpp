/*
 * Registers the systems command group: listing local system files and the online catalogue;
 * showing, downloading, publishing and deleting catalogue systems; checking a system file's
 * guarantee; generating a system; and staking one for the next draw. All the subcommands share one
 * static TSystemsOptions that CLI11 fills, and --service is registered on the group. Catalogue
 * commands reach the catalogue through OpenDesk, which picks the reader or the writing workspace
 * depending on whether the data ini already holds the installation key. Failures that a desk
 * reports itself end in TCommandAborted; the others end in TCommandError.
 */
#include "cli/systems_commands.h"

#include "cli/cli_output.h"
#include "app/catalog_desk.h"
#include "app/stakes_workspace.h"
#include "app/system_catalog_desk.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "online/service_wire.h"
#include "platform/data_folder.h"
#include "stakes/system_generator.h"
#include "stakes/system_guarantee.h"
#include "stakes/systems.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

namespace {

// One set of fields serves every subcommand, and each command reads only its own.
struct TSystemsOptions {
    std::string service;
    int id = 0;
    std::string file;
    bool json = false;
    // add
    std::string title, descr, url;
    int block = 0;
    // generate
    int numbers = 0, k = 0, m = 0;
    double seconds = 60;
    std::uint64_t seed = 1;
    std::string out;
    // play
    bool all = false, filter = false;
};

// The local list as it always printed: padded columns, spaces at the ends of rows dropped.
void PrintLocalRow(const std::vector<std::string>& cells) {
    // The first column is left-aligned and padded to 20 characters; the others are right-aligned.
    // The five widths limit a row to five cells.
    static const std::size_t WIDTHS[] = {20, 6, 5, 6, 0};
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::size_t chars = 0;
        for (const unsigned char c : cells[i])
            chars += (c & 0xC0) != 0x80;
        const std::string pad(WIDTHS[i] > chars ? WIDTHS[i] - chars : 0, ' ');
        if (i) line += "  ";
        line += i == 0 ? cells[i] + pad : pad + cells[i];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::printf("%s\n", line.c_str());
}

void PrintLocalSystems(const std::filesystem::path& folder) {
    // The header is printed before the folder is listed, so a folder without systems prints the
    // header alone.
    PrintLocalRow({"Файл", "Числа", "Блок", "Номер", "Комбинаций"});
    for (const TLocalSystem& s : ListLocalSystems(folder))
        PrintLocalRow({s.File.filename().string(), std::to_string(s.Info.nums),
                       std::to_string(s.Info.olap), std::to_string(s.Info.id),
                       std::to_string(s.Info.csize)});
}

// The folder comes from ctx.dataDir when it is set, or is resolved next to the executable, and the
// file name is DATA_INI_NAME.
std::optional<TIniFile> DataIni(const TCliContext& ctx) {
    std::optional<std::filesystem::path> dir;
    if (!ctx.dataDir.empty()) dir = ctx.dataDir;
    try {
        return TIniFile(ResolveDataFolder(dir, ExecutableDir()) / DATA_INI_NAME);
    } catch (const std::exception&) {
        return std::nullopt; // the workspace reports an unreadable ini itself
    }
}

// Whether a catalogue is to be asked, known before the workspace opens.
bool ServiceGiven(const TCliContext& ctx, const TSystemsOptions& o) {
    // An explicit --service decides without reading the ini. Otherwise a CatalogService value that
    // is not blank after trimming counts as given.
    if (!o.service.empty()) return true;
    const std::optional<TIniFile> ini = DataIni(ctx);
    return ini && !TrimText(ini->ReadString(ONLINE_SECTION, CATALOG_SERVICE_KEY)).empty();
}

// Commands that only read take no lock, unless this is the first use of the catalogue in
// the folder: the installation's secret goes into the ini then.
TSystemCatalogDesk& OpenDesk(TCliContext& ctx, const TSystemsOptions& o, bool write) {
    const std::optional<TIniFile> ini = DataIni(ctx);
    // A missing ini counts as not known, so the writing workspace is used.
    const bool known = ini && !ini->ReadString(ONLINE_SECTION, INSTALLATION_KEY).empty();
    Workspace& ws = write || !known ? ctx.ws() : ctx.reader();
    // The override is set before Configured is asked, so --service alone is enough to configure
    // the catalogue.
    if (!o.service.empty()) ws.Catalog().ServiceOverride = o.service;
    if (!ws.Catalog().Configured()) {
        // The host shows the message before the abort, and the command then ends without a further
        // message.
        ctx.host().ErrorBox(TCatalogDesk::NotConfiguredText());
        throw TCommandAborted();
    }
    return ws.SystemCatalog();
}

int FindRow(TSystemCatalogDesk& desk, int id) {
    // A load failure has already been reported by the desk, so the command only aborts.
    if (!desk.Load()) throw TCommandAborted();
    const int row = desk.IndexOf(id);
    if (row < 0)
        throw TCommandError(
            Format(Tr("Cli", "Система %d не найдена в каталоге систем.").c_str(), id));
    return row;
}


std::string StateText(const TSystemRow& row) {
    return row.Downloaded ? Tr("Cli", "загружена") : Tr("Cli", "не загружена");
}

std::string GuaranteeText(const TSystemRow& row) {
    return row.Guarantee ? row.Guarantee->Text() : std::string();
}

// Without a catalogue, only the local files are listed. With one, the local list is printed before
// the load result is checked, so it appears even when the catalogue fails.
void List(TCliContext& ctx, const TSystemsOptions& o) {
    if (!ServiceGiven(ctx, o)) {
        PrintLocalSystems(ctx.reader().DataFile(SYSTEMS_FOLDER_NAME));
        return;
    }
    TSystemCatalogDesk& desk = OpenDesk(ctx, o, false);
    const bool loaded = desk.Load();
    PrintLocalSystems(ctx.reader().DataFile(SYSTEMS_FOLDER_NAME));
    if (!loaded) throw TCommandAborted();
    // id, title, N, block, lines, author, local state, guarantee, downloads, created
    std::printf("\n");
    for (const TSystemRow& r : desk.Rows()) {
        // Rows with a negative id print only their id and title.
        if (r.Info.id < 0) {
            std::printf("%d\t%s\n", r.Info.id, TsvCell(r.Info.title).c_str());
            continue;
        }
        std::printf("%d\t%s\t%d\t%d\t%d\t%s\t%s\t%s\t%d\t%s\n", r.Info.id,
                    TsvCell(r.Info.title).c_str(), r.Info.nums, r.Info.olap, r.Info.csize,
                    TsvCell(r.Info.author).c_str(), StateText(r).c_str(), GuaranteeText(r).c_str(),
                    r.Info.downloads, CatalogDateText(r.Info.created).c_str());
    }
}

void Show(TCliContext& ctx, const TSystemsOptions& o) {
    TSystemCatalogDesk& desk = OpenDesk(ctx, o, false);
    const int row = FindRow(desk, o.id);
    // Fetch returns the full system, its combination text included. When it returns nothing, the
    // command aborts.
    const std::optional<tSystemData> data = desk.Fetch(row);
    if (!data) throw TCommandAborted();
    const TSystemRow& r = desk.Rows()[row];
    const auto field = [](const std::string& label, const std::string& value) {
        std::printf("%s: %s\n", label.c_str(), value.c_str());
    };
    field(Tr("Cli", "Номер"), std::to_string(data->id));
    field(Tr("Cli", "Название"), data->title);
    field(Tr("Cli", "Автор"), data->author);
    field(Tr("Cli", "Чисел"), std::to_string(data->nums));
    field(Tr("Cli", "Блок"), std::to_string(data->olap));
    field(Tr("Cli", "Комбинаций"), std::to_string(data->csize));
    field(Tr("Cli", "Создана"), CatalogDateText(data->created));
    field(Tr("Cli", "Загрузок"), std::to_string(data->downloads));
    field(Tr("Cli", "Ссылка"), data->url);
    field(Tr("Cli", "Своя"), r.Mine ? Tr("Cli", "да") : Tr("Cli", "нет"));
    field(Tr("Cli", "Файл"), r.Downloaded ? r.File.string() : StateText(r));
    field(Tr("Cli", "Гарантия"), GuaranteeText(r));
    field(Tr("Cli", "Описание"), data->descr);
    std::printf("\n");
    // The combination text is split on CR and LF, and each piece is printed on a line of its own.
    for (const std::string_view line : SplitWords(data->clist, "\r\n"))
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}

void Download(TCliContext& ctx, const TSystemsOptions& o) {
    TSystemCatalogDesk& desk = OpenDesk(ctx, o, true);
    const int row = FindRow(desk, o.id);
    // On success, the file path stored in the row is printed.
    if (!desk.Download(row)) throw TCommandAborted();
    std::printf("%s\n", desk.Rows()[row].File.string().c_str());
}

void Add(TCliContext& ctx, const TSystemsOptions& o) {
    TSystemCatalogDesk& desk = OpenDesk(ctx, o, true);
    tSystemData data = desk.NewSystem();
    data.title = o.title;
    data.descr = o.descr;
    data.url = o.url;
    // --block is checked to 0..5, so the narrowing cast keeps the value.
    data.olap = static_cast<std::uint8_t>(o.block);
    try {
        data.clist = ReadWholeFile(o.file);
        const std::vector<TSystemLine> lines = ParseSystemLines(data.clist);
        // The system's N is the highest number its lines use, unless the file name gives a larger
        // one.
        int numbers = SystemNumbers(lines);
        // A system file's name gives its N, which may exceed the highest position used.
        if (const auto named =
                ParseSystemFileName(std::filesystem::path(o.file).filename().string()))
            numbers = std::max<int>(numbers, named->nums);
        data.nums = static_cast<std::uint8_t>(numbers);
        // The combination count is the number of parsed lines.
        data.csize = static_cast<std::int32_t>(lines.size());
    } catch (const std::exception& e) {
        throw TCommandError(e.what());
    }
    // Save returns the row of the published system, or a negative value when the desk has reported
    // a failure.
    const int row = desk.Save(data);
    if (row < 0) throw TCommandAborted();
    std::printf("%d\n", desk.Rows()[row].Info.id);
}

void Delete(TCliContext& ctx, const TSystemsOptions& o) {
    TSystemCatalogDesk& desk = OpenDesk(ctx, o, true);
    const int row = FindRow(desk, o.id);
    // Another's system is refused before the question.
    if (!desk.Rows()[row].Mine) {
        // The desk's Delete still handles the row, and the command then aborts whatever Delete
        // returns.
        desk.Delete(row);
        throw TCommandAborted();
    }
    // The command is the confirmation: the host shows the question with its answer.
    const std::string question =
        Format(Tr("Cli", "Вы действительно хотите удалить систему \"%s\"?").c_str(),
               desk.Rows()[row].Info.title.c_str());
    // The default answer is no, and a "no" ends the command without an error.
    if (!ctx.host().AskYesNo(question, "Предупреждение", false)) return;
    if (!desk.Delete(row)) throw TCommandAborted();
}

// Works on the file alone: no workspace or catalogue is opened.
void Verify(const TSystemsOptions& o) {
    std::vector<TSystemLine> lines;
    int numbers = 0;
    try {
        lines = ParseSystemLines(ReadWholeFile(o.file));
        numbers = SystemNumbers(lines);
    } catch (const std::exception& e) {
        throw TCommandError(e.what());
    }
    // A system file's name gives its N, which may exceed the highest position used.
    if (const auto named = ParseSystemFileName(std::filesystem::path(o.file).filename().string()))
        numbers = std::max<int>(numbers, named->nums);
    const std::optional<TSystemGuarantee> g = ComputeGuarantee(numbers, lines);
    if (!g) throw TCommandAborted();
    if (o.json) {
        // The JSON is built by hand, and every value in it is a number.
        std::string out = Format("{\"numbers\": %d, \"combinations\": %d, \"guarantees\": [",
                                 g->Numbers, g->Combinations);
        for (std::size_t i = 0; i < g->Levels.size(); ++i) {
            const TGuaranteeLevel& l = g->Levels[i];
            out += Format("%s{\"m\": %d, \"k\": %d, \"reach_next\": %llu, \"subsets\": %llu}",
                          i ? ", " : "", l.M, l.K, static_cast<unsigned long long>(l.ReachNext),
                          static_cast<unsigned long long>(l.Subsets));
        }
        std::printf("%s]}\n", out.c_str());
        return;
    }
    // Each level prints as "K при M: R of S subsets reach K+1". For K 3 and M 4, the line ends
    // with "reach 4".
    for (const TGuaranteeLevel& l : g->Levels)
        std::printf("%d при %d: %llu of %llu subsets reach %d\n", l.K, l.M,
                    static_cast<unsigned long long>(l.ReachNext),
                    static_cast<unsigned long long>(l.Subsets), l.K + 1);
}

void Generate(TCliContext& ctx, const TSystemsOptions& o) {
    // The check runs here because CLI11 tests each option's range alone. It is raised as a
    // validation error on --guarantee.
    if (o.k > o.m) throw CLI::ValidationError("--guarantee", Tr("Cli", "K не может быть больше M"));
    TGeneratorParams params;
    params.Numbers = o.numbers;
    params.K = o.k;
    params.M = o.m;
    params.Seconds = o.seconds;
    params.Seed = o.seed;
    const bool verbose = ctx.host().verbose;
    int shown = -1;
    // The interrupt watch is set before the search so that the progress callback's StopRequested
    // can end it early.
    TCliHost::WatchInterrupt();
    TCliHost& host = ctx.host();
    TGeneratorResult result;
    try {
        result = GenerateSystem(params, [&](double share, std::size_t best) {
            // The share, from 0 to 1, is cut to whole percent. For example, 0.257 shows 25, and a
            // line is written only when the percent changes.
            const int percent = static_cast<int>(share * 100);
            if (verbose && percent != shown) {
                shown = percent;
                // "\r" returns to the start of the line, and "\033[K" clears what a longer earlier
                // text left, so the progress stays on one stderr line.
                std::fprintf(stderr, "\r%3d%%  %zu\033[K", percent, best);
            }
            return host.StopRequested();
        });
    } catch (const std::invalid_argument& e) {
        // The generator's invalid_argument is reported as a command-line validation error.
        throw CLI::ValidationError(e.what());
    }
    // Ends the progress line so that later output starts on a new line.
    if (verbose) std::fprintf(stderr, "\n");
    // Nothing is written unless the result is verified and non-empty.
    if (!result.Verified || result.Lines.empty())
        throw TCommandError(Format(
            Tr("Cli", "Система с гарантией \"%d при %d\" для %d чисел не построена.").c_str(), o.k,
            o.m, o.numbers));
    try {
        WriteFileAtomically(o.out, SystemText(result.Lines));
    } catch (const std::exception& e) {
        throw TCommandError(e.what());
    }
    std::printf("%s\n", Format(Tr("Cli", "Комбинаций: %zu").c_str(), result.Lines.size()).c_str());
    std::printf("%s\n",
                Format(Tr("Cli", "Жадный алгоритм: %zu").c_str(), result.GreedySize).c_str());
    // The Schönheim bound is printed only when K equals M.
    if (o.k == o.m)
        std::printf("%s\n", Format(Tr("Cli", "Граница Шёнхейма: %llu").c_str(),
                                   static_cast<unsigned long long>(result.SchonheimBound))
                                .c_str());
    std::printf("%s\n",
                Format(Tr("Cli", "Гарантия: %s").c_str(), result.Guarantee.Text().c_str()).c_str());
}

void Play(TCliContext& ctx, const TSystemsOptions& o) {
    Workspace& ws = ctx.ws();
    // Stakes are started on the writing workspace, because playing adds stakes.
    if (!ws.StartStakes()) throw TCommandAborted();
    ws.GenerateStartupCombs();
    const TCombList& list = ws.Combs().List;
    if (list.Empty()) throw TCommandError(Tr("Cli", "Список комбинаций пуст."));
    TStakesDesk& desk = ws.Stakes();
    // Exactly one of --all and --filter is set, so o.all false means --filter.
    const std::optional<TSystemPlay> play = desk.Systems().FindSystemForList(list, o.all);
    if (!play) throw TCommandAborted();
    // The count before playing marks where the new stakes begin.
    const std::int64_t before = desk.StakesCount();
    if (!desk.Systems().PlaySystem(*play, list, desk.NextDrawNumber(), play->DefaultComment, 1))
        throw TCommandAborted();
    int made = 0;
    // Separator records are not counted. Example: 10 stakes before and 14 after, one of the new
    // ones a separator, prints 3.
    for (std::int64_t i = before; i < desk.StakesCount(); ++i)
        made += desk.StakeAt(i).IsSeparator() ? 0 : 1;
    std::printf("%d\n", made);
}

} // namespace

void AddSystemsCommands(CLI::App& app, TCliContext& ctx) {
    // A static, so the capture-less lambdas below and CLI11's stored references can reach it after
    // this function returns.
    static TSystemsOptions o;
    auto* systems = app.add_subcommand("systems", "Lottery systems");
    systems->require_subcommand(1);
    systems->add_option("--service", o.service,
                        "The catalogue's address (default: CatalogService of section [ONLINE])");

    systems
        ->add_subcommand("list", "Print the system files of the data folder, then the "
                                 "catalogue's systems when a catalogue is set")
        ->callback([&ctx] { List(ctx, o); });

    // Each catalogue operation takes a positive ID bound to the same o.id.
    const auto addId = [](CLI::App* command) {
        command->add_option("ID", o.id, "The system's id in the catalogue")
            ->required()
            ->check(CLI::PositiveNumber);
    };
    auto* show = systems->add_subcommand("show", "Print a catalogue system and its lines");
    addId(show);
    show->callback([&ctx] { Show(ctx, o); });

    auto* download = systems->add_subcommand(
        "download", "Download a catalogue system into the folder Systems; prints the file");
    addId(download);
    download->callback([&ctx] { Download(ctx, o); });

    auto* add = systems->add_subcommand("add", "Publish a system file; prints its id");
    add->add_option("FILE", o.file, "A system file")->required()->check(CLI::ExistingFile);
    add->add_option("--title", o.title, "Title")->required();
    add->add_option("--descr", o.descr, "Description")->required();
    add->add_option("--block", o.block, "Block length (0..5)")->check(CLI::Range(0, 5));
    add->add_option("--url", o.url, "A page about the system");
    add->callback([&ctx] { Add(ctx, o); });

    auto* del = systems->add_subcommand("delete", "Delete a system of yours from the catalogue");
    addId(del);
    del->callback([&ctx] { Delete(ctx, o); });

    auto* verify = systems->add_subcommand(
        "verify", "Print what a system file guarantees (\"k при m\") for m = 2..6");
    verify->add_option("FILE", o.file, "A system file")->required()->check(CLI::ExistingFile);
    verify->add_flag("--json", o.json, "A JSON object");
    verify->callback([] { Verify(o); });

    auto* generate = systems->add_subcommand(
        "generate", "Make a system guaranteeing \"K при M\" and write it to a file");
    generate->add_option("--numbers", o.numbers, "N, 7..30")->required()->check(CLI::Range(7, 30));
    // The range alone allows K up to 6; Generate refuses K greater than M.
    generate->add_option("--guarantee", o.k, "K, 2..M")->required()->check(CLI::Range(2, 6));
    generate->add_option("--if", o.m, "M, 2..6")->required()->check(CLI::Range(2, 6));
    generate->add_option("--seconds", o.seconds, "The search's time (default 60)")
        ->check(CLI::Range(0.0, 86400.0));
    generate->add_option("--seed", o.seed, "The random seed (default 1)");
    generate->add_option("--out", o.out, "The system file to write")->required();
    generate->callback([&ctx] { Generate(ctx, o); });

    auto* play = systems->add_subcommand(
        "play", "Stake the system of the combination list's numbers for the next draw");
    auto* mode = play->add_option_group("mode", "What is staked");
    mode->add_flag("--all", o.all, "The whole system");
    mode->add_flag("--filter", o.filter, "The system's combinations the list holds");
    // Exactly one of the two flags must be given.
    mode->require_option(1);
    play->callback([&ctx] { Play(ctx, o); });

    // --service may follow the operation too.
    for (CLI::App* command : systems->get_subcommands({}))
        command->fallthrough();
}

} // namespace pelko
