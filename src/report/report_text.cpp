/*
 * Builds the configuration report as one string of three pages, each closed by a form feed.
 * configurationReport() calls the writers in print order and they append to one shared
 * ReportWriter, so the order of the calls is the layout. The two displays come from Settings,
 * while the band, the hex dumps, the access code and the frequencies are read from the EEPROM
 * image, so both arguments must describe the same configuration. The dumps are driven by the
 * DumpBlock tables, where a block's form picks its writer and its rules.
 */
#include "report/report_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "model/image_map.h"
#include "platform/cp437.h"

namespace kt3 {

namespace {

namespace map = image_map;

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = '\f';

// ----------------------------------------------------------------- header

constexpr std::string_view kFileLabel = "                 fichier :  "_cp;
constexpr std::string_view kBoxTop = "               ╔═════════════════════════╗"_cp;
constexpr std::string_view kModelStart = "               ║    poste : KT"_cp;
constexpr std::string_view kModelEnd = "-3     ║"_cp;
// With 14 characters before the number and 5 after it, a six-digit serial number fills the 25
// columns inside the box; another length would move the right edge.
constexpr std::string_view kSerialStart = "               ║    série n°: "_cp;
constexpr std::string_view kSerialEnd = "     ║"_cp;
constexpr std::string_view kBoxBottom = "               ╚═════════════════════════╝"_cp;

// This byte is also dumped, as the last of block J (0xB734 + 2).
constexpr std::size_t kBandCodeAddress = 0xB736;
// Indexed by the band code. Each text is four characters wide, like kUnknownBand, so that the
// model line keeps its 14 + 4 + 7 = 25 columns inside the box.
constexpr std::array<std::string_view, 4> kBandTexts{"  40", "  80", " 160", " 450"};
constexpr std::string_view kUnknownBand = " XXX";

// ------------------------------------------------------------- the rules

// Rules line up under a 12-character label and its first separator.
constexpr std::string_view kRuleIndent = "            ";
// Two wide: the two hex digits of a byte, or a display symbol and the blank after it.
constexpr std::string_view kHorizontal = "──"_cp;
constexpr std::string_view kVertical = "│"_cp;

struct RuleGlyphs {
    std::string_view left;
    std::string_view between;
    std::string_view right;
};
constexpr RuleGlyphs kTopRule{"┌"_cp, "┬"_cp, "┐"_cp};
constexpr RuleGlyphs kMiddleRule{"├"_cp, "┼"_cp, "┤"_cp};
constexpr RuleGlyphs kBottomRule{"└"_cp, "┴"_cp, "┘"_cp};
// The rule under block B's last row closes its ninth column, which block C
// keeps as a cell of its own beside the table.
constexpr RuleGlyphs kNinthClosing{"├"_cp, "┼"_cp, "┘"_cp};
// The ninth cell's left edge must fall in column 42, counted from 0, on every line. B's nine-cell
// rule ends at 12 + 28 = 40, so two blanks follow; C's eight-cell rules and data end at 12 + 25 =
// 37, so the three pieces below start with five.
constexpr std::string_view kNinthOpening = "  ┌──┐ "_cp;
constexpr std::string_view kNinthMiddle = "     ├──┤ "_cp;
constexpr std::string_view kNinthBottom = "     └──┘ "_cp;
constexpr std::string_view kNinthGap = "     │"_cp;
constexpr std::string_view kBoxTopCell = "┌──┐"_cp;
constexpr std::string_view kBoxBottomCell = "└──┘"_cp;

// -------------------------------------------------------------- displays

constexpr std::size_t kDisplayCellsShown = kDisplayCells;
constexpr std::string_view kDisplayLabel = "AFFICHAGE   │"_cp;
// Takes the place of the indent in front of the telephone display's bottom rule, so it has to be
// 12 characters wide as well.
constexpr std::string_view kTelephoneLabel = "MODE TEL.   ";
constexpr std::string_view kDisplayCellEnd = " │"_cp;

// The two arrows of the display are control codes to a printer: they go
// out as characters that look like them.
struct PrintedGlyph {
    std::uint8_t symbol;
    char glyph;
};
constexpr std::array kPrintedGlyphs{
    PrintedGlyph{kSymbolInCom, '|'},
    PrintedGlyph{kSymbolFieldStrength, '^'},
};

// ------------------------------------------------------------ dump blocks

constexpr std::size_t kOffsetBase = 0xB600;
constexpr std::string_view kLabelBetween = " à "_cp;

enum class DumpForm {
    boxes,         // one separate box per byte
    table,         // rows of cells under one frame
    ninthClosing,  // a table whose last rule opens block C's ninth cell
    ninthApart,    // eight cells in the table, the ninth in its own column
};

// One run of consecutive bytes and the way it is drawn. It covers first to first + rows *
// bytesPerRow - 1. Separate boxes take a single row: writeBoxes() does not look at rows.
struct DumpBlock {
    std::size_t first;  // EEPROM address of the first byte
    std::size_t rows;
    std::size_t bytesPerRow;
    DumpForm form;
    bool emptyLineAfter;
    // Separate boxes: whether the top and bottom lines end with a blank
    // after the last box, as each line of the printed form does or not.
    bool topEndsBlank = false;
    bool bottomEndsBlank = false;
};

// The blocks of both pages follow each other without a gap: A ends at 0xB61C + 6 = 0xB622, where B
// starts, and E's 7 * 10 bytes end where F starts. Changing a size means moving every later block.
// B has no empty line after it because C continues its frame.
constexpr std::array kFirstPageDump{
    DumpBlock{0xB61C, 1, 6, DumpForm::boxes, true, true, true},   // A
    DumpBlock{0xB622, 8, 9, DumpForm::ninthClosing, false},       // B
    DumpBlock{0xB66A, 4, 9, DumpForm::ninthApart, true},          // C
    DumpBlock{0xB68E, 1, 5, DumpForm::boxes, true, false, true},  // D
    DumpBlock{0xB693, 7, 10, DumpForm::table, false},             // E
};
constexpr std::array kSecondPageDump{
    DumpBlock{0xB6D9, 1, 4, DumpForm::boxes, true},   // F
    DumpBlock{0xB6DD, 3, 10, DumpForm::table, true},  // G
    DumpBlock{0xB6FB, 1, 3, DumpForm::boxes, true},   // H
    DumpBlock{0xB6FE, 9, 6, DumpForm::table, true},   // I
    DumpBlock{0xB734, 1, 3, DumpForm::boxes, true},   // J
    DumpBlock{0xB737, 3, 18, DumpForm::table, true},  // K
};

// ------------------------------------------------------------ access code

constexpr std::string_view kAccessIndent = "                        ";
// The bar comes after 24 characters, the width of kAccessIndent, so it stands under the corner of
// the rule above.
constexpr std::string_view kAccessLabel = "CODE D'ACCES A LA PERSO │"_cp;
constexpr std::size_t kAccessCodeCells = map::kAccessCodeLength;

// ------------------------------------------------------------ frequencies

constexpr std::size_t kReportedChannels = 18;
constexpr std::string_view kFrequencyTitle = "             RX en Mhz           TX en Mhz";
constexpr std::string_view kChannelLabel = "Canal ";
constexpr std::string_view kFrequencyGap = "    ";
// Nine blanks, the width of a receive frequency with all its digits: three before the comma, the
// comma, one coarse digit and four fine ones.
constexpr std::string_view kNoReceiveFrequency = "         ";
constexpr std::string_view kFrequencyRule = "             ──────────────────"_cp;
constexpr int kReceiveMegahertzWidth = 3;
constexpr std::size_t kFineDigits = 4;

// ------------------------------------------------------------------------

class ReportWriter {
  public:
    std::string text;

    void line(std::string_view content = {}) {
        text += content;
        text += kLineEnd;
    }
    // The form feed gets a line end of its own, so the text always ends in a newline and a sender
    // that cuts at newlines passes the form feed on as a separate piece.
    void pageEnd() {
        text += kFormFeed;
        text += kLineEnd;
    }
};

// Pads only: digits already wider than the column are kept whole and push the rest of the line to
// the right.
std::string rightAligned(std::string digits, std::size_t width) {
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

std::string hexByte(std::uint8_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string hexOffset(std::size_t address) {
    // The address must not lie below kOffsetBase, or the unsigned subtraction wraps. Only the low
    // 16 bits of the offset are printed, always as four digits.
    const std::size_t offset = address - kOffsetBase;
    return hexByte(static_cast<std::uint8_t>(offset >> 8)) +
           hexByte(static_cast<std::uint8_t>(offset & 0xFF));
}

// prefix, then `cells` cells of two rules between the glyphs.
std::string rule(std::string_view prefix, const RuleGlyphs& glyphs, std::size_t cells) {
    std::string out(prefix);
    out += glyphs.left;
    // Each cell adds two rules and one glyph, so n cells take 3n + 1 columns after the prefix: 28
    // for the nine of block B.
    for (std::size_t i = 0; i < cells; ++i) {
        if (i > 0) out += glyphs.between;
        out += kHorizontal;
    }
    out += glyphs.right;
    return out;
}

std::string tableRule(const RuleGlyphs& glyphs, std::size_t cells) {
    return rule(kRuleIndent, glyphs, cells) + " ";
}

// A box and the blank between boxes take five columns, the same step as the bar, two digits, bar
// and blank that writeBoxes() puts in the data line.
std::string boxLine(std::string_view cell, std::size_t count, bool endsBlank) {
    std::string out(kRuleIndent);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += cell;
    }
    if (endsBlank) out += ' ';
    return out;
}

// The model's band as the header box shows it between "KT" and "-3".
std::string_view bandText(std::uint8_t bandCode) {
    // Code 1 gives "  80"; 4 and above, such as the 0xFF of an erased byte, give the unknown text
    // instead of reading past the array.
    return bandCode < kBandTexts.size() ? kBandTexts[bandCode] : kUnknownBand;
}

char printedSymbol(const Settings& settings, std::uint8_t code) {
    // The replacements are looked up before the symbol table, which would give the display's own
    // glyph for these codes.
    for (const PrintedGlyph& printed : kPrintedGlyphs)
        if (printed.symbol == code) return printed.glyph;
    // A code outside the table (a display never decoded) prints as an
    // empty cell.
    return SymbolTable::contains(code) ? settings.symbolTable[code].glyph : ' ';
}

// The access code's bytes go out as characters; one that a printer would
// take for a command is shown as "?", so that the box keeps its shape.
char printedCharacter(std::uint8_t byte) {
    // Bytes from 0x80 up pass unchanged, so the printer's character set decides how they look.
    return byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte);
}

void writeDisplay(ReportWriter& out, const Settings& settings, const DisplayLine& display,
                  std::string_view bottomPrefix) {
    // The rules are drawn for kDisplayCellsShown cells while the row gets one cell per code in
    // display, so the two counts must agree for the bars to meet.
    out.line(tableRule(kTopRule, kDisplayCellsShown));
    std::string cells(kDisplayLabel);
    for (const std::uint8_t code : display) {
        cells += printedSymbol(settings, code);
        cells += kDisplayCellEnd;
    }
    out.line(cells);
    out.line(rule(bottomPrefix, kBottomRule, kDisplayCellsShown) + " ");
    out.line();
}

std::string rowLabel(std::size_t first, std::size_t last) {
    return hexOffset(first) + std::string(kLabelBetween) + hexOffset(last);
}

void writeBoxes(ReportWriter& out, const EepromImage& image, const DumpBlock& block) {
    out.line(boxLine(kBoxTopCell, block.bytesPerRow, block.topEndsBlank));
    // Inclusive, as the label shows it: block A runs from 0xB61C to 0xB621 and is labelled 001C à
    // 0021. Those 11 characters and the blank after them fill the 12 columns of kRuleIndent.
    const std::size_t last = block.first + block.bytesPerRow - 1;
    std::string data = rowLabel(block.first, last) + " ";
    for (std::size_t address = block.first; address <= last; ++address)
        data +=
            std::string(kVertical) + hexByte(image.byte(address)) + std::string(kVertical) + " ";
    out.line(data);
    out.line(boxLine(kBoxBottomCell, block.bytesPerRow, block.bottomEndsBlank));
}

// The rule under row `row` (0-based) of a table block.
std::string ruleAfterRow(const DumpBlock& block, std::size_t row) {
    // The last row gets the closing rule; the rows before it get the one that joins them to the
    // next.
    const bool lastRow = row + 1 == block.rows;
    switch (block.form) {
        case DumpForm::ninthClosing:
            return lastRow ? rule(kRuleIndent, kNinthClosing, block.bytesPerRow) +
                                 std::string(kNinthOpening)
                           : tableRule(kMiddleRule, block.bytesPerRow);
        case DumpForm::ninthApart: {
            // The frame holds one cell less than the row has bytes; the ninth cell's piece is
            // appended after it.
            const std::size_t inTable = block.bytesPerRow - 1;
            return lastRow ? rule(kRuleIndent, kBottomRule, inTable) + std::string(kNinthBottom)
                           : rule(kRuleIndent, kMiddleRule, inTable) + std::string(kNinthMiddle);
        }
        // Plain tables end up here. Blocks of separate boxes do not, since writeDump() sends them
        // to writeBoxes().
        default:
            return tableRule(lastRow ? kBottomRule : kMiddleRule, block.bytesPerRow);
    }
}

void writeTable(ReportWriter& out, const EepromImage& image, const DumpBlock& block) {
    // Block C hangs under B's frame: it has no top rule of its own.
    if (block.form != DumpForm::ninthApart) out.line(tableRule(kTopRule, block.bytesPerRow));
    for (std::size_t row = 0; row < block.rows; ++row) {
        // Row 1 of block E starts at 0xB693 + 10 = 0xB69D and ends at 0xB6A6, so its label is 009D
        // à 00A6.
        const std::size_t first = block.first + row * block.bytesPerRow;
        const std::size_t last = first + block.bytesPerRow - 1;
        std::string data = rowLabel(first, last) + " " + std::string(kVertical);
        for (std::size_t address = first; address <= last; ++address) {
            // The bar after the eighth byte has already closed the table; the gap then opens the
            // separate cell before the ninth byte is written.
            if (block.form == DumpForm::ninthApart && address == last) data += kNinthGap;
            data += hexByte(image.byte(address));
            data += kVertical;
        }
        if (block.form == DumpForm::ninthApart) data += ' ';
        out.line(data);
        out.line(ruleAfterRow(block, row));
    }
}

// A template because the two pages have different numbers of blocks, and the number is part of the
// array's type.
template <std::size_t N>
void writeDump(ReportWriter& out, const EepromImage& image,
               const std::array<DumpBlock, N>& blocks) {
    for (const DumpBlock& block : blocks) {
        if (block.form == DumpForm::boxes)
            writeBoxes(out, image, block);
        else
            writeTable(out, image, block);
        if (block.emptyLineAfter) out.line();
    }
}

void writeHeader(ReportWriter& out, const EepromImage& image, std::string_view fileName,
                 std::string_view serialNumber) {
    out.line(std::string(kFileLabel) + std::string(fileName));
    out.line(kBoxTop);
    out.line(std::string(kModelStart) + std::string(bandText(image.byte(kBandCodeAddress))) +
             std::string(kModelEnd));
    // Without a serial number the whole line is left out, and the box closes right under the
    // model.
    if (!serialNumber.empty())
        out.line(std::string(kSerialStart) + std::string(serialNumber) + std::string(kSerialEnd));
    out.line(kBoxBottom);
    out.line();
}

void writeAccessCode(ReportWriter& out, const EepromImage& image) {
    out.line(rule(kAccessIndent, kTopRule, kAccessCodeCells) + " ");
    std::string cells(kAccessLabel);
    for (std::size_t k = 0; k < kAccessCodeCells; ++k) {
        cells += printedCharacter(image.byte(map::kAccessCode + k));
        cells += kDisplayCellEnd;
    }
    out.line(cells);
    out.line(rule(kAccessIndent, kBottomRule, kAccessCodeCells) + " ");
}

void writeFrequencies(ReportWriter& out, const EepromImage& image) {
    out.line();
    out.line(kFrequencyTitle);
    for (std::size_t n = 1; n <= kReportedChannels; ++n) {
        // Channels are numbered from 1, in the printed label and in the address lookup alike.
        const std::size_t record = map::channelAddress(n);
        const std::uint16_t rxCoarse = image.word(record + map::kRxCoarse);
        const std::uint16_t txCoarse = image.word(record + map::kTxCoarse);
        // The coarse word alone tells whether a frequency is set; the fine word is not read when
        // it equals kNoFrequency.
        const bool rxSet = rxCoarse != kNoFrequency;
        const bool txSet = txCoarse != kNoFrequency;
        std::string text = std::string(kChannelLabel) + rightAligned(std::to_string(n), 2) +
                           std::string(kFrequencyGap);
        if (rxSet) {
            text +=
                frequencyText(rxCoarse, image.word(record + map::kRxFine), kReceiveMegahertzWidth);
        } else {
            text += kNoReceiveFrequency;
        }
        // The gap also stands in for a missing receive frequency, so that
        // every transmit frequency starts in its column.
        if (rxSet || txSet) text += kFrequencyGap;
        if (txSet) {
            // Width 0 leaves the megahertz unpadded, as opposed to the receive column's three
            // places.
            text += frequencyText(txCoarse, image.word(record + map::kTxFine), 0);
            text += kFrequencyGap;
        }
        out.line(text);
    }
    out.line(kFrequencyRule);
}

}  // namespace

// coarse counts tenths of a megahertz and fine supplies the decimals after that tenth: 1601 and
// 125 give "160,10125". A negative width counts as 0, since converting it to size_t would ask for
// an enormous padding.
std::string frequencyText(std::uint16_t coarse, std::uint16_t fine, int megahertzWidth) {
    std::string text = rightAligned(std::to_string(coarse / 10),
                                    static_cast<std::size_t>(std::max(megahertzWidth, 0)));
    text += ',';
    text += std::to_string(coarse % 10);
    std::string fineDigits = std::to_string(fine);
    // The zeros keep the fine digits in their decimal places: 125 has to read 0125. A fine part of
    // zero stays a single digit, so 1600 and 0 give "160,00", and five digits are printed in full.
    if (fine != 0 && fineDigits.size() < kFineDigits)
        fineDigits.insert(0, kFineDigits - fineDigits.size(), '0');
    return text + fineDigits;
}

std::string configurationReport(const EepromImage& image, const Settings& settings,
                                std::string_view fileName, std::string_view serialNumber) {
    ReportWriter out;
    writeHeader(out, image, fileName, serialNumber);

    out.line();
    writeDisplay(out, settings, settings.standardDisplay, kRuleIndent);
    writeDisplay(out, settings, settings.telephoneDisplay, kTelephoneLabel);
    writeDump(out, image, kFirstPageDump);
    out.pageEnd();

    out.line();
    writeDump(out, image, kSecondPageDump);
    writeAccessCode(out, image);
    out.pageEnd();

    writeFrequencies(out, image);
    out.pageEnd();
    // The move is needed: a member of a local object is not moved implicitly on return, so the
    // whole report would be copied.
    return std::move(out.text);
}

}  // namespace kt3
