#include "screens/home/LevelNodeBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/HomeArt.h"
#include "screens/home/HomeServices.h"
#include "screens/home/UILevelNode.h"
#include "screens/home/UILevelNodeGroup.h"
#include "screens/home/UILevelNodeGroupWithAd.h"
#include "shell/popups/PopupLayout.h"
#include "shell/widgets/ZoomAnim.h"
#include "shop/GMAImmersiveAdPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = PopupLayout;

namespace {

constexpr Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A round face: a shadow, a darker rim and the face colour, on its own object.
GameObject& Face(GameObject& parent, const std::string& name, float d, Color colour) {
    GameObject& face = L::Centred(parent, name, {d, d});
    HomeArt::Disc(face, "Shadow", d, {0, -10}, HomeArt::Shade);
    HomeArt::Disc(face, "Rim", d, {0, 0}, Darker(colour, 0.72f));
    HomeArt::Disc(face, "Face", d * 0.84f, {0, 4}, colour);
    return face;
}

engine::Text& Number(GameObject& face, float d, Color colour, float y = 4) {
    return HomeArt::Caption(face, "TxtLevel", "1", d * 0.4f, {d, d * 0.5f}, {0, y}, colour, true);
}

// Small dots along the path from one node's rim to the next one's.
void Path(GameObject& parent, Vector2 from, Vector2 to, float d) {
    const Vector2 step{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    const float margin = d * 0.66f;
    const float room = length - 2 * margin;
    const float spacing = d * 0.3f;
    const int dots = std::min(3, static_cast<int>(room / spacing) + 1);
    if (room < 0 || dots <= 0) return;
    for (int i = 0; i < dots; ++i) {
        const float share = dots == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(dots - 1);
        const float along = margin + room * share;
        const float t = along / length;
        HomeArt::Disc(parent, "PathDot", d * 0.12f, {from.x + step.x * t, from.y + step.y * t}, {1, 1, 1, 0.7f});
    }
}

// A plain native ad as it shows over its placement: the sponsored mark, the
// advertised game's icon and name, its rating and the call to action. The ad's
// own content, so it is not translated.
GameObject& AdFace(GameObject& frame, Vector2 size) {
    GameObject& face = L::Centred(frame, "AdFace", size);
    L::Picture(face, "panel", true).SetColor(Color::FromRgba8(0xF3, 0xF5, 0xFF));
    const float left = -size.x / 2, top = size.y / 2;

    GameObject& mark = L::Centred(face, "Sponsored", {200, 50}, {left + 130, top - 50});
    L::Fill(mark, HomeArt::Orange).RaycastTarget = false;
    HomeArt::Caption(mark, "Text", "Sponsored", 30, {200, 50}, {0, 0}, Color::White(), true);

    GameObject& icon = L::Centred(face, "Icon", {220, 220}, {left + 180, 50});
    L::Picture(icon, "panel", true).SetColor(Color::FromRgba8(0x5B, 0x4B, 0xD8));
    HomeArt::Picture(icon, "Gem", "gem_purple", {150, 150}, {0, 0});

    // The text column right of the icon.
    const float textLeft = left + 310, textWidth = size.x / 2 - 30 - textLeft;
    const float textX = textLeft + textWidth / 2;
    HomeArt::Caption(face, "TxtTitle", "Gem Garden", 54, {textWidth, 70}, {textX, 105}, PopupLayout::Ink, true);
    HomeArt::Caption(face, "TxtBody", "Match gems, grow your garden!", 32, {textWidth, 50}, {textX, 45},
                     PopupLayout::SoftInk, false);
    for (int i = 0; i < 5; ++i)
        HomeArt::Picture(face, "Star" + std::to_string(i + 1), "star_full", {46, 46},
                         {textX - 100 + 50 * static_cast<float>(i), -15});

    engine::Button& action = L::LabelledButton(face, "BtnCallToAction", "button_green", {560, 130}, {0, -top + 110},
                                               "INSTALL", {});
    action.TransitionMode = engine::Selectable::Transition::Scale;
    return face;
}

} // namespace

UILevelNode& LevelNodeBuilder::BuildNode(GameObject& parent, const std::string& name, float d, Vector2 offset) {
    GameObject& root = L::Centred(parent, name, {d, d}, offset);
    // Invisible, but it takes the tap for the whole node.
    L::Fill(root, {1, 1, 1, 0});
    engine::Button& button = root.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::Scale;

    std::vector<engine::Weak<engine::Text>> numbers;
    GameObject& completed = Face(root, "PnlCompleted", d, CompletedColour);
    numbers.emplace_back(&Number(completed, d, Color::White(), d * 0.08f));
    // Inside the face, so the other statuses' panels cover it.
    HomeArt::Disc(completed, "CheckPlate", d * 0.24f, {0, -d * 0.28f}, Color::White());
    HomeArt::Picture(completed, "ImgCheck", "check", {d * 0.22f, d * 0.22f}, {0, -d * 0.28f});

    GameObject& inActive = Face(root, "PnlInActive", d, InActiveColour);
    numbers.emplace_back(&Number(inActive, d, Color::White()));

    GameObject& active = L::Centred(root, "PnlActive", {d, d});
    HomeArt::Disc(active, "Glow", d * 1.32f, {0, 0}, {1, 0.85f, 0.35f, 0.35f});
    GameObject& activeFace = Face(active, "Face", d * 1.12f, ActiveColour);
    numbers.emplace_back(&Number(activeFace, d * 1.12f, Color::White()));
    HomeArt::Picture(active, "ImgStar", "star", {d * 0.42f, d * 0.42f}, {0, d * 0.66f});
    ZoomAnim& pulse = active.AddComponent<ZoomAnim>();
    pulse._scaleFrom = 1;
    pulse._scaleTo = 1.07f;
    pulse._duration = 0.6f;

    GameObject& soon = Face(root, "PnlComingSoon", d, ComingSoonColour);
    HomeArt::Picture(soon, "ImgLock", "lock", {d * 0.42f, d * 0.42f}, {0, d * 0.1f});
    HomeArt::Caption(soon, "TxtSoon", "SOON", d * 0.16f, {d, d * 0.22f}, {0, -d * 0.24f}, HomeArt::Pale, true,
                     "txtLevelMap_Soon");

    UILevelNode& node = root.AddComponent<UILevelNode>();
    node.txtLevels = std::move(numbers);
    node.pnlActive = &active;
    node.pnlInActive = &inActive;
    node.pnlComingSoon = &soon;
    node.btn = &button;
    return node;
}

void LevelNodeBuilder::AddNodes(UILevelNodeGroup& group, GameObject& root, const std::vector<Vector2>& positions,
                                float d) {
    for (size_t i = 1; i < positions.size(); ++i) Path(root, positions[i - 1], positions[i], d);
    for (size_t i = 0; i < positions.size(); ++i)
        group.uiLevelNodes.emplace_back(&BuildNode(root, "UILevelNode" + std::to_string(i + 1), d, positions[i]));
}

UILevelNodeGroup& LevelNodeBuilder::BuildGroup(GameObject& parent, const std::string& name,
                                               const std::vector<Vector2>& positions, float d) {
    GameObject& root = L::Stretched(parent, name);
    UILevelNodeGroup& group = root.AddComponent<UILevelNodeGroup>();
    AddNodes(group, root, positions, d);
    return group;
}

UILevelNodeGroupWithAd& LevelNodeBuilder::BuildGroupWithAd(GameObject& parent, const std::string& name,
                                                           const std::vector<Vector2>& positions, float d,
                                                           Vector2 adCentre, Vector2 adSize) {
    GameObject& root = L::Stretched(parent, name);
    UILevelNodeGroupWithAd& group = root.AddComponent<UILevelNodeGroupWithAd>();
    AddNodes(group, root, positions, d);

    GameObject& frame = L::Centred(root, "AdFrame", adSize, adCentre);
    L::Picture(frame, "panel", true).RaycastTarget = false;
    GameObject& badge = L::Centred(frame, "Badge", {110, 54}, {-adSize.x / 2 + 90, adSize.y / 2 - 50});
    L::Fill(badge, HomeArt::Orange).RaycastTarget = false;
    HomeArt::Caption(badge, "Text", "AD", 34, {110, 54}, {0, 0}, Color::White(), true);

    // The ad is laid out over this rectangle by the ad service.
    GameObject& placement = L::Centred(frame, "AdPlacement", {adSize.x - 40, adSize.y - 40});
    auto& slot = placement.AddComponent<GMAImmersiveAdPlacement>();
    slot._screenId = UILevelNodeGroupWithAd::Placement;
    slot.LogEvent = [](const std::string& event) { HomeServices::CallLogEvent(event); };
    GameObject& loading = L::Stretched(frame, "PnlLoadingAd");
    HomeArt::Picture(loading, "Spinner", "loading_spinner", {120, 120}, {0, 40});
    HomeArt::Caption(loading, "Text", "Loading...", 44, {adSize.x - 80, 70}, {0, -70}, PopupLayout::SoftInk, false,
                     "txtLoading");
    GameObject& failed = L::Stretched(frame, "PnlLoadAdFailed");
    HomeArt::BlockMark(failed, {0, 60}, 56);
    HomeArt::Caption(failed, "Text", "New levels are waiting for you!", 44, {adSize.x - 80, 120}, {0, -110},
                     PopupLayout::SoftInk, true, "txtLevelMap_AdFailed");
    failed.SetActive(false);
    // Last, so it draws over the loading panel as the ad would.
    GameObject& face = AdFace(frame, {adSize.x - 40, adSize.y - 40});
    face.SetActive(false);

    group._adPlacement = &placement;
    group._adFace = &face;
    group._pnlLoadingAd = &loading;
    group._pnlLoadAdFailed = &failed;
    return group;
}
