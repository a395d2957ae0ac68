#pragma once

#include "cli/cli_context.h"

#include <CLI/CLI.hpp>

namespace pelko {

// systems [--service URL] list | show | download | add | delete | verify | generate | play
void AddSystemsCommands(CLI::App& app, TCliContext& ctx);

} // namespace pelko
