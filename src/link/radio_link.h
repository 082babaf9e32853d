#pragma once
// The exchange with the set over the serial port: the connection screen of
// the "EEPROM" menu and its three items, programming, reading and
// verification.
//
// Lines sent end with CR; lines received end with LF (a CR before it is
// allowed). The set answers a line with a line whose third character is "O"
// when all is well ("S0OK"), anything else otherwise.
#include <cstdint>
#include <string_view>

#include "link/link_state.h"
#include "model/eeprom_image.h"
#include "model/settings.h"
#include "ui/menu_window.h"
#include "ui/ui.h"

namespace kt3 {

// The link's view of the program.
struct RadioLink {
    Ui& ui;
    EepromImage& image;
    Settings& settings;
    LinkState& state;
    std::uint8_t comPort = 0;  // the option, for the connection screen
};

// The records of a whole image, 16 bytes each.
inline constexpr int kImageRecords = static_cast<int>(kImageSize / 16);

// How a reading ended: completed (every address came before "S9"), not
// started (the set refused "S0LECTURE": the box has been shown), aborted
// (Esc, or the port failed), failed (a record refused, or "S9" came while
// addresses were missing).
enum class ReadOutcome { completed, notStarted, aborted, failed };

// How a programming ended: completed (the set confirmed "S9FIN"), not
// started (it refused "S0PROG"), aborted (Esc, or the port failed: the set
// holds part of the configuration), failed (the end refused or never
// confirmed). Every way but completed has shown its alert.
enum class ProgramOutcome { completed, notStarted, aborted, failed };

// The connection screen at (x, y) (the "EEPROM" bar item's column - 4 and
// its row): calls the set until it answers or Esc; the result is in
// state.linkConnected.
void connectSet(RadioLink& link, int x, int y);

// The handler of the "EEPROM" pull-down ("Programmation", "Lecture",
// "Vérification"), placed by the menu's current item; keeps the menu open.
bool eepromMenuHandler(RadioLink& link, MenuWindow& menu, int item);

// The three operations, at the position of their menu item.
void programmingScreen(RadioLink& link, int x, int y);
void readingScreen(RadioLink& link, int x, int y);
// Compares the set with link.image, which the caller has just encoded.
void verifySet(RadioLink& link, int x, int y);

// The exchanges behind them.
ProgramOutcome programSet(RadioLink& link);
void sendDataRecord(RadioLink& link, int count, std::uint16_t address);
ReadOutcome readSet(RadioLink& link, EepromImage& destination);
// One line of the set during a reading; false when it was refused
// ("S0NOOK" sent, linkAborted set).
bool receiveRecord(RadioLink& link, EepromImage& destination);

// "S", the code, the text (at most 11 characters) and CR.
void sendCommandLine(RadioLink& link, char code, std::string_view text);
// Takes one line out of the receive ring: true when it is a positive answer.
bool checkAnswer(SerialPort& port);

}  // namespace kt3
