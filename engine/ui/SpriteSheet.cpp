/*
 * Turns a JSON definition and the picture it names into a list of frames, each the picture's
 * sprite narrowed to one region. Load reads the asset and hands its text, with the folder it lies
 * in, to FromJson, which checks the definition, takes the picture's size and adds frames from a
 * list of rects or from a grid. Errors found on the way are logged and answered with a new, empty
 * sheet, so callers can look frames up without checking for a null sheet first. Default keeps one
 * sheet for the whole process behind a mutex.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace engine {

namespace {

constexpr const char* DefaultSheet = "sprites/inline_sprites.json";

// Negative x or y passes, but width and height must be above zero. `out` may be partly written
// when this returns false.
bool ReadRect(const nlohmann::json& value, float out[4]) {
    if (!value.is_array() || value.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return out[2] > 0 && out[3] > 0;
}

} // namespace

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(std::string_view assetName) {
    auto text = Assets::ReadText(assetName);
    if (!text) {
        Log::Error("[SpriteSheet] Load: cannot read " + std::string(assetName));
        return std::make_shared<SpriteSheet>();
    }
    return FromJson(*text, Assets::PathOf(assetName).parent_path(), assetName);
}

std::shared_ptr<const SpriteSheet> SpriteSheet::FromJson(std::string_view json, const std::filesystem::path& folder,
                                                         std::string_view label) {
    auto sheet = std::make_shared<SpriteSheet>();
    // A fresh sheet is returned rather than the one being filled, so frames added before the error
    // are dropped.
    auto fail = [&](const std::string& reason) {
        Log::Error("[SpriteSheet] Load: " + std::string(label) + ": " + reason);
        return std::make_shared<SpriteSheet>();
    };
    nlohmann::json document = engine::ReadBoundedJsonValue(json);
    if (document.is_discarded() || !document.is_object()) return fail("not a JSON object");
    if (!document.contains("image") || !document["image"].is_string()) return fail("no \"image\"");
    sheet->image = Sprite::FromFile((folder / document["image"].get<std::string>()).string());
    Vector2 size = sheet->image.SourceSize();
    if (size.x <= 0 || size.y <= 0) return fail("cannot read the size of " + document["image"].get<std::string>());

    // Rects come from the top-left; sprites' regions are y-up from the lower-left.
    auto add = [&](std::string name, const float r[4]) {
        // In a picture 100 high, the rect [0, 10, 20, 30] ends 40 below the top, so its region
        // starts at y = 100 - 10 - 30 = 60.
        Rect region{r[0], size.y - r[1] - r[3], r[2], r[3]};
        sheet->frames.push_back({std::move(name), sheet->image.WithRegion(region)});
    };
    if (document.contains("frames")) {
        const auto& frames = document["frames"];
        if (!frames.is_array()) return fail("\"frames\" is not a list");
        for (const auto& frame : frames) {
            float r[4];
            if (!frame.is_object() || !frame.contains("rect") || !ReadRect(frame["rect"], r))
                return fail("frame " + std::to_string(sheet->frames.size()) + " has no rect [x, y, w, h]");
            add(frame.contains("name") && frame["name"].is_string() ? frame["name"].get<std::string>() : std::string(), r);
        }
    } else if (document.contains("cell")) {
        const auto& cell = document["cell"];
        int columns = document.contains("columns") && document["columns"].is_number_integer() ? document["columns"].get<int>() : 0;
        if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number() || !cell[1].is_number() || columns <= 0 ||
            !document.contains("names") || !document["names"].is_array())
            return fail("a grid needs \"cell\" [w, h], \"columns\" and \"names\"");
        float w = cell[0].get<float>(), h = cell[1].get<float>();
        if (w <= 0 || h <= 0) return fail("cells have no size");
        int index = 0;
        for (const auto& name : document["names"]) {
            // With 8 columns of 64 by 64 cells, index 10 is column 2 of row 1, so its rect starts
            // at (128, 64).
            float r[4] = {static_cast<float>(index % columns) * w, static_cast<float>(index / columns) * h, w, h};
            // An entry that is not a string still takes its cell, without a name, so later names
            // keep their places.
            add(name.is_string() ? name.get<std::string>() : std::string(), r);
            ++index;
        }
    } else {
        return fail("neither \"frames\" nor \"cell\"");
    }
    return sheet;
}

std::shared_ptr<const SpriteSheet> SpriteSheet::Default() {
    static std::mutex mutex;
    static std::shared_ptr<const SpriteSheet> sheet;
    std::lock_guard lock(mutex);
    // A failed load also leaves a non-null, empty sheet here, so the file is not tried again on
    // the next call.
    if (!sheet) sheet = Load(DefaultSheet);
    return sheet;
}

const Sprite* SpriteSheet::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= frames.size()) return nullptr;
    return &frames[static_cast<size_t>(index)].Sprite;
}

const Sprite* SpriteSheet::Get(std::string_view name) const {
    int index = IndexOf(name);
    return index < 0 ? nullptr : &frames[static_cast<size_t>(index)].Sprite;
}

// A linear search: the first of several frames with the same name wins.
int SpriteSheet::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].Name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
