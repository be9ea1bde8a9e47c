/*
 * Stands in for sign-in and token requests in tests, with outcomes chosen by Script. The current
 * user sits behind a mutex, so it can be read and replaced from different threads.
 */
#include "sdk/auth/FakeFirebaseAuth.h"

namespace sdk {

std::optional<FirebaseAuthSdk::User> FakeFirebaseAuth::CurrentUser() const {
    std::lock_guard lock(mutex);
    return current;
}

void FakeFirebaseAuth::SetCurrentUser(std::optional<User> user) {
    std::lock_guard lock(mutex);
    current = std::move(user);
}

void FakeFirebaseAuth::SignInAnonymouslyAsync(SignInDone onDone) {
    Calls.Record("SignInAnonymouslyAsync");
    Script.Respond(
        "SignInAnonymouslyAsync",
        [this, onDone] {
            // Set before the callback runs, so a callback that asks for CurrentUser already sees
            // the new user.
            SetCurrentUser(SignInUser);
            if (onDone) onDone(true, SignInUser, "");
        },
        [onDone](const std::string& reason) { if (onDone) onDone(false, std::nullopt, reason); });
}

void FakeFirebaseAuth::GetIdTokenAsync(bool forceRefresh, TokenDone onDone) {
    Calls.Record("GetIdTokenAsync", {{"force_refresh", forceRefresh}});
    // The script alone decides the outcome; whether a user is signed in is not looked at.
    Script.Respond(
        "GetIdTokenAsync", [this, onDone] { if (onDone) onDone(true, Token, ""); },
        [onDone](const std::string& reason) { if (onDone) onDone(false, "", reason); });
}

} // namespace sdk
