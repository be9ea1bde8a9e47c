/*
 * Helpers for grid neighbours, block ids and their sprite tags, tracking names and shuffled cell
 * lists. They keep no state of their own, but the ruby choice and the shuffle both advance the
 * shared random source.
 */
#include "foundation/utils/Utils.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utils/EnumText.h"

#include <algorithm>

namespace {
// Decides which ids get the "UI" suffix in GetBlockSpriteTagUI; an id not listed keeps its plain
// name.
bool IsGem(BlockID id) {
    switch (id) {
    case BlockID::Sapphire:
    case BlockID::Gold:
    case BlockID::Ruby:
    case BlockID::RubyC:
    case BlockID::RubyR:
    case BlockID::Diamond:
    case BlockID::Pearl: return true;
    default: return false;
    }
}
} // namespace

// For (0, 0) with range 0 to 7 the result is (0, 1), (1, 0), (1, 1).
std::vector<Vector2Int> Utils::GetRoundedIds(int i, int j, int min, int max) {
    static constexpr Vector2Int Offsets[] = {{-1, 0}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {1, -1}, {1, 1}};
    auto inside = [&](int v) { return v >= min && v <= max; };
    std::vector<Vector2Int> out;
    for (Vector2Int offset : Offsets) {
        int row = i + offset.x;
        int column = j + offset.y;
        if (offset.x != 0 && !inside(row)) continue;
        if (offset.y != 0 && !inside(column)) continue;
        out.emplace_back(row, column);
    }
    return out;
}

BlockID Utils::GetFinalBlockId(BlockID id) {
    if (id != BlockID::Ruby) return id;
    // The integer Range excludes its upper bound, so the draw is 0 or 1.
    return engine::Random::Shared().Range(0, 2) == 0 ? BlockID::RubyR : BlockID::RubyC;
}

std::string Utils::GetBlockSpriteTagUI(BlockID id) {
    if (!IsGem(id)) return EnumText::Name(id);
    // Both directional rubies share one tag, so they must be caught before the general suffix
    // rule.
    if (id == BlockID::RubyC || id == BlockID::RubyR) return "RubyUI";
    return EnumText::Name(id) + "UI";
}

std::string Utils::ToTrackingString(GameMode mode) {
    switch (mode) {
    case GameMode::DailyPuzzle: return "challenge";
    case GameMode::Mode9X9LevelBase: return "journey";
    default: return "classic";
    }
}

std::vector<int> Utils::GetRandomIndexList(int maxRow, int maxCol, const std::vector<int>& excludeIndex) {
    return GetRandomIndexList(0, maxRow, 0, maxCol, excludeIndex);
}

// maxCol is both the exclusive column bound and the row stride. Rows 1 to 3 and columns 2 to 4,
// upper ends excluded, give 6, 7, 10 and 11 before shuffling, so excludeIndex must be numbered
// with the same stride.
std::vector<int> Utils::GetRandomIndexList(int minRow, int maxRow, int minCol, int maxCol,
                                           const std::vector<int>& excludeIndex) {
    std::vector<int> out;
    for (int row = minRow; row < maxRow; ++row) {
        for (int column = minCol; column < maxCol; ++column) {
            int index = row * maxCol + column;
            if (std::find(excludeIndex.begin(), excludeIndex.end(), index) == excludeIndex.end()) out.push_back(index);
        }
    }
    Shuffle(out);
    return out;
}

engine::Camera* Utils::GetRenderingCamera(const engine::Transform& rect) {
    return engine::Camera::Main(rect.GetGameObject().GetRuntime());
}
