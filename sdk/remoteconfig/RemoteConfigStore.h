#pragma once

#include "sdk/remoteconfig/ConfigValue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The three layers of values a remote-configuration client keeps: fetched
// (waiting for activation), active, and in-app defaults. Main thread only.
class RemoteConfigStore {
public:
    using Values = std::map<std::string, std::string>;

    // Deeper documents are refused: no remote text may exhaust the stack of later copies.
    static constexpr size_t MaxDepth = 64;

    // A JSON object of key to text; a value that is not text is kept as its
    // JSON text. Nothing (and `problem` says why) for anything else.
    static std::optional<Values> ParseDocument(std::string_view text, std::string& problem);

    void SetFetched(Values values);
    // True when fetched values were waiting; they become the active ones.
    bool Activate();
    void SetDefaults(Values values) { defaults = std::move(values); }
    ConfigValue Get(const std::string& key) const;

private:
    Values fetched;
    bool fetchedWaiting = false;
    Values active;
    Values defaults;
};

} // namespace sdk
