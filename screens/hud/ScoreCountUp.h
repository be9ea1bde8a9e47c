#pragma once

#include <functional>
#include <string>

namespace engine {
class Random;
class Text;
} // namespace engine

// The HUD's score count-up: the text types itself out towards the new number,
// the digits not yet final showing random ones, while the text punches up to
// 1.5 times its size and settles back.
class ScoreCountUp {
public:
    static constexpr float CountSeconds = 0.5f;
    static constexpr float PunchScale = 1.5f;
    static constexpr float SettleSeconds = 0.25f;

    // Stops what still runs on the text and its transform, then counts to `value`;
    // `onCompleted` runs as the settle back to scale 1 starts.
    static void Play(engine::Text& text, int value, std::function<void()> onCompleted = {});

    // The text at `progress` (0..1, eased) of typing out `target`: its first
    // round(progress x length) characters, then random digits for the rest.
    static std::string TextAt(const std::string& target, float progress, engine::Random& random);
};
