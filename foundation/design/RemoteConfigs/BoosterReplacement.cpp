/*
 * Turns the remote booster list into a Plan, then rewrites reward lists by a map of retired
 * boosters. The two functions don't call each other: Read only proposes pairs, and the map
 * RewriteRewards follows comes from the caller. Neither changes its input.
 */
#include "foundation/design/RemoteConfigs/BoosterReplacement.h"

#include "engine/core/Log.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/design/RemoteConfigs/LooseJson.h"
#include "foundation/utils/EnumText.h"

#include <stdexcept>
#include <string>

namespace RemoteConfigs {

std::optional<BoosterReplacement::Plan> BoosterReplacement::Read(const nlohmann::json& root) {
    if (!root.is_array()) return std::nullopt;
    Plan plan;
    for (size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& element = root[i];
        // A nested list passes this check but has no members, so its id text is empty.
        if (LooseJson::IsBareValue(element)) {
            plan.Error = "BoostersInUse[" + std::to_string(i) + "]: expected an object, got " + element.type_name();
            return plan;
        }
        const std::string idText = LooseJson::ToText(LooseJson::Member(element, "Id"));
        SkillButtonID id{};
        if (!EnumText::TryParse(idText, id)) {
            engine::Log::Error("[DesignData] ApplyRemoteConfig: Invalid SkillButtonID " + idText);
            continue;
        }
        // Listed before Replace is looked at, so an entry whose replacement is refused below still
        // counts as in use.
        plan.InUse.push_back(id);
        const std::string replaceText = LooseJson::ToText(LooseJson::Member(element, "Replace"));
        SkillButtonID retired{};
        if (replaceText.empty() || !EnumText::TryParse(replaceText, retired) || retired == id) continue;
        bool duplicate = false;
        // The first claim wins: if two entries retire the same booster, only the earlier one
        // stands in for it.
        for (const auto& pending : plan.Pending) duplicate = duplicate || pending.first == retired;
        if (duplicate) {
            engine::Log::Error("[DesignData] ApplyRemoteConfig: Duplicate replacement for " + EnumText::Name(retired));
            continue;
        }
        plan.Pending.emplace_back(retired, id);
    }
    return plan;
}

std::vector<Design::Item> BoosterReplacement::RewriteRewards(const std::vector<Design::Item>& rewards,
                                                             const std::map<SkillButtonID, SkillButtonID>& replaced) {
    std::vector<Design::Item> rewritten;
    rewritten.reserve(rewards.size());
    for (const Design::Item& item : rewards) {
        if (Design::ItemIdUtils::IsBooster(item.Id)) {
            // One lookup without chaining: with A replaced by B and B by C, a line of A becomes B,
            // not C.
            auto it = replaced.find(Design::ItemIdUtils::ToSkillButtonID(item.Id));
            if (it != replaced.end()) {
                rewritten.push_back({Design::ItemIdUtils::ToItemId(it->second), item.Amount});
                continue;
            }
        }
        rewritten.push_back(item);
    }
    return rewritten;
}

} // namespace RemoteConfigs
