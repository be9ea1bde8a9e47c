// The stored anonymous user, auth.json in the data folder, as the local
// sign-in reads it at the first launch step that asks for the user.
//  - A file that holds a user id gives exactly that user and is left as it is.
//  - Any other file is kept aside byte for byte, never overwritten, and the
//    sign-in that follows makes a new user and stores it readably.
#include "engine/core/BoundedJson.h"
#include "engine/platform/FileSystem.h"
#include "fuzz/support/FuzzSupport.h"
#include "sdk/auth/LocalFirebaseAuth.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::optional<std::string> StoredId(std::string_view text) {
    engine::JsonRead read = engine::ReadBoundedJson(text, {.MaxBytes = sdk::LocalFirebaseAuth::MaxFileBytes});
    if (!read || !read.Value->is_object()) return std::nullopt;
    const nlohmann::json& json = *read.Value;
    auto id = json.find("UserId");
    if (id == json.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
        id->get_ref<const std::string&>().size() > sdk::LocalFirebaseAuth::MaxUserIdLength)
        return std::nullopt;
    return id->get<std::string>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::ClearScratchFolder();
    const std::string_view text = fuzz::Text(data, size);
    const std::filesystem::path file = fuzz::ScratchFolder() / sdk::LocalFirebaseAuth::AuthFile;
    const std::filesystem::path aside = fuzz::ScratchFolder() / "auth.json.damaged-1";
    fuzz::Check(engine::FileSystem::WriteAtomic(file, text), "cannot write the input file");

    auto auth = std::make_shared<sdk::LocalFirebaseAuth>();
    const std::optional<sdk::FirebaseAuthSdk::User> user = auth->CurrentUser();
    const std::optional<std::string> expected = StoredId(text);
    if (expected) {
        fuzz::Check(user && user->UserId == *expected, "the stored user was not restored as it is");
        fuzz::Check(engine::FileSystem::ReadAll(file) == std::string(text), "a readable auth.json was changed");
        return 0;
    }
    fuzz::Check(!user.has_value(), "a user was made up from a file without one");
    fuzz::Check(engine::FileSystem::ReadAll(aside) == std::string(text), "the damaged file was not kept as it was");

    std::mutex mutex;
    bool answered = false;
    std::optional<std::string> madeId;
    auth->SignInAnonymouslyAsync([&](bool ok, const std::optional<sdk::FirebaseAuthSdk::User>& made, const std::string&) {
        std::lock_guard lock(mutex);
        if (ok && made) madeId = made->UserId;
        answered = true;
    });
    for (bool done = false; !done; std::this_thread::yield()) {
        std::lock_guard lock(mutex);
        done = answered;
    }
    fuzz::Check(madeId.has_value(), "no new user after a damaged file");
    const std::optional<std::string> stored = engine::FileSystem::ReadAll(file);
    fuzz::Check(stored && StoredId(*stored) == madeId, "the new user was not stored readably");
    fuzz::Check(engine::FileSystem::ReadAll(aside) == std::string(text), "the damaged file was overwritten");
    return 0;
}
