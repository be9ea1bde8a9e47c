/*
 * Keeps parameters of four kinds in one list, each value stored as a float beside its kind. The
 * setters and getters go through Find, which checks name and kind and logs a mismatch, so a wrong
 * call changes nothing and reads as false or 0. An animator tests transitions with Holds and, once
 * one is taken, calls Consume to clear the triggers it used.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {
const char* TypeName(AnimatorParameters::Type type) {
    switch (type) {
    case AnimatorParameters::Type::Trigger: return "trigger";
    case AnimatorParameters::Type::Bool: return "bool";
    case AnimatorParameters::Type::Int: return "int";
    case AnimatorParameters::Type::Float: return "float";
    }
    return "";
}
} // namespace

// Declaring a known name again replaces its kind and value in place, which keeps names unique; the
// lookups below rely on that.
void AnimatorParameters::Declare(std::string name, Type type, float initial) {
    for (auto& p : parameters) {
        if (p.Name == name) {
            p.Kind = type;
            p.Value = initial;
            return;
        }
    }
    parameters.push_back({std::move(name), type, initial});
}

bool AnimatorParameters::Has(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.Name == name) return true;
    return false;
}

const AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name, Type type,
                                                              const char* operation) const {
    for (const auto& p : parameters) {
        if (p.Name != name) continue;
        if (p.Kind == type) return &p;
        Log::Warning(std::string("[Animator] ") + operation + ": parameter '" + std::string(name) + "' is not a " +
                     TypeName(type));
        // Names are unique, so a wrong kind ends the search.
        return nullptr;
    }
    if (operation) Log::Warning(std::string("[Animator] ") + operation + ": no parameter '" + std::string(name) + "'");
    return nullptr;
}

AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name, Type type, const char* operation) {
    // Casting const away is sound here, because this overload runs on a non-const object.
    return const_cast<Parameter*>(static_cast<const AnimatorParameters*>(this)->Find(name, type, operation));
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    // A trigger is a flag, not a count: setting it twice before it is consumed still gives one
    // transition.
    if (auto* p = Find(name, Type::Trigger, "SetTrigger")) p->Value = 1;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, Type::Trigger, "ResetTrigger")) p->Value = 0;
}

bool AnimatorParameters::IsTriggerSet(std::string_view name) const {
    auto* p = Find(name, Type::Trigger, "IsTriggerSet");
    return p && p->Value != 0;
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(name, Type::Bool, "SetBool")) p->Value = value ? 1.f : 0.f;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    auto* p = Find(name, Type::Bool, "GetBool");
    return p && p->Value != 0;
}

void AnimatorParameters::SetInt(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16777216 in magnitude; larger ones may be rounded.
    if (auto* p = Find(name, Type::Int, "SetInt")) p->Value = static_cast<float>(value);
}

int AnimatorParameters::GetInt(std::string_view name) const {
    auto* p = Find(name, Type::Int, "GetInt");
    return p ? static_cast<int>(p->Value) : 0;
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(name, Type::Float, "SetFloat")) p->Value = value;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    auto* p = Find(name, Type::Float, "GetFloat");
    return p ? p->Value : 0.f;
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const Parameter* p = nullptr;
    for (const auto& candidate : parameters)
        if (candidate.Name == condition.Parameter) p = &candidate;
    // An undeclared parameter fails every test, IfNot and NotEqual included, and does so without a
    // warning.
    if (!p) return false;
    using Mode = AnimatorCondition::Mode;
    switch (condition.Test) {
    case Mode::If: return (p->Kind == Type::Trigger || p->Kind == Type::Bool) && p->Value != 0;
    // Bools only: an unset trigger does not satisfy IfNot.
    case Mode::IfNot: return p->Kind == Type::Bool && p->Value == 0;
    case Mode::Greater: return (p->Kind == Type::Int || p->Kind == Type::Float) && p->Value > condition.Threshold;
    case Mode::Less: return (p->Kind == Type::Int || p->Kind == Type::Float) && p->Value < condition.Threshold;
    // Equality is for ints, with the threshold rounded first: 2.6 matches the value 3. A float
    // parameter fails both Equals and NotEqual.
    case Mode::Equals: return p->Kind == Type::Int && p->Value == std::round(condition.Threshold);
    case Mode::NotEqual: return p->Kind == Type::Int && p->Value != std::round(condition.Threshold);
    }
    return false;
}

// Clears just the triggers named in the conditions given. Bools, ints and floats keep their
// values, so conditions on them can hold again on the next try.
void AnimatorParameters::Consume(const std::vector<AnimatorCondition>& conditions) {
    for (const auto& condition : conditions)
        for (auto& p : parameters)
            if (p.Name == condition.Parameter && p.Kind == Type::Trigger) p.Value = 0;
}

} // namespace engine
