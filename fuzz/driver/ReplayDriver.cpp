// Runs a fuzz target without libFuzzer: every seed of its corpus once, then a
// fixed number of inputs made from the seeds by seeded byte mutations and
// splices, so the same build always runs the same inputs. Each input is put
// in the failures folder as <target>-running (its origin in
// <target>-running.origin) before it runs, so whatever ends the process
// (a sanitizer, a failed check, a hang) leaves it there to be replayed alone:
//   <target> path/to/input
// Both files are removed when every input has passed.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// Drives one linked target function from a single process. main collects seeds, Run hands each
// input over, and a Mutator derives further inputs from copies of the same seeds. Run also
// publishes the input in file-level variables, because the signal handler and the sanitizer's
// death callback receive no context of their own. That shared state has to be filled before the
// target is entered, and the paths it relies on are built before the handlers are installed.
// Nothing here judges a result: a target reports a fault by ending the process, so returning at
// all counts as a pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, so the program links without a sanitizer runtime; the address is then null, which main
// tests before calling it.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Bytes = std::string;

// ---- What is running, for the crash handlers (no allocation there) ----

const char* currentData = nullptr;
size_t currentSize = 0;
// Fixed buffers let the crash handlers read the texts without touching the heap, which may be
// corrupt or locked when they run.
char currentLabel[768] = "";
// Empty when no failures folder was given; KeepCurrentInput then prints the label and writes no
// file.
char failurePath[1024] = "";
std::filesystem::path runningPath;
// Seconds one input may take before it counts as a hang.
constexpr unsigned HangSeconds = 30;

// Uses only strlen and write, which may be called from a signal handler; stdio could deadlock on a
// lock the interrupted code holds.
void WriteText(const char* text) {
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Reached both from OnFatalSignal and from the sanitizer's death callback. One crash can pass
// through both, so the flag lets only the first call report, and it is set before any work so that
// a fault in here does not start the report again.
void KeepCurrentInput() {
    static bool kept = false;
    if (kept) return;
    kept = true;
    WriteText("\nfailing input: ");
    WriteText(currentLabel);
    WriteText("\n");
    // currentData is null between runs. An empty input still has a non-null pointer, so it is kept
    // as a file of zero bytes.
    if (failurePath[0] == '\0' || currentData == nullptr) return;
    const int file = ::open(failurePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop continues from where the last call
    // stopped.
    while (written < currentSize) {
        const ssize_t n = ::write(file, currentData + written, currentSize - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(file);
    WriteText("kept as ");
    WriteText(failurePath);
    WriteText("\n");
}

void OnFatalSignal(int signal) {
    if (signal == SIGALRM) WriteText("\ninput hangs\n");
    KeepCurrentInput();
    // The default action must be back before abort, or the abort would enter this handler again. A
    // hang therefore ends as SIGABRT too.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// ---- Seeded choices ----

class Choices {
public:
    explicit Choices(uint64_t seed) : state(seed) {}
    // Each call moves the state on by one step, so adding, dropping or reordering a draw anywhere
    // in Mutator changes every later input made from the same seed.
    uint64_t Next() {
        // splitmix64: fixed output for a fixed seed on every platform.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, bound); 0 for a bound of 0.
    size_t Below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(Next() % bound); }
    // True for about one draw in n: OneIn(4) holds when the draw modulo 4 is 0.
    bool OneIn(size_t n) { return Below(n) == 0; }

private:
    uint64_t state;
};

// Values that sit on the edges readers get wrong.
const std::vector<Bytes>& BuiltInTokens() {
    // Many entries come in pairs around a limit: 2147483647 fits a signed 32-bit integer and
    // 2147483648 does not; 1e308 fits a double and 1e309 does not. The single zero byte is built
    // by length, since a literal would end at it and give an empty string.
    static const std::vector<Bytes> tokens = {
        "-1", "0", "1", "-0", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296",
        "9223372036854775807", "-9223372036854775809", "18446744073709551616", "1e308", "1e309", "-1e309",
        "3.4e38", "3.5e38", "1e-50", "0.5", "NaN", "Infinity", "null", "true", "false", "[]", "{}", "\"\"",
        "[[[[[[[[[[[[[[[[", "]]]]", "{\"\":", "\\u0000", "\\ud800", "\\udc00", "\xff", "\xc3\x28", "\xed\xa0\x80",
        std::string(1, '\0'), ",", ";", "_", "-", ":", "\r\n", "\n", "\r", " ", "<", ">", "&", "&amp;", "&#0;",
        "<!--", "-->", "<![CDATA[", "]]>", "<!DOCTYPE", "=\"", "\"",
    };
    return tokens;
}

const std::vector<Bytes>& InterestingNumbers() {
    static const std::vector<Bytes> numbers = {"-1", "0", "2147483647", "2147483648", "-2147483648", "-2147483649",
                                               "9223372036854775807", "99999999999999999999", "1e309", "-0.5"};
    return numbers;
}

// A plain array without a terminator, so its sizeof is exactly the number of choices.
const char InterestingBytes[] = {'\0', '\xff', '\x7f', '"', '\\', '{', '}', '[', ']', ',', ':', '-', ';', '_',
                                 '<', '>', '/', '&', '\n', '\r', ' ', '0', '9', '.', 'e', '+'};

class Mutator {
public:
    // Keeps a reference to the seeds, so the caller's vector must outlive this object, and it must
    // not be empty because Other indexes into it. Adding the built-in tokens means there is a
    // token to pick even without a dictionary.
    Mutator(const std::vector<Bytes>& seeds, std::vector<Bytes> dictionary, uint64_t seed, size_t maxLength)
        : seeds(seeds), tokens(std::move(dictionary)), choose(seed), maxLength(maxLength) {
        tokens.insert(tokens.end(), BuiltInTokens().begin(), BuiltInTokens().end());
    }

    // A new input made from seed `base`; `how` gets the steps taken, one letter each.
    Bytes Make(size_t base, std::string& how) {
        Bytes input = seeds[base];
        // Usually 1 to 4 steps; about one time in four the range widens to 1 to 12.
        const size_t rounds = 1 + choose.Below(choose.OneIn(4) ? 12 : 4);
        for (size_t i = 0; i < rounds; ++i) how += Mutate(input);
        // The limit is applied after the last step, so an input may grow past it between steps.
        if (input.size() > maxLength) input.resize(maxLength);
        return input;
    }

private:
    const Bytes& Other() { return seeds[choose.Below(seeds.size())]; }
    // One past the end is allowed, so an insertion can also append.
    size_t Position(const Bytes& input) { return choose.Below(input.size() + 1); }

    std::string Mutate(Bytes& input) {
        // A step with nothing to work on, such as a bit flip on empty input, breaks out to the
        // empty return: the input stays as it was and no letter is recorded.
        switch (choose.Below(12)) {
        case 0:
            if (input.empty()) break;
            input[choose.Below(input.size())] ^= static_cast<char>(1u << choose.Below(8));
            return "f";
        case 1:
            if (input.empty()) break;
            input[choose.Below(input.size())] = static_cast<char>(choose.Below(256));
            return "b";
        case 2:
            if (input.empty()) break;
            input[choose.Below(input.size())] = InterestingBytes[choose.Below(sizeof InterestingBytes)];
            return "i";
        case 3: {
            if (input.empty()) break;
            const size_t at = choose.Below(input.size());
            // Below(n) stops at n - 1, so adding 1 gives 1 to n bytes. With 10 bytes and at = 7,
            // three remain and 1 to 3 are erased. The cap of 16 rises to 256 about one time in
            // eight.
            input.erase(at, 1 + choose.Below(std::min<size_t>(input.size() - at, choose.OneIn(8) ? 256 : 16)));
            return "d";
        }
        case 4: {
            Bytes random(1 + choose.Below(8), '\0');
            for (char& c : random) c = static_cast<char>(choose.Below(256));
            input.insert(Position(input), random);
            return "r";
        }
        case 5: {
            if (input.empty()) break;
            const size_t from = choose.Below(input.size());
            const Bytes piece = input.substr(from, 1 + choose.Below(std::min<size_t>(input.size() - from, 128)));
            input.insert(Position(input), piece);
            return "c";
        }
        case 6: {
            const Bytes& other = Other();
            if (other.empty()) break;
            const size_t from = choose.Below(other.size());
            // Both arguments draw from choose, and C++ leaves their order to the compiler, so a
            // seed repeats its inputs within one build but not necessarily across compilers.
            input.insert(Position(input), other.substr(from, 1 + choose.Below(std::min<size_t>(other.size() - from, 256))));
            return "s";
        }
        case 7: {
            const Bytes& other = Other();
            // Joins the head of this input to the tail of a seed: "abc" cut at 2 and "XYZ" taken
            // from 1 give "abYZ". Either part may be empty.
            input = input.substr(0, Position(input)) + other.substr(choose.Below(other.size() + 1));
            return "S";
        }
        case 8:
            input.insert(Position(input), tokens[choose.Below(tokens.size())]);
            return "t";
        case 9: {
            const Bytes& token = tokens[choose.Below(tokens.size())];
            const size_t at = Position(input);
            // Overwrites rather than inserts, so the length changes only when the token runs past
            // the end: 5 bytes placed at 8 of 10 replace 2 and leave 13.
            input.replace(at, std::min(token.size(), input.size() - at), token);
            return "T";
        }
        case 10: {
            // A number in the text becomes an edge value.
            std::vector<std::pair<size_t, size_t>> runs;
            // Collects each run of digits as start and length: "a12,-345" gives (1, 2) and (5, 3).
            // A sign is not part of the run, so putting "-1" in place of 345 leaves "--1".
            for (size_t i = 0; i < input.size();) {
                if (input[i] >= '0' && input[i] <= '9') {
                    size_t end = i;
                    while (end < input.size() && input[end] >= '0' && input[end] <= '9') ++end;
                    runs.emplace_back(i, end - i);
                    i = end;
                } else {
                    ++i;
                }
            }
            if (runs.empty()) break;
            const auto [at, length] = runs[choose.Below(runs.size())];
            input.replace(at, length, InterestingNumbers()[choose.Below(InterestingNumbers().size())]);
            return "n";
        }
        case 11:
            input.resize(choose.Below(input.size() + 1));
            return "x";
        }
        return "";
    }

    const std::vector<Bytes>& seeds;
    std::vector<Bytes> tokens;
    Choices choose;
    size_t maxLength;
};

// ---- Files ----

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
    // No value means the file could not be opened; an empty file is a valid, empty seed.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// libFuzzer's dictionary form: one "token" a line, optionally name=, with \\, \" and \xNN escapes.
std::vector<Bytes> ReadDictionary(const std::filesystem::path& path) {
    std::vector<Bytes> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        // The token lies between the first and last quote, so a name before it is ignored. A line
        // with a single quote has close equal to open and is skipped.
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        Bytes token;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                token += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                token += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                // Together with the loop's own increment this passes the four characters of \xNN.
                i += 3;
            } else {
                token += line[++i];
            }
        }
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

void WriteAhead(const Bytes& input, const std::string& label) {
    if (runningPath.empty()) return;
    // The temporary stream closes at the end of the statement, so the bytes have left the process
    // before the target starts and survive its crash.
    std::ofstream(runningPath, std::ios::binary | std::ios::trunc) << input;
    std::ofstream(runningPath.string() + ".origin", std::ios::trunc) << label << "\n";
}

void Run(const Bytes& input, const std::string& label) {
    WriteAhead(input, label);
    std::snprintf(currentLabel, sizeof currentLabel, "%s", label.c_str());
    // Points into the caller's string without copying, so input must stay alive and unchanged
    // until the pointer is cleared below.
    currentData = input.data();
    currentSize = input.size();
    ::alarm(HangSeconds);
    // libFuzzer never hands a target a null pointer.
    static const uint8_t empty = 0;
    LLVMFuzzerTestOneInput(input.empty() ? &empty : reinterpret_cast<const uint8_t*>(input.data()), input.size());
    ::alarm(0);
    // Cleared once the input has passed, so an abort outside a run does not keep it as the failing
    // one.
    currentData = nullptr;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--corpus DIR]... [--generated N] [--seed S] [--dict FILE] [--failures DIR] "
                 "[--max-len BYTES] [FILE]...\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> corpora;
    std::vector<std::filesystem::path> files;
    std::optional<std::filesystem::path> dictionary;
    std::filesystem::path failures;
    size_t generated = 0;
    uint64_t seed = 1;
    // Zero means not set; a limit is then worked out from the largest seed.
    size_t maxLength = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option whose value is missing matches none of these branches and falls through to the
        // usage text.
        if (arg == "--corpus" && hasValue) corpora.emplace_back(argv[++i]);
        else if (arg == "--generated" && hasValue) generated = std::stoul(argv[++i]);
        else if (arg == "--seed" && hasValue) seed = std::stoull(argv[++i]);
        else if (arg == "--dict" && hasValue) dictionary = argv[++i];
        else if (arg == "--failures" && hasValue) failures = argv[++i];
        else if (arg == "--max-len" && hasValue) maxLength = std::stoul(argv[++i]);
        else if (!arg.empty() && arg[0] == '-') return Usage(argv[0]);
        else files.emplace_back(arg);
    }
    if (corpora.empty() && files.empty()) return Usage(argv[0]);

    const std::string target = std::filesystem::path(argv[0]).filename().string();
    if (!failures.empty()) {
        std::error_code error;
        std::filesystem::create_directories(failures, error);
        // Built now because the handlers cannot allocate.
        std::snprintf(failurePath, sizeof failurePath, "%s", (failures / (target + "-failure")).string().c_str());
        runningPath = failures / (target + "-running");
        std::printf("%s: each input waits in %s until it has passed\n", target.c_str(), runningPath.string().c_str());
        // Buffered output would be lost if an input aborts the process.
        std::fflush(stdout);
    }
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGALRM, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(KeepCurrentInput);

    // Seeds in name order, so every run sees them alike.
    std::vector<std::pair<std::string, Bytes>> seeds;
    for (const auto& folder : corpora) {
        std::error_code error;
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file()) names.push_back(entry.path());
        // A folder without seeds is an error, so a mistyped path cannot pass by running nothing.
        if (error || names.empty()) {
            std::fprintf(stderr, "%s: no seeds in %s\n", target.c_str(), folder.string().c_str());
            return 1;
        }
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            std::optional<Bytes> bytes = ReadFile(name);
            if (!bytes) {
                std::fprintf(stderr, "%s: cannot read %s\n", target.c_str(), name.string().c_str());
                return 1;
            }
            seeds.emplace_back(name.string(), std::move(*bytes));
        }
    }
    for (const auto& name : files) {
        std::optional<Bytes> bytes = ReadFile(name);
        if (!bytes) {
            std::fprintf(stderr, "%s: cannot read %s\n", target.c_str(), name.string().c_str());
            return 1;
        }
        seeds.emplace_back(name.string(), std::move(*bytes));
    }

    // Seeds run whole: the length limit applies only to generated inputs.
    for (const auto& [name, bytes] : seeds) Run(bytes, name);

    if (generated > 0 && !seeds.empty()) {
        std::vector<Bytes> pool;
        size_t largest = 0;
        for (const auto& [name, bytes] : seeds) {
            pool.push_back(bytes);
            largest = std::max(largest, bytes.size());
        }
        // With a largest seed of 3000 bytes the limit is 6000; with 1000 it is 4096.
        if (maxLength == 0) maxLength = std::max<size_t>(4096, 2 * largest);
        Mutator mutator(pool, dictionary ? ReadDictionary(*dictionary) : std::vector<Bytes>{}, seed, maxLength);
        for (size_t i = 0; i < generated; ++i) {
            // Takes the seeds in turn. The pool has the same order as seeds, so base also finds
            // the name for the label. The mutator's state carries over, so input i depends on all
            // those made before it.
            const size_t base = i % pool.size();
            std::string how;
            const Bytes input = mutator.Make(base, how);
            Run(input, "generated input " + std::to_string(i) + " (seed " + std::to_string(seed) + ", from " +
                           seeds[base].first + ", steps " + how + ")");
        }
    }
    if (!runningPath.empty()) {
        std::error_code error;
        std::filesystem::remove(runningPath, error);
        std::filesystem::remove(runningPath.string() + ".origin", error);
    }
    std::printf("%s: %zu seed(s) and %zu generated input(s) ran without a fault\n", target.c_str(), seeds.size(),
                generated > 0 && !seeds.empty() ? generated : size_t{0});
    return 0;
}
