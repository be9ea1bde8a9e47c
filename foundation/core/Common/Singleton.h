#pragma once

#include <memory>

namespace Common {

// Base of plain (non-scene) services: created with the default constructor on
// first access, then Init runs once. It lives until the process ends, or until
// a test calls ResetInstance.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            // Stored before Init, so an Init that reaches Instance gets this object.
            static_cast<Singleton<T>&>(*instance).Init();
        }
        return *instance;
    }

    // Drops the object; the next access creates a fresh one. For tests.
    static void ResetInstance() { instance.reset(); }

protected:
    virtual void Init() {}

private:
    inline static std::unique_ptr<T> instance;
};

} // namespace Common
