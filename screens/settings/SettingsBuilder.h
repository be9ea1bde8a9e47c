#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Templates;
} // namespace engine

class ConsentSetting;
class LangaugeSelection;
class ReviewAppScreen;
class SelectRatingStars;
class UIManager;
class UISettings;

// Lays the settings screen, the rate-us popup, the consent screen and the
// language list out in code (canvas reference units, 1080 x 1920), each built
// closed under a scene's popups layer with its buttons bound to its handlers.
class SettingsBuilder {
public:
    static constexpr std::string_view LanguageEntryTemplate = "LanguageButtonEntry";

    struct Parts {
        UISettings* Settings = nullptr;
        ReviewAppScreen* Review = nullptr;
        ConsentSetting* Consent = nullptr;
        LangaugeSelection* Languages = nullptr;
    };

    // All four under `popups`, listed with `manager`; call before the scene starts.
    static Parts AddAll(UIManager& manager, engine::GameObject& popups);

    static UISettings& BuildSettings(engine::GameObject& parent);
    static ReviewAppScreen& BuildReviewApp(engine::GameObject& parent);
    static ConsentSetting& BuildConsent(engine::GameObject& parent);
    // Registers the entry template with the parent's runtime when it has none yet.
    static LangaugeSelection& BuildLanguageSelection(engine::GameObject& parent);

    // One language entry: the display name and the check mark; once per runtime.
    static void RegisterTemplates(engine::Templates& templates);
};
