#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Assets {

// A downloaded popup or widget: a tree of nodes carrying components of the
// kinds below, with their settings. It is data only; building it makes the
// scene objects (OfferTemplateBuilder), nothing in it ever runs.
struct OfferTemplate {
    enum class Kind { Image, Text, Button, CanvasGroup, HorizontalLayout, VerticalLayout, OfferPopup, OfferRewardItem, OfferWidget };

    struct Component {
        Kind Type = Kind::Image;
        // Image: a sprite of the game's own set; Text: the text.
        std::string Sprite;
        std::string Text;
        bool Sliced = false;
        bool PreserveAspect = false;
        bool RaycastTarget = true;
        engine::Color Color = engine::Color::White();
        float FontSize = 40;
        bool Bold = false;
        bool WordWrap = true;
        float Alpha = 1;
        float Spacing = 0;
        float AnimationDuration = 0.25f;
        bool ScaleAnimation = true;
        // Paths of other nodes, relative to this one ("Panel/BtnClose"), by the field they fill.
        std::map<std::string, std::string> References;
    };

    struct Node {
        std::string Name;
        bool Active = true;
        bool Stretch = false;
        engine::Vector2 Position{0, 0};
        engine::Vector2 Size{100, 100};
        std::vector<Component> Components;
        std::vector<Node> Children;
    };

    Node Root;
    size_t NodeCount = 0;
};

} // namespace Pemrak::ExternalOffers::Assets
