/*
 * Fills the controller's fields in two layers: the design-time JSON asset first, then whatever the
 * remote service delivers over it. FetchRoutine, OnFetchEnded and OnActivated form a chain in
 * which each step starts the next from an asynchronous completion, and only a successful fetch
 * reaches the copying step. Both layers walk the table of GameConfigKeys and let the type of each
 * member pointer choose how a value is read. A value that cannot be read leaves its field
 * untouched, so the earlier layer shows through.
 */
#include "foundation/config/GameConfigController.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/scene/Runtime.h"
#include "foundation/config/GameConfigKeys.h"
#include "foundation/config/RemoteConfigHooks.h"
#include "foundation/time/DateTime.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/remoteconfig/RemoteConfigSdk.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace {
using sdk::ConfigValue;
using sdk::RemoteConfigSdk;

std::string Tagged(std::string_view operation) { return std::string(GameConfigController::CLASS_TAG) + " " + std::string(operation); }

// Gives the fewest digits that read back as the same float: 1.5 becomes "1.5", where
// std::to_string would give "1.500000" and serves only as the fallback.
std::string Shortest(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

// A delivered value worth reading: not the static one and not empty text.
std::optional<ConfigValue> Delivered(const std::string& key) {
    ConfigValue value = sdk::SdkRegistry::RemoteConfig().GetValue(key);
    // An in-app default passes this test as well as a fetched value. The empty result tells the
    // getters to leave their target alone without logging.
    if (value.Source() == ConfigValue::ValueSource::Static || value.StringValue().empty()) return std::nullopt;
    return value;
}

void Refuse(std::string_view getter, const std::string& key, const ConfigValue& value, std::string_view why) {
    // Some values are whole JSON documents, so the log line shows 40 characters at most; a text of
    // 41 gets the dots.
    constexpr size_t shown = 40;
    std::string text = value.StringValue().substr(0, shown);
    if (value.StringValue().size() > shown) text += "...";
    engine::Log::Warning(Tagged(getter) + ": \"" + key + "\" = \"" + text + "\" " + std::string(why) +
                         "; the previous value is kept");
}

// Split at commas, each entry trimmed, empty ones dropped.
std::vector<std::string> SplitAdUnits(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::vector<std::string> units;
    size_t start = 0;
    // The bound includes the size itself, so "a," ends with one empty entry at position 2, which
    // is dropped. " a, ,b" gives "a" and "b".
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view entry = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!entry.empty() && blank(entry.front())) entry.remove_prefix(1);
        while (!entry.empty() && blank(entry.back())) entry.remove_suffix(1);
        if (!entry.empty()) units.emplace_back(entry);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return units;
}
} // namespace

// Loads the design-time layer on its own, without waiting for a fetch, so the fields are usable
// even if no remote value ever arrives.
void GameConfigController::Init() { LoadDesignDefaults(); }

void GameConfigController::Initialize() {
    if (fetchStarted) {
        engine::Log::Warning(Tagged("Initialize") + ": the fetch of this launch has already been started");
        return;
    }
    // Set before the routine starts and not reset when the fetch fails, so a second call only logs
    // a warning and there is no retry.
    fetchStarted = true;
    StartRoutine(FetchRoutine([](const std::string& status) { engine::Log::Info(Tagged(status)); }));
}

// Unscaled time keeps the measured fetch duration independent of the game's time scale.
float GameConfigController::UnscaledNow() const { return GetRuntime().Time().UnscaledTime(); }

engine::Routine GameConfigController::FetchRoutine(std::function<void(const std::string&)> onStatus) {
    // Firebase's readiness comes from its worker thread; no time limit here,
    // the loading screen stops waiting on its own.
    while (!RemoteConfigHooks::CallIsFirebaseReady()) co_await engine::NextFrame();
    onStatus("Start fetching...");
    _fetchRequestedTime = UnscaledNow();
    // The completion may run after the controller is gone, so it holds a weak reference and does
    // nothing once that has expired. The task's own result is ignored, as OnFetchEnded reads the
    // outcome from Info().
    engine::Weak<GameConfigController> self(this);
    sdk::SdkRegistry::RemoteConfig().FetchAsync(std::chrono::seconds(0)).Then(
        [self, onStatus](const engine::Task<engine::Unit>&) {
            if (GameConfigController* holder = self.Get()) holder->OnFetchEnded(sdk::SdkRegistry::RemoteConfig(), onStatus);
        });
}

void GameConfigController::OnFetchEnded(RemoteConfigSdk& remote, const std::function<void(const std::string&)>& onStatus) {
    const float seconds = UnscaledNow() - _fetchRequestedTime;
    onStatus("Fetch complete. Time = " + Shortest(seconds) + " seconds");
    const RemoteConfigSdk::FetchInfo info = remote.Info();
    // Logged ahead of the switch so that failed and pending fetches are reported too, with their
    // status and duration.
    RemoteConfigHooks::CallLogEvent("remote_config_fetch_complete",
                                    {{"fetch_status", std::string(RemoteConfigSdk::NameOf(info.LastFetchStatus))},
                                     {"seconds", seconds}});
    switch (info.LastFetchStatus) {
    case RemoteConfigSdk::FetchStatus::Success: {
        onStatus("Fetch result: Success");
        engine::Weak<GameConfigController> self(this);
        // Fetched values take effect only once activated, so copying waits for this second task.
        // Its bool is not looked at; OnActivated runs either way.
        remote.ActivateAsync().Then([self](const engine::Task<bool>&) {
            if (GameConfigController* holder = self.Get()) holder->OnActivated();
        });
        break;
    }
    // Nothing is copied here: the fields keep their values, fetchCompleted stays false and the
    // success event is not raised. A reason other than the two below gets no status line.
    case RemoteConfigSdk::FetchStatus::Failure:
        if (info.LastFetchFailureReason == RemoteConfigSdk::FetchFailureReason::Throttled)
            onStatus("Fetch result: Throttled until " + DateTime::FromTimePoint(info.ThrottledEndTime).ToString());
        else if (info.LastFetchFailureReason == RemoteConfigSdk::FetchFailureReason::Error)
            onStatus("Fetch result: Error");
        break;
    case RemoteConfigSdk::FetchStatus::Pending:
        onStatus("Fetch result: Pending");
        break;
    }
}

void GameConfigController::OnActivated() {
    // Whatever the activation answered: values fetched earlier may already be active.
    ApplyRemoteConfigValues();
    // Set after the copy and before the event, so a listener that checks the flag sees true and
    // finds the fields already updated.
    fetchCompleted = true;
    if (!OnRemoteConfigFetchSucceeded.Empty()) OnRemoteConfigFetchSucceeded.Invoke();
}

void GameConfigController::ApplyRemoteConfigValues() {
    for (const GameConfigKeys::Key& key : GameConfigKeys::All()) {
        const std::string name(key.Name);
        // The variant holds a pointer to a text, flag or number member. Its type selects the
        // getter at compile time, so a key cannot be read as a kind its field does not have. The
        // getters' results are dropped because false just means the field was kept.
        std::visit(
            [this, &name](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, GameConfigKeys::TextField>) GetRemoteString(name, this->*field);
                else if constexpr (std::is_same_v<Field, GameConfigKeys::FlagField>) GetRemoteBool(name, this->*field);
                else GetRemoteInt(name, this->*field);
            },
            key.Field);
        // Runs whether or not the key was delivered, so a design-time list of ad units is handed
        // over as well.
        if (key.Name == GameConfigKeys::RvAdUnitsKey) HandOverRvAdUnits();
    }
}

void GameConfigController::HandOverRvAdUnits() const {
    // No text at all is a normal state and passes silently; only a text without a usable entry,
    // such as " , ", earns the warning below.
    if (RVAdUnits.empty()) return;
    std::vector<std::string> units = SplitAdUnits(RVAdUnits);
    // Handing over no units would leave rewarded ads without any.
    if (units.empty()) {
        engine::Log::Warning(Tagged("ApplyRemoteConfigValues") + ": \"" + std::string(GameConfigKeys::RvAdUnitsKey) +
                             "\" names no ad unit; the rewarded units stay as they are");
        return;
    }
    RemoteConfigHooks::CallSetRvAdUnits(units);
}

bool GameConfigController::GetRemoteBool(const std::string& key, bool& target) {
    std::optional<ConfigValue> value = Delivered(key);
    if (!value) return false;
    std::optional<bool> flag = value->BooleanValue();
    // An empty optional means the text does not read as a flag. The target is written only after
    // this check, so a refusal cannot leave it half changed.
    if (!flag) {
        Refuse("GetRemoteBool", key, *value, "is not a flag");
        return false;
    }
    target = *flag;
    return true;
}

bool GameConfigController::GetRemoteInt(const std::string& key, int32_t& target) {
    std::optional<ConfigValue> value = Delivered(key);
    if (!value) return false;
    std::optional<int64_t> number = value->LongValue();
    if (!number) {
        Refuse("GetRemoteInt", key, *value, "is not a whole number");
        return false;
    }
    // Compared while still 64 bits wide, because the cast below would otherwise change the number:
    // 2147483647 is accepted and 2147483648 is refused.
    if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
        Refuse("GetRemoteInt", key, *value, "does not fit a 32-bit number");
        return false;
    }
    target = static_cast<int32_t>(*number);
    return true;
}

bool GameConfigController::GetRemoteDouble(const std::string& key, double& target) {
    std::optional<ConfigValue> value = Delivered(key);
    if (!value) return false;
    std::optional<double> number = value->DoubleValue();
    if (!number) {
        Refuse("GetRemoteDouble", key, *value, "is not a number");
        return false;
    }
    target = *number;
    return true;
}

bool GameConfigController::GetRemoteString(const std::string& key, std::string& target) {
    std::optional<ConfigValue> value = Delivered(key);
    if (!value) return false;
    // Taken as it is, with no check of its form; a malformed JSON text gets through here and is
    // met by whoever parses the field.
    target = value->StringValue();
    return true;
}

// Applies each usable value even when others are faulty. The result is also false when a key was
// missing, of the wrong kind or unknown, so false does not mean that nothing was loaded.
bool GameConfigController::LoadDesignDefaults(std::string_view assetName) {
    const std::string operation = Tagged("LoadDesignDefaults") + ": " + std::string(assetName);
    std::optional<std::string> text = engine::Assets::ReadText(assetName);
    if (!text) return false;
    nlohmann::json root = engine::ReadBoundedJsonValue(*text);
    if (!root.is_object()) {
        engine::Log::Error(operation + " is not a JSON object; the built-in values are kept");
        return false;
    }
    bool clean = true;
    // Logs one problem and marks the whole load as not clean, but lets the loop go on to the
    // remaining keys.
    const auto complain = [&](std::string_view key, std::string_view why) {
        engine::Log::Error(operation + ": \"" + std::string(key) + "\" " + std::string(why));
        clean = false;
    };
    for (const GameConfigKeys::Key& key : GameConfigKeys::All()) {
        auto it = root.find(key.Name);
        if (it == root.end()) {
            complain(key.Name, "is missing; the built-in value is kept");
            continue;
        }
        const nlohmann::json& value = *it;
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, GameConfigKeys::TextField>) {
                    if (value.is_string()) this->*field = value.get<std::string>();
                    else complain(key.Name, "is not text; the built-in value is kept");
                } else if constexpr (std::is_same_v<Field, GameConfigKeys::FlagField>) {
                    if (value.is_boolean()) this->*field = value.get<bool>();
                    else complain(key.Name, "is not a flag; the built-in value is kept");
                } else {
                    // Unsigned numbers are tested as uint64_t first: 18446744073709551615 read as
                    // int64_t would turn into -1 and seem to fit. A number written as 5.0 is not
                    // an integer to the JSON library and is refused.
                    const bool fits = value.is_number_integer() &&
                                      (value.is_number_unsigned()
                                           ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                           : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                 value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
                    if (fits) this->*field = static_cast<int32_t>(value.get<int64_t>());
                    else complain(key.Name, "is not a 32-bit whole number; the built-in value is kept");
                }
            },
            key.Field);
    }
    // The reverse check finds names in the asset that match no key, for example a misspelt one,
    // which would otherwise have no effect and go unnoticed.
    for (const auto& [name, value] : root.items()) {
        bool known = false;
        for (const GameConfigKeys::Key& key : GameConfigKeys::All()) known = known || key.Name == name;
        if (!known) complain(name, "is not a remote key and is ignored");
    }
    return clean;
}
