/*
 * Fills a fixed strip of gem slots from a level-up's gem list, popping in one slot per entry and
 * hiding the slots left over.
 */
#include "screens/hud/GemsUI.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/utils/Utils.h"
#include "shell/theme/ThemeManager.h"

namespace {

void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

void GemsUI::CreateNewGems(std::vector<LevelupSystem::GemData>& data) {
    Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance();
    for (size_t i = 0; i < gems.size(); ++i) {
        engine::Image* image = gems[i].Get();
        const engine::Weak<engine::GameObject> note = i < notes.size() ? notes[i] : engine::Weak<engine::GameObject>();
        if (i >= data.size()) {
            if (image != nullptr) image->GetGameObject().SetActive(false);
            SetShown(note, false);
            continue;
        }
        if (image == nullptr) continue;
        engine::GameObject& slot = image->GetGameObject();
        if (themes != nullptr) image->SetSprite(themes->GetBlockSpriteWithTag(Utils::GetBlockSpriteTagUI(data[i].gemId)));
        slot.SetActive(true);
        SetShown(note, true);
        // A pop from an earlier call may still be running and would fight the scale reset below,
        // so it is ended first.
        engine::Tweens::KillTweensOf(slot);
        slot.GetTransform().SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(slot, 1.f, PopSeconds);
        // Hands the slot back through the caller's list; entries beyond the last slot keep their
        // old startPos.
        data[i].startPos = &slot;
    }
}
