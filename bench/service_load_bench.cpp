// Load on the catalogue service, on 127.0.0.1 only and for a bounded time: a catalogue of
// 10,000 scenarios (with 20,000 ratings) is written straight into the service's database,
// then 50 clients, each a user of its own, ask for the full list, download and rate through
// the program's own HTTP client for 20 seconds. Printed: requests per second, the median and
// 99th percentile latency of each kind, failed requests, the size and the cost of one full
// list reply on an idle service, and the service's peak memory; then the budgets.
//
//   pelko_bench_service_load [--seconds N] [--clients N] [--entries N] [--raw-lists 1]
//
// With --raw-lists 1 the list requests take the gzip body as it comes, without decoding it:
// what the service itself can deliver when the clients' decoding is not on the same cores.

#include "online/http.h"
#include "online/service_wire.h"

#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here because POSIX requires the program to declare it; posix_spawn hands the child this
// process's own environment.
extern char** environ;

namespace {

using namespace pelko;
using TClock = std::chrono::steady_clock;

// The service must answer at least this many full-list requests a second, counting only successful
// ones, during the load phase.
constexpr double LIST_RATE_BUDGET = 1000; // full list requests a second, at least
// Applies to the 99th percentile of each request kind separately; the worst of the three is the
// one judged.
constexpr double P99_BUDGET_MS = 100;     // every kind

// Defaults; main caps them at 120 seconds, 200 clients and 100,000 entries, and raises any value
// below 1 to 1.
struct TSettings {
    int Seconds = 20;
    int Clients = 50;
    int Entries = 10000;
    bool RawLists = false;
};

// The service as a child process with its standard error thrown away.
class TService {
  public:
    // Starts the service on the given database and blocks until it prints its first line on
    // standard output; the URL is taken from that line, so the port actually used is whatever the
    // service reports.
    TService(const std::filesystem::path& db, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {
            PELKO_SERVICE_PATH, "--database", db.string(), "--port", "0", "--address", "127.0.0.1"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers point into the strings of args, which stays alive until posix_spawn has
        // copied them.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action gives the child a fresh
        // standard output that is not close-on-exec.
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (error != 0) throw std::runtime_error("pelko-service did not start");
        std::string line;
        char c;
        // Reads one byte at a time so nothing after the first line is consumed; it also stops at
        // end-of-file or on a read error.
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) != 0) throw std::runtime_error("pelko-service said: " + line);
        url_ = line.substr(prefix.size());
    }
    // SIGTERM, then waitpid reaps the child so no zombie is left behind between the schema run and
    // the load run.
    ~TService() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& Url() const { return url_; }
    // The peak resident memory, in MB.
    double PeakMemoryMb() const {
        // VmHWM is given in kB, so dividing by 1024 gives MB; returns 0 when the file or the line
        // cannot be read.
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
        return 0;
    }

    // Processor time used so far (user and system), in seconds.
    double CpuSeconds() const {
        // The command name sits in parentheses and may itself contain spaces or ')', so parsing
        // starts after the last ')'. For example, 250 + 130 ticks at 100 ticks a second gives 3.8
        // s.
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i)
            if (i >= 12) ticks += std::stod(field);
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

  private:
    pid_t pid_ = -1;
    std::string url_;
};

// sqlite3_step reports SQLITE_DONE after an INSERT and SQLITE_ROW for a row, so both count as
// success next to SQLITE_OK.
void Check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

// The same user number always yields the same mail, both in the catalogue and in the client
// identity.
std::string UserMail(int user) {
    return "player" + std::to_string(user) + "@group.test";
}

// Paired with UserMail: the seeded rows and the requests derive both values from the same number.
std::string UserSecret(int user) {
    return "installation-" + std::to_string(user * 7919);
}

// Texts like real ones: Cyrillic titles and descriptions, scenarios of some hundred lines.
void FillCatalogue(const std::filesystem::path& path, int entries) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(
              db,
              "INSERT INTO scripts (id, owner_mail, owner_hwdid, author_name, lcid, app_guid,"
              " app_name, app_ver, uniapps, publics, title, descr, script, created, updated,"
              " downloads, last_download) VALUES (?1, ?2, ?3, ?4, 1049, 'Pelko_6x45',"
              " 'Pelko_6x45', '0.1.0', ?5, ?6, ?7, ?8, ?9, ?10, ?10, ?11, ?12)",
              -1, &insert, nullptr),
          db);
    std::mt19937 random(45);
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    std::string script;
    for (int line = 0; line < 60; ++line)
        script += "Фильтр " + std::to_string(line) + ": сумма от 100 до 180\r\n";
    const char* const words[] = {"сумма",    "чётность", "повторы", "тираж",   "отбор",
                                 "числа",    "группы",   "пары",    "серии",   "частота",
                                 "холодные", "горячие",  "соседи",  "разброс", "интервал",
                                 "проверен", "ставка",   "прогноз", "фильтр",  "последние"};
    for (int id = 1; id <= entries; ++id) {
        // Owners cycle over 0..499, so with 10,000 entries each owner has 20 scenarios.
        const int owner = id % 500;
        const std::string title = "Сценарий №" + std::to_string(id) + ": суммы и чётность";
        const std::string name = "Игрок " + std::to_string(owner);
        // Descriptions of some 25 words each, all different.
        std::string descr = "Сценарий " + std::to_string(id) + ":";
        for (int w = 0; w < 25; ++w)
            descr += std::string(" ") + words[random() % std::size(words)];
        const std::string mail = UserMail(owner), secret = UserSecret(owner);
        sqlite3_reset(insert);
        sqlite3_bind_int(insert, 1, id);
        // SQLITE_TRANSIENT makes SQLite copy the text, since these strings are rebuilt on each
        // iteration.
        sqlite3_bind_text(insert, 2, mail.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, secret.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, name.c_str(), -1, SQLITE_TRANSIENT);
        // Every 7th id gets the flag set.
        sqlite3_bind_int(insert, 5, id % 7 == 0);
        // Every 20th id is stored as not public; the load clients rely on this when they pick an
        // id.
        sqlite3_bind_int(insert, 6, id % 20 != 0);
        sqlite3_bind_text(insert, 7, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 8, descr.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 9, script.c_str(), -1, SQLITE_STATIC);
        // The creation time is up to 60 days in the past, and parameter 10 fills both created and
        // updated.
        sqlite3_bind_int64(insert, 10, now - static_cast<std::int64_t>(random() % (60 * 86400)));
        sqlite3_bind_int(insert, 11, static_cast<int>(random() % 300));
        sqlite3_bind_int64(insert, 12, now - static_cast<std::int64_t>(random() % 86400));
        Check(sqlite3_step(insert), db);
    }
    sqlite3_finalize(insert);
    sqlite3_stmt* rate = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT OR IGNORE INTO script_rates (script_id, rater_mail,"
                             " rater_hwdid, rater_name, rate, notes, app_name, app_ver, created)"
                             " VALUES (?1, ?2, ?3, 'Игрок', ?4, '', 'Pelko_6x45', '0.1.0', ?5)",
                             -1, &rate, nullptr),
          db);
    // 2 × entries attempts by raters 1000..2999 on random scripts; rows that INSERT OR IGNORE
    // rejects are dropped silently, so the printed count is the number of attempts.
    for (int i = 0; i < 2 * entries; ++i) {
        const int user = 1000 + static_cast<int>(random() % 2000);
        const std::string mail = UserMail(user), secret = UserSecret(user);
        sqlite3_reset(rate);
        sqlite3_bind_int(rate, 1, 1 + static_cast<int>(random() % entries));
        sqlite3_bind_text(rate, 2, mail.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(rate, 3, secret.c_str(), -1, SQLITE_TRANSIENT);
        // Every 11th rating is stored as -1; the others are 1..5.
        sqlite3_bind_int(rate, 4, i % 11 == 0 ? -1 : 1 + static_cast<int>(random() % 5));
        sqlite3_bind_int64(rate, 5, now);
        Check(sqlite3_step(rate), db);
    }
    sqlite3_finalize(rate);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Builds the identity that the seeded rows use, so a user number gives the same mail and secret on
// both sides.
TClientIdentity Client(int user) {
    return {"Pelko_6x45",   "0.1.0", UserSecret(user), "Игрок " + std::to_string(user),
            UserMail(user), 1049};
}

// Identity fields come first, followed by the request's own fields.
std::vector<std::string> WithIdentity(int user, std::vector<std::string> fields) {
    std::vector<std::string> all = IdentityFields(Client(user));
    all.insert(all.end(), fields.begin(), fields.end());
    return all;
}

// A reply passes only if it ends in "</result>", is at least 17 bytes long, has no "<error>" and
// contains the expected tag.
bool GoodReply(const std::string& body, const char* expectedTag) {
    return body.size() >= 17 && body.compare(body.size() - 9, 9, "</result>") == 0 &&
           body.find("<error>") == std::string::npos && body.find(expectedTag) != std::string::npos;
}

// libcurl write callback: returning the full size tells curl that every byte was taken.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One list request as it travels: the bytes on the wire, with or without gzip.
std::string RawPost(const std::string& url, const std::string& body, bool gzip) {
    CURL* curl = curl_easy_init();
    std::string reply;
    curl_slist* headers = gzip ? curl_slist_append(nullptr, "Accept-Encoding: gzip") : nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) throw std::runtime_error(curl_easy_strerror(code));
    return reply;
}

double Ms(TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts the caller's vector in place and takes index floor(n × share), capped at n-1: for n=10,
// 0.5 gives index 5 and 0.99 gives index 9.
double Percentile(std::vector<double>& values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(values.size() * share))];
}

bool Report(const char* what, double value, double budget, bool atLeast, const char* unit) {
    const bool ok = atLeast ? value >= budget : value <= budget;
    std::printf("  %-44s %9.1f %-5s (budget %s %g %s) %s\n", what, value, unit,
                atLeast ? ">=" : "<=", budget, unit, ok ? "OK" : "FAIL");
    return ok;
}

// KINDS is the count: it sizes the name table and the latency slots and drives the list, get, rate
// cycle.
enum TKind { LIST, GET, RATE, KINDS };
const char* const KIND_NAMES[KINDS] = {"list (full, fltid 1)", "get (scr_getdata)",
                                       "rate (scr_setrate)"};
const char* const RAW_LIST_NAME = "list (gzip, undecoded)";

} // namespace

int main(int argc, char** argv) {
    TSettings settings;
    // Reads arguments as name and value pairs; unknown names and a trailing lone argument are
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::max(1, std::atoi(argv[i + 1]));
        if (name == "--seconds") settings.Seconds = std::min(value, 120);
        if (name == "--clients") settings.Clients = std::min(value, 200);
        if (name == "--entries") settings.Entries = std::min(value, 100000);
        if (name == "--raw-lists") settings.RawLists = value != 0;
    }
    // Called once, before any client thread starts using curl.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The process id keeps concurrent runs from sharing a folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pelko-service-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path db = folder / "catalog.sqlite";
    bool ok = true;
    try {
        { const TService schema(db, {}); } // makes the tables
        const auto f0 = TClock::now();
        FillCatalogue(db, settings.Entries);
        std::printf("catalogue: %d scenarios, %d ratings written in %.1f s\n", settings.Entries,
                    2 * settings.Entries, Ms(TClock::now() - f0) / 1000);

        const auto s0 = TClock::now();
        // Limits of 0 are passed for publishing and rating, with 14 service threads on top of one
        // per client.
        const TService service(db, {"--publish-limit", "0", "--rate-limit", "0", "--threads",
                                    std::to_string(settings.Clients + 14)});
        std::printf("service started (catalogue loaded) in %.0f ms\n", Ms(TClock::now() - s0));
        const std::string listUrl = service.Url() + "/scripts/scr_getlist.php";

        // One full list on the idle service, as it travels and as the client gets it.
        const std::string listBody = FormBody(WithIdentity(7, {"fltid=1"}));
        // The plain and gzip replies are fetched once only to print their sizes.
        const std::string plain = RawPost(listUrl, listBody, false);
        const std::string packed = RawPost(listUrl, listBody, true);
        std::vector<double> plainMs, clientMs;
        // Ten idle samples of each path; the median is reported.
        for (int i = 0; i < 10; ++i) {
            auto t = TClock::now();
            RawPost(listUrl, listBody, false);
            plainMs.push_back(Ms(TClock::now() - t));
            t = TClock::now();
            HttpRequest(listUrl, {}, &listBody);
            clientMs.push_back(Ms(TClock::now() - t));
        }
        std::printf("one full list: %.2f MB plain, %.2f MB gzip; idle median %.1f ms plain "
                    "(no decoding), %.1f ms through the program's client (gzip)\n",
                    plain.size() / 1e6, packed.size() / 1e6, Percentile(plainMs, 0.5),
                    Percentile(clientMs, 0.5));

        // The load: each client is a user of its own and goes list, get, rate in turn.
        std::vector<std::vector<double>> latencies(static_cast<std::size_t>(settings.Clients) *
                                                   KINDS);
        // The only counter written by every thread, hence atomic.
        std::atomic<long> failed{0};
        const auto deadline = TClock::now() + std::chrono::seconds(settings.Seconds);
        const auto l0 = TClock::now();
        // CPU baseline taken before the clients start; the service's CPU use during the load is
        // the difference afterwards.
        const double cpu0 = service.CpuSeconds();
        std::vector<std::thread> clients;
        for (int c = 0; c < settings.Clients; ++c) {
            // Captures by reference are safe: settings, service, latencies, failed and the
            // deadline all outlive the join below.
            clients.emplace_back([&, c] {
                // Seeded by client number, so the sequence of ids each client picks repeats from
                // run to run.
                std::mt19937 random(static_cast<unsigned>(c));
                const int user = 5000 + c;
                const std::string list = FormBody(WithIdentity(user, {"fltid=1"}));
                // The deadline is checked only before a request, so the last request may end after
                // it; seconds is measured after the join and includes that overrun.
                for (int turn = 0; TClock::now() < deadline; ++turn) {
                    const auto kind = static_cast<TKind>(turn % KINDS);
                    const int id = 1 + static_cast<int>(random() % settings.Entries);
                    // Every 20th entry is private and answers no one else.
                    const int publicId = id % 20 == 0 ? id - 1 : id;
                    std::string body, script, tag;
                    if (kind == LIST) {
                        body = list, script = "scr_getlist", tag = "<row>";
                    } else if (kind == GET) {
                        body = FormBody({"scr_id=" + std::to_string(publicId)});
                        script = "scr_getdata", tag = "<script>";
                    } else {
                        body = FormBody(
                            WithIdentity(user, {"scr_id=" + std::to_string(publicId),
                                                "rate_value=" + std::to_string(1 + random() % 5),
                                                "rate_notes=" + EscapeWireText("Неплохо")}));
                        script = "scr_setrate", tag = "<res_code>";
                    }
                    const auto t = TClock::now();
                    try {
                        const std::string url = service.Url() + "/scripts/" + script + ".php";
                        if (kind == LIST && settings.RawLists) {
                            const std::string reply = RawPost(url, body, true);
                            // Checks only a minimum size and the two leading gzip bytes, since
                            // this mode does not decode the body.
                            if (reply.size() < 18 || reply.compare(0, 2, "\x1f\x8b") != 0) {
                                ++failed;
                                // A failed request goes to failed and skips the latency record, so
                                // rates and percentiles count only successful requests.
                                continue;
                            }
                        } else if (!GoodReply(HttpRequest(url, {}, &body), tag.c_str())) {
                            ++failed;
                            continue;
                        }
                    } catch (const std::exception&) {
                        ++failed;
                        continue;
                    }
                    latencies[static_cast<std::size_t>(c) * KINDS + kind].push_back(
                        Ms(TClock::now() - t));
                }
            });
        }
        for (std::thread& client : clients)
            client.join();
        // Measured from before the threads start to after the last join.
        const double seconds = Ms(TClock::now() - l0) / 1000;
        const double peakMb = service.PeakMemoryMb();
        const double serviceCpu = service.CpuSeconds() - cpu0;

        std::printf(
            "load: %d clients for %.1f s on 127.0.0.1; the service used %.0f %% of one core\n",
            settings.Clients, seconds, 100 * serviceCpu / seconds);
        double listRate = 0, worstP99 = 0;
        long total = 0;
        for (int kind = 0; kind < KINDS; ++kind) {
            std::vector<double> all;
            for (int c = 0; c < settings.Clients; ++c) {
                const auto& mine = latencies[static_cast<std::size_t>(c) * KINDS + kind];
                all.insert(all.end(), mine.begin(), mine.end());
            }
            // Successful requests of this kind divided by the whole load time, shared by all
            // kinds.
            const double rate = all.size() / seconds;
            const double p50 = Percentile(all, 0.5), p99 = Percentile(all, 0.99);
            std::printf("  %-22s %8zu requests %8.1f /s   p50 %7.1f ms   p99 %7.1f ms\n",
                        kind == LIST && settings.RawLists ? RAW_LIST_NAME : KIND_NAMES[kind],
                        all.size(), rate, p50, p99);
            if (kind == LIST) listRate = rate;
            // Only the worst kind's p99 goes to the budget check.
            worstP99 = std::max(worstP99, p99);
            total += static_cast<long>(all.size());
        }
        std::printf("  %-22s %8ld requests %8.1f /s;   failed %ld;   service peak memory %.1f MB\n",
                    "all", total, total / seconds, failed.load(), peakMb);
        ok &= Report("full list requests a second", listRate, LIST_RATE_BUDGET, true, "/s");
        ok &= Report("p99 latency, worst kind", worstP99, P99_BUDGET_MS, false, "ms");
        // A budget of 0 with at-most means a single failed request fails the run.
        ok &= Report("failed requests", static_cast<double>(failed.load()), 0, false, "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "service load: %s\n", e.what());
        ok = false;
    }
    // Reached both after success and after an exception; by then both services have been stopped
    // by their destructors.
    std::filesystem::remove_all(folder);
    curl_global_cleanup();
    return ok ? 0 : 1;
}
