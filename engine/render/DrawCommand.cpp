/*
 * Decides whether two recorded calls draw the same thing by comparing just the fields their kind
 * uses. Same checks the kind first, then leaves quads, matrices and text styles to the small
 * helpers above it. Numbers in a matrix or style must match exactly, so the slightest movement
 * counts as a change.
 */
#include "engine/render/DrawCommand.h"

namespace engine {

namespace {

bool SameQuad(const Quad& a, const Quad& b) {
    for (int i = 0; i < 4; ++i)
        if (!(a.Corners[i] == b.Corners[i])) return false;
    return true;
}

bool SameMatrix(const Matrix2D& a, const Matrix2D& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.Size == b.Size && a.Weight == b.Weight && a.Slant == b.Slant && a.Color == b.Color &&
           a.Horizontal == b.Horizontal && a.Vertical == b.Vertical;
}

} // namespace

bool DrawCommand::Same(const DrawCommand& o) const {
    if (Type != o.Type) return false;
    switch (Type) {
    case Kind::Fill: return Tint == o.Tint && SameQuad(Shape, o.Shape);
    case Kind::Texture: return ImageId == o.ImageId && Tint == o.Tint && Source == o.Source && SameQuad(Shape, o.Shape);
    case Kind::Fan:
        // The sizes must agree before the loop, which indexes both fans by the length of this one.
        if (ImageId != o.ImageId || !(Tint == o.Tint) || Fan.size() != o.Fan.size()) return false;
        for (size_t i = 0; i < Fan.size(); ++i)
            if (!(Fan[i].Position == o.Fan[i].Position) || !(Fan[i].Uv == o.Fan[i].Uv)) return false;
        return true;
    case Kind::Text:
        return Text == o.Text && SameStyle(Style, o.Style) && SameMatrix(World, o.World) && Local == o.Local &&
               PixelsPerUnit == o.PixelsPerUnit;
    case Kind::Clip:
    case Kind::ClipOut: return SameQuad(Shape, o.Shape);
    // A pop carries no data, so the kind alone settles it.
    case Kind::PopClip: return true;
    }
    return false;
}

} // namespace engine
