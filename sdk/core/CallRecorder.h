#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// What a fake SDK was asked, in order, so a test can check the order and
// content of what the game sent. Safe to use from several threads.
class CallRecorder {
public:
    struct Call {
        std::string Name;
        nlohmann::json Args;
    };

    void Record(std::string name, nlohmann::json args = nlohmann::json::object());

    std::vector<Call> Calls() const;
    // Only the calls with this name, in order.
    std::vector<Call> Calls(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Count(std::string_view name) const;
    // The latest call with this name; a call with a null Args when there is none.
    Call Last(std::string_view name) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Call> calls;
};

} // namespace sdk
