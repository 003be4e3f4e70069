// Files written whole or not at all, as the recorder, the PNG writer and
// the kit write them: what is on disk after a write that succeeded, after
// one that failed, and for names that are not plain files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "../file_folder.h"
#include "base/output_file.h"

namespace {

namespace fs = std::filesystem;

struct output_file_test : file_test::fresh_folder {};

mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes beyond `bytes` fail with EFBIG while it lives, as on a full disk.
class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~file_size_limit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    rlimit old_{};
    void (*old_signal_)(int) = nullptr;
};

TEST_F(output_file_test, a_file_is_replaced_whole_with_the_mode_of_a_new_file) {
    const std::string file = path("texts.cpp");
    std::ofstream(file) << "the older file, longer than the new one";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    ASSERT_TRUE(base::write_whole_file(file, "new", error)) << error;
    EXPECT_EQ(contents(file), "new");
    struct stat s {};
    ASSERT_EQ(stat(file.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, new_file_mode());
    EXPECT_EQ(files(), 1) << "no temporary file left";
}

TEST_F(output_file_test, a_failure_leaves_the_older_file_whole_and_nothing_of_its_own) {
    const std::string file = path("keep.txt");
    std::ofstream(file) << "the user's own";
    std::string error;
    {
        const file_size_limit limit(4096);
        EXPECT_FALSE(base::write_whole_file(file, std::string(100'000, 'x'), error));
    }
    EXPECT_EQ(error, file + ": File too large");
    // Discarded after part of it was written, as an interrupted run is.
    base::output_file out;
    ASSERT_TRUE(out.open(file, error)) << error;
    std::fputs("half of a file", out.stream());
    out.discard();
    EXPECT_EQ(contents(file), "the user's own");
    EXPECT_EQ(files(), 1) << "no temporary file left";
}

// The link stays a link, and the file it names is replaced, whole or not
// at all like any other: a link to the board's picture updates the
// picture, and a failure leaves the picture as it was.
TEST_F(output_file_test, a_link_is_followed_and_stays_a_link) {
    std::ofstream(path("real.png")) << "old";
    fs::create_symlink("real.png", dir / "link.png");
    std::string error;
    ASSERT_TRUE(base::write_whole_file(path("link.png"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(contents(path("real.png")), "new");
    {
        const file_size_limit limit(4096);
        EXPECT_FALSE(base::write_whole_file(path("link.png"), std::string(100'000, 'x'), error));
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(contents(path("real.png")), "new");
    EXPECT_EQ(files(), 2) << "no temporary file left";
}

// A pipe (like a device) is written where it is: renaming over it would
// put a plain file in its place.
TEST_F(output_file_test, a_pipe_is_written_in_place_and_stays_a_pipe) {
    const std::string pipe = path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_TRUE(base::write_whole_file(pipe, "through the pipe", error)) << error;
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 16);
    close(reader);
    EXPECT_STREQ(got, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(files(), 1);
}

// Standard output is a program's choice, never the meaning of a name it
// was given: a picture saved as "-" is a file of that name.
TEST_F(output_file_test, a_dash_names_a_file_and_not_standard_output) {
    const fs::path was = fs::current_path();
    fs::current_path(dir);
    std::string error;
    testing::internal::CaptureStdout();
    const bool written = base::write_whole_file("-", "a file's bytes", error);
    const std::string out = testing::internal::GetCapturedStdout();
    fs::current_path(was);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(out, "");
    EXPECT_EQ(contents(path("-")), "a file's bytes");
    EXPECT_EQ(files(), 1);
}

TEST_F(output_file_test, names_that_take_no_file_are_refused_with_their_reason) {
    fs::create_directory(dir / "folder");
    const std::string folder = path("folder");
    struct c {
        std::string path, error;
    };
    const c cases[] = {
        {folder, folder + ": is a directory"},
        {folder + "/", std::string("'").append(folder).append("/' is not a file name")},
        {"", "'' is not a file name"},
        {path("missing/x.txt"), path("missing/x.txt") + ": No such file or directory"},
    };
    for (const c& k : cases) {
        std::string error;
        EXPECT_FALSE(base::write_whole_file(k.path, "x", error)) << k.path;
        EXPECT_EQ(error, k.error);
    }
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ(files(), 1);
}

}  // namespace
