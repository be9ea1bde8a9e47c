#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/core/IBroadcastSubscriber.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

class UndoSnapshot;

// The undo booster's stack: a snapshot of the running game taken as each
// placement begins, kept once the placement lands, at most maxStackCount.
class UndoSkillHelper : public engine::Component, public IBroadcastSubscriber {
public:
    int maxStackCount = 6;
    // Raised whenever the stack changes by a placement or a reset.
    engine::Event<> OnNewMove;
    // Oldest first.
    std::vector<std::unique_ptr<UndoSnapshot>> boardMoves;
    std::unique_ptr<UndoSnapshot> lastProgressCached;

    UndoSkillHelper();
    ~UndoSkillHelper() override;

    // Takes the board back to the newest snapshot; nothing with an empty stack.
    void Undo();
    bool CanUndo() const { return !boardMoves.empty(); }
    void Reset();

    std::vector<std::string> GetSubscribeEvents() override;
    void OnEvent(const std::string& eventId, const std::any& data) override;
};
