/*
 * Plays simulated audio ads as timed entries, with an optional icon on screen and a journal line
 * for the start and end. Placements must be created after initialisation has finished; ShowAd then
 * starts a numbered play, draws the icon and schedules EndPlay. Links and icons are weak
 * references to scene objects, looked up by placement and tested for null before use.
 */
#include "sdk/ads/LocalAudioAds.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {

namespace {
constexpr const char* JournalName = "audio_ads.jsonl";
}

LocalAudioAds::LocalAudioAds() {
    playSeconds = SdkSettings::Number(SdkSettings::Load("ads"), "LocalAudioAdSeconds", 15);
    // The negated test catches NaN as well as zero and negative values, which a plain "<= 0" would
    // let NaN slip past.
    if (!(playSeconds > 0)) playSeconds = 15;
}

void LocalAudioAds::Initialize(const std::string& appKey) {
    std::weak_ptr<LocalAudioAds> self = weak_from_this();
    const bool hasKey = !appKey.empty();
    SdkScheduler::Soon([self, hasKey] {
        auto sdk = self.lock();
        if (!sdk) return;
        if (!hasKey) {
            sdk->OnInitializationFailed.Invoke(1, "No app key is set");
            return;
        }
        sdk->initialized = true;
        sdk->OnInitializationFinished.Invoke();
    });
}

void LocalAudioAds::CreateAudioIconAd(const std::string& placementId) {
    // A request made before the scheduled initialisation answer has run is dropped, not queued.
    if (initialized && !placementId.empty()) placements.insert(placementId);
}

bool LocalAudioAds::IsAdAvailable(const std::string& placementId) const {
    return initialized && placements.count(placementId) > 0;
}

void LocalAudioAds::LinkIconToRect(const std::string& placementId, engine::GameObject& rect, IconPosition,
                                   engine::Canvas*, IconSizing) {
    links[placementId] = &rect;
    // A play under way moves to the new screen's rectangle.
    if (playing.count(placementId) > 0) DrawIcon(placementId);
}

engine::GameObject* LocalAudioAds::Icon(const std::string& placementId) const {
    auto it = icons.find(placementId);
    return it != icons.end() ? it->second.Get() : nullptr;
}

void LocalAudioAds::DrawIcon(const std::string& placementId) {
    // The old icon is destroyed before a new one is made, even when no rectangle is left to draw
    // in, so a placement has at most one entry in icons.
    if (engine::GameObject* old = Icon(placementId)) old->GetRuntime().Destroy(*old);
    icons.erase(placementId);
    auto link = links.find(placementId);
    engine::GameObject* rect = link != links.end() ? link->second.Get() : nullptr;
    if (rect == nullptr) return;
    // Flexible sizing: the icon fills the rectangle it is pinned to.
    engine::GameObject& icon = rect->CreateChild(IconName);
    engine::Transform& transform = icon.GetTransform();
    transform.SetAnchors({0, 0}, {1, 1});
    transform.SetSizeDelta({0, 0});
    engine::Image& image = icon.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::Named("audio_ad"));
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    icons[placementId] = &icon;
}

void LocalAudioAds::ShowAd(const std::string& placementId) {
    if (!IsAdAvailable(placementId)) return;
    // The counter is shared by all placements and tells timers apart. If plays 1 and 2 of one
    // placement overlap, playing holds 2; the timer for 1 finds a mismatch and returns, and the
    // timer for 2 ends the play.
    const int play = ++plays;
    playing[placementId] = play;
    DrawIcon(placementId);
    // Written after DrawIcon, so "drawn" reflects the result. A placement without a linked
    // rectangle still plays and is journaled with drawn false.
    JournalWriter::Append(JournalName, {{"event", "play"}, {"placement", placementId}, {"seconds", playSeconds},
                                        {"drawn", Icon(placementId) != nullptr}});
    engine::Log::Info("[LocalAudioAds] ShowAd: icon ad playing");
    std::weak_ptr<LocalAudioAds> self = weak_from_this();
    SdkScheduler::After(playSeconds, [self, placementId, play] {
        if (auto sdk = self.lock()) sdk->EndPlay(placementId, play);
    });
}

void LocalAudioAds::EndPlay(const std::string& placementId, int play) {
    auto it = playing.find(placementId);
    // A later show of the same placement has its own end.
    if (it == playing.end() || it->second != play) return;
    playing.erase(it);
    if (engine::GameObject* icon = Icon(placementId)) icon->GetRuntime().Destroy(*icon);
    icons.erase(placementId);
    JournalWriter::Append(JournalName, {{"event", "complete"}, {"placement", placementId}});
}

void LocalAudioAds::RemoveAd(const std::string& placementId) {
    placements.erase(placementId);
    // Erasing the entry makes the pending EndPlay return early, so a removed play gets "removed"
    // and no "complete". The link stays, so a placement created again can draw in the same
    // rectangle.
    if (playing.erase(placementId) > 0) JournalWriter::Append(JournalName, {{"event", "removed"}, {"placement", placementId}});
    if (engine::GameObject* icon = Icon(placementId)) icon->GetRuntime().Destroy(*icon);
    icons.erase(placementId);
}

} // namespace sdk
