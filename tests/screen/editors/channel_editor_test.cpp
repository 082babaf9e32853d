// The channel plan editor as the technician meets it under "Canaux": one
// channel modified field by field, a band of channels set in one go, and
// the list of the channels.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/channel_editor.h"
#include "editors/channel_list.h"
#include "editors/channel_window.h"
#include "editors/editor_state.h"
#include "model/channel_plan.h"
#include "screen/ui/picker_fixture.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3::test {
namespace {

// "Canaux" where the settings menus open it: its items at column 23, rows
// 3 to 5. From there the number boxes lie on row 6 (one channel) or 7 (a
// band) from column 18, the fields' list at column 6 from row 8.
constexpr int kChannelsColumn = 23, kChannelsRow = 3;
constexpr int kFieldsColumn = 6, kFieldsRow = 8;
constexpr std::uint8_t kBlackOnWhite = 0x70;
constexpr int kErrorTuneHighHz = 782;

// Keys as typed: "\r" is Enter, "\033" Esc.
class Script {
  public:
    // The cast through unsigned char keeps bytes from 0x80 up positive as key codes where char is
    // signed. One byte makes one key.
    Script& type(std::string_view text) {
        for (const char c : text) steps_.push_back({static_cast<unsigned char>(c), 0});
        return *this;
    }
    Script& press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) steps_.push_back({key, 0});
        return *this;
    }
    // Field `item` chosen from the first one: Down item - 1 times, Enter.
    Script& field(int item) { return press(keys::Down, item - 1).press(keys::Enter); }
    // A key, then a pause long enough for the list's type-ahead flush.
    Script& slowly(int key) {
        steps_.push_back({key, 150});
        return *this;
    }
    // The number of keys so far: the shot taken when the next one is read.
    std::size_t here() const { return steps_.size(); }

    void feed(HeadlessTerminal& term) const {
        for (const Step& s : steps_) {
            term.press(s.key);
            if (s.pauseMs > 0) term.pause(s.pauseMs);
        }
    }

  private:
    struct Step {
        int key;
        int pauseMs;
    };
    std::vector<Step> steps_;
};

// "Modification canal" on a channel, or "Bande de canaux", already chosen.
Script modify(std::string_view channel) {
    // The last Enter belongs to a number shorter than the three places of the box. A three-digit
    // number ends the entry by itself, and the Enter would then go to whatever opens next; the
    // tests use "1" to "12".
    Script s;
    s.press(keys::Enter).type(channel).press(keys::Enter);
    return s;
}
// The caller types its own Enters, since a full box ends by itself. In "10\r3\r12500" the start
// and the count need one, while 12500 fills the five places of the spacing; in "15060\r" the first
// three digits are the start and 60 is the count.
Script band(std::string_view keys) {
    Script s;
    s.press(keys::Enter).type(keys);
    return s;
}

Channel emptyChannel() {
    Channel c;
    c.txCoarse = c.rxCoarse = kNoFrequency;
    c.ctcssTx = c.ctcssRx = kNoCtcss;
    c.power = 3;
    return c;
}

// Channels 1 to 6 defined, 450 MHz up and 460 MHz down.
Settings channelPlan() {
    Settings s;
    for (Channel& c : s.channels) c = emptyChannel();
    const Frequency frequencies[] = {{4501, 0},   {4501, 125}, {4501, 250},
                                     {4501, 375}, {4601, 0},   {4601, 125}};
    for (std::size_t n = 1; n <= 6; ++n) {
        Channel& c = s.channels[n];
        // A frequency is split into tenths of a MHz and a fine part in units of 100 Hz: channel 2
        // has 4501 and 125, which is 450,1125 MHz. Adding 100 tenths puts the receive side 10 MHz
        // higher.
        c.txCoarse = frequencies[n - 1].tenths;
        c.txFine = frequencies[n - 1].fine;
        c.rxCoarse = static_cast<std::uint16_t>(c.txCoarse + 100);
        c.rxFine = c.txFine;
        c.defined = true;
        c.scanned = n <= 4;
    }
    // These totals are set by hand and must agree with the channels above. The editor works them
    // out again when an item ends, so a wrong start value would show up as a change in the tests
    // that compare whole Settings.
    s.highestChannel = 6;
    s.channelDigits = 1;
    s.symbolTable[kSymbolChannel].mandatory = true;
    return s;
}

class ChannelEditorTest : public RecordingUiTest {
  protected:
    // Settings and state live for the whole test, so a second run starts from what the first one
    // left unless the test puts them back.
    Settings settings = channelPlan();
    EditorState state;
    CellGrid before{};

    // The letters move on by 3 from column to column and by 1 from row to row, so cells given back
    // one place off no longer match; (1, 1) gets 'e' with attribute 6. The mask 0x7F keeps the
    // attribute's top bit clear.
    void SetUp() override {
        // Something under every window, so that what a window gives back shows.
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x * 3 + y) % 26),
                        static_cast<std::uint8_t>((x + y * 5) & 0x7F));
        before = ui.cells;
    }

    // The "Canaux" list open on `item`; the script chooses it and leaves
    // what it opened, then Esc closes "Canaux" too.
    void run(int item, const Script& script) {
        // The recorder goes on collecting across runs, one shot for each key read. Remembering
        // where this run begins lets seen() take the indices that here() gave, even in a test that
        // runs the menu several times.
        firstShot_ = recorder.shots.size();
        script.feed(term);
        term.press(keys::Esc);
        PickList channels(ui);
        const MenuTable table(kChannelsEntries);
        runPickList(
            channels, kChannelsColumn, kChannelsRow, table,
            [&](int chosen) {
                EditorContext editor{ui, settings, state, channels, nullptr};
                return channelsMenuHandler(editor, chosen);
            },
            item);
        EXPECT_TRUE(term.scriptDone()) << term.keysLeft() << " keys left unread";
        // Every window the editor opened has given its cells back.
        EXPECT_TRUE(ui.cells == before) << shotScreen(ui.cells);
    }

    // The screen when key i of the last run's script was read.
    const CellGrid& seen(std::size_t i) const { return shot(firstShot_ + i); }

    // Counts over the terminal's whole sound log, so tests with several runs compare two readings.
    // The division takes five sounds of this pitch as one tune: 15 of them are 3 tunes, and a
    // remainder is dropped.
    int errorTunes() const {
        const auto& sounds = term.sounds();
        return static_cast<int>(
                   std::count_if(sounds.begin(), sounds.end(),
                                 [](const SoundEvent& e) { return e.hz == kErrorTuneHighHz; })) /
               5;
    }

    // Row `row` of the channel window in a shot.
    static std::string channelRow(const CellGrid& shot, int row) {
        // Row 1 is the first interior row, with the channel's number. shotText takes the row
        // before the columns, whereas shotAttr takes the column first.
        return shotText(shot, kChannelWindow.top + row - 1, kChannelWindow.left,
                        kChannelWindow.right);
    }

  private:
    std::size_t firstShot_ = 0;
};

// A text padded with blanks to a width.
std::string padded(const std::string& utf8, std::size_t width) {
    // The width is counted in CP437 bytes, one per screen cell, because UTF-8 spends two bytes on
    // a letter such as é: "Numéro de canal : " is 19 bytes but 18 cells and gets 6 blanks to reach
    // 24. A longer text comes back uncut.
    std::string s = utf8;
    const std::size_t shown = utf8ToCp437(utf8).size();
    if (shown < width) s.append(width - shown, ' ');
    return s;
}

// The status row with its highlighted runs in brackets, centring blanks
// left out.
std::string status(const CellGrid& shot) {
    constexpr std::uint8_t highlighted = 0x1B;
    std::string bytes;
    bool lit = false;
    for (int x = 1; x <= kScreenColumns; ++x) {
        // A bracket goes in wherever the colour changes between two cells, so "Esc" highlighted
        // and followed by a colon reads as [Esc]:. The index 24 * 80 is the start of row 25, the
        // status row.
        const auto& cell = shot[static_cast<std::size_t>(24 * 80 + x - 1)];
        if ((cell.attr == highlighted) != lit) {
            lit = !lit;
            bytes.push_back(lit ? '[' : ']');
        }
        bytes.push_back(static_cast<char>(cell.ch));
    }
    std::string text = cp437ToUtf8(bytes);
    // On a blank row the first search finds nothing and the erase empties the string; the second
    // then gets npos, whose + 1 is 0, so the result is "" and not an error.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// --- The channel window ---------------------------------------------------

TEST_F(ChannelEditorTest, ChannelWindowShowsEveryField) {
    struct Case {
        const char* name;
        std::function<void(Channel&)> set;
        int row;
        const char* expected;
    };
    // The fine part is shown in three places after the first decimal, so 1450 with 50 reads
    // 145,0050, and a fine part of 0 gives 450,10 with two decimals. The value 6553 has four
    // digits: its last is cut and 999,9655 remains.
    const Case cases[] = {
        {"number", [](Channel&) {}, 1, "               canal n°7"},
        {"fine part", [](Channel& c) { c.txCoarse = 4501, c.txFine = 125; }, 2,
         "Fréquence d'émission en Mhz   : 450,1125"},
        {"no fine part", [](Channel& c) { c.txCoarse = 4501, c.txFine = 0; }, 2,
         "Fréquence d'émission en Mhz   : 450,10"},
        {"short fine part", [](Channel& c) { c.rxCoarse = 1450, c.rxFine = 50; }, 3,
         "Fréquence de réception en Mhz : 145,0050"},
        {"no transmit frequency", [](Channel& c) { c.txCoarse = kNoFrequency; }, 2,
         "Fréquence d'émission en Mhz   : "},
        {"no transmit CTCSS", [](Channel& c) { c.ctcssTxOn = false, c.ctcssTx = 5; }, 4,
         "Absence du CTCSS en émission."},
        {"transmit CTCSS", [](Channel& c) { c.ctcssTxOn = true, c.ctcssTx = 12; }, 4,
         "CTCSS en émission             : 12"},
        {"CTCSS on, no number yet", [](Channel& c) { c.ctcssTxOn = true, c.ctcssTx = 255; }, 4,
         "CTCSS en émission             : "},
        {"no receive CTCSS", [](Channel& c) { c.ctcssRxOn = false; }, 5,
         "Absence du CTCSS en réception."},
        {"receive CTCSS", [](Channel& c) { c.ctcssRxOn = true, c.ctcssRx = 0; }, 5,
         "CTCSS en réception            : 0"},
        {"2,5 W", [](Channel& c) { c.power = 1; }, 6, "Puissance d'émission          : 2,5 W"},
        {"5 W", [](Channel& c) { c.power = 2; }, 6, "Puissance d'émission          : 5 W"},
        {"10 W", [](Channel& c) { c.power = 3; }, 6, "Puissance d'émission          : 10 W"},
        {"25 W", [](Channel& c) { c.power = 4; }, 6, "Puissance d'émission          : 25 W"},
        {"no power", [](Channel& c) { c.power = 9; }, 6, "Puissance d'émission          : "},
        {"DTMF", [](Channel& c) { c.dtmfDialling = true; }, 7,
         "Numérotation ouverte          : DTMF"},
        {"CCIR", [](Channel& c) { c.dtmfDialling = false; }, 7,
         "Numérotation ouverte          : CCIR"},
        {"shift", [](Channel& c) { c.shiftQuartz = true; }, 8,
         "Présence du SHIFT QUARTZ      : oui"},
        {"no scanning", [](Channel& c) { c.scanned = false; }, 9,
         "Présence du SCANNING          : non"},
        // A strange loaded value is cut, never wrapped into the next row.
        {"odd fine part", [](Channel& c) { c.txCoarse = 9999, c.txFine = 6553; }, 2,
         "Fréquence d'émission en Mhz   : 999,9655"},
    };
    FramedWindow window(ui, kChannelWindow, WindowStyle::information);
    // Last drawn with the longest lines, so that every redraw shows it
    // clears what it does not write.
    Channel& channel = settings.channels[7];
    channel = emptyChannel();
    channel.txCoarse = channel.rxCoarse = 4501;
    channel.txFine = channel.rxFine = 125;
    channel.ctcssTxOn = channel.ctcssRxOn = true;
    channel.ctcssTx = channel.ctcssRx = 37;
    channel.power = 1;
    const Channel longest = channel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel = longest;
        showChannel(window, settings, 199);
        c.set(channel);
        showChannel(window, settings, 7);
        EXPECT_EQ(channelRow(ui.cells, c.row), padded(c.expected, 41));
        EXPECT_EQ(shotAttr(ui.cells, kChannelWindow.right, kChannelWindow.top + c.row - 1),
                  kBlackOnWhite);
    }
    EXPECT_EQ(
        shotText(ui.cells, kChannelWindow.top - 1, kChannelWindow.left - 1, kChannelWindow.left),
        "╔═");
    EXPECT_EQ(shotText(ui.cells, kChannelWindow.bottom + 1, kChannelWindow.right,
                       kChannelWindow.right + 1),
              "═╝");
}

TEST_F(ChannelEditorTest, ChannelWindowRecomputesDefined) {
    FramedWindow window(ui, kChannelWindow, WindowStyle::information);
    Channel& channel = settings.channels[8];
    // Drawing is not a pure read: showChannel writes defined back into the settings, and it takes
    // both frequencies to make it true.
    channel.txCoarse = 4501;
    channel.defined = true;  // one frequency, as decoding counts it
    showChannel(window, settings, 8);
    EXPECT_FALSE(channel.defined);
    channel.rxCoarse = 4601;
    showChannel(window, settings, 8);
    EXPECT_TRUE(channel.defined);
}

// --- One channel ---------------------------------------------------------

TEST_F(ChannelEditorTest, ChannelNumberThenWindowAndFields) {
    Script s;
    s.press(keys::Enter);
    const std::size_t numberBox = s.here();
    // The 0 needs its Enter to be refused, while 200 is complete with its third digit and is
    // refused at once. After both the box is still open, and the 7 is taken.
    s.type("0\r200").type("7\r");  // 200 fills the field
    const std::size_t fields = s.here();
    s.field(1);
    const std::size_t frequency = s.here();
    // The end of the range, 512, is itself refused, and the box stays open for the next entry.
    s.type("512\r");
    const std::size_t refused = s.here();
    s.type("450.1125");
    const std::size_t entered = s.here();
    s.press(keys::Esc);
    run(1, s);

    // The prompt reads as every number prompt: one colon.
    const CellGrid& ask = seen(numberBox);
    EXPECT_EQ(shotText(ask, 6, 17, 42), "│" + padded("Numéro de canal : ", 24) + "│");
    EXPECT_EQ(status(ask), "[Esc] : menu précédent  [E]ntrez un nombre entre [1] et [199]");
    EXPECT_EQ(errorTunes(), 3);  // 0, 200 and 512

    const CellGrid& open = seen(fields);
    EXPECT_EQ(channelRow(open, 1), padded("               canal n°7", 41));
    EXPECT_EQ(channelRow(open, 2), padded("Fréquence d'émission en Mhz   : ", 41));
    EXPECT_EQ(shotText(open, kFieldsRow, kFieldsColumn, kFieldsColumn + 19),
              "Fréquence émission  ");
    EXPECT_EQ(shotText(open, kFieldsRow + 8, kFieldsColumn, kFieldsColumn + 19),
              "Suppression canal   ");
    EXPECT_EQ(shotText(open, 6, 18, 37), shotText(seen(0), 6, 18, 37));  // number box closed

    const CellGrid& box = seen(frequency);
    EXPECT_EQ(shotText(box, 10, 4, 42), "│" + padded("Nouvelle fréquence en Mhz : ", 37) + "│");
    EXPECT_EQ(status(box), "[Esc]: menu préc. [E]ntrez un nombre entre [30] et [512]");
    EXPECT_EQ(shotText(seen(refused), 10, 5, 41), padded("Nouvelle fréquence en Mhz : ", 37));

    // The eighth character ends the entry; the window shows it at once.
    EXPECT_EQ(channelRow(seen(entered), 2), padded("Fréquence d'émission en Mhz   : 450,1125", 41));
    EXPECT_EQ(settings.channels[7].txCoarse, 4501);
    EXPECT_EQ(settings.channels[7].txFine, 125);
}

TEST_F(ChannelEditorTest, EscOnTheChannelNumberOpensNothing) {
    Script s;
    s.press(keys::Enter).press(keys::Esc);
    const Settings untouched = settings;
    run(1, s);
    EXPECT_TRUE(settings == untouched);
}

// One answer to one field of channel 2. The keys are typed with the field's question open, change
// makes the expected channel from a copy of the old one, and errorTunes counts the refusals, none
// when left out.
struct FieldCase {
    const char* name;
    int field;
    const char* keys;
    std::function<void(Channel&)> change;  // what the answer does to channel 2
    int errorTunes = 0;
};

// clang-format off
const FieldCase kFieldCases[] = {
    {"transmit frequency", 1, "450,1125",
     [](Channel& c) { c.txCoarse = 4501, c.txFine = 125; }},
    {"receive frequency with a point", 2, "460.1\r",
     [](Channel& c) { c.rxCoarse = 4601, c.rxFine = 0; }},
    {"refused twice, then good", 1, "29,9\r145,001\r145,0125",
     [](Channel& c) { c.txCoarse = 1450, c.txFine = 125; }, 2},
    {"refused, then Esc", 2, "512\r\033", [](Channel&) {}, 1},
    {"Esc", 1, "\033", [](Channel&) {}},
    {"transmit CTCSS", 3, "\r12",
     [](Channel& c) { c.ctcssTxOn = true, c.ctcssTx = 12; }},
    {"receive CTCSS", 4, "\r7\r",
     [](Channel& c) { c.ctcssRxOn = true, c.ctcssRx = 7; }},
    {"CTCSS 38 refused", 3, "\r380\r",
     [](Channel& c) { c.ctcssTxOn = true, c.ctcssTx = 0; }, 1},
    {"CTCSS on, number left", 3, "\r\033", [](Channel& c) { c.ctcssTxOn = true; }},
    {"no CTCSS", 3, "N", [](Channel& c) { c.ctcssTxOn = false, c.ctcssTx = kNoCtcss; }},
    {"CTCSS choice left", 4, "\033", [](Channel&) {}},
    {"25 W", 5, "2", [](Channel& c) { c.power = 4; }},
    {"2,5 W", 5, "\r", [](Channel& c) { c.power = 1; }},
    {"power left", 5, "\033", [](Channel&) {}},
    {"DTMF", 6, "O", [](Channel& c) { c.dtmfDialling = true; }},
    {"shift quartz", 7, "\r", [](Channel& c) { c.shiftQuartz = true; }},
    {"no scanning", 8, "N", [](Channel& c) { c.scanned = false; }},
    {"scanning left", 8, "\033", [](Channel&) {}},
    {"deleted", 9, "O",
     [](Channel& c) { c.txCoarse = c.rxCoarse = kNoFrequency, c.defined = false, c.deleteAnswer = 1; }},
    {"not deleted", 9, "N", [](Channel& c) { c.deleteAnswer = 2; }},
    {"deletion left", 9, "\033", [](Channel& c) { c.deleteAnswer = 3; }},
};
// clang-format on

TEST_F(ChannelEditorTest, EachFieldChangesOnlyItself) {
    // One tone starts on and the other off, so that switching off shows on field 3 and switching
    // on shows on field 4. An unfinished number on field 3 has to leave the 5 in place.
    Channel& channel = settings.channels[2];
    channel.ctcssTxOn = true;
    channel.ctcssTx = 5;
    channel.ctcssRxOn = false;
    channel.ctcssRx = kNoCtcss;
    channel.scanned = true;
    const Settings untouched = settings;
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        settings = untouched;
        const int tunes = errorTunes();
        Script s = modify("2");
        // A two-digit tone fills its box: in "\r380\r" Enter answers OUI, 38 is refused with a
        // tune, and 0 with Enter is taken. The power list opens on "2,5 watts", so Enter gives
        // power 1, while the letter 2 goes on to "25  watts" and gives 4.
        s.field(c.field).type(c.keys).press(keys::Esc);
        run(1, s);

        Settings expected = untouched;
        c.change(expected.channels[2]);
        EXPECT_TRUE(settings.channels[2] == expected.channels[2]);
        EXPECT_TRUE(settings == expected);
        EXPECT_EQ(errorTunes() - tunes, c.errorTunes);
    }
}

TEST_F(ChannelEditorTest, CtcssNumberIsAskedBelowTheChoiceWithTheToneShownOn) {
    // With no number stored, row 4 of the window is blank after the colon as soon as OUI is
    // answered. That tells that the switch is already stored while the number is still being
    // asked.
    settings.channels[2].ctcssTx = kNoCtcss;
    Script s = modify("2");
    s.field(3);
    const std::size_t choice = s.here();
    s.press(keys::Enter);
    const std::size_t number = s.here();
    s.type("12").press(keys::Esc);
    run(1, s);

    // The choice three columns right of and two rows under the field.
    EXPECT_EQ(shotText(seen(choice), 12, 9, 11), "OUI");
    EXPECT_EQ(shotText(seen(choice), 13, 9, 11), "NON");
    // The number five columns left of and one row under "OUI".
    const CellGrid& ask = seen(number);
    EXPECT_EQ(shotText(ask, 15, 3, 27), "│" + padded("Nouveau numéro : ", 23) + "│");
    EXPECT_EQ(status(ask), "[Esc] : menu précédent  [E]ntrez un nombre entre [0] et [37]");
    EXPECT_EQ(channelRow(ask, 4), padded("CTCSS en émission             : ", 41));
    EXPECT_EQ(settings.channels[2].ctcssTx, 12);
}

TEST_F(ChannelEditorTest, PowerListAndQuestionsStandBesideTheField) {
    Script s = modify("2");
    s.field(5);
    const std::size_t powers = s.here();
    s.type("1");
    // The fields' list still stands on field 5 after the answer, so three steps down reach field
    // 8; field(8) would press Down seven times.
    s.press(keys::Down, 3).press(keys::Enter);
    const std::size_t question = s.here();
    s.type("O").press(keys::Esc);
    run(1, s);

    const char* texts[] = {"2,5 watts", "5   watts", "10  watts", "25  watts"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shotText(seen(powers), 14 + i, 9, 17), texts[i]);
    // "Scanning" is the eighth field: the OUI/NON under it at column 21.
    EXPECT_EQ(shotText(seen(question), 17, 21, 23), "OUI");
    EXPECT_EQ(settings.channels[2].power, 3);  // "10  watts" by its first letter
}

TEST_F(ChannelEditorTest, DeletedChannelComesBackWithItsFields) {
    Channel& channel = settings.channels[3];
    channel.ctcssTxOn = true;
    channel.ctcssTx = 9;
    channel.power = 4;
    channel.dtmfDialling = true;
    const Channel kept = channel;

    Script s = modify("3");
    s.field(9).type("O");
    const std::size_t deleted = s.here();
    // Up eight times goes from field 9 back to field 1. Channel 3 had 4501 and 250, which is
    // 450,125: seven characters do not fill the box, so the entry needs its Enter.
    s.press(keys::Up, 8).press(keys::Enter).type("450,125\r");
    s.press(keys::Down).press(keys::Enter).type("460,125\r");
    s.press(keys::Esc);
    run(1, s);

    EXPECT_EQ(channelRow(seen(deleted), 2), padded("Fréquence d'émission en Mhz   : ", 41));
    EXPECT_EQ(channelRow(seen(deleted), 4), padded("CTCSS en émission             : 9", 41));
    Channel expected = kept;
    // Deleting clears the frequencies and leaves tones, power and dialling, so typing the two
    // frequencies again brings the whole channel back. The recorded answer to the deletion
    // question is the one difference.
    expected.deleteAnswer = 1;
    EXPECT_TRUE(channel == expected);
}

TEST_F(ChannelEditorTest, DeletingTheHighestChannelLowersItWhenTheItemEnds) {
    Script s = modify("6");
    s.field(9).type("O").press(keys::Esc);
    run(1, s);
    EXPECT_EQ(settings.highestChannel, 5);
    EXPECT_EQ(settings.channelDigits, 1);

    // And the first channel above 9 brings a second digit.
    Script more = modify("12");
    // Down once is enough for field(2) because the list still rests on field 1. The first run's
    // settings carry over, so the highest channel climbs from 5 to 12 here.
    more.field(1).type("450\r").field(2).type("460\r").press(keys::Esc);
    run(1, more);
    EXPECT_EQ(settings.highestChannel, 12);
    EXPECT_EQ(settings.channelDigits, 2);
    EXPECT_TRUE(settings.symbolTable[kSymbolChannel].mandatory);
}

TEST_F(ChannelEditorTest, NoChannelLeftMakesTheChannelSymbolOptional) {
    // These channels are emptied without the editor, so updateDefined has to be called by hand.
    // highestChannel still says 6, which means that the end of the item must search the channels
    // anew and cannot just lower the old value by one.
    for (std::size_t n = 2; n <= 6; ++n) {
        deleteChannel(settings.channels[n]);
        updateDefined(settings.channels[n]);
    }
    Script s = modify("1");
    s.field(9).type("O").press(keys::Esc);
    run(1, s);
    EXPECT_EQ(settings.highestChannel, 0);
    EXPECT_EQ(settings.channelDigits, 0);
    EXPECT_FALSE(settings.symbolTable[kSymbolChannel].mandatory);
}

// --- A band of channels ----------------------------------------------------

TEST_F(ChannelEditorTest, BandStepsFrequenciesAcrossTheTenth) {
    // Expected tenths and fine parts of the band's three channels. A spacing of 12500 Hz is 125
    // fine units, and 1000 of them carry into the next tenth: 4501 with 875 plus 125 becomes 4502
    // with 0.
    struct Case {
        const char* start;
        Frequency channel10, channel11, channel12;
    };
    // 450,19 would step to 450,2025, on neither raster: refused with the
    // error tune, so 450,175 crosses the tenth instead.
    const Case cases[] = {
        {"450,1\r", {4501, 0}, {4501, 125}, {4501, 250}},
        {"450,19\r450,175\r", {4501, 750}, {4501, 875}, {4502, 0}},
    };
    const Settings untouched = settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        settings = untouched;
        Script s = band("10\r3\r12500");
        // Start 10, count 3 and the spacing come first, then both frequencies are given for the
        // first channel and the others follow from it. Field 2 is one step below field 1, where
        // the list still stands.
        s.field(1).type(c.start).field(2).type("460\r").press(keys::Esc);
        run(2, s);

        const Frequency expected[] = {c.channel10, c.channel11, c.channel12};
        for (std::size_t n = 10; n <= 12; ++n) {
            SCOPED_TRACE(n);
            const Channel& channel = settings.channels[n];
            EXPECT_EQ(channel.txCoarse, expected[n - 10].tenths);
            EXPECT_EQ(channel.txFine, expected[n - 10].fine);
            EXPECT_EQ(channel.rxCoarse, 4600);  // 460,0000 / 460,0125 / 460,0250
            EXPECT_EQ(channel.rxFine, (n - 10) * 125);
            EXPECT_TRUE(channel.defined);
        }
        EXPECT_EQ(settings.channels[13], untouched.channels[13]);
        EXPECT_EQ(settings.highestChannel, 12);
        EXPECT_EQ(settings.channelDigits, 2);
    }
}

TEST_F(ChannelEditorTest, BandDialogsStandUnderTheItem) {
    Script s;
    s.press(keys::Enter);
    const std::size_t start = s.here();
    s.type("10\r");
    const std::size_t count = s.here();
    s.type("3\r");
    const std::size_t spacing = s.here();
    s.type("12,5\r");
    const std::size_t refused = s.here();
    s.type("12500");
    const std::size_t fields = s.here();
    s.press(keys::Esc);
    run(2, s);

    EXPECT_EQ(shotText(seen(start), 7, 17, 42), "│" + padded("Canal de départ : ", 24) + "│");
    EXPECT_EQ(status(seen(start)), "[Esc] : menu précédent  [E]ntrez un nombre entre [1] et [198]");
    // The channel window is open, still empty.
    EXPECT_EQ(channelRow(seen(start), 1), padded("", 41));
    EXPECT_EQ(shotText(seen(count), 7, 18, 41), padded("Nombre de canaux : ", 24));
    EXPECT_EQ(shotText(seen(spacing), 7, 12, 44),
              "│" + padded("Espacement canaux en Hz: ", 31) + "│");
    EXPECT_EQ(status(seen(spacing)), "Espacement canaux en Hz");
    EXPECT_EQ(shotText(seen(refused), 7, 13, 43), padded("Espacement canaux en Hz: ", 31));
    EXPECT_EQ(errorTunes(), 1);
    // The spacing is asked in Hz but kept in units of 100 Hz, so 12500 is stored as 125. The
    // earlier 12,5 was refused and cost the one tune.
    EXPECT_EQ(state.bandSpacing, 125);
    EXPECT_EQ(channelRow(seen(fields), 1), padded("               canal n°10", 41));
    EXPECT_EQ(shotText(seen(fields), kFieldsRow, kFieldsColumn, kFieldsColumn + 17),
              "Fréquence émission");
}

TEST_F(ChannelEditorTest, BandsThatCannotBeAreDropped) {
    struct Case {
        const char* name;
        const char* keys;
    };
    // 150 with a count of 60 would end at channel 209, past 199, so the band is dropped after the
    // count.
    const Case cases[] = {
        {"past channel 199", "15060\r"},  // 150 fills the field
        {"start left", "\033"},
        {"count left", "10\r\033"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = channelPlan();
        Script s = band(c.keys);
        // This index belongs to the Esc that run adds. The shot therefore shows "Canaux" waiting
        // for a key again; a box still open would put its own text on the status row.
        const std::size_t after = s.here();
        run(2, s);
        // Straight back to "Canaux": no spacing asked, no fields listed.
        EXPECT_EQ(status(seen(after)),
                  "[F1]: aide   [Esc]: menu précédent [↑] [↓]: déplacements   [<─┘]: validation");
        EXPECT_EQ(shotText(seen(after), 7, 13, 43), shotText(before, 7, 13, 43));
        EXPECT_TRUE(settings == channelPlan());
    }
}

TEST_F(ChannelEditorTest, BandReachingTheTopOfTheSetsBandIsRefused) {
    // Start 100, count 3 and 95000 Hz: the last channel lies two spacings, 1900 fine units, above
    // the first. From 511,8 that carries one tenth, 5118 to 5119, and leaves 900.
    Script s = band("1003\r95000");
    s.field(1).type("511,9\r511,8\r").press(keys::Esc);
    run(2, s);
    EXPECT_EQ(errorTunes(), 1);                        // 511,9 would end at 512,09
    EXPECT_EQ(settings.channels[102].txCoarse, 5119);  // 511,8 ends at 511,99
    EXPECT_EQ(settings.channels[102].txFine, 900);
}

// Like FieldCase, but the change has to reach three channels alike. Two answers differ from the
// single channel: a tone number left with Esc is expected to change nothing, and a deletion
// records no answer in deleteAnswer.
struct BandFieldCase {
    const char* name;
    int field;
    const char* keys;
    std::function<void(Channel&)> change;  // on each of channels 3 to 5
};

// clang-format off
const BandFieldCase kBandFieldCases[] = {
    {"CTCSS", 3, "\r21", [](Channel& c) { c.ctcssTxOn = true, c.ctcssTx = 21; }},
    {"CTCSS number left", 3, "\r\033", [](Channel&) {}},
    {"no CTCSS", 4, "N", [](Channel& c) { c.ctcssRxOn = false, c.ctcssRx = kNoCtcss; }},
    {"5 W", 5, "5", [](Channel& c) { c.power = 2; }},
    {"DTMF", 6, "O", [](Channel& c) { c.dtmfDialling = true; }},
    {"scanning left with Esc unchanged", 8, "\033", [](Channel&) {}},
    {"DTMF left with Esc unchanged", 6, "\033", [](Channel&) {}},
    {"deleted", 9, "O", [](Channel& c) { c.txCoarse = c.rxCoarse = kNoFrequency, c.defined = false; }},
    {"not deleted", 9, "N", [](Channel&) {}},
};
// clang-format on

TEST_F(ChannelEditorTest, BandFieldsChangeEveryChannelOfTheBand) {
    // The receive tone is switched on so that field 4 has something to switch off, and channel 5,
    // which the plan leaves unscanned, is brought in line with the other two.
    for (std::size_t n = 3; n <= 5; ++n) {
        settings.channels[n].ctcssRxOn = true;
        settings.channels[n].ctcssRx = 4;
        settings.channels[n].scanned = true;
    }
    const Settings untouched = settings;
    for (const BandFieldCase& c : kBandFieldCases) {
        SCOPED_TRACE(c.name);
        settings = untouched;
        Script s = band("3\r3\r\r");
        s.field(c.field).type(c.keys).press(keys::Esc);
        run(2, s);

        Settings expected = untouched;
        for (std::size_t n = 3; n <= 5; ++n) c.change(expected.channels[n]);
        // Just the channels are compared here, with the highest one checked apart: channel 6 lies
        // outside the band, so it stays the highest even when the band is deleted.
        EXPECT_TRUE(settings.channels == expected.channels);
        EXPECT_EQ(settings.highestChannel, 6);
    }
}

TEST_F(ChannelEditorTest, BandEndRecomputesEveryDefinedFlag) {
    // One frequency only: defined as loaded, not as the editor counts it.
    settings.channels[40].txCoarse = 4501;
    settings.channels[40].defined = true;
    settings.highestChannel = 40;
    // The band is left at its first question and changes no channel itself, yet the end of the
    // item still goes through the flags, so highestChannel falls from 40 to 6.
    run(2, band("\033"));
    EXPECT_FALSE(settings.channels[40].defined);
    EXPECT_EQ(settings.highestChannel, 6);
}

// --- The list ----------------------------------------------------------------

TEST_F(ChannelEditorTest, ListLines) {
    settings.channels[7] = emptyChannel();
    settings.channels[7].txCoarse = 1450;  // 145,005 MHz up, nothing down
    settings.channels[7].txFine = 50;
    settings.channels[7].defined = true;  // as loaded: one frequency is enough
    settings.channels[150] = settings.channels[2];
    struct Case {
        std::size_t n;
        std::string line;
    };
    // The gaps fill the transmit column to 13 places, 5 + 8 for 450,1 and 8 + 5 for 450,1125, so
    // that Rx starts at the same column. Unlike the window, the list shows a single decimal when
    // there is no fine part.
    const std::string gap3(3, ' '), gap4(4, ' '), gap5(5, ' '), gap8(8, ' ');
    const Case cases[] = {
        {1, "n°  1:Tx 450,1" + gap8 + "Rx 460,1" + gap4},
        {2, "n°  2:Tx 450,1125" + gap5 + "Rx 460,1125" + gap3},
        {7, "n°  7:Tx 145,0050" + gap5 + "Rx " + gap8 + gap3},
        {8, "n°  8:"},
        {150, "n°150:Tx 450,1125" + gap5 + "Rx 460,1125" + gap3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437ToUtf8(channelListLine(settings, c.n)), c.line) << c.n;

    Script s;
    s.slowly(keys::Enter);
    const std::size_t list = s.here();
    s.slowly(keys::Esc);
    run(3, s);
    const CellGrid& shown = seen(list);
    EXPECT_EQ(shotText(shown, 3, 42, 79), padded("n°  1:Tx 450,1        Rx 460,1", 38));
    EXPECT_EQ(shotText(shown, 22, 42, 79), padded("n° 20:", 38));
    EXPECT_EQ(shotText(shown, 2, 41, 42), "╔═");
    EXPECT_EQ(shotText(shown, 23, 79, 80), "═╝");
    EXPECT_EQ(shotAttr(shown, 79, 22), kBlackOnWhite);
}

TEST_F(ChannelEditorTest, ListScrollsUpToHigherChannelsAndStaysWithin1To180) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int top;
    };
    // Up raises the top channel by 1 and PgUp by 20, so the third case runs 2, 22, 21, 1. Nine
    // pages would reach 181 and stop at 180, where the last of the twenty lines is channel 199.
    const Case cases[] = {
        {"Up", {keys::Up}, 2},
        {"PgUp", {keys::PgUp}, 21},
        {"Up, PgUp, Down, PgDn", {keys::Up, keys::PgUp, keys::Down, keys::PgDn}, 1},
        {"Down from 1", {keys::Down}, 1},
        {"PgDn from 1", {keys::PgDn}, 1},
        {"PgUp nine times", std::vector<int>(9, keys::PgUp), 180},
        {"then Up",
         [] {
             std::vector<int> k(9, keys::PgUp);
             k.push_back(keys::Up);
             return k;
         }(),
         180},
        {"then Down",
         [] {
             std::vector<int> k(9, keys::PgUp);
             k.push_back(keys::Down);
             return k;
         }(),
         179},
        {"other keys ignored", {'x', keys::Enter, keys::Left, keys::Up}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // state is not put back between the cases, and the expected tops count from 1 in each, so
        // opening the list has to start at channel 1 again.
        Script s;
        s.slowly(keys::Enter);
        for (const int k : c.keys) s.slowly(k);
        const std::size_t last = s.here();
        s.slowly(keys::Esc);
        run(3, s);
        EXPECT_EQ(state.listTop, c.top);
        // The number is set right in three places, so 2 has two blanks before it, 21 one and 180
        // none. The bottom line, 19 further down, is at least 20 and needs no one-digit form.
        const std::string label = c.top < 10 ? "n°  " : c.top < 100 ? "n° " : "n°";
        EXPECT_EQ(shotText(seen(last), 3, 42, 47), label + std::to_string(c.top) + ":");
        const int bottom = c.top + 19;
        const std::string bottomLabel = bottom < 100 ? "n° " : "n°";
        EXPECT_EQ(shotText(seen(last), 22, 42, 47), bottomLabel + std::to_string(bottom) + ":");
    }
}

TEST_F(ChannelEditorTest, ListDropsKeysTypedAhead) {
    Script s;
    s.slowly(keys::Enter);
    // Three PgUp keys, two of them already waiting when the first is handled, move the list by one
    // page, from 1 to 21; taken one by one they would reach 61.
    s.press(keys::PgUp).press(keys::PgUp).slowly(keys::PgUp);
    s.slowly(keys::Esc);
    run(3, s);
    EXPECT_EQ(state.listTop, 21);
}

}  // namespace
}  // namespace kt3::test
