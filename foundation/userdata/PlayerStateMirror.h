#pragma once

#include "foundation/userdata/IPlayerStateMirror.h"

#include <memory>

// Where resource changes are mirrored. LiveOps installs its player state at
// start-up; until then (and in tests) changes are simply not mirrored.
class PlayerStateMirror {
public:
    static void Install(std::shared_ptr<IPlayerStateMirror> mirror);
    static void Reset();
    static IPlayerStateMirror& Current();
};
