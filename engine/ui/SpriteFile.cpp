/*
 * Finds a picture's native size from the start of its file, without decoding the image. NativeSize
 * tries the PNG header first, then the SVG start tag, and keeps the answer per path together with
 * the file's write time and length. A zero size means that none was found.
 */
#include "engine/ui/SpriteFile.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {

// The value of attribute `name` in an SVG start tag, without quotes.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must follow whitespace, so the "width" inside "stroke-width" is passed over.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so it may contain the other
        // kind.
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(p + 1, end - p - 1);
    }
    return {};
}

// A length in user units or pixels; percentages and other units are not a size.
float Length(std::string_view value) {
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || number <= 0) return 0;
    std::string_view unit = value.substr(static_cast<size_t>(end - value.data()));
    // "24" and "24px" give 24, while "100%" and "2em" give 0 and send SvgSize to the viewBox.
    return unit.empty() || unit == "px" ? number : 0;
}

} // namespace

Vector2 SpriteFile::SvgSize(std::string_view document) {
    size_t start = document.find("<svg");
    if (start == std::string_view::npos) return {};
    size_t end = document.find('>', start);
    if (end == std::string_view::npos) return {};
    std::string_view tag = document.substr(start, end - start);
    Vector2 size{Length(Attribute(tag, "width")), Length(Attribute(tag, "height"))};
    if (size.x > 0 && size.y > 0) return size;
    std::string box(Attribute(tag, "viewBox"));
    for (char& c : box)
        if (c == ',') c = ' ';
    std::istringstream numbers(box);
    float x = 0, y = 0, w = 0, h = 0;
    // The origin is read only to get past it: "0 0 24 16" gives 24 by 16. Commas were turned into
    // spaces because the stream would stop at them.
    if (numbers >> x >> y >> w >> h && w > 0 && h > 0) return {w, h};
    return {};
}

Vector2 SpriteFile::PngSize(std::string_view bytes) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the chunk's length and type (4 each), then width and
    // height (4 each).
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string_view(reinterpret_cast<const char*>(Signature), 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        // Big-endian: bytes 0, 0, 1, 0 make 256. The cast keeps bytes above 127 from turning
        // negative where char is signed.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<float>(v);
    };
    return {word(16), word(20)};
}

Vector2 SpriteFile::NativeSize(const std::string& path) {
    struct Entry {
        std::filesystem::file_time_type Written;
        uintmax_t Bytes;
        Vector2 Size;
    };
    static std::mutex mutex;
    static std::unordered_map<std::string, Entry> sizes;
    // Keyed by the file's stamp too, so a sprite rewritten in place is read again.
    std::error_code error;
    auto written = std::filesystem::last_write_time(path, error);
    // file_size would clear an error left by last_write_time, so it is called only after success.
    uintmax_t bytes = error ? 0 : std::filesystem::file_size(path, error);
    if (error) return {};
    // Held through the read, so callers arriving together do not read the same file twice.
    std::lock_guard lock(mutex);
    if (auto found = sizes.find(path); found != sizes.end() && found->second.Written == written && found->second.Bytes == bytes)
        return found->second.Size;

    Vector2 size;
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::string head(4096, '\0');
        file.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Cut to what was read, so a short file leaves no zero padding for the parsers.
        head.resize(static_cast<size_t>(file.gcount()));
        size = PngSize(head);
        if (size.x <= 0) size = SvgSize(head);
    }
    // A zero size is stored too, and stands until the file's time or length changes.
    sizes[path] = {written, bytes, size};
    return size;
}

} // namespace engine
