// The simulated set's side of the exchange, line by line: what it answers,
// what it stores, what it sends when read, and its faults.
#include "kt3sim/radio_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "link/srecord.h"

namespace kt3::sim {
namespace {

using namespace std::chrono_literals;

// Drives a simulated radio set one received line at a time and checks the response: the lines to
// send, their pauses, and the flags for saving the image or hanging up. Programming runs from
// S0PROG through S1 records to S9FIN. Reading starts with S0LECTURE and advances one record per
// S0OK until S9. The set keeps its mode, image and fault counts between calls, so the order of
// lines matters. Time is passed in as an argument, so no test has to sleep.
const SimClock::time_point t0{};

EepromImage patternImage() {
    EepromImage image;
    // Since 7 is odd, the values repeat only after 256 bytes, so neighbouring records differ: the
    // first starts with 3, the second with 16 * 7 + 3 = 115. A record stored at its neighbour's
    // address would show.
    for (std::size_t i = 0; i < kImageSize; ++i)
        image.bytes()[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

std::string recordOf(const EepromImage& image, std::uint16_t address) {
    // The span counts from 0 while records carry EEPROM addresses: 0xAE10 becomes offset 16. The
    // address must leave a full record before the end of the image.
    return dataRecord(address, image.bytes().subspan(address - kImageFirstAddress, kRecordBytes));
}

std::vector<std::string> texts(const SetResponse& r) {
    std::vector<std::string> out;
    for (const OutgoingLine& l : r.lines) out.push_back(l.text);
    return out;
}

using Lines = std::vector<std::string>;

// The program's side of a whole reading: "S0OK" after every record until
// "S9"; returns the records in the order they came.
Lines readAll(RadioSet& set, SimClock::time_point at = t0) {
    // The start line brings two lines at once, its answer and the first record. From then on each
    // S0OK brings one line.
    SetResponse r = set.receiveLine("S0LECTURE", at);
    EXPECT_EQ(r.lines.at(0).text, "S0OK");
    EXPECT_EQ(r.lines.at(1).pauseBefore, kFirstRecordPause);
    Lines records{r.lines.at(1).text};
    // An image has 160 records, so 200 rounds are enough for a good set and still stop one that
    // never sends S9.
    for (int guard = 0; guard < 200; ++guard) {
        r = set.receiveLine("S0OK", at);
        // S9 is matched as the whole response and is not added to the records.
        if (texts(r) == Lines{"S9"}) return records;
        EXPECT_EQ(r.lines.size(), 1u);
        records.push_back(r.lines.at(0).text);
    }
    ADD_FAILURE() << "no S9";
    return records;
}

TEST(RadioSetProgramming, StoresEveryRecordAndSavesAtTheEnd) {
    RadioSet set(EepromImage{}, {});
    const EepromImage wanted = patternImage();
    EXPECT_EQ(texts(set.receiveLine("S0PROG", t0)), Lines{"S0OK"});
    for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; a += kRecordBytes) {
        const SetResponse r = set.receiveLine(recordOf(wanted, static_cast<std::uint16_t>(a)), t0);
        ASSERT_EQ(texts(r), Lines{"S0OK"}) << std::hex << a;
        EXPECT_TRUE(r.lines[0].junkTolerated);
        // Saving is asked for at S9FIN, not record by record, so a programming run cut short
        // requests no save.
        EXPECT_FALSE(r.saveImage);
    }
    // The image in memory now differs from the stored one; only the response to S9FIN asks for it
    // to be written.
    EXPECT_TRUE(set.dirty());
    const SetResponse end = set.receiveLine("S9FIN", t0);
    EXPECT_EQ(texts(end), Lines{"S0OK"});
    EXPECT_TRUE(end.saveImage);
    EXPECT_EQ(set.image(), wanted);
}

TEST(RadioSetProgramming, RefusesWhatItCannotStore) {
    struct Case {
        std::string line;
        const char* why;
    };
    // The lines with a bad address or count carry a right checksum, so the refusal has to come
    // from the range or count check. For 0xB800: 04+B8+00+01 = BD, whose complement is 42. The
    // record at 0xB7F8 starts inside the image, but its 16 bytes would reach 0xB807.
    const Case cases[] = {
        {"S104AE00014D", "checksum off by one"},  // 04+AE+00+01 = B3 -> 4C
        {"S104ae00014C", "lower-case digits"},
        {"S104AE00014C0", "longer than its count"},
        {"S105AE00014C", "shorter than its count"},
        {"S104B8000142", "outside the image"},
        {"S113B7F8" + std::string(32, '0') + "3D", "runs past 0xB7FF"},
        {"S104AD00014D", "before 0xAE00"},
        {"S102AE004F", "count below 3"},
        {"S1", "type alone"},
        {"S104AE0 014C", "blank inside"},
    };
    for (const Case& c : cases) {
        // A new set for each line keeps one refusal from influencing the next.
        RadioSet set(EepromImage{}, {});
        set.receiveLine("S0PROG", t0);
        EXPECT_EQ(texts(set.receiveLine(c.line, t0)), Lines{"S0NOOK"}) << c.why;
        // A refused record must not be stored in part, not even the bytes that would have fitted.
        EXPECT_EQ(set.image(), EepromImage{}) << c.why;
        EXPECT_FALSE(set.dirty()) << c.why;
    }
    // A record with no data bytes and a right checksum is taken and stores nothing.
    RadioSet set(EepromImage{}, {});
    set.receiveLine("S0PROG", t0);
    // The count 3 covers two address bytes and the checksum, leaving no data: 03+AE+00 = B1,
    // complement 4E. The record after it shows that programming goes on normally.
    EXPECT_EQ(texts(set.receiveLine("S103AE004E", t0)), Lines{"S0OK"});
    EXPECT_EQ(texts(set.receiveLine("S104AE00014C", t0)), Lines{"S0OK"});
    EXPECT_EQ(set.image().byte(0xAE00), 0x01);
}

TEST(RadioSetProgramming, RecordsOutsideProgrammingAreNotStored) {
    RadioSet set(EepromImage{}, {});
    // Without S0PROG the record gets no answer at all, not even S0NOOK, though its checksum is
    // right.
    EXPECT_TRUE(set.receiveLine("S104AE00014C", t0).lines.empty());
    EXPECT_EQ(set.image(), EepromImage{});
    // "S9FIN" alone is acknowledged but saves nothing.
    const SetResponse end = set.receiveLine("S9FIN", t0);
    EXPECT_EQ(texts(end), Lines{"S0OK"});
    EXPECT_FALSE(end.saveImage);
}

TEST(RadioSetReading, SendsTheWholeImageInTheChosenOrder) {
    const EepromImage image = patternImage();
    for (RecordOrder order :
         {RecordOrder::ascending, RecordOrder::descending, RecordOrder::shuffled}) {
        SetFaults faults;
        faults.order = order;
        RadioSet set(image, faults);
        const Lines records = readAll(set);
        // This must hold before records[1] is used further down.
        ASSERT_EQ(records.size(), kRecordsPerImage);
        EepromImage rebuilt;
        std::set<std::uint16_t> addresses;
        for (const std::string& line : records) {
            const ReceivedRecord r = parseRecord(line);
            ASSERT_TRUE(r.checksumMatches()) << line;
            ASSERT_EQ(r.data.size(), kRecordBytes);
            addresses.insert(r.address);
            // Each record is placed by its own address, so the rebuilt image does not depend on
            // the order of sending.
            for (std::size_t i = 0; i < kRecordBytes; ++i)
                rebuilt.setByte(r.address + i, r.data[i]);
        }
        // The set of addresses drops duplicates, so a full count means that no record came twice.
        // For the shuffled order this and the rebuilt image are the whole check, as no particular
        // sequence is promised.
        EXPECT_EQ(addresses.size(), kRecordsPerImage);
        EXPECT_EQ(rebuilt, image);
        const auto first = parseRecord(records.front()).address;
        const auto second = parseRecord(records[1]).address;
        if (order == RecordOrder::ascending) {
            EXPECT_EQ(first, 0xAE00);
            EXPECT_EQ(second, 0xAE10);
        }
        if (order == RecordOrder::descending) {
            // The last record starts 16 bytes before the end of the image: 0xB800 - 0x10 = 0xB7F0.
            EXPECT_EQ(first, 0xB7F0);
            EXPECT_EQ(second, 0xB7E0);
        }
    }
}

TEST(RadioSetReading, ReadsTheFileAgainAtEachReading) {
    RadioSet set(EepromImage{}, {});
    int refreshes = 0;
    // The callback gets the set's own image and may change it before the first record is built.
    set.onReadingStart([&](EepromImage& image) {
        ++refreshes;
        image.setByte(0xAE05, 0x5A);
    });
    const Lines records = readAll(set);
    // Once for the whole reading, not once per record.
    EXPECT_EQ(refreshes, 1);
    // With the default order the first record starts at 0xAE00, so 0xAE05 is its data byte 5.
    EXPECT_EQ(parseRecord(records.front()).data[5], 0x5A);
}

TEST(RadioSetReading, TheProgramsRefusalEndsTheReading) {
    RadioSet set(patternImage(), {});
    set.receiveLine("S0LECTURE", t0);
    set.receiveLine("S0OK", t0);
    // A refusal gets no answer and takes the set out of reading, which is why the S0OK after it is
    // ignored.
    EXPECT_TRUE(set.receiveLine("S0NOOK", t0).lines.empty());
    EXPECT_TRUE(set.receiveLine("S0OK", t0).lines.empty()) << "no record after a refusal";
    // A new reading starts from the first record again.
    EXPECT_EQ(readAll(set).size(), kRecordsPerImage);
}

TEST(RadioSetFaults, WrongChecksumOnTheNthRecordOfEachReading) {
    SetFaults faults;
    faults.badChecksum = 3;
    RadioSet set(patternImage(), faults);
    // The second pass uses the same set, so the record count must start again with each reading.
    for (int reading = 0; reading < 2; ++reading) {
        const Lines records = readAll(set);
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(parseRecord(records[i]).checksumMatches(), i != 2) << reading << " " << i;
        // Faults count records from 1, so record 3 is index 2.
        const ReceivedRecord bad = parseRecord(records[2]);
        // The cast keeps the sum to one byte: a right checksum of FF becomes 00.
        EXPECT_EQ(bad.checksum, static_cast<std::uint8_t>(bad.computedChecksum() + 1));
    }
}

TEST(RadioSetFaults, RecordLeftOutOrShortOfACharacter) {
    const EepromImage image = patternImage();
    // A reading from a set without faults is the reference for the three faulty ones.
    const Lines whole = [&] {
        RadioSet set(image, {});
        return readAll(set);
    }();
    SetFaults skip;
    skip.skipRecord = 1;
    SetFaults skipLast;
    skipLast.skipRecord = kRecordsPerImage;
    SetFaults cut;
    cut.shortRecord = 7;
    for (int reading = 0; reading < 2; ++reading) {
        RadioSet first(image, skip), last(image, skipLast), shortOne(image, cut);
        // A skipped record leaves no gap in the exchange: the next one is sent in its place, so
        // the reading is one line shorter.
        EXPECT_EQ(readAll(first), Lines(whole.begin() + 1, whole.end()));
        // With the last record skipped, S9 comes straight after the one before it.
        EXPECT_EQ(readAll(last), Lines(whole.begin(), whole.end() - 1));
        const Lines records = readAll(shortOne);
        ASSERT_EQ(records.size(), whole.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i != 6) {
                EXPECT_EQ(records[i], whole[i]) << i;
                continue;
            }
            // A full record is 42 characters: 8 for type, count and address, 32 of data, 2 of
            // checksum. One lost character makes 41, which no longer fits the count 13h.
            EXPECT_EQ(records[i].size(), whole[i].size() - 1);
            EXPECT_EQ(records[i].substr(0, 21), whole[i].substr(0, 21));  // lost in the data
            EXPECT_FALSE(wellFormedRecord(records[i]));
        }
    }
}

TEST(RadioSetFaults, EndOfProgrammingRefusedOrLeftUnanswered) {
    struct Case {
        EndAnswer answer;
        Lines lines;
    };
    const Case cases[] = {
        {EndAnswer::positive, {"S0OK"}}, {EndAnswer::negative, {"S0NOOK"}}, {EndAnswer::none, {}}};
    for (const Case& c : cases) {
        SetFaults faults;
        faults.endAnswer = c.answer;
        RadioSet set(EepromImage{}, faults);
        set.receiveLine("S0PROG", t0);
        EXPECT_EQ(texts(set.receiveLine("S104AE00014C", t0)), Lines{"S0OK"});
        const SetResponse end = set.receiveLine("S9FIN", t0);
        EXPECT_EQ(texts(end), c.lines);
        // The answer and the saving are independent: even when the program hears S0NOOK or
        // nothing, the records already acknowledged go to the file.
        EXPECT_TRUE(end.saveImage) << "the records it took are kept";
        EXPECT_EQ(set.image().byte(0xAE00), 0x01);
    }
}

TEST(RadioSetFaults, NookRefusesEveryRecordAndStoresNothing) {
    SetFaults faults;
    faults.nook = true;
    RadioSet set(EepromImage{}, faults);
    EXPECT_EQ(texts(set.receiveLine("S0PROG", t0)), Lines{"S0OK"});
    // The fault touches records only; S0PROG was still accepted just before. This record is valid,
    // so the refusal comes from the fault alone.
    EXPECT_EQ(texts(set.receiveLine("S104AE00014C", t0)), Lines{"S0NOOK"});
    EXPECT_EQ(set.image(), EepromImage{});
}

TEST(RadioSetFaults, SilentAndConnectOnly) {
    SetFaults silent;
    silent.silent = true;
    SetFaults connectOnly;
    connectOnly.connectOnly = true;
    RadioSet quiet(EepromImage{}, silent);
    RadioSet half(EepromImage{}, connectOnly);
    for (const char* line : {"S0ktSYS V3.xx", "S0PROG", "S104AE00014C", "S9FIN", "S0LECTURE"}) {
        EXPECT_TRUE(quiet.receiveLine(line, t0 + 1s).lines.empty()) << line;
        const bool call = std::string_view(line).starts_with("S0ktSYS");
        // A connect-only set answers the connection line and then behaves like a silent one.
        EXPECT_EQ(half.receiveLine(line, t0 + 1s).lines.size(), call ? 1u : 0u) << line;
    }
    EXPECT_EQ(half.image(), EepromImage{});
}

TEST(RadioSetFaults, UnplugAfterNRecordsInEitherDirection) {
    SetFaults faults;
    faults.unplugAfter = 3;
    RadioSet programmed(EepromImage{}, faults);
    programmed.receiveLine("S0PROG", t0);
    // The same record three times: the count goes by records received, not by distinct addresses.
    EXPECT_FALSE(programmed.receiveLine("S104AE00014C", t0).hangUp);
    EXPECT_FALSE(programmed.receiveLine("S104AE00014C", t0).hangUp);
    const SetResponse third = programmed.receiveLine("S104AE00014C", t0);
    EXPECT_TRUE(third.hangUp);
    EXPECT_EQ(texts(third), Lines{"S0OK"}) << "the last answer still goes out";

    RadioSet read(patternImage(), faults);
    // The first record goes out with the answer to S0LECTURE, so the third goes out at the second
    // S0OK, and the hang-up comes with it.
    EXPECT_FALSE(read.receiveLine("S0LECTURE", t0).hangUp);
    EXPECT_FALSE(read.receiveLine("S0OK", t0).hangUp);
    EXPECT_TRUE(read.receiveLine("S0OK", t0).hangUp);

    faults.unplugAfter = 0;  // between the start line's answer and the first record
    RadioSet early(patternImage(), faults);
    const SetResponse start = early.receiveLine("S0LECTURE", t0);
    EXPECT_TRUE(start.hangUp);
    // The response normally holds two lines here. The hang-up takes the first record away and
    // leaves the answer.
    EXPECT_EQ(texts(start), Lines{"S0OK"});
}

TEST(RadioSetConnection, OneAnswerPerCall) {
    RadioSet set(EepromImage{}, {});
    // The program repeats its line every 10 to 25 ms until it hears the set:
    // one answer, however many lines were queued.
    EXPECT_EQ(texts(set.receiveLine("S0ktSYS V3.xx", t0)), Lines{"S0OK"});
    // Twenty repeats 15 ms apart, the last at t0 + 300 ms.
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(set.receiveLine("S0ktSYS V3.xx", t0 + i * 15ms).lines.empty()) << i;
    // A later call (the menu opened again) is answered again ...
    EXPECT_EQ(texts(set.receiveLine("S0ktSYS V3.xx", t0 + 300ms + kSameCallGap)), Lines{"S0OK"});
    // ... and so is one straight after another command.
    EXPECT_EQ(texts(set.receiveLine("S9FIN", t0 + 301ms + kSameCallGap)), Lines{"S0OK"});
    // Only 2 ms after the previous connection line, yet answered, because S9FIN came between them.
    EXPECT_EQ(texts(set.receiveLine("S0ktSYS V3.xx", t0 + 302ms + kSameCallGap)), Lines{"S0OK"});
}

}  // namespace
}  // namespace kt3::sim
