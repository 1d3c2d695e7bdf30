/*
 * Pins down the replay text format in both directions: replays are written and read back, and
 * damaged texts are given to the reader. One builder makes a replay full of awkward values, and
 * the round-trip, layout and refusal tests work from the text written for it. Their literal lines
 * and step numbers follow from that builder, so a change there has to be carried into them. The
 * reader gives back either a replay or an error, and the tests look at the replay only after
 * checking that there is one.
 */
#include "platform/shell/ReplayFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using host::InputEvent;
using host::Replay;
using Kind = InputEvent::Kind;

// The enemies digest is the whole digest with its low eight bits flipped, so the two differ. With
// all ones as the digest, as at the builder's end, the group shows ffffffffffffff00.
host::StateCheck check(std::uint64_t digest, std::uint64_t enemies) {
    return {digest, {{"data", 1, 0x0123456789abcdefULL}, {"enemies", enemies, digest ^ 0xff}}};
}

// Goes through memcpy because reading a float through an integer pointer is undefined behaviour in
// C++.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A replay with every kind of input and touch points that print awkwardly.
Replay everyKind() {
    Replay replay;
    replay.build = "0.1.0";
    replay.clockStart = {1'700'000'123, 456'789};
    // Twelve hex digits. The refusal table holds a value of thirteen, which the reader must turn
    // down.
    replay.randomState = 0xfedcba987654ULL;
    // Battle 3 with plane 2. The two go together: the reader refuses a plane when no battle is
    // set.
    replay.flags = {3, 2, false};
    // Spaces, a newline, '%', a quote and UTF-8: everything the encoding has to carry.
    replay.save = std::string("{\"name\": \"100% \xc3\xa9t\xc3\xa9\",\n\"coins\":12.5}");
    const float awkward[] = {0.1f,
                             -0.0f,
                             1.0f / 3.0f,
                             1279.99994f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             -123456.789f};
    std::uint64_t step = 0;
    // One kind a step, from 0 to 7, which leaves step at 8 for the first touch.
    for (Kind kind : {Kind::ArrowPressed, Kind::ArrowReleased, Kind::Center, Kind::Enter,
                      Kind::Back, Kind::Background, Kind::Foreground, Kind::SurfaceLost}) {
        // Just the arrows carry a code in this loop. The other kinds are written as a bare word,
        // and a number after "centre" is refused.
        const int code = kind == Kind::ArrowPressed ? 8 : kind == Kind::ArrowReleased ? 12 : 0;
        replay.inputs.push_back({step++, {kind, code, {}}});
    }
    int id = 0;
    for (const float x : awkward) {
        // The three touches share a step, so their order within it must survive as well. Negating
        // x brings in the other sign (-0.0f gives a y of +0), and the factor 0.7 keeps the largest
        // float finite, as the reader refuses infinities.
        for (Kind kind : {Kind::TouchBegan, Kind::TouchMoved, Kind::TouchEnded}) {
            replay.inputs.push_back({step, {kind, id, {x, -x * 0.7f}}});
        }
        ++id;
        step += 150;
    }
    // Several inputs of one step, and checks between, before and after inputs.
    replay.inputs.push_back({step, {Kind::Center, 0, {}}});
    // The touches fall on steps 8, 158, 308 and so on to 1058, which leaves step at 1208. Checks
    // 300 and 600 therefore lie between inputs, while the last one shares step 1208 with the final
    // Center.
    replay.checks = {{300, check(1, 4)}, {600, check(2, 0)}, {step, check(3, 12)}};
    replay.endStep = step + 1;
    replay.end = check(0xffffffffffffffffULL, 7);
    return replay;
}

TEST(ReplayFileTest, EveryInputAndTheHeaderReadBackExactly) {
    const Replay written = everyKind();
    const std::string text = host::writeReplay(written);
    const host::ReplayReading read = host::readReplay(text, "0.1.0");
    // An assertion, since the lines below dereference the replay; a refusal stops the test here
    // and shows the reader's error.
    ASSERT_TRUE(read.replay) << read.error << "\n" << text;
    EXPECT_EQ(*read.replay, written);
    // operator== on floats takes -0 for 0: the bits must match too.
    ASSERT_EQ(read.replay->inputs.size(), written.inputs.size());
    for (std::size_t i = 0; i < written.inputs.size(); ++i) {
        EXPECT_EQ(bitsOf(read.replay->inputs[i].event.location.x),
                  bitsOf(written.inputs[i].event.location.x))
            << i;
        EXPECT_EQ(bitsOf(read.replay->inputs[i].event.location.y),
                  bitsOf(written.inputs[i].event.location.y))
            << i;
    }
    // Written again, the text is the same: one way to write each replay.
    EXPECT_EQ(host::writeReplay(*read.replay), text);
}

TEST(ReplayFileTest, TheTextIsLineBasedAndReadable) {
    const std::string text = host::writeReplay(everyKind());
    // Searching backwards from position 0 can match nowhere but at the start, so this compares the
    // beginning of the text.
    EXPECT_EQ(text.rfind("cirrus-replay 1\nbuild 0.1.0\nclock 1700000123 456789\n"
                         "random fedcba987654\nflags battle=3 plane=2 peak-fight=0\nsave ",
                         0),
              0u)
        << text;
    // After "touch-began" come the touch's id and then x. 0.1f appears as 0.100000001: nine
    // significant digits are enough to bring a float back to the same bits.
    EXPECT_NE(text.find("\n0 press 8\n1 release 12\n2 centre\n3 enter\n4 back\n5 background\n"
                        "6 foreground\n7 surface-lost\n8 touch-began 0 0.100000001 "),
              std::string::npos)
        << text;
    // The save is one word, of printable ASCII.
    const std::size_t save = text.find("\nsave ") + 6;
    // The 6 added above skips the newline, "save" and the space, so the word runs from there to
    // the end of its line.
    const std::string word = text.substr(save, text.find('\n', save) - save);
    EXPECT_EQ(word.find_first_of(" \t\r"), std::string::npos) << word;
    EXPECT_NE(word.find("%25"), std::string::npos) << "the '%' itself is escaped: " << word;
    // A check comes before the inputs of its own step.
    const std::size_t lastCheck = text.rfind("\ncheck ");
    // Both searches land on step 1208, where the builder put a check and a Center input together.
    EXPECT_LT(lastCheck, text.rfind(" centre\n"));
    // The end line closes the text: the step, 1209 here, then the whole digest, then each group as
    // name=count:digest.
    EXPECT_EQ(text.substr(text.rfind("\nend ")), "\nend " + std::to_string(everyKind().endStep) +
                                                     " ffffffffffffffff data=1:0123456789abcdef "
                                                     "enemies=7:ffffffffffffff00\n");
}

TEST(ReplayFileTest, NoSaveAndNoInputsIsAReplayToo) {
    Replay empty;
    empty.build = "0.1.0";
    empty.end = check(5, 0);
    const host::ReplayReading read = host::readReplay(host::writeReplay(empty), "0.1.0");
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, empty);
    // A save that was never set comes back as absent, not as an empty one.
    EXPECT_FALSE(read.replay->save);
}

// The reader's own refusals, each with what it says; the program's table (ReplayMainTest)
// plays the common damages through the real program.
TEST(ReplayFileTest, LinesTheFormatDoesNotWriteAreRefusedByLine) {
    const std::string good = host::writeReplay(everyKind());
    // Both offsets point at the first character of a line, so a line inserted there stays whole:
    // body is where the first input starts, afterCheck the line following the check of step 300.
    const std::size_t body = good.find("\n0 press 8\n") + 1;
    const std::size_t afterCheck = good.find('\n', good.find("\ncheck 300 ") + 1) + 1;
    struct Case {
        std::string text;
        std::string said;
    };
    // Spellings a lenient parser would take, such as "07", "+7" or a doubled space, are refused,
    // which keeps one text for each replay. 1e39 is a valid number but too large for a float,
    // whose limit is about 3.4e38. The short header texts after the first end with the damaged
    // line, and the expected words show that this line is reported rather than the early end.
    const std::vector<Case> cases = {
        {"cirrus-replay 1\n", "ends in its header, before the build line"},
        {"cirrus-replay 1\nclock 1 2\n", "line 2: the build line was expected here"},
        {good.substr(0, body) + "07 centre\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "+7 centre\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7  centre\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 centre 1\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 touch-began 1 2\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 touch-began 1 2 y\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 release 5\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 touch-moved 1 nan 2\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 touch-moved 1 1 -inf\n" + good.substr(body), "not an input"},
        {good.substr(0, body) + "7 touch-moved 1 1 1e39\n" + good.substr(body), "not an input"},
        {good.substr(0, afterCheck) + "check 300 0000000000000001\n" + good.substr(afterCheck),
         "a second check of step 300"},
        {good.substr(0, body) + "check 1 123\n" + good.substr(body), "the check line needs"},
        {good.substr(0, body) + "check 1 00000000000000AB\n" + good.substr(body),
         "the check line needs"},
        {good.substr(0, body) + "check 1 0000000000000000 Data=1:0000000000000000\n" +
             good.substr(body),
         "the check line needs"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 1000000000000\n", "random line"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 1000000\n", "clock line"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 000000000000\n"
         "flags battle=0 plane=none peak-fight=0\n",
         "the flags line needs"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 000000000000\n"
         "flags battle=none plane=2 peak-fight=0\n",
         "a plane is only flown in a battle"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 000000000000\n"
         "flags battle=2 plane=none peak-fight=1\n",
         "the peak fight starts its own battle"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 000000000000\n"
         "flags battle=none plane=none peak-fight=0\nsave %7\n",
         "not written as the format writes it"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 000000000000\n"
         "flags battle=none plane=none peak-fight=0\nsave [1,2]\n",
         "not one the game would read"},
        {"cirrus-replay 1\nbuild 0.1.0\nclock 1 2\nrandom 000000000000\n"
         "flags battle=none plane=none peak-fight=0\nsave {\"a\":1,\"a\":2}\n",
         "not one the game would read"},
    };
    for (const Case& c : cases) {
        // A text of up to 120 characters is shown whole, a longer one by its last 120. The size is
        // compared first because the unsigned subtraction would wrap round.
        SCOPED_TRACE(c.text.substr(c.text.size() > 120 ? c.text.size() - 120 : 0));
        const host::ReplayReading read = host::readReplay(c.text, "0.1.0");
        EXPECT_FALSE(read.replay);
        EXPECT_NE(read.error.find(c.said), std::string::npos) << read.error;
        // The message has to stay on one line, though the texts it is about contain many.
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    }
}

} // namespace
