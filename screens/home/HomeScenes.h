#pragma once

#include "engine/core/Math.h"
#include "shell/navigation/GameScenes.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class ButtonNoAds;
class ButtonShop;
class ButtonShopDiscount;
class ButtonStarterPack;
class ButtonVIPOffer;
class DailyPuzzleButton;
class GameBackgroundImage;
class HomeScreen;
class JourneyButton;
class MoregamesButton;
class UILevelNodeGroup;
class UILevelNodeGroupWithAd;
class UISelectMode;
namespace Corvend {
class SettingButton;
}

// The content of the home scene and of the level-map scene, built on the parts
// every scene shares (GameScenes::BuildSceneBase), in canvas reference units
// (1080 x 1920). Call before the scene starts.
class HomeScenes {
public:
    struct MainParts {
        HomeScreen* Home = nullptr;
        GameBackgroundImage* Background = nullptr;
        engine::GameObject* Logo = nullptr;
        engine::Button* ClassicButton = nullptr;
        // Opens the level map; its label shows the next journey level.
        engine::Button* JourneyMapButton = nullptr;
        JourneyButton* Journey = nullptr;
        DailyPuzzleButton* Daily = nullptr;
        engine::Button* DailyButton = nullptr;
        Corvend::SettingButton* Settings = nullptr;
        MoregamesButton* MoreGames = nullptr;
        ButtonStarterPack* StarterPack = nullptr;
        ButtonVIPOffer* VIPOffer = nullptr;
        ButtonShop* Shop = nullptr;
        ButtonNoAds* NoAds = nullptr;
        ButtonShopDiscount* ShopDiscount = nullptr;
    };

    struct LevelMapParts {
        HomeScreen* Home = nullptr;
        GameBackgroundImage* Background = nullptr;
        UISelectMode* SelectMode = nullptr;
        UILevelNodeGroupWithAd* WithAd = nullptr;
        UILevelNodeGroup* WithoutAd = nullptr;
        engine::Button* BackButton = nullptr;
        // Starts the next journey level.
        engine::Button* PlayButton = nullptr;
        JourneyButton* Journey = nullptr;
    };

    // Offsets of the main parts' centres from the canvas centre.
    static constexpr engine::Vector2 JourneyCentre{0, 60};
    static constexpr engine::Vector2 ClassicCentre{0, -230};
    static constexpr engine::Vector2 DailyCentre{0, -530};
    static constexpr engine::Vector2 SettingsCentre{432, 846};
    static constexpr engine::Vector2 BackCentre{-432, 846};
    // Under the settings button, and across from it under the starter pack's corner.
    static constexpr engine::Vector2 ShopCentre{432, 660};
    static constexpr engine::Vector2 NoAdsCentre{-432, 620};
    // The column of campaign buttons, under the no-ads button.
    static constexpr float FIAMButtonsX = -432;
    static constexpr float FIAMButtonsTop = 480;
    static constexpr float FIAMButtonsHeight = 400;
    static constexpr engine::Vector2 PlayCentre{0, -730};
    static constexpr int NodeCount = 5;
    // The external offers' widget column, along the right edge under the top buttons.
    static constexpr engine::Vector2 OfferWidgetsSize{180, 620};
    static constexpr engine::Vector2 MainWidgetsCentre{432, 440};
    static constexpr engine::Vector2 LevelMapWidgetsCentre{432, 440};

    static MainParts BuildMainContent(GameScenes::SceneParts& parts);
    static LevelMapParts BuildLevelMapContent(GameScenes::SceneParts& parts);
};
