// vorlanmere-record run as users run it, in a folder of its own per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../run_command.h"

namespace recorder_tool_test {

namespace fs = std::filesystem;

using test_support::ran;

// Runs a shell command, standard error joined to standard output.
inline ran run(const std::string& command) { return test_support::run_command(command); }

inline std::string recorder_command(const std::string& args) { return std::string(RECORDER_PROGRAM) + " " + args; }

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool tool_exists(const char* name) { return run(std::string("command -v ") + name).status == 0; }

class recorder_tool : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("recorder-test-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const char* name) const { return (dir / name).string(); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
    // Every file and folder under dir, hidden ones too, with its size
    // and content's hash: what a failed run must leave as it was.
    std::string disk() const {
        std::string listing;
        std::vector<fs::path> paths;
        for (const auto& e : fs::recursive_directory_iterator(dir)) paths.push_back(e.path());
        std::sort(paths.begin(), paths.end());
        for (const fs::path& p : paths) {
            listing += fs::relative(p, dir).string();
            if (fs::is_regular_file(p)) listing += " " + std::to_string(std::hash<std::string>{}(read_file(p)));
            listing += "\n";
        }
        return listing;
    }
    fs::path dir;
};

}  // namespace recorder_tool_test
