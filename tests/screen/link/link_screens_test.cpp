// The connection screen, programming, reading and verification as the
// technician sees them, against a fake set on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "link/link_io.h"
#include "link/radio_link.h"
#include "link/srecord.h"
#include "model/image_codec.h"
#include "platform/cp437.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"
#include "unit/link/link_fixture.h"

namespace kt3::test {
namespace {

using Lines = std::vector<std::string>;

// CP437 bytes of a UTF-8 text, as the screen holds them.
std::string cp(std::string_view utf8) {
    return utf8ToCp437(utf8);
}

class LinkScreens : public LinkFixture {
  protected:
    // Columns from..to of a row of the screen model (what the program has
    // drawn by now), CP437.
    std::string modelRow(int y, int from = 1, int to = kScreenColumns) const {
        std::string bytes;
        for (int x = from; x <= to; ++x) bytes.push_back(static_cast<char>(cellAt(ui, x, y).ch));
        return bytes;
    }
    // The same of what the terminal was last given.
    std::string shownRow(int y, int from = 1, int to = kScreenColumns) const {
        return term.rowBytes(y).substr(static_cast<std::size_t>(from - 1),
                                       static_cast<std::size_t>(to - from + 1));
    }
    void fillScreen() {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x * 3 + y) % 26), 0x17);
        before = ui.cells;
    }
    // Runs an operation that ends waiting for a key in an alert box: the
    // terminal then shows the box.
    template <typename F>
    void untilAlert(F operation) {
        EXPECT_THROW(operation(), ScriptExhausted);
    }
    // The alert of showErrorBox(x, y, ...): frame with its title on row
    // y + 1, the texts from column x - 5 on rows y + 2 and y + 3, in the
    // alert colours, and its status line.
    void expectAlert(int x, int y, std::string_view first, std::string_view second) {
        const std::string a = cp(first), b = cp(second);
        const int width = static_cast<int>(std::max(a.size(), b.size()));
        const std::string top = shownRow(y + 1, x - 6, x + width - 4);
        EXPECT_EQ(top.front(), '\xC9') << term.screenText();
        EXPECT_EQ(top.back(), '\xBB') << term.screenText();
        EXPECT_NE(top.find("erreur"), std::string::npos) << term.screenText();
        EXPECT_EQ(shownRow(y + 2, x - 5, x + width - 5), a + std::string(width + 1 - a.size(), ' '))
            << term.screenText();
        EXPECT_EQ(shownRow(y + 3, x - 5, x + width - 5), b + std::string(width + 1 - b.size(), ' '))
            << term.screenText();
        EXPECT_NE(term.rowText(25).find("Appuyez sur une touche"), std::string::npos);
        const auto alert = static_cast<std::uint8_t>((ui.alertColours.background & 7) << 4 |
                                                     ui.alertColours.foreground);
        EXPECT_EQ(term.attribute(x - 5, y + 2), alert);
    }
    int tunesPlayed() const {
        int n = 0;
        for (const SoundEvent& s : term.sounds()) n += s.hz == 782;
        return n / 5;
    }

    CellGrid before{};
};

// ---------------------------------------------------------------- connection

TEST_F(LinkScreens, ConnectionScreenCallsUntilAPositiveAnswer) {
    fillScreen();
    int calls = 0;
    std::vector<std::string> shown;
    set->onLine = [&](FakeSet& s, const std::string&) {
        if (calls == 0)  // the frame, columns 22..56, rows 2..9
            for (int y = 2; y <= 9; ++y) shown.push_back(modelRow(y, 22, 56));
        // Negative answers first: the screen keeps calling.
        s.answer(++calls < 4 ? "S0NOOK" : "S0OK");
    };
    connectSet(link, 26, 1);

    EXPECT_TRUE(state.linkConnected);
    EXPECT_EQ(set->texts(), (Lines(4, "S0ktSYS V3.xx")));
    // One call a pass: the line's 14 characters on the wire, then 10 ms.
    for (std::size_t i = 1; i < set->lines.size(); ++i)
        EXPECT_NEAR(static_cast<double>(set->lines[i].atMs - set->lines[i - 1].atMs), 25.0, 1.5);
    // The tune and half a second come before the first call.
    EXPECT_EQ(tunesPlayed(), 1);
    EXPECT_GE(set->lines.front().atMs, 10 * 70 + 500u);
    EXPECT_TRUE(set->dtr);
    EXPECT_EQ(set->openedPaths, (Lines{"/dev/fake0"}));

    // Interior from column x - 3 to x + 29, rows y + 2 .. y + 7.
    ASSERT_EQ(shown.size(), 8u);
    const std::string top = shown[0];
    EXPECT_EQ(top.front(), '\xC9');
    EXPECT_EQ(top.back(), '\xBB');
    EXPECT_NE(top.find("connexion"), std::string::npos);
    const char* texts[] = {"Branchez le poste",
                           "Entrez en mode personnalisation",
                           " en composant la clef d'accès",
                           "Esc : abandon de la liaison",
                           "",
                           "  Port    : COM 1"};
    for (int i = 0; i < 6; ++i) {
        const std::string t = cp(texts[i]);
        EXPECT_EQ(shown[static_cast<std::size_t>(i + 1)],
                  "\xBA" + t + std::string(33 - t.size(), ' ') + "\xBA")
            << i;
    }
    EXPECT_EQ(shown[7], "\xC8" + std::string(33, '\xCD') + "\xBC");
    // Closed: the screen is as it was, the status line gone.
    EXPECT_EQ(ui.cells, before);
}

TEST_F(LinkScreens, ConnectionScreenShowsCom2AndTheStatusText) {
    link.comPort = 1;
    state.serialPort.portIndex = 1;
    std::string port, status;
    std::uint8_t attr = 0;
    set->onLine = [&](FakeSet& s, const std::string&) {
        port = modelRow(8, 23, 55);
        attr = cellAt(ui, 23, 8).attr;
        status = modelRow(25);
        s.answer("S0OK");
    };
    connectSet(link, 26, 1);
    EXPECT_EQ(port.substr(0, 17), "  Port    : COM 2");
    EXPECT_EQ(attr, 0x4F);  // the alert colours: white on red
    EXPECT_NE(status.find("liaison avec la eeprom"), std::string::npos);
    EXPECT_EQ(set->openedPaths, (Lines{"/dev/fake1"}));
}

TEST_F(LinkScreens, EscEndsTheCallingWithoutConnection) {
    fillScreen();
    set->onLine = [](FakeSet&, const std::string&) {};  // a set that never answers
    term.pause(2000).press(keys::Esc);
    connectSet(link, 26, 1);
    EXPECT_FALSE(state.linkConnected);
    EXPECT_TRUE(state.linkAborted);
    // About every 25 ms for the 2 s the Esc came after the first call, and
    // once more in the pass that saw it.
    EXPECT_NEAR(static_cast<double>(set->lines.size()), 2000 / 25.0 + 1, 3);
    EXPECT_EQ(ui.cells, before);
}

TEST_F(LinkScreens, PortThatCannotBeOpenedIsExplained) {
    struct Case {
        SerialFault fault;
        std::string path;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {SerialFault::permission, "/dev/fake0", "Accès refusé au port COM 1",
         "/dev/fake0 : ajoutez-vous au groupe dialout"},
        {SerialFault::missing, "/dev/fake0", "Port COM 1 introuvable", "/dev/fake0 n'existe pas"},
        {SerialFault::busy, "/dev/fake0", "Port COM 1 occupé",
         "/dev/fake0 est utilisé par un autre programme"},
        {SerialFault::notSerial, "/dev/fake0", "Port COM 1 inutilisable",
         "/dev/fake0 n'est pas un port série"},
    };
    for (const Case& c : cases) {
        set->openFault = c.fault;
        untilAlert([&] { connectSet(link, 26, 1); });
        expectAlert(15, 5, c.first, c.second);
    }
}

TEST_F(LinkScreens, NoSerialPortAtAllIsExplained) {
    // What openPort leaves when neither the command line nor the machine
    // gives a device (the machine running the test may well have one).
    state.serialPort.devicePath.clear();
    state.serialPort.fault = SerialFault::missing;
    untilAlert([&] { reportPortFault(link); });
    expectAlert(15, 5, "Aucun port série pour COM 1",
                "Branchez l'adaptateur ou lancez kt3prog --com1 <port>");
}

// ---------------------------------------------------------------- programming

class Programming : public LinkScreens {
  protected:
    Programming() {
        for (std::size_t i = 0; i < kImageSize; ++i)
            image.bytes()[i] = static_cast<std::uint8_t>(i * 13 + 1);
        decodeImage(image, settings);
        encodeImage(settings, image);  // what the programming will send
        openPort(state.serialPort);
    }
};

TEST_F(Programming, SendsTheWholeImageAsOneHundredSixtyRecords) {
    fillScreen();
    std::vector<std::string> window;
    std::string status;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        if (line == "S9FIN") {
            for (int y = 4; y <= 8; ++y) window.push_back(modelRow(y, 24, 52));
            status = modelRow(25);
        }
        s.actLikeASet(line);
    };
    programmingScreen(link, 30, 3);

    const Lines sent = set->texts();
    ASSERT_EQ(sent.size(), 162u);
    EXPECT_EQ(sent.front(), "S0PROG");
    EXPECT_EQ(sent.back(), "S9FIN");
    for (int i = 0; i < 160; ++i) {
        const std::uint16_t address = static_cast<std::uint16_t>(0xAE00 + 16 * i);
        EXPECT_EQ(sent[static_cast<std::size_t>(i + 1)],
                  dataRecord(address, image.bytes().subspan(16u * static_cast<unsigned>(i), 16)));
        EXPECT_EQ(sent[static_cast<std::size_t>(i + 1)].size(), 42u);  // + CR: 43
    }
    EXPECT_EQ(set->memory, image);
    // RTS up while each line went out, down afterwards.
    for (const auto& l : set->lines) EXPECT_TRUE(l.rtsWhileSent) << l.text;
    EXPECT_FALSE(set->rts);

    // Window x - 5 .. x + 21 on rows y + 2 .. y + 4, one dot per three records.
    ASSERT_EQ(window.size(), 5u);
    EXPECT_EQ(window[0], "\xC9" + std::string(27, '\xCD') + "\xBB");
    EXPECT_EQ(window[1], "\xBAprogrammation en cours     \xBA");
    EXPECT_EQ(window[2], "\xBA" + std::string(27, '.') + "\xBA");
    EXPECT_EQ(window[3], "\xBA" + std::string(26, '.') + " \xBA");
    EXPECT_NE(status.find("Esc : abandon de la programmation"), std::string::npos);
    EXPECT_EQ(window[4], "\xC8" + std::string(27, '\xCD') + "\xBC");
    EXPECT_EQ(state.linkAborted, false);
    EXPECT_EQ(ui.cells, before);  // no message at the end
}

TEST_F(Programming, StatusTextHighlightsEsc) {
    std::string status;
    std::uint8_t escAttr = 0, textAttr = 0;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        if (line == "S0PROG") {
            status = modelRow(25);
            const int at = static_cast<int>(status.find("Esc")) + 1;
            escAttr = cellAt(ui, at, 25).attr;
            textAttr = cellAt(ui, at + 5, 25).attr;
        }
        s.actLikeASet(line);
    };
    programmingScreen(link, 30, 3);
    EXPECT_EQ(escAttr, 0x1B);   // light cyan on blue
    EXPECT_EQ(textAttr, 0x1E);  // yellow on blue
}

TEST_F(Programming, FailedConsistencyRuleStopsBeforeAnything) {
    int checks = 0;
    state.consistencyChecks = [&] {
        ++checks;
        return false;
    };
    programmingScreen(link, 30, 3);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(state.checksPassed);
    EXPECT_TRUE(set->lines.empty());
}

TEST_F(Programming, LateAnswerToAConnectionCallIsNotTakenForTheProgAnswer) {
    set->answer("S0OK", 0);                             // the set answered one more connection call
    pauseLink(link, 5);                                 // and it has arrived
    set->onLine = [](FakeSet&, const std::string&) {};  // then nothing more
    untilAlert([&] { programmingScreen(link, 30, 3); });
    expectAlert(15, 5, "Echec", "dans la liaison");
    EXPECT_EQ(set->texts(), (Lines{"S0PROG"}));
}

TEST_F(Programming, NegativeAnswersWaitForEscAndNothingIsSentTwice) {
    set->onLine = [](FakeSet& s, const std::string& line) {
        s.answer(line.starts_with("S1") ? "S0NOOK" : "S0OK");
    };
    term.pause(1000).press(keys::Esc);
    untilAlert([&] { programmingScreen(link, 30, 3); });
    const Lines sent = set->texts();
    ASSERT_EQ(sent.size(), 162u);  // every record once, then the end
    std::set<std::string> distinct(sent.begin() + 1, sent.end() - 1);
    EXPECT_EQ(distinct.size(), 160u);
    EXPECT_EQ(sent.back(), "S9FIN");
    // The first record's wait lasted until the Esc.
    EXPECT_GE(set->lines[2].atMs, set->lines[1].atMs + 900);
    EXPECT_TRUE(state.linkAborted);
    expectAlert(15, 5, "Programmation abandonnée", "Le poste doit être reprogrammé");
}

TEST_F(Programming, EscSendsTheRestThenSaysTheSetMustBeProgrammedAgain) {
    // The set may need the whole exchange to leave its programming mode:
    // the rest goes without waiting, then "S9FIN", and only then the word
    // that the set holds half a configuration.
    std::uint64_t escAt = 0;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        if (state.linkAborted && escAt == 0) escAt = clock.nowMs();
        s.actLikeASet(line);
    };
    term.pause(500).press(keys::Esc);
    untilAlert([&] { programmingScreen(link, 30, 3); });
    expectAlert(15, 5, "Programmation abandonnée", "Le poste doit être reprogrammé");
    const Lines sent = set->texts();
    ASSERT_EQ(sent.size(), 162u);
    EXPECT_EQ(sent.back(), "S9FIN");
    EXPECT_EQ(tunesPlayed(), 1);
    // Back to back after the Esc: 43 characters on the wire, no answer awaited.
    const std::size_t after = static_cast<std::size_t>(
        std::find_if(set->lines.begin(), set->lines.end(),
                     [&](const FakeSet::SentLine& l) { return l.atMs >= escAt; }) -
        set->lines.begin());
    ASSERT_LT(after + 2, sent.size());
    EXPECT_LE(set->lines[after + 2].atMs - set->lines[after + 1].atMs, 46u);
}

TEST_F(Programming, TheSetsConfirmationEndsTheProgrammingAtOnce) {
    // "S9FIN" answered in 2 ms: the first of the ten 100 ms pauses sees it,
    // and nothing waits out the rest of the second.
    fillScreen();
    programmingScreen(link, 30, 3);
    ASSERT_FALSE(set->lines.empty());
    ASSERT_EQ(set->lines.back().text, "S9FIN");
    EXPECT_LE(clock.nowMs(), set->lines.back().atMs + 105);
    EXPECT_EQ(ui.cells, before);
}

TEST_F(Programming, EndRefusedOrNeverConfirmedIsALinkFailure) {
    for (const std::string answer : {"S0NOOK", ""}) {
        set->lines.clear();
        set->onLine = [answer](FakeSet& s, const std::string& line) {
            if (line != "S9FIN")
                s.actLikeASet(line);
            else if (!answer.empty())
                s.answer(answer);
        };
        untilAlert([&] { programmingScreen(link, 30, 3); });
        expectAlert(15, 5, "Echec", "dans la liaison");
        ASSERT_EQ(set->lines.size(), 162u) << answer;
        // The set was given the whole second to confirm.
        EXPECT_GE(clock.nowMs(), set->lines.back().atMs + 1000) << answer;
    }
}

TEST_F(Programming, ModemLineThatCannotBeSetIsReported) {
    set->modemFault = SerialFault::failed;
    set->modemError = 71;  // EPROTO: the adapter refused the request
    set->modemFaultAfterLines = 5;
    untilAlert([&] { programmingScreen(link, 30, 3); });
    expectAlert(15, 5, "Port COM 1 inutilisable", "/dev/fake0 : erreur système 71");
    EXPECT_EQ(set->lines.size(), 5u);
    EXPECT_TRUE(state.linkAborted);
}

// ---------------------------------------------------------------- reading

class Reading : public LinkScreens {
  protected:
    Reading() {
        for (std::size_t i = 0; i < kImageSize; ++i)
            set->memory.bytes()[i] = static_cast<std::uint8_t>((i * 31 + 7) % 253 + 1);
        openPort(state.serialPort);
    }
};

TEST_F(Reading, CompletedReadingIsDecodedAndForgetsTheFile) {
    fillScreen();
    int titleRedrawn = 0;
    state.configurationRead = [&] { ++titleRedrawn; };
    std::vector<std::string> window;
    int oks = 0;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        if (line == "S0OK" && ++oks == 160)
            for (int y = 4; y <= 8; ++y) window.push_back(modelRow(y, 26, 47));
        s.actLikeASet(line);
    };
    readingScreen(link, 30, 3);

    EXPECT_EQ(image, set->memory);
    Settings expected;
    decodeImage(set->memory, expected);
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(titleRedrawn, 1);
    EXPECT_TRUE(state.readingFinished);
    // Window x - 3 .. x + 16, rows y + 2 .. y + 4; a dot per four records:
    // the fortieth fills the last cell and scrolls the window up.
    ASSERT_EQ(window.size(), 5u);
    EXPECT_EQ(window[1], "\xBA" + std::string(20, '.') + "\xBA");
    EXPECT_EQ(window[2], "\xBA" + std::string(20, '.') + "\xBA");
    EXPECT_EQ(window[3], "\xBA" + std::string(20, ' ') + "\xBA");
    EXPECT_EQ(ui.cells, before);
}

TEST_F(Reading, WrongChecksumFailsAndDecodesNothing) {
    std::vector<std::string> records = set->readRecords();
    std::string& bad = records[3];
    bad[bad.size() - 1] = bad.back() == 'A' ? 'B' : 'A';
    set->readLines = records;
    const Settings untouched = settings;
    int titleRedrawn = 0;
    state.configurationRead = [&] { ++titleRedrawn; };
    untilAlert([&] { readingScreen(link, 30, 3); });
    expectAlert(15, 5, "Echec", "dans la liaison");
    ASSERT_FALSE(set->lines.empty());
    EXPECT_EQ(set->lines.back().text, "S0NOOK");
    EXPECT_EQ(settings, untouched);
    EXPECT_EQ(titleRedrawn, 0);
    EXPECT_EQ(image.byte(0xAE00), set->memory.byte(0xAE00));  // earlier records stay
    EXPECT_EQ(image.byte(0xAE30), 0);
}

TEST_F(Reading, EndWithARecordMissingFailsAndDecodesNothing) {
    // "S9" after 159 records: one left out, or one sent twice in place of
    // another. What the image holds is the set's and the old image mixed.
    const std::vector<std::string> full = set->readRecords();
    std::vector<std::string> skipped = full;
    skipped.erase(skipped.begin() + 70);
    std::vector<std::string> twice = full;
    twice[71] = twice[70];
    int titleRedrawn = 0;
    state.configurationRead = [&] { ++titleRedrawn; };
    const Settings untouched = settings;
    for (const auto& records : {skipped, twice}) {
        set->readLines = records;
        set->lines.clear();
        untilAlert([&] { readingScreen(link, 30, 3); });
        expectAlert(15, 5, "Echec", "dans la liaison");
        ASSERT_FALSE(set->lines.empty());
        EXPECT_EQ(set->lines.back().text, "S0OK");  // the set ended it with "S9"
        EXPECT_EQ(settings, untouched);
        EXPECT_EQ(titleRedrawn, 0);
    }
}

// ---------------------------------------------------------------- verification

class Verification : public LinkScreens {
  protected:
    Verification() {
        for (std::size_t i = 0; i < kImageSize; ++i)
            image.bytes()[i] = static_cast<std::uint8_t>(i * 17 + 5);
        set->memory = image;
        openPort(state.serialPort);
    }
};

TEST_F(Verification, SetsOwnAreasAreNotCompared) {
    fillScreen();
    for (std::size_t a : {0xB600u, 0xB67Eu, 0xB6F7u, 0xB7F8u, 0xB7FFu}) set->memory.setByte(a, 0);
    const EepromImage edited = image;
    verifySet(link, 30, 3);
    // The last screen the terminal showed: the success window for 2 s.
    EXPECT_EQ(shownRow(5, 25, 48), cp("  vérification réussie  "));
    EXPECT_EQ(term.attribute(25, 5), 0x70);
    EXPECT_EQ(image, edited);
    EXPECT_EQ(state.readBackImage, set->memory);
    EXPECT_EQ(ui.cells, before);
}

TEST_F(Verification, SuccessStaysTwoSeconds) {
    std::uint64_t lastLine = 0;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        lastLine = clock.nowMs();
        s.actLikeASet(line);
    };
    verifySet(link, 30, 3);
    EXPECT_GE(clock.nowMs(), lastLine + 2000);
    EXPECT_LE(clock.nowMs(), lastLine + 2100);
}

TEST_F(Verification, DifferenceAsksToProgramAgain) {
    for (std::size_t a : {0xAE00u, 0xB5FFu, 0xB6F8u, 0xB7F7u}) {
        set->memory = image;
        set->memory.setByte(a, static_cast<std::uint8_t>(image.byte(a) ^ 1));
        set->lines.clear();
        untilAlert([&] { verifySet(link, 30, 3); });
        expectAlert(15, 10, "Mauvaise programmation", "Recommencez");
    }
}

TEST_F(Verification, RecordRefusedEndsInTheFailureBox) {
    std::vector<std::string> window;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        if (line == "S0LECTURE") {
            for (int y = 4; y <= 7; ++y) window.push_back(modelRow(y, 24, 49));
            s.answer("S0OK");
            s.answer("S2 garbage");
        } else {
            s.actLikeASet(line);
        }
    };
    untilAlert([&] { verifySet(link, 30, 3); });
    expectAlert(15, 5, "Echec", "dans la liaison");
    ASSERT_FALSE(set->lines.empty());
    EXPECT_EQ(set->lines.back().text, "S0NOOK");
    ASSERT_EQ(window.size(), 4u);
    EXPECT_EQ(window[1], "\xBA" + cp(" Vérification en cours  ") + "\xBA");
    EXPECT_EQ(window[2], "\xBA" + std::string(24, ' ') + "\xBA");
    EXPECT_EQ(window[3], "\xC8" + std::string(24, '\xCD') + "\xBC");
}

TEST_F(Verification, RecordMissingIsNoSuccessWhateverAnEarlierReadingLeft) {
    verifySet(link, 30, 3);
    ASSERT_EQ(state.readBackImage, image);
    // The set now holds something else at 0xAE40..0xAE4F and leaves that
    // record out: the earlier reading's bytes must not stand in for it.
    for (std::size_t a = 0xAE40; a < 0xAE50; ++a)
        set->memory.setByte(a, static_cast<std::uint8_t>(~image.byte(a)));
    std::vector<std::string> records = set->readRecords();
    records.erase(records.begin() + 4);
    set->readLines = records;
    untilAlert([&] { verifySet(link, 30, 3); });
    expectAlert(15, 5, "Echec", "dans la liaison");
    EXPECT_EQ(state.readBackImage.byte(0xAE40), 0);
    EXPECT_EQ(state.readBackImage.byte(0xAE50), image.byte(0xAE50));
}

// ---------------------------------------------------------------- link failures

// Each exchange against each way the link can fail: what the technician is
// told, and that the next exchange, the fault gone, works.
enum class Exchange { programming, reading, verification };

struct Message {
    const char* first = nullptr;  // nullptr: nothing is shown
    const char* second = nullptr;
};
constexpr Message kLinkFailure{"Echec", "dans la liaison"};
constexpr Message kDeviceGone{"Liaison interrompue sur COM 1",
                              "/dev/fake0 a disparu (adaptateur débranché ?)"};
constexpr Message kAbandoned{"Programmation abandonnée", "Le poste doit être reprogrammé"};
constexpr Message kNothing{};

class LinkFailures;
using Plant = void (*)(LinkFailures&);

struct FailureCase {
    const char* name;
    Exchange exchange;
    Plant plant;
    Message shown;
    bool aborted;       // what the menu is told
    int linesSent = 0;  // 0: not checked
    const char* lastSent = nullptr;
};

// Named in a failure's message instead of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkFailures : public LinkScreens, public ::testing::WithParamInterface<FailureCase> {
  protected:
    LinkFailures() {
        for (std::size_t i = 0; i < kImageSize; ++i)
            image.bytes()[i] = static_cast<std::uint8_t>(i * 13 + 1);
        decodeImage(image, settings);
        encodeImage(settings, image);  // what a programming sends
        set->memory = image;           // what a verification finds
        openPort(state.serialPort);
    }

    void run(Exchange exchange) {
        using Screen = void (*)(RadioLink&, int, int);
        constexpr Screen screens[] = {programmingScreen, readingScreen, verifySet};
        screens[static_cast<int>(exchange)](link, 30, 3);
    }

  public:
    // The faults, planted before the exchange starts.
    static void silentSet(LinkFailures& t) {
        t.set->onLine = [](FakeSet&, const std::string&) {};
    }
    static void refusesTheOpening(LinkFailures& t) {
        t.set->onLine = [](FakeSet& s, const std::string& line) {
            if (line == "S0PROG" || line == "S0LECTURE")
                s.answer("S0NOOK");
            else
                s.actLikeASet(line);
        };
    }
    // A character of the fourth record changed on its way to the set: it
    // refuses it, and the program waits for a positive answer until Esc.
    static void recordCorruptedToTheSet(LinkFailures& t) {
        int records = 0;
        t.set->onLine = [records](FakeSet& s, const std::string& line) mutable {
            std::string seen = line;
            if (line.starts_with("S1") && ++records == 4) seen[10] = seen[10] == '0' ? '1' : '0';
            s.actLikeASet(seen);
        };
        t.term.pause(1000).press(keys::Esc);
    }
    static void recordCorruptedFromTheSet(LinkFailures& t) {
        std::vector<std::string> records = t.set->readRecords();
        records[3].back() = records[3].back() == '0' ? '1' : '0';
        t.set->readLines = records;
    }
    static void escWhileTheSetWorks(LinkFailures& t) { t.term.pause(500).press(keys::Esc); }
    static void escWhileTheSetIsSilent(LinkFailures& t) {
        t.set->onLine = [](FakeSet& s, const std::string& line) {
            if (line == "S0LECTURE") s.answer("S0OK");  // and then nothing
        };
        t.term.pause(500).press(keys::Esc);
    }
    static void deviceGoneAfterTenLines(LinkFailures& t) { t.set->goneAfterLines = 10; }
};

const FailureCase kFailureCases[] = {
    {"ProgrammingSilentSet", Exchange::programming, LinkFailures::silentSet, kLinkFailure, false, 1,
     "S0PROG"},
    {"ProgrammingNook", Exchange::programming, LinkFailures::refusesTheOpening, kLinkFailure, false,
     1, "S0PROG"},
    {"ProgrammingBadChecksum", Exchange::programming, LinkFailures::recordCorruptedToTheSet,
     kAbandoned, true, 162, "S9FIN"},
    {"ProgrammingEsc", Exchange::programming, LinkFailures::escWhileTheSetWorks, kAbandoned, true,
     162, "S9FIN"},
    {"ProgrammingDeviceGone", Exchange::programming, LinkFailures::deviceGoneAfterTenLines,
     kDeviceGone, true, 10},
    {"ReadingSilentSet", Exchange::reading, LinkFailures::silentSet, kLinkFailure, false, 1,
     "S0LECTURE"},
    {"ReadingNook", Exchange::reading, LinkFailures::refusesTheOpening, kLinkFailure, false, 1,
     "S0LECTURE"},
    {"ReadingBadChecksum", Exchange::reading, LinkFailures::recordCorruptedFromTheSet, kLinkFailure,
     true, 5, "S0NOOK"},
    {"ReadingEsc", Exchange::reading, LinkFailures::escWhileTheSetIsSilent, kLinkFailure, true, 1,
     "S0LECTURE"},
    {"ReadingDeviceGone", Exchange::reading, LinkFailures::deviceGoneAfterTenLines, kDeviceGone,
     true, 10},
    {"VerificationSilentSet", Exchange::verification, LinkFailures::silentSet, kLinkFailure, false,
     1, "S0LECTURE"},
    {"VerificationNook", Exchange::verification, LinkFailures::refusesTheOpening, kLinkFailure,
     false, 1, "S0LECTURE"},
    {"VerificationBadChecksum", Exchange::verification, LinkFailures::recordCorruptedFromTheSet,
     kLinkFailure, true, 5, "S0NOOK"},
    {"VerificationEsc", Exchange::verification, LinkFailures::escWhileTheSetIsSilent, kNothing,
     true, 1, "S0LECTURE"},
    {"VerificationDeviceGone", Exchange::verification, LinkFailures::deviceGoneAfterTenLines,
     kDeviceGone, true, 10},
};

TEST_P(LinkFailures, SaysWhatHappenedAndTheNextExchangeWorks) {
    const FailureCase& c = GetParam();
    fillScreen();
    c.plant(*this);
    if (c.shown.first == nullptr) {
        run(c.exchange);
        EXPECT_EQ(ui.cells, before);  // not a word, and the screen as it was
    } else {
        untilAlert([&] { run(c.exchange); });
        expectAlert(15, 5, c.shown.first, c.shown.second);
    }
    EXPECT_EQ(state.linkAborted, c.aborted);
    if (c.linesSent > 0) {
        EXPECT_EQ(set->lines.size(), static_cast<std::size_t>(c.linesSent));
    }
    if (c.lastSent != nullptr) {
        ASSERT_FALSE(set->lines.empty());
        EXPECT_EQ(set->lines.back().text, c.lastSent);
    }

    // The fault gone, the same exchange goes through to its end.
    set->onLine = [](FakeSet& s, const std::string& line) { s.actLikeASet(line); };
    set->readLines.clear();
    set->plugBackIn();
    set->lines.clear();
    const EepromImage edited = image;
    if (c.exchange == Exchange::programming) set->memory = EepromImage{};
    if (c.exchange == Exchange::reading) image = EepromImage{};
    EXPECT_NO_THROW(run(c.exchange)) << term.screenText();
    EXPECT_FALSE(state.linkAborted);
    ASSERT_FALSE(set->lines.empty());
    EXPECT_EQ(set->memory, edited);
    EXPECT_EQ(image, edited);
    const bool verified = state.setMatchesImage.value_or(false);
    EXPECT_EQ(verified, c.exchange == Exchange::verification);
    EXPECT_TRUE(term.scriptDone());
}

INSTANTIATE_TEST_SUITE_P(EveryExchangeAndFault, LinkFailures, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- the menu

TEST_F(Reading, MenuItemsRunAtTheirPositionAndKeepTheMenuOpen) {
    const std::vector<std::string> items = {cp("Programmation"), cp("Lecture"), cp("Vérification")};
    PullDownMenu menu(ui);
    std::string windowRow;
    int oks = 0;
    set->onLine = [&](FakeSet& s, const std::string& line) {
        if (line == "S0LECTURE") windowRow = modelRow(6, 27, 46);  // item 2 at row 4: window row 6
        if (line == "S0OK") ++oks;
        s.actLikeASet(line);
    };
    term.press({keys::Down, keys::Enter}).pause(60000).press(keys::Esc);
    runPullDown(
        menu, 30, 3, items, [&](int item) { return eepromMenuHandler(link, menu, item); }, {},
        ui.menuColours);
    EXPECT_EQ(windowRow, "lecture en cours    ");
    EXPECT_EQ(oks, 160);
    EXPECT_TRUE(term.scriptDone());
}

}  // namespace
}  // namespace kt3::test
