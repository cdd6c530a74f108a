/*
 * Checks the key-value store on real SQLite databases, one of them in memory and the rest on disk.
 * The file tests mostly write through one Store and read back through a second one on the same
 * path, so a value that had only reached memory would show up as missing. A plain sqlite3
 * connection plays the other program that locks the file or refuses writes, and a forked child
 * plays a process that dies straight after a write. Failed opens and failed writes are judged both
 * by the message and by what is left on disk.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace starhop::platform {
namespace {

namespace fs = std::filesystem;

// Members are initialised in declaration order, so scratch has to stay ahead of dir and path,
// which are built from it.
class StoreFileTest : public ::testing::Test {
  protected:
    test::ScratchDir scratch{"store"};
    const fs::path& dir = scratch.path();
    std::string path = (dir / "progress.db").string();
};

TEST(StoreTest, MissingValuesAndTypes) {
    Store s;
    ASSERT_TRUE(s.open(":memory:").is_ok());
    EXPECT_EQ(s.get_int("life_hero"), 0);
    EXPECT_EQ(s.get_string("world1_stars1_1"), "");
    EXPECT_FALSE(s.has_key("sound"));
    s.set_int("sound", 0);
    EXPECT_TRUE(s.has_key("sound")) << "a stored 0 is not a missing key";
    s.set_string("world2_stars2_4", "101");
    EXPECT_EQ(s.get_string("world2_stars2_4"), "101");
    EXPECT_EQ(s.get_int("world2_stars2_4"), 0) << "text read as int reads as missing";
    s.set_int("k", -7);
    s.set_int("k", 12);
    // The later write replaces the earlier one: -7, then 12, reads back as 12.
    EXPECT_EQ(s.get_int("k"), 12);
    s.delete_key("k");
    EXPECT_FALSE(s.has_key("k"));
    EXPECT_EQ(s.get_int("k"), 0);
}

TEST_F(StoreFileTest, EveryWriteSurvivesAReopen) {
    {
        Store s;
        ASSERT_TRUE(s.open(path).is_ok());
        s.set_int("life_hero", 4);
        s.set_string("world1_stars1_1", "011");
        s.set_int("gone", 1);
        // The delete has to reach the disk too, or the reopened store would still find the 1.
        s.delete_key("gone");
        // No close, no flush: the values must already be on disk.
    }
    Store again;
    ASSERT_TRUE(again.open(path).is_ok());
    EXPECT_EQ(again.get_int("life_hero"), 4);
    EXPECT_EQ(again.get_string("world1_stars1_1"), "011");
    EXPECT_FALSE(again.has_key("gone"));
}

TEST_F(StoreFileTest, WriteIsDurableWhenTheProcessDiesRightAfter) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit code alone: a gtest assertion here would only fail in the
    // child's copy of the test. Code 3 means that the store did not open.
    if (pid == 0) {
        Store s;
        if (!s.open(path).is_ok()) _exit(3);
        s.set_int("life_hero", 2);
        _exit(0);  // no destructors, no close
    }
    int status = 0;
    // Waiting first makes sure the write has been made and the child is gone before the parent
    // opens the same file.
    waitpid(pid, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Store s;
    ASSERT_TRUE(s.open(path).is_ok());
    EXPECT_EQ(s.get_int("life_hero"), 2);
}

TEST_F(StoreFileTest, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    {
        std::ofstream bad(path, std::ios::binary);
        bad << "this is not a database, but it is somebody's file";
    }
    Store s;
    ASSERT_TRUE(s.open(path).is_ok());
    EXPECT_NE(s.recovery_note().find(path), std::string::npos) << s.recovery_note();
    EXPECT_TRUE(fs::exists(path + ".corrupt-1")) << "nothing silently lost";
    s.set_int("sound", 1);
    Store again;
    ASSERT_TRUE(again.open(path).is_ok());
    EXPECT_EQ(again.get_int("sound"), 1);
    // The replacement is a valid database, so a later open has nothing to recover.
    EXPECT_TRUE(again.recovery_note().empty());
}

TEST_F(StoreFileTest, ALockedStoreIsWaitedForAndReportedButNeverSetAside) {
    {
        Store s;
        ASSERT_TRUE(s.open(path).is_ok());
        s.set_int("life_hero", 4);
    }
    // Another program holds the file locked for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    Store s;
    // Must be set before open, which is the call that waits. The short wait also keeps the test
    // quick.
    s.set_busy_wait_ms(50);
    Status st = s.open(path);
    EXPECT_FALSE(st.is_ok());
    EXPECT_NE(st.message().find("in use by another program"), std::string::npos) << st.message();
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode SQLite keeps the file lock after COMMIT, so it is closing the
    // connection that lets the store in. The same Store object can then retry after its failed
    // open.
    sqlite3_close(other);
    ASSERT_TRUE(s.open(path).is_ok());
    EXPECT_EQ(s.get_int("life_hero"), 4) << "the progress is still there once the lock is gone";
}

TEST_F(StoreFileTest, ARefusedWriteIsToldOnceAndSavedWithTheNextWriteThatGoesThrough) {
    Store s;
    ASSERT_TRUE(s.open(path).is_ok());
    std::vector<std::string> told;
    s.on_write_error([&](const std::string& m) { told.push_back(m); });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The trigger makes inserts into kv fail while reads still work. It is stored in the database
    // itself, so it has to be dropped; closing this connection would not remove it.
    ASSERT_EQ(
        sqlite3_exec(other,
                     "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    s.set_int("coins", 12);
    s.set_int("gems", 3);
    EXPECT_EQ(s.get_int("coins"), 12) << "kept in memory";
    // Two writes failed in a row but the callback ran once; a run of failures is reported only at
    // its start.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(path), std::string::npos);
    EXPECT_NE(told[0].find("refused"), std::string::npos) << told[0];
    EXPECT_FALSE(s.last_error().empty());
    sqlite3_exec(other, "DROP TRIGGER refuse;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // This write also carries the pending coins and gems to disk, and its success clears
    // last_error.
    s.set_int("life_hero", 4);
    EXPECT_TRUE(s.last_error().empty());
    Store again;
    ASSERT_TRUE(again.open(path).is_ok());
    EXPECT_EQ(again.get_int("coins"), 12);
    EXPECT_EQ(again.get_int("gems"), 3);
    EXPECT_EQ(again.get_int("life_hero"), 4);
}

TEST_F(StoreFileTest, AFolderIsRefusedAndLeftAlone) {
    Store s;
    Status st = s.open(dir.string());
    EXPECT_FALSE(st.is_ok());
    EXPECT_NE(st.message().find("is a folder"), std::string::npos) << st.message();
    EXPECT_TRUE(fs::is_directory(dir));
    // A folder cannot be opened as a database either, but it must not be treated as a corrupt file
    // and renamed.
    EXPECT_FALSE(fs::exists(dir.string() + ".corrupt-1"));
}

TEST_F(StoreFileTest, CreatesItsFolder) {
    // Neither a nor b exists yet, so open has to create both levels.
    std::string nested = (dir / "a" / "b" / "progress.db").string();
    Store s;
    ASSERT_TRUE(s.open(nested).is_ok());
    s.set_int("x", 1);
    EXPECT_TRUE(fs::exists(nested));
}

TEST(StoreTest, DefaultPathFollowsXdg) {
    test::ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
    EXPECT_EQ(Store::default_path(), "/tmp/xdg-test/starhop/progress.db");
}

}  // namespace
}  // namespace starhop::platform
