// kt3sim's command line.
#include "kt3sim/sim_options.h"

#include <gtest/gtest.h>

namespace kt3::sim {
namespace {

// Feeds argument lists to the command-line parser and checks its three outcomes: options, an error
// text, or neither when help was asked for. The helper lets a test pass a braced list, with the
// program name left out. Tests check that options are present before they look inside, since a
// refused command line has none.
ParsedOptions parse(std::vector<std::string> args) {
    return parseSimOptions(args);
}

TEST(SimOptions, EveryOption) {
    // Both spellings are mixed on purpose, a value as the next argument and a value after "=",
    // since both must give the same result.
    const ParsedOptions p = parse({"--pty", "--image", "p.KT3", "--baud=9600", "--log", "l.txt",
                                   "--quiet", "--nook", "--bad-checksum", "4", "--garbage",
                                   "--unplug-after=0", "--order", "shuffle", "--seed", "9"});
    ASSERT_TRUE(p.options) << p.error;
    const SimOptions& o = *p.options;
    EXPECT_TRUE(o.pty);
    EXPECT_EQ(o.imagePath, "p.KT3");
    EXPECT_EQ(o.baud, 9600u);
    EXPECT_EQ(o.logPath, "l.txt");
    EXPECT_TRUE(o.quiet && o.nook && o.garbage);
    EXPECT_EQ(o.badChecksum, 4u);
    // Zero is a real setting, unplugging before the first record, and must stay distinct from an
    // option that was not given.
    EXPECT_EQ(o.unplugAfter, 0u);
    EXPECT_EQ(o.order, RecordOrder::shuffled);
    EXPECT_EQ(o.seed, 9u);

    const ParsedOptions device = parse({"/dev/ttyUSB0", "--image", "p.KT3", "--order", "desc"});
    ASSERT_TRUE(device.options) << device.error;
    EXPECT_EQ(device.options->device, "/dev/ttyUSB0");
    EXPECT_FALSE(device.options->pty);
    // Here the option is absent, so the value is empty rather than 0.
    EXPECT_FALSE(device.options->unplugAfter);
    EXPECT_EQ(device.options->order, RecordOrder::descending);
    // Without --fin-answer the set accepts the end of programming.
    EXPECT_EQ(device.options->endAnswer, EndAnswer::positive);
}

TEST(SimOptions, RecordAndEndFaults) {
    const ParsedOptions p = parse({"--pty", "--image", "p.KT3", "--skip-record", "12",
                                   "--short-record=3", "--fin-answer", "nook"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->skipRecord, 12u);
    EXPECT_EQ(p.options->shortRecord, 3u);
    EXPECT_EQ(p.options->endAnswer, EndAnswer::negative);
    // "none" is a value of its own, a set that does not answer, and not the same as leaving the
    // option out.
    const ParsedOptions none = parse({"--pty", "--image", "p.KT3", "--fin-answer=none"});
    ASSERT_TRUE(none.options) << none.error;
    EXPECT_EQ(none.options->endAnswer, EndAnswer::none);
}

TEST(SimOptions, MistakesAreRefusedWithAReason) {
    // Each row holds one mistake in an otherwise complete command line, so the refusal can be
    // traced to it. "96OO" ends in two letters O: the digits before them must not be taken as 96.
    const std::vector<std::vector<std::string>> wrong = {
        {"--image", "p.KT3"},                              // no device, no --pty
        {"/dev/x", "--pty", "--image", "p.KT3"},           // both
        {"--pty"},                                         // no image
        {"--pty", "--image"},                              // value missing
        {"--pty", "--image", "p", "--baud", "0"},          // no rate
        {"--pty", "--image", "p", "--baud", "96OO"},       // not a number
        {"--pty", "--image", "p", "--order", "random"},    // unknown order
        {"--pty", "--image", "p", "--bad-checksum", "0"},  // records count from 1
        {"--pty", "--image", "p", "--skip-record", "0"},
        {"--pty", "--image", "p", "--short-record", "0"},
        {"--pty", "--image", "p", "--fin-answer", "maybe"},
        {"--pty", "--image", "p", "--silent", "--connect-only"},
        {"--pty", "--image", "p", "--quiet=yes"},
        {"--pty", "--image", "p", "--frobnicate"},
        {"/dev/a", "/dev/b", "--image", "p"},
    };
    for (const auto& args : wrong) {
        const ParsedOptions p = parse(args);
        // The last argument is printed to show which row failed.
        EXPECT_FALSE(p.options) << args.back();
        EXPECT_FALSE(p.error.empty()) << args.back();
    }
    const ParsedOptions help = parse({"--help"});
    EXPECT_FALSE(help.options);
    // An empty error together with missing options is how a caller tells a request for help from a
    // mistake.
    EXPECT_TRUE(help.error.empty());
}

}  // namespace
}  // namespace kt3::sim
