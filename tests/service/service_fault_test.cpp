// A service killed in the middle of a burst of publications loses nothing it answered: after a
// restart on the same file the database is sound, every answered entry is there under its id,
// and every entry there was asked for before the kill.

#include "catalog_client.h"
#include "service_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace pelko::test {
namespace {

using TClock = std::chrono::steady_clock;

TEST(ServiceFaultTest, AnsweredPublicationsSurviveAKillInTheMiddle) {
    constexpr int TOTAL = 200;
    constexpr int THREADS = 20;
    constexpr int KILL_AFTER = 60;
    TTempDir dir;
    const auto db = dir.file("catalog.sqlite");
    const std::vector<std::string> args = {"--publish-limit", "0",    "--threads", "32",
                                           "--log-level",     "error"};
    auto service = std::make_unique<TServiceProcess>(db, args);

    struct TRequest {
        TClock::time_point Started{};
        int AnsweredId = 0;
    };
    std::vector<TRequest> requests(TOTAL);
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Each thread publishes as its own user.
            const TClientIdentity who = TestUser("writer" + std::to_string(t));
            for (int i = t; i < TOTAL; i += THREADS) {
                requests[i].Started = TClock::now();
                try {
                    requests[i].AnsweredId =
                        Publish(*service, who, {.Title = "Fault " + std::to_string(i)});
                    ++answered;
                } catch (const std::exception&) {
                    // Refused connections after the kill.
                }
            }
        });
    }
    const auto deadline = TClock::now() + std::chrono::seconds(30);
    while (answered < KILL_AFTER && TClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const TClock::time_point killedAt = TClock::now();
    service->Kill();
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_GE(answered.load(), KILL_AFTER);
    ASSERT_LT(answered.load(), TOTAL) << "the kill came after the burst";

    service = std::make_unique<TServiceProcess>(db, args);
    EXPECT_EQ(QueryDatabase(db, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(QueryDatabase(db, "PRAGMA foreign_key_check"), "");
    std::map<std::string, int> stored; // title -> id
    const auto rows = List(*service, TestUser("reader"), 0);
    for (const auto& [id, row] : rows)
        stored[Base64Field(row, "title")] = id;
    EXPECT_EQ(std::to_string(rows.size()), QueryDatabase(db, "SELECT count(*) FROM scripts"));

    for (int i = 0; i < TOTAL; ++i) {
        const std::string title = "Fault " + std::to_string(i);
        const auto at = stored.find(title);
        if (requests[i].AnsweredId > 0) {
            ASSERT_NE(at, stored.end()) << "answered but lost: " << title;
            EXPECT_EQ(at->second, requests[i].AnsweredId) << title;
        } else if (at != stored.end()) {
            // Committed but not answered: it must have been on its way at the kill.
            EXPECT_NE(requests[i].Started, TClock::time_point()) << title;
            EXPECT_LT(requests[i].Started, killedAt) << title;
        }
    }
    // And the restarted service goes on where it stopped.
    EXPECT_GT(Publish(*service, TestUser("after"), {.Title = "After the kill"}), 0);
}

} // namespace
} // namespace pelko::test
