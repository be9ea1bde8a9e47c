#pragma once

#include <string>
#include <string_view>

namespace engine {

// The player's language as the platform names it in English ("English",
// "French", "ChineseSimplified") with its ISO 639-1 code ("en", "fr", "zh").
struct SystemLanguage {
    std::string Name = "Unknown";
    std::string Code{};

    bool operator==(const SystemLanguage&) const = default;
};

// Facts about the machine the game runs on, and the way out of it.
class SystemInfo {
public:
    // From the locale environment: LC_ALL, then LC_MESSAGES, then LANG (the first
    // one set and not empty, as the C library reads them).
    static SystemLanguage Language();
    // From one locale value such as "fr_FR.UTF-8", "pt_BR", "de_DE@euro" or "es".
    // "C", "POSIX", empty and unlisted languages give "Unknown" and "".
    static SystemLanguage LanguageOf(std::string_view locale);

    // Kernel, release and machine, with the distribution's name when known:
    // "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0-18-amd64 x86_64".
    static std::string OsDescription();

    // Asks the running game to quit after the current frame; false when no
    // runtime is running.
    static bool Quit();
};

} // namespace engine
