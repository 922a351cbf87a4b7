/*
 * Mixes synthesised sound into a Track's float samples. AddTone and AddNoise compute one sample at
 * a time and pass it to Track::Add, which decides whether an index beyond the ends wraps or is
 * dropped. Reverb then reads the finished mix and adds its tail on top, so it belongs after the
 * notes it should affect. Its state lives in the object, letting Run stop and resume between
 * slices; AddReverb is the same work in a single call.
 */
#include "assets/synth.h"

#include <cmath>

#include "assets/rng.h"

namespace zentrel::assets {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Table sine, phase in cycles: exact to ~1e-6, and much quicker than
// std::sin for thousands of overlapping partials.
constexpr int kTableSize = 4096;
// Holds one entry more than kTableSize, so that interpolating from slot 4095 still has a
// right-hand neighbour to read.
const std::vector<double> kSineTable = [] {
    std::vector<double> t(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kTableSize);
    return t;
}();

// Whole cycles are dropped first: 2.25 becomes 0.25, which lands on slot 1024, the peak of the
// sine.
inline double TableSin(double cycles) {
    double x = (cycles - std::floor(cycles)) * kTableSize;
    int i = static_cast<int>(x);
    double f = x - i;
    const double* t = kSineTable.data() + i;
    return t[0] + (t[1] - t[0]) * f;
}

}  // namespace

Track::Track(double seconds, bool loop) : samples_(static_cast<std::size_t>(SamplesFor(seconds)), 0.0f), loop_(loop) {}

void Track::Add(long index, float value) {
    const long n = static_cast<long>(samples_.size());
    if (loop_) {
        index %= n;
        // In C++ the remainder of a negative index is negative or zero. With n = 100, index 205
        // wraps to 5 and -1 to 99.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

// Note 69 is 440 Hz and twelve notes make an octave, so 81 gives 880.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Sums the partials sample by sample under one shared envelope. Phases are accumulated rather than
// computed from t, so glide and vibrato can change the frequency without a jump in the waveform.
// When ratios is not empty it needs an entry for each partial.
void AddTone(Track& track, double start, double length, const Tone& tone) {
    const double dt = 1.0 / kSampleRate;
    const long first = static_cast<long>(std::lround(start * kSampleRate));
    const long heldSamples = static_cast<long>(length * kSampleRate);
    const std::size_t partials = tone.partials.size();
    // The first half belongs to the main voice, the second half to the detuned one.
    std::vector<double> phase(partials * 2, 0.0);  // in cycles
    // Exponentials run as per-sample multipliers: same curves, no exp() per sample.
    std::vector<double> amp(tone.partials.begin(), tone.partials.end());
    std::vector<double> ampStep(partials, 1.0);
    // Starts at 1 because the first partial gets no extra fall. With brightDecay 1 and decay 0.3,
    // partial k = 2 has an extra time constant of 0.15 s.
    for (std::size_t k = 1; k < partials; ++k) {
        if (tone.brightDecay > 0) { ampStep[k] = std::exp(-dt * tone.brightDecay * static_cast<double>(k) / tone.decay); }
    }
    const double decayStep = std::exp(-dt / tone.decay);
    const double releaseStep = std::exp(-dt / tone.release);
    double fall = 1.0;  // exp(-(t - attack) / decay) once the attack is over
    double env = 0.0;
    double released = 0.0;
    // Only an upper bound: from full level the release drops below 1e-3 after about 7 time
    // constants and breaks out of the loop.
    const long limit = heldSamples + static_cast<long>(tone.release * 12 * kSampleRate);
    for (long i = 0; i < limit; ++i) {
        double t = static_cast<double>(i) * dt;
        if (i < heldSamples) {
            if (t < tone.attack) {
                env = t / tone.attack;
            } else {
                env = tone.sustain + (1.0 - tone.sustain) * fall;
                fall *= decayStep;
            }
            // Remembers the last held level, so a note let go during its attack fades from where
            // it was instead of jumping.
            released = env;
        } else {
            released *= releaseStep;
            env = released;
            if (env < 1e-3) break;
        }
        double f = tone.freq;
        if (tone.glideTo > 0) {
            double u = std::min(t / tone.glideTime, 1.0);
            // Equal times give equal ratios: halfway from 440 to 880 is about 622 Hz. After
            // glideTime u stays at 1 and the end frequency holds.
            f = tone.freq * std::pow(tone.glideTo / tone.freq, u);
        }
        if (tone.vibratoHz > 0) { f *= std::pow(2.0, tone.vibratoSemitones * TableSin(tone.vibratoHz * t) / 12.0); }
        double sum = 0;
        for (std::size_t k = 0; k < partials; ++k) {
            double ratio = tone.ratios.empty() ? static_cast<double>(k + 1) : tone.ratios[k];
            double fk = f * ratio;
            double a = amp[k];
            // Runs before the frequency check, so a partial that glides back into range has
            // decayed as if it had sounded throughout.
            amp[k] *= ampStep[k];
            // Partials near or above half the sample rate would fold back as false lower tones.
            if (fk >= kSampleRate * 0.45) continue;
            phase[k] += fk * dt;
            phase[k] -= std::floor(phase[k]);
            double v = TableSin(phase[k]);
            if (tone.detune > 0) {
                phase[partials + k] += fk * (1.0 + tone.detune) * dt;
                phase[partials + k] -= std::floor(phase[partials + k]);
                v = 0.5 * (v + TableSin(phase[partials + k]));
            }
            sum += a * v;
        }
        track.Add(first + i, static_cast<float>(sum * env * tone.gain));
    }
}

void AddNoise(Track& track, double start, const Noise& noise) {
    Rng rng(noise.seed);
    const long first = static_cast<long>(std::lround(start * kSampleRate));
    const long count = static_cast<long>(noise.length * kSampleRate);
    double low1 = 0, low2 = 0, highState = 0, prevIn = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double u = t / noise.length;
        // The cutoff glides by ratio, so both ends must be above zero: from 4000 to 1000 it passes
        // 2000 halfway.
        double cutoff = noise.cutoffFrom * std::pow(noise.cutoffTo / noise.cutoffFrom, u);
        double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        double x = rng.SignedUnit();
        // Two one-pole stages for a gentler, rounder low-pass.
        low1 += a * (x - low1);
        low2 += a * (low1 - low2);
        double y = low2;
        if (noise.highpass > 0) {
            double rc = 1.0 / (kTwoPi * noise.highpass);
            double alpha = rc / (rc + 1.0 / kSampleRate);
            // Feeds on the change of the input, so a steady level drains away and only faster
            // movement passes.
            highState = alpha * (highState + y - prevIn);
            prevIn = y;
            y = highState;
        }
        double env = t < noise.attack ? t / noise.attack : std::exp(-(t - noise.attack) / noise.decay);
        // Close smoothly at the end of the rendered length.
        env *= std::min(1.0, (noise.length - t) / 0.01);
        track.Add(first + i, static_cast<float>(y * env * noise.gain));
    }
}

void AddReverb(Track& track, float wet, float roomSize) {
    Reverb reverb(track, wet, roomSize);
    // The largest size_t exceeds what remains, so one call finishes the job.
    reverb.Run(static_cast<std::size_t>(-1));
}

Reverb::Reverb(Track& track, float wet, float roomSize)
    : track_(track),
      wet_(wet),
      roomSize_(roomSize),
      n_(track.Samples().size()),
      // A loop is run through twice and the second pass kept: by then the
      // reverb carries the end of the loop into its start.
      total_(n_ * (track.Loops() ? 2 : 1)),
      out_(n_, 0.0f),
      combPos_(4, 0),
      allPos_(2, 0),
      damp_(4, 0.0f) {
    const int combDelays[] = {1557, 1617, 1491, 1422};
    const int allpassDelays[] = {225, 556};
    for (int d : combDelays) combs_.emplace_back(static_cast<std::size_t>(d), 0.0f);
    for (int d : allpassDelays) allpasses_.emplace_back(static_cast<std::size_t>(d), 0.0f);
}

// Position at_ counts through total_ samples, and total_ + 1 marks the tail as mixed in, so a
// later call cannot add it twice. The track must keep its length until then, because n_ was taken
// at construction.
bool Reverb::Run(std::size_t samples) {
    if (at_ > total_) return true;  // mixed in already
    std::vector<float>& x = track_.Samples();
    // Compares the remainder instead of adding first, since at_ + samples could overflow for a
    // huge request.
    const std::size_t end = total_ - at_ < samples ? total_ : at_ + samples;
    for (std::size_t i = at_; i < end; ++i) {
        float in = x[i % n_] * 0.25f;
        float sum = 0;
        for (std::size_t c = 0; c < combs_.size(); ++c) {
            float y = combs_[c][combPos_[c]];
            damp_[c] = y * 0.7f + damp_[c] * 0.3f;
            // The echo is smoothed before it goes back in, so highs fade sooner. roomSize_ is the
            // feedback gain and must stay below 1 for the tail to die out.
            combs_[c][combPos_[c]] = in + damp_[c] * roomSize_;
            combPos_[c] = (combPos_[c] + 1) % combs_[c].size();
            sum += y;
        }
        // The allpasses run in series, each taking the previous output, and thicken the echoes of
        // the summed combs.
        for (std::size_t a = 0; a < allpasses_.size(); ++a) {
            float buf = allpasses_[a][allPos_[a]];
            float y = -sum + buf;
            allpasses_[a][allPos_[a]] = sum + buf * 0.5f;
            allPos_[a] = (allPos_[a] + 1) % allpasses_[a].size();
            sum = y;
        }
        // Keeps the final pass only. For a loop of 1000 samples total_ is 2000, so storing starts
        // at i = 1000.
        if (i + n_ >= total_) out_[i % n_] = sum;
    }
    at_ = end;
    if (at_ < total_) return false;
    // Mixed in only at the end, because a loop's second pass must read the same dry samples as its
    // first.
    for (std::size_t i = 0; i < n_; ++i) x[i] += out_[i] * wet_;
    at_ = total_ + 1;
    return true;
}

}  // namespace zentrel::assets
