#pragma once

#include "engine/platform/SaveWriter.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <optional>
#include <string>

// Tells the player what happens to their saves: a save that could not be
// written (the progress stays in memory and is written again every few
// seconds, and at every later save), its recovery, and a damaged or
// unreadable save file kept aside at start-up. A notice that arrives while no
// screen can show it waits for the first one that can. The component, kept
// across scene loads, shows what waits and drives the retries.
class SaveNotice : public engine::Component {
public:
    static constexpr double RetrySeconds = 5;
    static constexpr const char* FailedKey = "txtSaveFailed";
    static constexpr const char* RecoveredKey = "txtSaveRecovered";
    static constexpr const char* DamagedKey = "txtSaveSetAsideDamaged";
    static constexpr const char* UnreadableKey = "txtSaveSetAsideUnreadable";

    // Fills the save writer's outcome hook and the player record's set-aside hook.
    static void Install();
    static void Uninstall();

    static void OnOutcome(const engine::SaveWriter::Outcome& outcome);
    static void OnSetAside(const std::filesystem::path& keptAs, bool partlyRead);

    static bool IsFailing() { return failing; }
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Pending {
        const char* Key;
        // Fills {0} of the text.
        std::string Value;
    };
    // The text of the key in the player's language ({0} filled), English when no table has it.
    static std::string TextOf(const Pending& notice);
    static void ShowOrKeep(Pending notice);
    static bool TryShow(const Pending& notice);

    static inline bool failing = false;
    static inline std::optional<Pending> waiting;
    double sinceRetry = 0;
};
