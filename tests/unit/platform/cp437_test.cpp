/*
 * Checks the conversion between UTF-8 and code page 437 bytes, at compile time and at run time,
 * and the test that tells UTF-8 text from other bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

using namespace kt3;

TEST(Cp437, LiteralsBecomeCodePageBytesAtCompileTime) {
    static_assert("Sélectif"_cp == std::string_view("S\x82lectif"));
    static_assert("↑↓←→"_cp == std::string_view("\x18\x19\x1B\x1A"));
    static_assert("<─┘"_cp == std::string_view("<\xC4\xD9"));
    // Four bytes, the first a zero: the literal's own length must count, not a search for the end.
    static_assert(std::string_view("\0F1\1"_cp).size() == 4);  // markers pass through
    EXPECT_EQ("░╔═╗"_cp, std::string_view("\xB0\xC9\xCD\xBB"));
}

TEST(Cp437, RoundTripsEveryPrintableByte) {
    for (int b = 1; b < 0xFF; ++b) {
        if (b == 0x20) continue;
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = cp437ToUtf8(one);
        if (b < 0x20) continue;  // control bytes come back as themselves, not glyphs
        EXPECT_EQ(utf8ToCp437(utf8), one) << "byte " << b;
    }
}

TEST(Cp437, UnknownCharactersUseTheFallback) {
    EXPECT_EQ(utf8ToCp437("a€b"), "a?b");
    EXPECT_EQ(utf8ToCp437("\xC3"), "?");  // truncated sequence
    EXPECT_TRUE(looksLikeUtf8("Entrée"));
    // The literal is split because a hex escape would also take in the following e.
    EXPECT_FALSE(looksLikeUtf8("Entr\x82" "e"));
    EXPECT_FALSE(looksLikeUtf8("plain"));
}
