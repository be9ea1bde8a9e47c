/*
 * Finds, reads, writes and sets aside the player's save files, and passes resource changes on to
 * listeners. A read checks the file on disk, loads all its bytes and hands them to UserDataFormat,
 * whose answer is turned into one of four outcomes. A write serialises the record first and then
 * goes through the shared save writer, so a record that fails to serialise leaves the file on disk
 * untouched. ReadSaveFile logs nothing itself; it returns the reason in Problem.
 */
#include "foundation/userdata/UserDataHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/userdata/UserDataFormat.h"

#include <exception>
#include <system_error>

std::filesystem::path UserDataHelper::CurrentSavePath() { return engine::DataFolder::File(SaveFileName); }

std::filesystem::path UserDataHelper::OlderSavePath() { return engine::DataFolder::File(OlderSaveFileName); }

void UserDataHelper::NotifyResourcesItemChanged(Design::ItemId itemId, int32_t newAmount) {
    if (OnResourcesItemChanged.Empty()) return;
    try {
        OnResourcesItemChanged.Invoke(itemId, newAmount);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NotifyResourcesItemChanged error: ") + e.what());
    } catch (...) {
        engine::Log::Error("NotifyResourcesItemChanged error: unknown exception");
    }
}

void UserDataHelper::DeleteSave() {
    std::error_code error;
    const std::filesystem::path path = OlderSavePath();
    if (!std::filesystem::exists(path, error)) return;
    // remove also returns false, without an error, when the file vanished after the check above;
    // only a real error is logged.
    if (!std::filesystem::remove(path, error) && error)
        engine::Log::Warning("[UserDataHelper] DeleteSave: " + path.string() + ": " + error.message());
}

UserDataHelper::ReadResult UserDataHelper::ReadSaveFile(const std::filesystem::path& path) {
    ReadResult result;
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    // With an error the file's presence is unknown, so the outcome is Unreadable; Missing is kept
    // for a file known to be absent.
    if (error) {
        result.State = ReadResult::Outcome::Unreadable;
        result.Problem = error.message();
        return result;
    }
    if (!exists) return result;

    const uintmax_t size = std::filesystem::file_size(path, error);
    // Checked before the read so that an oversized file is not loaded into memory. The limit is 4
    // << 20 = 4194304 bytes, and a file of exactly that size still passes. If the size cannot be
    // obtained, the read below decides.
    if (!error && size > MaxSaveFileBytes) {
        result.State = ReadResult::Outcome::Unreadable;
        result.Problem = "too large to be a player record (" + std::to_string(size) + " bytes)";
        return result;
    }
    std::optional<std::string> bytes = engine::FileSystem::ReadAll(path);
    if (!bytes) {
        result.State = ReadResult::Outcome::Unreadable;
        result.Problem = "cannot read the file";
        return result;
    }
    UserDataFormat::ReadResult read = UserDataFormat::Read(*bytes);
    result.Problem = std::move(read.Problem);
    result.Record = std::move(read.Record);
    // A null record outranks the damaged flag, so Loaded and Damaged come with a record.
    if (!result.Record) result.State = ReadResult::Outcome::Unreadable;
    else result.State = read.Damaged ? ReadResult::Outcome::Damaged : ReadResult::Outcome::Loaded;
    return result;
}

std::optional<std::string> UserDataHelper::SaveFileBytes(const TilvaroUserData& record) {
    try {
        return UserDataFormat::Write(record);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save file failed: ") + e.what());
        return std::nullopt;
    }
}

bool UserDataHelper::WriteSaveFile(const std::filesystem::path& path, const TilvaroUserData& record) {
    std::optional<std::string> bytes = SaveFileBytes(record);
    if (!bytes) return false;
    if (!engine::SaveWriter::Shared().WriteNow(path, std::move(*bytes))) {
        engine::Log::Error("Save file failed: " + path.string() + " could not be replaced");
        return false;
    }
    return true;
}

std::filesystem::path UserDataHelper::SetAside(const std::filesystem::path& path, std::string_view tag) {
    std::optional<std::filesystem::path> aside = engine::FileSystem::MoveAside(path, tag);
    return aside ? *aside : std::filesystem::path();
}
