#include "platform/store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace starhop::platform {
namespace {

namespace fs = std::filesystem;

class StoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("starhop_store_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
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
    if (pid == 0) {
        Store s;
        if (!s.open(path).is_ok()) _exit(3);
        s.set_int("life_hero", 2);
        _exit(0);  // no destructors, no close
    }
    int status = 0;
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
    EXPECT_TRUE(again.recovery_note().empty());
}

TEST_F(StoreFileTest, CreatesItsFolder) {
    std::string nested = (dir / "a" / "b" / "progress.db").string();
    Store s;
    ASSERT_TRUE(s.open(nested).is_ok());
    s.set_int("x", 1);
    EXPECT_TRUE(fs::exists(nested));
}

TEST(StoreTest, DefaultPathFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Store::default_path(), "/tmp/xdg-test/starhop/progress.db");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace starhop::platform
