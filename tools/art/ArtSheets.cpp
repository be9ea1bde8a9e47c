// Renders the game's sprites through the engine's software renderer so the art
// can be looked at as the game draws it: one contact sheet of every sprite over
// each background, a mock board, a mock popup screen, the full-screen pictures,
// and (with --each) every sprite on its own at its declared size.
//
//   art_sheets OUTPUT_FOLDER [--each]

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The clear colour behind a sheet; it shows wherever a builder leaves the canvas uncovered.
constexpr Color Ink = Color::FromRgba8(0x1a, 0x1d, 0x47);
constexpr Color White = Color::FromRgba8(0xff, 0xff, 0xff);
constexpr Color PanelText = Color::FromRgba8(0x3a, 0x3f, 0x7a);

// Directory iteration has no fixed order, so the names are sorted to keep each sprite in the same
// grid cell from run to run.
std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::PathOf("sprites")))
        if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Collects the keys of the "borders" object; the border values themselves are not needed here.
// When the file cannot be read or has no such object the set is empty, and the contact sheet then
// draws all its sprites unsliced.
std::set<std::string> SlicedNames() {
    std::set<std::string> names;
    auto text = Assets::ReadText("sprites/sprites.json");
    if (!text) return names;
    auto document = engine::ReadBoundedJsonValue(*text);
    if (document.is_object() && document.contains("borders"))
        for (const auto& [name, value] : document["borders"].items()) names.insert(name);
    return names;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsFullScreen(const std::string& name) { return name.rfind("Background", 0) == 0 || name == "cover"; }

// One scene per picture: built, drawn once, saved.
class Sheet {
public:
    // The builder is stored, not run: Render calls it once the canvas exists.
    explicit Sheet(std::function<void(Sheet&)> build) : builder(std::move(build)) {}

    // The order of steps matters. A frame runs after LoadScene and before the active scene is
    // read, and another after the builder so that the new objects have been through a frame when
    // they are drawn. The registered scene has an empty setup function; its content comes from the
    // builder. The result tells whether the PNG was saved.
    bool Render(const std::string& path, int width = 1080, int height = 1920) {
        runtime.Scenes().Register("Sheet", [](Scene&) {}, 0);
        runtime.Scenes().LoadScene("Sheet");
        Step();
        scene = runtime.Scenes().ActiveScene();
        GameObject& root = scene->CreateObject("Canvas");
        root.AddComponent<Canvas>().FitScreen({static_cast<float>(width), static_cast<float>(height)});
        canvas = &root;
        builder(*this);
        Step();
        SoftwareRenderer renderer(width, height);
        SceneRenderer drawer;
        drawer.Render(runtime, renderer, Ink);
        bool saved = renderer.SavePng(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
        return saved;
    }

    // Valid from inside the builder on; before Render has made the canvas there is nothing to
    // refer to.
    GameObject& Root() { return *canvas; }

    // A child by its lower-left corner, in reference pixels (y-up).
    static GameObject& Place(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& child = parent.CreateChild(name);
        Transform& t = child.GetTransform();
        // With both anchors on the parent's lower-left corner and the pivot on the child's own,
        // the position is that corner and the size delta is the whole size. {36, 1760, 110, 110}
        // therefore reaches to (146, 1870).
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({rect.x, rect.y});
        t.SetSizeDelta({rect.width, rect.height});
        return child;
    }
    static Image& Picture(GameObject& parent, const std::string& sprite, Rect rect, bool sliced = false,
                          Color tint = White) {
        Image& image = Place(parent, sprite, rect).AddComponent<Image>();
        image.SetSprite(Sprite::Named(sprite));
        // A sliced image is stretched to fill its rect, so its aspect is given up; a simple one
        // keeps its proportions inside the rect. The caller chooses, as nothing here checks
        // whether the sprite has borders.
        image.Type = sliced ? ImageType::Sliced : ImageType::Simple;
        image.PreserveAspect = !sliced;
        image.SetColor(tint);
        return image;
    }
    static Text& Label(GameObject& parent, const std::string& value, Rect rect, float size, Color color = White,
                       bool bold = false) {
        Text& text = Place(parent, "Label", rect).AddComponent<Text>();
        text.SetText(value);
        text.SetFontSize(size);
        text.SetColor(color);
        text.SetBold(bold);
        return text;
    }
    static void Fill(GameObject& parent, const std::string& sprite) {
        GameObject& child = parent.CreateChild(sprite);
        child.GetTransform().StretchToParent();
        child.AddComponent<Image>().SetSprite(Sprite::Named(sprite));
    }

private:
    // Time moves by the same fixed amount before each frame, so a picture does not depend on how
    // fast the machine runs.
    void Step() {
        clock.Advance(16667);
        runtime.RunFrame();
    }

    std::function<void(Sheet&)> builder;
    // Declared before the runtime, which is given its address, and therefore destroyed after it.
    ManualClock clock;
    Runtime runtime{&clock};
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
};

// Every sprite but the full-screen ones on a grid; sliced ones stretched wider than they are.
void ContactSheet(Sheet& sheet, const std::string& background) {
    GameObject& root = sheet.Root();
    Sheet::Fill(root, background);
    std::set<std::string> sliced = SlicedNames();
    std::vector<std::string> names;
    for (const std::string& name : SpriteNames())
        if (!IsFullScreen(name)) names.push_back(name);
    const int columns = 8;
    // Cells are 135 wide and the grid hangs from y 1896. Eleven rows of 172 fit, the lowest
    // starting at y 4, so there is room for 88 sprites; an 89th would land below the canvas.
    const float cellW = 1080.f / columns, cellH = 172, top = 1920 - 24;
    for (size_t i = 0; i < names.size(); ++i) {
        // The remainder gives the column and the integer quotient the row; the + 1 is there
        // because y is the cell's lower edge. Index 10 is column 2, row 1: x = 270 and y = 1896 -
        // 2 * 172 = 1552.
        float x = cellW * static_cast<float>(i % columns), y = top - cellH * static_cast<float>(i / columns + 1);
        bool isSliced = sliced.count(names[i]) > 0;
        // Sliced sprites get a rect of 123 x 96 to show their stretching, the others a square of
        // 111. Both start above the label, which takes y + 4 to y + 30.
        Rect art = isSliced ? Rect{x + 6, y + 50, cellW - 12, 96} : Rect{x + 12, y + 34, cellW - 24, cellW - 24};
        Sheet::Picture(root, names[i], art, isSliced);
        Sheet::Label(root, names[i], {x, y + 4, cellW, 26}, 17);
    }
}

// A 9 x 9 board in play with a HUD above and the offered shapes below.
void BoardMock(Sheet& sheet) {
    GameObject& root = sheet.Root();
    Sheet::Fill(root, "Background1");
    const float cell = 104, gap = 4, sub = 8;
    // Nine cells, eight gaps and two extra gaps between the 3 x 3 boxes: 936 + 32 + 16 = 984. That
    // leaves a margin of 48 on the left and right, of which the frame takes 22.
    const float boardSide = 9 * cell + 8 * gap + 2 * sub;
    const float left = (1080 - boardSide) / 2, bottom = 560;
    Sheet::Picture(root, "board_frame", {left - 22, bottom - 22, boardSide + 44, boardSide + 44}, true);
    // Row 0 is the top row, as on the board.
    const char* layout[9] = {
        "1 1 1 . . . 5 5 5",
        "2 . R . S . . 5 .",
        "2 . . . . . 7 7 .",
        "3 3 H H . B . 7 .",
        "4 . H H . x c . .",
        "4 . . . . . c . .",
        "6 6 6 6 s s s s 2",
        ". o . p . . T . 2",
        "y 1 1 k 3 3 3 r 2",
    };
    // Integer division by 3 adds the extra gap once per box boundary passed. Column 4 starts at 48
    // + 4 * 108 + 8 = 488. Rows count downwards while y points up: row 0 starts at 1440 and row 8
    // at 1440 - 864 - 16 = 560, exactly the board's bottom.
    auto cellRect = [&](int row, int column) {
        float x = left + column * (cell + gap) + (column / 3) * sub;
        float y = bottom + boardSide - cell - (row * (cell + gap) + (row / 3) * sub);
        return Rect{x, y, cell, cell};
    };
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            Rect r = cellRect(row, column);
            Sheet::Picture(root, (row + column) % 2 ? "block_empty_alt" : "block_empty", r);
            // Cells in a layout string are separated by one space, so column n is character 2n. A
            // new row must keep that spacing and have nine cells.
            char c = layout[row][column * 2];
            std::string sprite;
            if (c >= '1' && c <= '7') sprite = std::string("block_") + c;
            // Digits were handled above. '.' and 'H' have no case, so those cells show just the
            // empty block; the four 'H' cells are covered by the hive below.
            switch (c) {
            case 'R': sprite = "gem_red_row"; break;
            case 'c': sprite = "gem_red_column"; break;
            case 'S': sprite = "star"; break;
            case 'B': sprite = "time_bomb"; break;
            case 'x': sprite = "remove_block_3"; break;
            case 'k': sprite = "remove_block_2"; break;
            case 'T': sprite = "remove_block_1"; break;
            case 'o': sprite = "gem_blue"; break;
            case 'p': sprite = "gem_purple"; break;
            case 'y': sprite = "gem_yellow"; break;
            case 'r': sprite = "gem_red"; break;
            case 's': sprite = "block_shadow"; break;
            default: break;
            }
            if (!sprite.empty()) Sheet::Picture(root, sprite, r);
        }
    // The lower-left and upper-right cells of the 2 x 2 hive. Spanning from one to the other takes
    // in the gaps between them, giving 220 x 212: the width is larger because columns 2 and 3 lie
    // in different boxes.
    Rect hiveA = cellRect(4, 2), hiveB = cellRect(3, 3);
    Sheet::Picture(root, "hive", {hiveA.x, hiveA.y, hiveB.XMax() - hiveA.x, hiveB.YMax() - hiveA.y});
    Sheet::Picture(root, "gem_green", cellRect(5, 8));
    // Insets centre the creature in its 104-unit cell: 8 + 88 + 8 here, 10 + 84 + 10 for the bee.
    Rect bug = cellRect(6, 1);
    Sheet::Picture(root, "lady_bug", {bug.x + 8, bug.y + 8, 88, 88});
    Rect bee = cellRect(2, 3);
    Sheet::Picture(root, "bee", {bee.x + 10, bee.y + 10, 84, 84});
    Rect marker = cellRect(0, 1);
    // The badge starts 54 in from the cell's top-right corner and is 60 wide, so it sticks out by
    // 6 on both sides.
    Sheet::Picture(root, "multiplier_x2", {marker.XMax() - 54, marker.YMax() - 54, 60, 60});
    Rect marker3 = cellRect(8, 5);
    Sheet::Picture(root, "multiplier_x3", {marker3.XMax() - 54, marker3.YMax() - 54, 60, 60});
    // Row 6 has no '.' in the layout, so the highlight marks a full row. It is added after the
    // blocks it covers.
    for (int column = 0; column < 9; ++column) Sheet::Picture(root, "block_highlight", cellRect(6, column));

    // HUD: pause, score, best, coins.
    Sheet::Picture(root, "pause", {36, 1760, 110, 110});
    Sheet::Label(root, "12 480", {290, 1745, 500, 110}, 92, White, true);
    Sheet::Picture(root, "star_full", {330, 1672, 60, 60});
    Sheet::Label(root, "BEST 30 115", {400, 1672, 300, 60}, 34, White, true);
    Sheet::Picture(root, "toast", {790, 1780, 260, 78}, true);
    Sheet::Picture(root, "coin", {800, 1786, 66, 66});
    Sheet::Label(root, "1 250", {866, 1780, 170, 78}, 38, White, true);
    Sheet::Picture(root, "progress_bar_bg", {140, 1590, 800, 44}, true);
    // The fill sits 4 inside the bar on all sides, so a full bar would be 792 wide; 520 shows it
    // about two thirds full.
    Sheet::Picture(root, "progress_bar_fill", {144, 1594, 520, 36}, true);

    // Tray: three offered shapes.
    auto shape = [&](float cx, float cy, const char* sprite, std::vector<std::pair<int, int>> tiles) {
        // Tiles are (column, row) offsets from the shape's lower-left corner, with rows going up.
        // The first shape is thus three tiles in a line with a fourth above the right end.
        const float t = 62;
        for (auto [x, y] : tiles) Sheet::Picture(root, sprite, {cx + x * t, cy + y * t, t, t});
    };
    shape(70, 300, "block_4", {{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    shape(430, 270, "block_6", {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    shape(760, 250, "block_3", {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}});
    // Lies on tile (1, 1) of the middle shape, so its numbers must follow that shape's origin and
    // the tile size of 62.
    Sheet::Picture(root, "gem_blue", {430 + 62, 270 + 62, 62, 62});

    // Boosters on their buttons.
    const char* boosters[5] = {"icon_undo", "icon_reroll", "icon_rotate", "icon_hammer", "icon_shake"};
    for (int i = 0; i < 5; ++i) {
        // Buttons of 160 at steps of 200 leave gaps of 40. The count badge overhangs its button by
        // 14, so the last one ends at 1034, still on the canvas.
        float x = 60 + i * 200;
        Sheet::Picture(root, "button_blue", {x, 50, 160, 150}, true);
        Sheet::Picture(root, boosters[i], {x + 22, 76, 116, 116});
        Sheet::Picture(root, "toast", {x + 104, 150, 70, 56}, true);
        Sheet::Label(root, std::to_string(i + 1), {x + 104, 150, 70, 56}, 34, White, true);
    }
}

// A popup over a background, with the other UI pieces around it.
void PopupMock(Sheet& sheet, const std::string& background) {
    GameObject& root = sheet.Root();
    Sheet::Fill(root, background);
    Sheet::Picture(root, "settings", {40, 1770, 110, 110});
    Sheet::Picture(root, "toast", {640, 1780, 400, 90}, true);
    Sheet::Picture(root, "heart", {650, 1784, 82, 82});
    Sheet::Label(root, "5", {730, 1780, 60, 90}, 44, White, true);
    Sheet::Picture(root, "coin", {830, 1784, 82, 82});
    Sheet::Label(root, "980", {910, 1780, 120, 90}, 40, White, true);

    // Dim behind the popup.
    Image& dim = Sheet::Place(root, "Dim", {0, 0, 1080, 1920}).AddComponent<Image>();
    // Added after the top bar and before the panel, so the bar is dimmed along with the background
    // while the popup stays bright.
    dim.SetColor({0.04f, 0.05f, 0.14f, 0.55f});

    // The popup's parts are placed relative to this rect, so changing its origin moves them
    // together. It spans x 90 to 990 and y 520 to 1520; the header runs from 1440 to 1590 and so
    // rises 70 above the top edge.
    Rect panel{90, 520, 900, 1000};
    Sheet::Picture(root, "panel", panel, true);
    Sheet::Picture(root, "panel_header", {panel.x + 60, panel.YMax() - 80, panel.width - 120, 150}, true);
    Sheet::Label(root, "LEVEL COMPLETE", {panel.x + 60, panel.YMax() - 80, panel.width - 120, 150}, 58, White, true);
    Sheet::Picture(root, "close", {panel.XMax() - 90, panel.YMax() - 30, 120, 120});
    Sheet::Picture(root, "star_full", {panel.x + 170, panel.YMax() - 330, 170, 170});
    // The middle star sits 40 higher than its neighbours, which makes the row an arc.
    Sheet::Picture(root, "star_full", {panel.x + 365, panel.YMax() - 290, 170, 170});
    Sheet::Picture(root, "star_empty", {panel.x + 560, panel.YMax() - 330, 170, 170});
    Sheet::Label(root, "You cleared 42 lines!", {panel.x, panel.YMax() - 420, panel.width, 70}, 44, PanelText, true);
    const char* rewards[4] = {"coin", "ticket", "icon_hammer", "score_x2"};
    for (int i = 0; i < 4; ++i) {
        // Slots of 170 at steps of 195 run from x 160 to 915, leaving 70 free on the panel's left
        // and 75 on its right.
        Rect slot{panel.x + 70 + i * 195, panel.y + 360, 170, 190};
        Sheet::Picture(root, "button_grey", slot, true, {1, 1, 1, 0.55f});
        Sheet::Picture(root, rewards[i], {slot.x + 25, slot.y + 50, 120, 120});
        Sheet::Label(root, i == 0 ? "x250" : "x1", {slot.x, slot.y + 4, slot.width, 50}, 34, PanelText, true);
    }
    Sheet::Picture(root, "button_green", {panel.x + 90, panel.y + 170, 720, 150}, true);
    Sheet::Label(root, "CONTINUE", {panel.x + 90, panel.y + 180, 720, 140}, 60, White, true);
    // The two lower buttons and the gap between them, 340 + 40 + 340, match the 720 of the green
    // button above.
    Sheet::Picture(root, "button_blue", {panel.x + 90, panel.y + 40, 340, 110}, true);
    Sheet::Picture(root, "replay", {panel.x + 110, panel.y + 50, 90, 90});
    Sheet::Label(root, "AGAIN", {panel.x + 190, panel.y + 45, 230, 100}, 42, White, true);
    Sheet::Picture(root, "button_red", {panel.x + 470, panel.y + 40, 340, 110}, true);
    Sheet::Picture(root, "home", {panel.x + 490, panel.y + 50, 90, 90});
    Sheet::Label(root, "HOME", {panel.x + 570, panel.y + 45, 230, 100}, 42, White, true);

    // Toast and settings row below the popup.
    Sheet::Picture(root, "toast", {190, 380, 700, 100}, true);
    Sheet::Label(root, "Not enough coins", {190, 380, 700, 100}, 40, White, true);
    const char* toggles[8] = {"sound_on", "sound_off", "music_on", "music_off",
                              "vibration_on", "vibration_off", "notification_on", "notification_off"};
    // The float literal matters: inside braces a plain int expression of i would be a narrowing
    // conversion and would not compile. Eight icons at steps of 131 end at x 1057.
    for (int i = 0; i < 8; ++i) Sheet::Picture(root, toggles[i], {20 + i * 131.f, 230, 120, 120});
    const char* icons[8] = {"play", "back", "lock", "check", "loading_spinner", "no_ads", "discount", "score_multiplier"};
    for (int i = 0; i < 8; ++i) Sheet::Picture(root, icons[i], {20 + i * 131.f, 70, 120, 120});
}

// Shows the backgrounds and the cover, which the contact sheet leaves out, scaled down to slots of
// about 9:16, together with three masks. No background is filled in, so the clear colour stays
// visible around the pictures.
void FullScreens(Sheet& sheet) {
    GameObject& root = sheet.Root();
    for (int i = 0; i < 4; ++i) {
        std::string name = "Background" + std::to_string(i + 1);
        float x = 12 + i * 267.f;
        Sheet::Picture(root, name, {x, 1380, 256, 455});
        Sheet::Label(root, name, {x, 1840, 256, 40}, 26);
    }
    Sheet::Picture(root, "cover", {60, 560, 430, 764});
    Sheet::Label(root, "cover", {60, 1330, 430, 40}, 26);
    const char* masks[3] = {"mask_circle", "mask_star", "mask_heart"};
    for (int i = 0; i < 3; ++i) {
        // The masks go down in steps of 240, at y 1040, 800 and 560. A label 40 high placed 80 up
        // is centred on its 200-high mask.
        Sheet::Picture(root, masks[i], {620.f, 1040 - i * 240.f, 200, 200});
        Sheet::Label(root, masks[i], {830, 1040 - i * 240.f + 80, 240, 40}, 24);
    }
}

// Each sprite alone at twice its declared size, over a mid tone, straight through the renderer.
void EachSprite(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const std::string& name : SpriteNames()) {
        Sprite sprite = Sprite::Named(name);
        Vector2 size = sprite.NativeSize();
        // A sprite without a usable size cannot give the renderer a width and height, so it is
        // reported and the loop goes on with the next.
        if (size.x <= 0 || size.y <= 0) {
            std::printf("FAILED %s: no size\n", name.c_str());
            continue;
        }
        // The limit is on area: 600 x 600 is still doubled to 1200 x 1200, while anything larger,
        // such as 1080 x 1920, is drawn at its own size.
        int scale = size.x * size.y > 600 * 600 ? 1 : 2;
        int w = static_cast<int>(size.x) * scale, h = static_cast<int>(size.y) * scale;
        SoftwareRenderer renderer(w, h);
        renderer.BeginFrame(Color::FromRgba8(0x5a, 0x5f, 0x9e));
        // The texture is requested at the output size, the same size as the rectangle it is drawn
        // into.
        TextureRef texture = renderer.LoadTexture(sprite.Path(), w, h);
        renderer.DrawTexture(texture, {}, Matrix2D::Identity(), {0, 0, static_cast<float>(w), static_cast<float>(h)}, White);
        renderer.EndFrame();
        std::string path = (folder / (name + ".png")).string();
        // When the texture is not available, && skips SavePng, so no picture is written for that
        // sprite. Results are printed and not returned, so they leave the exit code alone.
        std::printf("%s %s\n", texture.Lock() && renderer.SavePng(path) ? "wrote" : "FAILED", path.c_str());
    }
}

} // namespace

// Exits with 2 for a missing folder argument, 1 when SDL does not start or a sheet could not be
// saved, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--each]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // Created before the first sheet and kept until main returns, so it outlives all the
    // renderers.
    SdlContext sdl;
    if (!sdl.Ok()) {
        std::fprintf(stderr, "SDL: %s\n", sdl.Error().c_str());
        return 1;
    }
    bool ok = true;
    for (int i = 1; i <= 4; ++i) {
        std::string background = "Background" + std::to_string(i);
        // &= always evaluates its right side, so one failed sheet is remembered without stopping
        // the others. The lambda may capture by reference because Render runs it before the
        // statement ends.
        ok &= Sheet([&](Sheet& s) { ContactSheet(s, background); }).Render((out / ("sprites_over_" + background + ".png")).string());
    }
    ok &= Sheet(BoardMock).Render((out / "board_mock.png").string());
    for (const char* background : {"Background1", "Background3"})
        ok &= Sheet([&](Sheet& s) { PopupMock(s, background); })
                  .Render((out / ("popup_over_" + std::string(background) + ".png")).string());
    ok &= Sheet(FullScreens).Render((out / "full_screens.png").string());
    // The option is recognised only directly after the folder.
    if (argc > 2 && std::string(argv[2]) == "--each") EachSprite(out / "each");
    return ok ? 0 : 1;
}
