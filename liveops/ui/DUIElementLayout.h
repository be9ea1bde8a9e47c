#pragma once

#include "engine/core/Math.h"

#include "sdk/liveops/InAppMessage.h"

#include <optional>
#include <string>

namespace engine {
class Transform;
}

// Where a remote element may stand, and the one warning a bad remote value
// gets. Positions come from messages: one that would put the element past the
// edge of its popup keeps the designed position.
class DUIElementLayout {
public:
    // The element's anchored position becomes `position` when it has one that
    // keeps the element inside its parent; otherwise the designed one, which
    // `designed` keeps from the first call (a popup shows one event after another).
    static void ApplyPosition(engine::Transform& transform, bool hasCustomPosition, engine::Vector2 position,
                              const std::string& elementId, std::optional<engine::Vector2>& designed);
    // A custom field the message set that its record could not read: warned once; the design stays.
    static void WarnIfUnread(const sdk::InAppCustomFields& fields, const std::string& field, bool read,
                             const std::string& elementId);
    // Logs `message` as a warning the first time this `key` is seen in the run.
    static void WarnOnce(const std::string& key, const std::string& message);
    // Forgets the warnings given (tests).
    static void ResetWarnings();
};
