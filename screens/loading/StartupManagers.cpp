/*
 * Builds the launch managers as inactive root objects, fills in their settings and links, and then
 * wakes the roots in the order they were created. A local Roots helper records each root, so the
 * order of the blocks in Create is also the wake order. Roots made with Kept get a component that
 * carries them across scene loads, while those made with Plain leave that to their own components.
 * The returned struct holds plain pointers to the components; it owns none of them, and dropping
 * it destroys nothing.
 */
#include "screens/loading/StartupManagers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "liveops/InGameEventsManager.h"
#include "offers/IdentityIdsHelper.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/PemrakExternalOffersIntegration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/popups/PopupLayout.h"
#include "screens/loading/SaveNotice.h"
#include "screens/loading/UpdateNotice.h"
#include "services/AdjustManager.h"
#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/ByteBrewManager.h"
#include "services/DarvostServices.h"
#include "services/EventTracker.h"
#include "services/FIAMIntegration.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/GameAnalyticsManager.h"
#include "services/InternetChecker.h"
#include "services/connectivity/UICheckInternet.h"
#include "services/connectivity/UICheckInternetBuilder.h"
#include "services/fiam/FIAMManager.h"
#include "services/SocialManager.h"
#include "engine/audio/AudioSource.h"
#include "shell/audio/BackgroundMusic.h"
#include "shell/popups/GameVersionInfo.h"
#include "shell/widgets/KeepAcrossScenes.h"
#include "shop/AppLovinManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/IAPManager.h"
#include "shop/OdeeoIntergration.h"
#include "shop/RvController.h"

#include <vector>

namespace {
// Roots are made inactive and woken together at the end, in order, so each
// wakes with its scene data set even in a scene that is already loaded.
class Roots {
public:
    explicit Roots(engine::Scene& scene) : scene(scene) {}
    engine::GameObject& Plain(const std::string& name) {
        engine::GameObject& root = scene.CreateObject(name);
        // Must come before the caller adds components: on an active object in a loaded scene they
        // could wake before their fields are set.
        root.SetActive(false);
        // The position in this list decides when the root wakes.
        made.push_back(&root);
        return root;
    }
    // A root that survives scene loads whether or not its components keep it themselves.
    engine::GameObject& Kept(const std::string& name) {
        engine::GameObject& root = Plain(name);
        // Added before the caller's own components, so it is the first component on the root.
        root.AddComponent<KeepAcrossScenes>();
        return root;
    }
    void WakeAll() {
        for (engine::GameObject* root : made) root->SetActive(true);
    }

private:
    engine::Scene& scene;
    std::vector<engine::GameObject*> made;
};
} // namespace

namespace {
// The integration's own canvas, kept with it across scenes: offer popups over
// every screen, and the widgets node that waits there between scenes.
PemrakExternalOffersIntegration& ExternalOffersRoots(engine::GameObject& root) {
    // The children made below belong to this root and so share its canvas.
    root.AddComponent<engine::Canvas>().SetSortOrder(StartupManagers::ExternalOffersSortOrder);
    engine::GameObject& popups = PopupLayout::Stretched(root, "OfferPopups");
    engine::GameObject& widgets = PopupLayout::Centred(root, "OfferWidgets", StartupManagers::OfferWidgetsSize);
    engine::VerticalLayoutGroup& column = widgets.AddComponent<engine::VerticalLayoutGroup>();
    column.ChildAlignment = engine::TextAnchor::UpperCenter;
    // The gap lies between neighbours, so three widgets use two gaps, 48 of the column's 620
    // height.
    column.Spacing = 24;
    column.ChildForceExpandWidth = false;
    column.ChildForceExpandHeight = false;
    // WakeAll activates only the roots it has listed, so this child keeps its own inactive state
    // after the root wakes.
    widgets.SetActive(false);
    PemrakExternalOffersIntegration& integration = root.AddComponent<PemrakExternalOffersIntegration>();
    // Both nodes are assigned while the root is still inactive, so the integration finds them when
    // it wakes.
    integration._popupsRoot = &popups;
    integration._widgetsRoot = &widgets;
    return integration;
}
} // namespace

StartupManagers StartupManagers::Create(engine::Scene& scene, const Options& options) {
    StartupManagers made;
    // Keeps a reference to the scene and lives only for this call; WakeAll has to run before it
    // goes away.
    Roots roots(scene);

    // Trusted time first: its blocking request runs when the scene wakes, and the date manager hooks it.
    engine::GameObject& time = roots.Kept("TrustedTime");
    made.Clock = &time.AddComponent<UnbiasedTimeByHttp>(options.TrustedTime, options.TimeClient);
    // Shares the clock's object and is added after it, so the two are kept across scenes together.
    made.Dates = &time.AddComponent<DateTimeManager>();

    engine::GameObject& version = roots.Kept("GameVersionInfo");
    made.Version = &version.AddComponent<GameVersionInfo>();
    // Set after the component is added but before WakeAll, so the version is already there when
    // the component wakes.
    made.Version->BuildVersion = options.BuildVersion;
    made.Version->BuildNumber = options.BuildNumber;

    // The service hub keeps itself; the managers it starts are found among its children.
    engine::GameObject& hub = roots.Plain("DarvostServices");
    made.Hub = &hub.AddComponent<DarvostServices>();
    hub.AddComponent<InternetChecker>();
    hub.AddComponent<AdjustManager>();
    // Children made from the hub are not in the Roots list: they become active with the hub and
    // stay with it across scene loads. A manager moved out of the hub would need a root of its
    // own.
    engine::GameObject& analytics = hub.CreateChild("Analytics");
    analytics.AddComponent<ByteBrewManager>();
    analytics.AddComponent<GameAnalyticsManager>();
    made.Firebase = &analytics.AddComponent<FirebaseManager>();
    analytics.AddComponent<FacebookManager>();
    analytics.AddComponent<AnalyticsManager>();
    engine::GameObject& ads = hub.CreateChild("Ads");
    made.Ads = &ads.AddComponent<Darvost::Services::AppLovinManager>();
    made.Rewarded = &ads.AddComponent<Darvost::Services::RvController>();

    // Comes before the remote-configuration holder, so the design data wakes before the holder
    // does.
    made.Design = &roots.Kept("DesignData").AddComponent<Design::DesignData>();

    GameConfigController& remote = roots.Plain("GameConfigController").AddComponent<GameConfigController>();
    // This root is made with Plain, so being kept across scene loads rests on this setting; it has
    // to be made before the holder wakes.
    remote.SetDontDestroyOnLoad(true);
    made.RemoteConfig = &remote;

    made.Messaging = &roots.Kept("FIAMIntegration").AddComponent<FIAMIntegration>();
    made.MessageManager = &roots.Plain("FIAMManager").AddComponent<FIAMManager>();
    made.NoConnection = &UICheckInternetBuilder::Build(roots.Plain("UICheckInternet"));

    // The native and audio ads share one root, so they wake and are kept as a pair.
    engine::GameObject& inGameAds = roots.Kept("InGameAds");
    made.NativeAds = &inGameAds.AddComponent<GMAImmersiveIntegration>();
    made.AudioAds = &inGameAds.AddComponent<OdeeoIntergration>();

    made.Store = &roots.Kept("IAPManager").AddComponent<IAPManager>();

    engine::GameObject& reports = roots.Kept("GameServices");
    made.Analytics = &reports.AddComponent<AnalyticController>();
    made.Social = &reports.AddComponent<SocialManager>();
    made.Achievements = &reports.AddComponent<EventTracker>();

    made.InGameEvents = &roots.Plain("InGameEventsManager").AddComponent<InGameEvents::InGameEventsManager>();
    made.Identity = &roots.Plain("IdentityIdsHelper").AddComponent<IdentityIdsHelper>();
    made.ExternalOffers = &ExternalOffersRoots(roots.Plain("PemrakExternalOffersIntegration"));
    made.LoyaltyMeter = &roots.Kept("MisplayHexIntegration").AddComponent<MisplayHexIntegration>();

    // Both notices keep their own root in Awake, which works only while they have no parent; as
    // children of another object they would depend on that object being kept.
    made.Notice = &roots.Plain("UpdateNotice").AddComponent<UpdateNotice>();
    // No pointer is returned for this one, as its notice state is static and reached through
    // static functions.
    roots.Plain("SaveNotice").AddComponent<SaveNotice>();

    // One music for the whole run, so it plays on through every scene change.
    engine::GameObject& music = roots.Kept("BackgroundMusic");
    // The source is added and put on the music bus before the music component joins it on the same
    // object.
    music.AddComponent<engine::AudioSource>().Bus = engine::AudioBus::Music;
    made.Music = &music.AddComponent<Corvend::BackgroundMusic>();
    // Has to stay the last step: a root created after it would remain inactive, and a field set
    // after it could come too late for the component's wake-up.
    roots.WakeAll();
    return made;
}
