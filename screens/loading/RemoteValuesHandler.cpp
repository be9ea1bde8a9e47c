/*
 * Pushes freshly fetched remote values into the game's subsystems. Subscribe hooks Apply to the
 * holder's success event; Apply then builds the step list and passes each entry through
 * RunGuarded, which turns a thrown error into a log line. The steps look up their component, and
 * the holder's value where they need one, only when they run, so the list itself can be built
 * before those components exist. The reference to the last subscribed holder is the only state
 * kept between calls.
 */
#include "screens/loading/RemoteValuesHandler.h"

#include "engine/core/Log.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "liveops/InGameEventsManager.h"
#include "offers/AlmediaIntegration.h"
#include "offers/FluentIntegration.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/VybsIntegration.h"
#include "play/levels/LevelDesign.h"
#include "screens/loading/UpdateNotice.h"
#include "services/FirebaseManager.h"
#include "shop/AppLovinManager.h"
#include "shop/EventPopupManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/IAPDataManager.h"
#include "shop/OdeeoIntergration.h"

#include <exception>
#include <stdexcept>

namespace Controller {

namespace {

// A step whose component is missing stops there, as a failure of its own.
template <class T>
T& Require(T* component, const char* name) {
    // The text ends up as the reason in RunGuarded's log line: a missing DesignData gives "no
    // DesignData".
    if (component == nullptr) throw std::runtime_error(std::string("no ") + name);
    return *component;
}

GameConfigController& Holder() { return Require(GameConfigController::Instance(), "GameConfigController"); }

} // namespace

void RemoteValuesHandler::Subscribe(GameConfigController& holder) {
    // Adding Apply again for the same holder would run the whole list twice per fetch. A different
    // holder takes over the remembered place and gets its own subscription.
    if (IsSubscribedTo(holder)) return;
    subscribedTo = &holder;
    holder.OnRemoteConfigFetchSucceeded.Add([] { Apply(); });
}

bool RemoteValuesHandler::IsSubscribedTo(const GameConfigController& holder) { return subscribedTo.Get() == &holder; }

std::vector<RemoteValuesHandler::Step> RemoteValuesHandler::Steps() {
    using Darvost::Services::AppLovinManager;
    return {
        {"LevelDesign", [] { LevelDesign::LevelDesign::Instance().ApplyRemoteConfig(); }},
        {"DesignData", [] { Require(Design::DesignData::Instance(), "DesignData").ApplyRemoteConfig(); }},
        {"OdeeoIntergration",
         [] { Require(OdeeoIntergration::Instance(), "OdeeoIntergration").ApplyRemoteConfig(Holder().OdeeoConfig); }},
        {"TilvaroUserData", [] { TilvaroUserData::Instance().ApplyRemoteConfig(); }},
        {"MisplayHexIntegration",
         [] {
             Require(MisplayHexIntegration::Instance(), "MisplayHexIntegration").ApplyRemoteConfig(Holder().MistplayConfigV2);
         }},
        {"GMAImmersiveIntegration",
         [] {
             Require(GMAImmersiveIntegration::Instance(), "GMAImmersiveIntegration")
                 .ApplyRemoteConfig(Holder().GMAImmersiveAdConfig);
         }},
        {"InGameEventsManager",
         [] {
             Require(InGameEvents::InGameEventsManager::Instance(), "InGameEventsManager")
                 .ApplyRemoteConfig(Holder().IgnoreEventOfferIds);
         }},
        {"AlmediaIntegration", [] { AlmediaIntegration::Instance().ApplyRemoteConfig(Holder().AlmediaConfig); }},
        {"VybsIntegration", [] { VybsIntegration::Instance().ApplyRemoteConfig(Holder().VybsConfig); }},
        {"FluentIntegration", [] { FluentIntegration::Instance().ApplyRemoteConfig(Holder().FluentConfig); }},
        {"EventPopupManager", [] { EventPopupManager::Instance().ApplyRemoteConfig(Holder().ActiveEventPopups); }},
        {"AppLovinManager",
         [] {
             // With ads disabled the step ends here, which still counts as a success, and both
             // static ad settings keep the values they had.
             if (IAPDataManager::IsDisableAds()) return;
             const GameConfigController& holder = Holder();
             AppLovinManager::InterstitialFrequency = holder.interstitialFrequency;
             AppLovinManager::IsAppOpenAdEnabled = holder.enableAppOpenAd;
         }},
        {"Breadcrumb", [] { FirebaseManager::LogCrashlytics(AppliedBreadcrumb); }},
        {"ForceUpdate",
         [] {
             // Placed last, so the other steps have had their turn before the notice can appear.
             if (Holder().ForceUpdate) UpdateNotice::Request();
         }},
    };
}

bool RemoteValuesHandler::RunGuarded(const Step& step) {
    try {
        // An empty Run throws std::bad_function_call, which the first handler catches like any
        // other std::exception.
        step.Run();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(Tag) + "Remote values: " + step.Name + " failed: " + e.what() +
                           "; the next steps still run");
    } catch (...) {
        // What was thrown is not a std::exception, so there is no message to quote.
        engine::Log::Error(std::string(Tag) + "Remote values: " + step.Name + " failed; the next steps still run");
    }
    return false;
}

void RemoteValuesHandler::Apply() {
    // The result is not used: a failed step neither stops the loop nor is tried again before Apply
    // next runs.
    for (const Step& step : Steps()) RunGuarded(step);
}

void RemoteValuesHandler::ResetForTests() { subscribedTo.Reset(); }

} // namespace Controller
