#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

// The offers backend for one machine, answering from a fixture: the callable
// functions "GetUserData" and "RewardClaimed" (POST /functions/<name>, with a
// bearer token, in the callable functions' {"data"} / {"result"} shapes), the
// asset catalog and templates (GET /assets/<file>, with the asset token) and
// the remote values that point the game at it (GET /remote_config.json). A
// claimed reward is no longer eligible for that device. "{base}" in the
// fixture's remote values becomes this server's address. Thread-safe: the
// HTTP server answers from several threads.
class OffersBackend {
public:
    struct Answer {
        int Status = 200;
        std::string Body;
        std::string ContentType = "application/json";
    };

    explicit OffersBackend(nlohmann::json fixture);
    static std::optional<nlohmann::json> LoadFixture(const std::filesystem::path& file, std::string& problem);
    static std::filesystem::path DefaultFixture();

    void SetBaseUrl(std::string url);
    Answer Handle(const std::string& method, const std::string& path, const std::string& authorization,
                  const std::string& body);

    // For tests: the claims a device made, the calls of a function, and a claim answer that never arrives.
    std::set<std::string> Claimed(const std::string& adid) const;
    size_t Calls(const std::string& function) const;
    void SetLoseClaimAnswers(bool lose);

private:
    Answer Function(const std::string& name, const std::string& authorization, const std::string& body);
    Answer Asset(const std::string& name, const std::string& authorization) const;
    Answer RemoteConfig() const;
    static Answer Error(int status, const std::string& code, const std::string& message);

    nlohmann::json fixture;
    std::string baseUrl;
    mutable std::mutex mutex;
    std::map<std::string, std::set<std::string>> claims;
    std::map<std::string, size_t> calls;
    bool loseClaimAnswers = false;
};
