/*
 * Answers offers requests from a fixed JSON fixture plus two records that change: the reward ids
 * claimed per adid and the calls per function name. Handle picks the route, then Function, Asset
 * or RemoteConfig builds the whole Answer, with Error shaping the refusals. GetUserData filters by
 * what RewardClaimed stored and hands out the asset_token that Asset compares with. One mutex
 * guards claims, counts, base URL and the lose flag; the fixture is only read once constructed.
 */
#include "OffersBackend.h"

#include <fstream>
#include <sstream>

namespace {

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not expanded again. The pattern must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// An absent header, another scheme and a bare prefix all give an empty string, which Function
// answers with 401.
std::string BearerOf(const std::string& authorization) {
    const std::string prefix = "Bearer ";
    return authorization.rfind(prefix, 0) == 0 ? authorization.substr(prefix.size()) : std::string();
}

} // namespace

OffersBackend::OffersBackend(nlohmann::json fixtureJson) : fixture(std::move(fixtureJson)) {}

std::filesystem::path OffersBackend::DefaultFixture() {
    return std::filesystem::path(TILVARO_SOURCE_DIR) / "tools" / "offers_backend" / "fixture.json";
}

std::optional<nlohmann::json> OffersBackend::LoadFixture(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad syntax yields a discarded value, which is not an object, so the one
    // check below covers both malformed text and a wrong top-level type.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) {
        problem = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

void OffersBackend::SetBaseUrl(std::string url) {
    std::lock_guard lock(mutex);
    baseUrl = std::move(url);
}

std::set<std::string> OffersBackend::Claimed(const std::string& adid) const {
    std::lock_guard lock(mutex);
    auto found = claims.find(adid);
    return found == claims.end() ? std::set<std::string>() : found->second;
}

size_t OffersBackend::Calls(const std::string& function) const {
    std::lock_guard lock(mutex);
    auto found = calls.find(function);
    return found == calls.end() ? 0 : found->second;
}

void OffersBackend::SetLoseClaimAnswers(bool lose) {
    std::lock_guard lock(mutex);
    loseClaimAnswers = lose;
}

OffersBackend::Answer OffersBackend::Error(int status, const std::string& code, const std::string& message) {
    return {status, nlohmann::json{{"error", {{"status", code}, {"message", message}}}}.dump()};
}

OffersBackend::Answer OffersBackend::Handle(const std::string& method, const std::string& path,
                                            const std::string& authorization, const std::string& body) {
    const std::string functions = "/functions/";
    const std::string assets = "/assets/";
    if (method == "POST" && path.rfind(functions, 0) == 0) return Function(path.substr(functions.size()), authorization, body);
    if (method == "GET" && path.rfind(assets, 0) == 0) return Asset(path.substr(assets.size()), authorization);
    if (method == "GET" && path == "/remote_config.json") return RemoteConfig();
    return Error(404, "NOT_FOUND", "no such route");
}

OffersBackend::Answer OffersBackend::Function(const std::string& name, const std::string& authorization,
                                              const std::string& body) {
    if (BearerOf(authorization).empty()) return Error(401, "UNAUTHENTICATED", "a signed-in user is required");
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    // The order matters: operator[] on a const JSON object needs the key to exist, so contains has
    // to come first.
    if (!request.is_object() || !request.contains("data") || !request["data"].is_object())
        return Error(400, "INVALID_ARGUMENT", "the body must be {\"data\": {...}}");
    const nlohmann::json& data = request["data"];
    const std::string adid = data.value("adid", "");
    if (adid.empty()) return Error(400, "INVALID_ARGUMENT", "adid is required");

    // Held until the function returns, so filtering and recording claims cannot interleave. The
    // mutex is not recursive: Claimed and Calls must not be called from here.
    std::lock_guard lock(mutex);
    // Unknown names and refused claims count too; requests turned away above do not.
    ++calls[name];
    if (name == "GetUserData") {
        nlohmann::json rewards = nlohmann::json::array();
        const std::set<std::string>& claimed = claims[adid];
        const nlohmann::json eligible = fixture.value("eligible_rewards", nlohmann::json::array());
        // With rewards a and b in the fixture and a already claimed by this adid, b alone is
        // returned. The fixture itself stays unchanged.
        for (const nlohmann::json& reward : eligible)
            if (reward.is_object() && !claimed.count(reward.value("reward_id", ""))) rewards.push_back(reward);
        nlohmann::json result = {{"network_id", fixture.value("network_id", "")},
                                 {"asset_token", fixture.value("asset_token", "")},
                                 {"active_events", fixture.value("active_events", nlohmann::json::array())},
                                 {"eligible_rewards", rewards}};
        return {200, nlohmann::json{{"result", result}}.dump()};
    }
    if (name == "RewardClaimed") {
        if (!data.contains("reward_ids") || !data["reward_ids"].is_array())
            return Error(400, "INVALID_ARGUMENT", "reward_ids must be a list");
        // Leaves before the insert, so the ids stay unclaimed and a retry can still record them
        // once the flag is cleared.
        if (loseClaimAnswers) return Error(503, "UNAVAILABLE", "the claim was not recorded");
        // Counts newly recorded ids: with b already claimed, the list a, a, b gives 1.
        size_t added = 0;
        for (const nlohmann::json& id : data["reward_ids"])
            if (id.is_string() && claims[adid].insert(id.get<std::string>()).second) ++added;
        return {200, nlohmann::json{{"result", {{"claimed", added}}}}.dump()};
    }
    return Error(404, "NOT_FOUND", "no function " + name);
}

OffersBackend::Answer OffersBackend::Asset(const std::string& name, const std::string& authorization) const {
    // A fixture without an asset_token turns the check off.
    const std::string token = fixture.value("asset_token", "");
    if (!token.empty() && BearerOf(authorization) != token) return Error(403, "PERMISSION_DENIED", "wrong asset token");
    const nlohmann::json files = fixture.value("assets", nlohmann::json::object());
    auto found = files.find(name);
    if (found == files.end()) return Error(404, "NOT_FOUND", "no asset " + name);
    return {200, found->dump()};
}

OffersBackend::Answer OffersBackend::RemoteConfig() const {
    std::lock_guard lock(mutex);
    nlohmann::json values = nlohmann::json::object();
    // The remote-configuration service hands every value out as text.
    const nlohmann::json remote = fixture.value("remote_config", nlohmann::json::object());
    // Strings go in as they are, since dump would add quotes; the number 3 becomes "3". The local
    // remote has to outlive the loop because items() refers to it without keeping a copy.
    for (const auto& [key, value] : remote.items())
        values[key] = Replace(value.is_string() ? value.get<std::string>() : value.dump(), "{base}", baseUrl);
    return {200, values.dump()};
}
