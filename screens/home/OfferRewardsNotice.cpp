/*
 * Queues granted items in one list shared by all callers and empties it into a single rewards
 * popup. Show adds to the queue and tries to display it at once only on a game screen; otherwise
 * the items wait for a later ShowPending.
 */
#include "screens/home/OfferRewardsNotice.h"

#include "engine/scene/Runtime.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/ui/UIManager.h"

#include <memory>

namespace {

std::vector<Design::Item>& Pending() {
    static std::vector<Design::Item> pending;
    return pending;
}

bool OnGameScreen() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // While scenes are loading, the answer is no, whatever the active scene's name is.
    if (runtime == nullptr || runtime->Scenes().IsLoading()) return false;
    const std::string scene = runtime->Scenes().ActiveSceneName();
    return scene == NavigationController::MainScene || scene == NavigationController::LevelMapScene;
}

} // namespace

void OfferRewardsNotice::Show(const std::vector<Design::Item>& items) {
    std::vector<Design::Item>& pending = Pending();
    pending.insert(pending.end(), items.begin(), items.end());
    if (OnGameScreen()) ShowPending();
}

void OfferRewardsNotice::ShowPending() {
    std::vector<Design::Item>& pending = Pending();
    UIManager* manager = UIManager::Instance();
    // Leaving here keeps the queue untouched, so a later call can still show the items.
    if (pending.empty() || manager == nullptr || manager->FindGroup<UIShowRewards>() == nullptr) return;
    auto data = std::make_shared<UIShowRewards::Data>();
    data->Items = std::move(pending);
    // A moved-from vector has no guaranteed content, so it is cleared before the popup opens to
    // keep the same items from being shown twice.
    pending.clear();
    manager->ShowUIGroupOverlay<UIShowRewards>(data);
}

void OfferRewardsNotice::Reset() { Pending().clear(); }
