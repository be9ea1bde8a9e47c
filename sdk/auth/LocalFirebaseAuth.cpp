/*
 * Keeps one anonymous user in a local file and signs in with it. The file is read on first need by
 * LoadOnce, and a new id is made only when no user is stored. Sign-in and token requests run on
 * the worker pool and hold this object weakly, while the mutex guards the loaded state that they
 * share with CurrentUser.
 */
#include "sdk/auth/LocalFirebaseAuth.h"

#include "engine/tasks/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <random>

namespace sdk {
namespace {

std::string RandomId(size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937_64 random(device());
    // The bounds are inclusive and sizeof counts the terminating zero: 62 characters give 63, and
    // 63 - 2 = 61 is the index of the final '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    std::string id;
    for (size_t i = 0; i < length; ++i) id += alphabet[pick(random)];
    return id;
}
} // namespace

// The caller must hold the mutex, as nothing is locked here. The flag is set before reading, so
// the file is tried once per object, even if that try fails.
void LocalFirebaseAuth::LoadOnce() const {
    if (loaded) return;
    loaded = true;
    engine::JsonDataFile::Result read = file.Load();
    // A file that cannot be read now still holds the player's id: no new one may replace it.
    storedUserUnreadable = read.State == engine::JsonDataFile::Outcome::Unreadable;
    if (read.State != engine::JsonDataFile::Outcome::Loaded) return;
    auto id = read.Value.find("UserId");
    // The id must be non-empty text of at most MaxUserIdLength; anything else in the file is not
    // taken as a user.
    if (id != read.Value.end() && id->is_string() && !id->get_ref<const std::string&>().empty() &&
        id->get_ref<const std::string&>().size() <= MaxUserIdLength) {
        user = User{id->get<std::string>()};
        return;
    }
    // The file was readable but useless, so it is moved out of the way and the next sign-in may
    // make a new user.
    file.SetAside("it holds no user id");
}

std::optional<FirebaseAuthSdk::User> LocalFirebaseAuth::CurrentUser() const {
    std::lock_guard lock(mutex);
    LoadOnce();
    return user;
}

void LocalFirebaseAuth::SignInAnonymouslyAsync(SignInDone onDone) {
    // Needs the object to be owned by a shared_ptr; otherwise the lock below fails and the caller
    // is told "auth is gone".
    std::weak_ptr<LocalFirebaseAuth> self = weak_from_this();
    engine::WorkerPool::Shared().Enqueue([self, onDone] {
        auto auth = self.lock();
        if (!auth) {
            if (onDone) onDone(false, std::nullopt, "auth is gone");
            return;
        }
        std::optional<User> signedIn;
        std::string problem;
        {
            // Held across the check and the store, so two sign-ins at once cannot each make a
            // user: the second finds the first one's.
            std::lock_guard lock(auth->mutex);
            auth->LoadOnce();
            if (auth->user) {
                signedIn = auth->user;
            } else if (auth->storedUserUnreadable) {
                problem = "the stored user cannot be read";
            } else {
                User made{RandomId(28)};
                // The user becomes current only once it is stored. After a failed store there is
                // still no user, and a later sign-in tries again with another id.
                if (auth->file.Store(nlohmann::json{{"UserId", made.UserId}})) signedIn = auth->user = made;
                else problem = "could not store the user";
            }
        }
        // Called after the lock is released, because a callback that asks for CurrentUser would
        // otherwise block on the same mutex.
        if (onDone) onDone(signedIn.has_value(), signedIn, problem);
    });
}

// Every successful call makes a new random token, so the refresh flag changes nothing and is
// ignored.
void LocalFirebaseAuth::GetIdTokenAsync(bool, TokenDone onDone) {
    std::weak_ptr<LocalFirebaseAuth> self = weak_from_this();
    engine::WorkerPool::Shared().Enqueue([self, onDone] {
        auto auth = self.lock();
        // CurrentUser loads the file if needed, so a user stored by an earlier run gets a token
        // without signing in again.
        const bool hasUser = auth && auth->CurrentUser().has_value();
        if (onDone) onDone(hasUser, hasUser ? RandomId(40) : std::string(), hasUser ? "" : "no signed-in user");
    });
}

} // namespace sdk
