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

// Turns parsed remote texts into new tuning values by the LooseJson rule. Each
// returns a complete new value (or throws), so a caller swaps it in whole or
// keeps what it had.
class TuningReader {
public:
    static ScoreSystemConfig ReadScoreSystemConfig(const nlohmann::json& root);
    static GameplayFeedbackSystemConfig ReadGameplayFeedbackSystemConfig(const nlohmann::json& root);
    static BlockColorConfig ReadBlockColorConfig(const nlohmann::json& root);
    static IntersAdConfig ReadIntersAdConfig(const nlohmann::json& root);

    // Only members above 0 replace the asset's values.
    static Design::StarterPackData ReadStarterPackConfig(const nlohmann::json& root, Design::StarterPackData current);
    static Design::OfferPopupData ReadOfferPopupConfig(const nlohmann::json& root, Design::OfferPopupData current);

    // A list of objects; null gives nothing, so the current list stays.
    static std::optional<std::vector<Design::CouponPresentConfig>> ReadCouponPresentConfigs(const nlohmann::json& root);

    // Nothing when the text is not a list. The last SHAKE entry sets the shake's blocks.
    static std::optional<BoosterConfig> ReadBoosterConfig(const nlohmann::json& root, BoosterConfig current);
};

} // namespace RemoteConfigs
