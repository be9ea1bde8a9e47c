#include "shop/PromotionPopupManager.h"

#include "engine/platform/Preferences.h"

void PromotionPopupManager::Init() {
    shopFirstShowed = engine::Preferences::Instance().GetInt(ShopFirstShowedKey) == 1;
    gamePlayedCount = 9999;
}

void PromotionPopupManager::OnGameCompleted(GameMode, bool isWin) {
    winInLastGame = isWin;
    ++gamePlayedCount;
}
