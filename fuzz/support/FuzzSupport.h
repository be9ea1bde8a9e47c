#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares, under libFuzzer and under the replay driver.
namespace fuzz {

// Ends the run as a crash, so libFuzzer and the replay driver both keep the input.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: log lines are no longer echoed (captures still see them),
// and the data folder and the preferences are bound to a scratch folder of
// this process, removed again at exit.
void SetUpProcess();
const std::filesystem::path& ScratchFolder();

// Removes every file of the scratch folder except the preferences file.
void ClearScratchFolder();

} // namespace fuzz
