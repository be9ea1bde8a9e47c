#pragma once

#include "foundation/GameMode.h"
#include "foundation/core/Common/Singleton.h"

// The after-game offer rules' counters for one launch: games finished since
// the last promotion and whether the last one was won.
class PromotionPopupManager : public Common::Singleton<PromotionPopupManager> {
public:
    static constexpr const char* ShopFirstShowedKey = "shop_first_showed";

    bool shopFirstShowed = false;
    // Starts high, so the first eligible game end of a launch shows a promotion.
    int gamePlayedCount = 9999;
    bool winInLastGame = false;

    // Every finished run.
    void OnGameCompleted(GameMode mode, bool isWin);

protected:
    void Init() override;
};
