#pragma once

#include "engine/core/HookSlot.h"
#include "engine/schedule/Routine.h"
#include "foundation/core/SingletonComponent.h"

#include <functional>
#include <string>

class AdjustManager;
class ByteBrewManager;
class FacebookManager;
class FirebaseManager;
class GameAnalyticsManager;
class IAdMediationManager;
class IRvController;
class InternetChecker;

// The service hub: one object for the whole run whose components are the
// outside-service managers. Started once by the loading sequence, it starts
// them in a fixed order, records the first launch and sends "open_app".
class DarvostServices : public SingletonComponent<DarvostServices> {
public:
    static constexpr const char* FirstOpenKey = "first_open";

    // True only during the very first launch; valid after Initialize.
    static inline bool IsFirstOpen = false;
    // The ad-format switches handed to the ad manager; all on until set.
    static inline bool adConfigAppOpen = true;
    static inline bool adConfigBanner = true;
    static inline bool adConfigInterstitial = true;
    static inline bool adConfigRewarded = true;

    // Where the acquisition network goes once attribution answers (the LiveOps
    // integration installs itself here at start-up).
    static inline engine::HookSlot<void(const std::string&)> UANetworkHandler{"DarvostServices::UANetworkHandler",
                                                                              "liveops"};

    static void SetAdConfig(bool appOpen, bool banner, bool interstitial, bool rewarded);

    void Initialize();

    // Found by Initialize among this object and its children.
    InternetChecker* internetChecker = nullptr;
    AdjustManager* adjustManager = nullptr;
    ByteBrewManager* byteBrewManager = nullptr;
    GameAnalyticsManager* gameAnalyticsManager = nullptr;
    FirebaseManager* firebaseManager = nullptr;
    FacebookManager* facebookManager = nullptr;
    IAdMediationManager* appLovinManager = nullptr;
    IRvController* RvController = nullptr;

protected:
    void Awake() override;

private:
    void InitializeServices();
    engine::Routine LogAdjustInfoToFirebase();
};
