/*
 * Starts the ads SDK, loads canvas ads per placement and shows them over a reference transform. A
 * request by placement is answered from _inGameAds or goes down through the ad unit overload to
 * RequestAd, which calls the SDK; ShowCanvasAd shows a cached entry at once or loads one against a
 * time-out. Requests reach the SDK only after both start-up steps begun in Start have finished.
 * SDK callbacks that need the component hold it weakly, since they may arrive after it is
 * destroyed.
 */
#include "shop/GMAImmersiveIntegration.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "foundation/utils/RemoteNumbers.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "services/AdjustManager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>
#include <stdexcept>

namespace {
sdk::InGameAdsSdk& Sdk() { return sdk::SdkRegistry::InGameAds(); }
constexpr const char* Tag = "[GMAImmersiveIntegration]";
} // namespace

void GMAImmersiveIntegration::Awake() {
    SingletonComponent<GMAImmersiveIntegration>::Awake();
    // Ad units filled in before Awake are kept, and the build settings are then not read.
    if (!_adUnits.empty()) return;
    auto settings = sdk::SdkSettings::Load("ads");
    if (auto units = settings.find("InGameAdUnits"); units != settings.end() && units->is_object())
        for (auto it = units->begin(); it != units->end(); ++it)
            if (it->is_string()) _adUnits.push_back({it.key(), it->get<std::string>(), {}});
}

void GMAImmersiveIntegration::Start() {
    if (IsDisabled) return;
    engine::Weak<GMAImmersiveIntegration> self = this;
    // The two start-up steps run one after the other, the second from the first one's callback.
    // IsInitialized turns true only after the second, and that is what RequestAd and the loading
    // screen's ad wait on.
    Sdk().Initialize([self] {
        if (!self) return;
        Sdk().InitializeInGameAds([self] {
            if (GMAImmersiveIntegration* integration = self.Get()) {
                integration->IsInitialized = true;
                engine::Log::Info(std::string(Tag) + " Immersive In-game Ads SDK initialized.");
            }
        });
    });
}

void GMAImmersiveIntegration::OnDestroy() {
    // Holders are shared with callers, so clearing the map alone could leave an ad alive; Destroy
    // ends it for the other owners too.
    for (auto& [placement, holder] : _inGameAds) holder->Destroy();
    _inGameAds.clear();
    SingletonComponent<GMAImmersiveIntegration>::OnDestroy();
}

void GMAImmersiveIntegration::SetRenderingCam(engine::Camera* camera) {
    // The camera is held twice, weakly here and by the SDK, so both are changed together; null
    // clears both.
    renderingCam = camera;
    Sdk().SetRenderingCamera(camera);
}

void GMAImmersiveIntegration::ApplyRemoteConfig(std::string_view remoteText) {
    if (remoteText.empty()) return;
    try {
        const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
        if (!json.is_object()) throw std::runtime_error("GMAImmersiveAdConfig is not a JSON object");
        // A missing key keeps the current value. An exception while reading the number skips the
        // assignment, so the old value stays then too.
        if (auto it = json.find("LevelEndScreenFrequency"); it != json.end())
            RemoteConfig.LevelEndScreenFrequency =
                RemoteNumbers::RequireInt32(*it, 0, std::numeric_limits<int32_t>::max(), "LevelEndScreenFrequency");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(Tag) + " ApplyRemoteConfig: " + e.what());
    }
}

GMAImmersiveIntegration::Holder GMAImmersiveIntegration::Entry(const std::string& placementId) const {
    auto it = _inGameAds.find(placementId);
    return it != _inGameAds.end() ? it->second : nullptr;
}

void GMAImmersiveIntegration::RequestAd(const std::string& adUnit, sdk::InGameAdsSdk::AspectRatio ratio,
                                        sdk::InGameAdsSdk::DisplayType type,
                                        std::function<void(std::shared_ptr<sdk::InGameAd>)> onAdLoaded,
                                        std::function<void(const std::string&)> onAdLoadFailed) {
    if (IsDisabled) {
        // Being switched off or not ready is reported as a load with a null ad, not through
        // onAdLoadFailed, so each onAdLoaded callback has to check for null.
        if (onAdLoaded) onAdLoaded(nullptr);
        return;
    }
    if (!IsInitialized) {
        engine::Log::Error(std::string(Tag) + " Immersive In-game Ads SDK is not initialized.");
        if (onAdLoaded) onAdLoaded(nullptr);
        return;
    }
    engine::Weak<GMAImmersiveIntegration> self = this;
    sdk::InGameAdsSdk::LoadCallbacks callbacks;
    callbacks.OnLoaded = [self, onAdLoaded](std::shared_ptr<sdk::InGameAd> ad) {
        // A new ad first hangs under the integration's own object; SetAdLayoutInfo moves it beside
        // the screen's reference when it is shown.
        if (GMAImmersiveIntegration* integration = self.Get(); integration && ad)
            ad->SetParent(&integration->GetGameObject());
        if (onAdLoaded) onAdLoaded(ad);
    };
    callbacks.OnImpression = [] { engine::Log::Info(std::string(Tag) + " Ad impression"); };
    callbacks.OnPaid = [](const sdk::InGameAdsSdk::AdValue& value) { RevenueReport(value, Tag); };
    callbacks.OnFailed = [onAdLoadFailed](const std::string& message) {
        if (onAdLoadFailed) onAdLoadFailed(message);
    };
    Sdk().LoadAd(adUnit, ratio, type, true, callbacks);
}

void GMAImmersiveIntegration::RequestCanvasAd(const std::string& adUnit, sdk::InGameAdsSdk::AspectRatio ratio,
                                              std::function<void(std::shared_ptr<sdk::InGameAd>)> onAdLoaded,
                                              std::function<void(const std::string&)> onAdLoadFailed) {
    RequestAd(adUnit, ratio, sdk::InGameAdsSdk::DisplayType::Canvas, std::move(onAdLoaded), std::move(onAdLoadFailed));
}

void GMAImmersiveIntegration::RequestCanvasAd(const std::string& placementId, std::function<void(Holder)> onAdLoaded,
                                              std::function<void()> onAdLoadFailed) {
    if (auto it = _inGameAds.find(placementId); it != _inGameAds.end()) {
        // An ad still waiting to be shown is handed out at once, before this call returns, and no
        // new load starts.
        if (!it->second->IsShown) {
            if (onAdLoaded) onAdLoaded(it->second);
            return;
        }
        // The shown ad goes before its replacement is requested, so the placement has no entry
        // while loading, nor after a failed load.
        it->second->Destroy();
        _inGameAds.erase(it);
    }
    const AdUnitData* unit = nullptr;
    for (const auto& entry : _adUnits)
        if (entry.Id == placementId) {
            unit = &entry;
            break;
        }
    if (unit == nullptr) {
        engine::Log::Error(std::string(Tag) + " No ad unit for placement: " + placementId);
        if (onAdLoadFailed) onAdLoadFailed();
        return;
    }
    engine::Weak<GMAImmersiveIntegration> self = this;
    RequestCanvasAd(
        unit->GetAdUnitId(), {1, 1},
        [self, placementId, onAdLoaded](std::shared_ptr<sdk::InGameAd> ad) {
            GMAImmersiveIntegration* integration = self.Get();
            Holder holder;
            if (integration && ad) {
                holder = std::make_shared<AdHolderData>(ad);
                // Two loads for one placement can overlap, since nothing marks a load as running.
                // The one that finishes last takes the slot, and the earlier ad is destroyed
                // rather than just dropped from the map.
                if (auto old = integration->_inGameAds.find(placementId); old != integration->_inGameAds.end())
                    old->second->Destroy();
                integration->_inGameAds[placementId] = holder;
            }
            // The holder is null when the load gave no ad or the integration is gone; ShowCanvasAd
            // turns that into a failure.
            if (onAdLoaded) onAdLoaded(holder);
            engine::Log::Info(std::string(Tag) + " Ad loaded: " + placementId);
        },
        [onAdLoadFailed](const std::string& message) {
            if (onAdLoadFailed) onAdLoadFailed();
            engine::Log::Error(std::string(Tag) + " Failed to load ad: " + message);
        });
}

void GMAImmersiveIntegration::ShowCanvasAd(const std::string& placementId, engine::Transform* reference,
                                           engine::Camera* camera, std::function<void()> onShowed,
                                           std::function<void()> onFailed) {
    // A cached entry is shown directly, so onShowed runs before this call returns and no timer is
    // started. IsShown is not looked at here; it only decides whether RequestCanvasAd reloads.
    if (Holder holder = Entry(placementId)) {
        if (camera != nullptr) SetRenderingCam(camera);
        SetAdLayoutInfo(holder->Ad.get(), reference);
        holder->ShowAd();
        if (onShowed) onShowed();
        return;
    }
    // The first of the load's answer and the time-out decides; the other finds it answered.
    auto answered = std::make_shared<bool>(false);
    // Every way to fail shares this one function, and the flag behind a shared pointer outlives
    // this call, so onFailed runs once at most.
    auto fail = [answered, onFailed, placementId](const char* why) {
        if (*answered) return;
        *answered = true;
        engine::Log::Warning(std::string(Tag) + " ShowCanvasAd: no ad shown for " + placementId + ": " + why);
        if (onFailed) onFailed();
    };
    // Unscaled time keeps the wait at five real seconds even when the game's time is slowed or
    // paused.
    GetRuntime().GetScheduler().After(
        ShowTimeOutSeconds, [fail] { fail("no answer in time"); }, engine::TimeKind::Unscaled);
    // A null reference gives an empty handle, so after a load the show fails as if the screen had
    // closed. With a cached ad a null reference merely skips the layout.
    engine::Weak<engine::GameObject> referenceObject = reference ? &reference->GetGameObject() : nullptr;
    engine::Weak<engine::Camera> cameraHandle = camera;
    engine::Weak<GMAImmersiveIntegration> self = this;
    RequestCanvasAd(
        placementId,
        [self, referenceObject, cameraHandle, onShowed, answered, fail](Holder holder) {
            // After a time-out the late ad is not shown. RequestCanvasAd has already put it in
            // _inGameAds with IsShown false, so the next show uses it without loading.
            if (*answered) return;
            engine::GameObject* object = referenceObject.Get();
            GMAImmersiveIntegration* integration = self.Get();
            // The screen may have closed while the ad loaded; the ad stays cached.
            if (object == nullptr || !object->ActiveInHierarchy() || integration == nullptr) {
                fail("the screen closed");
                return;
            }
            // Switched off, or asked before the SDK was ready.
            if (!holder) {
                fail("no ad");
                return;
            }
            *answered = true;
            if (engine::Camera* cam = cameraHandle.Get()) integration->SetRenderingCam(cam);
            SetAdLayoutInfo(holder->Ad.get(), &object->GetTransform());
            holder->ShowAd();
            if (onShowed) onShowed();
        },
        [fail] { fail("the load failed"); });
}

void GMAImmersiveIntegration::SetAdLayoutInfo(sdk::InGameAd* ad, const engine::Transform* reference) {
    if (ad == nullptr || reference == nullptr) return;
    // Anchors are relative to the parent, so the ad has to become a sibling of the reference for
    // the copied values to describe the same rectangle.
    ad->SetParent(reference->GetGameObject().Parent());
    const engine::Vector2 anchored = reference->AnchoredPosition();
    // The layout takes a single scale, so the reference's x scale stands for all axes.
    ad->SetLayout(reference->AnchorMin(), reference->AnchorMax(), reference->Pivot(),
                  engine::Vector3{anchored.x, anchored.y, reference->LocalPosition().z}, reference->LocalScale().x);
}

void GMAImmersiveIntegration::RevenueReport(const sdk::InGameAdsSdk::AdValue& value, const char* tag) {
    AdjustManager::LogAdRevenue(value);
    // The value is in millionths of the currency unit: 2500000 is logged as 2.500000. The ad
    // revenue call above gets the value unconverted.
    engine::Log::Info(std::string(tag) + " Ad paid event: " +
                      std::to_string(static_cast<float>(value.ValueMicros) / 1000000.f));
}
