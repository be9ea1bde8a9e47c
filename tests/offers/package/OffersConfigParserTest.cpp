/*
 * Checks how remote configuration text becomes an OffersRemoteConfig. The parser asks a provider
 * for the main value, then for one further value per source named in the pattern, and reports
 * problems through a callback. A map stands in for the remote service and counts the reads, while
 * the fixture collects the warnings, so a test sets Values, calls Parse and compares the result
 * with both records. An empty optional means that no usable main value was found.
 */
#include "offers/package/Configs/OffersConfigParser.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Pemrak::ExternalOffers::Configs;

class MapProvider final : public IRemoteConfigProvider {
public:
    std::map<std::string, std::string> Values;
    std::map<std::string, int> Reads;
    // A key that is not in the map gives nullopt, which differs from a key with empty text. The
    // read is counted before the lookup, so misses count as well.
    std::optional<std::string> GetConfigValue(const std::string& key) override {
        ++Reads[key];
        auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

class OffersConfigParserTest : public ::testing::Test {
protected:
    std::optional<OffersRemoteConfig> Parse() {
        // Warnings are appended and not cleared between calls, so a test that parses twice sees
        // both runs in order.
        return OffersConfigParser::Parse(&provider, [this](const std::string& text) { warnings.push_back(text); });
    }
    MapProvider provider;
    std::vector<std::string> warnings;
};

TEST_F(OffersConfigParserTest, AnEmptyObjectIsManagedModeWithEveryDefault) {
    provider.Values["external_offers_config"] = "{}";
    auto config = Parse();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->IsEnabled);
    EXPECT_TRUE(config->OffersPattern.empty() && config->LevelPlacements.empty() && config->Sources.empty());
    EXPECT_EQ(config->CloseButtonDelaySeconds, 0);
    EXPECT_FALSE(config->Assets);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(OffersConfigParserTest, AMissingOrBrokenMainValueIsManualModeWithItsWarning) {
    EXPECT_FALSE(Parse());
    // An array is well-formed JSON, but the main value has to be an object, so it gets the same
    // warning as broken text.
    provider.Values["external_offers_config"] = "[1]";
    EXPECT_FALSE(Parse());
    EXPECT_EQ(warnings, (std::vector<std::string>{"Missing 'external_offers_config' in Remote Config.",
                                                  "'external_offers_config' is not valid JSON."}));
    // With no provider the result is empty as well, and a null warning callback is accepted.
    EXPECT_FALSE(OffersConfigParser::Parse(nullptr, nullptr));
}

TEST_F(OffersConfigParserTest, PatternPlacementsAndSourcesReadAsConfigured) {
    // Pattern names are trimmed, and the empty text and the number 3 are dropped, while the second
    // "alpha" stays. In the placements 2.9 is cut to 2, and "7" and null are left out.
    provider.Values["external_offers_config"] =
        R"({"is_enabled":"false","offers_pattern":[" alpha ","",3,"beta","alpha","gamma"],
            "level_placements":[5,2.9,"7",null,10],"close_button_delay_seconds":1.5})";
    // The key "e1&& e2 " is split at the ampersands, trimmed and freed of its empty part, giving
    // e1 and e2. The key "&" has no event left, so its group vanishes and two of three remain. A
    // reward without a type is dropped, but one without an amount stays with 0.
    provider.Values["alpha_offer_config"] = R"({"rewards":{"e1&& e2 ":[{"type":"Coin","amount":2.7},{"amount":3},{"type":"undo"}],
        "&":[{"type":"Coin","amount":1}],"e3":{"type":"Coin"}},"cta_link":"https://a/{adid}","cta_links":{" e1 ":"https://e1"}})";
    provider.Values["beta_offer_config"] = "oops";
    auto config = Parse();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->IsEnabled) << "a string is not a boolean";
    EXPECT_EQ(config->OffersPattern, (std::vector<std::string>{"alpha", "beta", "alpha", "gamma"}));
    EXPECT_EQ(config->LevelPlacements, (std::vector<int32_t>{5, 2, 10}));
    EXPECT_FLOAT_EQ(config->CloseButtonDelaySeconds, 1.5f);
    EXPECT_EQ(provider.Reads["alpha_offer_config"], 1) << "read once although named twice";
    EXPECT_EQ(warnings, (std::vector<std::string>{"'beta_offer_config' is not valid JSON.",
                                                  "Missing 'gamma_offer_config' in Remote Config."}));
    // Sources whose value is broken or missing are left out here, although their names stay in the
    // pattern.
    ASSERT_EQ(config->Sources.size(), 1u);
    const OfferSourceSettings& alpha = config->Sources[0];
    ASSERT_EQ(alpha.RewardGroups.size(), 2u);
    EXPECT_EQ(alpha.RewardGroups[0].EventIds, (std::vector<std::string>{"e1", "e2"}));
    ASSERT_EQ(alpha.RewardGroups[0].Rewards.size(), 2u);
    EXPECT_EQ(alpha.RewardGroups[0].Rewards[0].Amount, 2);
    EXPECT_EQ(alpha.RewardGroups[0].Rewards[1].Type, "undo");
    EXPECT_EQ(alpha.RewardGroups[0].Rewards[1].Amount, 0);
    EXPECT_TRUE(alpha.RewardGroups[1].Rewards.empty()) << "an object value gives a group without rewards";
    auto links = config->BuildCtaLinks();
    ASSERT_TRUE(links);
    // The general link is keyed by the source id, an event's link by source, dot and trimmed event
    // id. The {adid} placeholder is still unresolved.
    EXPECT_EQ(*links, (std::map<std::string, std::string>{{"alpha", "https://a/{adid}"}, {"alpha.e1", "https://e1"}}));
}

TEST_F(OffersConfigParserTest, AssetsSettingsKeepTheirDefaultsAndDropEmptyAddresses) {
    provider.Values["external_offers_config"] =
        R"({"assets":{"use_addressables":true,"asset_backend":"r2","popup_addresses":{"a.e1":"","a.e2":"p2"},"widget_addresses":{"x":""}}})";
    auto config = Parse();
    ASSERT_TRUE(config && config->Assets);
    EXPECT_TRUE(config->Assets->UseAssetCatalogs);
    EXPECT_EQ(config->Assets->R2CatalogFile, "catalog_live.json");
    EXPECT_EQ(config->Assets->GitHubBranch, "main");
    EXPECT_EQ(config->Assets->PopupAddresses, (std::map<std::string, std::string>{{"a.e2", "p2"}}));
    // Dropping the single empty address leaves nothing, and the result is an absent map, not an
    // empty one.
    EXPECT_FALSE(config->Assets->WidgetAddresses);
}

} // namespace
