/*
 * Fills a container with campaign buttons from two sources that meet in AddButton: the campaigns
 * the manager has stored, read once in Start, and new messages delivered through a callback
 * registered between OnEnable and OnDisable. The panel holds its buttons by weak handles, so the
 * loops over them skip those already destroyed.
 */
#include "services/fiam/PnlFIAMHomescreenButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "services/fiam/FIAMDataUtils.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/FIAMMenuButton.h"
#include "services/fiam/FIAMMenuButtonBuilder.h"

void PnlFIAMHomescreenButtons::Start() {
    if (!FIAMManager::HasInstance()) return;
    FIAMManager* manager = FIAMManager::Instance();
    for (const ImageOnlyPopupData& campaign : manager->LoadCampaigns())
        if (FIAMDataUtils::IsAvailable(campaign)) AddButton(campaign);
}

void PnlFIAMHomescreenButtons::OnEnable() {
    if (registered || !FIAMManager::HasInstance()) return;
    // The callback captures a weak handle, so a message delivered after the panel is gone does
    // nothing.
    engine::Weak<PnlFIAMHomescreenButtons> self = this;
    registration = FIAMManager::Instance()->RegisterImageOnlyMessageReceiveCallback([self](ImageOnlyPopupData data) {
        if (PnlFIAMHomescreenButtons* panel = self.Get()) panel->HandleNewImageOnlyMessageReceived(data);
    });
    registered = true;
}

void PnlFIAMHomescreenButtons::OnDisable() {
    if (!registered) return;
    // Cleared even when the manager no longer exists, so the next OnEnable can register again.
    registered = false;
    if (FIAMManager::HasInstance()) FIAMManager::Instance()->UnregisterImageOnlyMessageReceiveCallback(registration);
}

void PnlFIAMHomescreenButtons::HandleNewImageOnlyMessageReceived(const ImageOnlyPopupData& data) {
    // A campaign that already has a live button is dropped here, and that button is not refreshed
    // with the new data.
    for (const auto& button : _buttons)
        if (FIAMMenuButton* b = button.Get(); b != nullptr && b->DataId() == data.Metadata.CampaignName) return;
    if (!FIAMDataUtils::IsAvailable(data)) return;
    AddButton(data);
}

void PnlFIAMHomescreenButtons::UpdateUI() {
    for (const auto& button : _buttons)
        if (FIAMMenuButton* b = button.Get()) b->UpdateUI();
}

void PnlFIAMHomescreenButtons::AddButton(const ImageOnlyPopupData& data) {
    engine::GameObject* container = _buttonsContainer.Get();
    if (container == nullptr) container = &GetGameObject();
    engine::Templates& templates = GetRuntime().Templates();
    // While the name stays registered, a _btnPrefab set later has no effect.
    if (!templates.Exists(ButtonTemplate))
        templates.Register(ButtonTemplate, _btnPrefab ? _btnPrefab : engine::TemplateBuilder(&FIAMMenuButtonBuilder::Build));
    engine::GameObject* object = templates.Instantiate(ButtonTemplate, container);
    FIAMMenuButton* button = object != nullptr ? object->GetComponent<FIAMMenuButton>() : nullptr;
    if (button == nullptr) return;
    // Hidden until filled, so a campaign that turns out unavailable never flashes up.
    object->SetActive(false);
    button->UpdateUI(data);
    _buttons.emplace_back(button);
}
