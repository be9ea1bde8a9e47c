#pragma once

#include "engine/platform/Random.h"
#include "foundation/BlockID.h"
#include "foundation/GameMode.h"
#include "foundation/utils/Vector2Int.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

// Small stateless helpers shared by the play code and the screens.
class Utils {
public:
    // The neighbours of (i, j) in the order up, up-left, up-right, left, right,
    // down, down-left, down-right; a neighbour whose changed row or column falls
    // outside [min, max] is left out.
    static std::vector<Vector2Int> GetRoundedIds(int i, int j, int min, int max);

    // A requested ruby becomes a row or a column ruby with equal chance.
    static BlockID GetFinalBlockId(BlockID id);
    static std::string GetBlockSpriteTagUI(BlockID id);
    static std::string ToTrackingString(GameMode mode);

    static std::vector<int> GetRandomIndexList(int maxRow, int maxCol, const std::vector<int>& excludeIndex);
    // Cell indices row x maxCol + column of the given rows and columns, without
    // the excluded ones, in random order.
    static std::vector<int> GetRandomIndexList(int minRow, int maxRow, int minCol, int maxCol,
                                               const std::vector<int>& excludeIndex);

    // The camera that draws a layout rect. Canvases draw in screen space, so
    // that is the main camera (null when the scene has none).
    static engine::Camera* GetRenderingCamera(const engine::Transform& rect);

    // An independent copy. Records are plain values, so copying is deep; a
    // smart pointer is followed and an empty one stays empty.
    template <class T>
    static T DeepClone(const T& obj) {
        return obj;
    }
    template <class T>
    static std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& obj) {
        return obj ? std::make_shared<T>(DeepClone(*obj)) : nullptr;
    }
    template <class T>
    static std::unique_ptr<T> DeepClone(const std::unique_ptr<T>& obj) {
        return obj ? std::make_unique<T>(DeepClone(*obj)) : nullptr;
    }

    // Fisher-Yates from the end with the game's random source: while n > 1,
    // draw k in [0, n), decrease n and swap the elements at k and n.
    template <class List>
    static void Shuffle(List& list) {
        int n = static_cast<int>(list.size());
        engine::Random& random = engine::Random::Shared();
        while (n > 1) {
            int k = random.Range(0, n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};
