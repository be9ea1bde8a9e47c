/*
 * Assembles the level map's nodes from layered discs, pictures and captions, then wires the
 * created objects into the components that drive them at run time. Both group builders make a
 * stretched root, attach their group component and pass it to AddNodes, which draws the paths and
 * builds one node per position. Creation order matters throughout, because later objects are meant
 * to cover earlier ones. Most sizes and offsets are fractions of the node's diameter, so a node
 * keeps its proportions at another size.
 */
#include "screens/home/LevelNodeBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ads/NativeAdCard.h"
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

// Scales the three colour channels and leaves alpha alone, so a darkened colour stays as opaque as
// the one it came from.
constexpr Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A round face: a shadow, a darker rim and the face colour, on its own object.
GameObject& Face(GameObject& parent, const std::string& name, float d, Color colour) {
    // The discs are added from back to front: shadow, rim, then face.
    GameObject& face = L::Centred(parent, name, {d, d});
    HomeArt::Disc(face, "Shadow", d, {0, -10}, HomeArt::Shade);
    HomeArt::Disc(face, "Rim", d, {0, 0}, Darker(colour, 0.72f));
    // The smaller, shifted disc leaves an uneven rim. For d = 100 the face is 84 wide and moved by
    // 4, so 4 units of rim show on the positive y side and 12 on the opposite one.
    HomeArt::Disc(face, "Face", d * 0.84f, {0, 4}, colour);
    return face;
}

// The "1" only holds the place until UILevelNode::UpdateUI writes the real level, which is why
// callers keep the returned text.
engine::Text& Number(GameObject& face, float d, Color colour, float y = 4) {
    return HomeArt::Caption(face, "TxtLevel", "1", d * 0.4f, {d, d * 0.5f}, {0, y}, colour, true);
}

// Small dots along the path from one node's rim to the next one's.
void Path(GameObject& parent, Vector2 from, Vector2 to, float d) {
    // Worked example: with d = 100 and centres 200 apart, the margin is 66, the room 68 and the
    // spacing 30. That gives 68 / 30 = 2, plus 1, so 3 dots at 66, 100 and 134 along the line.
    const Vector2 step{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    const float margin = d * 0.66f;
    const float room = length - 2 * margin;
    const float spacing = d * 0.3f;
    const int dots = std::min(3, static_cast<int>(room / spacing) + 1);
    // The room needs its own test: the cast truncates toward zero, so a slightly negative room
    // would still count as one dot. Leaving here also keeps coinciding centres away from the
    // division by length.
    if (room < 0 || dots <= 0) return;
    for (int i = 0; i < dots; ++i) {
        // A single dot goes in the middle of the room, which also avoids dividing by dots - 1 when
        // that is zero. Otherwise the first and last dots sit at the two ends of the room.
        const float share = dots == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(dots - 1);
        const float along = margin + room * share;
        const float t = along / length;
        HomeArt::Disc(parent, "PathDot", d * 0.12f, {from.x + step.x * t, from.y + step.y * t}, {1, 1, 1, 0.7f});
    }
}

} // namespace

UILevelNode& LevelNodeBuilder::BuildNode(GameObject& parent, const std::string& name, float d, Vector2 offset) {
    GameObject& root = L::Centred(parent, name, {d, d}, offset);
    // Invisible, but it takes the tap for the whole node.
    L::Fill(root, {1, 1, 1, 0});
    engine::Button& button = root.AddComponent<engine::Button>();
    button.TransitionMode = engine::Selectable::Transition::Scale;

    // Collects the number of the completed, inactive and active faces, so that one UpdateUI call
    // can write them all. The coming-soon face has a lock and a caption instead and adds nothing
    // here.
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
    // Face and number both use d * 1.12, so the current level stands out while its number keeps
    // the same proportion to the face.
    GameObject& activeFace = Face(active, "Face", d * 1.12f, ActiveColour);
    numbers.emplace_back(&Number(activeFace, d * 1.12f, Color::White()));
    HomeArt::Picture(active, "ImgStar", "star", {d * 0.42f, d * 0.42f}, {0, d * 0.66f});
    // The pulse sits on the panel that holds the glow, face and star, not on the face alone.
    ZoomAnim& pulse = active.AddComponent<ZoomAnim>();
    pulse._scaleFrom = 1;
    pulse._scaleTo = 1.07f;
    pulse._duration = 0.6f;

    GameObject& soon = Face(root, "PnlComingSoon", d, ComingSoonColour);
    HomeArt::Picture(soon, "ImgLock", "lock", {d * 0.42f, d * 0.42f}, {0, d * 0.1f});
    HomeArt::Caption(soon, "TxtSoon", "SOON", d * 0.16f, {d, d * 0.22f}, {0, -d * 0.24f}, HomeArt::Pale, true,
                     "txtLevelMap_Soon");

    // The completed face is not handed over, because UILevelNode never switches it. It stays as
    // the base layer that shows when the three panels are off.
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
    // Paths come before the nodes so that the nodes lie over them. Starting at 1 pairs each
    // position with the one before it, so an empty or single-node row gets no path.
    for (size_t i = 1; i < positions.size(); ++i) Path(root, positions[i - 1], positions[i], d);
    // The nodes are stored in the order of the positions, and UILevelNodeGroup::UpdateUI gives
    // them rising levels in that same order.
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

    const NativeAdCard::Parts card = NativeAdCard::Build(root, "AdFrame", adSize, adCentre,
                                                         "New levels are waiting for you!", "txtLevelMap_AdFailed");
    // The ad's rectangle, tagged with the screen its load results are reported for.
    auto& slot = card.Placement->AddComponent<GMAImmersiveAdPlacement>();
    // The slot carries the same placement name that the group passes when it asks for the ad.
    slot._screenId = UILevelNodeGroupWithAd::Placement;
    slot.LogEvent = [](const std::string& event) { HomeServices::CallLogEvent(event); };
    // The group switches these card parts itself: Start shows the loading panel, and the ad's
    // outcome decides between the face and the failure panel.
    group._adPlacement = card.Placement;
    group._adFace = card.Face;
    group._pnlLoadingAd = card.Loading;
    group._pnlLoadAdFailed = card.Failed;
    return group;
}
