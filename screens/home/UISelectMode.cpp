/*
 * Keeps one of several level-row layouts active, chosen by whether ads may be shown. Awake, Show
 * and the ad-removal event all lead through UpdateLayout to ChangeLayout, which swaps the active
 * object and refreshes its row. _currentLayout is the shared state: an index into layouts, or -1
 * when none is shown.
 */
#include "screens/home/UISelectMode.h"

#include "engine/scene/GameObject.h"
#include "screens/home/HomeServices.h"
#include "screens/home/UILevelNodeGroup.h"
#include "shop/IAPDataManager.h"

namespace {

engine::GameObject* ObjectOf(const UISelectMode::LayoutData& entry) {
    UILevelNodeGroup* group = entry.Layout.Get();
    return group ? &group->GetGameObject() : nullptr;
}

} // namespace

void UISelectMode::Awake() {
    // ChangeLayout turns off only the layout it knows as current, and at this point there is none.
    // Every layout is therefore turned off first, or one left active in the scene could stay
    // visible beside the chosen one.
    for (const LayoutData& entry : layouts)
        if (engine::GameObject* object = ObjectOf(entry)) object->SetActive(false);
    Show(nullptr, nullptr);
    // The event is shared and not owned by this screen, so the listener checks a weak handle
    // before touching it.
    engine::Weak<UISelectMode> self = this;
    noAdsListener = IAPDataManager::OnNoAdsPurchased.Add([self] {
        if (UISelectMode* screen = self.Get()) screen->UpdateLayout();
    });
}

void UISelectMode::OnDestroy() {
    // Zero means that no listener was added, as when Awake has not run.
    if (noAdsListener != 0) IAPDataManager::OnNoAdsPurchased.Remove(noAdsListener);
    noAdsListener = 0;
}

void UISelectMode::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    UIGroup::Show(std::move(data), std::move(onCompleted));
    UpdateLayout();
}

void UISelectMode::UpdateUI(std::shared_ptr<UIGroupData>) {
    // Only the visible row is refreshed; the other one is brought up to date when ChangeLayout
    // selects it.
    if (const LayoutData* current = CurrentLayout())
        if (UILevelNodeGroup* group = current->Layout.Get()) group->UpdateUI();
}

UISelectMode::LayoutType UISelectMode::ChooseLayout() {
    // Either condition alone is enough to choose the layout without an ad.
    return HomeServices::CallIsImmersiveDisabled() || HomeServices::CallIsDisableAds() ? LayoutType::WithoutAd
                                                                                       : LayoutType::WithAd;
}

void UISelectMode::UpdateLayout() { ChangeLayout(ChooseLayout()); }

void UISelectMode::ChangeLayout(LayoutType type) {
    // The old layout goes off before the search, so asking for the type already shown turns its
    // object off and on again.
    if (const LayoutData* current = CurrentLayout())
        if (engine::GameObject* object = ObjectOf(*current)) object->SetActive(false);
    // If no entry has the wanted type, the index stays at -1 and CurrentLayout returns null.
    _currentLayout = -1;
    for (size_t i = 0; i < layouts.size(); ++i) {
        // The first entry of the wanted type wins; later duplicates are never reached.
        if (layouts[i].Type != type) continue;
        _currentLayout = static_cast<int>(i);
        if (engine::GameObject* object = ObjectOf(layouts[i])) object->SetActive(true);
        if (UILevelNodeGroup* group = layouts[i].Layout.Get()) group->UpdateUI();
        return;
    }
}

const UISelectMode::LayoutData* UISelectMode::CurrentLayout() const {
    // The list is public and may have shrunk since the index was stored, so both bounds are
    // checked.
    if (_currentLayout < 0 || _currentLayout >= static_cast<int>(layouts.size())) return nullptr;
    return &layouts[static_cast<size_t>(_currentLayout)];
}
