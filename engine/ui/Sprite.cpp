/*
 * Builds sprites from files, from pixels in memory or from shipped names, and makes altered copies
 * of them. Named looks in its cache, then on disk, where it combines the picture from FromFile
 * with the border from ShippedBorders. The cache is shared between threads under a mutex, while
 * the border table is filled once and only read afterwards.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/ui/SpriteFile.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// Borders of the shipped sprites by name, read once from sprites/sprites.json.
const std::unordered_map<std::string, RectOffset>& ShippedBorders() {
    static std::once_flag once;
    static std::unordered_map<std::string, RectOffset> borders;
    // An early return also counts as done: with a missing or malformed file the table stays empty
    // for the rest of the run.
    std::call_once(once, [] {
        if (!Assets::Exists("sprites/sprites.json")) return;
        auto text = Assets::ReadText("sprites/sprites.json");
        if (!text) return;
        nlohmann::json document = engine::ReadBoundedJsonValue(*text);
        if (document.is_discarded() || !document.is_object() || !document.contains("borders") ||
            !document["borders"].is_object()) {
            Log::Error("[Sprite] Borders: sprites/sprites.json is not an object with \"borders\"");
            return;
        }
        for (const auto& entry : document["borders"].items()) {
            // Not a structured binding: clang 14 cannot capture one in the lambda.
            const nlohmann::json& value = entry.value();
            // A side that is missing or not a number counts as 0, so {"left": 8} gives 8, 0, 0, 0.
            auto side = [&](const char* key) {
                return value.is_object() && value.contains(key) && value[key].is_number() ? value[key].get<float>() : 0.f;
            };
            borders[entry.key()] = {side("left"), side("right"), side("top"), side("bottom")};
        }
    });
    return borders;
}

} // namespace

Sprite Sprite::FromFile(std::string path) {
    Sprite sprite;
    // The size is read before the path is moved from.
    sprite.sourceSize = SpriteFile::NativeSize(path);
    sprite.path = std::move(path);
    return sprite;
}

Sprite Sprite::FromPixels(PixelBuffer pixels) {
    Sprite sprite;
    if (pixels.Empty()) return sprite;
    // Width and height must be taken before the buffer is moved into shared storage.
    sprite.sourceSize = {static_cast<float>(pixels.Width), static_cast<float>(pixels.Height)};
    sprite.pixels = std::make_shared<const PixelBuffer>(std::move(pixels));
    return sprite;
}

Sprite Sprite::Named(std::string_view name) {
    // A scene asks for hundreds of named sprites as it is built, and the shipped files do not change
    // while the game runs: each is looked up on disk once per asset root.
    static std::mutex mutex;
    static std::unordered_map<std::string, Sprite> found;
    // The root is part of the key, so the same name under another asset root is looked up afresh.
    const std::string key = Assets::Root().string() + '\n' + std::string(name);
    {
        // The lock is not held during the disk work. Two threads may load the same name at once;
        // emplace then keeps the first entry.
        std::lock_guard lock(mutex);
        if (auto known = found.find(key); known != found.end()) return known->second;
    }
    // With both files present, the SVG wins.
    for (const char* extension : {".svg", ".png"}) {
        std::string asset = "sprites/" + std::string(name) + extension;
        if (!Assets::Exists(asset)) continue;
        Sprite sprite = FromFile(Assets::PathOf(asset).string());
        const auto& borders = ShippedBorders();
        if (auto border = borders.find(std::string(name)); border != borders.end()) sprite.border = border->second;
        // A sprite of unknown size is returned but not remembered, so a later call tries the file
        // again.
        if (sprite.sourceSize.x > 0 && sprite.sourceSize.y > 0) {
            std::lock_guard lock(mutex);
            found.emplace(key, sprite);
        }
        return sprite;
    }
    // Misses are not cached either: each call for an absent name checks the disk and logs again.
    Log::Error("[Sprite] Named: no sprite '" + std::string(name) + "' in sprites/");
    return {};
}

Rect Sprite::Region() const {
    // A region without positive width and height means the whole picture: a 64 by 32 source gives
    // {0, 0, 64, 32}.
    if (region.width > 0 && region.height > 0) return region;
    return {0, 0, sourceSize.x, sourceSize.y};
}

Vector2 Sprite::NativeSize() const {
    Rect r = Region();
    return {r.width, r.height};
}

Sprite Sprite::WithRegion(Rect value) const {
    Sprite copy = *this;
    copy.region = value;
    return copy;
}

Sprite Sprite::WithBorder(RectOffset value) const {
    Sprite copy = *this;
    copy.border = value;
    return copy;
}

} // namespace engine
