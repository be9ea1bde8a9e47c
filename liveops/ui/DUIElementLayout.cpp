/*
 * Shared placement and warning rules for the popup widgets. A widget hands in its own slot for the
 * designed position, which is captured on the first call and restored on each one before a remote
 * position is tried. Bad remote values end in WarnOnce, whose set of seen keys is shared by all
 * widgets for the whole run.
 */
#include "liveops/ui/DUIElementLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <set>

namespace {
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

std::string Describe(engine::Vector2 position) {
    // The casts drop fractions, so 12.9 reads as 12, and two rejected positions that differ only
    // in fractions share one warning key.
    return "[" + std::to_string(static_cast<int>(position.x)) + ", " + std::to_string(static_cast<int>(position.y)) + "]";
}
} // namespace

void DUIElementLayout::ApplyPosition(engine::Transform& transform, bool hasCustomPosition, engine::Vector2 position,
                                     const std::string& elementId, std::optional<engine::Vector2>& designed) {
    if (!designed) designed = transform.AnchoredPosition();
    transform.SetAnchoredPosition(*designed);
    if (!hasCustomPosition) return;
    engine::GameObject* parent = transform.GetGameObject().Parent();
    if (parent != nullptr) {
        // Measured from the parent's centre, as the popups lay their elements out.
        const engine::Vector2 room = parent->GetTransform().Size() * 0.5f;
        const engine::Vector2 half = transform.Size() * 0.5f;
        // The element's far edge must stay within half the parent's size, with half a unit of
        // slack. In a parent 600 wide, an element 100 wide fits at x = 250 (300 against 300.5) but
        // not at 251 (301). Without a parent no limit applies.
        if (std::fabs(position.x) + half.x > room.x + 0.5f || std::fabs(position.y) + half.y > room.y + 0.5f) {
            WarnOnce("position:" + elementId + Describe(position),
                     "[DUI] The position " + Describe(position) + " of <<" + elementId +
                         ">> leaves its popup; it keeps its designed place");
            return;
        }
    }
    transform.SetAnchoredPosition(position);
}

void DUIElementLayout::WarnIfUnread(const sdk::InAppCustomFields& fields, const std::string& field, bool read,
                                    const std::string& elementId) {
    if (read) return;
    const std::string value = sdk::CustomFieldText(fields, field);
    if (value.empty()) return;
    // The value is part of the key, so a different unreadable value for the same element is
    // reported again.
    WarnOnce(field + ":" + elementId + ":" + value,
             "[DUI] The " + field + " of <<" + elementId + ">> cannot be read; it keeps its designed look");
}

void DUIElementLayout::WarnOnce(const std::string& key, const std::string& message) {
    if (Warned().insert(key).second) engine::Log::Warning(message);
}

void DUIElementLayout::ResetWarnings() { Warned().clear(); }
