// The remote-configuration document as the local service delivers it (a JSON
// object of key to text), copied into GameConfigController by its typed
// readers, as a successful fetch does.
//  - A key that is not delivered, or delivered as empty text, keeps its
//    design-time value.
//  - A number or flag is taken only when the text says exactly that value:
//    nothing is cut down to fit, nothing made up from text that is no number.
//  - The rewarded ad units handed over are the text's entries, trimmed, none empty.
#include "foundation/config/GameConfigKeys.h"
#include "foundation/config/RemoteConfigHooks.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RemoteDocument.h"

#include <cerrno>
#include <cstdlib>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Lower(std::string text) {
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return text;
}

// The whole text as one decimal number, read by the C library.
bool SaysNumber(const std::string& text, int32_t value) {
    const std::string number = Trimmed(text);
    if (number.empty() || number.find_first_of(" \t\n\r\f\v") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const long long read = std::strtoll(number.c_str(), &end, 10);
    return errno == 0 && end == number.c_str() + number.size() && read == value;
}

bool SaysFlag(const std::string& text, bool value) {
    static const std::vector<std::string> truths = {"1", "true", "t", "yes", "y", "on"};
    static const std::vector<std::string> falsehoods = {"0", "false", "f", "no", "n", "off"};
    const std::string word = Lower(text);
    for (const std::string& w : value ? truths : falsehoods)
        if (word == w) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::RemoteScene& remote = fuzz::RemoteScene::Get();
    const std::optional<sdk::RemoteConfigStore::Values> values = fuzz::RemoteScene::Parse(fuzz::Text(data, size));
    if (!values) return 0;

    GameConfigController& holder = *remote.Holder;
    holder.LoadDesignDefaults();
    std::vector<std::variant<std::string, bool, int32_t>> before;
    for (const GameConfigKeys::Key& key : GameConfigKeys::All())
        std::visit([&](auto field) { before.emplace_back(holder.*field); }, key.Field);

    std::vector<std::vector<std::string>> handedOver;
    RemoteConfigHooks::SetRvAdUnits = [&](const std::vector<std::string>& units) { handedOver.push_back(units); };
    sdk::SdkRegistry::Install(std::make_shared<fuzz::DocumentRemoteConfig>(*values));
    holder.ApplyRemoteConfigValues();
    RemoteConfigHooks::Reset();

    size_t index = 0;
    for (const GameConfigKeys::Key& key : GameConfigKeys::All()) {
        const std::string name(key.Name);
        auto found = values->find(name);
        const bool delivered = found != values->end() && !found->second.empty();
        std::visit(
            [&](auto field) {
                const auto& now = holder.*field;
                using Value = std::decay_t<decltype(now)>;
                const Value& was = std::get<Value>(before[index]);
                if (!delivered) {
                    fuzz::Check(now == was, name + " changed without a delivered value");
                } else if constexpr (std::is_same_v<Value, std::string>) {
                    fuzz::Check(now == found->second, name + " does not hold the delivered text");
                } else if constexpr (std::is_same_v<Value, bool>) {
                    fuzz::Check(now == was || SaysFlag(found->second, now), name + " took a flag its text does not say");
                } else {
                    fuzz::Check(now == was || SaysNumber(found->second, now),
                                name + " = " + std::to_string(now) + " is not the number \"" + found->second + "\"");
                }
            },
            key.Field);
        ++index;
    }

    const std::string& units = holder.RVAdUnits;
    fuzz::Check(handedOver.size() <= 1, "the ad units were handed over more than once");
    if (!handedOver.empty()) {
        size_t at = 0;
        for (const std::string& unit : handedOver.front()) {
            fuzz::Check(!unit.empty() && unit == Trimmed(unit) && unit.find(',') == std::string::npos,
                        "an ad unit is empty, untrimmed or holds a comma");
            at = units.find(unit, at);
            fuzz::Check(at != std::string::npos, "an ad unit is not in the delivered text, in order");
            at += unit.size();
        }
    }
    return 0;
}
