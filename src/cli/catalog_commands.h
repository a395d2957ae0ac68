#pragma once

#include "cli/cli_context.h"

#include <CLI/CLI.hpp>

namespace pelko {

// catalog [--service URL] list | get | publish | replace | delete | rate | rates
void AddCatalogCommands(CLI::App& app, TCliContext& ctx);

} // namespace pelko
