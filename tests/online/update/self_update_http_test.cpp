// The self-update over HTTP: from the real maker's service, and against local servers that
// count downloads or redirect.

#include "update_fixture.h"

#include "../local_server.h"
#include "support/local_certificate.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::NEW_VERSION;
using test::Put;
using test::TLocalServer;
using test::UpdateTest;

// pelko-service serving `files` under /files/autoupdates/ on a free port of 127.0.0.1.
class TFilesService {
  public:
    TFilesService(const fs::path& database, const fs::path& files) {
        const std::string command = "echo $$; exec '" + std::string(PELKO_SERVICE_PATH) +
                                    "' --port 0 --address 127.0.0.1 --database '" +
                                    database.string() + "' --files '" + files.string() +
                                    "' 2>/dev/null";
        out_ = ::popen(command.c_str(), "re");
        char line[256];
        if (out_ && std::fgets(line, sizeof line, out_)) pid_ = std::atoi(line);
        // "listening on http://127.0.0.1:PORT"
        if (pid_ > 0 && std::fgets(line, sizeof line, out_) &&
            std::string_view(line).starts_with("listening on "))
            url_ = "http://127.0.0.1:" + std::to_string(std::atoi(std::strrchr(line, ':') + 1));
    }
    ~TFilesService() {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        if (out_) ::pclose(out_);
    }
    const std::string& Url() const { return url_; }

  private:
    FILE* out_ = nullptr;
    pid_t pid_ = -1;
    std::string url_;
};

TEST_F(UpdateTest, AnUpdateComesFromTheMakersService) {
    fs::create_directories(source_);
    TFilesService service(dir_.file("service.db"), source_);
    ASSERT_FALSE(service.Url().empty()) << "pelko-service did not start";
    const std::string root = service.Url() + "/files/autoupdates/";
    Describe(WritePackage("printf 'served' > served.txt\n"),
             {{"DownloadUrl", root + "package.sh"}});
    Put(source_ / "UpdDescr" / (std::string("UpdDescr_") + NEW_VERSION + ".txt"), "Что нового");

    EXPECT_EQ(Check(root + UPDATE_DESCRIPTION_FILE), TUpdateResult::INSTALLED) << seams_.Boxes;
    EXPECT_EQ(seams_.ConsentText, "Что нового");
    EXPECT_EQ(ReadWholeFile(prog_ / "served.txt"), "served");
}

TEST_F(UpdateTest, APackageWithAWrongCrcIsDownloadedThreeTimes) {
    const fs::path package = WritePackage("printf x > x.txt\n");
    std::atomic<int> downloads{0};
    TLocalServer server;
    server.Routes().Get("/package.sh", [&](const httplib::Request&, httplib::Response& res) {
        ++downloads;
        res.set_content(ReadWholeFile(package), "application/octet-stream");
    });
    server.Start();
    EXPECT_EQ(Check(Describe(package, {{"DownloadUrl", server.Url("/package.sh")},
                                       {"ChecksumCRC32", "00000000"}})),
              TUpdateResult::FAILED);
    EXPECT_EQ(downloads.load(), 3);
    EXPECT_EQ(seams_.Boxes, "error: Ошибка установки обновления!\n\nНеверная контрольная "
                            "сумма скачанного файла.\n");
}

// An https source that redirects to plain http is not followed: the description could be
// changed on the way.
TEST_F(UpdateTest, AnHttpsSourceIsNeverFollowedToHttp) {
    const test::TLocalCertificate certificate = test::MakeLocalCertificate(dir_.path());
    const std::string description = ReadWholeFile(Describe(WritePackage("true\n")));
    const auto serve = [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(description, "text/plain");
    };
    TLocalServer plain;
    plain.Routes().Get("/Vemar_AU.cfg", serve);
    plain.Start();
    auto ssl =
        std::make_unique<httplib::SSLServer>(certificate.Cert.c_str(), certificate.Key.c_str());
    ssl->Get("/direct.cfg", serve);
    ssl->Get("/moved.cfg", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.Url("/Vemar_AU.cfg"));
    });
    TLocalServer secure(std::move(ssl), "https");
    secure.Start();
    settings_.CaFile = certificate.Cert.string();
    seams_.Consent = false;

    EXPECT_EQ(Check(secure.Url("/direct.cfg")), TUpdateResult::NOTHING) << seams_.Boxes;
    EXPECT_EQ(Check(secure.Url("/moved.cfg")), TUpdateResult::FAILED);
    EXPECT_TRUE(seams_.Boxes.starts_with("error: Ошибка поиска обновлений!")) << seams_.Boxes;
}

} // namespace
} // namespace pelko
