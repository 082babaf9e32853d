// The list with its cursor and end sentinel.
#include "ui/string_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/program_exit.h"

namespace kt3 {
namespace {

// Reads by position and so leaves the cursor where it was; the tests rely on this when they check
// the content between two cursor moves.
std::vector<std::string> contents(const StringList& list) {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i <= list.entryCount(); ++i) texts.push_back(list.textAt(i));
    return texts;
}

TEST(StringList, NewListIsTheSentinelAlone) {
    StringList list;
    EXPECT_EQ(list.entryCount(), 0u);
    EXPECT_EQ(list.currentText(), "");
    EXPECT_TRUE(list.onSentinel());
    // On an empty list a seek reports success for 0 and for 7 alike, and the cursor stays on the
    // sentinel.
    EXPECT_TRUE(list.seekEntry(0));
    EXPECT_TRUE(list.seekEntry(7));
    EXPECT_TRUE(list.onSentinel());
    // An empty list answers with an empty text here, where a list with entries ends the program
    // for a position out of range.
    EXPECT_EQ(list.textAt(1), "");
    list.deleteEntry();
    list.nextEntry();
    list.previousEntry();
    EXPECT_TRUE(list.onSentinel());
}

TEST(StringList, InsertionGoesBeforeTheCursorAndBecomesCurrent) {
    const std::string a = "A", b = "B", c = "C";
    StringList list;
    // Each insertion lands before the current entry, so adding A and then B gives B, A. To add at
    // the end, the cursor has to be moved to the sentinel first, as is done for C.
    list.insertEntry(&a);
    list.insertEntry(&b);
    EXPECT_EQ(contents(list), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list.currentText(), "B");
    EXPECT_EQ(list.cursorIndex(), 0u);
    list.nextEntry();
    list.nextEntry();  // the sentinel
    list.insertEntry(&c);
    EXPECT_EQ(contents(list), (std::vector<std::string>{"B", "A", "C"}));
    list.nextEntry();
    list.nextEntry();
    EXPECT_TRUE(list.onSentinel());  // stays there
    list.resetList();
    // At the head there is nothing before, so the cursor stays on B.
    list.previousEntry();
    EXPECT_EQ(list.currentText(), "B");
}

TEST(StringList, ListRefersToTheTextsItDoesNotCopyThem) {
    std::string a = "avant";
    // The list keeps the address it is given, so each string has to outlive it and a later change
    // shows through. Reading stops at 255 characters, although the string itself holds 300.
    StringList list;
    list.insertEntry(&a);
    a = "après";
    EXPECT_EQ(list.currentText(), "après");
    const std::string longText(300, 'x');
    list.insertEntry(&longText);
    EXPECT_EQ(list.currentText().size(), 255u);
}

TEST(StringList, DeletingMovesToTheNextEntry) {
    const std::string a = "A", b = "B", c = "C";
    StringList list;
    // Inserted in reverse, because each new entry goes in front of the one before: the list reads
    // A, B, C with A current.
    for (const std::string* t : {&c, &b, &a}) list.insertEntry(t);
    list.deleteEntry();  // the head
    EXPECT_EQ(list.currentText(), "B");
    EXPECT_EQ(contents(list), (std::vector<std::string>{"B", "C"}));
    list.nextEntry();
    list.deleteEntry();  // the last: the sentinel becomes current
    EXPECT_TRUE(list.onSentinel());
    // With the sentinel current there is nothing to delete, and B remains.
    list.deleteEntry();
    EXPECT_EQ(contents(list), (std::vector<std::string>{"B"}));
}

TEST(StringList, SeekingAndReadingByPosition) {
    const std::string a = "A", b = "B";
    StringList list;
    list.insertEntry(&b);
    list.insertEntry(&a);
    // The two entries have seek numbers 0 and 1, so 2 is refused and the cursor does not move.
    // textAt counts from 1 instead: seekEntry(1) reaches B, while textAt(1) is A.
    EXPECT_FALSE(list.seekEntry(2));
    EXPECT_EQ(list.currentText(), "A");
    EXPECT_TRUE(list.seekEntry(1));
    EXPECT_EQ(list.currentText(), "B");
    EXPECT_EQ(list.textAt(1), "A");
    EXPECT_EQ(list.currentText(), "B");  // the cursor stays
    EXPECT_EQ(list.entryCount(), 2u);
    // 0 and 3 lie just outside positions 1 to 2. textAt has to leave by the exception, so reaching
    // the next statement is the failure.
    for (std::size_t i : {0u, 3u}) {
        try {
            list.textAt(i);
            ADD_FAILURE() << i;
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.code, 220);
        }
    }
}

}  // namespace
}  // namespace kt3
