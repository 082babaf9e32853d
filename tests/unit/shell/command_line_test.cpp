/*
 * Builds argument arrays by hand and passes them to parseCommandLine with a function that takes
 * the place of the process environment, then checks the fields of the CommandLine that comes back.
 * Because the lookup is a parameter, the results do not depend on the variables set on the machine
 * that runs the tests. An option is expected to beat the variable for the same setting, and a
 * setting found in neither place comes back empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/program.h"

using namespace kt3;

namespace {
std::string fakeEnvironment(const char* name) {
    const std::string n = name;
    if (n == "KT3_COM1") return "/dev/ttyUSB9";
    if (n == "KT3_DRIVE_A") return "/mnt/a";
    // Every other name reads as an empty string, so com2Device can be expected empty below once
    // its option gives nothing.
    return "";
}
std::string noEnvironment(const char*) {
    return "";
}
}  // namespace

TEST(CommandLine, MemoireOnlyAsTheExactFirstParameter) {
    const char* exact[] = {"kt3prog", "memoire"};
    const char* upper[] = {"kt3prog", "MEMOIRE"};
    const char* second[] = {"kt3prog", "x", "memoire"};
    EXPECT_TRUE(parseCommandLine(2, exact, noEnvironment).memoryReport);
    EXPECT_FALSE(parseCommandLine(2, upper, noEnvironment).memoryReport);
    EXPECT_FALSE(parseCommandLine(3, second, noEnvironment).memoryReport);
}

TEST(CommandLine, DevicesAndDrivesFromOptionsOverTheEnvironment) {
    // Values come both as the next argument and after an equals sign. --com2 stands last so that
    // no argument is left to be its value.
    const char* argv[] = {"kt3prog",          "memoire",   "--com1", "/dev/pts/4",
                          "--drive-b=/tmp/b", "--unknown", "--com2"};
    const CommandLine line = parseCommandLine(7, argv, fakeEnvironment);
    EXPECT_TRUE(line.memoryReport);
    EXPECT_EQ(line.com1Device, "/dev/pts/4");  // the option wins
    EXPECT_EQ(line.com2Device, "");            // a flag without its value is ignored
    EXPECT_EQ(line.driveA, "/mnt/a");          // from the environment
    EXPECT_EQ(line.driveB, "/tmp/b");
}

TEST(CommandLine, PrinterFromTheOptionOverTheEnvironment) {
    const auto environment = [](const char* name) -> std::string {
        return std::string(name) == "KT3_PRINTER" ? "lp:atelier" : "";
    };
    const char* none[] = {"kt3prog"};
    const char* spaced[] = {"kt3prog", "--printer", "/dev/usb/lp0"};
    const char* joined[] = {"kt3prog", "--printer=rapport.txt"};
    EXPECT_EQ(parseCommandLine(1, none, environment).printer, "lp:atelier");
    EXPECT_EQ(parseCommandLine(3, spaced, environment).printer, "/dev/usb/lp0");
    EXPECT_EQ(parseCommandLine(2, joined, environment).printer, "rapport.txt");
    EXPECT_EQ(parseCommandLine(1, none, noEnvironment).printer, "");
}
