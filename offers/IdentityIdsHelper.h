#pragma once

#include "engine/schedule/Routine.h"
#include "foundation/core/SingletonComponent.h"
#include "sdk/attribution/AdjustSdk.h"

#include <memory>
#include <optional>
#include <string>

// The player's identity from the attribution SDK: device id, install
// attribution and advertising id. Ready once all three answered or 20 s of
// game time passed. Lives for the whole process.
class IdentityIdsHelper : public SingletonComponent<IdentityIdsHelper> {
public:
    static constexpr float BudgetSeconds = 20;

    std::string Adid;
    std::string Gaid;
    std::string Asid;
    std::optional<sdk::AdjustSdk::Attribution> Attribution;

    bool IsReady() const { return ready; }
    bool IsIdsReady() const { return !Gaid.empty() || !Asid.empty(); }

protected:
    void Awake() override;
    void Start() override { StartRoutine(Gather()); }

private:
    engine::Routine Gather();

    bool ready = false;
    std::shared_ptr<int> answers = std::make_shared<int>(0);
};
