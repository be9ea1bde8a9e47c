/*
 * Loads the player record on first use, repairs it, and writes it back without destroying a file
 * that could not be read. Instance runs the steps in a fixed order: Load, FixData, a save if a
 * file was taken over or salvaged, the move of old preference values, then the launch update.
 * LoadState carries what Load found out to the later saves. The three save paths share SaveBytes,
 * which can refuse, and a write that succeeds runs FinishTakeover. The remaining methods edit
 * coupons, game progress and starting boosters in the loaded record.
 */
#include "foundation/userdata/TilvaroUserData.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"
#include "engine/tasks/MainThread.h"
#include "foundation/SkillButtonID.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/userdata/BoosterStartAmounts.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"
#include "foundation/userdata/SaturatingCount.h"
#include "foundation/userdata/UserDataHelper.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/Guid.h"

#include <array>

namespace {
using Outcome = UserDataHelper::ReadResult::Outcome;

// One list serves the starting stock in FixData, the move of old preference amounts and the later
// deletion of their keys, so an amount that was moved also has its key removed.
constexpr std::array<SkillButtonID, 4> LegacyBoosters = {SkillButtonID::UNDO, SkillButtonID::REROLL,
                                                         SkillButtonID::ROTATE, SkillButtonID::BREAK};
constexpr std::string_view LegacyStarterPackItemId = "StarterPack";

// Kept apart from the record, because it describes the files on disk and is needed by saves made
// long after Load has returned.
struct LoadState {
    std::unique_ptr<TilvaroUserData> Instance;
    // The current save could not be read nor moved aside: saving would destroy it.
    bool UnreadableInPlace = false;
    // The older save was taken over but not yet written as the current one; it goes once that has happened.
    bool TakeoverPending = false;
    // Decides whether FinishTakeover sets the older file aside or deletes it.
    bool TakenOverFileDamaged = false;
};
LoadState& State() {
    // Created on the first call, so it does not depend on the order in which other statics are set
    // up.
    static LoadState state;
    return state;
}

std::string LegacyBoosterKey(SkillButtonID id) {
    return std::string(TilvaroUserData::LegacyBoosterKeyPrefix) + EnumText::Name(id);
}

std::string KeptAs(const std::filesystem::path& aside) {
    // An empty path is how SetAside reports that the move failed.
    return aside.empty() ? "it could not be moved aside and is left in place" : "it is kept as " + aside.filename().string();
}

// Sets a file that cannot be used aside and says so in one line.
std::filesystem::path Report(const std::filesystem::path& path, const UserDataHelper::ReadResult& read) {
    const bool damaged = read.State == Outcome::Damaged;
    // Moved before the log line is written, since that line names where the file ended up.
    std::filesystem::path aside = UserDataHelper::SetAside(path, damaged ? "damaged" : "unreadable");
    if (damaged) {
        engine::Log::Error("[TilvaroUserData] Load: " + path.filename().string() + " is damaged: " + read.Problem +
                           "; what could be read is used and " + KeptAs(aside));
    } else {
        engine::Log::Error("Load file failed: " + path.filename().string() + ": " + read.Problem + "; " + KeptAs(aside));
    }
    // The listener hears of files that really moved; one left in place is just logged.
    if (!aside.empty() && UserDataHelper::OnSaveSetAside) UserDataHelper::OnSaveSetAside(aside, damaged);
    return aside;
}

// The interstitial gate of the design data reads the player through this.
std::optional<Design::IntersAdPlayerState> IntersAdState() {
    // Looks at State() and not Instance(), so a question from the design data does not start a
    // load; before the record exists the answer is none.
    if (!State().Instance) return std::nullopt;
    const TilvaroUserData& record = *State().Instance;
    return Design::IntersAdPlayerState{record.SecuredData.JourneyLevel,
                                       record.TrackingData.GetPlaytimes(GameMode::Mode9x9Normal)};
}

void FinishTakeover() {
    LoadState& state = State();
    if (!state.TakeoverPending) return;
    // Cleared first, so the work is done once and later saves return at the top.
    state.TakeoverPending = false;
    // The damaged original is worth keeping; a clean one is now a copy.
    if (state.TakenOverFileDamaged) UserDataHelper::SetAside(UserDataHelper::OlderSavePath(), "damaged");
    else UserDataHelper::DeleteSave();
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Marked last. If the program ends before this, the next launch finds the current save with
    // the mark still at 0, and Load then sets aside an older file that is still there instead of
    // taking it over again.
    prefs.SetInt(TilvaroUserData::TakeoverDoneKey, 1);
    prefs.Save();
}
} // namespace

TilvaroUserData& TilvaroUserData::Instance() {
    LoadState& state = State();
    if (!state.Instance) {
        // Stored before the repair steps, so code they reach that asks for the record gets this one.
        state.Instance = Load();
        Design::DesignData::IntersAdPlayerStateSource() = IntersAdState;
        TilvaroUserData& record = *state.Instance;
        // Repaired before the save below, so the file written in place of an older or damaged one
        // already holds valid values.
        record.FixData();
        // A salvaged file is replaced by the repaired record at once (the original is kept aside).
        if (state.TakeoverPending || record.damagedOnLoad) record.SaveNow();
        record.damagedOnLoad = false;
        // Comes after FixData because old booster amounts are added on top of the starting stock.
        record.ConvertLegacyPrefsDataToData();
        // Changes made here stay in memory until the next save.
        record.UpdateData();
    }
    return *state.Instance;
}

void TilvaroUserData::ResetInstanceForTests() {
    // Drops the record and the file flags together, so the next Instance() call loads from disk
    // again.
    State() = LoadState();
    Design::DesignData::IntersAdPlayerStateSource() = nullptr;
}

std::unique_ptr<TilvaroUserData> TilvaroUserData::Load() {
    LoadState& state = State();
    engine::Preferences& prefs = engine::Preferences::Instance();

    const std::filesystem::path path = UserDataHelper::CurrentSavePath();
    std::error_code error;
    // The error_code form of exists reports a file system failure as false instead of throwing.
    if (prefs.GetInt(TakeoverDoneKey) == 0 && std::filesystem::exists(path, error)) {
        // This version has saved before (its preferences were lost, say): its
        // file holds the newer record. The older one is kept, not taken over.
        const std::filesystem::path olderPath = UserDataHelper::OlderSavePath();
        if (std::filesystem::exists(olderPath, error)) UserDataHelper::SetAside(olderPath, "superseded");
        prefs.SetInt(TakeoverDoneKey, 1);
        prefs.Save();
    }
    // Asked again because the block above may have just set the mark; the older save is then not
    // read at all.
    if (prefs.GetInt(TakeoverDoneKey) == 0) {
        const std::filesystem::path olderPath = UserDataHelper::OlderSavePath();
        UserDataHelper::ReadResult older = UserDataHelper::ReadSaveFile(olderPath);
        if (older.Record) {
            // Finished by the first save that lands: only then may the older file go.
            state.TakeoverPending = true;
            state.TakenOverFileDamaged = older.State == Outcome::Damaged;
            if (state.TakenOverFileDamaged)
                engine::Log::Error("[TilvaroUserData] Load: " + olderPath.filename().string() + " is damaged: " +
                                   older.Problem + "; what could be read is taken over and the file is kept aside");
            // Returns with the mark still at 0: if no save lands, the next launch takes the older
            // file over again.
            return std::move(older.Record);
        }
        // A missing older save is normal for a new player, so it is not reported; either way the
        // search for it ends here.
        if (older.State == Outcome::Unreadable) Report(olderPath, older);
        prefs.SetInt(TakeoverDoneKey, 1);
        prefs.Save();
    }

    UserDataHelper::ReadResult current = UserDataHelper::ReadSaveFile(path);
    switch (current.State) {
    case Outcome::Loaded: return std::move(current.Record);
    case Outcome::Damaged:
        // An empty path means the damaged file is still in place, so saving is held back until
        // SaveBytes can move it.
        if (Report(path, current).empty()) state.UnreadableInPlace = true;
        // Tells Instance to write the repaired record at once.
        current.Record->damagedOnLoad = true;
        return std::move(current.Record);
    case Outcome::Unreadable:
        if (Report(path, current).empty()) state.UnreadableInPlace = true;
        break;
    case Outcome::Missing: break;
    }
    // Reached when there is no current save or it could not be read: the player starts with a new
    // record.
    return std::make_unique<TilvaroUserData>();
}

std::optional<std::string> TilvaroUserData::SaveBytes() const {
    LoadState& state = State();
    const std::filesystem::path path = UserDataHelper::CurrentSavePath();
    // The gate shared by the save paths. Each attempt tries once more to move the unread file
    // away; when that works, or the file is gone, the block is lifted for good.
    if (state.UnreadableInPlace) {
        std::error_code error;
        if (std::filesystem::exists(path, error) && UserDataHelper::SetAside(path, "unreadable").empty()) {
            engine::Log::Error("Save file failed: " + path.filename().string() +
                               " holds a record that could not be read nor moved aside; it is not overwritten");
            return std::nullopt;
        }
        state.UnreadableInPlace = false;
    }
    // The record is turned into bytes now, so changes made after this call are not part of this
    // write.
    return UserDataHelper::SaveFileBytes(*this);
}

bool TilvaroUserData::Save() {
    std::optional<std::string> bytes = SaveBytes();
    if (!bytes) return false;
    // A true result means the bytes were handed to the writer, not that they are on disk; use the
    // callback form or SaveNow to learn that.
    SubmitSave(std::move(*bytes), nullptr);
    return true;
}

void TilvaroUserData::Save(std::function<void(bool written)> onWritten) {
    std::optional<std::string> bytes = SaveBytes();
    if (bytes) {
        SubmitSave(std::move(*bytes), std::move(onWritten));
        return;
    }
    // Told as a write would be: later, on the main thread.
    if (onWritten) engine::MainThread::Post([onWritten = std::move(onWritten)] { onWritten(false); });
}

void TilvaroUserData::SubmitSave(std::string bytes, std::function<void(bool written)> onWritten) {
    const std::filesystem::path path = UserDataHelper::CurrentSavePath();
    engine::SaveWriter::Shared().Submit(path, std::move(bytes), [path, onWritten = std::move(onWritten)](bool written) {
        // The takeover is finished before the caller is told, so `onWritten` already sees the
        // older file dealt with.
        if (written) FinishTakeover();
        else engine::Log::Error("Save file failed: " + path.filename().string() + " could not be replaced");
        if (onWritten) onWritten(written);
    });
}

bool TilvaroUserData::SaveNow() {
    std::optional<std::string> bytes = SaveBytes();
    if (!bytes) return false;
    const std::filesystem::path path = UserDataHelper::CurrentSavePath();
    // Returns with the outcome of the write, which the start-up steps need before they remove old
    // data.
    if (!engine::SaveWriter::Shared().WriteNow(path, std::move(*bytes))) {
        engine::Log::Error("Save file failed: " + path.filename().string() + " could not be replaced");
        return false;
    }
    // Reached after a successful write only; a failed one must leave the older file as the
    // remaining copy.
    FinishTakeover();
    return true;
}

void TilvaroUserData::FixData() {
    if (UserId.empty()) UserId = Guid::NewText();
    // Parts a file did not carry already hold a new record's values; only
    // the boosters of older records differ from that: they start with one each.
    if (WasAbsent("SecuredData.Boosters")) {
        SecuredData.Boosters.clear();
        for (SkillButtonID id : LegacyBoosters) SecuredData.Boosters.push_back({id, 1});
    }
    // With 100 coins and 25 pending the player ends up with 125 and 0. Clearing the pending part
    // keeps the next load from adding it again.
    if (SecuredData.PendingCoin > 0) {
        SecuredData.Coin = SaturatingCount::Add(SecuredData.Coin, SecuredData.PendingCoin);
        SecuredData.PendingCoin = 0;
    }
    // Moves the older level count over: a CurrentLevel of 14 with JourneyLevel still 1 becomes
    // JourneyLevel 14. Zeroing CurrentLevel stops this from repeating, and progress already past
    // level 1 is not overwritten.
    if (CurrentLevel > 0 && SecuredData.JourneyLevel <= 1) {
        SecuredData.JourneyLevel = CurrentLevel;
        CurrentLevel = 0;
    }
    // Written as "not greater than 0" so that a value that is not a number is replaced too; a test
    // for <= 0 would let it through.
    if (!(ScoreMultiplier.LifeTimeMultiplier > 0)) ScoreMultiplier.LifeTimeMultiplier = 1;
    absentParts.clear();
}

void TilvaroUserData::ConvertLegacyPrefsDataToData() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Two marks guard the move. This preference says it is finished; `legacyPrefsMoved` in the
    // record says the values are already in it. A launch that ended between the two skips the
    // adding and just removes the keys.
    if (prefs.GetInt(LegacyPrefsMovedKey) != 0) return;
    if (!legacyPrefsMoved) {
        if (LegacyPurchaseFlags::IsNoAdsLegacy()) SecuredData.HasBoughtNoAds = true;
        if (LegacyPurchaseFlags::HasBoughtStarterPackLegacy())
            TrackingData.AddShopItemBoughtTimes(LegacyStarterPackItemId, true);
        for (SkillButtonID id : LegacyBoosters) {
            const int amount = prefs.GetInt(LegacyBoosterKey(id));
            // Added to the stock and not set: a booster with 1 from FixData and an old amount of 3
            // ends with 4.
            if (amount > 0) SecuredData.AddBooster(id, amount);
        }
        legacyPrefsMoved = true;
        // The old keys stay until the moved values are on disk, and the mark
        // saved with them keeps a later launch from moving them twice.
        if (!SaveNow()) return;
    }
    FinishLegacyPrefsMove();
}

// Runs once the moved values are saved. Its removals can be repeated without harm, so the mark
// comes last and an interrupted run is simply done again.
void TilvaroUserData::FinishLegacyPrefsMove() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    if (LegacyPurchaseFlags::IsNoAdsLegacy()) LegacyPurchaseFlags::RemoveNoAdsLegacy();
    if (LegacyPurchaseFlags::HasBoughtStarterPackLegacy()) LegacyPurchaseFlags::RemoveStarterPackLegacy();
    for (SkillButtonID id : LegacyBoosters) {
        const std::string key = LegacyBoosterKey(id);
        if (prefs.GetInt(key) > 0) prefs.DeleteKey(key);
    }
    prefs.SetInt(LegacyPrefsMovedKey, 1);
    prefs.Save();
}

void TilvaroUserData::UpdateData() {
    // The device's date, not trusted time: these count launch days.
    const int64_t today = DeviceClock::LocalToday().Ticks();
    // Zero or less means not yet set; SavedCounts::Clamp turns negative dates into 0, which lands
    // here.
    if (TrackingData.FirstOpenDate <= 0) TrackingData.FirstOpenDate = today;
    // Moves forward only: with the device clock set back, the later date stays.
    if (TrackingData.LastOpenDate < today) TrackingData.LastOpenDate = today;
    SecuredData.UpdateData();
}

void TilvaroUserData::ApplyRemoteConfig(const std::string& boosterConfigText) {
    BoosterStartAmounts::Result read = BoosterStartAmounts::Read(boosterConfigText);
    for (const std::string& skipped : read.Skipped) engine::Log::Warning("[TilvaroUserData] ApplyRemoteConfig: " + skipped);
    // The boosters of the elements before an error stay.
    for (const auto& [id, amount] : read.Amounts) SecuredData.AddBoosterIfNotExisted(id, amount);
    // Logged after the amounts that could be read have been applied.
    if (!read.Error.empty()) engine::Log::Error("[TilvaroUserData] ApplyRemoteConfig: " + read.Error);
}

// Uses the text of the loaded game config; without a config or with an empty text the boosters
// stay as they are.
void TilvaroUserData::ApplyRemoteConfig() {
    if (!GameConfigController::HasInstance()) return;
    const std::string& text = GameConfigController::Instance()->BoosterConfig;
    if (text.empty()) return;
    ApplyRemoteConfig(text);
}

TilvaroUserData::UserBalance TilvaroUserData::GetUserBalanceForAnalytics() const {
    UserBalance balance;
    const auto set = [&balance](std::string key, int32_t amount) {
        // A key that is already listed has its amount replaced, so a name appears once and the
        // last amount wins. The list keeps the order in which names were first set.
        for (auto& entry : balance) {
            if (entry.first == key) {
                entry.second = amount;
                return;
            }
        }
        balance.emplace_back(std::move(key), amount);
    };
    set("skip_ad_ticket", SecuredData.SkipAdTickets);
    for (const BoosterItem& booster : SecuredData.Boosters) set(std::string(SkillAnalyticsId(booster.Id)), booster.Amount);
    return balance;
}

void TilvaroUserData::AddCoupon(std::string_view couponId, Design::PlaceId placeApply) {
    // Repeated ids are not filtered out: a coupon added twice is held twice.
    Coupons.push_back({std::string(couponId), placeApply});
}

void TilvaroUserData::RemoveCoupon(std::string_view couponId) {
    for (auto it = Coupons.begin(); it != Coupons.end(); ++it) {
        if (it->CouponId == couponId) {
            // Removes one copy and returns at once, since erasing makes the iterator invalid.
            Coupons.erase(it);
            return;
        }
    }
}

void TilvaroUserData::SaveGameplayProgress(::GameMode gameMode, std::shared_ptr<::ProgressData> progressData) {
    GameplayProgress* entry = nullptr;
    for (GameplayProgress& progress : GameplayProgressData)
        if (progress.GameMode == gameMode) {
            entry = &progress;
            break;
        }
    if (entry == nullptr) {
        // Made only for a mode without an entry, so a mode saved through here keeps one entry that
        // later saves overwrite.
        GameplayProgressData.emplace_back();
        entry = &GameplayProgressData.back();
        entry->GameMode = gameMode;
    }
    entry->ProgressData = std::move(progressData);
    // The new run supersedes whatever form was read from the file.
    entry->StoredProgressData = nullptr;
    // Queued, but the bytes are made during the call, so the caller may go on changing the
    // progress object afterwards.
    Save();
}

std::shared_ptr<::ProgressData> TilvaroUserData::GetGameplayProgress(::GameMode gameMode) {
    for (GameplayProgress& progress : GameplayProgressData)
        if (progress.GameMode == gameMode) return progress.ResolveProgressData();
    // Null tells the caller that no run is stored for this mode.
    return nullptr;
}

void TilvaroUserData::DeleteGameplayProgress(::GameMode gameMode) {
    for (auto it = GameplayProgressData.begin(); it != GameplayProgressData.end(); ++it) {
        if (it->GameMode == gameMode) {
            GameplayProgressData.erase(it);
            break;
        }
    }
    // Saves even when the mode had no entry.
    Save();
}

void TilvaroUserData::AddSubscriptionRewards(const Design::Subscription& subscription) {
    // Score multipliers go into this record; the other items go through SubscriptionRewardHooks.
    SubscriptionHolder::AddSubscriptionRewards(ScoreMultiplier, subscription);
}
