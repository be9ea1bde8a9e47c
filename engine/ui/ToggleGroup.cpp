/*
 * Tracks registered toggles through weak references and switches the rest off when one turns on.
 * Changes go back through each toggle's Set, so its graphic and event follow. Registering drops
 * expired entries and ignores a toggle already listed.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& weak : toggles)
        if (Toggle* t = weak.Get(); t && t->IsOn()) on.push_back(t);
    return on;
}

// Set refuses to turn off the last toggle while AllowSwitchOff is false, so it is lifted for the
// loop and then restored.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = AllowSwitchOff;
    AllowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, notify);
    AllowSwitchOff = allowed;
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles, [](const Weak<Toggle>& w) { return !w; });
    for (const auto& weak : toggles)
        if (weak.Get() == &toggle) return;
    toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&](const Weak<Toggle>& w) { return !w || w.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    auto snapshot = toggles; // listeners may regroup toggles
    for (auto& weak : snapshot) {
        Toggle* t = weak.Get();
        if (!t || t == &toggle || !t->IsOn()) continue;
        t->Set(false, notify);
    }
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles, [](const Weak<Toggle>& w) { return !w; });
    if (!AllowSwitchOff && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    // Starts at 1 to keep the first: with A, C and D on, C and D go off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

} // namespace engine
