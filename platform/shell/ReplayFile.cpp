/*
 * Turns a Replay into text and back, and moves that text to and from files. The writing helpers
 * and their reading partners share one strict notation, so a change to either side needs the same
 * change in the other. Reading makes a single pass: Reader cuts the text into lines and words,
 * takes the header in fixed order, then the inputs and checks up to the end line, and stops at the
 * first fault. A caller gets either a whole replay or a reason, never a part of one.
 */
#include "platform/shell/ReplayFile.h"

#include "engine/base/FileReader.h"
#include "engine/base/FileWriter.h"
#include "engine/storage/UserDefault.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace host {

namespace {

constexpr std::string_view kFormatName = "cirrus-replay";
// The low 48 bits. The "%012llx" in hex12 pads but never cuts, so a larger value would print more
// than the 12 digits the reader insists on; writeReplay masks the state first.
constexpr std::uint64_t kRandomStateMask = (std::uint64_t{1} << 48) - 1;
// Far beyond any time of day (some 35 000 years), so a clock start never overflows the
// clock's microseconds.
constexpr std::int64_t kLatestClockStart = std::int64_t{1} << 40;

using Kind = InputEvent::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
};

// Used in both directions: kindName looks up the word to write, readInput the kind to read. A new
// Kind needs a row here and a larger array size, and renaming a word makes existing files
// unreadable.
constexpr std::array<KindName, 11> kKindNames{{
    {Kind::ArrowPressed, "press"},
    {Kind::ArrowReleased, "release"},
    {Kind::Center, "centre"},
    {Kind::Enter, "enter"},
    {Kind::Back, "back"},
    {Kind::TouchBegan, "touch-began"},
    {Kind::TouchMoved, "touch-moved"},
    {Kind::TouchEnded, "touch-ended"},
    {Kind::Background, "background"},
    {Kind::Foreground, "foreground"},
    {Kind::SurfaceLost, "surface-lost"},
}};

// A kind without a row becomes "?", which readInput does not know, so the file would be refused.
std::string_view kindName(Kind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "?";
}

// Writer and reader both ask this to decide whether an id and a location follow the kind, which
// keeps their word counts equal.
bool isTouch(Kind kind) {
    return kind == Kind::TouchBegan || kind == Kind::TouchMoved || kind == Kind::TouchEnded;
}

// Nine significant digits name every float exactly, and the program never changes the C
// locale, so the decimal point is always '.'.
std::string floatText(float value) {
    // The longest results, such as "-1.17549435e-38", take 15 characters, so 32 leave ample room.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string hex12(std::uint64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%012llx", static_cast<unsigned long long>(value));
    return text;
}

// Keeps 0x21 to 0x7E except '%'. Space and line end have to be escaped because they separate words
// and lines; '%' because it starts an escape.
bool keptAsIs(unsigned char byte) {
    return byte > ' ' && byte < 0x7F && byte != '%';
}

// Makes the save a single word: a line end (0x0A) becomes "%0A", a space "%20". An empty save
// gives an empty word, which is not the same as the "none" of a run without a save.
std::string encodeSave(const std::string& save) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(save.size());
    for (const char c : save) {
        // Where char is signed, a byte of 0x80 or more would be negative, and shifting it would
        // index in front of kDigits.
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 0xF];
        }
    }
    return encoded;
}

// Gives -1 for anything but a hex digit. Both letter cases pass, so fixedHex turns away capitals
// itself.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes encodeSave. A raw byte that encodeSave would have escaped is refused, as is an escape
// without two hex digits.
std::optional<std::string> decodeSave(std::string_view encoded) {
    std::string save;
    save.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(encoded[i]);
        if (byte != '%') {
            if (!keptAsIs(byte)) {
                return std::nullopt;
            }
            save += encoded[i];
            continue;
        }
        // Both digits must lie inside the text: in "ab%4" the '%' is at 2 and the size is 4, so 2
        // + 2 >= 4 refuses it.
        if (i + 2 >= encoded.size()) {
            return std::nullopt;
        }
        const int high = hexDigit(encoded[i + 1]);
        const int low = hexDigit(encoded[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        save += static_cast<char>(high * 16 + low);
        // Moves to the second digit; the loop's own increment then goes on to the next character.
        i += 2;
    }
    return save;
}

// The groups carry no total, since they run to the end of the line. readCheck accepts only names
// made of a to z, so a group named otherwise could be written but not read back.
std::string checkText(const StateCheck& state) {
    std::string text = digestHex(state.digest);
    for (const StateCheck::Group& group : state.groups) {
        text +=
            ' ' + group.name + '=' + std::to_string(group.count) + ':' + digestHex(group.digest);
    }
    return text;
}

// Only arrows and touches write their code, and only touches their location; whatever the other
// kinds hold in those fields is lost and reads back as the defaults.
std::string inputText(const ReplayInput& input) {
    std::string text = std::to_string(input.step) + ' ' + std::string(kindName(input.event.kind));
    if (input.event.kind == Kind::ArrowPressed || input.event.kind == Kind::ArrowReleased) {
        text += ' ' + std::to_string(input.event.code);
    } else if (isTouch(input.event.kind)) {
        text += ' ' + std::to_string(input.event.code) + ' ' + floatText(input.event.location.x) +
                ' ' + floatText(input.event.location.y);
    }
    return text;
}

std::string optionalNumber(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("none");
}

// ---- Reading ----

std::vector<std::string_view> splitWords(std::string_view line) {
    // Empty words are kept, so "save " splits into "save" and "", and an empty save still counts
    // as a word. Even a blank line yields one word, which is why callers may use words.front()
    // unchecked. The words are views into the line, not copies.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The test is <= because after a trailing space `start` equals the size, and that last empty
    // word must still be added.
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t stop = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(start, stop - start));
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    return words;
}

// Decimal, without a sign or leading zeros: each number has one way to be written.
template <typename Number> std::optional<Number> wholeNumber(std::string_view text) {
    // std::from_chars would itself take "007", and "-1" for a signed type. Here "0" passes, "007"
    // and "-1" do not.
    if (text.empty() || (text.size() > 1 && text.front() == '0') || text.front() == '-') {
        return std::nullopt;
    }
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number too large for the type sets `error`; trailing characters, as in "12x", leave `stop`
    // short of the end.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Exactly `digits` lower-case hex digits, as the writer pads them.
std::optional<std::uint64_t> fixedHex(std::string_view text, std::size_t digits) {
    // Callers ask for 12 or 16 digits, so a text of the right length always fits 64 bits, and the
    // conversion below cannot fail once each character is checked.
    if (text.size() != digits) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (hexDigit(c) < 0 || (c >= 'A' && c <= 'F')) {
            return std::nullopt;
        }
    }
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

std::optional<std::uint64_t> digestNumber(std::string_view text) {
    return fixedHex(text, 16);
}

// strtof, not std::from_chars: not every C++ library the game is built with has the
// floating-point one. The whole word must be the number.
std::optional<float> floatNumber(std::string_view text) {
    if (text.empty() || text.size() > 40) {
        return std::nullopt;
    }
    // strtof needs a terminated string, which a view into the file's text does not give.
    const std::string copy(text);
    char* stop = nullptr;
    // strtof also understands "inf" and "nan" and returns infinity for a number too large; the
    // isfinite test turns all of these away.
    const float value = std::strtof(copy.c_str(), &stop);
    // Design coordinates are always numbers: no host hands on a point that is not one.
    if (stop != copy.c_str() + copy.size() || copy.front() == ' ' || copy.front() == '+' ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "none" or a number from `low` to `high`, into `value`; false for anything else.
bool readOptionalNumber(std::string_view text, int low, int high, std::optional<int>& value) {
    if (text == "none") {
        value.reset();
        return true;
    }
    const std::optional<int> number = wholeNumber<int>(text);
    if (!number || *number < low || *number > high) {
        return false;
    }
    value = number;
    return true;
}

// Reads what checkText wrote, from words[first] on: the whole state's digest, then any number of
// groups, even none. One bad group refuses the whole check.
std::optional<StateCheck> readCheck(const std::vector<std::string_view>& words, std::size_t first) {
    if (first >= words.size()) {
        return std::nullopt;
    }
    StateCheck state;
    std::optional<std::uint64_t> digest = digestNumber(words[first]);
    if (!digest) {
        return std::nullopt;
    }
    state.digest = *digest;
    for (std::size_t i = first + 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const std::size_t equals = word.find('=');
        const std::size_t colon = word.find(':');
        if (equals == std::string_view::npos || equals == 0 || colon == std::string_view::npos ||
            colon < equals) {
            return std::nullopt;
        }
        StateCheck::Group group;
        group.name = std::string(word.substr(0, equals));
        for (const char c : group.name) {
            if (c < 'a' || c > 'z') {
                return std::nullopt;
            }
        }
        // In a word that begins "data=1:", `equals` is 4 and `colon` is 6, so the count is the
        // single character at 5 and the digest starts at 7.
        std::optional<std::uint64_t> count =
            wholeNumber<std::uint64_t>(word.substr(equals + 1, colon - equals - 1));
        std::optional<std::uint64_t> groupDigest = digestNumber(word.substr(colon + 1));
        if (!count || !groupDigest) {
            return std::nullopt;
        }
        group.count = *count;
        group.digest = *groupDigest;
        state.groups.push_back(std::move(group));
    }
    return state;
}

// words[0] is the step, which the caller reads. The caller must also make sure there are at least
// two words, because words[1] is used unchecked.
std::optional<InputEvent> readInput(const std::vector<std::string_view>& words) {
    std::optional<Kind> kind;
    for (const KindName& entry : kKindNames) {
        if (words[1] == entry.name) {
            kind = entry.kind;
        }
    }
    if (!kind) {
        return std::nullopt;
    }
    InputEvent event;
    event.kind = *kind;
    if (*kind == Kind::ArrowPressed || *kind == Kind::ArrowReleased) {
        // Each set of arrow codes is four in a row: 5 to 8 for a press, 9 to 12 for a release.
        // "press 9" is therefore refused.
        const int low = *kind == Kind::ArrowPressed ? 5 : 9;
        std::optional<int> code = words.size() == 3 ? wholeNumber<int>(words[2]) : std::nullopt;
        if (!code || *code < low || *code > low + 3) {
            return std::nullopt;
        }
        event.code = *code;
    } else if (isTouch(*kind)) {
        if (words.size() != 5) {
            return std::nullopt;
        }
        // wholeNumber takes no sign, so a touch with a negative id cannot be read back.
        std::optional<int> id = wholeNumber<int>(words[2]);
        std::optional<float> x = floatNumber(words[3]);
        std::optional<float> y = floatNumber(words[4]);
        if (!id || !x || !y) {
            return std::nullopt;
        }
        event.code = *id;
        event.location = {*x, *y};
    } else if (words.size() != 2) {
        return std::nullopt;
    }
    return event;
}

// A one-use parser: read() uses up its position and its replay. It holds the text as a view and
// the build by reference, so both must outlive it. The helpers that return false have already put
// the reason in `reading`, and their callers only pass the false on.
class Reader {
public:
    Reader(std::string_view text, const std::string& build) : text(text), build(build) {}

    ReplayReading read() {
        if (text.empty()) {
            return fail("the file is empty");
        }
        // Besides catching a file cut off in mid-line, this lets nextLine count on finding a line
        // end for every line.
        if (text.back() != '\n') {
            return fail("the file is cut short: its last line has no line end");
        }
        if (!readHeader()) {
            return reading;
        }
        bool ended = false;
        while (nextLine()) {
            if (ended) {
                return failHere("nothing may follow the end line");
            }
            if (!readBodyLine(ended)) {
                return reading;
            }
        }
        if (!ended) {
            return fail("the file is cut short: it has no end line");
        }
        // The replay is handed over only here, after the end line was read and nothing followed
        // it; until then it stays in the member.
        reading.replay = std::move(replay);
        return reading;
    }

private:
    // Loads the next line into `line` and `words` and counts it, or returns false at the end of
    // the text. The search cannot miss, because read() has checked that the text ends in a line
    // end.
    bool nextLine() {
        if (position >= text.size()) {
            return false;
        }
        const std::size_t stop = text.find('\n', position);
        line = text.substr(position, stop - position);
        position = stop + 1;
        ++lineNumber;
        words = splitWords(line);
        return true;
    }

    // Clears any replay so that an error never comes with one. Helpers ignore the returned copy;
    // read() returns the stored `reading`.
    ReplayReading fail(const std::string& why) {
        reading.replay.reset();
        reading.error = why;
        return reading;
    }

    ReplayReading failHere(const std::string& why) {
        return fail("line " + std::to_string(lineNumber) + ": " + why);
    }

    // The header line `name` with exactly `count` words after it.
    bool headerLine(std::string_view name, std::size_t count) {
        if (!nextLine()) {
            fail("the file is cut short: it ends in its header, before the " + std::string(name) +
                 " line");
            return false;
        }
        if (words.front() != name || words.size() != count + 1) {
            failHere("the " + std::string(name) + " line was expected here");
            return false;
        }
        return true;
    }

    bool readHeader() {
        // The result can be ignored: read() has refused an empty text, so there is a first line.
        nextLine();
        if (words.size() != 2 || words[0] != kFormatName) {
            failHere("this is not a replay file (it does not start with \"" +
                     std::string(kFormatName) + " <version>\")");
            return false;
        }
        // Tested before any other field, since another version may lay out the rest differently.
        // The comparison is by text, so "01" does not pass for 1.
        if (words[1] != std::to_string(kReplayFormatVersion)) {
            fail("the file is of replay format version " + std::string(words[1]) +
                 "; this build plays version " + std::to_string(kReplayFormatVersion));
            return false;
        }
        if (!headerLine("build", 1)) {
            return false;
        }
        replay.build = std::string(words[1]);
        // Only the very same build string is accepted; the same inputs might lead another build to
        // a different state.
        if (replay.build != build) {
            fail("the file was recorded by cirrus " + replay.build + "; this is cirrus " + build +
                 ", which may play it another way");
            return false;
        }
        if (!headerLine("clock", 2)) {
            return false;
        }
        std::optional<std::int64_t> seconds = wholeNumber<std::int64_t>(words[1]);
        std::optional<std::int64_t> micros = wholeNumber<std::int64_t>(words[2]);
        // Negative values never get this far, because wholeNumber refuses a sign; only the upper
        // bounds are left to test.
        if (!seconds || !micros || *seconds > kLatestClockStart || *micros > 999'999) {
            failHere("the clock line needs the start's seconds and microseconds");
            return false;
        }
        replay.clockStart = {*seconds, *micros};
        if (!headerLine("random", 1)) {
            return false;
        }
        std::optional<std::uint64_t> random = fixedHex(words[1], 12);
        if (!random) {
            failHere("the random line needs the 48-bit state as 12 hex digits");
            return false;
        }
        replay.randomState = *random;
        if (!readFlags() || !readSave()) {
            return false;
        }
        return true;
    }

    bool readFlags() {
        if (!headerLine("flags", 3)) {
            return false;
        }
        // The substr offsets below are the lengths of these prefixes: 7 for "battle=", 6 for
        // "plane=", 11 for "peak-fight=". Renaming a flag means changing its offset too.
        const bool named = words[1].starts_with("battle=") && words[2].starts_with("plane=") &&
                           words[3].starts_with("peak-fight=");
        const std::string_view peak = named ? words[3].substr(11) : std::string_view();
        // `named` has to come first: substr throws std::out_of_range when a word is shorter than
        // the offset, and the short circuit keeps such words away from it.
        if (!named || !readOptionalNumber(words[1].substr(7), 1, 5, replay.flags.battleLevel) ||
            !readOptionalNumber(words[2].substr(6), 1, 4, replay.flags.plane) ||
            (peak != "0" && peak != "1")) {
            failHere("the flags line needs battle=LEVEL|none plane=P|none peak-fight=0|1");
            return false;
        }
        replay.flags.peakFight = peak == "1";
        // The ranges alone would let through "battle=none plane=2", so the rules between flags are
        // tested apart.
        if (replay.flags.plane && !replay.flags.battleLevel) {
            failHere("a plane is only flown in a battle");
            return false;
        }
        if (replay.flags.peakFight && replay.flags.battleLevel) {
            failHere("the peak fight starts its own battle");
            return false;
        }
        return true;
    }

    bool readSave() {
        if (!headerLine("save", 1)) {
            return false;
        }
        // Leaves replay.save unset, which stands for a run that started without a save.
        if (words[1] == "none") {
            return true;
        }
        std::optional<std::string> save = decodeSave(words[1]);
        if (!save) {
            failHere("the save is not written as the format writes it");
            return false;
        }
        std::string why;
        // The size is tested first, so an oversized save is never parsed and `why` stays empty;
        // the message then says "too large".
        if (save->size() > engine::UserDefault::maxFileSize ||
            !engine::UserDefault::parse(*save, &why)) {
            failHere("the save is not one the game would read (" +
                     (why.empty() ? std::string("too large") : why) + ")");
            return false;
        }
        replay.save = std::move(*save);
        return true;
    }

    // Equal steps pass, since one step may have several inputs and a check. On success the step
    // becomes the new lower bound.
    bool noStepBack(std::uint64_t step) {
        if (step < lastStep) {
            failHere("step " + std::to_string(step) + " comes after step " +
                     std::to_string(lastStep) + "; the steps of a replay never go back");
            return false;
        }
        lastStep = step;
        return true;
    }

    // The first word tells the records apart: "check" and "end" are words, while an input starts
    // with its step number. Sets `ended` only for a valid end line.
    bool readBodyLine(bool& ended) {
        if (words.front() == "check" || words.front() == "end") {
            const bool end = words.front() == "end";
            std::optional<std::uint64_t> step =
                words.size() >= 2 ? stepNumber(words[1]) : std::nullopt;
            // The test of `step` also guards the index: without a step word there is no words[2]
            // to start from.
            std::optional<StateCheck> state = step ? readCheck(words, 2) : std::nullopt;
            if (!state) {
                failHere("the " + std::string(words.front()) +
                         " line needs a step, a digest and its groups");
                return false;
            }
            if (end) {
                // Compared here rather than through noStepBack so that the message can name the
                // line of the later record. An end at the same step as the last input or check is
                // allowed.
                if (*step < lastStep) {
                    failHere("the end at step " + std::to_string(*step) +
                             " comes before the input or check of step " +
                             std::to_string(lastStep) + " (line " + std::to_string(lastStepLine) +
                             ")");
                    return false;
                }
                replay.endStep = *step;
                replay.end = std::move(*state);
                ended = true;
                return true;
            }
            // Looking at the last check is enough: steps never go back, so an earlier check of the
            // same step could only be the last one.
            if (!replay.checks.empty() && replay.checks.back().step == *step) {
                failHere("a second check of step " + std::to_string(*step));
                return false;
            }
            if (!noStepBack(*step)) {
                return false;
            }
            lastStepLine = lineNumber;
            replay.checks.push_back({*step, std::move(*state)});
            return true;
        }
        std::optional<std::uint64_t> step = stepNumber(words.front());
        // readInput looks at words[1], hence the count test before the call.
        std::optional<InputEvent> event =
            step && words.size() >= 2 ? readInput(words) : std::nullopt;
        if (!event) {
            // Quotes at most 60 characters, so a very long line does not swell the message.
            failHere("not an input, a check or the end: \"" + std::string(line.substr(0, 60)) +
                     (line.size() > 60 ? "...\"" : "\""));
            return false;
        }
        if (!noStepBack(*step)) {
            return false;
        }
        lastStepLine = lineNumber;
        replay.inputs.push_back({*step, *event});
        return true;
    }

    static std::optional<std::uint64_t> stepNumber(std::string_view word) {
        return wholeNumber<std::uint64_t>(word);
    }

    // `line` and `words` point into this text as well.
    std::string_view text;
    const std::string& build;
    std::size_t position = 0;
    std::size_t lineNumber = 0;
    std::string_view line;
    std::vector<std::string_view> words;
    // The highest step of any input or check so far; lastStepLine is the line it was last seen on,
    // for the message about an early end.
    std::uint64_t lastStep = 0;
    std::size_t lastStepLine = 0;
    Replay replay;
    ReplayReading reading;
};

} // namespace

// Expects inputs and checks each sorted by step. It does not sort or test them, and an unsorted
// list gives a file whose steps go back, which readReplay refuses.
std::string writeReplay(const Replay& replay) {
    std::string text;
    text += std::string(kFormatName) + ' ' + std::to_string(kReplayFormatVersion) + '\n';
    text += "build " + replay.build + '\n';
    text += "clock " + std::to_string(replay.clockStart.seconds) + ' ' +
            std::to_string(replay.clockStart.microseconds) + '\n';
    text += "random " + hex12(replay.randomState & kRandomStateMask) + '\n';
    text += "flags battle=" + optionalNumber(replay.flags.battleLevel) +
            " plane=" + optionalNumber(replay.flags.plane) +
            " peak-fight=" + (replay.flags.peakFight ? "1" : "0") + '\n';
    text += "save " + (replay.save ? encodeSave(*replay.save) : std::string("none")) + '\n';
    // A check comes before the inputs of its step: it was taken before they were delivered.
    std::size_t check = 0;
    for (const ReplayInput& input : replay.inputs) {
        // Merges the two lists. With inputs at 120, 300 and 300 and checks at 300 and 600, the
        // order is input 120, check 300, both inputs of 300, and check 600 from the loop below.
        for (; check < replay.checks.size() && replay.checks[check].step <= input.step; ++check) {
            text += "check " + std::to_string(replay.checks[check].step) + ' ' +
                    checkText(replay.checks[check].state) + '\n';
        }
        text += inputText(input) + '\n';
    }
    // Checks later than the last input, or all of them when there was no input.
    for (; check < replay.checks.size(); ++check) {
        text += "check " + std::to_string(replay.checks[check].step) + ' ' +
                checkText(replay.checks[check].state) + '\n';
    }
    text += "end " + std::to_string(replay.endStep) + ' ' + checkText(replay.end) + '\n';
    return text;
}

// The result owns its strings, so `text` may go away once this returns.
ReplayReading readReplay(std::string_view text, const std::string& build) {
    return Reader(text, build).read();
}

ReplayReading readReplayFile(const std::string& path, const std::string& build) {
    std::string why;
    std::optional<std::string> text = engine::readFileAt<std::string>(path, why);
    if (!text) {
        return {std::nullopt, "cannot read it: " + why};
    }
    // The limit holds for files only; readReplay takes a text of any size.
    if (text->size() > kMostReplayBytes) {
        return {std::nullopt,
                "it is larger than any replay (" + std::to_string(text->size()) + " bytes)"};
    }
    return readReplay(*text, build);
}

bool writeReplayFile(const std::string& path, const Replay& replay, std::string& error) {
    engine::FileWriter writer(path, engine::FileWriter::Mode::Replace);
    if (!writer.isOpen()) {
        error = writer.error();
        return false;
    }
    writer.write(writeReplay(replay));
    // The outcome of write() is not looked at above; success is decided here. `error` is set only
    // on failure and otherwise keeps what it held.
    if (!writer.finish()) {
        error = writer.error();
        return false;
    }
    return true;
}

} // namespace host
