/*
 * Turns locale strings into English language names, describes the operating system and forwards
 * quit requests to the running game. Language picks one environment value and hands it to
 * LanguageOf, which cuts out the language code, folds its case and looks it up in a fixed table;
 * Chinese branches off to a check of script and region. OsDescription joins what uname reports
 * with the name read from /etc/os-release and keeps the text for later calls.
 */
#include "engine/services/SystemInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace engine {

namespace {
struct LanguageEntry {
    const char* Code;
    const char* Name;
};

// The languages a phone platform names; codes of ISO 639-1 (and "fil").
constexpr std::array<LanguageEntry, 46> languages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},   {"fi", "Finnish"},
    {"fil", "Filipino"}, {"fo", "Faroese"},    {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},
    {"hr", "Croatian"},  {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"ms", "Malay"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},
    {"sr", "Serbian"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

// Changes ASCII letters only, so the result does not depend on the C locale as std::tolower would.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Chinese is named by its script: an explicit script subtag decides, else the
// locales of Taiwan, Hong Kong and Macau write Traditional, the rest Simplified.
std::string ChineseName(std::string_view rest) {
    // Encoding and modifier are cut off first, so "TW.UTF-8" is examined as "tw".
    std::string lower;
    for (char c : rest.substr(0, rest.find_first_of(".@"))) lower += Lower(c);
    if (lower.empty()) return "Chinese";
    bool traditionalRegion = false;
    size_t at = 0;
    while (at <= lower.size()) {
        size_t next = lower.find_first_of("_-", at);
        std::string part = lower.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // A script returns at once, while a region is only remembered, so "Hans_HK" gives
        // Simplified despite its region.
        if (part == "hans") return "ChineseSimplified";
        if (part == "hant") return "ChineseTraditional";
        if (part == "tw" || part == "hk" || part == "mo") traditionalRegion = true;
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return traditionalRegion ? "ChineseTraditional" : "ChineseSimplified";
}

// Gives the value of the first PRETTY_NAME line; a file that cannot be opened yields no lines and
// so an empty string.
std::string ReadPrettyName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        // Strips one matching pair of quotes. The size check keeps a lone quote, which is front
        // and back at once, from counting as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}
} // namespace

SystemLanguage SystemInfo::LanguageOf(std::string_view locale) {
    size_t end = locale.find_first_of("_-.@");
    std::string code;
    for (char c : locale.substr(0, end)) code += Lower(c);
    // Turns away "C" (one letter), "POSIX" (five) and an empty value before any lookup.
    if (code.size() < 2 || code.size() > 3) return {};
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
    if (code == "zh") {
        // Only '_' or '-' leads to a script or region: "zh_TW" passes on "TW", but in "zh.UTF-8"
        // the rest is an encoding and the answer is plain "Chinese".
        bool hasRegion = end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-');
        return {ChineseName(hasRegion ? rest : std::string_view{}), "zh"};
    }
    // Replaced before the lookup because the table lists only the newer codes; the caller gets the
    // newer one too, so "iw_IL" answers "Hebrew" and "he".
    if (code == "iw") code = "he"; // the old code still found in some locales
    if (code == "in") code = "id";
    for (const LanguageEntry& entry : languages) {
        if (code == entry.Code) return {entry.Name, code};
    }
    return {};
}

SystemLanguage SystemInfo::Language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even if its language is unknown: LC_ALL=C with
        // LANG=fr_FR gives "Unknown".
        if (value != nullptr && *value != '\0') return LanguageOf(value);
    }
    return {};
}

std::string SystemInfo::OsDescription() {
    // Built on the first call only; later calls copy the stored text without reading the file
    // again.
    static const std::string description = [] {
        std::string kernel = "Unknown OS";
        utsname names{};
        if (uname(&names) == 0) kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
        std::string pretty = ReadPrettyName();
        return pretty.empty() ? kernel : pretty + " / " + kernel;
    }();
    return description;
}

bool SystemInfo::Quit() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        Log::Warning("[SystemInfo] Quit: no running game to quit");
        return false;
    }
    Log::Info("[SystemInfo] Quit: requested");
    runtime->RequestQuit();
    return true;
}

} // namespace engine
