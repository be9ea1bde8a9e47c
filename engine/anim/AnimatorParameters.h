#pragma once

#include "engine/anim/AnimatorCondition.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named parameters of a state machine. They are declared first; setting
// or reading one that is not declared, or as another type, logs a warning and
// does nothing, so a misspelt trigger shows up in the log. A trigger stays set
// until a transition uses it or it is reset.
class AnimatorParameters {
public:
    enum class Type { Trigger, Bool, Int, Float };

    void Declare(std::string name, Type type, float initial = 0);
    bool Has(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    bool Holds(const AnimatorCondition& condition) const;
    // Resets the triggers the conditions read, once a transition used them.
    void Consume(const std::vector<AnimatorCondition>& conditions);

private:
    struct Parameter {
        std::string Name;
        Type Kind;
        float Value;
    };
    Parameter* Find(std::string_view name, Type type, const char* operation);
    const Parameter* Find(std::string_view name, Type type, const char* operation) const;

    std::vector<Parameter> parameters;
};

} // namespace engine
