/*
 * Shows one theme as a list entry and switches to it when pressed. Set copies the config and
 * dresses the entry from that theme's own tags, not the current theme's; ShowState then derives
 * the visible controls from the two flags. A press does not change the flags itself: it goes to
 * ThemeManager, whose change event comes back through OnThemeChanged. The click listener lasts
 * from Awake to OnDestroy, the theme listener only while the component is enabled.
 */
#include "shell/theme/ThemeButton.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/theme/ThemeManager.h"

namespace Corvend {
namespace {

void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (engine::GameObject* found = object.Get()) found->SetActive(active);
}

// Leaves the text's colour as it is when the theme is null or lacks the tag.
void TintText(const engine::Weak<engine::Text>& text, const UITheme* theme, std::string_view tag) {
    engine::Text* found = text.Get();
    const ColorThemeTag* colour = theme ? theme->FindColorTag(tag) : nullptr;
    if (found != nullptr && colour != nullptr) found->SetColor(colour->tagColor);
}

// Keeps the existing picture when the theme is null, the tag is missing or its sprite name is
// empty, so the template's look serves as the fallback.
void SetPicture(engine::Image* image, const UITheme* theme, std::string_view tag) {
    const SpriteThemeTag* sprite = theme ? theme->FindSpriteTag(tag) : nullptr;
    if (image != nullptr && sprite != nullptr && !sprite->tagSprite.empty())
        image->SetSprite(engine::Sprite::Named(sprite->tagSprite));
}

engine::Image* ImageOf(const engine::Weak<engine::GameObject>& object) {
    engine::GameObject* found = object.Get();
    return found ? found->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void ThemeButton::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* found = button.Get()) {
        // The weak reference keeps the handler from calling into a button component that is
        // already gone.
        engine::Weak<ThemeButton> self(this);
        clickListener = found->OnClick.Add([self] {
            if (self) self->OnPressed();
        });
    }
}

void ThemeButton::OnDestroy() {
    if (engine::Button* found = button.Get()) found->OnClick.Remove(clickListener);
}

void ThemeButton::OnEnable() {
    engine::Weak<ThemeButton> self(this);
    changedListener = ThemeManager::OnThemeChangedEvent.Add([self](const std::string& name) {
        if (self) self->OnThemeChanged(name);
    });
}

void ThemeButton::OnDisable() {
    ThemeManager::OnThemeChangedEvent.Remove(changedListener);
    changedListener = 0;
}

void ThemeButton::Set(const ThemeConfig& entry, bool isUnlocked, bool isCurrent) {
    // Copying the config also shares ownership of its UITheme, so this entry keeps working after
    // the settings it came from are released.
    theme = entry;
    unlocked = isUnlocked;
    current = isCurrent;

    if (engine::Text* name = themeNameText.Get()) name->SetText(entry.themeName);
    if (engine::Text* price = priceText.Get()) price->SetText(std::to_string(entry.unlockCost));
    if (engine::Image* sample = blockSample.Get()) {
        if (!entry.demoSprite.empty()) sample->SetSprite(engine::Sprite::Named(entry.demoSprite));
        // Only alpha changes, so the sample keeps its own tint: 1 when unlocked, 0.1 when locked.
        engine::Color colour = sample->GetColor();
        colour.a = unlocked ? 1.f : LockedSampleAlpha;
        sample->SetColor(colour);
    }
    const UITheme* look = entry.uiTheme.get();
    SetPicture(background.Get(), look, "GPBG");
    TintText(themeNameText, look, "PopUpTitle");
    TintText(priceText, look, "PopUpText");
    SetPicture(ImageOf(selectControl), look, "PopUpButton");
    SetPicture(ImageOf(unlockControl), look, "UnlockThemeButton");
    ShowState();
}

// Unlocked and current shows the border and active mark; unlocked but not current shows only the
// select control. A locked theme shows the unlock control, plus the border if it is current.
void ThemeButton::ShowState() {
    SetActive(border, current);
    SetActive(activeMark, unlocked && current);
    SetActive(selectControl, unlocked && !current);
    SetActive(unlockControl, !unlocked);
}

void ThemeButton::OnThemeChanged(const std::string& themeName) {
    current = themeName == theme.themeName;
    // A locked theme keeps its unlock control; only the current-theme marks move.
    ShowState();
}

void ThemeButton::OnPressed() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr || !input->canInput(TouchDelay, true)) return;
    // Runs before the unlock check, so a press on a theme without an unlock key also gives
    // feedback and starts the touch delay.
    input->DisableTouchForDelay(TouchDelay);
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (!engine::Preferences::Instance().HasKey(ThemeManager::UnlockStatusKey(theme.themeName))) return;
    // The change event raised here reaches the enabled buttons, so the old and new current entries
    // both update their marks.
    if (ThemeManager* manager = ThemeManager::Instance()) manager->SetTheme(theme);
}

} // namespace Corvend
