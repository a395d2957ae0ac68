/*
 * Builds the service's settings from a command line that may name a --config file. The file's "key
 * = value" lines become switches placed between the program name and the real arguments, and CLI11
 * then parses the whole list. Each option's TakeLast policy lets the later repeat win, so the
 * command line overrides the file. Help and version requests end the parse with false, and every
 * other parse failure becomes a TUsageError.
 */
#include "service_options.h"

#include "text_checks.h"

#include "core/program_version.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <vector>

namespace pelko::service {

namespace {

const std::string CONFIG_SWITCH = "--config";

// The file named by --config, "" when none.
std::string ConfigFileOf(int argc, char** argv) {
    // Every occurrence is scanned and the last one kept, as the TakeLast policy does; a bare
    // "--config" as the final argument is skipped here and left to the parser.
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == CONFIG_SWITCH && i + 1 < argc)
            file = argv[++i];
        else if (arg.starts_with(CONFIG_SWITCH + "="))
            file = arg.substr(CONFIG_SWITCH.size() + 1);
    }
    return file;
}

// "key = value" lines as switches "--key value"; blank lines and lines starting with "#" or
// ";" are skipped.
std::vector<std::string> ConfigSwitches(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw TUsageError("cannot read the configuration " + file);
    std::vector<std::string> switches;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string_view text = TrimSpaces(line);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        // A line without "=" still gets a key from its whole text, because substr with npos takes
        // everything, but the check below refuses it.
        const std::size_t eq = text.find('=');
        const std::string key(TrimSpaces(text.substr(0, eq)));
        std::string_view value =
            eq == std::string_view::npos ? "" : TrimSpaces(text.substr(eq + 1));
        // Only a value quoted at both ends loses its quotes: `title = "a b"` gives the switches
        // "--title" and "a b", while a value of a lone `"` stays as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Keys may hold only lowercase letters and hyphens; "config" is refused so that one file
        // cannot name another.
        const bool named = !key.empty() && key.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") ==
                                               std::string::npos;
        if (eq == std::string_view::npos || !named || key == "config")
            throw TUsageError(file + ":" + std::to_string(number) + ": not a \"key = value\" line");
        // Each line adds two arguments, and an empty value stays as an empty argument.
        switches.push_back("--" + key);
        switches.emplace_back(value);
    }
    return switches;
}

} // namespace

bool ParseServiceOptions(int argc, char** argv, TServiceOptions& options) {
    CLI::App app{"The catalogue service of Pelko 6x45: scenarios and systems shared by players"};
    app.name("pelko-service");
    app.set_version_flag("--version", std::string("pelko-service ") + ProgramVersion(),
                         "Print the program's name and version and exit");
    TServerOptions& server = options.Server;
    std::string logLevel = "info";
    std::string config;
    const auto last = CLI::MultiOptionPolicy::TakeLast;
    app.add_option("--address", server.Address, "Address to listen on (127.0.0.1)")
        ->multi_option_policy(last);
    app.add_option("--port", server.Port, "Port (8080; 0: a free one, printed at start)")
        ->check(CLI::Range(0, 65535))
        ->multi_option_policy(last);
    app.add_option("--database", options.Database, "The SQLite database file (made when missing)")
        ->required()
        ->multi_option_policy(last);
    app.add_option("--files", server.FilesDir, "Folder served under /files/autoupdates/")
        ->check(CLI::ExistingDirectory)
        ->multi_option_policy(last);
    auto* cert = app.add_option("--cert", server.CertFile, "HTTPS with this PEM certificate")
                     ->check(CLI::ExistingFile)
                     ->multi_option_policy(last);
    auto* key = app.add_option("--key", server.KeyFile, "The certificate's PEM private key")
                    ->check(CLI::ExistingFile)
                    ->multi_option_policy(last);
    cert->needs(key);
    key->needs(cert);
    app.add_option("--log-level", logLevel, "error, info (a line per request) or debug")
        ->check(CLI::IsMember({"error", "info", "debug"}))
        ->multi_option_policy(last);
    app.add_option("--publish-limit", options.Limits.PublishPerMinute,
                   "Publications a minute per user and per address (30; 0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->multi_option_policy(last);
    app.add_option("--rate-limit", options.Limits.RatePerMinute,
                   "Ratings a minute per user and per address (120; 0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->multi_option_policy(last);
    app.add_option("--threads", server.Threads, "Connections served at once (32)")
        ->check(CLI::Range(2, 1024))
        ->multi_option_policy(last);
    app.add_option(CONFIG_SWITCH, config, "\"key = value\" lines with the names above")
        ->multi_option_policy(last);

    // The file's switches go first, so the command line's come last and win.
    std::vector<std::string> args = {argv[0]};
    // The file is read before parsing so its switches can come first; an unreadable file or a bad
    // line throws TUsageError before CLI11 runs.
    if (const std::string file = ConfigFileOf(argc, argv); !file.empty()) {
        const std::vector<std::string> fromFile = ConfigSwitches(file);
        args.insert(args.end(), fromFile.begin(), fromFile.end());
    }
    args.insert(args.end(), argv + 1, argv + argc);
    // CLI11 takes char**, so these are pointers into the strings of args, which must outlive the
    // parse call.
    std::vector<char*> cargs;
    for (std::string& arg : args)
        cargs.push_back(arg.data());
    try {
        app.parse(static_cast<int>(cargs.size()), cargs.data());
    } catch (const CLI::CallForHelp& e) {
        app.exit(e);
        return false;
    } catch (const CLI::CallForVersion& e) {
        app.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        throw TUsageError(e.what());
    }
    // IsMember already restricted logLevel to the three words, so ParseLogLevel accepts it here.
    ParseLogLevel(logLevel, options.LogLevel);
    return true;
}

} // namespace pelko::service
