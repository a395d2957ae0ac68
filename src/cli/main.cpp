// pelko6x45-cli: the headless front end over the workspace.

#include "cli/analysis_commands.h"
#include "cli/catalog_commands.h"
#include "cli/cli_context.h"
#include "cli/combs_commands.h"
#include "cli/config_commands.h"
#include "cli/draws_commands.h"
#include "cli/graph_command.h"
#include "cli/cli_language.h"
#include "core/program_version.h"
#include "core/translation.h"
#include "cli/scenario_commands.h"
#include "cli/stats_commands.h"
#include "cli/stakes_commands.h"
#include "cli/systems_commands.h"

#include <CLI/CLI.hpp>

#include <clocale>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using namespace pelko;
    TCliContext ctx;
    CLI::App app{"Pelko 6x45 — the lottery analyser, command line"};
    app.name("pelko6x45-cli");
    // Exactly one top-level command must be given.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("pelko6x45-cli ") + ProgramVersion(),
                         "Print the program's name and version and exit");
    app.add_option("--data-dir", ctx.dataDir, "Data folder (default: $PELKO_DATA_DIR or the user's)");
    app.add_flag("-v,--verbose", ctx.host().verbose, "Print status texts");
    // Set while parsing, before any command runs and prints.
    std::string language = "ru";
    // trigger_on_parse runs the callback as soon as --lang is parsed, so the translator and names
    // language are set before any command's callback prints.
    app.add_option("--lang", language, "Language of the texts printed: ru (default) or en")
        ->check(CLI::IsMember({"ru", "en"}))
        ->trigger_on_parse()
        ->each([&ctx](const std::string& code) {
            SetCliLanguage(code);
            ctx.namesLanguage = code == "en" ? "ENU" : "RUS";
        });

    AddDrawsCommands(app, ctx);
    AddConfigCommands(app, ctx);
    AddCombsCommands(app, ctx);
    AddStatsCommands(app, ctx);
    AddGraphCommand(app, ctx);
    AddAnalysisCommands(app, ctx);
    AddStakesCommands(app, ctx);
    AddSystemsCommands(app, ctx);
    AddScenarioCommands(app, ctx);
    AddCatalogCommands(app, ctx);

    try {
        // The chosen command's callback runs inside parse, so command failures are thrown from
        // here.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Usage errors print CLI11's message and exit with 2, apart from the 1 that command
        // failures give.
        app.exit(e);
        return 2;
    } catch (const TCommandAborted&) {
        // The message was already shown.
        return 1;
    } catch (const std::exception& e) {
        // TCommandError and every other exception print as "Error: message".
        std::fprintf(stderr, "%s: %s\n", Tr("Cli", "Ошибка").c_str(), e.what());
        return 1;
    }
    // 1 when any error box was shown, even if the command returned normally.
    return ctx.ExitCode();
}
