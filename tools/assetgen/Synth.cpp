/*
 * Implements the oscillators, filter, envelope and levelling. Osc and Svf carry state between
 * calls, so each needs its own object per voice and one call per sample, while pitch and cutoff
 * may change on any call.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>

namespace assetgen::synth {
namespace {

// Smooths a jump at phase 0 over one sample on either side; t is the phase in 0..1 and dt the
// phase step. A saw at phase 0 gives -1 - (-1) = 0, the middle of its jump.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Osc::next(double hz, double pulseWidth)
{
    const double dt = hz / kRate;
    double out = 0.0;
    switch (shape) {
    case Shape::Sine:
        out = std::sin(kTwoPi * phase);
        break;
    case Shape::Saw:
        out = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        break;
    case Shape::Pulse: {
        out = phase < pulseWidth ? 1.0 : -1.0;
        out += polyBlep(phase, dt);
        // Shifts the phase so the falling edge lands on 0: phase 0.5 with width 0.4 gives 0.1.
        double t2 = phase + 1.0 - pulseWidth;
        t2 -= std::floor(t2);
        out -= polyBlep(t2, dt);
        break;
    }
    case Shape::Triangle: {
        double sq = phase < 0.5 ? 1.0 : -1.0;
        sq += polyBlep(phase, dt);
        double t2 = phase + 0.5;
        t2 -= std::floor(t2);
        sq -= polyBlep(t2, dt);
        // Leaky integration of the square gives a band-limited triangle.
        triState = dt * sq * 4.0 + (1.0 - dt) * triState;
        out = triState;
        break;
    }
    }
    // Advancing after the output makes the first sample use the start phase.
    phase += dt;
    phase -= std::floor(phase);
    return out;
}

double Svf::process(double x, double cutoffHz, double resonance)
{
    // tan grows without bound towards half the sample rate, hence the limit of 19845 Hz.
    cutoffHz = std::clamp(cutoffHz, 20.0, kRate * 0.45);
    const double g = std::tan(M_PI * cutoffHz / kRate);
    // Damping runs from 2 at no resonance to 0.04 at the 0.98 limit, never reaching zero.
    const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (mode) {
    case Mode::Low:
        return v2;
    case Mode::Band:
        return v1;
    case Mode::High:
        return x - k * v1 - v2;
    }
    return v2;
}

double adsr(double t, double held, double a, double d, double s, double r)
{
    if (t < 0)
        return 0.0;
    auto level = [&](double u) {
        if (u < a)
            return u / a;
        if (u < a + d)
            return 1.0 - (1.0 - s) * (u - a) / d;
        return s;
    };
    if (t < held)
        return level(t);
    // Release starts from the level reached: a 0.1 s attack let go at 0.05 s falls from 0.5.
    double atRelease = level(held);
    double u = t - held;
    return u >= r ? 0.0 : atRelease * (1.0 - u / r);
}

void normalise(std::vector<float>& samples, double rmsDb, double peakDb)
{
    if (samples.empty())
        return;
    // RMS over the samples above a floor, so a long quiet tail does not count as quiet sound.
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, double(std::fabs(s)));
    // Silence is left as it is, since no gain could bring it to the target.
    if (peak <= 0)
        return;
    double sum = 0;
    std::size_t n = 0;
    for (float s : samples)
        if (std::fabs(s) > peak * 0.05) {
            sum += double(s) * s;
            ++n;
        }
    double rms = std::sqrt(sum / std::max<std::size_t>(n, 1));
    double gain = std::pow(10.0, rmsDb / 20.0) / std::max(rms, 1e-9);
    double ceiling = std::pow(10.0, peakDb / 20.0);
    for (float& s : samples) {
        double v = s * gain / ceiling;
        // Linear up to 0.7 of the ceiling, then a soft knee into it.
        double a = std::fabs(v);
        // An input of 1.0 becomes about 0.93. The knee can leave the final RMS under the target.
        double shaped = a < 0.7 ? a : 0.7 + 0.3 * std::tanh((a - 0.7) / 0.3);
        s = float((v < 0 ? -shaped : shaped) * ceiling);
    }
}

} // namespace assetgen::synth
