#pragma once

#include "engine/core/HookSlot.h"
#include "engine/schedule/Routine.h"
#include "foundation/core/SingletonComponent.h"

#include <memory>

class IFIAMPopupHandler;

// Starts the studio library's in-app messaging once, as soon as Firebase is
// ready: registers the game's popup handler, then starts the manager. Kept
// across scene loads once started.
class FIAMIntegration : public SingletonComponent<FIAMIntegration> {
public:
    // The game's reaction to popup buttons (links, purchases); the shop installs it.
    static inline engine::HookSlot<std::shared_ptr<IFIAMPopupHandler>()> MakePopupHandler{
        "FIAMIntegration::MakePopupHandler", "shop"};

    // A second call does nothing.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Whether the start-up has passed its wait for Firebase.
    bool HasStarted() const { return started; }

private:
    engine::Routine StartUp();

    bool _isInitialized = false;
    bool started = false;
};
