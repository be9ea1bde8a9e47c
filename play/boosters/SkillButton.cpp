/*
 * Drives one booster button: it shows the stock, starts the booster and charges for it. A press
 * leads to UseSkill when stock is shown, or to the get-booster popup when it is not. UseSkill
 * takes the game-over panel down, and a booster then ends either in OnUseSkillSuccessful, which
 * charges and announces the use, or in RestoreGameOverPanel, which charges nothing. Payment comes
 * after the booster has done its work, so an overlay closed unused is free. Bus events, stock
 * changes and new undo moves lead to UpdateUI, which recomputes the state from the board and the
 * player record.
 */
#include "play/boosters/SkillButton.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "foundation/utils/DataHelper.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/Utils.h"
#include "play/board/GamePlay.h"
#include "play/board/SkillButtonIdUtils.h"
#include "play/boosters/BoosterHooks.h"
#include "play/boosters/BoosterParts.h"
#include "play/boosters/BreakBlockSkillHelper.h"
#include "play/boosters/ShakeSkillHelper.h"
#include "play/boosters/UndoSkillHelper.h"
#include "play/boosterui/UIGetBooster.h"
#include "play/goals/GameplayManager.h"
#include "play/progress/GameProgressTracker.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "play/shapes/BlockShapesController.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* HaveShapeCanNotBePlaced = "ON_HAVE_SHAPE_CAN_NOT_BE_PLACED";
constexpr const char* FinishPlacing = "ON_FINISH_PLACING_BLOCK";
constexpr const char* UsingSkill = "ON_USING_SKILL";
constexpr const char* UsingRevive = "ON_USING_REVIVE";
constexpr const char* ItemPurchased = "ON_ITEM_PURCHASED";
constexpr std::string_view LegacyPrefix = "SKILL_AMOUNT_";

// Inactive objects are included because a closed overlay switches its own object off, as
// ShakeSkillHelper::Hide does, and a search of active objects would miss it. Returns the first
// live match, or null without a runtime or a match.
template <class T>
T* FindIncludingInactive() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return nullptr;
    for (T* found : runtime->FindObjectsOfType<T>(engine::Inactive::Include))
        if (SceneObjects::IsLive(found)) return found;
    return nullptr;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The event may carry the placement by value or by pointer. A null pointer or another payload type
// counts as no placement, and any_cast on an address returns null instead of throwing.
bool IsPlacement(const std::any& data) {
    if (const auto* value = std::any_cast<BlockShapePlacedData>(&data)) return value->IsPlaced;
    if (const auto* pointer = std::any_cast<BlockShapePlacedData*>(&data)) return *pointer && (*pointer)->IsPlaced;
    return false;
}

// Takes the mode from the running game when there is one, and otherwise from DataHelper.
GameMode RunMode() {
    if (const GamePlayUI* run = BoosterParts::Run()) return run->currentGameMode;
    return DataHelper::CurrentGameMode();
}

int TicketsPerBooster() {
    // Asking a holder that is not there would log an error; without one the built-in price stands.
    if (!GameConfigController::HasInstance() && SceneObjects::FindLive<GameConfigController>().empty()) return 1;
    const GameConfigController* config = GameConfigController::Instance();
    return config != nullptr ? config->SkipAdTicketsPerBooster : 1;
}

// One use is paid from the stock, or by one ticket when the stock is already empty.
bool CanPayOneUse(SkillButtonID id) {
    const SecuredData& owned = TilvaroUserData::Instance().SecuredData;
    return owned.GetBoosterAmount(id) > 0 || owned.GetSkipAdTickets() > 0;
}

// The stock gained by an ad or tickets is the player's even when the button went away meanwhile.
void GrantOne(SkillButtonID id) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.AddBooster(id, 1);
    record.Save();
}

} // namespace

// ---------------------------------------------------------------- life

void SkillButton::Awake() {
    // The helpers have to be found before Bind, which needs the undo helper to subscribe to its
    // moves.
    FindHelpers();
    Bind();
    UpdateUI();
    engine::Weak<SkillButton> self(this);
    // A second refresh half a second later picks up a board that was not yet there during Awake;
    // until then a SHAKE or BREAK button without a board is disabled.
    Invoke(LateRefreshInvoke, LateRefreshSeconds, [self] {
        if (SkillButton* button = self.Get()) button->UpdateUI();
    });
}

// Repeats the binding for a button or undo helper that was missing in Awake. Whatever is already
// bound is skipped.
void SkillButton::Start() { Bind(); }

void SkillButton::OnEnable() {
    // Stock changes are not heard while the button is disabled, so it catches up here before
    // listening again.
    UpdateUI();
    engine::Weak<SkillButton> self(this);
    // An id of 0 means not subscribed; the test prevents a second subscription.
    if (resourcesListener == 0)
        resourcesListener = UserDataHelper::OnResourcesItemChanged.Add([self](Design::ItemId item, int32_t count) {
            if (SkillButton* button = self.Get()) button->OnItemCountChanged(item, count);
        });
}

void SkillButton::OnDisable() {
    if (resourcesListener != 0) UserDataHelper::OnResourcesItemChanged.Remove(resourcesListener);
    resourcesListener = 0;
}

void SkillButton::OnDestroy() {
    // Repeats the removal in OnDisable, and does nothing if that has already set the id to 0.
    if (resourcesListener != 0) UserDataHelper::OnResourcesItemChanged.Remove(resourcesListener);
    resourcesListener = 0;
    // This subscription lasts through disabling and ends here. If the undo helper is already gone,
    // only the id is cleared.
    if (UndoSkillHelper* undo = undoSkillHelper.Get(); undo != nullptr && newMoveListener != 0)
        undo->OnNewMove.Remove(newMoveListener);
    newMoveListener = 0;
}

// Fills only empty handles, so a helper that was assigned beforehand is kept.
void SkillButton::FindHelpers() {
    if (!breakBlockSkillHelper) breakBlockSkillHelper = FindIncludingInactive<BreakBlockSkillHelper>();
    if (!undoSkillHelper) undoSkillHelper = FindIncludingInactive<UndoSkillHelper>();
    if (!shakeSkillHelper) shakeSkillHelper = FindIncludingInactive<ShakeSkillHelper>();
}

// Can be called repeatedly: clickBound and newMoveListener each guard their own subscription.
// Without them one press would run OnButtonPressed twice.
void SkillButton::Bind() {
    engine::Weak<SkillButton> self(this);
    if (!clickBound)
        if (engine::Button* control = button.Get()) {
            control->OnClick.Add([self] {
                if (SkillButton* target = self.Get()) target->OnButtonPressed();
            });
            clickBound = true;
        }
    // Only the UNDO button depends on the stored moves, so the others do not subscribe.
    if (SkillID == SkillButtonID::UNDO && newMoveListener == 0)
        if (UndoSkillHelper* undo = undoSkillHelper.Get())
            newMoveListener = undo->OnNewMove.Add([self] {
                if (SkillButton* target = self.Get()) target->UpdateUI();
            });
}

// ---------------------------------------------------------------- state

bool SkillButton::Interactable() const {
    const engine::Button* control = button.Get();
    return control != nullptr && control->Interactable();
}

void SkillButton::SetInteractable(bool value) {
    if (engine::Button* control = button.Get()) control->SetInteractable(value);
}

// Interactability depends on whether the booster has something to act on, not on the stock: a
// button with no stock must stay pressable to open the popup.
void SkillButton::UpdateUI() {
    const GamePlay* board = BoosterParts::Board();
    switch (SkillID) {
    case SkillButtonID::SHAKE: SetInteractable(board != nullptr && board->HasBlockForShakeSkill()); break;
    case SkillButtonID::BREAK: SetInteractable(board != nullptr && board->HasBlockForBreakSkill()); break;
    case SkillButtonID::UNDO: {
        const UndoSkillHelper* undo = undoSkillHelper.Get();
        SetInteractable(undo != nullptr && undo->CanUndo());
        break;
    }
    // REROLL and ROTATE keep their current interactable state; UseSkill checks the tray when they
    // are pressed.
    default: break;
    }
    skillRemainingTimes = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillID);
    // Exactly one of the two panels is switched on: a stock of 0 shows the ads panel, a stock of 3
    // shows the amount panel with the text 3.
    const bool empty = skillRemainingTimes <= 0;
    if (engine::GameObject* ads = pnlAds.Get()) ads->SetActive(empty);
    if (engine::GameObject* amount = pnlAmount.Get()) amount->SetActive(!empty);
    if (engine::Text* text = txtAmount.Get()) text->SetText(std::to_string(skillRemainingTimes));
}

// The count passed in is ignored, because UpdateUI reads the current stock from the record.
void SkillButton::OnItemCountChanged(Design::ItemId itemId, int) {
    if (itemId == Design::ItemIdUtils::ToItemId(SkillID)) UpdateUI();
}

std::string SkillButton::GetSkillName() const { return SkillButtonIdUtils::GetSkillName(SkillID); }

void SkillButton::PlayHighlightAnim() {
    // Killing the earlier tween first puts the scale back to 1, so quick repeats do not build on a
    // half-grown button.
    highlightTween.Kill();
    engine::Weak<SkillButton> self(this);
    // The default curve rises to 1 at the halfway point and falls back to 0, so the button grows
    // from 1 to 1.5 in a quarter of a second and shrinks again in the next.
    highlightTween = engine::Tweens::Scale(GetGameObject(), highlightScale, highlightDuration)
                         .SetEase(highlightCurve)
                         .OnKill([self] {
                             if (SkillButton* target = self.Get()) target->GetTransform().SetLocalScale({1, 1, 1});
                         });
}

// ---------------------------------------------------------------- bus

std::vector<std::string> SkillButton::GetSubscribeEvents() {
    return {HaveShapeCanNotBePlaced, FinishPlacing, UsingSkill, UsingRevive, ItemPurchased};
}

void SkillButton::OnEvent(const std::string& eventId, const std::any& data) {
    if (eventId == HaveShapeCanNotBePlaced) {
        // A button that cannot be used now is not highlighted as a way out.
        if (Interactable()) PlayHighlightAnim();
        return;
    }
    if (eventId == FinishPlacing) {
        // The event also arrives for a shape that was not placed; the board is unchanged then and
        // the refresh is skipped.
        if (IsPlacement(data)) UpdateUI();
        return;
    }
    // Reached by the other subscribed events: a booster used, a revive and a purchase.
    UpdateUI();
}

// ---------------------------------------------------------------- press and use

void SkillButton::OnButtonPressed() {
    // Decides by the stock as last shown, so the press does what the visible panel promised.
    // Overlay boosters ask again through stillPaid.
    if (skillRemainingTimes <= 0) {
        OnOutOfRemainingTimes();
        return;
    }
    UseSkill();
}

void SkillButton::OnOutOfRemainingTimes() {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) {
        engine::Log::Error("[SkillButton] no UI manager to open the get-booster popup");
        return;
    }
    auto data = std::make_shared<UIGetBooster::Data>();
    data->SkillID = SkillID;
    engine::Weak<SkillButton> self(this);
    // Copied apart from the weak handle, so the warning can still name the booster once the button
    // is gone.
    const SkillButtonID id = SkillID;
    data->OnWatchAds = [self, id] {
        if (SkillButton* target = self.Get()) {
            target->UseRewardedAdToGetSkill();
            return;
        }
        engine::Log::Warning("[SkillButton] the " + SkillButtonIdUtils::GetSkillName(id) + " button is gone");
    };
    data->OnUseTicket = [self] {
        if (SkillButton* target = self.Get()) target->UseSkipAdTicketToGetSkill();
    };
    ui->ShowUIGroupOverlay<UIGetBooster>(data);
}

void SkillButton::RestoreGameOverPanel() {
    // Puts the panel back only if it was up when the press began, and clearing the flag keeps a
    // second call from showing it again.
    if (panelWasShown) BoosterHooks::CallShowPnlGameOver(true);
    panelWasShown = false;
}

void SkillButton::FinishWithFitTest() {
    // The use succeeded, so the remembered panel is dropped and not restored. The fit test runs
    // before OnUseSkillSuccessful, so the progress saved there follows it.
    panelWasShown = false;
    if (BlockShapesController* tray = BoosterParts::Tray()) tray->CheckAllShapesCanbePlaced();
    OnUseSkillSuccessful();
}

void SkillButton::UseSkill() {
    // Read before the next call takes the panel down, so that an unused booster can bring back
    // what was there.
    panelWasShown = BoosterHooks::CallIsGameOver();
    BoosterHooks::CallShowPnlGameOver(false);
    engine::Weak<SkillButton> self(this);
    auto finish = [self] {
        if (SkillButton* target = self.Get()) target->FinishWithFitTest();
    };
    auto closedUnused = [self] {
        if (SkillButton* target = self.Get()) target->RestoreGameOverPanel();
    };
    // An overlay waits for a tap; by then the stock may have run out, and a booster is never free.
    const SkillButtonID id = SkillID;
    // Captures just the id, so the answer does not depend on the button still existing. It reads
    // the record at the moment of asking.
    auto stillPaid = [id] { return CanPayOneUse(id); };
    switch (SkillID) {
    case SkillButtonID::UNDO: {
        UndoSkillHelper* undo = undoSkillHelper.Get();
        if (undo == nullptr || !undo->CanUndo()) {
            RestoreGameOverPanel();
            break;
        }
        // Undo finishes within this call. The board is restored before OnUseSkillSuccessful saves
        // the progress, so the save sees the restored state.
        undo->Undo();
        SetInteractable(undo->CanUndo());
        panelWasShown = false;
        OnUseSkillSuccessful();
        break;
    }
    case SkillButtonID::REROLL: {
        BlockShapesController* tray = BoosterParts::Tray();
        // With no tray or an empty pool there is nothing to deal, so the press ends without a
        // charge.
        if (tray == nullptr || !tray->BlockShapePoolIsNotEmpty()) {
            RestoreGameOverPanel();
            break;
        }
        tray->GetNewBlockShapes();
        panelWasShown = false;
        OnUseSkillSuccessful();
        break;
    }
    case SkillButtonID::ROTATE: {
        BlockShapesController* tray = BoosterParts::Tray();
        if (tray == nullptr) {
            RestoreGameOverPanel();
            break;
        }
        // The returned value is used as the number of seconds to wait. A positive one sets the
        // block-input flag until the delayed call clears it and finishes the use; zero or less
        // finishes at once.
        const float d = tray->RotateAllBlockShape();
        if (d > 0) {
            BoosterHooks::CallSetBlockInput(true);
            Invoke(RotateEndInvoke, d, [self] {
                // Cleared ahead of the weak lookup, so releasing the input does not depend on the
                // button.
                BoosterHooks::CallSetBlockInput(false);
                if (SkillButton* target = self.Get()) target->FinishWithFitTest();
            });
        } else {
            FinishWithFitTest();
        }
        break;
    }
    // The overlay boosters only open here. Payment waits until the overlay calls finish, while
    // closedUnused restores the panel.
    case SkillButtonID::BREAK:
        if (BreakBlockSkillHelper* hammer = breakBlockSkillHelper.Get())
            hammer->Show(finish, closedUnused, stillPaid);
        else
            RestoreGameOverPanel();
        break;
    case SkillButtonID::SHAKE:
        if (ShakeSkillHelper* shake = shakeSkillHelper.Get())
            shake->Show(finish, closedUnused, stillPaid);
        else
            RestoreGameOverPanel();
        break;
    }
    engine::Log::Info("Used skill: " + EnumText::Name(SkillID));
}

void SkillButton::OnUseSkillSuccessful() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    // Charges the same two sources CanPayOneUse accepts, stock first. With a stock of 1 the stock
    // is used and no ticket is touched; with a stock of 0 and 3 tickets, 2 tickets remain.
    if (!record.SecuredData.UseBooster(SkillID, 1)) record.SecuredData.UseSkipAdTickets(1);
    record.Save();
    if (GameProgressTracker* tracker = BoosterParts::Tracker()) tracker->SaveProgress();
    UpdateUI();

    // Sent after the saves. The payload must be a SkillButtonID exactly, as UndoSkillHelper casts
    // to that type and drops its moves on BREAK.
    if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent(UsingSkill, std::any(SkillID));

    const GameplayManager* goals = BoosterParts::Goals();
    if (goals == nullptr) return;
    const std::string name = GetSkillName();
    switch (goals->CurrentGameMode()) {
    case GameMode::Mode9X9LevelBase: {
        const auto& puzzle = goals->CurrentPuzzleData();
        // A missing puzzle is reported with id 0.
        BoosterHooks::CallOnJourneyBoosterUse(name, goals->CurrentLevelId(), puzzle ? puzzle->Id : 0,
                                              goals->CurrentDifficulty());
        break;
    }
    // Daily puzzles report no booster use here; modes not named in this switch count as classic.
    case GameMode::DailyPuzzle: break;
    default: BoosterHooks::CallOnClassicBoosterUse(name); break;
    }
}

// ---------------------------------------------------------------- one more booster

void SkillButton::UseRewardedAdToGetSkill() {
    // With no ad ready the request ends here, before any tap is reported.
    if (!BoosterHooks::CallIsAnyUnitReady()) return;
    const std::string mode = Utils::ToTrackingString(RunMode());
    BoosterHooks::CallOnTapRewardedAdButton(mode);
    BoosterHooks::CallOnTapRewardedAdBoosterButton(GetSkillName(), mode);
    engine::Weak<SkillButton> self(this);
    const SkillButtonID id = SkillID;
    BoosterHooks::CallShowRewardedAd([self, id] {
        // The grant uses the copied id and comes before the button lookup, so the reward arrives
        // even if the button is gone; only the refresh needs it.
        GrantOne(id);
        if (SkillButton* target = self.Get()) target->UpdateUI();
    });
}

void SkillButton::UseSkipAdTicketToGetSkill() {
    const int n = TicketsPerBooster();
    TilvaroUserData& record = TilvaroUserData::Instance();
    // Too few tickets fall back to the ad: at a price of 2 with 1 ticket left, the ad route is
    // taken and the ticket stays.
    if (!record.SecuredData.UseSkipAdTickets(n)) {
        UseRewardedAdToGetSkill();
        return;
    }
    GrantOne(SkillID);
    UpdateUI();
    BoosterHooks::CallOnSkipAdTicketsUsed(n, "booster_" + Lower(GetSkillName()));
    // Checked only after a successful payment, so the report marks the payment that used up the
    // last ticket.
    if (record.SecuredData.GetSkipAdTickets() <= 0)
        BoosterHooks::CallOnSkipAdTicketDownToZero(record.SecuredData.JourneyLevel);
}

// ---------------------------------------------------------------- legacy stock

std::string SkillButton::LegacyKey(SkillButtonID id) { return std::string(LegacyPrefix) + EnumText::Name(id); }

// A missing key reads as 0, the same as an empty legacy stock.
int SkillButton::GetSkillUsesRemainingTimesLegacy(SkillButtonID id) {
    return engine::Preferences::Instance().GetInt(LegacyKey(id), 0);
}

// Once the key is removed the getter returns 0, so a stock that was carried over cannot be counted
// twice.
void SkillButton::RemoveSkillUsesRemainingTimesLegacy(SkillButtonID id) {
    engine::Preferences::Instance().DeleteKey(LegacyKey(id));
}
