/*
 * Shows one level's number and status, and turns a tap into a request to load gameplay. UpdateUI
 * stores both values and switches the panels. The click is bound in Awake and released in
 * OnDestroy, because its callback uses this object directly.
 */
#include "screens/home/UILevelNode.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/NavigationController.h"

#include <string>

namespace {

void SetActive(const engine::Weak<engine::GameObject>& panel, bool active) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(active);
}

} // namespace

void UILevelNode::Awake() { click.Bind(btn.Get(), [this] { OnButtonClick(); }); }

void UILevelNode::OnDestroy() { click.Unbind(); }

void UILevelNode::UpdateUI(int nodeLevel, Status nodeStatus) {
    level = nodeLevel;
    status = nodeStatus;
    const std::string number = std::to_string(nodeLevel);
    // Hidden faces get the number too, so whichever face the status uncovers already has the right
    // text.
    for (const engine::Weak<engine::Text>& text : txtLevels)
        if (engine::Text* t = text.Get()) t->SetText(number);
    // At most one panel is on. Completed matches none of the three, which leaves the face beneath
    // them visible.
    SetActive(pnlActive, nodeStatus == Status::Active);
    SetActive(pnlInActive, nodeStatus == Status::InActive);
    SetActive(pnlComingSoon, nodeStatus == Status::ComingSoon);
}

void UILevelNode::OnButtonClick() {
    // A tap is dropped only when an input manager exists and refuses it; without one, the tap goes
    // through.
    if (Corvend::InputManager* input = Corvend::InputManager::Instance();
        input != nullptr && !input->canInput(0.25f, true))
        return;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (NavigationController* nav = NavigationController::Instance()) nav->LoadGameplayLevelBase(nullptr, true);
}
