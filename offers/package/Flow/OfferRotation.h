#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Flow {

// The order in which sources offer their popups, for one run of the app.
class OfferRotation {
public:
    enum class Verdict { Show = 0, Skip = 1, Remove = 2 };
    using Classify = std::function<Verdict(const std::string& source)>;

    void Rebuild(const std::vector<std::string>& pattern, const std::function<bool(const std::string&)>& include);
    size_t Count() const { return _pattern.size(); }
    // Throws std::invalid_argument naming "classify" without one.
    std::optional<std::string> TryPickNext(const Classify& classify);
    void CommitShow(const std::string& source, int32_t maxCountPerSession);
    void RemoveSource(const std::string& source);
    void AdvanceCursor();

    const std::vector<std::string>& Pattern() const { return _pattern; }
    int32_t Cursor() const { return _cursor; }
    int32_t ShownCount(const std::string& source) const;

private:
    std::vector<std::string> _pattern;
    std::map<std::string, int32_t> _shownCount;
    int32_t _cursor = 0;
};

} // namespace Pemrak::ExternalOffers::Flow
