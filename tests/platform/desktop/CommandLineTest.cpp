/*
 * Checks how parseCommandLine turns an argument list into options or an error, and what usageText
 * prints. One table pairs accepted argument lists with the full options they should give; another
 * pairs refused lists with a fragment of the message. Each row is parsed by its own call, so no
 * state passes from row to row. A new flag needs rows in both tables, its own field comparison and
 * an entry in the usage list, because nothing here finds flags by itself.
 */
#include "platform/desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::CommandLine;
using host::parseCommandLine;
using Args = std::vector<std::string>;

// Options are compared field by field, so a new field goes unchecked until it gets its own
// EXPECT_EQ at the end of the loop. The rows cover both spellings of a value, "--frames 600" and
// "--frames=1", and "--data-dir=/tmp/a=b" shows that only the first equals sign splits flag from
// value.
TEST(CommandLineTest, AcceptsEveryFlag) {
    struct Case {
        Args args;
        CommandLine expected;
    };
    // Starts from a default CommandLine and lets the row change what its flags should set. The
    // untouched fields then check that the parser left the rest alone: "--frames=1" must give
    // frames 1 and the defaults everywhere else.
    const auto with = [](auto change) {
        CommandLine options;
        change(options);
        return options;
    };
    const Case cases[] = {
        {{}, CommandLine{}},
        {{"--help"}, with([](CommandLine& o) { o.help = true; })},
        {{"-h"}, with([](CommandLine& o) { o.help = true; })},
        {{"--version"}, with([](CommandLine& o) { o.version = true; })},
        {{"--headless"}, with([](CommandLine& o) { o.headless = true; })},
        {{"--headless", "--frames", "600"}, with([](CommandLine& o) {
             o.headless = true;
             o.frames = 600;
         })},
        {{"--frames=1"}, with([](CommandLine& o) { o.frames = 1; })},
        // The longest counted run, 2^30 steps: some 207 days of play.
        {{"--frames", "1073741824"}, with([](CommandLine& o) { o.frames = 1073741824; })},
        {{"--data-dir", "/tmp/saves"}, with([](CommandLine& o) { o.dataDir = "/tmp/saves"; })},
        {{"--data-dir=/tmp/a=b"}, with([](CommandLine& o) { o.dataDir = "/tmp/a=b"; })},
        {{"--assets", "my assets"}, with([](CommandLine& o) { o.assetsDir = "my assets"; })},
        {{"--battle", "1"}, with([](CommandLine& o) { o.battleLevel = 1; })},
        {{"--battle=5", "--plane", "4"}, with([](CommandLine& o) {
             // Both values are the top of their ranges: the table of refusals turns away level 6
             // and plane 5. The row also mixes the two spellings in one command line.
             o.battleLevel = 5;
             o.plane = 4;
         })},
        {{"--renderer", "software"}, with([](CommandLine& o) { o.renderer = "software"; })},
        {{"--renderer=opengl", "--battle", "2"}, with([](CommandLine& o) {
             o.renderer = "opengl";
             o.battleLevel = 2;
         })},
        {{"--fullscreen"}, with([](CommandLine& o) { o.fullscreen = true; })},
        {{"--window", "800x600"}, with([](CommandLine& o) { o.window = host::WindowSize{800, 600}; })},
        {{"--window=1X16384", "--fullscreen"}, with([](CommandLine& o) {
             // The smallest and the largest side in one size, split by a capital X where the row
             // before uses a small one. A side of 0 or 16385 is refused below.
             o.window = host::WindowSize{1, 16384};
             o.fullscreen = true;
         })},
        {{"--plane=1", "--headless", "--battle", "3"}, with([](CommandLine& o) {
             // Here --plane comes before the --battle it depends on, so that rule can only be
             // judged once all arguments are read. A parser that checked it on meeting --plane
             // would fail this row.
             o.plane = 1;
             o.headless = true;
             o.battleLevel = 3;
         })},
        {{"--peak-fight"}, with([](CommandLine& o) { o.peakFight = true; })},
        {{"--frame-times", "frames.txt", "--peak-fight"}, with([](CommandLine& o) {
             o.frameTimesFile = "frames.txt";
             o.peakFight = true;
         })},
        {{"--frame-times=/tmp/f"}, with([](CommandLine& o) { o.frameTimesFile = "/tmp/f"; })},
        {{"--verbose"}, with([](CommandLine& o) { o.verbose = true; })},
        {{"--headless", "--verbose", "--battle", "4"}, with([](CommandLine& o) {
             o.headless = true;
             o.verbose = true;
             o.battleLevel = 4;
         })},
        {{"--record", "run.replay", "--battle", "2"}, with([](CommandLine& o) {
             o.recordFile = "run.replay";
             o.battleLevel = 2;
         })},
        {{"--replay=bug.replay", "--headless"}, with([](CommandLine& o) {
             // A replay may run headless, but adding --frames to the same pair is refused below.
             o.replayFile = "bug.replay";
             o.headless = true;
         })},
        {{"--autoplay", "--campaign", "--seed", "0"}, with([](CommandLine& o) {
             o.autoplay = true;
             o.campaign = true;
             // Zero is the lowest seed taken; -1 is refused below.
             o.seed = 0;
         })},
        {{"--autoplay", "--battle", "5", "--seed=2147483647"}, with([](CommandLine& o) {
             o.autoplay = true;
             o.battleLevel = 5;
             // The highest seed, 2^31 - 1; one more, 2147483648, is refused below.
             o.seed = 2147483647;
         })},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) {
            shown += arg + " ";
        }
        // Lives until the end of this pass of the loop, so a failed comparison below is reported
        // with the arguments of its own row.
        SCOPED_TRACE("args: " + shown);
        host::CommandLineResult result = parseCommandLine(c.args);
        // Has to be an ASSERT: the options are dereferenced just below, which is undefined when
        // there are none. A failure leaves the whole test, so later rows are not tried.
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_TRUE(result.error.empty());
        const CommandLine& got = *result.options;
        EXPECT_EQ(got.help, c.expected.help);
        EXPECT_EQ(got.version, c.expected.version);
        EXPECT_EQ(got.headless, c.expected.headless);
        EXPECT_EQ(got.frames, c.expected.frames);
        EXPECT_EQ(got.dataDir, c.expected.dataDir);
        EXPECT_EQ(got.assetsDir, c.expected.assetsDir);
        EXPECT_EQ(got.battleLevel, c.expected.battleLevel);
        EXPECT_EQ(got.plane, c.expected.plane);
        EXPECT_EQ(got.renderer, c.expected.renderer);
        EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
        // Needs WindowSize to be comparable with ==.
        EXPECT_EQ(got.window, c.expected.window);
        EXPECT_EQ(got.peakFight, c.expected.peakFight);
        EXPECT_EQ(got.frameTimesFile, c.expected.frameTimesFile);
        EXPECT_EQ(got.verbose, c.expected.verbose);
        EXPECT_EQ(got.recordFile, c.expected.recordFile);
        EXPECT_EQ(got.replayFile, c.expected.replayFile);
        EXPECT_EQ(got.autoplay, c.expected.autoplay);
        EXPECT_EQ(got.campaign, c.expected.campaign);
        EXPECT_EQ(got.seed, c.expected.seed);
    }
}

// The rows also fix how a value is told from a flag: "--frames --headless" lacks a value, while
// "--frames -3" has one that is out of range. Numbers too long for 64 bits must still get the
// range message for their sign: the long row of nines says "at most 1073741824", its negative "at
// least 1".
TEST(CommandLineTest, RefusesBadArguments) {
    struct Case {
        Args args;
        // Matched anywhere in the message, so the wording around it may change. It must not be
        // empty, since an empty string is found in every message.
        std::string reason; // a part of the message
    };
    const Case cases[] = {
        {{"--fulscreen"}, "unknown option --fulscreen"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "800"}, "WIDTHxHEIGHT (1 to 16384 each), not '800'"},
        {{"--window", "800x"}, "not '800x'"},
        {{"--window", "x600"}, "not 'x600'"},
        {{"--window", "0x600"}, "not '0x600'"},
        {{"--window", "800x16385"}, "not '800x16385'"},
        {{"--window", "800x600x2"}, "not '800x600x2'"},
        {{"--window", "-800x600"}, "not '-800x600'"},
        {{"--window", "800 x 600"}, "not '800 x 600'"},
        {{"-x"}, "unknown option -x"},
        {{"level3"}, "unexpected argument level3"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "-3"}, "at least 1"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", "1.5"}, "'1.5'"},
        {{"--frames", "1073741825"}, "--frames takes at most 1073741824 steps"},
        {{"--frames", "99999999999999999999999"}, "at most 1073741824"},
        {{"--frames", "-99999999999999999999999"}, "at least 1"},
        {{"--frames", "+5"}, "at least 1"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--assets", "--data-dir", "d"}, "--assets needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--battle"}, "--battle needs a value"},
        {{"--battle", "0"}, "level from 1 to 5, not '0'"},
        {{"--battle", "6"}, "level from 1 to 5, not '6'"},
        {{"--battle", "two"}, "'two'"},
        {{"--battle", "1", "--plane", "0"}, "plane from 1 to 4, not '0'"},
        {{"--battle", "1", "--plane", "5"}, "plane from 1 to 4, not '5'"},
        {{"--plane", "2"}, "--plane only goes with --battle"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--renderer="}, "--renderer needs a value"},
        {{"--renderer", "--battle", "1"}, "--renderer needs a value"},
        {{"--peak-fight=yes"}, "--peak-fight takes no value"},
        {{"--peak-fight", "--battle", "3"}, "--peak-fight starts its own battle"},
        {{"--battle", "1", "--peak-fight"}, "--peak-fight starts its own battle"},
        {{"--frame-times"}, "--frame-times needs a value"},
        {{"--frame-times", "--peak-fight"}, "--frame-times needs a value"},
        // Given twice, a flag has no one meaning: the second would silently win.
        {{"--battle", "2", "--battle", "3"}, "--battle is given twice"},
        {{"--frames", "5", "--frames=7"}, "--frames is given twice"},
        {{"--data-dir=a", "--headless", "--data-dir", "a"}, "--data-dir is given twice"},
        {{"--renderer", "software", "--renderer", "opengl"}, "--renderer is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--help", "-h"}, "--help is given twice"},
        {{"--battle", "1", "--plane", "2", "--plane", "2"}, "--plane is given twice"},
        {{"--verbose", "--verbose"}, "--verbose is given twice"},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", "--headless"}, "--replay needs a value"},
        {{"--autoplay=1"}, "--autoplay takes no value"},
        {{"--seed", "-1"}, "from 0 to 2147483647, not '-1'"},
        {{"--seed", "2147483648"}, "not '2147483648'"},
        {{"--seed", "7s"}, "not '7s'"},
        // A replay brings its own start: anything that would change it is refused.
        {{"--replay", "a", "--battle", "1"}, "--replay brings its own start"},
        {{"--replay", "a", "--autoplay"}, "--replay brings its own start"},
        {{"--seed", "3", "--replay", "a"}, "--replay brings its own start"},
        {{"--replay", "a", "--record", "b"}, "it does not record another"},
        {{"--replay", "a", "--headless", "--frames", "60"}, "leave --frames out"},
        {{"--campaign"}, "give --autoplay with it"},
        {{"--autoplay", "--campaign", "--battle", "2"}, "--campaign starts at the logo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("expecting: " + c.reason);
        host::CommandLineResult result = parseCommandLine(c.args);
        // EXPECT is enough here, as nothing is dereferenced afterwards: a wrongly accepted row is
        // reported and the remaining rows still run.
        EXPECT_FALSE(result.options);
        // The trace names the fragment looked for and this prints the message received, so a
        // failure shows both.
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, UsageNamesTheProgramAndEveryFlag) {
    const std::string usage = host::usageText("cirrus");
    // With position 0, rfind can only match at the very start, so this is a prefix test: it gives
    // 0 when the text begins with the words and npos otherwise.
    EXPECT_EQ(usage.rfind("usage: cirrus", 0), 0u);
    // Flags that take a value are listed with their placeholder, so the usage text must show that
    // a value follows. A flag missing from this list is not missed by the test.
    for (const char* flag :
         {"--help", "--version", "--headless", "--frames N", "--data-dir DIR", "--assets DIR",
          "--battle LEVEL", "--plane P", "--renderer NAME", "--fullscreen", "--window WxH",
          "--peak-fight", "--frame-times FILE", "--verbose", "--record FILE", "--replay FILE",
          "--autoplay", "--campaign", "--seed N"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
    // Scripts tell a replay that went another way from a damaged file by these.
    EXPECT_NE(usage.find("exit codes:"), std::string::npos);
    // Ties the number to its meaning: renumbering the code or rewording this part fails here.
    EXPECT_NE(usage.find("4 a replay that went another way"), std::string::npos) << usage;
}

} // namespace
