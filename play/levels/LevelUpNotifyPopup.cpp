/*
 * Decides whether a level-up brings gem kinds worth a popup, shows the new level with a gem
 * picture, and asks for an interstitial once it closes. Reset seeds spawnedGems with the gems of
 * the current inner level; Show then filters each level-up against that map and adds the kinds it
 * announces. Both Show and Hide ask the input manager, when there is one, and end early if it
 * refuses.
 */
#include "play/levels/LevelUpNotifyPopup.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/utils/Utils.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/theme/ThemeManager.h"

#include <algorithm>

void LevelUpNotifyPopup::ResetHooks() {
    RequestInterstitial = nullptr;
    IsAdsRemoved = nullptr;
}

void LevelUpNotifyPopup::Start() {
    // The listener captures this, so its id is kept for OnDestroy to remove it before the popup
    // goes away.
    if (engine::Button* button = btnClose.Get()) closeListener = button->OnClick.Add([this] { Hide(); });
}

void LevelUpNotifyPopup::OnDestroy() {
    if (engine::Button* button = btnClose.Get()) button->OnClick.Remove(closeListener);
    UIGroup::OnDestroy();
}

void LevelUpNotifyPopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (!IsEnable || engine::Preferences::Instance().GetInt("gem_tutorial", 0) <= 0) return;
    // The raw pointer stays valid to the end of the call because the data parameter shares
    // ownership.
    auto* popupData = dynamic_cast<Data*>(data.get());
    if (popupData == nullptr) return;

    // Collects kinds not yet announced in this run, each once: gems A, B, A with A already in
    // spawnedGems leave only B.
    std::vector<BlockID> newKinds;
    for (const LevelupSystem::GemData& gem : popupData->SpawnGems)
        if (!spawnedGems.contains(gem.gemId) && std::find(newKinds.begin(), newKinds.end(), gem.gemId) == newKinds.end())
            newKinds.push_back(gem.gemId);
    if (newKinds.empty()) return;

    // Hide switches the button off, so it has to be switched on again for the next showing.
    if (engine::Button* button = btnClose.Get()) button->SetInteractable(true);
    Corvend::InputManager* input = Corvend::InputManager::Instance();
    if (input != nullptr && !input->canInput(TouchDelay, true)) return;
    // Only an announcement that is shown counts: a refused one comes again at the next level-up.
    for (BlockID kind : newKinds) spawnedGems[kind] = true;
    if (input != nullptr) input->DisableTouchForDelay(TouchDelay);
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    UIGroup::Show(data, std::move(onCompleted));
    // The icon shows the first new kind only; without a theme manager the image is still activated
    // with the sprite it already has.
    if (engine::Image* image = imgGem.Get()) {
        if (Corvend::ThemeManager* theme = Corvend::ThemeManager::Instance())
            image->SetSprite(theme->GetThemeSpriteWithTag(Utils::GetBlockSpriteTagUI(newKinds.front())));
        image->GetGameObject().SetActive(true);
    }
    if (engine::Text* text = txtNewLevelValue.Get()) text->SetText(std::to_string(popupData->NewLevel));
}

void LevelUpNotifyPopup::Hide() {
    if (!IsOpen()) return;
    Corvend::InputManager* input = Corvend::InputManager::Instance();
    if (input != nullptr && !input->canInput(TouchDelay, true)) return;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    UIGroup::Hide();
    // Switched off so that the button of a closed popup takes no second tap.
    if (engine::Button* button = btnClose.Get()) button->SetInteractable(false);
    bool adsRemoved = IsAdsRemoved ? IsAdsRemoved() : false;
    if (!adsRemoved && RequestInterstitial) RequestInterstitial();
}

// Marks the gems of the present inner level as known, so only kinds from later levels are
// announced. The run must already be loaded, as SpawnGems is read as it stands.
void LevelUpNotifyPopup::Reset() {
    spawnedGems.clear();
    // Looked up, not created: a scene without run counters has no gems to mark.
    auto systems = SceneObjects::FindLive<LevelupSystem>();
    if (systems.empty()) return;
    for (const LevelupSystem::GemData& gem : systems.front()->SpawnGems()) spawnedGems[gem.gemId] = true;
}
