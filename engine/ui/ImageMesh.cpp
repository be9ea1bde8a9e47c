/*
 * Builds image geometry from plain values, keeping no state between calls. Simple, sliced and
 * straight fills yield quads that pair a local rect with the UV rect it shows; a partial radial
 * fill yields a fan instead, with one UV point for each local point. Sliced and Filled hand their
 * plain cases to Simple, and empty rects yield an empty mesh. PreserveAspect works on the rect
 * alone and builds no mesh.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979323846f;

// The point where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vector2 OnSquare(float degrees) {
    // Dividing by the larger component pushes the unit circle's point out to the square's edge: at
    // 45 degrees both are about 0.707, so t is about 1.414 and the result is (1, 1). The larger
    // one is at least about 0.707, so the division is safe from zero.
    float r = degrees * Pi / 180;
    float c = std::cos(r), s = std::sin(r);
    float t = 1 / std::max(std::abs(c), std::abs(s));
    return {c * t, s * t};
}

} // namespace

ImageMesh ImageMesh::Simple(Rect rect) {
    ImageMesh mesh;
    if (rect.width > 0 && rect.height > 0) mesh.Quads.push_back({rect, {0, 0, 1, 1}});
    return mesh;
}

ImageMesh ImageMesh::Sliced(Rect rect, Vector2 nativeSize, RectOffset border, bool fillCenter) {
    if (rect.width <= 0 || rect.height <= 0 || nativeSize.x <= 0 || nativeSize.y <= 0) return {};
    if (border.IsZero()) return Simple(rect);
    // Borders that do not fit the rect shrink together, so the corners still meet.
    RectOffset b = border;
    if (b.Horizontal() > rect.width) {
        // With a width of 100 and borders of 80 and 80, k is 0.625 and both become 50, leaving a
        // middle column of zero width.
        float k = rect.width / b.Horizontal();
        b.Left *= k;
        b.Right *= k;
    }
    if (b.Vertical() > rect.height) {
        float k = rect.height / b.Vertical();
        b.Top *= k;
        b.Bottom *= k;
    }
    const float xs[4] = {rect.x, rect.x + b.Left, rect.XMax() - b.Right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + b.Bottom, rect.YMax() - b.Top, rect.YMax()};
    // UVs use the unshrunk border, so a squeezed corner still shows its whole part of the sprite.
    const float us[4] = {0, border.Left / nativeSize.x, 1 - border.Right / nativeSize.x, 1};
    const float vs[4] = {0, border.Bottom / nativeSize.y, 1 - border.Top / nativeSize.y, 1};
    ImageMesh mesh;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            Rect local{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Drops the empty cells left by a zero border or by borders that fill the rect.
            if (local.width <= 0 || local.height <= 0) continue;
            mesh.Quads.push_back({local, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}});
        }
    }
    return mesh;
}

ImageMesh ImageMesh::Filled(Rect rect, FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return {};
    // A full radial fill ends here too, so the fan below covers only part of a turn.
    if (amount >= 1) return Simple(rect);
    ImageMesh mesh;
    switch (method) {
    case FillMethod::Horizontal: {
        // The UV rect is cut from the same side as the local one, so the sprite is revealed rather
        // than squeezed: 0.25 from the right of a 200 wide rect draws its last 50 units with u
        // from 0.75 to 1.
        bool fromRight = origin == static_cast<int>(OriginHorizontal::Right);
        float w = rect.width * amount;
        mesh.Quads.push_back({{fromRight ? rect.XMax() - w : rect.x, rect.y, w, rect.height},
                              {fromRight ? 1 - amount : 0, 0, amount, 1}});
        return mesh;
    }
    case FillMethod::Vertical: {
        bool fromTop = origin == static_cast<int>(OriginVertical::Top);
        float h = rect.height * amount;
        mesh.Quads.push_back({{rect.x, fromTop ? rect.YMax() - h : rect.y, rect.width, h}, {0, fromTop ? 1 - amount : 0, 1, amount}});
        return mesh;
    }
    case FillMethod::Radial360: break;
    }

    static constexpr float StartAngles[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    float start = StartAngles[std::clamp(origin, 0, 3)];
    float direction = clockwise ? -1.f : 1.f;
    float sweep = amount * 360;
    std::vector<Vector2> square{{0, 0}, OnSquare(start)};
    // The corners passed on the way, nearest first.
    std::vector<float> corners;
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Degrees travelled from the start to this corner. Adding 720 keeps the dividend positive,
        // as fmod keeps its sign: clockwise from -90, the corner at 225 gives -315 + 720 = 405, so
        // 45.
        float along = std::fmod((corner - start) * direction + 720.f, 360.f);
        // A corner exactly at the end of the sweep is left out, because the end point added below
        // already covers it.
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    std::sort(corners.begin(), corners.end());
    for (float along : corners) square.push_back(OnSquare(start + along * direction));
    square.push_back(OnSquare(start + sweep * direction));

    Vector2 centre = rect.Center();
    for (Vector2 p : square) {
        mesh.FanLocal.push_back({centre.x + p.x * rect.width / 2, centre.y + p.y * rect.height / 2});
        mesh.FanUv.push_back({(p.x + 1) / 2, (p.y + 1) / 2});
    }
    return mesh;
}

Rect ImageMesh::PreserveAspect(Rect rect, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float spriteRatio = spriteSize.x / spriteSize.y, rectRatio = rect.width / rect.height;
    // A 200 by 100 sprite in a 100 by 100 rect keeps the width and gets height 50; a pivot.y of
    // 0.5 then moves y up by 25.
    if (spriteRatio > rectRatio) {
        float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

} // namespace engine
