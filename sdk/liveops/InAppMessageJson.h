#pragma once

#include "sdk/liveops/InAppMessage.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The JSON form of in-app messages, as the local stand-in's inbox file holds
// them and as its answers carry them (the format is in the README). Reading is
// strict about types and lenient about absence: a member of the wrong type
// refuses the whole message with the reason; a missing optional member stays
// absent. A message needs a non-empty Uuid and MessageId.
class InAppMessageJson {
public:
    static constexpr size_t MaxMessages = 256;
    static constexpr size_t MaxElements = 64;
    static constexpr size_t MaxTextLength = 4096;

    static std::optional<InAppMessage> Read(const nlohmann::json& json, std::string& error);
    static nlohmann::json Write(const InAppMessage& message);

    // A document of messages: {"Messages": [...]} or a bare array. Messages
    // that cannot be read are skipped, each with its reason in `errors`; a
    // document that is no JSON, too deep or too large reads as no messages
    // with one error.
    static std::vector<InAppMessage> ReadDocument(std::string_view text, std::vector<std::string>& errors);
};

} // namespace sdk
