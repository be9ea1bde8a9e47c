/*
 * Subscribes to ad impressions before starting GameAnalytics, so the subscription is in place from
 * the start.
 */
#include "services/GameAnalyticsManager.h"

#include "sdk/analytics/GameAnalyticsSdk.h"
#include "sdk/core/SdkRegistry.h"

void GameAnalyticsManager::Initialize() {
    auto& gameAnalytics = sdk::SdkRegistry::GameAnalytics();
    gameAnalytics.SubscribeToAdImpressions();
    gameAnalytics.Initialize();
}
