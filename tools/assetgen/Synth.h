#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Deterministic white noise.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state(seed ? seed : 1) {}
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// Band-limited oscillator (polyBLEP saw and pulse, plain sine and triangle).
class Osc {
public:
    enum class Shape { Sine, Saw, Pulse, Triangle };
    explicit Osc(Shape s, double startPhase = 0.0) : shape(s), phase(startPhase) {}
    double next(double hz, double pulseWidth = 0.5);

private:
    Shape shape;
    double phase;
    double triState = 0.0;
};

// State-variable filter (topology-preserving form), stable at any cutoff below Nyquist.
class Svf {
public:
    enum class Mode { Low, Band, High };
    explicit Svf(Mode m) : mode(m) {}
    double process(double x, double cutoffHz, double resonance);

private:
    Mode mode;
    double ic1 = 0, ic2 = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
double adsr(double t, double held, double a, double d, double s, double r);
// Exponential decay with time constant tau.
inline double decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// Soft saturation that keeps peaks below 1.
inline double softClip(double x) { return std::tanh(x); }

// Scales the signal so its RMS over the loud part is `rmsDb` dBFS, then bounds peaks to
// `peakDb` with a soft clip.
void normalise(std::vector<float>& samples, double rmsDb, double peakDb);

} // namespace assetgen::synth
