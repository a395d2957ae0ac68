#pragma once
// The HTTP(S) side: the catalogue scripts, the update files, 404 for anything else, a log
// line per request, and a clean stop on SIGTERM or SIGINT.

#include "catalog_handlers.h"
#include "service_log.h"
#include "static_files.h"

#include <csignal>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
} // namespace httplib

namespace pelko::service {

struct TServerOptions {
    std::string Address = "127.0.0.1";
    int Port = 8080; // 0: a free port the system picks
    std::string FilesDir;
    std::string CertFile, KeyFile; // both given: HTTPS
    int Threads = 32;              // a kept-alive connection holds one while it lasts
};

class TServiceServer {
  public:
    // Throws std::runtime_error when the certificate or the files folder cannot be used.
    TServiceServer(TCatalogHandlers& handlers, TServiceLog& log, const TServerOptions& options);
    ~TServiceServer();
    TServiceServer(const TServiceServer&) = delete;
    TServiceServer& operator=(const TServiceServer&) = delete;

    // Binds and gives the service's root, e.g. "http://127.0.0.1:8080".
    std::string Bind();
    // Serves until one of the signals (blocked in every thread beforehand) comes.
    void Serve(const sigset_t& stopSignals);

  private:
    void HandleScript(const httplib::Request& req, httplib::Response& res,
                      const httplib::ContentReader& reader);
    void HandleGet(const httplib::Request& req, httplib::Response& res);
    void LogRequest(const httplib::Request& req, const httplib::Response& res);

    TCatalogHandlers& handlers_;
    TServiceLog& log_;
    TServerOptions options_;
    TStaticFiles files_;
    std::unique_ptr<httplib::Server> server_;
    int listenSocket_ = -1;
};

// SIGTERM and SIGINT, blocked in the calling thread (and so in every thread started after).
sigset_t BlockStopSignals();

} // namespace pelko::service
