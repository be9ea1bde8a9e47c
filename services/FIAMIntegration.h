#pragma once

#include "engine/schedule/Routine.h"
#include "foundation/core/SingletonComponent.h"

// Starts the studio library's in-app messaging once, as soon as Firebase is
// ready; kept across scene loads once started.
class FIAMIntegration : public SingletonComponent<FIAMIntegration> {
public:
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
