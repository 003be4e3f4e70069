// Files held back until a run succeeds: moved into place all together,
// or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "feature/recording/held_files.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct held_files_test : testing::Test {
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() / ("held-files-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "old.txt") << "older";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes `text` to where `held` keeps the file `name` for now.
    std::string hold(recorder::held_files& held, const char* name, const char* text) {
        std::string error;
        const std::string now = held.place_for((dir / name).string(), error);
        // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions
        // returning void.
        EXPECT_FALSE(now.empty()) << error;
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // commit can move the file.
        std::ofstream(now) << text;
        return now;
    }
    // Directory iteration also yields names that begin with a dot, so a hidden folder left behind
    // raises the count.
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(held_files_test, nothing_shows_until_the_commit_and_then_everything) {
    recorder::held_files held;
    hold(held, "old.txt", "newer");
    hold(held, "new.txt", "new");
    EXPECT_EQ(contents(dir / "old.txt"), "older");
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
    std::string error;
    ASSERT_TRUE(held.commit(error)) << error;
    EXPECT_EQ(contents(dir / "old.txt"), "newer");
    EXPECT_EQ(contents(dir / "new.txt"), "new");
    EXPECT_EQ(entries(), 2u) << "no hidden folder left";
}

TEST_F(held_files_test, a_move_that_fails_puts_every_older_file_back) {
    recorder::held_files held;
    hold(held, "old.txt", "newer");
    hold(held, "blocked", "new");
    // Something took the second name while the run went on.
    fs::create_directory(dir / "blocked");
    // A directory with something in it cannot be replaced by renaming a file onto it, so this move
    // has to fail.
    std::ofstream(dir / "blocked" / "inside") << "theirs";
    std::string error;
    EXPECT_FALSE(held.commit(error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    held.discard();
    EXPECT_EQ(contents(dir / "old.txt"), "older");
    EXPECT_EQ(contents(dir / "blocked" / "inside"), "theirs");
    EXPECT_EQ(entries(), 2u) << "nothing of the run's own left";
}

TEST_F(held_files_test, retired_files_go_with_the_commit_and_come_back_when_it_fails) {
    std::ofstream(dir / "frame-7.png") << "an earlier run's";
    std::ofstream(dir / "frame-8.png") << "an earlier run's";
    std::string error;
    {
        recorder::held_files held;
        hold(held, "old.txt", "newer");
        ASSERT_TRUE(held.retire((dir / "frame-7.png").string(), error)) << error;
        ASSERT_TRUE(held.retire((dir / "frame-8.png").string(), error)) << error;
        // This rename throws unless the file is still under its own name, so it also shows that
        // retire() leaves files in place until the commit.
        fs::rename(dir / "frame-8.png", dir / "taken");   // gone while the run went on
        EXPECT_FALSE(held.commit(error));
        EXPECT_NE(error.find("frame-8.png"), std::string::npos) << error;
    }
    EXPECT_EQ(contents(dir / "old.txt"), "older");
    EXPECT_EQ(contents(dir / "frame-7.png"), "an earlier run's");
    // The three are old.txt, frame-7.png and taken; no discard() was called, so leaving the scope
    // did the clean-up.
    EXPECT_EQ(entries(), 3u) << "nothing of the run's own left";
    recorder::held_files held;
    hold(held, "old.txt", "newer");
    ASSERT_TRUE(held.retire((dir / "frame-7.png").string(), error)) << error;
    ASSERT_TRUE(held.commit(error)) << error;
    EXPECT_EQ(contents(dir / "old.txt"), "newer");
    EXPECT_FALSE(fs::exists(dir / "frame-7.png"));
    EXPECT_EQ(entries(), 2u);
}

TEST_F(held_files_test, a_discarded_run_removes_what_it_wrote_and_the_folder_it_made) {
    {
        recorder::held_files held;
        std::string error;
        ASSERT_TRUE(held.make_directory((dir / "made").string(), error)) << error;
        hold(held, "made/frame-0.png", "frame");
        hold(held, "old.txt", "newer");
    }   // discarded as it goes
    EXPECT_EQ(contents(dir / "old.txt"), "older");
    // Only old.txt remains, so the folder "made" went along with the frame held inside it.
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
