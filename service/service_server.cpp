/*
 * Serves the catalogue over cpp-httplib. A POST to "/scripts/<name>.php" is read in full and
 * handed to TCatalogHandlers, and its TBodyParts reply is sent piece by piece, gzipped here when
 * large and the client accepts it. A GET is served from TStaticFiles in chunks, and other methods
 * get 404. The constructor configures the server, Bind picks the port and widens the listen queue,
 * and Serve runs httplib's loop on a second thread until a stop signal arrives. A thread-local
 * start time links the pre-routing hook to each request's log line.
 */
#include "service_server.h"

#include "gzip_segments.h"
#include "request_fields.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <pthread.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace pelko::service {

namespace {

using TClock = std::chrono::steady_clock;

const char* const REPLY_TYPE = "text/plain; charset=utf-8";
const std::string_view SCRIPTS_PREFIX = "/scripts/";
const std::string_view SCRIPT_SUFFIX = ".php";
// Replies smaller than this go as they are: compressing them saves nothing worth the time.
constexpr std::size_t GZIP_FROM = 1024;
constexpr int GZIP_LEVEL = 6;
// The kernel's queue of connections not yet accepted; httplib asks for only 5, too few
// when many clients connect at once.
constexpr int LISTEN_BACKLOG = 1024;
constexpr std::size_t FILE_CHUNK = 64 << 10;

// Set when routing starts, read by the logger in the same thread.
thread_local TClock::time_point requestStart;

// A plain substring test: any Accept-Encoding that mentions gzip, such as "deflate, gzip", counts.
bool AcceptsGzip(const httplib::Request& req) {
    return req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

// The script's name for "/scripts/<name>.php", "" for any other path.
std::string_view ScriptName(std::string_view path) {
    // Example: "/scripts/list.php" gives "list", while "/scripts/List.php" or "/scripts/a-b.php"
    // give "". The prefix ends in '/' and the suffix starts with '.', so the two cannot overlap
    // and the length subtraction cannot underflow.
    if (!path.starts_with(SCRIPTS_PREFIX) || !path.ends_with(SCRIPT_SUFFIX)) return {};
    const std::string_view name = path.substr(
        SCRIPTS_PREFIX.size(), path.size() - SCRIPTS_PREFIX.size() - SCRIPT_SUFFIX.size());
    for (const char c : name)
        if (!(c >= 'a' && c <= 'z') && c != '_') return {};
    return name;
}

// Sends the pieces in order; httplib asks for the bytes from `offset` on, which is where the
// last piece ended.
class TPartsProvider {
  public:
    explicit TPartsProvider(TBodyParts body) : body_(std::move(body)) {}
    // Each call sends the rest of one piece. It returns false once every piece is sent or when the
    // sink refuses the write. An offset other than the bytes already sent repositions first.
    bool Write(std::size_t offset, httplib::DataSink& sink) {
        if (offset != sent_) Seek(offset);
        const auto& parts = body_.Parts();
        if (part_ >= parts.size()) return false;
        // After a Seek, inside_ can point into the middle of a piece; after a whole piece is sent
        // it is 0.
        const std::string_view piece = parts[part_].substr(inside_);
        if (!sink.write(piece.data(), piece.size())) return false;
        sent_ += piece.size();
        ++part_;
        inside_ = 0;
        return true;
    }

  private:
    // Example: pieces of 10 and 20 bytes with offset 15: the loop subtracts 10 and stops at piece
    // 1 with inside_ 5. An offset at or past the total leaves part_ at the end, so Write returns
    // false.
    void Seek(std::size_t offset) {
        part_ = 0;
        inside_ = 0;
        sent_ = offset;
        const auto& parts = body_.Parts();
        while (part_ < parts.size() && offset >= parts[part_].size())
            offset -= parts[part_++].size();
        inside_ = offset;
    }

    TBodyParts body_;
    std::size_t part_ = 0, inside_ = 0, sent_ = 0;
};

void SendBody(httplib::Response& res, int status, TBodyParts body, bool gzipped) {
    res.status = status;
    // Vary tells caches to keep the gzipped and plain forms of a reply apart.
    res.set_header("Vary", "Accept-Encoding");
    if (gzipped) res.set_header("Content-Encoding", "gzip");
    // A body given through a provider goes as it is; httplib would compress a plain one again.
    const std::size_t size = body.Size();
    // Held by shared pointer so the lambda stays copyable while all copies share one position.
    auto provider = std::make_shared<TPartsProvider>(std::move(body));
    res.set_content_provider(size, REPLY_TYPE,
                             [provider](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 return provider->Write(offset, sink);
                             });
}

void SendStatus(httplib::Response& res, int status, const char* text) {
    res.status = status;
    res.set_content(std::string(text) + "\n", REPLY_TYPE);
}

} // namespace

// Blocking the signals lets sigwait in Serve receive them instead of the default termination;
// threads created later inherit the mask.
sigset_t BlockStopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return set;
}

TServiceServer::TServiceServer(TCatalogHandlers& handlers, TServiceLog& log,
                               const TServerOptions& options)
    : handlers_(handlers), log_(log), options_(options), files_(options.FilesDir) {
    // Giving only one of the two files is refused; both empty means plain HTTP.
    if (options_.CertFile.empty() != options_.KeyFile.empty())
        throw std::runtime_error("--cert and --key go together");
    if (options_.CertFile.empty()) {
        server_ = std::make_unique<httplib::Server>();
    } else {
        server_ = std::make_unique<httplib::SSLServer>(options_.CertFile.c_str(),
                                                       options_.KeyFile.c_str());
        if (!server_->is_valid())
            throw std::runtime_error("cannot use the certificate " + options_.CertFile +
                                     " with the key " + options_.KeyFile);
    }
    const int threads = options_.Threads;
    // httplib calls this to make its worker pool; a worker serves one connection at a time, so
    // Threads bounds the connections served at once.
    server_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    // The same MAX_REQUEST_BYTES bounds the body reader in HandleScript.
    server_->set_payload_max_length(MAX_REQUEST_BYTES);
    // A kept-alive connection closes after 100 requests or 5 seconds idle, and a stalled read or
    // write gives up after 10 seconds.
    server_->set_keep_alive_max_count(100);
    server_->set_keep_alive_timeout(5);
    server_->set_read_timeout(10);
    server_->set_write_timeout(10);
    // Headers and body go in separate writes; Nagle would hold the body back for the
    // client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    // SO_REUSEADDR alone: httplib's default SO_REUSEPORT would let a second service share the
    // port and take part of the requests.
    server_->set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The listening socket is kept so Bind can call listen again with LISTEN_BACKLOG.
        listenSocket_ = sock;
    });
    // Returning Unhandled lets routing go on to the handlers below; the hook only records the
    // start time.
    server_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = TClock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        LogRequest(req, res);
    });
    // Any exception from a handler is logged with its text when it has one and answered with a
    // 500.
    server_->set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            try {
                if (e) std::rethrow_exception(e);
            } catch (const std::exception& error) {
                log_.Error(std::string("request failed: ") + error.what());
            } catch (...) {
                log_.Error("request failed");
            }
            SendStatus(res, 500, "Internal Server Error");
        });

    // A content-reader handler, so HandleScript reads the body itself under its own limit.
    server_->Post(".*",
                  [this](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) { HandleScript(req, res, reader); });
    server_->Get(
        ".*", [this](const httplib::Request& req, httplib::Response& res) { HandleGet(req, res); });
    const auto notFound = [](const httplib::Request&, httplib::Response& res) {
        SendStatus(res, 404, "Not Found");
    };
    server_->Put(".*", notFound);
    server_->Delete(".*", notFound);
    server_->Patch(".*", notFound);
    server_->Options(".*", notFound);
}

TServiceServer::~TServiceServer() = default;

// Port 0 lets the system choose and reports the chosen port. A result below 1 from
// bind_to_any_port and a failed bind both end in the error, which names the port that was asked
// for.
std::string TServiceServer::Bind() {
    const std::string& host = options_.Address;
    int port = options_.Port;
    if (port == 0)
        port = server_->bind_to_any_port(host);
    else if (!server_->bind_to_port(host, port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(options_.Port));
    // Listening again only changes the queue's length.
    if (listenSocket_ >= 0) ::listen(listenSocket_, LISTEN_BACKLOG);
    const char* scheme = options_.CertFile.empty() ? "http" : "https";
    const bool v6 = host.find(':') != std::string::npos;
    return std::string(scheme) + "://" + (v6 ? "[" + host + "]" : host) + ":" +
           std::to_string(port);
}

void TServiceServer::Serve(const sigset_t& stopSignals) {
    std::thread listener([this] { server_->listen_after_bind(); });
    // stop() is ignored until the loop runs.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int signal = 0;
    // sigwait returns nonzero only on error, so the call repeats until one of the signals is
    // taken.
    while (sigwait(&stopSignals, &signal) != 0) {
    }
    log_.Info(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    // Stopping and then joining ensures the listener thread has left the loop before Serve
    // returns.
    server_->stop();
    listener.join();
}

void TServiceServer::HandleScript(const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
    const std::string_view name = ScriptName(req.path);
    std::string body;
    bool tooLarge = false;
    // Read before answering even when the script is unknown, so the connection stays usable.
    const bool read = reader([&](const char* data, std::size_t length) {
        // The size is checked before appending, so body never exceeds MAX_REQUEST_BYTES; returning
        // false stops the read.
        if (body.size() + length > MAX_REQUEST_BYTES) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!read) {
        // What is left of the body cannot be told from the next request.
        res.set_header("Connection", "close");
        // A 413 already set on the response counts as too large as well; any other failed read is
        // a 400.
        if (tooLarge || res.status == 413) return SendStatus(res, 413, "Payload Too Large");
        return SendStatus(res, 400, "Bad Request");
    }
    // An unknown script gets 404 only after its body was read.
    if (name.empty()) return SendStatus(res, 404, "Not Found");
    TRequestContext context{req.remote_addr, AcceptsGzip(req)};
    std::optional<TScriptReply> reply = handlers_.Handle(name, body, context);
    if (!reply) return SendStatus(res, 404, "Not Found");
    // A handler may return a body already gzipped; only a plain body of at least GZIP_FROM bytes
    // is compressed here, after joining its pieces into one string.
    if (!reply->Gzipped && context.AcceptsGzip && reply->Body.Size() >= GZIP_FROM) {
        reply->Body = GzipCompress(reply->Body.Join(), GZIP_LEVEL);
        reply->Gzipped = true;
    }
    SendBody(res, 200, std::move(reply->Body), reply->Gzipped);
}

void TServiceServer::HandleGet(const httplib::Request& req, httplib::Response& res) {
    // A script path requested with GET gets 405 with "Allow: POST" instead of a file lookup.
    if (!ScriptName(req.path).empty()) {
        res.set_header("Allow", "POST");
        return SendStatus(res, 405, "Method Not Allowed");
    }
    const std::optional<std::filesystem::path> file = files_.Resolve(req.path);
    if (!file) return SendStatus(res, 404, "Not Found");
    // Shared so the stream outlives this call and all copies of the provider use the same one.
    auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(*file, error);
    if (!*in || error) return SendStatus(res, 404, "Not Found");
    res.status = 200;
    res.set_content_provider(static_cast<std::size_t>(size), TStaticFiles::ContentType(*file),
                             [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // Each call reads at most FILE_CHUNK bytes at the asked offset
                                 // after seeking there, so a file of 200 KiB goes out as 64 KiB
                                 // reads over several calls.
                                 std::string chunk(std::min(length, FILE_CHUNK), '\0');
                                 in->seekg(static_cast<std::streamoff>(offset));
                                 in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                                 const auto got = static_cast<std::size_t>(in->gcount());
                                 // A file cut short while being sent ends the connection rather
                                 // than padding it.
                                 return got > 0 && sink.write(chunk.data(), got);
                             });
}

void TServiceServer::LogRequest(const httplib::Request& req, const httplib::Response& res) {
    if (!log_.Enabled(TLogLevel::Info)) return;
    std::string duration = "-";
    // A zero time means no start was recorded on this thread for the request; resetting it
    // afterwards keeps a stale start from timing a later request.
    if (requestStart != TClock::time_point()) {
        const double ms =
            std::chrono::duration<double, std::milli>(TClock::now() - requestStart).count();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1fms", ms);
        duration = buffer;
        requestStart = {};
    }
    // Empty fields become "-", so every line keeps five space-separated fields.
    log_.Info((req.remote_addr.empty() ? "-" : req.remote_addr) + " " +
              (req.method.empty() ? "-" : req.method) + " " + (req.path.empty() ? "-" : req.path) +
              " " + std::to_string(res.status) + " " + duration);
}

} // namespace pelko::service
