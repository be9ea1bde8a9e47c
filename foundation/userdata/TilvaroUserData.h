#pragma once

#include "foundation/design/PlaceId.h"
#include "foundation/design/Subscription.h"
#include "foundation/userdata/AffiliateLinkRewardClaimedUserData.h"
#include "foundation/userdata/AlmediaUserData.h"
#include "foundation/userdata/ChallengeScoreModeData.h"
#include "foundation/userdata/CouponData.h"
#include "foundation/userdata/CustomTrackingData.h"
#include "foundation/userdata/DailyPuzzleData.h"
#include "foundation/userdata/GameplayProgress.h"
#include "foundation/userdata/InGameEventsData.h"
#include "foundation/userdata/KinoaInAppMessageDataCache.h"
#include "foundation/userdata/MistplayData.h"
#include "foundation/userdata/PemrakExternalOffersUserData.h"
#include "foundation/userdata/ScoreMultiplierData.h"
#include "foundation/userdata/SecuredData.h"
#include "foundation/userdata/SubscriptionHolder.h"
#include "foundation/userdata/UserData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Everything the game keeps about the player, in one object and one file.
// Loaded on first use, repaired so that records of older versions gain every
// part added since, then changed in place by its owners, each of which saves
// after its change. Main thread only.
class TilvaroUserData : public UserData {
public:
    // Preference keys of the one-time steps of loading.
    static constexpr std::string_view TakeoverDoneKey = "UserData_OlderSaveTakenOver";
    static constexpr std::string_view LegacyPrefsMovedKey = "UserData_LegacyPrefsMoved";
    static constexpr std::string_view LegacyBoosterKeyPrefix = "SKILL_AMOUNT_";

    std::string UserId;
    // Journey level of older versions; the repair moves it into SecuredData.
    int32_t CurrentLevel = 1;
    int32_t CurrentDifficultyIndex = 0;
    int32_t WinStreak = 0;
    int32_t LoseStreak = 0;
    std::string CurrentBgID;
    // Absent until the daily puzzle first stores it.
    std::optional<::DailyPuzzleData> DailyPuzzleData;
    UserDataPack::Structures::ChallengeScoreModeData ChallengeScoreModeData;
    ::SecuredData SecuredData;
    SubscriptionHolder SubscriptionData;
    ScoreMultiplierData ScoreMultiplier;
    std::vector<CouponData> Coupons;
    CustomTrackingData TrackingData;
    AlmediaUserData AlmediaData;
    AffiliateLinkRewardClaimedUserData AffiliateLinkRewardClaimedData;
    ::MistplayData MistplayData;
    PemrakExternalOffersUserData PemrakExternalOffers;
    std::vector<GameplayProgress> GameplayProgressData;
    ::InGameEventsData InGameEventsData;
    ::KinoaInAppMessageDataCache KinoaInAppMessageDataCache;

    // The one record; the first use loads it.
    static TilvaroUserData& Instance();

    // Turns the whole record into bytes here and hands them to the save
    // writer, which replaces the save file atomically off the frame. False
    // when the record could not be handed over (the file in place could not
    // be read nor moved aside, or the record does not serialise). A failed
    // write is logged, told to the player and changes nothing in memory; the
    // next save tries again.
    bool Save();
    // The same, telling `onWritten` once, on the main thread, whether this
    // state of the record reached the disk. Callers that must not claim
    // success before the record is kept (a purchase grant) wait for it.
    void Save(std::function<void(bool written)> onWritten);

    // The three steps of loading, in this order.
    void FixData();
    void ConvertLegacyPrefsDataToData();
    void UpdateData();

    // Starting booster stocks from the remote "BoosterConfig" text: a booster
    // the player has no entry for gets its DefaultValue; one the player has
    // keeps its stock. An element that cannot be read ends the list; those
    // before it still apply. Not saved here.
    void ApplyRemoteConfig(const std::string& boosterConfigText);
    // The same from the text the remote-configuration holder holds; nothing without a holder.
    void ApplyRemoteConfig();

    // Keys in insertion order; a key seen again keeps its place and takes the later amount.
    using UserBalance = std::vector<std::pair<std::string, int32_t>>;
    // "skip_ad_ticket" first, then each booster entry in list order by its analytics id.
    UserBalance GetUserBalanceForAnalytics() const;

    // Owned coupons allow duplicates; removing takes the first with the id. Neither saves.
    void AddCoupon(std::string_view couponId, Design::PlaceId placeApply);
    void RemoveCoupon(std::string_view couponId);

    // The running game of a mode, at most one per mode. The record keeps the
    // very object it is given. Saving and deleting write the record at once
    // (deleting a mode without one too), as the run tracker relies on.
    void SaveGameplayProgress(::GameMode gameMode, std::shared_ptr<::ProgressData> progressData);
    std::shared_ptr<::ProgressData> GetGameplayProgress(::GameMode gameMode);
    void DeleteGameplayProgress(::GameMode gameMode);

    // One payment of a subscription (the purchase grants one at once): a
    // ScoreMultiplier item becomes the subscription's multiplier, every other
    // item goes through the purchase grant of SubscriptionRewardHooks without
    // a bonus. Not saved here.
    void AddSubscriptionRewards(const Design::Subscription& subscription);

    // Forgets the loaded record so the next use loads again. For tests and benchmarks.
    static void ResetInstanceForTests();

private:
    friend class UserDataFormat;

    static std::unique_ptr<TilvaroUserData> Load();
    // The bytes of the record for the save file; nullopt (logged) when it must not or cannot be written.
    std::optional<std::string> SaveBytes() const;
    static void SubmitSave(std::string bytes, std::function<void(bool written)> onWritten);
    // The steps of loading that must know the record is on disk before they go on write it at once.
    bool SaveNow();
    void FinishLegacyPrefsMove();
    bool WasAbsent(std::string_view part) const { return absentParts.find(part) != absentParts.end(); }

    // Parts the file did not carry (older versions), by path such as "SecuredData.Boosters".
    std::set<std::string, std::less<>> absentParts;
    // The moved preference values are in this record; saved with it so a
    // crash before the old keys are deleted never moves them twice.
    bool legacyPrefsMoved = false;
    // Read from a damaged file: saved right after the repair, the original having been set aside.
    bool damagedOnLoad = false;
};
