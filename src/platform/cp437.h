#pragma once
// Code page 437, the character set of the program's screen and files.
//
// Inside the program every text is CP437 bytes: one byte, one character, one
// screen cell. Conversion happens only at the edges: a cell on its way to the
// terminal, a test printing a screen, a file name from the disk, and the
// program's own UTF-8 source literals, which `_cp` turns into CP437 at
// compile time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kt3 {

// The glyph shown for each byte, as the PC's character generator drew it
// (0x00 and 0xFF show as blanks).
inline constexpr std::array<char32_t, 256> kCp437Glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};

// The CP437 byte for a Unicode character, or -1 when the code page has none.
// Control characters U+0000..U+001F stand for themselves, so that the status
// texts' highlight markers 0x00 / 0x01 and the bell pass through unchanged.
constexpr int unicodeToCp437(char32_t c) {
    if (c < 0x20) return static_cast<int>(c);
    if (c < 0x7F) return static_cast<int>(c);
    if (c == U'\u00A0') return 0xFF;
    switch (c) {  // common look-alikes
        case U'\u03B2':
            return 0xE1;  // beta drawn as sharp s
        case U'\u03BC':
            return 0xE6;  // micro sign
        case U'\u2126':
            return 0xEA;  // ohm sign
        default:
            break;
    }
    for (int b = 0x01; b < 0xFF; ++b)
        if (kCp437Glyphs[static_cast<std::size_t>(b)] == c && b != 0x20) return b;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input yields
// U+FFFD and skips one byte.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int need = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : 0;
    if (need == 0) {
        ++i;
        return U'\uFFFD';
    }
    char32_t c = b0 & (0x3F >> need);
    for (int k = 1; k <= need; ++k) {
        const int v = cont(static_cast<std::size_t>(k));
        if (v < 0) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | static_cast<char32_t>(v);
    }
    i += static_cast<std::size_t>(need) + 1;
    return c;
}

// UTF-8 -> CP437; characters without a CP437 form become `fallback`.
std::string utf8ToCp437(std::string_view utf8, char fallback = '?');
// CP437 -> UTF-8 with the screen glyphs (0x00 and 0xFF as blanks; the other
// control bytes as their PC glyphs).
std::string cp437ToUtf8(std::string_view cp437);
// CP437 printed text -> UTF-8 text for files and spoolers: lines ended by LF
// alone (CR dropped), the form feed kept as the page break it is, every
// other byte as its glyph.
std::string cp437TextToUtf8(std::string_view cp437);
// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t c);
// True when the text holds valid UTF-8 with at least one non-ASCII character.
bool looksLikeUtf8(std::string_view text);

// A UTF-8 literal converted to CP437 at compile time: "Entrée"_cp.
// clang 14 crashes on a std::string built straight from such a literal
// (std::string("x"_cp)); the project builds with g++, and code meant for
// clang too names the view first.
template <std::size_t N>
struct Cp437Literal {
    std::array<char, N> bytes{};
    std::size_t size = 0;

    consteval Cp437Literal(const char (&utf8)[N]) {
        const std::string_view in(utf8, N - 1);
        std::size_t i = 0;
        while (i < in.size()) {
            const int b = unicodeToCp437(decodeUtf8(in, i));
            if (b < 0) throw "character without a CP437 form";  // stops compilation
            bytes[size++] = static_cast<char>(b);
        }
    }
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

template <Cp437Literal L>
struct Cp437Storage {
    static constexpr auto value = L;
};

inline namespace literals {
template <Cp437Literal L>
constexpr std::string_view operator""_cp() {
    return Cp437Storage<L>::value.view();
}
}  // namespace literals

}  // namespace kt3
