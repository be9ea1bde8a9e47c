#pragma once

#include "engine/scene/Component.h"
#include "foundation/core/MonoSingletonRules.h"

namespace Darvost::SkarnLib::Runtime::Common {

// The service library's scene singleton: as the game's studio variant, but its
// object always survives scene loads.
//
// Subclasses put their one-time set-up in Init; overrides of Awake or OnDestroy
// call the base first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() { return Rules::Instance(Registration()); }
    static bool HasInstance() { return Rules::Registered(Registration()) != nullptr; }
    static T* CreateInstance(bool dontDestroyOnLoad) { return Rules::CreateInstance(Registration(), dontDestroyOnLoad); }

protected:
    virtual void Init() {}

    void Awake() override {
        T* kept = Rules::Register(Registration(), *this);
        if (kept == nullptr) return;
        Rules::KeepAcrossLoads(*kept);
        static_cast<MonoSingleton<T>*>(kept)->Init();
    }

    void OnDestroy() override { Rules::Unregister(Registration(), *this); }

private:
    using Rules = MonoSingletonRules<T>;
    // Made when the type is first used.
    static typename Rules::State& Registration() {
        static typename Rules::State _lockObject;
        return _lockObject;
    }
};

} // namespace Darvost::SkarnLib::Runtime::Common
