#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/ItemId.h"
#include "foundation/SkillButtonID.h"
#include "foundation/core/IBroadcastSubscriber.h"

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class BreakBlockSkillHelper;
class ShakeSkillHelper;
class UndoSkillHelper;

// One booster button under the board: shows the stock (or the ad badge when
// it is empty), uses the booster when pressed with stock and opens the
// get-booster popup when pressed without.
class SkillButton : public engine::Component, public IBroadcastSubscriber {
public:
    SkillButtonID SkillID = SkillButtonID::UNDO;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::GameObject> pnlAmount;
    engine::Weak<engine::GameObject> pnlAds;
    engine::Weak<engine::Text> txtAmount;

    engine::EaseCurve highlightCurve = engine::EaseCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    float highlightDuration = 0.5f;
    engine::Vector3 highlightScale{1.5f, 1.5f, 1.5f};

    // Found in the scene when the button is created (inactive objects included).
    engine::Weak<BreakBlockSkillHelper> breakBlockSkillHelper;
    engine::Weak<UndoSkillHelper> undoSkillHelper;
    engine::Weak<ShakeSkillHelper> shakeSkillHelper;

    // The stock as last shown.
    int32_t skillRemainingTimes = 0;

    void OnButtonPressed();
    void UseSkill();
    void OnUseSkillSuccessful();
    void OnOutOfRemainingTimes();
    void UseRewardedAdToGetSkill();
    void UseSkipAdTicketToGetSkill();
    void UpdateUI();
    void PlayHighlightAnim();
    std::string GetSkillName() const;
    void OnItemCountChanged(Design::ItemId itemId, int newCount);

    // Stock kept by older versions in the preferences; read once by the player-record migration.
    static int GetSkillUsesRemainingTimesLegacy(SkillButtonID id);
    static void RemoveSkillUsesRemainingTimesLegacy(SkillButtonID id);
    static std::string LegacyKey(SkillButtonID id);

    std::vector<std::string> GetSubscribeEvents() override;
    void OnEvent(const std::string& eventId, const std::any& data) override;

    static constexpr double LateRefreshSeconds = 0.5;
    static constexpr const char* LateRefreshInvoke = "UpdateUI";
    static constexpr const char* RotateEndInvoke = "OnRotateFinished";

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindHelpers();
    void Bind();
    // The fit test, then the success step: what every overlay booster calls back.
    void FinishWithFitTest();
    // A press that ended without using the booster puts back the game-over panel it took down.
    void RestoreGameOverPanel();
    bool Interactable() const;
    void SetInteractable(bool value);

    engine::TweenHandle highlightTween;
    uint64_t resourcesListener = 0;
    uint64_t newMoveListener = 0;
    bool clickBound = false;
    bool panelWasShown = false;
};
