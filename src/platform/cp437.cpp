/*
 * Converts whole strings between UTF-8 and CP437 at run time, stepping through them with the
 * header's decoder and glyph table. Both conversions to UTF-8 build their output through
 * appendUtf8 and differ only in their treatment of line and page control bytes.
 */
#include "platform/cp437.h"

namespace kt3 {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+2502 gives E2 94 82: the top four bits, then two groups of six.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf8ToCp437(std::string_view utf8, char fallback) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The decoder moves i on even over malformed bytes, so the loop ends; each such byte
        // yields U+FFFD, hence one fallback.
        const int b = unicodeToCp437(decodeUtf8(utf8, i));
        out.push_back(b < 0 ? fallback : static_cast<char>(b));
    }
    return out;
}

std::string cp437TextToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 2);
    for (const char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') continue;
        // Through the table these two would print as U+25D9 and U+2640.
        if (byte == '\n' || byte == '\f')
            out.push_back(c);
        else
            appendUtf8(out, kCp437Glyphs[byte]);
    }
    return out;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    // Without the unsigned cast, bytes from 0x80 could index negatively.
    for (const char ch : cp437) appendUtf8(out, kCp437Glyphs[static_cast<unsigned char>(ch)]);
    return out;
}

bool looksLikeUtf8(std::string_view text) {
    bool nonAscii = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) nonAscii = true;
        // U+FFFD doubles as the decoder's error mark, so text really containing it is refused too.
        if (decodeUtf8(text, i) == U'\uFFFD') return false;
    }
    return nonAscii;
}

}  // namespace kt3
