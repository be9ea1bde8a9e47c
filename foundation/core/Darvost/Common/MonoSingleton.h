#pragma once

#include "engine/scene/Component.h"
#include "foundation/core/MonoSingletonRules.h"

namespace Darvost::Common {

// The studio's scene singleton: placed in a scene, found under a lock, kept
// across scene loads when its object is flagged. Never created by Instance.
//
// Subclasses put their one-time set-up in Init; overrides of Awake or OnDestroy
// call the base first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() { return Rules::Instance(Registration()); }
    static bool HasInstance() { return Rules::Registered(Registration()) != nullptr; }
    static T* CreateInstance(bool dontDestroyOnLoad) { return Rules::CreateInstance(Registration(), dontDestroyOnLoad); }

    // Scene data: set by the scene's builder before the scene loads.
    void SetDontDestroyOnLoad(bool value) { _dontDestroyOnLoad = value; }
    bool DontDestroyOnLoad() const { return _dontDestroyOnLoad; }

protected:
    virtual void Init() {}

    void Awake() override {
        T* kept = Rules::Register(Registration(), *this);
        if (kept == nullptr) return;
        if (static_cast<MonoSingleton<T>*>(kept)->_dontDestroyOnLoad) Rules::KeepAcrossLoads(*kept);
        static_cast<MonoSingleton<T>*>(kept)->Init();
    }

    void OnDestroy() override { Rules::Unregister(Registration(), *this); }

    bool _dontDestroyOnLoad = false;

private:
    using Rules = MonoSingletonRules<T>;
    // Made when the type is first used.
    static typename Rules::State& Registration() {
        static typename Rules::State lockObject;
        return lockObject;
    }
};

} // namespace Darvost::Common
