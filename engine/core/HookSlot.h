#pragma once

#include "engine/core/HookRegistry.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class HookSlot;

// A replaceable function through which a lower folder calls a higher one (or
// a test stands in for it). It reads and assigns like the std::function it
// is, and lists itself in the HookRegistry under its name with the folder
// that is expected to fill it, so a start-up check can name the empty ones.
//
//     static inline engine::HookSlot<void(int lines)> AddCompletedLines{"BoardHooks::AddCompletedLines", "screens"};
template <class R, class... Args>
class HookSlot<R(Args...)> : public std::function<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    HookSlot(const char* name, const char* filledBy, HookNeed need = HookNeed::Required)
        : name(name), filledBy(filledBy), need(need) {
        Register();
    }
    // A copy (a hook held by a copied object) is listed again under the same name.
    HookSlot(const HookSlot& other)
        : Function(static_cast<const Function&>(other)), name(other.name), filledBy(other.filledBy), need(other.need) {
        Register();
    }
    ~HookSlot() { HookRegistry::Instance().Remove(this); }

    // Assigning replaces the function only; the name and the listing stay.
    HookSlot& operator=(const HookSlot& other) {
        Function::operator=(static_cast<const Function&>(other));
        return *this;
    }
    template <class F>
        requires(!std::is_base_of_v<HookSlot, std::remove_cvref_t<F>>)
    HookSlot& operator=(F&& function) {
        Function::operator=(std::forward<F>(function));
        return *this;
    }

    const char* Name() const { return name; }
    // The function itself. Copy a hook out through this: a std::function made
    // from the hook directly would wrap the hook, and read as set even when empty.
    const Function& Get() const { return *this; }

private:
    void Register() {
        HookRegistry::Instance().Add(this, name, filledBy, need, [this] { return static_cast<bool>(*this); });
    }
    const char* name;
    const char* filledBy;
    HookNeed need;
};

} // namespace engine
