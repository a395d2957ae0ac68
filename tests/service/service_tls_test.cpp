// The service over HTTPS with a group's own certificate, which the client trusts through
// THttpOptions::CaFile.

#include "catalog_client.h"
#include "service_process.h"
#include "support/local_certificate.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace pelko::test {
namespace {

TEST(ServiceTlsTest, ListsAndPublishesOverHttpsWithTheGroupsCertificate) {
    TTempDir dir;
    const TLocalCertificate certificate = MakeLocalCertificate(dir.path());
    TServiceProcess service(dir.file("catalog.sqlite"), {"--cert", certificate.Cert.string(),
                                                         "--key", certificate.Key.string()});
    ASSERT_TRUE(service.Url().starts_with("https://127.0.0.1:")) << service.Url();
    service.Options.CaFile = certificate.Cert.string();

    const TClientIdentity anna = TestUser("anna");
    const int id = Publish(service, anna, {.Title = "Over TLS", .Script = "Строка\r\nещё"});
    const auto rows = List(service, anna, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Base64Field(rows.at(id), "title"), "Over TLS");
    EXPECT_EQ(Download(service, id), "Строка\r\nещё");

    // A client that does not trust the certificate, or speaks plain HTTP, gets nothing.
    const std::string body = FormBody(With(anna, {"fltid=1"}));
    EXPECT_THROW(HttpRequest(service.Url() + "/scripts/scr_getlist.php", {}, &body),
                 std::runtime_error);
    std::string plain = service.Url();
    plain.replace(0, 5, "http");
    THttpOptions quick;
    quick.ReadTimeoutMs = 3000;
    EXPECT_THROW(HttpRequest(plain + "/scripts/scr_getlist.php", quick, &body), std::runtime_error);
}

} // namespace
} // namespace pelko::test
