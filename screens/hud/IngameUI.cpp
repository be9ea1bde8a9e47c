/*
 * Turns play results into on-screen feedback. ShowUI stores the mode, and later score, level and
 * goal calls read it to choose the classic panel, the goal panel or nothing, so it has to run
 * before them when the mode changes. Drops reach OnEvent, which remembers the latest position;
 * ShowPointScoreEffect then spawns pooled effects, some at the centre and some at that position,
 * with the performance praise delayed through Invoke. Panels are held by weak handles and looked
 * up at each use, so a missing one turns a call into a no-op or a fallback.
 */
#include "screens/hud/IngameUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/design/DesignData.h"
#include "play/board/BoardHooks.h"
#include "play/board/BoardGenerator.h"
#include "play/goals/GameplayManager.h"
#include "play/run/GamePlayUI.h"
#include "play/run/InGameMessage.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/IngameUINormalMode.h"
#include "shell/pool/ClearAllGridEffect.h"
#include "shell/pool/ComboEffect.h"
#include "shell/pool/NormalScoreEffect.h"
#include "shell/pool/PointScoreEffect.h"
#include "shell/pool/PoolManager.h"
#include "shell/pool/SimpleEffect.h"
#include "shell/pool/WowText.h"
#include "shell/pool/WowTextWithScore.h"

#include <algorithm>
#include <utility>

namespace {

using LevelDesign::LevelMode;

// The praise word of a journey puzzle without a score goal turns grand from this combo on.
constexpr int WowSpecialThreshold = 3;

RemoteConfigs::GameplayFeedbackSystemConfig FeedbackConfig() {
    if (Design::DesignData* design = Design::DesignData::Instance()) return design->GameplayFeedbackSystemConfig;
    return {};
}

void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

template <class T>
void SetShown(const engine::Weak<T>& component, bool shown) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(shown);
}

} // namespace

// Places the effect but does not start it; callers call Show themselves. Null comes back when
// there is no pool manager or the pool gives nothing, so each caller has to test the result.
template <class T>
T* IngameUI::SpawnAt(const char* poolId, engine::Vector3 at) {
    PoolManager* pools = PoolManager::Instance();
    if (pools == nullptr) return nullptr;
    T* effect = pools->Spawn<T>(poolId);
    if (effect != nullptr) effect->GetTransform().SetPosition(at);
    return effect;
}

engine::Vector3 IngameUI::WorldOrigin() const { return GetTransform().Position(); }

namespace {

// The world rect of an object's own rect.
engine::Rect WorldRect(const engine::GameObject& object) {
    engine::Vector2 corners[4];
    object.GetTransform().WorldCorners(corners);
    // Taking the extremes of all four corners gives an upright box even when the object is rotated
    // or mirrored, where a fixed corner order would not hold.
    const float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

const engine::GameObject* BoardFrame() {
    const GamePlayUI* run = GamePlayUI::Registered();
    const BoardGenerator* board = run != nullptr ? run->boardGenerator.Get() : nullptr;
    return board != nullptr ? board->boardBorder.Get() : nullptr;
}

} // namespace

// Does nothing without a board frame or a child named "Body". The effect's own position is treated
// as the centre of the body, so half the body's size is kept free on each side.
void IngameUI::KeepInsideBoard(engine::GameObject& effect) const {
    const engine::GameObject* frame = BoardFrame();
    const engine::GameObject* body = effect.Find("Body");
    if (frame == nullptr || body == nullptr) return;
    const engine::Rect board = WorldRect(*frame);
    // The body's own size at the effect's scale: its clip pops and rises it, never wider than a little.
    const engine::Rect rect = body->GetTransform().LocalRect();
    const engine::Vector2 size{rect.width, rect.height};
    const engine::Vector2 scale = effect.GetTransform().LossyScale();
    engine::Vector3 at = effect.GetTransform().Position();
    // The body may rise over its clip; the room it needs above counts too.
    const float halfWidth = size.x * scale.x / 2, halfHeight = size.y * scale.y / 2;
    // The 192 inside LayoutUnit cancels out, leaving EffectRise times the HUD's scale: at scale
    // 0.5 the rise is 110 * 0.5 = 55 world units.
    const float rise = EffectRise * LayoutUnit() / ReferenceUnitsPerLayoutUnit;
    // The size tests keep std::clamp's lower bound below its upper one, since reversed bounds are
    // undefined; an axis too small for the effect stays unclamped. On a board from x 0 to 800 with
    // a half width of 100, a drop at 750 moves to 700.
    if (board.width > 2 * halfWidth) at.x = std::clamp(at.x, board.x + halfWidth, board.XMax() - halfWidth);
    if (board.height > 2 * halfHeight + rise) at.y = std::clamp(at.y, board.y + halfHeight, board.YMax() - halfHeight - rise);
    effect.GetTransform().SetPosition(at);
}

float IngameUI::LayoutUnit() const {
    const float scale = GetTransform().LossyScale().x;
    // A zero or negative scale counts as 1, so the unit stays positive and ComboPosition can
    // divide by it.
    return ReferenceUnitsPerLayoutUnit * (scale > 0 ? scale : 1.f);
}

// Only x is limited; y and z stay with the drop. With the origin at 0 and a unit of 192, a drop at
// x 384 is 2 units out, is held at 1.07 and lands at 205.44.
engine::Vector3 IngameUI::ComboPosition(engine::Vector3 dropped) const {
    const engine::Vector3 origin = WorldOrigin();
    const float unit = LayoutUnit();
    const float x = std::clamp((dropped.x - origin.x) / unit, ComboMinX, ComboMaxX);
    return {origin.x + x * unit, dropped.y, dropped.z};
}

void IngameUI::ShowUI(GameMode gameMode, const LevelRow& levelData, const PuzzleRow& puzzleData,
                      const std::shared_ptr<ProgressData>& lastProgressData) {
    // Set first, because IsJourney, IsClassic and the closing ShowPnlGameOver call all decide by
    // it.
    currentGameMode = gameMode;
    // A journey without puzzle data gets None, so it counts as having no score goal. Other modes
    // leave the old value, which ShowPointScoreEffect reads only in its journey branch.
    if (IsJourney()) currentLevelMode = puzzleData ? puzzleData->Mode : LevelMode::None;
    if (ShowsGoalPanel(gameMode)) {
        if (IngameUILevelBaseMode* panel = uiLevelBaseMode.Get())
            panel->ShowUI(gameMode, levelData, puzzleData, lastProgressData);
    }
    if (gameMode == GameMode::DailyPuzzle) {
        // The game-over panel leaves the daily puzzle's panels alone, so they are chosen here.
        SetShown(uiNormalMode, false);
        SetShown(uiLevelBaseMode, true);
    }
    ShowPnlGameOver(false);
}

void IngameUI::ShowPointScoreEffect(int points, int clearAllGridPoints, int combo, int brokenLines) {
    const RemoteConfigs::GameplayFeedbackSystemConfig feedback = FeedbackConfig();
    const int threshold = feedback.FeedbackThreshold;
    // Both counts are shifted so that the threshold itself becomes 1, which keeps their distance.
    // With thresholds 2 and 4, three broken lines become 2 and the particle limit becomes 3.
    const int lines = brokenLines - threshold + 1;
    const int particles = feedback.FeedbackParticleThreshold - threshold + 1;

    float delay = PraiseDelay;
    if (IsJourney()) {
        // Without a score goal the praise word is the whole feedback: no points, combo counter or
        // performance effects follow.
        if (!LevelDesign::HasFlag(currentLevelMode, LevelMode::Score)) {
            if (WowText* wow = SpawnAt<WowText>("WowText", WorldOrigin())) wow->Show(combo, WowSpecialThreshold);
            return;
        }
        // The counter starts at the second combo and shows one less than the combo, while the log
        // event carries the full number: combo 2 shows 1 and logs 2.
        if (combo >= 2 && feedback.EnableCombo) {
            ShowCombo(combo - 1);
            GameplayManager* goals = GameplayManager::Instance();
            BoardHooks::CallLogEvent("combo_feedback_displayed",
                                     {{"combo_level", combo},
                                      {"level_id", std::to_string(goals != nullptr ? goals->CurrentLevelId() : 0)}});
            // Holds the praise back from 0.35 to 0.9 so the combo counter has the screen first.
            delay = ComboPraiseDelay;
        }
    }
    if (feedback.EnablePerformance) {
        ShowPerformanceFeedback(delay, points, clearAllGridPoints, lines, particles);
        return;
    }
    if (PointScoreEffect* effect = SpawnAt<PointScoreEffect>("PointScoreEffect", WorldOrigin()))
        effect->Show(points, combo);
}

void IngameUI::ShowPerformanceFeedback(float delay, int points, int clearAllGridPoints, int brokenLines,
                                       int particleThreshold) {
    // The calls run after the delay, when the HUD may be gone, so they hold a weak handle and look
    // it up again.
    engine::Weak<IngameUI> self(this);
    if (clearAllGridPoints > 0) {
        Invoke(PerformanceInvoke, delay, [self, clearAllGridPoints] {
            IngameUI* hud = self.Get();
            if (hud == nullptr) return;
            if (auto* banner = hud->SpawnAt<ClearAllGridEffect>("ClearAllGridEffect", hud->WorldOrigin())) {
                // Remembered so that a message arriving later can still move this effect through
                // LiftBoardClear.
                hud->boardClear = banner;
                banner->Show(clearAllGridPoints);
                // With "Level Completed!" up on the in-play banner, the board's clear stands above it.
                if (InGameMessage* message = hud->inGameMessage.Get(); message != nullptr && message->IsShowing())
                    hud->LiftBoardClear();
            }
        });
    }
    Invoke(PerformanceInvoke, delay, [self, points, brokenLines, particleThreshold] {
        IngameUI* hud = self.Get();
        if (hud == nullptr) return;
        // Where the latest shape went down by the time the praise shows.
        if (auto* praise = hud->SpawnAt<WowTextWithScore>("WowTextWithScore", hud->lastShapePlacedPosition)) {
            hud->KeepInsideBoard(praise->GetGameObject());
            praise->Show(points, brokenLines, particleThreshold);
        }
    });
}

void IngameUI::ShowCombo(int combo) {
    if (ComboEffect* effect = SpawnAt<ComboEffect>("ComboEffect", ComboPosition(lastShapePlacedPosition)))
        effect->Show(combo);
}

void IngameUI::ShowSmallPointScoreEffect(int point, engine::Vector3 position) {
    if (PointScoreEffect* effect = SpawnAt<PointScoreEffect>("SmallPointScoreEffect", position)) {
        KeepInsideBoard(effect->GetGameObject());
        effect->Show(point, 0);
    }
}

void IngameUI::ShowNewHighScoreEffect() {
    if (SimpleEffect* effect = SpawnAt<SimpleEffect>("NewHighScoreEffect", WorldOrigin())) effect->Show();
}

void IngameUI::ShowNormalScoreEffect() {
    if (NormalScoreEffect* effect = SpawnAt<NormalScoreEffect>("NormalScoreEffect", WorldOrigin())) effect->Show();
}

void IngameUI::ShowPnlGameOver(bool value) {
    SetShown(pnlGameOver, value);
    // Asked for again, the panel is in sight again, also when it was covered by an end screen.
    if (engine::GameObject* panel = pnlGameOver.Get(); panel != nullptr && value)
        if (GameOverPanel* face = panel->GetComponent<GameOverPanel>()) face->SetCovered(false);
    for (const engine::Weak<engine::GameObject>& object : objHideOnGameOver) SetShown(object, !value);
    if (IsJourney()) {
        SetShown(uiNormalMode, false);
        SetShown(uiLevelBaseMode, !value);
    } else if (IsClassic()) {
        SetShown(uiNormalMode, !value);
        SetShown(uiLevelBaseMode, false);
    }
}

bool IngameUI::IsGameOver() const {
    // Reads the panel's own active flag, so an inactive parent does not change the answer; a
    // missing panel means no game over.
    const engine::GameObject* panel = pnlGameOver.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void IngameUI::SetBlockInput(bool value) { SetShown(pnlBlockInput, value); }

void IngameUI::LiftBoardClear() {
    ClearAllGridEffect* clear = boardClear.Get();
    const InGameMessage* message = inGameMessage.Get();
    // The effect is pooled, so the weak handle can still resolve after its show has ended;
    // IsOnUsed keeps a returned one from being moved.
    if (clear == nullptr || !clear->IsOnUsed() || message == nullptr) return;
    const engine::GameObject* view = message->messageView.Get();
    const engine::GameObject* body = clear->GetGameObject().Find("Body");
    if (view == nullptr || body == nullptr) return;
    // The banner's top at its full size (it may still be growing from nothing), then the clear's words above it.
    const engine::GameObject* holder = view->Parent();
    const float bannerScale = holder != nullptr ? holder->GetTransform().LossyScale().y : 1.f;
    const engine::Rect bannerRect = view->GetTransform().LocalRect();
    const float bannerTop = view->GetTransform().Position().y + bannerRect.YMax() * bannerScale;
    const engine::Rect words = body->GetTransform().LocalRect();
    const float halfWords = words.height * clear->GetTransform().LossyScale().y / 2;
    const float gap = BoardClearGap * LayoutUnit() / ReferenceUnitsPerLayoutUnit;
    engine::Vector3 at = WorldOrigin();
    // Stacks upward from the banner's top. At scale 0.5 throughout, a view at y 0 with a top of 60
    // gives 30, the gap adds 10 and half of 100-high words adds 25, so the clear is centred at 65.
    at.y = bannerTop + gap + halfWords;
    clear->GetTransform().SetPosition(at);
}

// Covers a clear that is already up; one that starts while the banner shows is lifted in
// ShowPerformanceFeedback.
void IngameUI::ShowInGameMessage(const std::string& text) {
    if (InGameMessage* banner = inGameMessage.Get()) {
        // The two banners of the board's centre never cover each other: the board's clear moves up.
        LiftBoardClear();
        banner->ShowMessage(text);
        return;
    }
    engine::Log::Info("[IngameUI] ShowInGameMessage: no banner for \"" + text + "\"");
}

void IngameUI::UpdateScore(int value) {
    if (ShowsGoalPanel(currentGameMode)) {
        if (IngameUILevelBaseMode* panel = uiLevelBaseMode.Get()) panel->UpdateScore(value);
        // The goal tracker gets the score in the journey only, and does so even when the goal
        // panel is missing; the daily puzzle stops at its panel.
        if (IsJourney())
            if (GameplayManager* goals = GameplayManager::Instance()) goals->UpdateScore(value, 0.5f);
        return;
    }
    if (IsClassic())
        if (IngameUINormalMode* panel = uiNormalMode.Get()) panel->UpdateScore(value);
}

void IngameUI::UpdateBestScore(int value) {
    if (!IsClassic()) return;
    if (IngameUINormalMode* panel = uiNormalMode.Get()) panel->UpdateBestScore(value);
}

// Passed on by mutable reference, because the strip writes to the records themselves; a copy would
// lose that.
void IngameUI::CreateNewGems(std::vector<LevelupSystem::GemData>& gems) {
    if (!IsClassic()) return;
    if (IngameUINormalMode* panel = uiNormalMode.Get()) panel->CreateNewGems(gems);
}

void IngameUI::UpdateInnerLevel(int value, bool playEffect) {
    if (!IsClassic()) return;
    if (IngameUINormalMode* panel = uiNormalMode.Get()) panel->UpdateLevel(value, playEffect);
}

void IngameUI::UpdateInnerLevelProgress(float value) {
    if (!IsClassic()) return;
    if (IngameUINormalMode* panel = uiNormalMode.Get()) panel->UpdateLevelProgress(value);
}

void IngameUI::UpdateRequirements() {
    if (!ShowsGoalPanel(currentGameMode)) return;
    if (IngameUILevelBaseMode* panel = uiLevelBaseMode.Get()) panel->UpdateRequirements();
}

void IngameUI::UpdateLadyBug(const std::string& goalId, engine::Vector3 from) {
    if (!ShowsGoalPanel(currentGameMode)) return;
    if (IngameUILevelBaseMode* panel = uiLevelBaseMode.Get()) panel->UpdateLadyBug(goalId, from);
}

void IngameUI::UpdateBee(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                         std::function<void()> arrived) {
    // Outside the journey no bee flies and the goal tracker checks by itself.
    if (!IsJourney()) return;
    if (IngameUILevelBaseMode* panel = uiLevelBaseMode.Get()) {
        // From here the panel has the duty to call arrived, as the callback has been moved out.
        panel->UpdateBee(hiveId, from, goalId, std::move(arrived));
        return;
    }
    // Without the panel nothing would call back, and the level could never complete.
    if (arrived) arrived();
}

std::vector<std::string> IngameUI::GetSubscribeEvents() { return {"ON_BLOCK_BREAK", "ON_BEGIN_PLACING_BLOCK"}; }

void IngameUI::OnEvent(const std::string& eventId, const std::any& data) {
    if (ShowsGoalPanel(currentGameMode))
        if (IngameUILevelBaseMode* panel = uiLevelBaseMode.Get()) panel->OnEvent(eventId, data);
    if (eventId != "ON_BEGIN_PLACING_BLOCK") return;
    // The pointer form of any_cast gives null for another payload type instead of throwing, so an
    // unexpected one leaves the last position in place.
    if (const engine::Vector3* position = std::any_cast<engine::Vector3>(&data)) lastShapePlacedPosition = *position;
}
