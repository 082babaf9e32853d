#pragma once
// The small steps every exchange is made of: sending a line, taking an
// answer, the keyboard test, the waits, the progress dots.
//
// Every wait sleeps in poll() on the device (and the keyboard where a key
// can end it) and moves what arrives into the receive ring, so the ring and
// lineReceived follow the same rules as when an interrupt filled them.
#include "link/radio_link.h"

namespace kt3 {

// Esc sets linkAborted; any other key is read and ignored. A port that has
// failed sets linkAborted too: nothing more can come.
void keyboardTest(RadioLink& link);

// Waits ms milliseconds, taking in what arrives; keys stay waiting.
void pauseLink(RadioLink& link, int ms);

// Sleeps until a line feed has arrived, a key is waiting or the port fails,
// for as long as it takes.
void waitForLineOrKey(RadioLink& link);

// Moves what has arrived into the receive ring, then empties it.
void emptyReceiveRing(RadioLink& link);

// Where the link clears lineReceived for the line it has taken: the flag
// stays set when a whole further line is already waiting in the ring, as a
// set that answers quickly leaves two lines there for one flag.
void lineTaken(SerialPort& port);

// One more record: a dot at the cursor every `every` records.
void countRecord(RadioLink& link, int every);

// A new exchange of records: none done yet.
void startRecords(RadioLink& link);
// One more record done, told to whoever follows the progress.
void recordFinished(RadioLink& link);

// Shows the alert of a port fault, once per exchange; true when there was
// one (shown now or before).
bool reportPortFault(RadioLink& link);

// A new exchange: its own port faults, none shown yet.
void startExchange(RadioLink& link);

// "Echec" / "dans la liaison", or the port's own alert when it failed.
void showLinkFailure(RadioLink& link);

}  // namespace kt3
