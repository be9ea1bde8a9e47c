/*
 * Joins an engine button to a board cell. Awake attaches one click handler, which reads row, col
 * and onclick at the time of the tap, so Setup may be called again to give the target another
 * cell.
 */
#include "play/boosters/BreakBlockSkillButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void BreakBlockSkillButton::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    engine::Weak<BreakBlockSkillButton> self(this);
    if (engine::Button* control = button.Get())
        control->OnClick.Add([self] {
            if (BreakBlockSkillButton* target = self.Get()) target->OnButtonClick();
        });
}

void BreakBlockSkillButton::Setup(int rowValue, int colValue, std::function<void(int, int)> onClick) {
    row = rowValue;
    col = colValue;
    onclick = std::move(onClick);
}

void BreakBlockSkillButton::OnButtonClick() {
    if (onclick) onclick(row, col);
}
