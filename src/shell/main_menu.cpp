/*
 * Runs the menu bar and hands each chosen item on to the settings tree, to one of the pull-downs
 * or to the link with the radio. The handlers work on the caller's Program through a reference, so
 * what one menu changes is what the next one sees. A handler that returns false leaves the bar
 * running; true ends it.
 */
#include "shell/main_menu.h"

#include <array>

#include "files/file_menu.h"
#include "files/options_menu.h"
#include "link/radio_link.h"
#include "link/serial_port.h"
#include "platform/cp437.h"
#include "report/print_report.h"
#include "shell/main_menu_entries.h"
#include "shell/settings_tree.h"
#include "ui/menu_bar.h"
#include "ui/menu_table.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// Items are numbered from 1 in the order of kBarEntries, so a change of order there has to be made
// here too.
enum BarItem { kPersonalisation = 1, kFile, kEeprom, kOptions, kExit };

// The personalisation pull-down opens at this column whatever the bar.
constexpr int kPersonalisationColumn = 7;
// Pull-downs open two rows below their bar item.
constexpr int kRowsBelowBar = 2;
// The connection screen stands this many columns left of the "EEPROM" item.
constexpr int kConnectionOffset = 4;

// Holds the menus and their tables for as long as the bar runs. The tables are members because the
// menus refer to the texts stored in them, and the callbacks capture this object, so it must stay
// in place until run() returns.
class MainMenu {
  public:
    explicit MainMenu(Program& program)
        : program_(program),
          bar_(program.ui),
          pullDown_(program.ui),
          barTable_(kBarEntries),
          file_(kFileEntries),
          eeprom_(kEepromEntries),
          options_(kOptionsEntries) {}

    void run() {
        runMenuBar(
            bar_, barTable_.items(), [this](int item) { return mainMenuHandler(item); },
            barTable_.helpHandler(program_.ui), program_.ui.menuColours);
    }

  private:
    // The item's position is read first because the menus are placed from it. With an item at
    // column 30, row 1, its pull-down opens at column 30, row 3, and the connection screen at
    // column 26, row 1.
    bool mainMenuHandler(int item) {
        int column = 0;
        int row = 0;
        bar_.itemPosition(column, row);
        switch (item) {
            case kPersonalisation: {
                // The walk is built anew on each visit; what the editors remember between visits
                // lives in program_.editorState.
                SettingsWalk walk{program_.ui, program_.settings, program_.editorState};
                runSettingsMenu(walk, SettingsMenuId::personalisation, kPersonalisationColumn,
                                row + kRowsBelowBar);
                return false;
            }
            case kFile:
                openPullDown(file_, column, row + kRowsBelowBar, [this](int chosen) {
                    // Built again for each chosen item, so the title window pointer is fetched
                    // afresh every time.
                    FileMenuContext files = fileContext();
                    return fileMenuHandler(files, pullDown_, chosen);
                });
                return false;
            case kEeprom: {
                // One RadioLink serves both the connection and the transfers chosen afterwards.
                // The handler below holds it by reference, so it must outlive the pull-down.
                RadioLink link{program_.ui, program_.image, program_.settings, program_.link,
                               program_.comPort};
                connectSet(link, column - kConnectionOffset, row);
                // The outcome is read from the shared link state after the attempt. Without a
                // connection no pull-down opens and control goes back to the bar.
                if (program_.link.linkConnected)
                    openPullDown(eeprom_, column, row + kRowsBelowBar, [this, &link](int chosen) {
                        return eepromMenuHandler(link, pullDown_, chosen);
                    });
                return false;
            }
            case kOptions: {
                OptionsMenuContext options = optionsContext();
                openPullDown(options_, column, row + kRowsBelowBar, [this, &options](int chosen) {
                    return optionsMenuHandler(options, chosen);
                });
                // Colours may have changed; the bar's status line lay under
                // the pull-down's.
                bar_.statusLine().drawWindow();
                bar_.drawWindow();
                return false;
            }
            // A number outside the five items ends the bar just as the exit item does.
            case kExit:
            default:
                return true;
        }
    }

    // All pull-downs share the one pullDown_ object, so a second must not be opened from inside a
    // running one through this method.
    void openPullDown(const MenuTable& table, int column, int row, MenuHandler handler) {
        runPullDown(pullDown_, column, row, table, std::move(handler));
    }

    // The title window goes over as a plain pointer: Program keeps ownership, and the pointer is
    // null while no such window exists. The context must not outlive this object, which its print
    // callback captures.
    FileMenuContext fileContext() {
        return FileMenuContext{program_.ui,
                               program_.image,
                               program_.settings,
                               program_.drives,
                               program_.currentFileName,
                               program_.titleWindow.get(),
                               program_.workDir,
                               [this] {
                                   // Reads the Program when called, so the report shows the image
                                   // and file name as they stand at that moment.
                                   printReport(program_.ui, program_.image, program_.settings,
                                               program_.currentFileName, program_.printer);
                               }};
    }

    // The port callback acts on program_.link.serialPort, part of the same link state that the
    // EEPROM item hands to its RadioLink.
    OptionsMenuContext optionsContext() {
        return OptionsMenuContext{program_.ui,
                                  bar_,
                                  pullDown_,
                                  program_.comPort,
                                  [this](std::uint8_t port) {
                                      // The device in use is given back; the
                                      // next exchange opens the new one.
                                      initSerial(program_.link.serialPort, port);
                                      closePort(program_.link.serialPort);
                                  },
                                  program_.workDir};
    }

    Program& program_;
    MenuBar bar_;
    PullDownMenu pullDown_;
    MenuTable barTable_;
    MenuTable file_;
    MenuTable eeprom_;
    MenuTable options_;
};

}  // namespace

// The temporary lives until run() returns, then the menus and their tables go together.
void runMainMenu(Program& program) {
    MainMenu(program).run();
}

}  // namespace kt3
