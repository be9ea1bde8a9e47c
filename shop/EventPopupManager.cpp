/*
 * Decides when event popups, image-only campaigns and the loyalty intro open, based on counters
 * that OnGameCompleted advances. ApplyRemoteConfig supplies the active event ids, and
 * CheckAndShowEventPopups matches them with the built-in configs before it turns to campaigns and
 * then to the intro.
 */
#include "shop/EventPopupManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "foundation/core/SceneObjects.h"
#include "services/fiam/FIAMDataUtils.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/FIAMPopup.h"
#include "shell/ui/UIManager.h"
#include "shop/sales/EventPopupConfig.h"
#include "shop/sales/HalloweenPopupConfig.h"
#include "shop/sales/SalesPopupGate.h"

#include <nlohmann/json.hpp>

EventPopupManager::EventPopupManager() { _popupConfigs.push_back(std::make_unique<HalloweenPopupConfig>()); }

// The registered callback captures this object, so it has to be removed before the object goes
// away. The weak reference covers a manager that was destroyed first.
EventPopupManager::~EventPopupManager() {
    if (FIAMManager* manager = registeredManager.Get()) manager->UnregisterImageOnlyMessageReceiveCallback(fiamRegistration);
}

void EventPopupManager::Init() { EnsureFIAMRegistration(); }

void EventPopupManager::EnsureFIAMRegistration() {
    if (!FIAMManager::HasInstance()) return;
    FIAMManager* manager = FIAMManager::Instance();
    // Called again on each check: the same manager is not registered twice, while a replaced one
    // gets a new registration.
    if (manager == registeredManager.Get()) return;
    registeredManager = manager;
    fiamRegistration = manager->RegisterImageOnlyMessageReceiveCallback(
        [this](ImageOnlyPopupData data) { HandleNewImageOnlyMessageReceived(data); });
}

void EventPopupManager::HandleNewImageOnlyMessageReceived(const ImageOnlyPopupData& data) {
    // A message received from the service counts as shown at this game count, so the check below
    // does not repeat it until another game is finished.
    _fiamPopupLastGameplayCountShown[data.Metadata.CampaignName] = gamePlayedCount;
}

void EventPopupManager::CheckAndRepresentFIAMMessagePopup() {
    EnsureFIAMRegistration();
    if (FIAMPopup::IsDisplaying() || !FIAMManager::HasInstance()) return;
    const std::vector<ImageOnlyPopupData> campaigns = FIAMManager::Instance()->LoadCampaigns();
    for (const ImageOnlyPopupData& campaign : campaigns) {
        int interval = -1;
        if (!FIAMDataUtils::IsAvailable(campaign) || !FIAMDataUtils::HasRepresentConfig(campaign, interval)) continue;
        auto shown = _fiamPopupLastGameplayCountShown.find(campaign.Metadata.CampaignName);
        if (shown != _fiamPopupLastGameplayCountShown.end()) {
            if (shown->second == gamePlayedCount) continue;
            // A campaign not yet recorded skips both tests. With interval 3 and a last show at
            // game 4, the next one comes at game 6; interval 0 allows it after every finished
            // game.
            if (interval != 0 && gamePlayedCount % interval != 0) continue;
        }
        FIAMPopup::Show(campaign);
        _fiamPopupLastGameplayCountShown[campaign.Metadata.CampaignName] = gamePlayedCount;
        // At most one campaign opens per check; the others wait for a later one.
        return;
    }
}

void EventPopupManager::ApplyRemoteConfig(std::string_view remoteText) {
    if (remoteText.empty()) return;
    // Empty text keeps the present list, but any other text replaces it, so unreadable JSON leaves
    // no active events.
    _activeEvents.clear();
    engine::JsonRead read = engine::ReadBoundedJson(remoteText);
    if (!read) {
        engine::Log::Error("[EventPopupManager] ApplyRemoteConfig: " + read.Error);
        return;
    }
    const nlohmann::json& json = *read.Value;
    if (!json.is_array() && !json.is_object()) return;
    for (const auto& child : json) {
        // For an object, the loop visits the values and not the keys. Strings are taken as they
        // are, nulls are skipped, and a number such as 7 becomes "7".
        std::string text = child.is_string() ? child.get<std::string>() : (child.is_null() ? "" : child.dump());
        if (!text.empty()) _activeEvents.push_back(std::move(text));
    }
}

void EventPopupManager::OnGameCompleted(GameMode mode, bool isWin) {
    ++gamePlayedCount;
    if (mode == GameMode::Mode9X9LevelBase && isWin) ++journeyLevelCompletedCount;
}

void EventPopupManager::CheckAndShowEventPopups() {
    const EventPopupConfig::Args args{gamePlayedCount};
    for (const std::string& id : _activeEvents) {
        EventPopupConfig* config = nullptr;
        for (const auto& candidate : _popupConfigs)
            if (candidate->EventPopupId == id) {
                config = candidate.get();
                break;
            }
        if (config == nullptr || !config->IsConditionMet(args)) continue;
        // One popup at a time: a due popup waits for the next home screen while another is open.
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || !SalesPopupGate::CanOpen(*ui)) continue;
        ui->ShowUIGroupOverlay(config->PopupType, config->GetPopupData());
        config->OnPopupShown(args);
    }
    CheckAndRepresentFIAMMessagePopup();
    // The gate is asked again because one of the popups above may have just opened.
    if (ShowLoyaltyIntro && SalesPopupGate::CanOpen()) ShowLoyaltyIntro(journeyLevelCompletedCount);
}
