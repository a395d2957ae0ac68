// The scenario and system catalogues through the real service: what each script answers, what
// each list filter shows, ratings and hiding, who may change what, and that the list a
// restarted service loads from its database is the one it answered before.

#include "catalog_client.h"
#include "service_process.h"
#include "support/temp_dir.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace pelko::test {
namespace {

// Both limits are set to 0 for every start, since each test publishes and rates many times in
// quick succession.
const std::vector<std::string> NO_LIMITS = {"--publish-limit", "0", "--rate-limit", "0"};

// Keeps only the ids of a list, for comparing which entries a filter shows.
std::set<int> Ids(const std::map<int, std::string>& rows) {
    std::set<int> ids;
    for (const auto& [id, row] : rows)
        ids.insert(id);
    return ids;
}

class ServiceCatalogTest : public ::testing::Test {
  protected:
    // Members are built in declaration order: the folder, then the database path inside it, then a
    // service started on that path.
    TTempDir dir_;
    std::filesystem::path db_ = dir_.file("catalog.sqlite");
    std::unique_ptr<TServiceProcess> service_ = std::make_unique<TServiceProcess>(db_, NO_LIMITS);

    TServiceProcess& Service() { return *service_; }
    void Restart(const std::string& sqlWhileStopped = "") {
        // The service must exit with code 0, and the object is released before any SQL, so the
        // file is changed only while no service runs.
        ASSERT_EQ(service_->Stop(), 0);
        service_.reset();
        // Empty SQL skips the database step and only restarts.
        if (!sqlWhileStopped.empty()) ExecDatabase(db_, sqlWhileStopped);
        service_ = std::make_unique<TServiceProcess>(db_, NO_LIMITS);
    }
    void ExpectRefused(const std::string& script, const std::vector<std::string>& fields) {
        // A refusal must come back as TWireError rather than as a reply.
        EXPECT_THROW(Service().Call(script, fields), TWireError) << script;
    }
};

TEST_F(ServiceCatalogTest, APublishedScenarioIsListedDownloadedReplacedAndDeleted) {
    TClientIdentity author = TestUser("anna");
    // Quotes, an apostrophe and Cyrillic in the name check that identification text comes back
    // unchanged in the list.
    author.Name = "Анна \"Пешка\" O'Neil";
    author.Lcid = 1049;
    TPublished entry;
    entry.Title = "Чётные <и> нечётные?";
    entry.Descr = "Строка 1\r\n\tСтрока 2 \\ \"кавычки\"";
    entry.Script = "Фильтр 1\r\nФильтр 2\r\n\r\nКонец";
    const int id = Publish(Service(), author, entry);
    ASSERT_GT(id, 0);

    const TClientIdentity reader = TestUser("boris");
    // boris lists with filter 1, which must include anna's public entry.
    std::string row = List(Service(), reader, 1).at(id);
    EXPECT_EQ(Field(row, "key_cl_name"), author.Name);
    EXPECT_EQ(Field(row, "key_cl_mail"), author.Mail);
    EXPECT_EQ(IntField(row, "key_cl_lcid"), 1049);
    EXPECT_EQ(Field(row, "app_guid"), "Pelko_6x45");
    EXPECT_EQ(Field(row, "app_name"), "Pelko_6x45");
    EXPECT_EQ(Field(row, "app_ver"), "0.1.0");
    EXPECT_EQ(IntField(row, "uniapps"), 0);
    EXPECT_EQ(IntField(row, "publics"), 1);
    EXPECT_EQ(Base64Field(row, "title"), entry.Title);
    EXPECT_EQ(Base64Field(row, "descr"), entry.Descr);
    EXPECT_EQ(IntField(row, "downloads"), 0);
    TDateTime created, last;
    ASSERT_TRUE(ParseWireDate(Field(row, "created"), created));
    // The creation time must lie within a minute of now, in universal time.
    EXPECT_LE(std::llabs(UnixSeconds(created) - UnixSeconds(UniversalNow())), 60);
    ASSERT_TRUE(ParseWireDate(Field(row, "last_download"), last));
    // An entry never downloaded has a null last-download date.
    EXPECT_TRUE(last.IsNull());

    EXPECT_EQ(Download(Service(), id), entry.Script);
    EXPECT_EQ(Download(Service(), id), entry.Script);
    row = List(Service(), reader, 1).at(id);
    // Both downloads count, so the counter reads 2 and the date is now set.
    EXPECT_EQ(IntField(row, "downloads"), 2);
    ASSERT_TRUE(ParseWireDate(Field(row, "last_download"), last));
    EXPECT_FALSE(last.IsNull());

    // Replacing keeps the id, the date of publication and the downloads.
    TPublished changed = entry;
    changed.Title = "Новое название";
    changed.Public = false;
    changed.Universal = true;
    author.Lcid = 1033;
    // Publishing with an existing id replaces the entry and answers that same id.
    EXPECT_EQ(Publish(Service(), author, changed, id), id);
    row = List(Service(), author, 0).at(id);
    EXPECT_EQ(Base64Field(row, "title"), changed.Title);
    EXPECT_EQ(IntField(row, "publics"), 0);
    EXPECT_EQ(IntField(row, "uniapps"), 1);
    EXPECT_EQ(IntField(row, "key_cl_lcid"), 1033);
    EXPECT_EQ(IntField(row, "downloads"), 2);
    // Compared as wire text, so the created date must be exactly the one from the first listing.
    EXPECT_EQ(Field(row, "created"), FormatWireDate(created));
    // Public is now false, so another client no longer sees it even with filter 0.
    EXPECT_EQ(List(Service(), reader, 0).count(id), 0u) << "private now";

    // Deleting answers 0 in id_scripts. Afterwards the data, the ratings and a second delete of
    // that id are all refused.
    EXPECT_EQ(Delete(Service(), author, id), 0);
    EXPECT_TRUE(List(Service(), author, 0).empty());
    ExpectRefused("scr_getdata", {"scr_id=" + std::to_string(id)});
    ExpectRefused("scr_getrates", {"scr_id=" + std::to_string(id)});
    ExpectRefused("scr_putscript", With(author, {"del_mode=1", "scr_id=" + std::to_string(id)}));
}

TEST_F(ServiceCatalogTest, TitlesAreUniqueWithoutRegardToCase) {
    const TClientIdentity anna = TestUser("anna"), boris = TestUser("boris");
    const int id = Publish(Service(), anna, {.Title = "Alpha"});
    // With its own id a title is free (0) in any case. With -1, a different case or an added
    // trailing space still counts as taken (1).
    const struct {
        int Id;
        std::string Title;
        int RetCode;
    } cases[] = {
        {id, "Alpha", 0}, {id, "ALPHA", 0}, {-1, "alpha", 1}, {-1, "Alpha ", 1}, {-1, "Beta", 0},
    };
    for (const auto& c : cases) {
        const TWireReply reply =
            Service().Call("scr_chktitle", {"scr_id=" + std::to_string(c.Id),
                                            "scr_title=" + EscapeWireText(c.Title)});
        EXPECT_EQ(IntField(reply.Rows.at(0), "ret_code"), c.RetCode) << c.Title;
    }
    // boris cannot take anna's title in another letter case, but anna may republish her own entry
    // under it.
    EXPECT_THROW(Publish(Service(), boris, {.Title = "ALPHA"}), TWireError);
    EXPECT_EQ(Publish(Service(), anna, {.Title = "alpha"}, id), id) << "its own title";
    // A later entry is expected to get a larger id.
    EXPECT_GT(Publish(Service(), boris, {.Title = "Beta"}), id);
}

TEST_F(ServiceCatalogTest, EachFilterShowsWhatItSays) {
    const TClientIdentity anna = TestUser("anna"), boris = TestUser("boris"), me = TestUser("me");
    const int annaPublic = Publish(Service(), anna, {.Title = "anna public"});
    const int annaPrivate = Publish(Service(), anna, {.Title = "anna private", .Public = false});
    const int borisHidden = Publish(Service(), boris, {.Title = "boris hidden"});
    const int borisOld = Publish(Service(), boris, {.Title = "boris old"});
    const int myPrivate = Publish(Service(), me, {.Title = "my private", .Public = false});
    const int myPublic = Publish(Service(), me, {.Title = "my public"});
    Rate(Service(), me, annaPublic, 5, "good");
    Rate(Service(), me, borisHidden, -1);
    Rate(Service(), anna, annaPublic, 2);

    // What a list shows must not depend on whether it came from the requests or from the file.
    std::map<int, std::map<int, std::string>> before;
    for (int filter = -1; filter <= 6; ++filter)
        before[filter] = List(Service(), me, filter);
    // Restart with no SQL, so every list is rebuilt from the file.
    Restart();
    for (int filter = -1; filter <= 6; ++filter)
        EXPECT_EQ(List(Service(), me, filter), before[filter]) << "filter " << filter;

    // borisOld's creation is moved two days back (2 × 86400 seconds) while stopped; only filter 6
    // tells it apart.
    Restart("UPDATE scripts SET created = created - 2 * 86400 WHERE id = " +
            std::to_string(borisOld));
    const struct {
        int Filter;
        std::set<int> Shown;
    } cases[] = {
        {-1, {borisHidden}},
        {0, {annaPublic, borisHidden, borisOld, myPrivate, myPublic}},
        {1, {annaPublic, borisOld, myPrivate, myPublic}},
        {2, {myPrivate, myPublic}},
        {3, {annaPublic, borisOld, myPublic}},
        {4, {annaPublic}},
        {5, {borisOld, myPrivate, myPublic}},
        {6, {annaPublic, myPrivate, myPublic}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(List(Service(), me, c.Filter)), c.Shown) << "filter " << c.Filter;

    const auto all = List(Service(), me, 0);
    // rating_you is the reader's own value: 5, -1 for hiding, 0 when never rated.
    EXPECT_EQ(IntField(all.at(annaPublic), "rating_you"), 5);
    EXPECT_EQ(IntField(all.at(borisHidden), "rating_you"), -1);
    EXPECT_EQ(IntField(all.at(borisOld), "rating_you"), 0);
    // The average counts anna's 2 and my 5: (2 + 5) / 2 = 3.50, with two decimals.
    EXPECT_EQ(Field(all.at(annaPublic), "rating_avg"), "3.50");
    EXPECT_EQ(IntField(all.at(annaPublic), "rating_cnt"), 2);
    // The -1 hide does not count as a rating.
    EXPECT_EQ(IntField(all.at(borisHidden), "rating_cnt"), 0) << "hiding is no rating";
    // The owner sees their private entry; the default list leaves out nothing of theirs.
    EXPECT_EQ(Ids(List(Service(), anna, 1)),
              (std::set<int>{annaPublic, annaPrivate, borisHidden, borisOld, myPublic}));
    // Filter 7 is outside the accepted range and is refused.
    EXPECT_THROW(List(Service(), me, 7), TWireError);
}

TEST_F(ServiceCatalogTest, RatingsHidingAndTheirRemoval) {
    const TClientIdentity anna = TestUser("anna"), boris = TestUser("boris"),
                          vera = TestUser("vera");
    const int id = Publish(Service(), anna, {.Title = "rated"});
    // Fetches this entry's ratings through scr_getrates, sent without identification.
    const auto rates = [&] {
        return Service().Call("scr_getrates", {"scr_id=" + std::to_string(id)}).Rows;
    };
    EXPECT_TRUE(rates().empty());
    // The notes, with quotes, CR LF and Cyrillic, travel escaped; res_code is only required not to
    // be negative.
    EXPECT_GE(Rate(Service(), boris, id, 4, "Неплохо, \"но\"\r\nдолго"), 0);
    EXPECT_GE(Rate(Service(), vera, id, 1, "bad"), 0);
    EXPECT_GE(Rate(Service(), boris, id, 5, "Лучше"), 0); // a second rating replaces the first
    std::string row = List(Service(), boris, 1).at(id);
    // boris's 5 replaced his 4, so the average is (5 + 1) / 2 = 3.00 over two ratings.
    EXPECT_EQ(Field(row, "rating_avg"), "3.00");
    EXPECT_EQ(IntField(row, "rating_cnt"), 2);
    EXPECT_EQ(IntField(row, "rating_you"), 5);
    auto list = rates();
    ASSERT_EQ(list.size(), 2u);
    std::map<std::string, std::string> byName;
    for (const std::string& r : list)
        byName[Field(r, "key_cl_name")] = r;
    EXPECT_EQ(IntField(byName.at("boris"), "rate"), 5);
    EXPECT_EQ(Field(byName.at("boris"), "notes"), "Лучше");
    EXPECT_EQ(Field(byName.at("vera"), "app_name"), "Pelko_6x45");
    EXPECT_EQ(Field(byName.at("vera"), "app_ver"), "0.1.0");
    TDateTime created;
    EXPECT_TRUE(ParseWireDate(Field(byName.at("vera"), "created"), created) && !created.IsNull());

    // Hiding takes the rating's place and is nobody else's business.
    Rate(Service(), vera, id, -1);
    // vera's -1 replaces her 1, so only boris's rating is still listed.
    EXPECT_EQ(rates().size(), 1u);
    EXPECT_EQ(List(Service(), vera, 1).count(id), 0u);
    // vera no longer sees the entry with filter 1 but finds it with filter -1, marked with her -1.
    EXPECT_EQ(IntField(List(Service(), vera, -1).at(id), "rating_you"), -1);
    row = List(Service(), boris, 1).at(id);
    // The average and count now cover boris's 5 alone.
    EXPECT_EQ(Field(row, "rating_avg"), "5.00");
    EXPECT_EQ(IntField(row, "rating_cnt"), 1);

    // Value 0 removes a reader's rating or hiding. With both removed, the average reads "0", not
    // "0.00".
    Rate(Service(), vera, id, 0);
    Rate(Service(), boris, id, 0);
    EXPECT_TRUE(rates().empty());
    row = List(Service(), vera, 1).at(id);
    EXPECT_EQ(IntField(row, "rating_you"), 0);
    EXPECT_EQ(IntField(row, "rating_cnt"), 0);
    EXPECT_EQ(Field(row, "rating_avg"), "0");
    // Rating an id that does not exist is refused.
    ExpectRefused("scr_setrate", With(boris, {"scr_id=999", "rate_value=3", "rate_notes="}));
}

TEST_F(ServiceCatalogTest, OnlyTheMailWithItsInstallationChangesAnEntryOrARating) {
    const TClientIdentity anna = TestUser("anna");
    const int id = Publish(Service(), anna, {.Title = "Anna's"});
    TClientIdentity annaElsewhere = anna;
    annaElsewhere.Hwdid = "hw-another-computer";
    TClientIdentity annaUpperCase = anna;
    annaUpperCase.Mail = "ANNA@Players.Test";
    const TClientIdentity boris = TestUser("boris");
    // boris with anna's installation id, showing that the installation id alone does not grant
    // ownership.
    const TClientIdentity borisWithAnnasSecret = TestUser("boris", anna.Hwdid);

    const std::string sid = std::to_string(id);
    // Each intruder's replace and delete are refused, and the database dump must be the same
    // before and after.
    for (const TClientIdentity& intruder : {boris, annaElsewhere, borisWithAnnasSecret}) {
        const std::string before = DumpDatabase(db_);
        ExpectRefused("scr_putscript", With(intruder, PublishFields({.Title = "Taken over"}, id)));
        ExpectRefused("scr_putscript", With(intruder, {"del_mode=1", "scr_id=" + sid}));
        EXPECT_EQ(DumpDatabase(db_), before) << intruder.Mail << " " << intruder.Hwdid;
    }
    // The mail matches without regard to case, so the upper-case mail with anna's installation
    // still owns the entry.
    EXPECT_EQ(Publish(Service(), annaUpperCase, {.Title = "Still Anna's"}, id), id);

    Rate(Service(), boris, id, 4, "mine");
    TClientIdentity borisElsewhere = boris;
    borisElsewhere.Hwdid = "hw-borrowed";
    const std::string before = DumpDatabase(db_);
    // From another installation boris can neither set, hide nor remove his rating, whatever the
    // value.
    for (const int value : {-1, 0, 1, 5})
        ExpectRefused("scr_setrate",
                      With(borisElsewhere, {"scr_id=" + sid, "rate_value=" + std::to_string(value),
                                            "rate_notes=forged"}));
    EXPECT_EQ(DumpDatabase(db_), before);
    EXPECT_EQ(IntField(List(Service(), boris, 1).at(id), "rating_you"), 4);
    // A rating belongs to mail and installation together, so the other installation sees none.
    EXPECT_EQ(IntField(List(Service(), borisElsewhere, 1).at(id), "rating_you"), 0);
    EXPECT_EQ(Delete(Service(), annaUpperCase, id), 0);
}

TEST_F(ServiceCatalogTest, ThePlainAndTheGzipListAreTheSameText) {
    // Enough entries for several blocks of the list, with the reader's own changes in some.
    const TClientIdentity anna = TestUser("anna"), me = TestUser("me");
    std::vector<int> ids;
    // Of the 150 entries, i = 7, 57 and 107 are mine, and 57 is private.
    for (int i = 0; i < 150; ++i)
        ids.push_back(Publish(Service(), i % 50 == 7 ? me : anna,
                              {.Title = "Entry " + std::to_string(i), .Public = i != 57}));
    // Rating 70, hiding 140 and deleting 100 make the lists differ by reader.
    Rate(Service(), me, ids[70], 3);
    Rate(Service(), me, ids[140], -1);
    Delete(Service(), anna, ids[100]);
    for (const int filter : {0, 1, 6}) {
        const std::string body = FormBody(With(me, {"fltid=" + std::to_string(filter)}));
        // The helper's reply body and the plain httplib reply are compared byte for byte for three
        // filters. The plain reply must carry no Content-Encoding.
        const std::string gzipped = Service().PostBody("scr_getlist", body);
        httplib::Client plainClient(Service().Url());
        const auto plain =
            plainClient.Post("/scripts/scr_getlist.php", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
        EXPECT_EQ(plain->body, gzipped) << "filter " << filter;
    }
    const auto rows = List(Service(), me, 1);
    // 150 less the deleted 100 and the hidden 140 gives 148; my private 57 stays because it is
    // mine.
    EXPECT_EQ(rows.size(), 148u); // less the deleted and the hidden one
    EXPECT_EQ(IntField(rows.at(ids[70]), "rating_you"), 3);
    EXPECT_EQ(Base64Field(rows.at(ids[57]), "title"), "Entry 57") << "my private one";
    // For anna, 150 less the deleted 100 and my private 57 gives 148; my hiding of 140 does not
    // touch her list.
    EXPECT_EQ(List(Service(), anna, 1).size(), 148u); // all but the deleted and my private
}

TEST_F(ServiceCatalogTest, SystemsArePublishedListedDownloadedAndDeleted) {
    const TClientIdentity anna = TestUser("anna"), boris = TestUser("boris");
    // Three combinations of six numbers, one per CR LF line.
    const std::string clist = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n02 03 04 05 06 07\r\n";
    // Posts a system through sys_putdata, where id 0 creates and an existing id replaces. nums
    // varies, and the combination list is escaped and then Base64-encoded.
    const auto put = [&](const TClientIdentity& who, int id, int nums) {
        return Service().Call(
            "sys_putdata",
            With(who, {"del_mode=0", "sys_id=" + std::to_string(id), "nums=" + std::to_string(nums),
                       "clen=6", "olap=3", "title=" + EscapeWireText("Система \"7\""),
                       "descr=" + EscapeWireText("три\r\nкомбинации"), "csize=3",
                       "clist=" + EncodeBase64(EscapeWireText(clist)),
                       "url=" + EscapeWireText("http://127.0.0.1/systems?id=7")}));
    };
    // A new system's id comes back in id_systems.
    const int id = IntField(put(anna, 0, 7).Rows.at(0), "id_systems");
    ASSERT_GT(id, 0);
    const auto list = [&](int comblen, int maxnums) {
        return Service()
            .Call("sys_getlist", With(boris, {"comblen=" + std::to_string(comblen),
                                              "maxnums=" + std::to_string(maxnums)}))
            .Rows;
    };
    auto rows = list(6, 45);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(IntField(rows[0], "id"), id);
    EXPECT_EQ(IntField(rows[0], "nums"), 7);
    EXPECT_EQ(IntField(rows[0], "olap"), 3);
    EXPECT_EQ(IntField(rows[0], "csize"), 3);
    EXPECT_EQ(Base64Field(rows[0], "title"), "Система \"7\"");
    EXPECT_EQ(Base64Field(rows[0], "descr"), "три\r\nкомбинации");
    EXPECT_EQ(Field(rows[0], "author"), "anna");
    EXPECT_EQ(Field(rows[0], "cl_mail"), anna.Mail);
    EXPECT_EQ(Field(rows[0], "url"), "http://127.0.0.1/systems?id=7");
    EXPECT_EQ(IntField(rows[0], "downloads"), 0);
    // A combination length of 5 leaves out this length-6 system, and a maximum of 6 numbers leaves
    // out one using 7.
    EXPECT_TRUE(list(5, 45).empty());
    EXPECT_TRUE(list(6, 6).empty());

    const TWireReply data = Service().Call("sys_getdata", {"sys_id=" + std::to_string(id)});
    // The combination list comes back exactly as sent, and fetching it counts one download.
    EXPECT_EQ(Base64Field(data.Rows.at(0), "clist"), clist);
    EXPECT_EQ(IntField(list(6, 45).at(0), "downloads"), 1);

    // boris may not replace anna's system; anna may, keeping the id.
    EXPECT_THROW(put(boris, id, 8), TWireError);
    EXPECT_EQ(IntField(put(anna, id, 8).Rows.at(0), "id_systems"), id);
    EXPECT_EQ(IntField(list(6, 45).at(0), "nums"), 8);
    const std::vector<std::string> remove = {"del_mode=1", "sys_id=" + std::to_string(id)};
    EXPECT_THROW(Service().Call("sys_putdata", With(boris, remove)), TWireError);
    // Deleting answers 0 in id_systems, and the system then drops out of the list.
    EXPECT_EQ(IntField(Service().Call("sys_putdata", With(anna, remove)).Rows.at(0), "id_systems"),
              0);
    EXPECT_TRUE(list(6, 45).empty());
}

} // namespace
} // namespace pelko::test
