#pragma once

#include "sdk/auth/FirebaseAuthSdk.h"

#include <memory>
#include <mutex>

namespace sdk {

// Anonymous sign-in for one player on one machine: the first sign-in makes a
// user id and keeps it in auth.json of the data folder, later launches restore
// it as the current user. Continuations run on a worker thread.
class LocalFirebaseAuth final : public FirebaseAuthSdk, public std::enable_shared_from_this<LocalFirebaseAuth> {
public:
    std::optional<User> CurrentUser() const override;
    void SignInAnonymouslyAsync(SignInDone onDone) override;
    void GetIdTokenAsync(bool forceRefresh, TokenDone onDone) override;

private:
    void LoadOnce() const;

    mutable std::mutex mutex;
    mutable bool loaded = false;
    mutable std::optional<User> user;
};

} // namespace sdk
