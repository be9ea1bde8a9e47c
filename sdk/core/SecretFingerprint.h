#pragma once

#include <string>
#include <string_view>

namespace sdk {

// Journals must tell tokens apart without holding them: a token is written as
// "#" and eight hex digits of a hash; the empty token stays empty.
class SecretFingerprint {
public:
    static std::string Of(std::string_view secret);
};

} // namespace sdk
