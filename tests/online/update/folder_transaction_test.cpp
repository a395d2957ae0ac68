#include "online/update/folder_transaction.h"

#include "update_fixture.h"

#include "core/sys_io.h"

#include <csignal>

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::Put;
using test::Snapshot;

class FolderTransactionTest : public ::testing::Test {
  protected:
    test::TTempDir dir_;
    fs::path folder_ = dir_.file("prog"), source_ = dir_.file("new");

    void SetUp() override {
        fs::remove_all(folder_);
        fs::remove_all(source_);
        for (const char* name : {"a", "b", "sub/c", "d"})
            Put(folder_ / name, std::string("old ") + name);
        for (const char* name : {"a", "sub/c", "d/e", "f"}) // d: a file becomes a folder
            Put(source_ / name, std::string("new ") + name);
    }
    void Run() {
        TFolderTransaction files(folder_);
        files.Remove("b");
        files.Install(source_, {});
        files.Remove("sub/c");
        files.Commit();
    }
};

// A run killed after any of its writes (file blocks, flushes, renames, journal lines) is
// undone by the next one.
TEST_F(FolderTransactionTest, AKillAtAnyWriteIsUndoneByTheNextRun) {
    if (!FaultInjectionBuilt()) GTEST_SKIP() << "no fault injection in this build";
    GTEST_FLAG_SET(death_test_style, "fast"); // one thread here: a fork is enough
    const auto before = Snapshot(folder_);
    ArmFault({TFaultKind::Kill, 1 << 30});
    Run();
    const int writes = FaultWritesSeen();
    DisarmFault();
    EXPECT_EQ(ReadWholeFile(folder_ / "d/e"), "new d/e");
    EXPECT_FALSE(fs::exists(folder_ / "sub/c"));
    ASSERT_GT(writes, 10);
    for (int k = 1; k <= writes; ++k) {
        SetUp();
        EXPECT_EXIT(
            {
                ArmFault({TFaultKind::Kill, k});
                Run();
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_TRUE(TFolderTransaction::RecoverInterrupted(folder_)) << k;
        ASSERT_EQ(Snapshot(folder_), before) << "killed after write " << k;
    }
}

TEST_F(FolderTransactionTest, OnlyLinksStayingInsideThePackageAreTaken) {
    for (const auto& [target, taken] : std::vector<std::pair<std::string, bool>>{
             {"f", true}, {"d/../a", true}, {"../b", false}, {"/etc/passwd", false}}) {
        SetUp();
        fs::create_symlink(target, source_ / "link");
        const auto before = Snapshot(folder_);
        TFolderTransaction files(folder_);
        if (taken) {
            files.Install(source_, {});
            files.Commit();
            EXPECT_EQ(fs::read_symlink(folder_ / "link"), target);
        } else {
            EXPECT_THROW(files.Install(source_, {}), std::runtime_error) << target;
            EXPECT_TRUE(files.Rollback());
            EXPECT_EQ(Snapshot(folder_), before) << target;
        }
    }
}

} // namespace
} // namespace pelko
