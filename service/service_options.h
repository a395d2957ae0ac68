#pragma once
// The service's settings: the command line, and "key = value" lines of a --config file with
// the same names (the command line wins).

#include "catalog_handlers.h"
#include "service_log.h"
#include "service_server.h"

#include <stdexcept>
#include <string>

namespace pelko::service {

struct TServiceOptions {
    TServerOptions Server;
    std::string Database;
    TLimits Limits;
    TLogLevel LogLevel = TLogLevel::Info;
};

// The command line was wrong; what() says why. Help or the version asked for is not an error:
// Parse returns false after printing it.
class TUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// false: the help or the version was printed and the program should end with 0.
bool ParseServiceOptions(int argc, char** argv, TServiceOptions& options);

} // namespace pelko::service
