#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

// One remote-configuration value as the service hands it out: its text and
// where it came from. The typed readers answer nothing for a text they cannot
// read, so a bad value never turns into a made-up number or flag.
class ConfigValue {
public:
    enum class ValueSource {
        // Neither delivered nor given an in-app default: the text is empty.
        Static,
        Default,
        Remote,
    };

    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text(std::move(text)), source(source) {}

    ValueSource Source() const { return source; }
    const std::string& StringValue() const { return text; }

    // "1", "true", "t", "yes", "y", "on" and "0", "false", "f", "no", "n", "off"
    // or empty, in any case.
    std::optional<bool> BooleanValue() const;
    // A decimal whole number within 64 bits; blanks around it are allowed.
    std::optional<int64_t> LongValue() const;
    // A finite decimal number; blanks around it are allowed.
    std::optional<double> DoubleValue() const;

private:
    std::string text;
    ValueSource source = ValueSource::Static;
};

} // namespace sdk
