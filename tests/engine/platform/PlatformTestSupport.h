/*
 * Gives the platform tests small helpers for environment variables, files and folder listings.
 * They use the standard library and POSIX calls directly instead of the engine's own file code, so
 * tests compare that code with an independent view of the disk.
 */
#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::test {

using TempFolder = testing_support::TempFolder;

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class EnvGuard {
public:
    EnvGuard(std::string name, std::optional<std::string> value) : name(std::move(name)) {
        // The parameter hides the member and has been moved from, so the name must be read through
        // this. The old value is copied into a string at once because a later setenv may
        // invalidate the pointer.
        if (const char* old = std::getenv(this->name.c_str())) previous = old;
        Apply(value);
    }
    ~EnvGuard() { Apply(previous); }
    // A copy would restore the variable a second time, possibly after another guard had changed
    // it.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::string name;
    // Stays nullopt when the variable was not set before, so that the destructor unsets it again.
    std::optional<std::string> previous;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The stream closes when the function returns, so the bytes can be read by then. Binary mode
    // and the explicit size keep zero bytes and line endings as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file, so a test
    // that cares must also check that it exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, sorted, so a test can see that no stray file was left behind.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Lists one level only, with folders and links among the names.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine::test
