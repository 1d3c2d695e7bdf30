/*
 * Synthesises three looping songs from note tables and writes each as an Ogg file. A song is plain
 * data: chords, drum strings and bass steps of 16 to a bar, and melodies as text. renderSong turns
 * these into frame positions, asks the instrument functions for mono notes and adds them to a Mix,
 * which holds the dry stereo loop and a separate effect send. Echo and room have to wait until the
 * last note is in; then the loop is interleaved, normalised and encoded.
 */
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/OggWriter.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/Synth.h"

#include <sstream>
#include <string>

namespace assetgen {
namespace {

using namespace synth;

// The flag chooses the third, 3 semitones for minor and 4 for major; the fifth is 7 in both cases.
struct Chord {
    int root;   // semitones above the key
    bool minor;
};

// One part of a song: how many bars and which instruments play. `lead` picks a phrase (-1 none).
struct Section {
    // Chords follow the song's bar count, not the section's, so a section whose length is not a
    // multiple of the chord list would shift the harmony of the next one.
    int bars;
    bool drums, bass, pad, arp;
    int lead;
};

// renderSong reads steps 0 to 15 without checking, so kick, snare and hat need at least 16
// characters and bass 16 entries. chords must not be empty, because the bar number is taken modulo
// its size.
struct Song {
    const char* file;
    double bpm;
    int key;              // MIDI note of the key's root
    int scale[7];         // semitones of the scale degrees
    std::vector<Chord> chords; // one per bar, repeated
    const char* kick;     // 16 steps per bar, 'x' hit
    const char* snare;
    const char* hat;      // 'x' closed, 'o' open
    // The value -98 is also special: it lengthens the note before it. So 0, -98, 0, -98 means two
    // notes of two steps each.
    std::vector<int> bass; // per 16th step: semitones above the chord root, or -99 rest
    std::vector<const char*> phrases; // "degree:length" tokens, lengths in 16ths
    std::vector<Section> sections;
    double leadCutoff;
    int serial;
};

// Stereo mix with wrap-around writing: a note that rings past the end of the loop continues at
// its start, so the track loops without a seam.
class Mix {
public:
    // frames must be above zero, since add wraps positions modulo this length.
    explicit Mix(std::size_t frames) : left(frames), right(frames), sendL(frames), sendR(frames) {}

    // Pans with constant power: the squares of both gains add up to gain squared, so a sound keeps
    // its loudness wherever it sits. Pan runs from -1 to 1, and -0.45 gives about 0.85 left and
    // 0.52 right. Outside that range a square root would get a negative number.
    void add(std::size_t start, const std::vector<float>& mono, double gain, double pan,
             double send)
    {
        const double l = gain * std::sqrt(0.5 * (1.0 - pan));
        const double r = gain * std::sqrt(0.5 * (1.0 + pan));
        const std::size_t n = left.size();
        for (std::size_t i = 0; i < mono.size(); ++i) {
            std::size_t k = (start + i) % n;
            left[k] += float(mono[i] * l);
            right[k] += float(mono[i] * r);
            // The send is taken after gain and pan, so echoes keep the note's balance and place.
            sendL[k] += float(mono[i] * l * send);
            sendR[k] += float(mono[i] * r * send);
        }
    }

    // Ping-pong echo plus a small room on the send, run over the loop twice so that the state at
    // the start of the kept pass is the state the loop's end leaves behind.
    void applyEffects(double echoSeconds)
    {
        const std::size_t n = left.size();
        // The delay must come to at least one frame, because echoPos is wrapped modulo it.
        const std::size_t echo = std::size_t(echoSeconds * kRate);
        std::vector<float> echoL(echo, 0.f), echoR(echo, 0.f);
        // The four lengths differ so that the repeats of the combs do not coincide and ring at a
        // single pitch.
        const int combLen[4] = {1557, 1617, 1491, 1422};
        std::vector<float> comb[4];
        for (int c = 0; c < 4; ++c)
            comb[c].assign(std::size_t(combLen[c]), 0.f);
        double damp[4] = {0, 0, 0, 0};
        std::size_t echoPos = 0, combPos[4] = {0, 0, 0, 0};
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n; ++i) {
                float inL = sendL[i], inR = sendR[i];
                float eL = echoL[echoPos], eR = echoR[echoPos];
                // Each side stores the other side's delayed sound, so repeats swap sides and drop
                // to 0.38 of their level each time. Both outputs are read beforehand, so neither
                // write affects the other.
                echoL[echoPos] = inL + eR * 0.38f;
                echoR[echoPos] = inR + eL * 0.38f;
                echoPos = (echoPos + 1) % echo;
                double room = 0;
                double in = (inL + inR) * 0.5;
                for (int c = 0; c < 4; ++c) {
                    float out = comb[c][combPos[c]];
                    // Averages the comb's output with its past, which dulls the high frequencies
                    // on each trip. The feedback of 0.78 is below 1, so the room dies away.
                    damp[c] = out * 0.6 + damp[c] * 0.4;
                    comb[c][combPos[c]] = float(in + damp[c] * 0.78);
                    combPos[c] = (combPos[c] + 1) % comb[c].size();
                    room += out;
                }
                // The first pass only charges the delay lines. Adding its output too would double
                // the effect, and keeping it alone would leave the loop's start without the tail
                // from its end.
                if (pass == 1) {
                    left[i] += eL * 0.45f + float(room * 0.09);
                    right[i] += eR * 0.45f + float(room * 0.09);
                }
            }
    }

    // Returns left and right samples in turn, twice as many values as frames, the layout for the
    // two channels given to the encoder.
    std::vector<float> interleaved() const
    {
        std::vector<float> out(left.size() * 2);
        for (std::size_t i = 0; i < left.size(); ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        return out;
    }

private:
    std::vector<float> left, right, sendL, sendR;
};

// A sine that falls quickly from about 158 Hz towards 48 Hz, which gives the thump. The soft clip
// rounds off the overdriven peaks; the very short last term adds the click of the beater.
std::vector<float> kick()
{
    Osc o(Osc::Shape::Sine);
    std::vector<float> v(std::size_t(0.35 * kRate));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        double hz = 48.0 + 110.0 * decay(t, 0.03);
        v[i] = float(softClip(o.next(hz) * decay(t, 0.16) * 1.6) + 0.3 * decay(t, 0.002));
    }
    return v;
}

// Mixes band-passed noise for the rattle with a short triangle tone that settles at 185 Hz for the
// drum's body. The tone fades sooner than the noise.
std::vector<float> snare(std::uint32_t seed)
{
    Noise n(seed);
    Svf band(Svf::Mode::Band);
    Osc tone(Osc::Shape::Triangle);
    std::vector<float> v(std::size_t(0.25 * kRate));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        double noise = band.process(n.next(), 2200, 0.3) * decay(t, 0.07) * 1.6;
        v[i] = float(noise + tone.next(185.0 * (1 + 0.3 * decay(t, 0.01))) * decay(t, 0.05) * 0.6);
    }
    return v;
}

// High-passed noise; open and closed differ only in buffer length and decay time, so both keep the
// same colour.
std::vector<float> hat(std::uint32_t seed, bool open)
{
    Noise n(seed);
    Svf high(Svf::Mode::High);
    std::vector<float> v(std::size_t((open ? 0.3 : 0.06) * kRate));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        v[i] = float(high.process(n.next(), 7500, 0.2) * decay(t, open ? 0.09 : 0.018));
    }
    return v;
}

// seconds is how long the key is held. The buffer is 0.05 s longer, so the 0.04 s release can
// finish without a click. With drive 0.4 the filter opens to about 1040 Hz and falls back to 180,
// which gives each note its attack.
std::vector<float> bassNote(double midi, double seconds, double drive)
{
    Osc saw(Osc::Shape::Saw), sub(Osc::Shape::Sine);
    Svf lp(Svf::Mode::Low);
    std::vector<float> v(std::size_t((seconds + 0.05) * kRate));
    const double hz = midiHz(midi);
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        double env = adsr(t, seconds, 0.004, 0.12, 0.7, 0.04);
        double cutoff = 180.0 + (500.0 + 900.0 * drive) * decay(t, 0.09);
        // A saw for the edge and a sine at the same pitch for weight, since the falling filter
        // takes most of the saw's overtones away.
        double x = saw.next(hz) * 0.6 + sub.next(hz) * 0.7;
        v[i] = float(softClip(lp.process(x, cutoff, 0.35) * (1.0 + drive)) * env);
    }
    return v;
}

std::vector<float> leadNote(double midi, double seconds, double cutoff)
{
    Osc pulse(Osc::Shape::Pulse), saw(Osc::Shape::Saw, 0.37);
    Svf lp(Svf::Mode::Low);
    std::vector<float> v(std::size_t((seconds + 0.2) * kRate));
    const double hz = midiHz(midi);
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        // Vibrato creeps in on held notes only.
        double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        double env = adsr(t, seconds, 0.01, 0.15, 0.75, 0.18);
        double x = pulse.next(hz * vib, 0.3) * 0.5 + saw.next(hz * vib * 1.004) * 0.45;
        v[i] = float(lp.process(x, cutoff * (0.6 + 0.4 * env), 0.2) * env);
    }
    return v;
}

// Plays each note on two saws tuned 0.3 percent below and above it, kept at positions 2k and 2k +
// 1. Dividing by the number of notes keeps larger chords from getting louder, so the list needs at
// least one note.
std::vector<float> padChord(const std::vector<double>& notes, double seconds)
{
    std::vector<Osc> oscs;
    for (std::size_t k = 0; k < notes.size() * 2; ++k)
        oscs.emplace_back(Osc::Shape::Saw, 0.13 * double(k));
    Svf lp(Svf::Mode::Low);
    std::vector<float> v(std::size_t((seconds + 0.6) * kRate));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        double env = adsr(t, seconds, 0.35, 0.3, 0.8, 0.6);
        double x = 0;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            double hz = midiHz(notes[k]);
            x += oscs[2 * k].next(hz * 0.997) + oscs[2 * k + 1].next(hz * 1.003);
        }
        v[i] = float(lp.process(x / double(notes.size()), 1400.0, 0.1) * env * 0.5);
    }
    return v;
}

std::vector<float> pluck(double midi, double seconds)
{
    Osc sq(Osc::Shape::Pulse);
    Svf lp(Svf::Mode::Low);
    std::vector<float> v(std::size_t((seconds + 0.1) * kRate));
    const double hz = midiHz(midi);
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        // The ramp over the first 2 ms avoids a click at the start. There is no sustain, so
        // seconds affects only the buffer's length, not how fast the note fades.
        double env = decay(t, 0.12) * std::min(1.0, t / 0.002);
        v[i] = float(lp.process(sq.next(hz, 0.25), 800.0 + 3000.0 * decay(t, 0.05), 0.3) * env);
    }
    return v;
}

struct NoteEvent {
    int degree;
    int length;
    bool rest;
};

// Splits the text at white space and each token at its colon: "6:2" is degree 6 for two steps and
// "-:4" a rest of four. A leading minus means a rest, so degrees below the root cannot be written.
// std::stoi throws on a token without digits.
std::vector<NoteEvent> parsePhrase(const char* text)
{
    std::vector<NoteEvent> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        auto colon = token.find(':');
        NoteEvent e{};
        e.rest = token[0] == '-';
        e.degree = e.rest ? 0 : std::stoi(token.substr(0, colon));
        e.length = std::stoi(token.substr(colon + 1));
        out.push_back(e);
    }
    return out;
}

// Rounds the octave down for negative degrees too, because C++ division rounds towards zero and
// would give a negative index. In D major, degree 9 is octave 1, index 2: 62 + 4 + 12 = 78. Degree
// -1 is octave -1, index 6: 62 + 11 - 12 = 61.
int degreeToMidi(const Song& s, int degree)
{
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int index = degree - octave * 7;
    return s.key + s.scale[index] + 12 * octave;
}

std::vector<float> renderSong(const Song& s)
{
    // The length of a 16th in seconds, a quarter of a beat: 0.15625 at 96 bpm.
    const double step = 60.0 / s.bpm / 4.0;
    int totalBars = 0;
    for (const Section& sec : s.sections)
        totalBars += sec.bars;
    // The bars alone set the length, 40 s for 16 bars at 96 bpm. Notes that ring longer are folded
    // back by Mix. At least one bar is needed, since positions are taken modulo frames.
    const std::size_t frames = std::size_t(std::llround(totalBars * 16 * step * kRate));
    Mix mix(frames);
    // Each position is rounded from the start of the song, so rounding errors do not add up over
    // the bars.
    auto at = [&](double steps) { return std::size_t(std::llround(steps * step * kRate)) % frames; };

    // Drum hits are the same each time, so they are rendered once and reused, while pitched notes
    // are made anew for each placement.
    const std::vector<float> kickSample = kick();
    const std::vector<float> snareSample = snare(11);
    const std::vector<float> hatClosed = hat(21, false), hatOpen = hat(22, true);
    std::vector<std::vector<NoteEvent>> phrases;
    for (const char* p : s.phrases)
        phrases.push_back(parsePhrase(p));

    int bar = 0;
    for (const Section& sec : s.sections) {
        // bar advances here along with b and is not reset between sections, which keeps the chord
        // cycle running across them.
        for (int b = 0; b < sec.bars; ++b, ++bar) {
            const Chord& chord = s.chords[std::size_t(bar) % s.chords.size()];
            const double barStart = bar * 16.0;
            const int chordRoot = s.key + chord.root;
            if (sec.drums)
                for (int k = 0; k < 16; ++k) {
                    if (s.kick[k] == 'x')
                        mix.add(at(barStart + k), kickSample, 0.9, 0.0, 0.0);
                    if (s.snare[k] == 'x')
                        mix.add(at(barStart + k), snareSample, 0.55, 0.05, 0.15);
                    // Hits on the four beats get gain 0.3 and the others 0.2, which gives the hat
                    // its pulse.
                    if (s.hat[k] == 'x' || s.hat[k] == 'o')
                        mix.add(at(barStart + k), s.hat[k] == 'o' ? hatOpen : hatClosed,
                                k % 4 == 0 ? 0.3 : 0.2, 0.3, 0.05);
                }
            if (sec.bass) {
                int k = 0;
                while (k < 16) {
                    int off = s.bass[std::size_t(k)];
                    int len = 1;
                    // A held note stops at the bar line. In the title song, step 0 is followed by
                    // five holds, so len is 6 and the next note starts at step 6.
                    while (k + len < 16 && s.bass[std::size_t(k + len)] == -98)
                        ++len; // -98 holds the previous note
                    // The limit of -90 separates real offsets from the rest and hold markers.
                    // Notes sound two octaves below the chord root and for 90 percent of their
                    // length, leaving a small gap before the next.
                    if (off > -90)
                        mix.add(at(barStart + k),
                                bassNote(chordRoot - 24 + off, len * step * 0.9, 0.4), 0.5, 0.0,
                                0.0);
                    k += len;
                }
            }
            int third = chord.minor ? 3 : 4;
            if (sec.pad)
                mix.add(at(barStart),
                        padChord({double(chordRoot - 12), double(chordRoot - 12 + third),
                                  double(chordRoot - 12 + 7), double(chordRoot)},
                                 16 * step),
                        0.32, 0.0, 0.5);
            if (sec.arp) {
                // Climbs through root, fifth, octave and the third above it, taking the third from
                // the current chord. The eight notes are two steps apart and alternate between
                // left and right.
                const int pattern[8] = {0, 7, 12, third + 12, 7, 12, third + 12, 19};
                for (int k = 0; k < 8; ++k)
                    mix.add(at(barStart + k * 2), pluck(chordRoot + pattern[k], step * 2), 0.22,
                            (k % 2) ? 0.45 : -0.45, 0.4);
            }
        }
    }

    // Lead phrases run across their section's bars.
    bar = 0;
    // The lead has its own pass because phrases span several bars. The phrase starts with the
    // section and repeats if it is shorter; a note that begins before the end may still ring into
    // the next section.
    for (const Section& sec : s.sections) {
        if (sec.lead >= 0) {
            const auto& phrase = phrases[std::size_t(sec.lead)];
            double pos = bar * 16.0;
            const double end = (bar + sec.bars) * 16.0;
            std::size_t i = 0;
            // The check for an empty phrase guards the modulo below. Lengths must be above zero,
            // since pos moves only by them and the loop would not end otherwise.
            while (pos < end && !phrase.empty()) {
                const NoteEvent& e = phrase[i % phrase.size()];
                if (!e.rest)
                    mix.add(at(pos), leadNote(degreeToMidi(s, e.degree), e.length * step * 0.92,
                                              s.leadCutoff),
                            0.3, -0.1, 0.45);
                pos += e.length;
                ++i;
            }
        }
        bar += sec.bars;
    }

    // The echo lasts three 16ths, so repeats fall on the step grid at any tempo; at 96 bpm that is
    // about 0.47 s.
    mix.applyEffects(step * 3.0);
    std::vector<float> out = mix.interleaved();
    // Levels are set last so that they take in the echo and room as well as the notes.
    normalise(out, -17.0, -1.5);
    return out;
}

std::vector<Song> songs()
{
    const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int harmonic[7] = {0, 2, 3, 5, 7, 8, 11};
    std::vector<Song> list;

    // Title and hangar: unhurried and hopeful, D major.
    Song ui{};
    ui.file = "sounds/UIMusic.ogg";
    ui.bpm = 96;
    ui.key = 62;
    std::copy(major, major + 7, ui.scale);
    // Counted from D these are D, A, B minor and G.
    ui.chords = {{0, false}, {7, false}, {9, true}, {5, false}};
    ui.kick = "x.......x.......";
    ui.snare = "....x.......x...";
    ui.hat = "..x...x...x...xo";
    ui.bass = {0, -98, -98, -98, -98, -98, 12, -98, 7, -98, -98, -98, 0, -98, 12, -98};
    // The first phrase adds up to 64 steps, exactly the four bars of the sections that play it. A
    // different total would cut it off or start a repeat partway.
    ui.phrases = {
        "4:4 2:2 4:2 7:4 6:2 4:2 6:6 4:2 1:4 4:4 5:4 4:2 2:2 5:4 7:4 7:6 6:2 4:4 3:4",
        "9:4 7:2 4:2 7:4 9:4 8:6 6:2 4:8 5:2 7:2 9:4 8:2 7:2 5:4 7:12 -:4"};
    ui.sections = {{4, false, true, true, true, -1}, {4, true, true, true, true, 0},
                   {4, true, true, true, false, 1},  {4, true, true, true, true, 0}};
    ui.leadCutoff = 2600;
    ui.serial = 201;
    list.push_back(ui);

    // Battle: driving rock in A minor.
    Song level{};
    level.file = "sounds/Level01.ogg";
    level.bpm = 138;
    level.key = 57;
    std::copy(minor, minor + 7, level.scale);
    // Counted from A these are A minor, F, C and G.
    level.chords = {{0, true}, {8, false}, {3, false}, {10, false}};
    level.kick = "x.....x.x.......";
    level.snare = "....x.......x..x";
    level.hat = "x.x.x.x.x.x.x.xo";
    level.bass = {0, -98, 0, -98, 12, -98, 0, -98, 0, -98, 0, -98, 12, -98, 7, -98};
    level.phrases = {
        "0:2 0:2 4:2 0:2 7:4 6:2 4:2 5:4 4:2 2:2 0:4 2:4 4:2 4:2 2:2 4:2 9:4 7:4 6:6 4:2 1:4 -:4",
        "7:4 9:2 7:2 11:4 9:4 10:4 9:2 7:2 5:4 7:4 9:4 11:4 14:4 11:4 13:8 8:4 -:4"};
    level.sections = {{4, true, true, false, false, -1}, {4, true, true, true, false, 0},
                      {4, true, true, true, true, 0},    {4, true, true, true, true, 1},
                      {4, true, true, false, true, 0},   {4, true, true, true, true, 1}};
    level.leadCutoff = 3200;
    level.serial = 202;
    list.push_back(level);

    // Boss: fast and tense, E harmonic minor.
    Song boss{};
    boss.file = "sounds/BossMusic.ogg";
    boss.bpm = 156;
    boss.key = 52;
    std::copy(harmonic, harmonic + 7, boss.scale);
    // E minor, C, A minor and B major. The third of B major is 7 + 4 = 11 semitones above the key,
    // the raised seventh of the harmonic scale, so chord and melody agree.
    boss.chords = {{0, true}, {8, false}, {5, true}, {7, false}};
    boss.kick = "x..x..x...x.x...";
    boss.snare = "....x.......x.xx";
    boss.hat = "xxxxxxxxxxxxxxxo";
    // There are no holds here, so each 16th is a separate bass note.
    boss.bass = {0, 0, 12, 0, 0, 12, 0, 0, 0, 0, 12, 0, 7, 0, 12, 0};
    // The two literals join into one phrase, and the space before the closing quote matters:
    // without it "12:4" and "10:4" would merge into one token of length 410.
    boss.phrases = {"7:2 7:2 -:2 7:2 6:2 7:2 9:2 7:2 9:2 9:2 -:2 9:2 7:2 9:2 12:4 "
                    "10:4 9:2 7:2 5:4 3:4 4:4 6:4 8:4 11:4",
                    "14:8 13:4 11:4 12:8 11:4 9:4 10:8 9:4 7:4 6:8 8:8"};
    boss.sections = {{4, true, true, false, false, -1}, {4, true, true, true, false, 0},
                     {4, true, true, true, true, 1},    {4, true, true, false, true, 0},
                     {4, true, true, true, true, 1},    {4, true, true, true, true, 0}};
    boss.leadCutoff = 3800;
    boss.serial = 203;
    list.push_back(boss);
    return list;
}

} // namespace

// Renders and encodes the songs one after another. The channel count of 2 must match the
// interleaved output of renderSong, and kRate must be the rate the instruments were rendered at.
void writeMusic(AssetWriter& out)
{
    for (const Song& s : songs())
        out.bytes(s.file, OggWriter::encode(renderSong(s), 2, kRate, 0.3f, s.serial));
}

} // namespace assetgen
