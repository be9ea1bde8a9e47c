/*
 * Walks a repeating pattern of sources with a cursor. TryPickNext only proposes a source and
 * leaves the cursor on it; the caller then reports the show through CommitShow, which moves on or
 * retires the source.
 */
#include "offers/package/Flow/OfferRotation.h"

#include <stdexcept>

namespace Pemrak::ExternalOffers::Flow {

void OfferRotation::Rebuild(const std::vector<std::string>& pattern,
                            const std::function<bool(const std::string&)>& include) {
    _pattern.clear();
    _shownCount.clear();
    _cursor = 0;
    for (const std::string& source : pattern)
        if (!source.empty() && (!include || include(source))) _pattern.push_back(source);
}

int32_t OfferRotation::ShownCount(const std::string& source) const {
    auto found = _shownCount.find(source);
    return found == _shownCount.end() ? 0 : found->second;
}

std::optional<std::string> OfferRotation::TryPickNext(const Classify& classify) {
    if (!classify) throw std::invalid_argument("classify");
    size_t skips = 0;
    for (;;) {
        if (_pattern.empty()) return std::nullopt;
        const int32_t length = static_cast<int32_t>(_pattern.size());
        _cursor = _cursor % length;
        // A copy, because RemoveSource erases the element it came from.
        const std::string source = _pattern[static_cast<size_t>(_cursor)];
        switch (classify(source)) {
        case Verdict::Show: return source;
        case Verdict::Skip:
            _cursor = (_cursor + 1) % length;
            // A full lap of skips ends the search with the cursor back where it began. A removal
            // shortens the lap, so counting restarts.
            if (++skips >= _pattern.size()) return std::nullopt;
            break;
        case Verdict::Remove:
            RemoveSource(source);
            skips = 0;
            break;
        }
    }
}

void OfferRotation::CommitShow(const std::string& source, int32_t maxCountPerSession) {
    const int32_t shown = ++_shownCount[source];
    // With a limit of 2 the first show advances and the second removes the source; zero or less
    // means no limit.
    if (maxCountPerSession <= 0 || shown < maxCountPerSession) AdvanceCursor();
    else RemoveSource(source);
}

void OfferRotation::RemoveSource(const std::string& source) {
    for (size_t i = _pattern.size(); i-- > 0;) {
        if (_pattern[i] != source) continue;
        _pattern.erase(_pattern.begin() + static_cast<std::ptrdiff_t>(i));
        // Keeps the cursor on the same follower: removing A from A B A C with the cursor at 2
        // leaves B C with the cursor at 1, on C.
        if (static_cast<int32_t>(i) < _cursor) --_cursor;
    }
    const int32_t length = static_cast<int32_t>(_pattern.size());
    _cursor = length == 0 ? 0 : ((_cursor % length) + length) % length;
}

void OfferRotation::AdvanceCursor() {
    if (!_pattern.empty()) _cursor = (_cursor + 1) % static_cast<int32_t>(_pattern.size());
}

} // namespace Pemrak::ExternalOffers::Flow
