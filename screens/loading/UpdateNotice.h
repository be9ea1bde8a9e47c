#pragma once

#include "engine/scene/Component.h"

#include <string>

// The forced-update notice. A request made while no screen can show it (the
// loading scene is still up, or a scene has no UI manager) waits and is shown
// on the first scene that can, so a fetch that ends during loading still
// reaches the player on the home screen. Closing the notice opens the store
// page and quits. The component, kept across scene loads, shows what waits.
class UpdateNotice : public engine::Component {
public:
    static constexpr const char* Text = "New Update Available. Please update the game to continue playing!";

    // The store page the notice opens; set from the loading settings.
    static inline std::string StorePageUrl;

    // Shows the notice now when the current scene can, otherwise keeps it waiting.
    static void Request();
    // Shows a waiting notice when the current scene can; true when it was shown.
    static bool TryShowPending();
    static bool IsPending() { return pending; }
    // What closing the notice does (also used by tests through the popup).
    static void OpenStorePageAndQuit();

    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;

private:
    static bool ShowNow();
    static inline bool pending = false;
};
