#pragma once

#include <string>

namespace engine {
class GameObject;
} // namespace engine

// The looks of the hive, bee and ladybug pool templates, built in code: a
// picture with its animations on a child, so the flight can turn and scale
// the root while the animation poses the picture.
class CreatureViews {
public:
    // Half a board cell of room around a 2 x 2 group.
    static constexpr float HiveSize = 216;
    static constexpr float BeeSize = 72;
    static constexpr float LadyBugSize = 88;

    static void BuildHive(engine::GameObject& root);
    static void BuildBee(engine::GameObject& root);
    // The picture is the theme's sprite tagged with the kind.
    static void BuildLadyBug(engine::GameObject& root, const std::string& kind);
};
