#pragma once

#include "offers/package/Configs/OffersJsonValue.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

// Members in the order they first appear; a name given again keeps its place
// and takes the later value. Names compare exactly.
class OffersJsonObject {
public:
    using Member = std::pair<std::string, OffersJsonValue>;

    void Set(std::string name, OffersJsonValue value);
    const OffersJsonValue* Find(std::string_view name) const;
    const std::vector<Member>& Members() const { return members; }
    size_t Size() const { return members.size(); }

private:
    std::vector<Member> members;
    std::unordered_map<std::string, size_t> index;
};

} // namespace Pemrak::ExternalOffers::Configs
