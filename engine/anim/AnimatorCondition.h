#pragma once

#include <string>

namespace engine {

// One test on a parameter that a transition needs. If and IfNot read a bool,
// or a trigger (If only); the others compare an int or float with Threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };

    std::string Parameter;
    Mode Test = Mode::If;
    float Threshold = 0;

    static AnimatorCondition If(std::string parameter) { return {std::move(parameter), Mode::If, 0}; }
    static AnimatorCondition IfNot(std::string parameter) { return {std::move(parameter), Mode::IfNot, 0}; }
    static AnimatorCondition Greater(std::string parameter, float value) {
        return {std::move(parameter), Mode::Greater, value};
    }
    static AnimatorCondition Less(std::string parameter, float value) {
        return {std::move(parameter), Mode::Less, value};
    }
    static AnimatorCondition Equals(std::string parameter, float value) {
        return {std::move(parameter), Mode::Equals, value};
    }
    static AnimatorCondition NotEqual(std::string parameter, float value) {
        return {std::move(parameter), Mode::NotEqual, value};
    }
};

} // namespace engine
