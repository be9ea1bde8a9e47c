#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkRegistry.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sdk_tests {

// A fresh data folder and a runtime on a manual clock for the local stand-ins.
class SdkFixture : public ::testing::Test {
protected:
    SdkFixture() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("tilvaro-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
        engine::MainThread::Clear();
        driver.LoadEmptyScene("T");
    }
    ~SdkFixture() override {
        sdk::JournalWriter::Flush();
        sdk::SdkRegistry::ResetAll();
        engine::MainThread::Clear();
        engine::DataFolder::Reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // The journal's lines as JSON, after everything appended so far is on disk.
    std::vector<nlohmann::json> Journal(const std::string& name) const {
        EXPECT_TRUE(sdk::JournalWriter::Flush());
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / name);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string JournalText(const std::string& name) const {
        EXPECT_TRUE(sdk::JournalWriter::Flush());
        std::ifstream in(folder / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Steps frames until the task ends; answers of the web client come from its own thread.
    template <class T>
    bool Finish(const engine::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            std::this_thread::yield();
        }
        return task.IsCompleted();
    }

    std::filesystem::path folder;
    testing_support::FrameDriver driver;
};

} // namespace sdk_tests
