#include "screens/hud/LevelupEffect.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

void LevelupEffect::Start() {
    if (engine::Animator* a = animator.Get()) {
        // The newer clip wins when the scene has both; without either the set duration stays.
        const float classic = a->GetClipLength("LevelUp");
        const float newer = a->GetClipLength("LVLUp_2");
        if (newer > 0) animDuration = newer;
        else if (classic > 0) animDuration = classic;
    }
    if (!playing) GetGameObject().SetActive(false);
}

void LevelupEffect::OnDisable() {
    // Cut off (its panel hid): what waits for the end must not wait forever.
    if (playing) Finish();
}

void LevelupEffect::Show(int value, std::function<void()> onCompleted) {
    playing = true;
    pending = std::move(onCompleted);
    GetGameObject().SetActive(true);
    if (!GetGameObject().ActiveInHierarchy()) {
        Finish();
        return;
    }
    if (engine::Text* text = level.Get()) text->SetText(std::to_string(value));
    if (engine::Text* text = prevLevel.Get()) text->SetText(std::to_string(value - 1));
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
    StopAllRoutines();
    StartRoutine(WaitAndHide());
}

engine::Routine LevelupEffect::WaitAndHide() {
    co_await engine::WaitForSeconds(animDuration);
    Finish();
}

void LevelupEffect::Finish() {
    playing = false;
    std::function<void()> done = std::move(pending);
    pending = nullptr;
    GetGameObject().SetActive(false);
    if (done) done();
}
