#pragma once
// Turns the bytes a terminal sends into the PC's key codes.
//
// Pure: bytes go in with the time they arrived, keys come out; it never reads
// a clock or a descriptor, so the terminal backend, the tests and the fuzzer
// drive it alike. Keys come out as Terminal delivers them: an ordinary key is
// its CP437 code, an extended key kExtendedKey + its scan code.
//
// What it understands:
// - the cursor and editing keys, F1 and F10 in the CSI and SS3 forms of xterm,
//   tmux and screen, the Linux console, rxvt and the VT220, modifiers ignored;
// - Backspace (0x7F, 0x08) as 8, Enter (CR, LF) as 13;
// - Esc alone when nothing follows it within kEscTimeoutMs;
// - Esc followed by anything that starts no sequence as two keys: Esc, then
//   that key. Terminals send Alt + key that way, and tmux and screen hand
//   over an Esc and the key typed just after it in one burst; the program
//   has no Alt bindings, so nothing typed is lost. An Esc followed by the
//   first byte of a sequence and nothing more within kEscTimeoutMs is Esc
//   and that key too ("Esc O" is Alt-O, not half a key);
// - Ctrl-F for F1 and Ctrl-X for F10, for terminals that keep the function
//   keys for themselves;
// - UTF-8 characters as their CP437 byte.
// Terminal replies and reports are read whole and give no key: OSC and DCS
// strings, X10 and SGR mouse reports, the 8-bit forms of CSI, SS3, OSC and
// DCS. So are the sequences of keys the program has no use for. An
// unfinished sequence and a character the code page lacks are dropped.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace kt3 {

// True for every code that KeyDecoder can hand out.
bool isDecodedKey(int key);

class KeyDecoder {
  public:
    // An Esc followed by nothing for this long is the Esc key.
    static constexpr int kEscTimeoutMs = 50;
    // A sequence or UTF-8 character begun but not finished for this long
    // (since its last byte) is dropped.
    static constexpr int kSequenceTimeoutMs = 200;

    // The control keys that stand in for F1 and F10.
    static constexpr std::uint8_t kF1Alternative = 0x06;   // Ctrl-F
    static constexpr std::uint8_t kF10Alternative = 0x18;  // Ctrl-X

    // Bytes that arrived at nowMs (milliseconds on any clock that does not go
    // backwards). They carry on whatever is unfinished, however late they
    // come: a program busy elsewhere reads an Esc and the rest of its
    // sequence apart, and only the caller knows whether it was waiting
    // for keys all that time.
    void feed(std::string_view bytes, std::uint64_t nowMs);

    // Settles what has waited too long by nowMs: a lone Esc becomes the Esc
    // key, an unfinished sequence is dropped. The caller calls it once it
    // has seen that no more bytes are waiting to be read.
    void expire(std::uint64_t nowMs);

    // Milliseconds from nowMs until expire() has something to settle (0 when
    // it has already), -1 when nothing is waiting for more bytes.
    int msUntilExpiry(std::uint64_t nowMs) const;

    bool hasKey() const { return !keys_.empty(); }
    // The oldest decoded key, kNoKey when there is none.
    int takeKey();

    // Forgets the decoded keys and any unfinished input.
    void clear();

  private:
    enum class State {
        Ground,
        Escape,
        Csi,
        LinuxFunction,
        Ss3,
        StringStart,   // ESC ] or ESC P: a reply, or Alt + ']' / 'P'
        String,        // the body of an OSC or DCS string
        StringEscape,  // an Esc inside it: ST, or the string was cut off
        Mouse,         // the three coordinates of an X10 mouse report
        Utf8,
    };

    void feedByte(std::uint8_t b);
    void ground(std::uint8_t b);
    void escape(std::uint8_t b);
    void csi(std::uint8_t b);
    void ss3(std::uint8_t b);
    void stringStart(std::uint8_t b);
    void string(std::uint8_t b);
    void stringEscape(std::uint8_t b);
    void mouse(std::uint8_t b);
    void utf8(std::uint8_t b);
    bool control1(char32_t c);
    void enter(State s, std::uint8_t introducer);
    void finishCsi(std::uint8_t final);
    void abandon(std::uint8_t b);
    bool waitsLikeEsc() const { return state_ == State::Escape || introducer_ != 0; }
    void emit(int key) { keys_.push_back(key); }
    void reset() {
        state_ = State::Ground;
        params_.clear();
        spoiled_ = false;
        introducer_ = 0;
    }

    std::deque<int> keys_;
    State state_ = State::Ground;
    std::uint64_t lastByteMs_ = 0;  // arrival of the last byte of what is unfinished
    std::string params_;            // parameter bytes of the sequence being read
    bool spoiled_ = false;          // the sequence is too long to be a key
    // The byte after an Esc while nothing has followed it: Esc and this byte
    // are two keys if nothing does within kEscTimeoutMs.
    std::uint8_t introducer_ = 0;
    char introducedString_ = 0;   // ']' (OSC) or 'P' (DCS)
    bool eightBit_ = false;       // the string began with an 8-bit introducer
    int mouseLeft_ = 0;           // coordinates of the report still to come
    int mouseContinuations_ = 0;  // bytes of a UTF-8 coordinate still to come
    char32_t codePoint_ = 0;
    int utf8Left_ = 0;
    char32_t utf8Min_ = 0;  // smallest code point the sequence's length may carry
};

}  // namespace kt3
