#pragma once

namespace engine {

enum class ImageType {
    Simple, // the sprite stretched over the rect
    Sliced, // corners kept at their size, edges and centre stretched
    Filled, // a part of the sprite shown by the fill amount
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts, per method (Image::FillOrigin holds one of these as an int).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin360 { Bottom, Right, Top, Left };

} // namespace engine
