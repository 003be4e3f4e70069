// A fresh folder for each test that writes files, removed after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace file_test {

struct fresh_folder : testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vorlanmere-files-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // How many entries the folder holds.
    int files() const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
};

}  // namespace file_test
