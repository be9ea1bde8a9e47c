#pragma once

#include <memory>

namespace engine {

// Base of scene objects and components: carries the life token that weak
// handles watch, so a handle reads as absent once its target is destroyed.
class Object {
public:
    Object() : lifeToken(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return lifeToken != nullptr; }
    std::weak_ptr<const void> LifeToken() const { return lifeToken; }

protected:
    // Called once when destruction begins; weak handles read absent from then on.
    void EndLife() { lifeToken.reset(); }

private:
    std::shared_ptr<const void> lifeToken;
};

// A non-owning handle to an Object that may be destroyed before the handle is used.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr(target) {
        if (target) token = target->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : ptr(other.Get()), token(other.Get() ? other.Get()->LifeToken() : std::weak_ptr<const void>{}) {}

    T* Get() const { return (ptr && !token.expired()) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr = nullptr;
        token.reset();
    }

private:
    T* ptr = nullptr;
    std::weak_ptr<const void> token;
};

} // namespace engine
