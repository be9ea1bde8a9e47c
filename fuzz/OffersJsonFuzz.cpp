// A remote value as the external-offers package reads it, with its own JSON
// reader, then as its configuration (main value and source values alike).
//  - Parse either yields a value or fails with its format error; nothing else escapes.
//  - TryParseObject agrees with Parse and never throws.
//  - What the game's bounded reader refuses for size or nesting, this reader refuses too.
//  - The configuration parser never fails, whatever the text.
#include "engine/core/BoundedJson.h"
#include "engine/core/JsonDepth.h"
#include "fuzz/support/FuzzSupport.h"
#include "offers/package/Configs/OffersConfigParser.h"
#include "offers/package/Configs/OffersJson.h"

#include <exception>

namespace {

using namespace Pemrak::ExternalOffers::Configs;

// Every key reads as the fuzzed text, so the sources and their rewards are parsed from it too.
class EveryKey final : public IRemoteConfigProvider {
public:
    explicit EveryKey(std::string text) : text(std::move(text)) {}
    std::optional<std::string> GetConfigValue(const std::string&) override { return text; }

private:
    std::string text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::string_view text = fuzz::Text(data, size);
    bool parsed = false;
    bool isObject = false;
    try {
        const OffersJsonValue value = OffersJson::Parse(text);
        parsed = true;
        isObject = value.GetKind() == OffersJsonValue::Kind::Object;
    } catch (const OffersJsonError&) {
    } catch (const std::exception& other) {
        fuzz::Fail(std::string("Parse let another error escape: ") + other.what());
    }
    fuzz::Check((OffersJson::TryParseObject(text) != nullptr) == isObject, "TryParseObject and Parse disagree");
    if (size > OffersJson::MaxBytes() || !engine::JsonWithinDepth(text, OffersJson::MaxDepth()))
        fuzz::Check(!parsed, "a text the bounded reader refuses was read");

    EveryKey provider{std::string(text)};
    const auto config = OffersConfigParser::Parse(&provider, nullptr);
    fuzz::Check(config.has_value() == isObject, "the configuration does not follow its main value");
    if (config) {
        for (const OfferSourceSettings& source : config->Sources)
            for (const OfferRewardGroup& group : source.RewardGroups) fuzz::Check(!group.EventIds.empty(), "a group without events");
        config->BuildCtaLinks();
    }
    return 0;
}
