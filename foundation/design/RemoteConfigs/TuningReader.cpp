/*
 * Copies members of parsed remote texts into tuning structs, through small helpers that join the
 * LooseJson lookup, the conversion and the path for errors. The readers follow different rules for
 * what is absent. Score, feedback, colour and interstitial settings are overwritten field by
 * field, with absent members becoming 0 or false. Starter pack and offer popup values change only
 * for positive numbers, and the two list readers check their entries one by one.
 */
#include "foundation/design/RemoteConfigs/TuningReader.h"

#include "foundation/SkillButtonID.h"
#include "foundation/design/RemoteConfigs/LooseJson.h"
#include "foundation/utils/EnumText.h"

#include <stdexcept>
#include <string>

namespace RemoteConfigs {
namespace {

using nlohmann::json;

// Builds the path of a list element, so an error can name it, as in "BoosterConfig[2]".
std::string At(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// The key serves both as the lookup name and as the end of the error path, as in
// "BlockColorConfig.min_block_colors".
int32_t Int(const json& root, const char* key, const std::string& path) {
    return LooseJson::ToInt(LooseJson::Member(root, key), path + "." + key);
}
bool Flag(const json& root, const char* key, const std::string& path) {
    return LooseJson::ToBool(LooseJson::Member(root, key), path + "." + key);
}

// An element of a list of objects: a list reads as an object without members, a bare value is an error.
void RequireEntry(const json& element, const std::string& path) {
    if (LooseJson::IsBareValue(element)) throw std::runtime_error(path + ": expected an object, got " + element.type_name());
}

} // namespace

void TuningReader::ReadScoreSystemConfig(const json& root, ScoreSystemConfig& config) {
    // A bare value and an empty object differ: the text 5 restores BaseScorePerLine to 100, while
    // {} has no members and sets it to 0.
    if (LooseJson::IsBareValue(root)) {
        config = {};
        return;
    }
    const std::string path = "JourneyScoreSystemConfig";
    config.BaseScorePerLine = Int(root, "base_score_row_col_clear", path);
    config.EnableCombo = Flag(root, "combo_enabled", path);
    config.MoveToResetCombo = Int(root, "amount_of_moves_to_reset_combo", path);
    config.FullGridClearScore = Int(root, "full_grid_clear_bonus", path);
}

void TuningReader::ReadGameplayFeedbackSystemConfig(const json& root, GameplayFeedbackSystemConfig& config) {
    if (LooseJson::IsBareValue(root)) {
        config = {};
        return;
    }
    const std::string path = "GameplayFeedbackSystemConfig";
    // Fields left out are not kept from before: a text with only "feedback_thresholds" turns both
    // flags off and sets the particle threshold to 0.
    config.EnableCombo = Flag(root, "combo_feedback_enabled", path);
    config.EnablePerformance = Flag(root, "performance_feedback_enabled", path);
    config.FeedbackThreshold = Int(root, "feedback_thresholds", path);
    config.FeedbackParticleThreshold = Int(root, "feedback_particles_min_threshold", path);
}

void TuningReader::ReadBlockColorConfig(const json& root, BlockColorConfig& config) {
    if (LooseJson::IsBareValue(root)) {
        config = {};
        return;
    }
    const std::string path = "BlockColorConfig";
    // Naming only one bound sets the other to 0, not to its written default of 3 or 6.
    config.MinColor = Int(root, "min_block_colors", path);
    config.MaxColor = Int(root, "max_block_colors", path);
}

void TuningReader::ReadIntersAdConfig(const json& root, IntersAdConfig& config) {
    // The written defaults here are both 0, so a bare value and an empty object end in the same
    // result.
    if (LooseJson::IsBareValue(root)) {
        config = {};
        return;
    }
    const std::string path = "IntersAdShowAt";
    config.ShowAtJourneyLevel = Int(root, "JourneyLevel", path);
    config.ShowAtClassicPlayTimes = Int(root, "ClassicPlayTimes", path);
}

void TuningReader::ReadStarterPackConfig(const json& root, Design::StarterPackData& data) {
    const std::string path = "StarterPackConfig";
    // A bare value needs no branch of its own: it yields no members, each reads as 0, and nothing
    // is replaced. Fractions are cut first, so 0.5 also counts as 0 and keeps the current value.
    if (const int32_t classic = Int(root, "ClassicPlaytimes", path); classic > 0) data.ClassicPlaytimesActive = classic;
    if (const int32_t journey = Int(root, "JourneyLevel", path); journey > 0) data.JourneyLevelActive = journey;
    // Read as a float, so 1.5 hours keeps its half.
    if (const float hours = LooseJson::ToFloat(LooseJson::Member(root, "LimitedTime"), path + ".LimitedTime"); hours > 0)
        data.LimitedTime = hours;
}

void TuningReader::ReadOfferPopupConfig(const json& root, Design::OfferPopupData& data) {
    const std::string path = "OfferPopupConfig";
    if (const int32_t classic = Int(root, "FirstShowAtClassicPlayTimes", path); classic > 0) data.ClassicPlaytimesActive = classic;
    if (const int32_t journey = Int(root, "FirstShowAtJourneyLevel", path); journey > 0) data.JourneyLevelActive = journey;
    // A remote 0 cannot clear the repeat count; it leaves the current one standing.
    if (const int32_t repeat = Int(root, "RepeatAfterGameplays", path); repeat > 0) data.RepeatAfterGameplays = repeat;
}

std::optional<std::vector<Design::CouponPresentConfig>> TuningReader::ReadCouponPresentConfigs(const json& root) {
    // Must come before the list check, which would throw for null.
    if (root.is_null()) return std::nullopt;
    const std::string path = "CouponPresentConfigs";
    if (!root.is_array()) throw std::runtime_error(path + ": expected a list, got " + root.type_name());
    std::vector<Design::CouponPresentConfig> configs;
    for (size_t i = 0; i < root.size(); ++i) {
        const json& element = root[i];
        const std::string at = At(path, i);
        // Stricter than RequireEntry: a nested list is refused too, not read as an entry without
        // members.
        if (!element.is_object()) throw std::runtime_error(at + ": expected an object, got " + element.type_name());
        Design::CouponPresentConfig config;
        if (const json* id = LooseJson::Member(element, "CouponId")) {
            // A number is refused instead of being turned into text, as ToText would do. A missing
            // or null id leaves the field as the struct starts it.
            if (!id->is_string()) throw std::runtime_error(at + ".CouponId: expected text, got " + id->type_name());
            config.CouponId = id->get<std::string>();
        }
        if (const json* days = LooseJson::Member(element, "PresentDays")) {
            if (!days->is_array()) throw std::runtime_error(at + ".PresentDays: expected a list, got " + days->type_name());
            // A null day reads as 0 and still takes its place, so the list keeps its length.
            // Errors name the day, as in "CouponPresentConfigs[0].PresentDays[2]".
            for (size_t d = 0; d < days->size(); ++d)
                config.PresentDays.push_back(LooseJson::ToInt(&(*days)[d], At(at + ".PresentDays", d)));
        }
        config.IapBoughtTimesRequirement = Int(element, "IapBoughtTimesRequirement", at);
        configs.push_back(std::move(config));
    }
    return configs;
}

bool TuningReader::ReadBoosterConfig(const json& root, BoosterConfig& config) {
    if (!root.is_array()) return false;
    const std::string path = "BoosterConfig";
    for (size_t i = 0; i < root.size(); ++i) {
        const json& element = root[i];
        const std::string at = At(path, i);
        RequireEntry(element, at);
        SkillButtonID id{};
        // Other boosters are skipped before their block count is read, so a malformed count there
        // does not throw. A bare entry throws wherever it stands, even after a SHAKE entry has
        // already been applied.
        if (!EnumText::TryParse(LooseJson::ToText(LooseJson::Member(element, "Id")), id) || id != SkillButtonID::SHAKE)
            continue;
        // A SHAKE entry without this member sets the count to 0.
        config.ShakeBlastedBlocks = Int(element, "NumBlocksToBeRemoved", at);
    }
    // True means only that the text was a list; an empty one, or one without SHAKE, leaves
    // `config` untouched.
    return true;
}

} // namespace RemoteConfigs
