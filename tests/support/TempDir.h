#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder per test, named after it and the process, removed when the test ends. A
// store kept in it keeps its best games beside it, so no test sees another's files, nor
// another run's on the same machine.
struct TempDir {
    std::filesystem::path path;

    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "wexmoor-";
        name += info ? std::string(info->test_suite_name()) + "-" + info->name() : "outside-a-test";
        name += "-" + std::to_string(getpid());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
};
