/*
 * Registers the "draws" command group: list, import, export, add, delete and download. list and
 * export read through ctx.reader(), which takes no lock. import, add, delete and download go
 * through ctx.ws(), which holds the data folder's lock for the whole command. Parsed values land
 * in function-static variables because CLI11 writes them through references, and the callbacks run
 * after AddDrawsCommands has returned. download builds a request whose stop test reads the Ctrl+C
 * flag. It reports the new draw count on stdout and exits with 1 when the site's archive was not
 * reached to its end.
 */
#include "cli/draws_commands.h"

#include "app/draws_download.h"
#include "core/date_time.h"
#include "core/draw_archive.h"
#include "core/draw_csv.h"
#include "core/format.h"
#include "core/translation.h"

#include "core/text_forms.h"

#include <chrono>
#include <optional>
#include <cstdio>
#include <ctime>

namespace pelko {

namespace {

// A chunk that fails is tried again this many times (the command line answers Yes).
constexpr int DOWNLOAD_RETRIES = 3;

// Each line is number;"date";numbers, with the numbers in the order DrawForAnalysis returns them,
// which depends on --sorted.
void ListDraws(TCliContext& ctx, bool sorted) {
    for (const auto& stored : ctx.reader().Draws()) {
        const TDrawData d = DrawForAnalysis(stored, sorted);
        std::string line = std::to_string(d.Number) + ";\"" + stored.DateText() + "\"";
        for (const int n : d.Nums)
            line += ";" + std::to_string(n);
        std::printf("%s\n", line.c_str());
    }
}

TDateTime NowLocal() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // This is the POSIX, thread-safe form of localtime. Seconds are not copied, so they keep the
    // TDateTime default.
    localtime_r(&t, &tm);
    TDateTime now;
    now.Year = tm.tm_year + 1900;
    now.Month = tm.tm_mon + 1;
    now.Day = tm.tm_mday;
    now.Hour = tm.tm_hour;
    now.Minute = tm.tm_min;
    return now;
}

void AddDraw(TCliContext& ctx, const std::string& numbers, int number, const std::string& date) {
    // The text is checked before ctx.ws(), so a bad combination fails without opening the
    // workspace or taking the lock.
    const auto comb = AcceptDrawNumbersText(numbers);
    if (!comb)
        throw TCommandError(Tr("DrawArchive", BAD_COMBINATION_MESSAGE));
    Workspace& ws = ctx.ws();
    TDrawData draw;
    // Zero, the default, means the next number after the archive; --number itself only accepts
    // positive values.
    draw.Number = number > 0 ? number : NextDrawNumber(ws.Draws(), 0);
    std::copy(comb->begin(), comb->end(), draw.Nums);
    const TDateTime when = date.empty() ? NowLocal() : ParseDrawDate(date);
    draw.SetDateText(FormatDrawDate(when));
    ws.AddDraw(draw);
}

void DeleteDrawByNumber(TCliContext& ctx, int number) {
    Workspace& ws = ctx.ws();
    // A negative index means the number is absent; this is checked first so the error can name the
    // number.
    if (FindDraw(ws.Draws(), number) < 0)
        throw TCommandError(Format(Tr("Cli", "Тираж № %d не найден в архиве тиражей!").c_str(), number));
    ws.DeleteDraws({number});
}

struct TDownloadOptions {
    std::string site, proxy, proxyType = "http";
};

// "host:port" of --proxy as a manual proxy for this run.
TProxy CommandLineProxy(const TDownloadOptions& o) {
    // The last colon splits host from port: "HOST:3128" gives server "HOST" and port 3128.
    // ":3128", "HOST", "HOST:0" and "HOST:70000" are all rejected.
    const std::size_t colon = o.proxy.rfind(':');
    int port = 0;
    if (colon == std::string::npos || colon == 0 || !TryStrToInt(o.proxy.substr(colon + 1), port) ||
        port < 1 || port > 65535)
        throw TCommandError(Format(
            Tr("Cli", "--proxy: ожидается HOST:PORT с портом 1..65535, а не \"%s\"").c_str(), o.proxy.c_str()));
    TProxy proxy;
    proxy.Mode = PROXY_MODE_MANUAL;
    proxy.Server = o.proxy.substr(0, colon);
    proxy.Port = port;
    // Any value other than "socks5" becomes HTTP; the option's check only admits "http" and
    // "socks5".
    proxy.Type = o.proxyType == "socks5" ? PROXY_SOCKS5 : PROXY_HTTP;
    return proxy;
}

// Progress goes to stderr, the number of new draws to stdout; Ctrl+C stops after the
// transfer under way. Exit 1 when the site's archive was not reached to its end.
void DownloadDraws(TCliContext& ctx, const TDownloadOptions& o) {
    std::optional<TProxy> proxy;
    // `proxy` lives until the function ends, so the pointer stored in `request` stays valid during
    // DrawsDownload.
    if (!o.proxy.empty()) proxy = CommandLineProxy(o);
    Workspace& ws = ctx.ws();
    // Forced on so the download's status texts appear on stderr without -v.
    ctx.host().verbose = true;
    TCliHost::WatchInterrupt();
    TDownloadRequest request;
    request.Stop = [&ctx] { return ctx.host().StopRequested(); };
    request.RetryLimit = DOWNLOAD_RETRIES;
    request.Site = o.site;
    request.Proxy = proxy ? &*proxy : nullptr;
    const TDownloadResult result = DrawsDownload(ws, request);
    if (result.NoSite) throw TCommandAborted();
    // The count is printed even after a stop or an incomplete download, before the exit code turns
    // to 1.
    std::printf("%d\n", result.Added);
    if (result.Stopped) std::fputs(Tr("Cli", "Загрузка остановлена\n").c_str(), stderr);
    if (!result.Completed) throw TCommandAborted();
}

} // namespace

void AddDrawsCommands(CLI::App& app, TCliContext& ctx) {
    auto* draws = app.add_subcommand("draws", "The draw archive");
    draws->require_subcommand(1);

    auto* list = draws->add_subcommand("list", "Print the archive, oldest first, as CSV lines");
    // Static because the callback reads it after this function returns.
    static bool sorted = false;
    list->add_flag("--sorted", sorted, "Numbers of every draw in ascending order");
    list->callback([&ctx] { ListDraws(ctx, sorted); });

    auto* import = draws->add_subcommand("import", "Add the draws of a CSV file");
    static std::string importFile;
    import->add_option("FILE", importFile, "Draw CSV file")->required();
    import->callback([&ctx] {
        const int added = ctx.ws().ImportDrawsCsv(importFile);
        // A negative result prints nothing.
        if (added >= 0)
            std::printf("%d\n", added);
    });

    auto* exportCmd = draws->add_subcommand("export", "Write the archive to a CSV file");
    static std::string exportFile;
    exportCmd->add_option("FILE", exportFile, "Draw CSV file")->required();
    exportCmd->callback([&ctx] { ctx.reader().ExportDrawsCsv(exportFile); });

    auto* add = draws->add_subcommand("add", "Append a draw");
    static std::string numbers, date;
    static int number = 0;
    add->add_option("NUMBERS", numbers, "Six numbers separated by \";\" or \",\"")->required();
    add->add_option("--number", number, "Draw number (default: the next one)")
        ->check(CLI::PositiveNumber);
    add->add_option("--date", date, "Date text \"dd.mm.yyyy hh:nn\" (default: now)");
    add->callback([&ctx] { AddDraw(ctx, numbers, number, date); });

    auto* del = draws->add_subcommand("delete", "Delete the draw with this number");
    static int deleteNumber = 0;
    del->add_option("NUMBER", deleteNumber, "Draw number")->required();
    del->callback([&ctx] { DeleteDrawByNumber(ctx, deleteNumber); });

    auto* download = draws->add_subcommand("download", "Fetch the new draws from the lottery's site");
    static TDownloadOptions downloadOptions;
    download->add_option("--site", downloadOptions.site,
                         "Site address (default: DrawsSite of section [ONLINE] of Pelko_6x45.ini)");
    download->add_option("--proxy", downloadOptions.proxy, "Proxy HOST:PORT for this run");
    download->add_option("--proxy-type", downloadOptions.proxyType, "Proxy kind")
        ->check(CLI::IsMember({"http", "socks5"}));
    download->callback([&ctx] { DownloadDraws(ctx, downloadOptions); });
}

} // namespace pelko
