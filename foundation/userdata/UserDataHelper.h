#pragma once

#include "engine/core/Event.h"
#include "engine/core/HookSlot.h"
#include "foundation/ItemId.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TilvaroUserData;

// The save files and the notification of resource changes.
class UserDataHelper {
public:
    static constexpr std::string_view SaveFileName = "usrobs.bin";
    static constexpr std::string_view OlderSaveFileName = "usr.bin";
    // No player record comes near this; anything bigger is not one.
    static constexpr uintmax_t MaxSaveFileBytes = 4u << 20;

    // In the data folder.
    static std::filesystem::path CurrentSavePath();
    static std::filesystem::path OlderSavePath();

    // Tells the player that the save file could not be used and is kept as
    // `keptAs`: with `partlyRead` the game goes on with what could be read,
    // otherwise with a new record. Called on the main thread while loading.
    static inline engine::HookSlot<void(const std::filesystem::path& keptAs, bool partlyRead)> OnSaveSetAside{
        "UserDataHelper::OnSaveSetAside", "screens"};

    // Raised with the resource and its count after every change of skip-ad tickets, boosters and coins.
    static inline engine::Event<Design::ItemId, int32_t> OnResourcesItemChanged;
    // Calls the listeners in the order they were added; one that throws is
    // logged and ends this notification, the change itself stands.
    static void NotifyResourcesItemChanged(Design::ItemId itemId, int32_t newAmount);

    // Deletes the older save file when it exists.
    static void DeleteSave();

    struct ReadResult {
        enum class Outcome { Missing, Loaded, Damaged, Unreadable };
        Outcome State = Outcome::Missing;
        // Set for Loaded and Damaged (what could be read).
        std::unique_ptr<TilvaroUserData> Record;
        // Why the file is damaged or unreadable.
        std::string Problem;
    };
    static ReadResult ReadSaveFile(const std::filesystem::path& path);
    // The record as the save file's bytes; nullopt, with "Save file failed: {0}" logged, when it does not serialise.
    static std::optional<std::string> SaveFileBytes(const TilvaroUserData& record);
    // Writes the record at once (after any write of the file already handed
    // to the save writer); logs "Save file failed: {0}" and returns false when
    // the file could not be replaced.
    static bool WriteSaveFile(const std::filesystem::path& path, const TilvaroUserData& record);
    // Keeps a file that cannot be used under a new name beside it; the new path, or empty (logged).
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view tag);
};
