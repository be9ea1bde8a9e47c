#pragma once

#include "engine/platform/JsonDataFile.h"
#include "sdk/auth/FirebaseAuthSdk.h"

#include <memory>
#include <mutex>

namespace sdk {

// Anonymous sign-in for one player on one machine: the first sign-in makes a
// user id and keeps it in auth.json of the data folder, later launches restore
// it as the current user. A damaged auth.json is kept aside and a new user is
// made; one that cannot be read at the moment is never replaced, and sign-in
// fails instead. Continuations run on a worker thread.
class LocalFirebaseAuth final : public FirebaseAuthSdk, public std::enable_shared_from_this<LocalFirebaseAuth> {
public:
    static constexpr const char* AuthFile = "auth.json";
    // Ours are 28 characters; the file is small enough to be read at once.
    static constexpr size_t MaxUserIdLength = 128;
    static constexpr size_t MaxFileBytes = 16 * 1024;

    std::optional<User> CurrentUser() const override;
    void SignInAnonymouslyAsync(SignInDone onDone) override;
    void GetIdTokenAsync(bool forceRefresh, TokenDone onDone) override;

private:
    void LoadOnce() const;

    mutable std::mutex mutex;
    mutable bool loaded = false;
    mutable bool storedUserUnreadable = false;
    mutable std::optional<User> user;
    mutable engine::JsonDataFile file{AuthFile, "[LocalFirebaseAuth]", {.MaxBytes = MaxFileBytes}};
};

} // namespace sdk
