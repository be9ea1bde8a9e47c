/*
 * Builds the title screen: a background, two lines of text, a drawn 9x9 board and a status line,
 * all under one canvas object. Register hands Build to the runtime's scenes under the title's
 * name, and Build fills the scene through two helpers, Panel for coloured boxes and Label for
 * text. The picture itself never changes; the TitleHandOver component put on the canvas object
 * does the leaving.
 */
#include "app/TitleScene.h"

#include "app/TitleHandOver.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color Background = Color::FromRgba8(0x1B, 0x24, 0x40);
const Color BoardFrame = Color::FromRgba8(0x10, 0x16, 0x2B);
const Color EmptyCell = Color::FromRgba8(0x2A, 0x35, 0x5C);
// A digit in Pattern is an index into this array, so with four colours only 0 to 3 may appear
// there.
const Color Blocks[] = {Color::FromRgba8(0xF2, 0xA6, 0x3B), Color::FromRgba8(0x4F, 0xC3, 0xF7),
                        Color::FromRgba8(0x81, 0xD6, 0x6B), Color::FromRgba8(0xEF, 0x6F, 0x8C)};

// A few shapes resting on the board, so the title screen shows what the game is.
const char* const Pattern[9] = {
    ".........",
    ".........",
    "......33.",
    "..0...33.",
    "..000....",
    ".......1.",
    "22.....1.",
    "22..1111.",
    "222211111",
};

GameObject& Panel(GameObject& parent, const char* name, Vector2 size, Vector2 position, Color color) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetSizeDelta(size);
    object.GetTransform().SetAnchoredPosition(position);
    object.AddComponent<engine::Image>().SetColor(color);
    return object;
}

engine::Text& Label(GameObject& parent, const char* name, const char* text, float size, Vector2 position, Color color,
                    bool bold) {
    GameObject& object = parent.CreateChild(name);
    // The box is one and a half font sizes high, so size 150 gets a box 225 high.
    object.GetTransform().SetSizeDelta({1000, size * 1.5f});
    object.GetTransform().SetAnchoredPosition(position);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    return label;
}

void Build(engine::Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();

    GameObject& background = canvasObject.CreateChild("Background");
    background.GetTransform().StretchToParent();
    background.AddComponent<engine::Image>().SetColor(Background);

    Label(canvasObject, "Title", "TILVARO", 150, {0, 620}, Color::White(), true);
    Label(canvasObject, "Subtitle", "Block Puzzle", 60, {0, 480}, Color::FromRgba8(0xC9, 0xD3, 0xF2), false);

    constexpr float cell = 96;
    constexpr float gap = 8;
    // Nine cells and a gap on both sides of each: 9 * 96 + 10 * 8 = 944.
    constexpr float boardSize = 9 * cell + 10 * gap;
    GameObject& board = Panel(canvasObject, "Board", {boardSize, boardSize}, {0, -60}, BoardFrame);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            char mark = Pattern[row][column];
            Color color = mark == '.' ? EmptyCell : Blocks[mark - '0'];
            // Cell centres are measured from the board's centre: column 0 gives -472 + 8 + 48 =
            // -416, column 4 gives 0 and column 8 gives 416. y falls as the row grows, from 416 to
            // -416, so the first string of Pattern is the top row.
            float x = -boardSize / 2 + gap + cell / 2 + column * (cell + gap);
            float y = boardSize / 2 - gap - cell / 2 - row * (cell + gap);
            Panel(board, "Cell", {cell, cell}, {x, y}, color);
        }
    }

    Label(canvasObject, "Status", "Loading...", 48, {0, -720}, Color::FromRgba8(0xC9, 0xD3, 0xF2), false);
    canvasObject.AddComponent<TitleHandOver>();
}

} // namespace

void TitleScene::Register(engine::Runtime& runtime) { runtime.Scenes().Register(Name, Build, 0); }

} // namespace app
