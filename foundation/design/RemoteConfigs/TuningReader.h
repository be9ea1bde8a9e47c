#pragma once

#include "foundation/design/CouponPresentConfig.h"
#include "foundation/design/OfferPopupData.h"
#include "foundation/design/RemoteConfigs/BlockColorConfig.h"
#include "foundation/design/RemoteConfigs/BoosterConfig.h"
#include "foundation/design/RemoteConfigs/GameplayFeedbackSystemConfig.h"
#include "foundation/design/RemoteConfigs/IntersAdConfig.h"
#include "foundation/design/RemoteConfigs/ScoreSystemConfig.h"
#include "foundation/design/StarterPackData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace RemoteConfigs {

// Reads parsed remote texts into the tuning values by the LooseJson rule,
// member by member in the text's order: a member that cannot be read throws,
// and what was assigned before it stays, as the remote block asks.
class TuningReader {
public:
    // A bare value as the whole text gives the written defaults.
    static void ReadScoreSystemConfig(const nlohmann::json& root, ScoreSystemConfig& config);
    static void ReadGameplayFeedbackSystemConfig(const nlohmann::json& root, GameplayFeedbackSystemConfig& config);
    static void ReadBlockColorConfig(const nlohmann::json& root, BlockColorConfig& config);
    static void ReadIntersAdConfig(const nlohmann::json& root, IntersAdConfig& config);

    // Only members above 0 replace the asset's values.
    static void ReadStarterPackConfig(const nlohmann::json& root, Design::StarterPackData& data);
    static void ReadOfferPopupConfig(const nlohmann::json& root, Design::OfferPopupData& data);

    // A list of objects, read whole by the object reader (an error gives no
    // list at all); null gives nothing, so the current list stays.
    static std::optional<std::vector<Design::CouponPresentConfig>> ReadCouponPresentConfigs(const nlohmann::json& root);

    // False when the text is not a list. The last SHAKE entry sets the shake's blocks.
    static bool ReadBoosterConfig(const nlohmann::json& root, BoosterConfig& config);
};

} // namespace RemoteConfigs
