#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class UILevelNode;
class UILevelNodeGroup;
class UILevelNodeGroupWithAd;

// The level map's nodes and rows of nodes, in canvas reference units.
class LevelNodeBuilder {
public:
    static constexpr engine::Color CompletedColour = engine::Color::FromRgba8(0x3D, 0xB8, 0x75);
    static constexpr engine::Color InActiveColour = engine::Color::FromRgba8(0x8A, 0x93, 0xD6);
    static constexpr engine::Color ActiveColour = engine::Color::FromRgba8(0xFF, 0xB9, 0x2E);
    static constexpr engine::Color ComingSoonColour = engine::Color::FromRgba8(0x3A, 0x3F, 0x6B);

    // A node of `diameter` at `offset`: the completed face with a panel over it for each other status.
    static UILevelNode& BuildNode(engine::GameObject& parent, const std::string& name, float diameter,
                                  engine::Vector2 offset);
    // A row of nodes at `positions` (display order), joined by dotted paths.
    static UILevelNodeGroup& BuildGroup(engine::GameObject& parent, const std::string& name,
                                        const std::vector<engine::Vector2>& positions, float diameter);
    // The same row beside the "level_map" native ad's frame, centred at `adCentre`.
    static UILevelNodeGroupWithAd& BuildGroupWithAd(engine::GameObject& parent, const std::string& name,
                                                    const std::vector<engine::Vector2>& positions, float diameter,
                                                    engine::Vector2 adCentre, engine::Vector2 adSize);

private:
    static void AddNodes(UILevelNodeGroup& group, engine::GameObject& root,
                         const std::vector<engine::Vector2>& positions, float diameter);
};
