/*
 * Each effect function sets up its oscillators, noise source and filters as locals and hands
 * render a voice that captures them by reference. Their state therefore moves on by one step per
 * sample, and the effect comes out as a float buffer. writeEffect then levels that buffer and
 * encodes it before passing it to the AssetWriter. Seeds are fixed, so the synthesis draws the
 * same noise on every run.
 */
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/OggWriter.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/Synth.h"

#include <functional>

namespace assetgen {
namespace {

using namespace synth;

// The voice must be called exactly once per sample in rising time, because the captured
// oscillators and filters advance on each call.
std::vector<float> render(double seconds, const std::function<double(double)>& voice)
{
    std::vector<float> out(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = float(voice(double(i) / kRate));
    // A few milliseconds of fade at the end so no effect stops on a click.
    const std::size_t fade = std::min<std::size_t>(out.size(), kRate / 200);
    // Works back from the last sample, which is multiplied by 0. With the full 220-sample fade,
    // the sample at i = 110 is halved.
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= float(double(i) / fade);
    return out;
}

// A short bright tick for every button.
std::vector<float> button()
{
    Osc tone(Osc::Shape::Sine), body(Osc::Shape::Triangle);
    Noise noise(7);
    Svf hp(Svf::Mode::High);
    return render(0.12, [&](double t) {
        // The pitch drops from 2400 Hz towards 1500 Hz within a few hundredths of a second.
        double pitch = 1500.0 + 900.0 * decay(t, 0.01);
        double v = tone.next(pitch) * decay(t, 0.025) * 0.8;
        v += body.next(pitch * 0.5) * decay(t, 0.04) * 0.35;
        v += hp.process(noise.next(), 4000, 0.2) * decay(t, 0.004) * 0.6;
        return v * std::min(1.0, t / 0.0015);
    });
}

// Filtered noise burst with a low thump: the explosion of an enemy.
std::vector<float> bang(std::uint32_t seed, double length, double thumpHz, double brightness)
{
    Noise noise(seed);
    Svf lp(Svf::Mode::Low), lp2(Svf::Mode::Low);
    Osc thump(Osc::Shape::Sine);
    return render(length, [&, length](double t) {
        // The cutoff closes as the blast dies: with brightness 1 it starts at 4400 Hz and sinks
        // towards 200 Hz. Its time constant scales with length.
        double cutoff = 200.0 + brightness * 4200.0 * decay(t, length * 0.18);
        double n = lp2.process(lp.process(noise.next(), cutoff, 0.1), cutoff * 1.5, 0.0);
        double body = n * (decay(t, length * 0.28) * 0.9 + 0.25 * decay(t, 0.02));
        // The thump starts at 2.5 times thumpHz, so 70 gives 175 Hz falling to 70.
        double sub = thump.next(thumpHz * (1.0 + 1.5 * decay(t, 0.05))) * decay(t, length * 0.22);
        return (body * 1.6 + sub * 0.9) * std::min(1.0, t / 0.002);
    });
}

// Two bell notes: an item is picked up.
std::vector<float> chime()
{
    struct Bell {
        double start, hz;
    };
    // The notes are about 1319 Hz and 1976 Hz, and the second enters 70 ms later while the first
    // still rings.
    const Bell bells[] = {{0.0, midiHz(88)}, {0.07, midiHz(95)}};
    return render(0.6, [&](double t) {
        double v = 0;
        for (const Bell& b : bells) {
            double u = t - b.start;
            if (u < 0)
                continue;
            // Inharmonic partials give the metallic ring.
            v += std::sin(kTwoPi * b.hz * u) * decay(u, 0.18);
            // Higher partials die faster, so the strike is bright and the ring ends nearly pure.
            v += 0.4 * std::sin(kTwoPi * b.hz * 2.76 * u) * decay(u, 0.07);
            v += 0.2 * std::sin(kTwoPi * b.hz * 5.40 * u) * decay(u, 0.03);
        }
        return v * 0.5 * std::min(1.0, t / 0.002);
    });
}

// A rising and falling siren, twice: the boss is coming.
std::vector<float> siren()
{
    // The 0.3 is a start phase, not a pulse width; the width of 0.4 is passed to next.
    Osc a(Osc::Shape::Saw), b(Osc::Shape::Pulse, 0.3);
    Svf band(Svf::Mode::Band);
    const double length = 1.8;
    return render(length, [&, length](double t) {
        // Two 0.9 s cycles fill the 1.8 s. The raised cosine takes the pitch from 520 Hz to 940 Hz
        // at mid-cycle and back without a jump.
        double cycle = std::fmod(t, 0.9) / 0.9;
        double sweep = 0.5 - 0.5 * std::cos(kTwoPi * cycle);
        double hz = 520.0 + 420.0 * sweep;
        double v = a.next(hz) * 0.6 + b.next(hz * 1.005, 0.4) * 0.4;
        v = band.process(v, hz * 2.0, 0.5) * 1.4 + v * 0.25;
        double env = std::min(1.0, t / 0.03) * std::min(1.0, (length - t) / 0.12);
        return v * env;
    });
}

// A long rolling rumble of several blasts: a boss goes down.
std::vector<float> rumble()
{
    Noise noise(99);
    Svf lp(Svf::Mode::Low), lp2(Svf::Mode::Low);
    Osc sub(Osc::Shape::Sine);
    struct Blast {
        double at, strength;
    };
    const Blast blasts[] = {{0.0, 1.0}, {0.35, 0.7}, {0.8, 0.85}, {1.35, 0.6}, {1.9, 0.95}};
    const double length = 3.6;
    return render(length, [&, length](double t) {
        // Blasts add up, so env can pass 1: at 0.35 s the first has decayed to about 0.46 and the
        // second adds 0.7, giving 1.16. Uses that must stay bounded clamp it.
        double env = 0;
        for (const Blast& b : blasts)
            if (t >= b.at)
                env += b.strength * decay(t - b.at, 0.45);
        double cutoff = 120.0 + 1400.0 * std::min(1.0, env * 0.6);
        double n = lp2.process(lp.process(noise.next(), cutoff, 0.15), cutoff * 1.3, 0.0);
        double s = sub.next(42.0 + 10.0 * env) * std::min(1.0, env);
        double tail = std::min(1.0, (length - t) / 0.6);
        return (n * 1.5 * (0.3 + env) + s * 0.6) * tail * std::min(1.0, t / 0.003);
    });
}

void writeEffect(AssetWriter& out, const char* name, std::vector<float> samples, int serial,
                 double rmsDb)
{
    // Must come before encoding; it edits this function's own copy of the samples.
    normalise(samples, rmsDb, -1.0);
    out.bytes(name, OggWriter::encode(samples, 1, kRate, 0.5f, serial));
}

} // namespace

void writeSoundEffects(AssetWriter& out)
{
    // Effects sit a little above the music (which is normalised lower) and below full scale.
    writeEffect(out, "sounds/Button.ogg", button(), 101, -14.0);
    writeEffect(out, "sounds/BangSound01.ogg", bang(5, 0.9, 70.0, 1.0), 102, -13.0);
    writeEffect(out, "sounds/GetItem.ogg", chime(), 103, -15.0);
    writeEffect(out, "sounds/Alert.ogg", siren(), 104, -15.0);
    writeEffect(out, "sounds/BossExplode.ogg", rumble(), 105, -12.0);
}

} // namespace assetgen
