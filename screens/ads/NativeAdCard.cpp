/*
 * Builds a native ad card as a stack of sibling objects in one frame: badge, ad placement, loading
 * panel, failed panel and ad face. Build picks a row or a tall face from the card's height, and
 * both faces are put together from the same small helpers for the mark, icon, stars, text lines
 * and button. Offsets are measured from the parent's centre, so half the size gives an edge. The
 * finished panels are handed to a UINativeAdView on the frame, which switches between them
 * afterwards.
 */
#include "screens/ads/NativeAdCard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ads/UINativeAdView.h"
#include "screens/home/HomeArt.h"
#include "shell/popups/PopupLayout.h"

#include <algorithm>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

namespace {

constexpr Color FaceTint = Color::FromRgba8(0xF3, 0xF5, 0xFF);
constexpr Color IconPlate = Color::FromRgba8(0x5B, 0x4B, 0xD8);

GameObject& SponsoredMark(GameObject& face, Vector2 size, float scale) {
    const Vector2 mark{200 * scale, 50 * scale};
    // The left edge sits 30 * scale inside the face and the centre 50 * scale below its top. At
    // scale 0.7 the mark is 140 by 35, with margins of 21 and 35.
    GameObject& object = L::Centred(face, "Sponsored", mark, {-size.x / 2 + mark.x / 2 + 30 * scale, size.y / 2 - 50 * scale});
    L::Fill(object, HomeArt::Orange).RaycastTarget = false;
    HomeArt::Caption(object, "Text", "Sponsored", 30 * scale, mark, {0, 0}, Color::White(), true);
    return object;
}

void Icon(GameObject& face, float side, Vector2 at) {
    GameObject& icon = L::Centred(face, "Icon", {side, side}, at);
    L::Picture(icon, "panel", true).SetColor(IconPlate);
    HomeArt::Picture(icon, "Gem", "gem_purple", {side * 0.68f, side * 0.68f}, {0, 0});
}

void Stars(GameObject& face, float side, Vector2 centre) {
    // Subtracting 2 puts the third star on the centre. With a side of 46 the step is 50.6, so the
    // outer stars lie 101.2 to either side.
    for (int i = 0; i < 5; ++i)
        HomeArt::Picture(face, "Star" + std::to_string(i + 1), "star_full", {side, side},
                         {centre.x + side * 1.1f * static_cast<float>(i - 2), centre.y});
}

engine::Button& Install(GameObject& face, Vector2 size, Vector2 at) {
    engine::Button& action = L::LabelledButton(face, "BtnCallToAction", "button_green", size, at, "INSTALL", {});
    action.TransitionMode = engine::Selectable::Transition::Scale;
    return action;
}

// One line of the ad's words, shrunk rather than wrapped in a narrow column.
void Line(GameObject& face, const std::string& name, const std::string& text, float size, float width, Vector2 at,
          Color colour, bool bold) {
    engine::Text& line = HomeArt::Caption(face, name, text, size, {width, size * 1.3f}, at, colour, bold);
    line.SetWordWrap(false);
    // Text too long for its width shrinks to 60 percent of its size at the least, so a 54 line can
    // go down to 32.4.
    line.SetBestFit(true, size * 0.6f, size);
}

// The ad as it shows on a tall placement: the icon beside the name, rating and line, the call to action below.
void TallFace(GameObject& face, Vector2 size) {
    const float left = -size.x / 2, top = size.y / 2;
    SponsoredMark(face, size, 1);
    Icon(face, 220, {left + 180, 50});
    // The icon ends at left + 290, so the words start 20 after it and stop 30 short of the right
    // edge. A face 900 wide has textLeft -140, textWidth 560 and textX 140.
    const float textLeft = left + 310, textWidth = size.x / 2 - 30 - textLeft;
    const float textX = textLeft + textWidth / 2;
    Line(face, "TxtTitle", "Gem Garden", 54, textWidth, {textX, 105}, PopupLayout::Ink, true);
    Line(face, "TxtBody", "Match gems, grow your garden!", 32, textWidth, {textX, 45}, PopupLayout::SoftInk, false);
    Stars(face, 46, {textX, -15});
    Install(face, {560, 130}, {0, -top + 110});
}

// The same in one row, for a short placement: icon, words, call to action; the sponsored mark above the icon.
void RowFace(GameObject& face, Vector2 size) {
    const float left = -size.x / 2, right = size.x / 2, top = size.y / 2;
    SponsoredMark(face, size, 0.7f);
    // The icon has to fit between the 70 kept above it for the mark and the 20 below, so the face
    // must be higher than 100. A height of 200 gives a side of 100, and from 250 up it stays at
    // 150.
    const float side = std::min(150.f, size.y - 100);
    // Midway between the highest and the lowest centre the icon may take. The height and side
    // cancel out, which leaves y at -25 for every size.
    const float y = (top - 70 - side / 2 + (-top + 20 + side / 2)) / 2;
    Icon(face, side, {left + 30 + side / 2, y});
    const Vector2 action{200, 90};
    Install(face, action, {right - 30 - action.x / 2, y});
    // Leaves 30 after the icon and 20 before the button. On a face 900 wide with a side of 150,
    // the words run from -240 to 200, so they are 440 wide around -20.
    const float textLeft = left + 60 + side, textRight = right - 50 - action.x;
    const float textWidth = textRight - textLeft, textX = (textLeft + textRight) / 2;
    Line(face, "TxtTitle", "Gem Garden", 44, textWidth, {textX, y + 40}, PopupLayout::Ink, true);
    Line(face, "TxtBody", "Match gems, grow your garden!", 26, textWidth, {textX, y - 4}, PopupLayout::SoftInk, false);
    Stars(face, 30, {textX, y - 46});
}

} // namespace

NativeAdCard::Parts NativeAdCard::Build(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                                        const std::string& failedText, const std::string& failedKey) {
    Parts parts;
    GameObject& frame = L::Centred(parent, name, size, offset);
    L::Picture(frame, "panel", true).RaycastTarget = false;
    parts.Frame = &frame;
    // Inside the ad's rectangle, so the ad covers it once it shows.
    GameObject& badge = L::Centred(frame, "Badge", {110, 54}, {-size.x / 2 + 90, size.y / 2 - 50});
    L::Fill(badge, HomeArt::Orange).RaycastTarget = false;
    HomeArt::Caption(badge, "Text", "AD", 34, {110, 54}, {0, 0}, Color::White(), true);

    const Vector2 inner{size.x - 40, size.y - 40};
    parts.Placement = &L::Centred(frame, "AdPlacement", inner);
    GameObject& loading = L::Stretched(frame, "PnlLoadingAd");
    // Judged by the full card height, not the inner one: 479 gives a row, 480 the tall face.
    const bool row = size.y < RowLayoutBelow;
    HomeArt::Picture(loading, "Spinner", "loading_spinner", {row ? 90.f : 120.f, row ? 90.f : 120.f}, {0, row ? 30.f : 40.f});
    HomeArt::Caption(loading, "Text", "Loading...", row ? 38 : 44, {size.x - 80, 70}, {0, row ? -50.f : -70.f},
                     PopupLayout::SoftInk, false, "txtLoading");
    parts.Loading = &loading;
    GameObject& failed = L::Stretched(frame, "PnlLoadAdFailed");
    // Without words the mark stands in the centre; with them it moves up 60 to make room for the
    // caption.
    HomeArt::BlockMark(failed, {0, failedText.empty() ? 0.f : 60.f}, row ? 44.f : 56.f);
    if (!failedText.empty())
        HomeArt::Caption(failed, "Text", failedText, 44, {size.x - 80, 120}, {0, -110}, PopupLayout::SoftInk, true,
                         failedKey);
    failed.SetActive(false);
    parts.Failed = &failed;

    // Last, so it draws over the loading panel as the ad would.
    GameObject& face = L::Centred(frame, "AdFace", inner);
    L::Picture(face, "panel", true).SetColor(FaceTint);
    if (row) RowFace(face, inner);
    else TallFace(face, inner);
    // Only the loading panel is left active, which matches the state the view starts from.
    face.SetActive(false);
    parts.Face = &face;

    UINativeAdView& view = frame.AddComponent<UINativeAdView>();
    view.loading = &loading;
    view.failed = &failed;
    view.face = &face;
    parts.View = &view;
    return parts;
}
