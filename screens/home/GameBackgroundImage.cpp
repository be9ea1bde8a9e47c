/*
 * Puts a theme picture on the scene's background image. On start the saved tag is looked up; if
 * that gives no picture, a random tag replaces it, is saved, and is looked up once more. The
 * random draw is static, so other code can use it without a component.
 */
#include "screens/home/GameBackgroundImage.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "shell/theme/ThemeManager.h"

namespace {

engine::Sprite ThemePicture(const std::string& tag) {
    // A fresh record has no tag yet; that is no theme fault worth a log line.
    if (tag.empty()) return {};
    Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance();
    return themes ? themes->GetThemeSpriteWithTag(tag) : engine::Sprite{};
}

std::string Draw() {
    // The upper bound of Range is left out, hence the + 1: a count of 4 gives 1 to 4.
    return "Background" + std::to_string(engine::Random::Shared().Range(1, GameBackgroundImage::BackgroundCount + 1));
}

} // namespace

void GameBackgroundImage::Awake() {
    if (!image) image = GetGameObject().GetComponent<engine::Image>();
}

void GameBackgroundImage::Start() { UpdateBackground(); }

void GameBackgroundImage::UpdateBackground() {
    TilvaroUserData& record = TilvaroUserData::Instance();
    engine::Sprite picture = ThemePicture(record.CurrentBgID);
    if (picture.Empty()) {
        record.CurrentBgID = GetRandomBgID("");
        record.Save();
        picture = ThemePicture(record.CurrentBgID);
    }
    if (engine::Image* target = image.Get()) target->SetSprite(picture);
}

std::string GameBackgroundImage::GetRandomBgID(const std::string& lastId) {
    std::string id = Draw();
    // The loop is bounded, so `lastId` can still come back when all six draws match it.
    for (int i = 0; i < ExtraDraws && id == lastId; ++i) id = Draw();
    return id;
}
