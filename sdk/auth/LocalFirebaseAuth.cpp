#include "sdk/auth/LocalFirebaseAuth.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/tasks/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <random>

namespace sdk {
namespace {
constexpr const char* AuthFile = "auth.json";

std::string RandomId(size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937_64 random(device());
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    std::string id;
    for (size_t i = 0; i < length; ++i) id += alphabet[pick(random)];
    return id;
}
} // namespace

void LocalFirebaseAuth::LoadOnce() const {
    if (loaded) return;
    loaded = true;
    auto text = engine::FileSystem::ReadAll(engine::DataFolder::File(AuthFile));
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object() && json.value("UserId", "").size() > 0) user = User{json.value("UserId", "")};
}

std::optional<FirebaseAuthSdk::User> LocalFirebaseAuth::CurrentUser() const {
    std::lock_guard lock(mutex);
    LoadOnce();
    return user;
}

void LocalFirebaseAuth::SignInAnonymouslyAsync(SignInDone onDone) {
    std::weak_ptr<LocalFirebaseAuth> self = weak_from_this();
    engine::WorkerPool::Shared().Enqueue([self, onDone] {
        auto auth = self.lock();
        if (!auth) {
            if (onDone) onDone(false, std::nullopt, "auth is gone");
            return;
        }
        std::optional<User> signedIn;
        bool saved = false;
        {
            std::lock_guard lock(auth->mutex);
            auth->LoadOnce();
            if (!auth->user) auth->user = User{RandomId(28)};
            signedIn = auth->user;
            saved = engine::FileSystem::WriteAtomic(engine::DataFolder::File(AuthFile),
                                                    nlohmann::json{{"UserId", auth->user->UserId}}.dump());
        }
        if (onDone) onDone(saved, saved ? signedIn : std::nullopt, saved ? "" : "could not store the user");
    });
}

void LocalFirebaseAuth::GetIdTokenAsync(bool, TokenDone onDone) {
    std::weak_ptr<LocalFirebaseAuth> self = weak_from_this();
    engine::WorkerPool::Shared().Enqueue([self, onDone] {
        auto auth = self.lock();
        const bool hasUser = auth && auth->CurrentUser().has_value();
        if (onDone) onDone(hasUser, hasUser ? RandomId(40) : std::string(), hasUser ? "" : "no signed-in user");
    });
}

} // namespace sdk
