// pelko-service: the catalogue service the program's "online" catalogue talks to. Options:
// pelko-service --help; the README beside this file tells how to run it for a group.

#include "catalog_db.h"
#include "core/program_version.h"
#include "catalog_handlers.h"
#include "script_store.h"
#include "service_log.h"
#include "service_options.h"
#include "service_server.h"
#include "system_store.h"

#include <csignal>
#include <cstdio>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using namespace pelko::service;

constexpr int EXIT_USAGE = 2;

int Run(const TServiceOptions& options, const sigset_t& stopSignals) {
    TServiceLog log(options.LogLevel);
    TCatalogDb db(options.Database);
    TScriptStore scripts(db, log);
    TSystemStore systems(db);
    TCatalogHandlers handlers(scripts, systems, log, options.Limits);
    TServiceServer server(handlers, log, options.Server);
    const std::string root = server.Bind();
    std::printf("listening on %s\n", root.c_str());
    std::fflush(stdout);
    log.Info(std::string("pelko-service ") + pelko::ProgramVersion() + " on " + root + ", " + std::to_string(scripts.Size()) +
             " scenarios in " + options.Database);
    server.Serve(stopSignals);
    // The server stops first, then the stores write what is pending and the database closes.
    return 0;
}

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Each connection thread would otherwise get a heap of its own, each keeping the freed
    // buffers of the large list replies it once made.
    mallopt(M_ARENA_MAX, 4);
#endif
    // A client that hangs up must not end the service.
    std::signal(SIGPIPE, SIG_IGN);
    // Before any thread starts, so that only Serve() ever takes these signals.
    const sigset_t stopSignals = BlockStopSignals();
    TServiceOptions options;
    try {
        if (!ParseServiceOptions(argc, argv, options)) return 0;
    } catch (const TUsageError& e) {
        std::fprintf(stderr, "pelko-service: %s\n", e.what());
        return EXIT_USAGE;
    }
    try {
        return Run(options, stopSignals);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelko-service: %s\n", e.what());
        return 1;
    }
}
