/*
 * Plays the game by itself through pointer input, so that saves keep happening until the process
 * is killed. AttachOnFirstRun puts the driver into the persistent scene, and Start picks one of
 * two routines: Play, an endless mix of placed shapes, boosters and purchases, or OnePurchase, a
 * single purchase followed by idling. Both first go through ReachTheRun, which clears the loading
 * screen, tutorial and home screen. FindRun refreshes the run, board and tray pointers that the
 * moves rely on, so it has to succeed before a shape is placed. Random choices all draw from one
 * generator seeded in Start, and Update quits the game if no kill comes in time.
 */
#include "resilience/SessionDriver.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "foundation/SkillButtonID.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "engine/ui/Button.h"
#include "play/board/Block.h"
#include "play/boosters/BreakBlockSkillButton.h"
#include "play/boosters/SkillButton.h"
#include "play/board/GamePlay.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapePlacementChecker.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeBits.h"
#include "play/shapes/ShapeContainer.h"
#include "play/tutorial/BlockShapesController.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/ShapeContainer.h"
#include "play/tutorial/ShapeDragHand.h"
#include "resilience/SaveReporter.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/ui/UIManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseHandler.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIShop.h"
#include "shop/ui/UIShopItem.h"
#include "shop/ui/UIStoreSheet.h"
#include "shop/ui/UITestAd.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

namespace resilience {

namespace {

using engine::NextFrame;
using engine::Vector2;
// The player waits in real time: a test ad pauses the game's own time.
constexpr auto WaitForSeconds = [](double seconds) { return engine::WaitForSecondsRealtime(seconds); };

// Bundles bought again and again, each a grant and a save; those with ad
// removal save twice, and the ad removal itself is kept by the store too.
constexpr std::array<const char*, 6> ShopItems = {"hammer",      "rotate_bundle",  "small_skip_bundle",
                                                  "high_roller", "rewards_master", "no_ads"};
constexpr std::array<SkillButtonID, 4> Boosters = {SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE,
                                                   SkillButtonID::BREAK};
// Pointer moves in one drag, each followed by a frame.
constexpr int DragSteps = 6;
// A run with no room ends as a player ends it: no revive, end the game, replay.
constexpr std::array<const char*, 3> EndOfRunButtons = {"BtnNoThanks", "BtnEndGame", "BtnReplay"};
constexpr std::string_view ReplayButton = "BtnReplay";

// The first live object of the type, or null when the loaded scenes hold none. Callers look it up
// again after waiting, because the object may be gone by then.
template <class T>
T* One() {
    auto found = SceneObjects::FindLive<T>();
    return found.empty() ? nullptr : found.front();
}

// The middle of the object's rectangle, taken through its transform into the coordinates that Tap
// and Drag hand to the input.
Vector2 CentreOf(const engine::GameObject& object) {
    const engine::Transform& t = object.GetTransform();
    return t.TransformPoint(t.LocalRect().Center());
}

} // namespace

// The driver is created from the localization event, when a runtime may exist to hold it. The
// handler copies its arguments because it runs after this call has returned, and it does nothing
// if a driver is already live, so a repeated event cannot start a second session.
void SessionDriver::AttachOnFirstRun(uint64_t seed, int64_t maxFrames, const std::string& script) {
    Corvend::LocalizationManager::OnLocalizationInitializedEvent.Add([seed, maxFrames, script](
                                                                         const Corvend::LocalizedLanguage&, bool) {
        engine::Runtime* runtime = engine::Runtime::Current();
        if (runtime == nullptr || !SceneObjects::FindLive<SessionDriver>().empty()) return;
        SessionDriver& driver =
            runtime->Scenes().PersistentScene().CreateObject("KillSession").AddComponent<SessionDriver>();
        // Start reads these values, so they have to be set before it runs.
        driver.Seed = seed;
        driver.MaxFrames = maxFrames;
        driver.Script = script;
    });
}

void SessionDriver::Start() {
    // Seeded before a routine starts, since the routines draw from this generator.
    random.seed(Seed);
    for (const char* kind : {"late-purchase:", "purchase:"})
        if (Script.starts_with(kind)) {
            // "late-purchase:no_ads" runs OnePurchase with "no_ads" and late set, as only that
            // prefix begins with an l; "purchase:no_ads" runs it with late unset.
            StartRoutine("Session", OnePurchase(Script.substr(std::string_view(kind).size()), kind[0] == 'l'));
            return;
        }
    StartRoutine("Session", Play());
}

void SessionDriver::Update() {
    // Equality rather than "at least" makes the message and the quit request happen once, on the
    // frame where the count reaches the limit.
    if (++frames == MaxFrames) {
        Say("the session was not killed within " + std::to_string(MaxFrames) + " frames; quitting");
        GetRuntime().RequestQuit();
    }
}

void SessionDriver::Say(const std::string& line) const { engine::Log::Warning("[KillSession] " + line); }

// Looks all three up afresh and stores them, even when it returns false. The placing code
// dereferences board and tray without a check, so it depends on a recent call that returned true.
bool SessionDriver::FindRun() {
    run = GamePlayUI::Registered();
    board = One<GamePlay>();
    tray = One<BlockShapesController>();
    return run != nullptr && board != nullptr && tray != nullptr;
}

// Buys one item and then idles, so the session itself does nothing more that could save. The id is
// taken by value because the routine goes on after Start has returned and its temporary substring
// is gone. The outcome comes from the bought flag that BuyFromShop leaves behind.
engine::Routine SessionDriver::OnePurchase(std::string itemId, bool late) {
    co_await ReachTheRun();
    co_await WaitForSeconds(1.0);
    SaveReporter::ReportProgress(SessionStarted);
    // The store is fetched anew on each frame, as it may not be registered yet when the run is
    // reached.
    while (true) {
        const IAPManager* store = IAPManager::Registered();
        if (store != nullptr && store->IsInitialized()) break;
        co_await NextFrame();
    }
    co_await BuyFromShop(itemId, late);
    if (bought) SaveReporter::ReportProgress("bought:" + itemId);
    else Say("buying " + itemId + " did not succeed");
    while (true) co_await NextFrame();
}

engine::Routine SessionDriver::Play() {
    co_await ReachTheRun();
    // The dealt shapes slide in.
    co_await WaitForSeconds(1.0);
    // From here on the session changes what the player owns.
    SaveReporter::ReportProgress(SessionStarted);
    // One roll picks each action: 0 to 59 places a shape, 60 to 79 uses a booster and 80 to 99
    // buys a bundle. While the store is not ready, each roll places a shape.
    std::uniform_int_distribution<int> percent(0, 99);
    while (true) {
        // An ad is dealt with before anything else, since the session's taps are meant for the
        // game beneath it.
        if (One<UITestAd>() != nullptr && One<UITestAd>()->IsShowing()) {
            co_await CloseShownAd();
            continue;
        }
        // Checked on each pass, because the last action may have left the play scene.
        if (!FindRun()) {
            co_await ReachTheRun();
            continue;
        }
        const int roll = percent(random);
        const IAPManager* store = IAPManager::Registered();
        const bool storeReady = store != nullptr && store->IsInitialized();
        if (roll < 60 || !storeReady) {
            co_await PlaceShape();
        } else if (roll < 80 && !PressableBoosters().empty()) {
            // PressableBoosters was found non-empty in the same frame, which PressBooster needs
            // for its pick.
            co_await PressBooster();
        } else if (roll < 80 && SkillButtonsInScene().empty() && UseBooster()) {
            co_await NextFrame();
        } else {
            // Rolls of 60 to 79 also end here when no booster could be used, so the turn still
            // leads to a purchase attempt.
            std::uniform_int_distribution<size_t> bundle(0, ShopItems.size() - 1);
            const std::string item = ShopItems[bundle(random)];
            co_await BuyFromShop(item, false);
        }
    }
}

// Counts the rows and columns that would be full with the given cells added, without touching the
// board. A cell that closes both its row and its column counts twice, so such a move scores 2. The
// board pointer must be set.
int SessionDriver::LinesCompletedBy(const std::vector<std::pair<int, int>>& cells) const {
    const int side = board->BoardSize();
    std::set<std::pair<int, int>> placed(cells.begin(), cells.end());
    // A cell counts as filled if its block is taken already or the move would cover it.
    auto filled = [&](int r, int c) { return !board->GetBlock(r, c)->IsAvailable() || placed.count({r, c}) > 0; };
    int lines = 0;
    for (int i = 0; i < side; ++i) {
        bool row = true, column = true;
        for (int j = 0; j < side; ++j) {
            row = row && filled(i, j);
            column = column && filled(j, i);
        }
        lines += (row ? 1 : 0) + (column ? 1 : 0);
    }
    return lines;
}

// Tries each shape in the tray, as it is turned now, against each cell of the board. The result is
// empty both when nothing fits and when there are no shapes or no checker, so PlaceShape looks a
// second time before it treats the run as stuck.
std::vector<SessionDriver::Move> SessionDriver::LegalMoves() const {
    std::vector<Move> moves;
    auto* checker = One<BlockShapePlacementChecker>();
    if (checker == nullptr) return moves;
    // Called before the bits are read, so that the shapes are tested against the present board.
    checker->SyncBoard();
    const BoardBits& bits = checker->Board();
    const int side = bits.Side();
    for (int slot = 0; slot < static_cast<int>(tray->allShapeContainers.size()); ++slot) {
        BlockShape* shape = tray->allShapeContainers[static_cast<size_t>(slot)]->blockShape.Get();
        if (shape == nullptr) continue;
        // The shape's angle picks the orientation, so a shape turned by a booster is tested as
        // turned.
        const ShapeBits& tiles = shape->Orientation(ShapeBits::QuarterTurnsOf(shape->GetTransform().LocalEulerAngles().z));
        const BoardBits::Word anchors = tiles.Anchors(bits);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                // Cells are numbered row by row: on a side of 9, row 2 and column 4 is bit 22. A
                // set bit means the shape can be anchored there.
                if (((anchors >> (r * side + c)) & 1) == 0) continue;
                Move move{slot, {}, 0};
                // Tiles are offsets from the anchor: with the anchor at (2, 4), the tile (0, 1)
                // covers (2, 5).
                for (auto [dr, dc] : tiles.Tiles()) move.Cells.push_back({r + dr, c + dc});
                move.Lines = LinesCompletedBy(move.Cells);
                moves.push_back(std::move(move));
            }
    }
    return moves;
}

// Each pass deals with the first obstacle it finds and then starts over, so the screens may come
// in different orders or be missing altogether. The loop ends only when FindRun succeeds, which
// leaves its pointers set for the caller.
engine::Routine SessionDriver::ReachTheRun() {
    // Empty until the hint hand has been seen, and kept between passes because a later step shows
    // no hand.
    std::optional<std::pair<Vector2, Vector2>> hand;
    while (!FindRun()) {
        if (One<UITestAd>() != nullptr && One<UITestAd>()->IsShowing()) {
            co_await CloseShownAd();
            continue;
        }
        // The loading screen's button (its home scene waits loaded in the background), and the tutorial's last popup.
        if (engine::GameObject* next = ShownButton("BtnContinue")) {
            co_await Tap(CentreOf(*next));
            co_await WaitForSeconds(0.5);
            continue;
        }
        // No button below is looked for while a scene loads.
        if (GetRuntime().Scenes().IsLoading()) {
            co_await NextFrame();
            continue;
        }
        if (auto* tutorial = One<Corvend::Tutorial::GamePlayUI>()) {
            // The hint hand shows the drag once, at the first step; the second step's gap is the same.
            if (auto* shown = One<Corvend::Tutorial::ShapeDragHand>()) {
                // The hand's end points are relative to its parent, so the parent's transform
                // turns them into pointer coordinates.
                const engine::Transform& row = shown->GetGameObject().Parent()->GetTransform();
                hand = std::pair{row.TransformPoint(shown->from), row.TransformPoint(shown->to)};
            }
            const Corvend::Tutorial::BlockShapesController* row = tutorial->blockShapesController.Get();
            const bool dealt = row != nullptr && !row->allShapeContainers.empty() &&
                               row->allShapeContainers.front()->Held() != nullptr;
            // A drag that missed is simply made again.
            if (hand && dealt) {
                co_await PlayTutorialStep(hand->first, hand->second);
                continue;
            }
            co_await NextFrame();
            continue;
        }
        if (engine::GameObject* classic = ShownButton("BtnClassic")) {
            co_await Tap(CentreOf(*classic));
            co_await WaitForSeconds(1.0);
            continue;
        }
        co_await NextFrame();
    }
}

engine::Routine SessionDriver::PlayTutorialStep(Vector2 from, Vector2 to) {
    // The step's shape finishes sliding in first.
    co_await WaitForSeconds(1.0);
    co_await Drag(from, to);
    co_await WaitForSeconds(1.0);
}

// Taps its way through the end screens until the replay button has been pressed. The search is
// bounded: after 600 passes without a replay, the run is restarted directly, provided it still has
// no legal move.
engine::Routine SessionDriver::EndStuckRun() {
    // The reason shows first, then the revive offer or the HUD's panel, then the end screen.
    for (int waited = 0; waited < 600; ++waited) {
        engine::GameObject* button = nullptr;
        std::string_view step;
        // The first name in the list that is on screen wins, so declining the revive comes before
        // ending the game, and that before replaying.
        for (const char* name : EndOfRunButtons)
            if (button == nullptr && (button = ShownButton(name)) != nullptr) step = name;
        if (button == nullptr) {
            co_await NextFrame();
            continue;
        }
        co_await Tap(CentreOf(*button));
        // A replay may show the local test ad, closed once it lets the player; then the new row comes.
        co_await WaitForSeconds(0.5);
        // The earlier buttons only lead on to the next screen, so the search continues until the
        // replay.
        if (step != ReplayButton) continue;
        co_await CloseShownAd();
        co_await WaitForSeconds(2.0);
        co_return;
    }
    // The pointers are looked up again, because the waits above may have outlived the scene they
    // came from.
    if (FindRun() && LegalMoves().empty()) {
        Say("no shape fits and no end screen came; restarting the run");
        run->RestartGame();
        co_await WaitForSeconds(1.0);
    }
}

engine::Routine SessionDriver::PlaceShape() {
    std::vector<Move> moves = LegalMoves();
    if (moves.empty()) {
        // Nothing fits (or the row is still being dealt): a stuck run ends and is replayed, which deletes its save.
        co_await WaitForSeconds(0.5);
        if (FindRun() && LegalMoves().empty()) {
            Say("no shape fits; ending the run");
            co_await EndStuckRun();
        }
        co_return;
    }
    // The most lines keeps the board open; among equals the seed decides.
    int best = 0;
    // Starting from 0, a board where no move completes a line leaves every move a candidate. With
    // at least one move there is at least one candidate, so the upper bound of the pick cannot
    // wrap.
    for (const Move& move : moves) best = std::max(best, move.Lines);
    std::vector<const Move*> candidates;
    for (const Move& move : moves)
        if (move.Lines == best) candidates.push_back(&move);
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    const Move move = *candidates[pick(random)];

    ShapeContainer& slot = *tray->allShapeContainers[static_cast<size_t>(move.Slot)];
    const BlockShape& shape = *slot.blockShape.Get();
    // The limits start far outside the board, so the first cell replaces all four. The middle of
    // the resulting box is where the shape's centre should land.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto [r, c] : move.Cells) {
        const engine::Vector3 p = board->GetBlock(r, c)->GetTransform().Position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The shape rides its drag offset above the finger.
    const float unit = slot.GetTransform().LossyScale().y;
    // The finger stops below the target by the scaled drag offset: with a box centred at y = 5, an
    // offset of 2 and a scale of 1.5, it goes to y = 2.
    const Vector2 to{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f - shape.dragOffset * unit};
    co_await Drag(CentreOf(slot.GetGameObject()), to);
    co_await NextFrame();
}

std::vector<SkillButton*> SessionDriver::SkillButtonsInScene() const { return SceneObjects::FindLive<SkillButton>(); }

// Leaves out buttons of other skills, disabled or hidden ones, and those without stock. An empty
// result makes Play look for another action.
std::vector<SkillButton*> SessionDriver::PressableBoosters() const {
    std::vector<SkillButton*> out;
    for (SkillButton* booster : SkillButtonsInScene()) {
        const engine::Button* control = booster->button.Get();
        const bool listed = std::find(Boosters.begin(), Boosters.end(), booster->SkillID) != Boosters.end();
        // With no stock a press opens the get-booster popup instead.
        if (listed && control != nullptr && control->Interactable() && booster->skillRemainingTimes > 0 &&
            booster->GetGameObject().ActiveInHierarchy())
            out.push_back(booster);
    }
    return out;
}

// Press and release fall into separate frames, so the game gets a frame to react to each.
engine::Routine SessionDriver::Tap(Vector2 at) {
    engine::Input& input = engine::Input::Of(GetRuntime());
    input.PointerDown(at, 0);
    co_await NextFrame();
    input.PointerUp(at, 0);
    co_await NextFrame();
}

engine::Routine SessionDriver::Drag(Vector2 from, Vector2 to) {
    engine::Input& input = engine::Input::Of(GetRuntime());
    input.PointerDown(from, 0);
    co_await NextFrame();
    // Counting from 1 to DragSteps makes the last move land exactly on the target. The cast
    // matters: in whole numbers, i / 6 would be 0 until the last step.
    for (int i = 1; i <= DragSteps; ++i) {
        input.PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / DragSteps), 0);
        co_await NextFrame();
    }
    input.PointerUp(to, 0);
    co_await NextFrame();
}

// Returns the first live button of that name that is active and interactable, or null. A button
// that exists but cannot be pressed is treated as absent, which is what lets callers poll for it.
engine::GameObject* SessionDriver::ShownButton(const std::string& name) const {
    for (engine::Button* button : SceneObjects::FindLive<engine::Button>())
        if (button->GetGameObject().Name() == name && button->IsActiveAndEnabled() && button->IsInteractable())
            return &button->GetGameObject();
    return nullptr;
}

// Needs at least one pressable booster, or the upper bound of the pick would wrap.
engine::Routine SessionDriver::PressBooster() {
    std::vector<SkillButton*> boosters = PressableBoosters();
    std::uniform_int_distribution<size_t> pick(0, boosters.size() - 1);
    SkillButton& booster = *boosters[pick(random)];
    // The id and position are copied before the tap, so the button is not touched again after a
    // frame has passed.
    const SkillButtonID id = booster.SkillID;
    const Vector2 at = CentreOf(booster.button.Get()->GetGameObject());
    co_await Tap(at);
    if (id == SkillButtonID::BREAK) {
        // The hammer overlay offers the filled cells; the seed picks one.
        std::vector<BreakBlockSkillButton*> targets;
        for (BreakBlockSkillButton* target : SceneObjects::FindLive<BreakBlockSkillButton>())
            if (target->GetGameObject().ActiveInHierarchy()) targets.push_back(target);
        if (!targets.empty()) {
            std::uniform_int_distribution<size_t> cell(0, targets.size() - 1);
            const Vector2 target = CentreOf(targets[cell(random)]->GetGameObject());
            co_await Tap(target);
        }
    }
    // The rotation, the hammer's strike and the undo's tweens play out.
    co_await WaitForSeconds(1.0);
}

// Returns whether there was stock to draw from, even if the use itself was refused. On false, Play
// turns to the shop instead.
bool SessionDriver::UseBooster() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    std::vector<SkillButtonID> stocked;
    for (SkillButtonID id : Boosters)
        if (record.SecuredData.GetBoosterAmount(id) > 0) stocked.push_back(id);
    if (stocked.empty()) return false;
    std::uniform_int_distribution<size_t> pick(0, stocked.size() - 1);
    // Without booster buttons in the scene: a use as the buttons book it, taken from the stock, then saved.
    if (record.SecuredData.UseBooster(stocked[pick(random)], 1)) record.Save();
    return true;
}

// Time is counted in frames at 60 a second, so 2.0 means at most 120 frames. It returns the same
// way whether or not the button came, so callers look the button up again.
engine::Routine SessionDriver::WaitForButton(const std::string& name, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && ShownButton(name) == nullptr; ++frame) co_await NextFrame();
}

// Returns at once when no ad is showing, so it can be called on the mere chance of one. The wait
// for the countdown is limited to 600 frames, and Play or ReachTheRun tries again if the ad is
// still there.
engine::Routine SessionDriver::CloseShownAd() {
    const UITestAd* ad = One<UITestAd>();
    if (ad == nullptr || !ad->IsShowing()) co_return;
    // It lets the player close it after its countdown.
    for (int frame = 0; frame < 600 && !ad->CanClose(); ++frame) co_await NextFrame();
    if (engine::GameObject* close = ShownButton("BtnCloseAd")) co_await Tap(CentreOf(*close));
    co_await WaitForSeconds(0.3);
}

// Buys through the same taps a player makes: open the shop, press the offer, approve the sheet,
// dismiss the notice. The result is left in bought, which is cleared first so that an early return
// does not report the previous purchase.
engine::Routine SessionDriver::BuyFromShop(std::string shopItemId, bool late) {
    bought = false;
    // The shop opened over the run on the offer, as the booster popups open it.
    auto data = std::make_shared<UIShop::Data>();
    data->FocusItemId = shopItemId;
    if (!UIShop::Open(data)) {
        Say("no shop screen here");
        co_await NextFrame();
        co_return;
    }
    UIManager* ui = UIManager::Instance();
    // The shop gets time to open before its offers are read.
    co_await WaitForSeconds(0.6);
    UIShop* shop = ui->FindGroup<UIShop>();
    UIShopItem* offer = nullptr;
    // The offers are weak references, so each is checked before its id is compared.
    for (const auto& weak : shop->shopItems)
        if (weak.Get() != nullptr && weak.Get()->Id() == shopItemId) offer = weak.Get();
    engine::Button* buy = offer != nullptr ? offer->btnBuy.Get() : nullptr;
    // An offer the player owns already shows no price to tap.
    const bool forSale = buy != nullptr && buy->IsActiveAndEnabled();
    if (forSale) {
        co_await Tap(CentreOf(buy->GetGameObject()));
        co_await WaitForButton("BtnSheetBuy", 1.0);
        // The player reads the sheet first; with a late answer, for a while.
        co_await WaitForSeconds(late ? 1.5 : 0.3);
        // Looked up again because the wait ends even if the sheet never appeared.
        if (engine::GameObject* approve = ShownButton("BtnSheetBuy")) {
            co_await Tap(CentreOf(*approve));
            if (late) {
                // Polls for the moment when the store has answered but the grant is still waiting.
                // The sleep then blocks the thread itself instead of yielding, so the frame that
                // would run the grant never comes and the kill lands between the two.
                for (int frame = 0; frame < 120; ++frame) {
                    const IAPManager* store = IAPManager::Registered();
                    if (store != nullptr && store->GrantsAwaited() > 0) {
                        // The store has answered; its grant runs on the next frame. Killed here.
                        SaveReporter::ReportProgress(AnswerBeforeGrant);
                        while (true) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    co_await NextFrame();
                }
                Say("the store's answer never came");
            }
            // The notice comes once the grant is kept.
            co_await WaitForButton("BtnOk", 2.0);
            const UINotifyPopup* notice = ui->FindGroup<UINotifyPopup>();
            // The notice's text decides, since a popup alone does not prove success: it has to
            // match the one for a successful purchase.
            bought = notice != nullptr && notice->uiData &&
                     notice->uiData->Text == ShopTexts::Notice(PurchaseHandler::PurchaseSuccessful);
            if (engine::GameObject* ok = ShownButton("BtnOk")) co_await Tap(CentreOf(*ok));
            co_await WaitForSeconds(0.6);
        }
    }
    // An offer that was not for sale is no failure here, though bought stays false for OnePurchase
    // as well.
    if (forSale && !bought) Say("buying " + shopItemId + " failed");
    // The shop is closed after failed and skipped purchases too, so that the run is uncovered for
    // the next action.
    if (engine::GameObject* close = ShownButton("BtnClose")) co_await Tap(CentreOf(*close));
    co_await WaitForSeconds(0.5);
}

} // namespace resilience
