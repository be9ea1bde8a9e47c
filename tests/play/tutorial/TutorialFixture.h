#pragma once

#include "engine/input/BoxCollider2D.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/shapes/BlockShape.h"
#include "play/tutorial/BlockShape.h"
#include "play/tutorial/BlockShapesController.h"
#include "play/tutorial/GamePlay.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/ShapeContainer.h"
#include "play/tutorial/TutorialCompletePopup.h"
#include "play/tutorial/TutorialScene.h"
#include "shell/input/InputManager.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/navigation/GameScenes.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tutorial_tests {

using Corvend::Tutorial::GamePlayUI;
using Corvend::Tutorial::TutorialScene;

// The tutorial scene loaded by name on the manual clock and a 1080 x 1920
// screen, in English, with its own preferences.
class TutorialFixture : public ::testing::Test {
protected:
    TutorialFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().SetString(Corvend::LocalizationManager::CurrentLangKey, "EN");
        engine::Random::Shared().Seed(7);
        Corvend::InputManager::isTouchAvailable = true;
        GamePlayUI::ResetEvents();
        Corvend::Tutorial::TutorialCompletePopup::Reset();

        GameScenes::Register(driver.Runtime);
        TutorialScene::Register(driver.Runtime);
        driver.Runtime.Scenes().LoadScene(std::string(TutorialScene::SceneName));
        driver.Step(2);
        board = One<Corvend::Tutorial::GamePlay>();
        row = One<Corvend::Tutorial::BlockShapesController>();
        run = One<GamePlayUI>();
        canvas = One<engine::Canvas>();
        if (canvas != nullptr) canvas->FitScreen(pointer.Screen());
        // The first shape slides in and the language arrives.
        driver.StepSeconds(1);
    }
    ~TutorialFixture() override {
        driver.Runtime.Scenes().UnloadAll();
        GamePlayUI::ResetEvents();
        Corvend::Tutorial::TutorialCompletePopup::Reset();
        Corvend::LocalizationManager::OnLocalizationInitializedEvent.Clear();
        Corvend::LocalizationManager::OnLanguageChangedEvent.Clear();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    template <class T>
    static T* One() {
        auto found = SceneObjects::FindLive<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }

    Block& Cell(int r, int c) { return *board->GetBlock(r, c); }
    Corvend::Tutorial::ShapeContainer& Slot() { return *row->allShapeContainers.front(); }
    Corvend::Tutorial::BlockShape* Held() { return Slot().Held(); }
    engine::Vector2 SlotCentre() { return testing_support::PointerDriver::CentreOf(Slot().GetGameObject()); }

    // The screen point to let go at so that the held shape's first tile lands on
    // the cell's centre: the shape rides its drag offset above the pointer.
    engine::Vector2 PointerFor(int r, int c) {
        const ::BlockShape& shape = Held()->Shape();
        const engine::Vector3 cell = Cell(r, c).GetTransform().Position();
        const std::vector<engine::Vector2> layout = ::BlockShape::TileLayout(shape.Template(), shape.ModeSettings());
        engine::Vector2 first;
        for (size_t i = 0; i < shape.Template().tiles.size(); ++i)
            if (shape.Template().tiles[i]) {
                first = layout[i];
                break;
            }
        const float unit = Slot().GetTransform().LossyScale().y;
        return {cell.x - first.x * unit, cell.y - (first.y + shape.dragOffset) * unit};
    }
    // The drop that fills the gap: the square's first tile on the gap's top-left cell.
    engine::Vector2 GapPointer() { return PointerFor(2, 2); }

    // The cells as a picture, one text row per board row: '#' a filled cell,
    // 'o' an empty cell a shape can target, '.' an empty dimmed one.
    std::vector<std::string> Pattern() {
        std::vector<std::string> rows;
        for (int r = 0; r < board->BoardSize(); ++r) {
            std::string line;
            for (int c = 0; c < board->BoardSize(); ++c) {
                const Block& cell = Cell(r, c);
                const bool targetable = cell.thisCollider && cell.thisCollider->Enabled();
                line += !cell.IsAvailable() ? '#' : targetable ? 'o' : '.';
            }
            rows.push_back(line);
        }
        return rows;
    }
    // The background alpha of every cell, as '1' (lit) or '7' (dimmed).
    std::vector<std::string> Light() {
        std::vector<std::string> rows;
        for (int r = 0; r < board->BoardSize(); ++r) {
            std::string line;
            for (int c = 0; c < board->BoardSize(); ++c)
                line += Cell(r, c).GetGameObject().GetComponent<engine::Image>()->GetColor().a > 0.9f ? '1' : '7';
            rows.push_back(line);
        }
        return rows;
    }
    int Highlighted() {
        int n = 0;
        for (int r = 0; r < board->BoardSize(); ++r)
            for (int c = 0; c < board->BoardSize(); ++c) n += Cell(r, c).IsHighlighting ? 1 : 0;
        return n;
    }

    testing_support::TempFolder folder;
    testing_support::FrameDriver driver;
    testing_support::PointerDriver pointer{driver};
    Corvend::Tutorial::GamePlay* board = nullptr;
    Corvend::Tutorial::BlockShapesController* row = nullptr;
    GamePlayUI* run = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace tutorial_tests
