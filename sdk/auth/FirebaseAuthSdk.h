#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// Firebase authentication as the game calls it. Continuations run on a worker
// thread, as Firebase's task continuations do.
class FirebaseAuthSdk {
public:
    struct User {
        std::string UserId;
    };
    using SignInDone = std::function<void(bool success, const std::optional<User>& user, const std::string& error)>;
    using TokenDone = std::function<void(bool success, const std::string& token, const std::string& error)>;

    virtual ~FirebaseAuthSdk() = default;
    virtual std::optional<User> CurrentUser() const = 0;
    virtual void SignInAnonymouslyAsync(SignInDone onDone) = 0;
    // The current user's id token; fails without a user.
    virtual void GetIdTokenAsync(bool forceRefresh, TokenDone onDone) = 0;
};

} // namespace sdk
