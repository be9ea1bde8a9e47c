/*
 * Builds the offers configuration from several remote values. Parse reads the main value first,
 * because its offers pattern names the sources, and each source has a further value under its own
 * key. ParseSource and ParseAssets fill plain structs through the OffersJson getters, which supply
 * the defaults. Only a missing provider or an unusable main value gives no configuration; a bad
 * source value is warned about and left out.
 */
#include "offers/package/Configs/OffersConfigParser.h"

#include "offers/package/Configs/OffersJson.h"

#include <algorithm>
#include <set>

namespace Pemrak::ExternalOffers::Configs {

namespace {

std::string Trim(const std::string& text) {
    // The blanks .NET's Trim removes that can appear in configuration text.
    const char* blanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Calling an empty std::function throws, so a caller may pass no warning handler at all.
void Say(const OffersConfigParser::Warn& warn, const std::string& text) {
    if (warn) warn(text);
}

} // namespace

std::optional<OffersRemoteConfig> OffersConfigParser::Parse(IRemoteConfigProvider* provider, const Warn& warn) {
    if (provider == nullptr) return std::nullopt;
    const std::optional<std::string> main = provider->GetConfigValue(MainKey);
    if (!main || main->empty()) {
        Say(warn, "Missing 'external_offers_config' in Remote Config.");
        return std::nullopt;
    }
    // Must stay alive until the end of the main value's reading, since the arrays and objects
    // fetched below are pointers obtained through it.
    const auto root = OffersJson::TryParseObject(*main);
    if (!root) {
        Say(warn, "'external_offers_config' is not valid JSON.");
        return std::nullopt;
    }
    OffersRemoteConfig config;
    config.IsEnabled = OffersJson::GetBool(root.get(), "is_enabled", true);
    config.RepeatEveryNLevels = OffersJson::GetInt(root.get(), "repeat_every_n_levels", 0);
    config.TimeBetweenOffersSeconds = OffersJson::GetInt(root.get(), "time_between_offers_seconds", 0);
    config.CloseButtonDelaySeconds = OffersJson::GetFloat(root.get(), "close_button_delay_seconds", 0);
    if (const auto* pattern = OffersJson::GetArray(root.get(), "offers_pattern")) {
        for (const OffersJsonValue& entry : *pattern) {
            if (entry.GetKind() != OffersJsonValue::Kind::String) continue;
            // Entries that are blank after trimming are dropped; otherwise they would ask for a
            // value under the bare "_offer_config" key.
            std::string source = Trim(entry.AsString());
            if (!source.empty()) config.OffersPattern.push_back(std::move(source));
        }
    }
    if (const auto* placements = OffersJson::GetArray(root.get(), "level_placements")) {
        for (const OffersJsonValue& entry : *placements) {
            // An integer keeps its low 32 bits, as in GetInt, so 4294967297 becomes 1. A fraction
            // is cut toward zero and held at the int32 limits. Other kinds are skipped.
            if (entry.GetKind() == OffersJsonValue::Kind::Integer)
                config.LevelPlacements.push_back(static_cast<int32_t>(static_cast<uint32_t>(entry.AsInteger())));
            else if (entry.GetKind() == OffersJsonValue::Kind::Float)
                config.LevelPlacements.push_back(OffersJson::TruncateToInt(entry.AsFloat()));
        }
    }
    if (const OffersJsonObject* assets = OffersJson::GetObject(root.get(), "assets")) config.Assets = ParseAssets(*assets);

    // The pattern may repeat a source, and OffersPattern keeps the repeats. The set makes each
    // source's settings load, and its warning appear, only once.
    std::set<std::string> read;
    for (const std::string& sourceId : config.OffersPattern) {
        if (!read.insert(sourceId).second) continue;
        const std::string key = SourceConfigKey(sourceId);
        const std::optional<std::string> value = provider->GetConfigValue(key);
        if (!value || value->empty()) {
            Say(warn, "Missing '" + key + "' in Remote Config.");
            continue;
        }
        const auto object = OffersJson::TryParseObject(*value);
        if (!object) {
            Say(warn, "'" + key + "' is not valid JSON.");
            continue;
        }
        // Sources can be shorter than the pattern, so the two lists must not be matched by index.
        config.Sources.push_back(ParseSource(sourceId, *object));
    }
    return config;
}

OfferSourceSettings OffersConfigParser::ParseSource(const std::string& sourceId, const OffersJsonObject& object) {
    OfferSourceSettings source;
    source.SourceId = sourceId;
    source.IsEnabled = OffersJson::GetBool(&object, "is_enabled", true);
    source.InactiveDays = OffersJson::GetInt(&object, "inactive_days", 0);
    source.MaxCountPerSession = OffersJson::GetInt(&object, "max_count_per_session", 0);
    source.CtaLink = OffersJson::GetString(&object, "cta_link");
    if (const OffersJsonObject* rewards = OffersJson::GetObject(&object, "rewards")) {
        for (const auto& [name, value] : rewards->Members()) {
            OfferRewardGroup group;
            // The member name holds the event ids, joined by "&".
            group.EventIds = SplitEventIds(name);
            if (group.EventIds.empty()) continue;
            if (const OffersJsonValue::Array* entries = value.AsArray()) {
                for (const OffersJsonValue& entry : *entries) {
                    const OffersJsonObject* reward = entry.AsObject();
                    const std::optional<std::string> type = OffersJson::GetString(reward, "type");
                    // An entry that is not an object gives a null reward. The getter above accepts
                    // null and finds no type, so testing it afterwards is enough.
                    if (reward == nullptr || !type || type->empty()) continue;
                    group.Rewards.emplace_back(*type, OffersJson::GetLong(reward, "amount", 0));
                }
            }
            // The group is kept even when no reward was read. GetRewardGroup returns the first
            // match, so such a group still answers for its events.
            source.RewardGroups.push_back(std::move(group));
        }
    }
    if (const OffersJsonObject* links = OffersJson::GetObject(&object, "cta_links")) {
        for (const auto& [name, value] : links->Members()) {
            if (value.GetKind() != OffersJsonValue::Kind::String || value.AsString().empty()) continue;
            const std::string eventId = Trim(name);
            // Only the id is trimmed, not the link. When two names trim to the same id, the one
            // visited later wins.
            if (!eventId.empty()) source.EventCtaLinks[eventId] = value.AsString();
        }
    }
    return source;
}

OffersAssetsSettings OffersConfigParser::ParseAssets(const OffersJsonObject& object) {
    OffersAssetsSettings assets;
    const OffersJsonObject* o = &object;
    // The remote key differs from the field name.
    assets.UseAssetCatalogs = OffersJson::GetBool(o, "use_addressables", false);
    assets.Backend = OffersJson::GetString(o, "asset_backend");
    assets.R2BaseUrl = OffersJson::GetString(o, "r2_base_url");
    assets.R2BasePath = OffersJson::GetString(o, "r2_base_path");
    // The struct's own default is the fallback, so the optional is filled in either case and
    // value() cannot throw. Text that is present but empty replaces the default.
    assets.R2CatalogFile = OffersJson::GetString(o, "r2_catalog_file", assets.R2CatalogFile).value();
    assets.GitHubOwner = OffersJson::GetString(o, "github_owner");
    assets.GitHubRepo = OffersJson::GetString(o, "github_repo");
    assets.GitHubBranch = OffersJson::GetString(o, "github_branch", assets.GitHubBranch).value();
    assets.GitHubBasePath = OffersJson::GetString(o, "github_base_path");
    assets.GitHubCatalogFile = OffersJson::GetString(o, "github_catalog_file", assets.GitHubCatalogFile).value();
    assets.GitHubToken = OffersJson::GetString(o, "github_token");
    assets.PopupAddresses = ParseStringMap(OffersJson::GetObject(o, "popup_addresses"));
    assets.WidgetAddresses = ParseStringMap(OffersJson::GetObject(o, "widget_addresses"));
    return assets;
}

// An absent object and one without usable entries both give no map, so callers have one case to
// handle.
std::optional<OffersAssetsSettings::AddressMap> OffersConfigParser::ParseStringMap(const OffersJsonObject* object) {
    if (object == nullptr) return std::nullopt;
    OffersAssetsSettings::AddressMap map;
    for (const auto& [name, value] : object->Members())
        if (value.GetKind() == OffersJsonValue::Kind::String && !value.AsString().empty()) map[name] = value.AsString();
    if (map.empty()) return std::nullopt;
    return map;
}

// Splits at "&", trims each piece and drops blank ones: "a& b&&c" gives a, b and c. Order and
// duplicates are kept.
std::vector<std::string> OffersConfigParser::SplitEventIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        // For the last piece find returns npos, which min turns into the text's length.
        const size_t end = std::min(text.find('&', start), text.size());
        std::string id = Trim(text.substr(start, end - start));
        if (!id.empty()) ids.push_back(std::move(id));
        // Steps past the separator. After the last piece start is the length plus one, which ends
        // the loop: for "a&b" it goes 0, 2, 4.
        start = end + 1;
    }
    return ids;
}

} // namespace Pemrak::ExternalOffers::Configs
