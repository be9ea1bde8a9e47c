#pragma once

// Plugs the settings screens into the hooks that open them: the settings
// button (SettingsScreenHook), the win screen's rate-us prompt, the store page
// the prompt sends to, and in developer builds the developer panel's ads
// switch. Reset undoes it.
class SettingsSeams {
public:
    static void Install();
    static void Reset();

    // Opens the settings screen over the current one; false when the scene has none.
    static bool OpenSettings();
    // Opens the rate-us prompt counting its closes; false when the scene has none.
    static bool OpenRateUs();
};
