#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "foundation/ItemId.h"
#include "foundation/core/SingletonComponent.h"
#include "offers/ExternalOffersInitParams.h"
#include "offers/OfferRewardGrant.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The game side of the external-offers package: it waits for the player's
// identity, starts the package with it, reports the package's events to
// analytics, grants and confirms the rewards it hands over, asks for an offer
// popup when the player comes back to the home or level-map screen from
// elsewhere, and keeps app-open ads away while the player is on a partner page.
class PemrakExternalOffersIntegration : public SingletonComponent<PemrakExternalOffersIntegration> {
public:
    static constexpr const char* AppId = "quellin_android";
    static constexpr const char* MainScene = "_Tilvaro/Scenes/Main";
    static constexpr const char* LevelMapScene = "_Tilvaro/Scenes/LevelMap";
    static constexpr double InitializeBudgetSeconds = 60;
    static constexpr double LaunchBudgetSeconds = 10;

    // The package's side, installed by the package: its start (true when it
    // started), its offer-popup request and its reward confirmation.
    struct Package {
        engine::HookSlot<bool(const Pemrak::ExternalOffers::ExternalOffersInitParams&)> Start{
            "PemrakExternalOffersIntegration::PackageHooks.Start", "offers"};
        engine::HookSlot<bool(const std::map<std::string, int>& callData)> TryShowOfferPopup{
            "PemrakExternalOffersIntegration::PackageHooks.TryShowOfferPopup", "offers"};
        engine::HookSlot<void(const Pemrak::ExternalOffers::OfferRewardGrant&)> ConfirmRewardGranted{
            "PemrakExternalOffersIntegration::PackageHooks.ConfirmRewardGranted", "offers"};
    };
    static Package PackageHooks;
    // Shows the received items (the rewards popup); the screens install it.
    static inline engine::HookSlot<void(const std::vector<Design::Item>&)> ShowRewards{
        "PemrakExternalOffersIntegration::ShowRewards", "screens"};

    engine::Weak<engine::GameObject> _popupsRoot;
    engine::Weak<engine::GameObject> _widgetsRoot;

    // Waits (at most 60 s in all) for the attribution manager and the identity, then starts the package.
    engine::Task<engine::Unit> Initialize();
    // Waits up to 10 s for the active scene to be `loadedScene`, then handles its arrival.
    engine::Task<engine::Unit> SetupAfterAppLaunchComplete(const std::string& loadedScene);
    void TryShowOfferPopup();

    // The package's events.
    void OnOfferRewardsReceived(const std::vector<Pemrak::ExternalOffers::OfferRewardGrant>& grants);
    void OnOfferPopupOpened(const std::string& source, const std::string& eventId);
    void OnOfferPopupCtaClicked(const std::string& source, const std::string& eventId);
    void OnOfferWidgetClicked(const std::string& source, const std::string& eventId);
    void OnActiveEventsFetched();
    void OnErrorOccurred(const std::string& key, const std::string& message);

    // The navigation's scene events.
    void OnSceneStartLoading(const std::string& scenePath);
    void OnSceneLoaded(const std::string& scenePath);

    bool HasPackage() const { return packageStarted; }
    std::optional<Pemrak::ExternalOffers::ExternalOffersInitParams> LastInitParams;
    bool IsAppOpenBlocked() const { return _checkEnableAOA; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    // Grants the items and notes the grant's claim ids in the record; saving and acknowledging follow.
    std::vector<Design::Item> GrantAndConfirm(const Pemrak::ExternalOffers::OfferRewardGrant& grant);
    static bool AlreadyGranted(const Pemrak::ExternalOffers::OfferRewardGrant& grant);
    void StartPackage();
    void SendOfferEvent(const std::string& name, const std::string& source, const std::string& eventId);

    bool packageStarted = false;
    int _lastLevelCompleted = 0;
    std::string _sceneLoadedFrom;
    bool _checkEnableAOA = false;
    engine::Ticks startTicks = 0;
    uint64_t loadStartedId = 0;
    uint64_t sceneLoadedId = 0;
};
