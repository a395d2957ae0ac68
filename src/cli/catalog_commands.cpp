/*
 * Adds the "catalog" command group, which drives the online scenario catalogue through
 * TCatalogDesk. Every operation first opens the desk with OpenDesk, which picks the reader or the
 * writable workspace and stops when no catalogue is configured. Operations on one entry then
 * refresh the full list, turn the id into an index with FindEntry, and hand that index to the
 * desk. Failures reported by the desk end the command with TCommandAborted, while an unknown id or
 * a taken title raises TCommandError with a message. Results go to standard output as TSV, JSON or
 * scenario text.
 */
#include "cli/catalog_commands.h"

#include "cli/cli_output.h"
#include "app/catalog_desk.h"
#include "app/script_desk.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "core/translation.h"
#include "platform/data_folder.h"
#include "scenarios/script_file.h"

#include <cstdio>
#include <optional>

namespace pelko {

namespace {

// One instance serves every catalog subcommand. title and descr are optional so Replace can tell
// an omitted option from an empty one and keep the entry's text.
struct TCatalogOptions {
    std::string service;
    int filter = sfNotHidden;
    bool json = false;
    int id = 0;
    std::string file;
    std::string out;
    std::optional<std::string> title, descr;
    bool makePrivate = false;
    bool universal = false;
    int value = 0;
    std::string notes;
};

// Only the first use in a data folder writes (the installation secret goes into the ini):
// then the folder is locked; every later command reads without the lock.
bool HasInstallationId(const TCliContext& ctx) {
    std::optional<std::filesystem::path> dir;
    // An empty dataDir passes no folder, leaving the choice to ResolveDataFolder with the
    // executable's directory.
    if (!ctx.dataDir.empty()) dir = ctx.dataDir;
    const TIniFile ini(ResolveDataFolder(dir, ExecutableDir()) / DATA_INI_NAME);
    // True only when the installation key in the online section holds a non-empty value.
    return !ini.ReadString(ONLINE_SECTION, INSTALLATION_KEY).empty();
}

TCatalogDesk& OpenDesk(TCliContext& ctx, const TCatalogOptions& o) {
    // With an installation id the reader workspace suffices; without one, the writable workspace
    // is used.
    Workspace& ws = HasInstallationId(ctx) ? ctx.reader() : ctx.ws();
    TCatalogDesk& desk = ws.Catalog();
    // --service replaces the configured address only when it is given.
    if (!o.service.empty()) desk.ServiceOverride = o.service;
    if (!desk.Configured()) {
        ctx.host().ErrorBox(TCatalogDesk::NotConfiguredText());
        throw TCommandAborted();
    }
    return desk;
}

// The list with every entry the user may see (hidden ones too), then the entry's index.
int FindEntry(TCatalogDesk& desk, int id) {
    // Overwrites the desk's filter so the lookup also finds entries that the default filter would
    // leave out.
    desk.Filter = sfAll;
    if (!desk.Refresh()) throw TCommandAborted();
    const int index = desk.IndexOf(id);
    if (index < 0)
        throw TCommandError(
            Format(Tr("Cli", "Сценарий %d не найден в online-каталоге.").c_str(), id));
    return index;
}


void PrintTsv(const std::vector<TScriptInfo>& entries) {
    // Text columns go through TsvCell. Columns are id, title, author, average rating, rating
    // count, own rating, downloads and creation date.
    for (const TScriptInfo& e : entries)
        std::printf("%d\t%s\t%s\t%s\t%d\t%d\t%d\t%s\n", e.Id, TsvCell(e.Title).c_str(),
                    TsvCell(e.AuthorName).c_str(), FloatToText(e.RatingAvg).c_str(), e.RatingCount,
                    e.MyRating, e.Downloads, CatalogDateText(e.Created).c_str());
}

// A JSON string literal: quotes, backslashes and control characters escaped, other bytes
// (UTF-8) as they are.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += Format("\\u%04x", static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    return out + "\"";
}

const char* JsonBool(bool value) {
    return value ? "true" : "false";
}

void PrintJson(const std::vector<TScriptInfo>& entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TScriptInfo& e = entries[i];
        // Every object after the first is preceded by a comma, and each sits on its own line with
        // one leading space.
        out += i ? ",\n " : "\n ";
        out += Format("{\"id\": %d, \"title\": ", e.Id) + JsonString(e.Title) +
               ", \"descr\": " + JsonString(e.Descr) + ", \"author\": " + JsonString(e.AuthorName) +
               ", \"rate\": " + FloatToText(e.RatingAvg) +
               Format(", \"rating_count\": %d, \"my_rating\": %d, \"downloads\": %d", e.RatingCount,
                      e.MyRating, e.Downloads) +
               ", \"created\": " + JsonString(CatalogDateText(e.Created)) +
               ", \"public\": " + JsonBool(e.Public) + ", \"universal\": " + JsonBool(e.Universal) +
               ", \"mine\": " + JsonBool(e.Mine) + ", \"compatible\": " + JsonBool(e.Compatible) +
               "}";
    }
    // An empty list prints "[]"; otherwise the closing bracket gets its own line.
    out += entries.empty() ? "]\n" : "\n]\n";
    std::fputs(out.c_str(), stdout);
}

void List(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    // Set after OpenDesk so the --filter value, sfNotHidden by default, decides what Refresh
    // fetches.
    desk.Filter = o.filter;
    if (!desk.Refresh()) throw TCommandAborted();
    o.json ? PrintJson(desk.Entries()) : PrintTsv(desk.Entries());
}

void Get(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    // A missing text means the desk failed, so the command aborts.
    const std::optional<std::string> text = desk.ScriptText(FindEntry(desk, o.id));
    if (!text) throw TCommandAborted();
    if (!o.out.empty()) {
        WriteScriptFile(o.out, SplitTextLines(*text));
        return;
    }
    std::fputs(text->c_str(), stdout);
    // Adds a final newline only when the text lacks one; an empty text prints nothing.
    if (!text->empty() && text->back() != '\n') std::fputs("\n", stdout);
}

// The file's lines become the scenario that is published; the working file stays as it is.
void LoadPublished(TCliContext& ctx, const std::string& file) {
    if (!ctx.reader().Script().LoadScript(file, false)) throw TCommandAborted();
}

void Publish(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    // The file is loaded before the title check and the upload.
    LoadPublished(ctx, o.file);
    TScriptData data = desk.NewScriptData();
    data.Title = o.title.value_or("");
    data.Descr = o.descr.value_or("");
    data.Public = !o.makePrivate;
    data.Universal = o.universal;
    // Passing -1 checks the title against every entry. nullopt means the check itself failed;
    // false means the title is taken.
    const std::optional<bool> free = desk.TitleIsFree(-1, data.Title);
    if (!free) throw TCommandAborted();
    if (!*free)
        throw TCommandError(
            Format(Tr("Cli", "Сценарий с названием \"%s\" уже есть в online-каталоге.").c_str(),
                   data.Title.c_str()));
    const int index = desk.Publish(data, -1);
    if (index < 0) throw TCommandAborted();
    // Publish returns the new entry's index in Entries, and that entry's Id is printed.
    std::printf("%d\n", desk.Entries()[index].Id);
}

void Replace(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    LoadPublished(ctx, o.file);
    const int index = FindEntry(desk, o.id);
    const TScriptInfo& entry = desk.Entries()[index];
    TScriptData data = desk.NewScriptData();
    data.Id = entry.Id;
    // Omitted --title and --descr keep the entry's values. The flags can only make an entry
    // private or universal and can never undo either.
    data.Title = o.title.value_or(entry.Title);
    data.Descr = o.descr.value_or(entry.Descr);
    data.Public = entry.Public && !o.makePrivate;
    data.Universal = entry.Universal || o.universal;
    if (desk.Publish(data, index) < 0) throw TCommandAborted();
}

void Delete(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    const int index = FindEntry(desk, o.id);
    // The command is the confirmation: the host shows the question with its answer.
    const std::string question =
        Format(Tr("Cli", "Вы действительно хотите удалить сценарий \"%s\"?").c_str(),
               desk.Entries()[index].Title.c_str());
    // A "no" answer leaves the entry in place and ends without error.
    if (!ctx.host().AskYesNo(question, "Предупреждение", false)) return;
    if (!desk.Delete(index)) throw TCommandAborted();
}

void Rate(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    // The value is already limited to -1..5 by the option's check.
    if (!desk.Rate(FindEntry(desk, o.id), o.value, o.notes)) throw TCommandAborted();
}

void Rates(TCliContext& ctx, const TCatalogOptions& o) {
    TCatalogDesk& desk = OpenDesk(ctx, o);
    const std::optional<std::vector<TScriptRate>> rates = desk.Rates(FindEntry(desk, o.id));
    if (!rates) throw TCommandAborted();
    // One TSV line per rating: name, rate, date, app name, app version and notes.
    for (const TScriptRate& r : *rates)
        std::printf("%s\t%d\t%s\t%s\t%s\t%s\n", TsvCell(r.Name).c_str(), r.Rate,
                    CatalogDateText(r.Created).c_str(), TsvCell(r.AppName).c_str(),
                    TsvCell(r.AppVersion).c_str(), TsvCell(r.Notes).c_str());
}

CLI::Option* AddId(CLI::App* command, TCatalogOptions& o) {
    // A positional, required id that must be positive.
    return command->add_option("ID", o.id, "The entry's id")
        ->required()
        ->check(CLI::PositiveNumber);
}

void AddTexts(CLI::App* command, TCatalogOptions& o) {
    command->add_option("--descr", o.descr, "Description");
    command->add_flag("--private", o.makePrivate, "Listed to its author only");
    command->add_flag("--universal", o.universal, "Usable by other programs too");
}

} // namespace

void AddCatalogCommands(CLI::App& app, TCliContext& ctx) {
    // Static because CLI11 keeps references into it. One shared struct suffices because
    // require_subcommand(1) lets only one operation run per call.
    static TCatalogOptions o;
    auto* catalog = app.add_subcommand("catalog", "The online scenario catalogue");
    catalog->require_subcommand(1);
    catalog->add_option("--service", o.service,
                        "The catalogue's address (default: CatalogService of section [ONLINE])");

    auto* list = catalog->add_subcommand("list", "Print the entries, one per line");
    // The range check limits --filter to -1..6, the codes listed in the help text.
    list->add_option("--filter", o.filter,
                     "-1 hidden by me, 0 all, 1 not hidden (default), 2 mine, 3 public, "
                     "4 rated by me, 5 not rated by me, 6 new")
        ->check(CLI::Range(-1, 6));
    list->add_flag("--json", o.json, "A JSON array of objects");
    list->callback([&ctx] { List(ctx, o); });

    auto* get = catalog->add_subcommand("get", "Print an entry's scenario, or write it to a file");
    AddId(get, o);
    get->add_option("--out", o.out, "A scenario file (.lsc) to write");
    get->callback([&ctx] { Get(ctx, o); });

    auto* publish = catalog->add_subcommand("publish", "Publish a scenario file; prints its id");
    publish->add_option("FILE", o.file, "A scenario file (.lsc)")
        ->required()
        ->check(CLI::ExistingFile);
    // Required for publish. descr may still be absent, and Publish then sends it empty.
    publish->add_option("--title", o.title, "Title")->required();
    AddTexts(publish, o);
    publish->callback([&ctx] { Publish(ctx, o); });

    auto* replace = catalog->add_subcommand("replace", "Replace an entry of yours by a file");
    AddId(replace, o);
    replace->add_option("FILE", o.file, "A scenario file (.lsc)")
        ->required()
        ->check(CLI::ExistingFile);
    // Optional here; Replace falls back to the entry's current title.
    replace->add_option("--title", o.title, "Title (default: the entry's)");
    AddTexts(replace, o);
    replace->callback([&ctx] { Replace(ctx, o); });

    auto* del = catalog->add_subcommand("delete", "Delete an entry of yours");
    AddId(del, o);
    del->callback([&ctx] { Delete(ctx, o); });

    auto* rate = catalog->add_subcommand("rate", "Rate an entry: 1..5, 0 removes, -1 hides");
    AddId(rate, o);
    rate->add_option("VALUE", o.value, "-1..5")->required()->check(CLI::Range(-1, 5));
    rate->add_option("--notes", o.notes, "A comment");
    rate->callback([&ctx] { Rate(ctx, o); });

    auto* rates = catalog->add_subcommand("rates", "Print an entry's ratings");
    AddId(rates, o);
    rates->callback([&ctx] { Rates(ctx, o); });
    // --service may follow the operation too.
    for (CLI::App* command : catalog->get_subcommands({}))
        command->fallthrough();
}

} // namespace pelko
