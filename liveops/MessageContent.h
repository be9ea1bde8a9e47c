#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace InGameEvents {

// What a LiveOps message may put on our screens. Its texts are shown as
// written: the labels render rich-text tags, so the tag brackets of a message
// are replaced by look-alike quotation marks and can never style, resize or
// draw sprites into our texts. Its pictures come only from https (http only on
// this machine, for tests) addresses of a sane length.
class MessageContent {
public:
    static constexpr size_t MaxUrlLength = 2048;
    static constexpr size_t MaxTextLength = 1024;

    // The text with '<' and '>' replaced by U+2039 and U+203A, cut to MaxTextLength bytes at a character boundary.
    static std::string PlainText(std::string_view text);
    // The URL when a picture may be fetched from it; empty (and one log line naming `where`) otherwise.
    static std::string PictureUrl(std::string_view url, std::string_view where);
};

} // namespace InGameEvents
