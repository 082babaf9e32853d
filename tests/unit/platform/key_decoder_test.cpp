#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal.h"

using namespace kt3;

namespace {

constexpr int X = kExtendedKey;

std::vector<int> keysOf(KeyDecoder& d) {
    std::vector<int> keys;
    while (d.hasKey()) keys.push_back(d.takeKey());
    return keys;
}

// Feeds the bytes in one read, then lets every timeout run out.
std::vector<int> decode(std::string_view bytes) {
    KeyDecoder d;
    d.feed(bytes, 1000);
    d.expire(100000);
    return keysOf(d);
}

struct Case {
    const char* terminal;
    const char* bytes;
    int key;
};

// Every key of the toolkit's table as each family of terminal sends it.
const Case kSequences[] = {
    // xterm, normal cursor mode
    {"xterm", "\x1b[A", X + scan::Up},
    {"xterm", "\x1b[B", X + scan::Down},
    {"xterm", "\x1b[C", X + scan::Right},
    {"xterm", "\x1b[D", X + scan::Left},
    {"xterm", "\x1b[H", X + scan::Home},
    {"xterm", "\x1b[F", X + scan::End},
    {"xterm", "\x1b[5~", X + scan::PgUp},
    {"xterm", "\x1b[6~", X + scan::PgDn},
    {"xterm", "\x1b[2~", X + scan::Ins},
    {"xterm", "\x1b[3~", X + scan::Del},
    {"xterm", "\x1bOP", X + scan::F1},
    {"xterm", "\x1b[21~", X + scan::F10},
    // xterm, application cursor mode
    {"xterm app", "\x1bOA", X + scan::Up},
    {"xterm app", "\x1bOB", X + scan::Down},
    {"xterm app", "\x1bOC", X + scan::Right},
    {"xterm app", "\x1bOD", X + scan::Left},
    {"xterm app", "\x1bOH", X + scan::Home},
    {"xterm app", "\x1bOF", X + scan::End},
    // xterm with Shift, Alt, Ctrl: the modifier is ignored
    {"xterm mod", "\x1b[1;5A", X + scan::Up},
    {"xterm mod", "\x1b[1;2B", X + scan::Down},
    {"xterm mod", "\x1b[1;3C", X + scan::Right},
    {"xterm mod", "\x1b[1;6D", X + scan::Left},
    {"xterm mod", "\x1b[1;5H", X + scan::Home},
    {"xterm mod", "\x1b[1;2F", X + scan::End},
    {"xterm mod", "\x1b[5;5~", X + scan::PgUp},
    {"xterm mod", "\x1b[6;3~", X + scan::PgDn},
    {"xterm mod", "\x1b[2;2~", X + scan::Ins},
    {"xterm mod", "\x1b[3;5~", X + scan::Del},
    {"xterm mod", "\x1b[1;2P", X + scan::F1},
    {"xterm mod", "\x1b[21;5~", X + scan::F10},
    {"xterm old mod", "\x1bO2P", X + scan::F1},
    {"xterm old mod", "\x1bO5A", X + scan::Up},
    {"xterm vt220 keys", "\x1b[11~", X + scan::F1},
    // tmux and screen
    {"tmux", "\x1b[1~", X + scan::Home},
    {"tmux", "\x1b[4~", X + scan::End},
    {"tmux", "\x1bOA", X + scan::Up},
    {"tmux", "\x1b[A", X + scan::Up},
    {"tmux", "\x1b[5~", X + scan::PgUp},
    {"tmux", "\x1b[6~", X + scan::PgDn},
    {"tmux", "\x1b[2~", X + scan::Ins},
    {"tmux", "\x1b[3~", X + scan::Del},
    {"tmux", "\x1bOP", X + scan::F1},
    {"tmux", "\x1b[21~", X + scan::F10},
    // the Linux console
    {"linux", "\x1b[[A", X + scan::F1},
    {"linux", "\x1b[21~", X + scan::F10},
    {"linux", "\x1b[1~", X + scan::Home},
    {"linux", "\x1b[4~", X + scan::End},
    {"linux", "\x1b[A", X + scan::Up},
    {"linux", "\x1b[D", X + scan::Left},
    {"linux", "\x1b[5~", X + scan::PgUp},
    {"linux", "\x1b[2~", X + scan::Ins},
    // rxvt, with its Shift ($), Ctrl (^) and Ctrl-Shift (@) forms
    {"rxvt", "\x1b[7~", X + scan::Home},
    {"rxvt", "\x1b[8~", X + scan::End},
    {"rxvt", "\x1b[11~", X + scan::F1},
    {"rxvt", "\x1b[21~", X + scan::F10},
    {"rxvt", "\x1b[a", X + scan::Up},
    {"rxvt", "\x1b[b", X + scan::Down},
    {"rxvt", "\x1bOc", X + scan::Right},
    {"rxvt", "\x1bOd", X + scan::Left},
    {"rxvt", "\x1b[7^", X + scan::Home},
    {"rxvt", "\x1b[3$", X + scan::Del},
    {"rxvt", "\x1b[5^", X + scan::PgUp},
    {"rxvt", "\x1b[2@", X + scan::Ins},
    {"rxvt", "\x1b[21$", X + scan::F10},
    // VT220: Find and Select are Home and End
    {"vt220", "\x1b[1~", X + scan::Home},
    {"vt220", "\x1b[4~", X + scan::End},
    {"vt220", "\x1b[6~", X + scan::PgDn},
    {"vt220", "\x1b[21~", X + scan::F10},
};

TEST(KeyDecoder, SequencesOfEveryTerminalFamily) {
    for (const Case& c : kSequences) {
        EXPECT_EQ(decode(c.bytes), std::vector<int>{c.key}) << c.terminal << " " << c.bytes + 1;
    }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsByteByByte) {
    for (const Case& c : kSequences) {
        KeyDecoder d;
        const std::string bytes = c.bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i) d.feed(bytes.substr(i, 1), 1000 + i * 10);
        EXPECT_EQ(keysOf(d), std::vector<int>{c.key}) << c.terminal << " " << c.bytes + 1;
    }
}

TEST(KeyDecoder, OrdinaryAndControlKeys) {
    const struct {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"a", {'a'}},
        {" ~Z0", {' ', '~', 'Z', '0'}},
        {"\x7f", {8}},
        {"\x08", {8}},
        {"\r", {13}},
        {"\n", {13}},
        {"\x1bOM", {13}},  // the keypad's Enter in application mode
        {"\t", {9}},
        {"\x06", {X + scan::F1}},   // Ctrl-F
        {"\x18", {X + scan::F10}},  // Ctrl-X
        {"ab\x1b[Bc", {'a', 'b', X + scan::Down, 'c'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
    // NUL would read as the prefix of an extended key
    EXPECT_EQ(decode(std::string_view("\0a", 2)), std::vector<int>{'a'});
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
    const struct {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"é", {0x82}},
        {"Éàü", {0x90, 0x85, 0x81}},
        {"ß±", {0xE1, 0xF1}},
        {"\xc2\xa0", {0xFF}},
        {"a€b", {'a', 'b'}},               // not in the code page: dropped
        {"☺♪◘", {}},                       // glyphs of control bytes would read as control keys
        {"\xf0\x9f\x98\x80x", {'x'}},      // four bytes, no CP437 form
        {"\xc3", {}},                      // cut short
        {"\xc3x", {'x'}},                  // lead byte without its continuation
        {"\x80\xbfx", {'x'}},              // stray continuation bytes
        {"\xc0\xaf\xe0\x80\xafx", {'x'}},  // overlong forms
        {"\xed\xa0\x80x", {'x'}},          // a surrogate
        {"\xff\xfe", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;

    KeyDecoder d;
    d.feed("\xc3", 0);
    d.feed("\xa9", 5);
    EXPECT_EQ(keysOf(d), std::vector<int>{0x82});
}

TEST(KeyDecoder, EscAloneAfterFiftyMilliseconds) {
    KeyDecoder d;
    d.feed("\x1b", 1000);
    EXPECT_FALSE(d.hasKey());
    EXPECT_EQ(d.msUntilExpiry(1000), 50);
    EXPECT_EQ(d.msUntilExpiry(1030), 20);
    d.expire(1049);
    EXPECT_FALSE(d.hasKey());
    d.expire(1050);
    EXPECT_EQ(keysOf(d), std::vector<int>{27});
    EXPECT_EQ(d.msUntilExpiry(1050), -1);
}

TEST(KeyDecoder, EscTimingDecidesBetweenKeyAndSequence) {
    {
        KeyDecoder d;  // the rest within 50 ms: one sequence
        d.feed("\x1b", 1000);
        d.feed("[A", 1040);
        EXPECT_EQ(keysOf(d), std::vector<int>{X + scan::Up});
    }
    {
        KeyDecoder d;  // nothing came while the program waited: Esc, then what was typed
        d.feed("\x1b", 1000);
        d.expire(1060);
        d.feed("[A", 1060);
        EXPECT_EQ(keysOf(d), (std::vector<int>{27, '[', 'A'}));
    }
    {
        // The program was busy when the rest came: it was waiting to be read,
        // so the sequence is whole, however late it is read.
        KeyDecoder d;
        d.feed("\x1b", 1000);
        d.feed("[A", 3000);
        EXPECT_EQ(keysOf(d), std::vector<int>{X + scan::Up});
    }
    {
        KeyDecoder d;  // Esc twice, or held down
        d.feed("\x1b\x1b", 1000);
        EXPECT_EQ(keysOf(d), std::vector<int>{27});
        d.feed("\x1b", 1030);
        EXPECT_EQ(keysOf(d), std::vector<int>{27});
        d.expire(1080);
        EXPECT_EQ(keysOf(d), std::vector<int>{27});
    }
    {
        KeyDecoder d;  // a sequence cut by the network waits for its end
        d.feed("\x1b[2", 1000);
        EXPECT_EQ(d.msUntilExpiry(1000), KeyDecoder::kSequenceTimeoutMs);
        d.feed("1~", 1150);
        EXPECT_EQ(keysOf(d), std::vector<int>{X + scan::F10});
    }
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
    const struct {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\x1b[15~x", {'x'}},    // F5
        {"\x1b[24;5~x", {'x'}},  // Ctrl-F12
        {"\x1b[[Bx", {'x'}},     // the console's F2
        {"\x1bOQx", {'x'}},      // F2
        {"\x1b[1;5Ex", {'x'}},   // keypad 5
        {"\x1b[?1;2cx", {'x'}},  // a device attributes reply
        {"\x1b[200~x", {'x'}},   // bracketed paste marker
        {"\x1b[99~x", {'x'}},
        {"\x1b[1;5", {}},          // unfinished, then nothing
        {"\x1b[1\ry", {13, 'y'}},  // a control byte ends the sequence and counts
        {"\x1b[1\x1b[Ay", {X + scan::Up, 'y'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;

    const std::string endless = "\x1b[" + std::string(500, '1') + "~z";
    EXPECT_EQ(decode(endless), std::vector<int>{'z'});

    KeyDecoder d;  // an unfinished sequence gives up after its timeout
    d.feed("\x1b[1;", 1000);
    d.expire(1000 + KeyDecoder::kSequenceTimeoutMs);
    EXPECT_EQ(d.msUntilExpiry(1000 + KeyDecoder::kSequenceTimeoutMs), -1);
    d.feed("a", 1300);
    EXPECT_EQ(keysOf(d), std::vector<int>{'a'});
}

struct Burst {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
};

// What an Esc and the bytes after it give when they come in one burst: from
// tmux or screen (an Esc and the key typed soon after it), from keys typed
// ahead while the program was busy, or from the terminal itself (replies,
// mouse reports).
const Burst kBursts[] = {
    // Esc then a key that starts no sequence: both keys (Alt + key too)
    {"Esc letter", "\033F", {27, 'F'}},
    {"Esc lower-case letter", "\033f", {27, 'f'}},
    {"Esc Esc letter", "\x1b\033F", {27, 27, 'F'}},
    {"Esc Esc Enter", "\x1b\x1b\r", {27, 27, 13}},
    {"Esc digit", std::string("\x1b") + "1", {27, '1'}},
    {"Esc blank", "\x1b ", {27, ' '}},
    {"Esc Backspace", "\x1b\x7f", {27, 8}},
    {"Esc Tab", "\x1b\t", {27, 9}},
    {"Esc Ctrl-F", "\x1b\x06", {27, X + scan::F1}},
    {"Esc accented letter", "\x1b\xc3\xa9", {27, 0x82}},
    {"Esc then an arrow", "\x1b\x1b[A", {27, X + scan::Up}},
    // Esc then the first byte of a sequence, and nothing more
    {"Esc O", "\x1bO", {27, 'O'}},
    {"Esc [", "\x1b[", {27, '['}},
    {"Esc P", "\x1bP", {27, 'P'}},
    {"Esc ]", "\x1b]", {27, ']'}},
    {"Esc P and typing", "\x1bProg", {27, 'P', 'r', 'o', 'g'}},
    {"Esc ] and typing", "\x1b]x", {27, ']', 'x'}},
    {"Esc [ Enter", "\x1b[\r", {27, '[', 13}},
    {"Esc O Enter", "\x1bO\r", {27, 'O', 13}},
    // Esc "[" and a final that is no key here: the sequence, whole
    {"Shift-Tab", "\x1b[Zx", {'x'}},
    {"focus in", "\x1b[Ix", {'x'}},
    {"unknown final with parameters", "\x1b[5;7wx", {'x'}},
    // OSC and DCS replies, ended by BEL or ST, or cut off by a sequence
    {"OSC colour, BEL", "\x1b]11;rgb:0000/0000/0000\ax", {'x'}},
    {"OSC colour, ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\x", {'x'}},
    {"OSC title report", "\x1b]lkt3prog - PROGDEF\x1b\\x", {'x'}},
    {"OSC with UTF-8", "\x1b]l\xc3\xa9t\xc3\xa9\ax", {'x'}},
    {"OSC cut off", "\x1b]0;abc\x1b[Ax", {X + scan::Up, 'x'}},
    {"DCS setting", "\x1bP1$r0m\x1b\\x", {'x'}},
    {"DCS version", "\x1bP>|tmux 3.4\x1b\\x", {'x'}},
    {"DCS capability", "\x1bP1+r636f6c6f7273=323536\x1b\\x", {'x'}},
    // X10 mouse reports: three raw bytes, letters and digits included
    {"X10 press", "\x1b[M !!x", {'x'}},
    {"X10 letters", "\x1b[M#AZx", {'x'}},
    {"X10 escape-like", "\x1b[M \x1b[x", {'x'}},
    {"X10 UTF-8 column", "\x1b[M \xc3\xa0!x", {'x'}},
    {"X10 raw high column", "\x1b[M \xc3!x", {'x'}},
    // SGR mouse reports, press and release
    {"SGR press", "\x1b[<0;10;5Mx", {'x'}},
    {"SGR release", "\x1b[<0;10;5mx", {'x'}},
    {"SGR far away", "\x1b[<35;1000;1000Mx", {'x'}},
    // the 8-bit forms, raw and as UTF-8 characters
    {"8-bit CSI reply", "\x9b?1;2cx", {'x'}},
    {"8-bit CSI key", "\233A", {X + scan::Up}},
    {"8-bit CSI in UTF-8", "\xc2\x9b?62cx", {'x'}},
    {"8-bit SS3 key", "\x8fP", {X + scan::F1}},
    {"8-bit OSC", std::string("\x9d") + "11;rgb:0/0/0\x9cx", {'x'}},
    {"8-bit DCS", std::string("\x90") + "1$r0m\x9cx", {'x'}},
};

TEST(KeyDecoder, BurstsAfterEsc) {
    for (const Burst& b : kBursts) EXPECT_EQ(decode(b.bytes), b.keys) << b.what;
}

TEST(KeyDecoder, BurstsAfterEscSplitAcrossReads) {
    // Read a byte at a time, each one already waiting when the one before it
    // was read: the same keys.
    for (const Burst& b : kBursts) {
        KeyDecoder d;
        for (std::size_t i = 0; i < b.bytes.size(); ++i)
            d.feed(b.bytes.substr(i, 1), 1000 + i * 100);
        d.expire(100000);
        EXPECT_EQ(keysOf(d), b.keys) << b.what;
    }
}

TEST(KeyDecoder, SplitSequencesAndTheProgramWaiting) {
    struct Read {
        const char* bytes;
        std::uint64_t at;
        bool waitedFirst;  // the program waited for keys until `at`, none came
    };
    const struct {
        const char* what;
        std::vector<Read> reads;
        std::vector<int> keys;
    } cases[] = {
        {"Esc, its [A read later", {{"\x1b", 1000, false}, {"[A", 1400, false}}, {X + scan::Up}},
        {"Esc waited out, then [A", {{"\x1b", 1000, false}, {"[A", 1060, true}}, {27, '[', 'A'}},
        {"Esc waited on but not out", {{"\x1b", 1000, false}, {"[A", 1040, true}}, {X + scan::Up}},
        {"Esc [ read apart", {{"\x1b[", 1000, false}, {"5~", 1100, false}}, {X + scan::PgUp}},
        {"Esc [ waited out", {{"\x1b[", 1000, false}, {"5~", 1100, true}}, {27, '[', '5', '~'}},
        {"Esc, F waited for", {{"\x1b", 1000, false}, {"F", 1200, true}}, {27, 'F'}},
        {"OSC across reads",
         {{"\x1b]11;rgb:00", 1000, false}, {"00/0000/0000\a", 1100, true}, {"x", 1100, true}},
         {'x'}},
        {"X10 across reads",
         {{"\x1b[M", 1000, false}, {" !!", 1100, true}, {"x", 1100, true}},
         {'x'}},
        {"OSC never ended", {{"\x1b]11;rgb:00", 1000, false}, {"x", 1300, true}}, {'x'}},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        for (const Read& r : c.reads) {
            if (r.waitedFirst) d.expire(r.at);
            d.feed(r.bytes, r.at);
        }
        d.expire(100000);
        EXPECT_EQ(keysOf(d), c.keys) << c.what;
    }

    // Esc and the first byte of a sequence wait as long as Esc alone; a
    // sequence under way waits longer.
    for (const char* start : {"\x1b", "\x1bO", "\x1b[", "\x1bP", "\x1b]"}) {
        KeyDecoder d;
        d.feed(start, 1000);
        EXPECT_EQ(d.msUntilExpiry(1000), KeyDecoder::kEscTimeoutMs) << start + 1;
    }
    KeyDecoder d;
    d.feed("\x1b[1", 1000);
    EXPECT_EQ(d.msUntilExpiry(1000), KeyDecoder::kSequenceTimeoutMs);
}

TEST(KeyDecoder, ClearForgetsKeysAndUnfinishedInput) {
    KeyDecoder d;
    d.feed("ab\x1b[1", 0);
    d.clear();
    EXPECT_FALSE(d.hasKey());
    EXPECT_EQ(d.takeKey(), kNoKey);
    d.feed("A", 1);
    EXPECT_EQ(keysOf(d), std::vector<int>{'A'});
}

TEST(KeyDecoder, EveryDecodedKeyIsValid) {
    for (const Case& c : kSequences) EXPECT_TRUE(isDecodedKey(c.key)) << c.bytes + 1;
    EXPECT_TRUE(isDecodedKey(27));
    EXPECT_TRUE(isDecodedKey(0xFF));
    EXPECT_FALSE(isDecodedKey(0));
    EXPECT_FALSE(isDecodedKey(0x0A));
    EXPECT_FALSE(isDecodedKey(KeyDecoder::kF1Alternative));
    EXPECT_FALSE(isDecodedKey(X + 60));
    EXPECT_FALSE(isDecodedKey(kNoKey));
}

}  // namespace
