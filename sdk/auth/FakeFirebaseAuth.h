#pragma once

#include "sdk/auth/FirebaseAuthSdk.h"
#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"

#include <mutex>

namespace sdk {

// Records "SignInAnonymouslyAsync" and "GetIdTokenAsync" {force_refresh};
// answers by the script of the same names on the calling thread. A successful
// sign-in makes SignInUser the current user; the token answer is Token.
class FakeFirebaseAuth final : public FirebaseAuthSdk {
public:
    std::optional<User> CurrentUser() const override;
    void SignInAnonymouslyAsync(SignInDone onDone) override;
    void GetIdTokenAsync(bool forceRefresh, TokenDone onDone) override;

    void SetCurrentUser(std::optional<User> user);

    User SignInUser{"fake-user"};
    std::string Token = "fake-token";
    CallRecorder Calls;
    FakeScript Script;

private:
    mutable std::mutex mutex;
    std::optional<User> current;
};

} // namespace sdk
