#include "platform/key_decoder.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/terminal.h"

namespace kt3 {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr int kDropped = -1;
constexpr int kExtended = kExtendedKey;
// Longer parameter strings come from nothing we know; their sequence is
// dropped without keeping the bytes.
constexpr std::size_t kMaxParams = 16;

// What a control byte typed on its own means. Ctrl-C and Ctrl-Z never get
// here (the terminal turns them into signals); NUL would read as the prefix
// of an extended key, so it is dropped.
constexpr std::array<int, 32> kControlKeys = [] {
    std::array<int, 32> t{};
    for (int b = 0; b < 32; ++b) t[static_cast<std::size_t>(b)] = b;
    t[0x00] = kDropped;
    t[KeyDecoder::kF1Alternative] = kExtended + scan::F1;
    t[0x08] = 8;
    t[0x0A] = 13;
    t[0x0D] = 13;
    t[KeyDecoder::kF10Alternative] = kExtended + scan::F10;
    return t;
}();

struct LetterKey {
    char final;
    int scan;
};

// The letter that ends a cursor or F1 key. The same letters serve after
// CSI <params> (xterm, tmux and screen cursor keys, with or without
// modifiers: CSI 1;5A) and after SS3 (application cursor mode, xterm's F1);
// the lower-case ones are rxvt's shifted (CSI) and control (SS3) arrows.
// (SS3 M, the keypad's Enter, is handled apart: it is no extended key.)
constexpr std::array<LetterKey, 11> kFinalLetters = {{
    {'A', scan::Up},
    {'B', scan::Down},
    {'C', scan::Right},
    {'D', scan::Left},
    {'H', scan::Home},
    {'F', scan::End},
    {'P', scan::F1},
    {'a', scan::Up},
    {'b', scan::Down},
    {'c', scan::Right},
    {'d', scan::Left},
}};

struct NumberedKey {
    int number;
    int scan;
};

// CSI n ~ (VT220, tmux, screen, the Linux console, xterm's editing keys) and
// rxvt's CSI n $ / ^ / @ for the shifted and control forms.
constexpr std::array<NumberedKey, 10> kCsiNumbers = {{
    {1, scan::Home},
    {2, scan::Ins},
    {3, scan::Del},
    {4, scan::End},
    {5, scan::PgUp},
    {6, scan::PgDn},
    {7, scan::Home},  // rxvt
    {8, scan::End},   // rxvt
    {11, scan::F1},   // rxvt, VT220-style xterm
    {21, scan::F10},
}};

constexpr std::array<char, 4> kNumberedFinals = {'~', '$', '^', '@'};

constexpr std::array<int, 12> kScans = {scan::F1,   scan::F10,  scan::Home,  scan::Up,
                                        scan::PgUp, scan::Left, scan::Right, scan::End,
                                        scan::Down, scan::PgDn, scan::Ins,   scan::Del};

// ST in its 8-bit form ends the strings begun by an 8-bit introducer.
constexpr std::uint8_t kStringTerminator8 = 0x9C;

template <std::size_t N>
int findLetter(const std::array<LetterKey, N>& table, std::uint8_t final) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const LetterKey& k) { return k.final == final; });
    return it == table.end() ? kDropped : kExtended + it->scan;
}

bool isParameter(std::uint8_t b) {
    return b >= 0x30 && b <= 0x3F;
}
// rxvt ends some keys with '$', which ECMA-48 counts among the intermediates;
// no terminal sends a real intermediate in a key, so '$' is taken as a final.
bool isIntermediate(std::uint8_t b) {
    return b >= 0x20 && b <= 0x2F && b != '$';
}
bool isFinal(std::uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || b == '$';
}

std::uint64_t elapsed(std::uint64_t since, std::uint64_t now) {
    return now > since ? now - since : 0;
}

}  // namespace

bool isDecodedKey(int key) {
    if (key >= 1 && key <= 0xFF)
        return key != KeyDecoder::kF1Alternative && key != KeyDecoder::kF10Alternative &&
               key != 0x0A;
    return std::find(kScans.begin(), kScans.end(), key - kExtended) != kScans.end();
}

void KeyDecoder::feed(std::string_view bytes, std::uint64_t nowMs) {
    if (!bytes.empty()) lastByteMs_ = nowMs;
    for (const char c : bytes) feedByte(static_cast<std::uint8_t>(c));
}

void KeyDecoder::expire(std::uint64_t nowMs) {
    if (state_ == State::Ground) return;
    const int limit = waitsLikeEsc() ? kEscTimeoutMs : kSequenceTimeoutMs;
    if (elapsed(lastByteMs_, nowMs) < static_cast<std::uint64_t>(limit)) return;
    if (waitsLikeEsc()) emit(kEsc);
    if (introducer_ != 0) emit(introducer_);
    reset();
}

int KeyDecoder::msUntilExpiry(std::uint64_t nowMs) const {
    if (state_ == State::Ground) return -1;
    const std::uint64_t limit = waitsLikeEsc() ? kEscTimeoutMs : kSequenceTimeoutMs;
    const std::uint64_t waited = elapsed(lastByteMs_, nowMs);
    return waited >= limit ? 0 : static_cast<int>(limit - waited);
}

int KeyDecoder::takeKey() {
    if (keys_.empty()) return kNoKey;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::clear() {
    keys_.clear();
    reset();
}

void KeyDecoder::feedByte(std::uint8_t b) {
    switch (state_) {
        case State::Ground:
            ground(b);
            break;
        case State::Escape:
            escape(b);
            break;
        case State::Csi:
            csi(b);
            break;
        case State::LinuxFunction:
            if (isFinal(b)) {
                if (b == 'A') emit(kExtended + scan::F1);  // F2..F5 are B..E
                reset();
            } else {
                abandon(b);
            }
            break;
        case State::Ss3:
            ss3(b);
            break;
        case State::StringStart:
            stringStart(b);
            break;
        case State::String:
            string(b);
            break;
        case State::StringEscape:
            stringEscape(b);
            break;
        case State::Mouse:
            mouse(b);
            break;
        case State::Utf8:
            utf8(b);
            break;
    }
}

void KeyDecoder::ground(std::uint8_t b) {
    if (b == kEsc) {
        state_ = State::Escape;
    } else if (b < 0x20) {
        const int key = kControlKeys[b];
        if (key != kDropped) emit(key);
    } else if (b < 0x7F) {
        emit(b);
    } else if (b == 0x7F) {
        emit(8);
    } else if (b >= 0xC2 && b <= 0xF4) {
        state_ = State::Utf8;
        utf8Left_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        utf8Min_ = utf8Left_ == 1 ? 0x80 : utf8Left_ == 2 ? 0x800 : 0x10000;
        codePoint_ = b & (0x3F >> utf8Left_);
    } else {
        // A terminal set to 8-bit controls sends CSI and the like as one
        // byte; anything else above 0x7F is a stray continuation or an
        // invalid lead byte: dropped.
        control1(b);
    }
}

void KeyDecoder::enter(State s, std::uint8_t introducer) {
    reset();
    state_ = s;
    introducer_ = introducer;
}

// The 8-bit introducers, raw or as UTF-8 characters; false for any other
// code.
bool KeyDecoder::control1(char32_t c) {
    struct Control1 {
        char32_t code;
        State state;
        char string;  // the string kind for OSC and DCS
    };
    static constexpr std::array<Control1, 4> kControl1 = {{
        {0x9B, State::Csi, 0},
        {0x8F, State::Ss3, 0},
        {0x9D, State::String, ']'},
        {0x90, State::String, 'P'},
    }};
    for (const Control1& k : kControl1) {
        if (k.code != c) continue;
        enter(k.state, 0);
        introducedString_ = k.string;
        eightBit_ = true;
        return true;
    }
    return false;
}

void KeyDecoder::escape(std::uint8_t b) {
    if (b == '[') {
        enter(State::Csi, b);
    } else if (b == 'O') {
        enter(State::Ss3, b);
    } else if (b == ']' || b == 'P') {
        enter(State::StringStart, b);
        introducedString_ = static_cast<char>(b);
        eightBit_ = false;
    } else if (b == kEsc) {
        // Esc typed twice (or held down): the first one stands alone.
        emit(kEsc);
    } else {
        // Esc + key is what terminals send for Alt + key, and what tmux and
        // screen send for an Esc with the key typed just after it: there are
        // no Alt bindings here, so both keys count.
        emit(kEsc);
        reset();
        ground(b);
    }
}

// Ends a sequence that a byte cannot continue; the byte is read on its own.
// An introducer that nothing had followed yet was a key typed after Esc.
void KeyDecoder::abandon(std::uint8_t b) {
    if (introducer_ != 0) {
        emit(kEsc);
        emit(introducer_);
    }
    reset();
    ground(b);
}

void KeyDecoder::csi(std::uint8_t b) {
    if (b == '[' && params_.empty() && !spoiled_) {
        state_ = State::LinuxFunction;
        introducer_ = 0;
    } else if (isParameter(b) || isIntermediate(b)) {
        introducer_ = 0;
        if (params_.size() < kMaxParams)
            params_.push_back(static_cast<char>(b));
        else
            spoiled_ = true;
    } else if (b == 'M' && params_.empty() && !spoiled_) {
        // X10 mouse report: three raw coordinate bytes follow, any of them
        // a letter or a digit.
        reset();
        state_ = State::Mouse;
        mouseLeft_ = 3;
        mouseContinuations_ = 0;
    } else if (isFinal(b)) {
        finishCsi(b);
        reset();
    } else {
        // A control byte or a high byte cannot be part of a sequence.
        abandon(b);
    }
}

void KeyDecoder::finishCsi(std::uint8_t final) {
    if (spoiled_) return;
    const bool plain = std::all_of(params_.begin(), params_.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ';' || c == ':';
    });
    if (!plain) return;  // private replies (CSI ? ...), intermediates
    if (std::find(kNumberedFinals.begin(), kNumberedFinals.end(), static_cast<char>(final)) !=
        kNumberedFinals.end()) {
        int number = 0;
        for (const char c : params_) {
            if (c < '0' || c > '9') break;
            number = std::min(number * 10 + (c - '0'), 1000);
        }
        const auto it = std::find_if(kCsiNumbers.begin(), kCsiNumbers.end(),
                                     [&](const NumberedKey& k) { return k.number == number; });
        if (it != kCsiNumbers.end()) emit(kExtended + it->scan);
        return;
    }
    const int key = findLetter(kFinalLetters, final);
    if (key != kDropped) emit(key);
}

void KeyDecoder::ss3(std::uint8_t b) {
    if (isParameter(b)) {
        introducer_ = 0;
        if (params_.size() < kMaxParams)
            params_.push_back(static_cast<char>(b));
        else
            spoiled_ = true;
    } else if (isFinal(b)) {
        if (!spoiled_) {
            if (b == 'M') {
                emit(13);
            } else {
                const int key = findLetter(kFinalLetters, b);
                if (key != kDropped) emit(key);
            }
        }
        reset();
    } else {
        abandon(b);
    }
}

// ESC ] and ESC P begin the replies of terminals (colours, titles, the
// settings and capabilities asked for) but are also Esc then ']' or 'P'
// typed: the next byte decides. A reply goes on with a digit (OSC; 'l' and
// 'L' for the title reports) or a parameter byte (DCS), a typed word with a
// letter.
void KeyDecoder::stringStart(std::uint8_t b) {
    const bool reply = introducedString_ == ']' ? (b >= '0' && b <= '9') || b == 'l' || b == 'L'
                                                : b >= 0x20 && b <= 0x3F;
    if (!reply) {
        abandon(b);
        return;
    }
    introducer_ = 0;
    state_ = State::String;
}

void KeyDecoder::string(std::uint8_t b) {
    if (b == 0x07 || (eightBit_ && b == kStringTerminator8)) {
        reset();
    } else if (b == kEsc) {
        state_ = State::StringEscape;
    }
    // Anything else is the string's text: skipped, never kept.
}

void KeyDecoder::stringEscape(std::uint8_t b) {
    if (b == '\\') {
        reset();
        return;
    }
    // The string was cut off by another sequence (or an Esc typed after it).
    reset();
    state_ = State::Escape;
    escape(b);
}

void KeyDecoder::mouse(std::uint8_t b) {
    const bool continuation = (b & 0xC0) == 0x80;
    if (mouseContinuations_ > 0 && continuation) {
        --mouseContinuations_;
    } else if (mouseLeft_ == 0) {
        // The last coordinate looked like a UTF-8 lead byte but was a raw one.
        reset();
        ground(b);
        return;
    } else {
        // With the terminal's UTF-8 mouse mode, a coordinate past 95 is a
        // two-byte character.
        --mouseLeft_;
        mouseContinuations_ = b >= 0xC2 && b <= 0xDF ? 1 : 0;
    }
    if (mouseLeft_ == 0 && mouseContinuations_ == 0) reset();
}

void KeyDecoder::utf8(std::uint8_t b) {
    if ((b & 0xC0) != 0x80) {
        reset();
        ground(b);
        return;
    }
    codePoint_ = (codePoint_ << 6) | (b & 0x3F);
    if (--utf8Left_ > 0) return;
    reset();
    const bool valid = codePoint_ >= utf8Min_ && codePoint_ <= 0x10FFFF &&
                       !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
    if (!valid) return;
    if (control1(codePoint_)) return;
    // Glyphs of the control bytes (the PC drew ♪ for 13) would read as
    // control keys: only the code page's printable half is a character here.
    const int cp = unicodeToCp437(codePoint_);
    if (cp >= 0x20) emit(cp);
}

}  // namespace kt3
