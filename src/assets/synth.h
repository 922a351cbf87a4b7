// Tiny additive synthesiser: tones with envelopes, filtered noise, reverb.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/audio.h"

namespace zentrel::assets {

// A buffer notes are mixed into. A looping track wraps note tails round to
// its start, so the loop has no seam.
class Track {
public:
    Track(double seconds, bool loop);
    void Add(long index, float value);
    std::vector<float>& Samples() { return samples_; }
    bool Loops() const { return loop_; }

private:
    std::vector<float> samples_;
    bool loop_;
};

double MidiHz(double note);

struct Tone {
    double freq = 440;
    double glideTo = 0;  // end frequency of an exponential glide; 0 for none
    double glideTime = 0.1;
    std::vector<float> partials{1.0f};  // amplitudes of the harmonics
    std::vector<float> ratios;          // frequency ratios; empty means 1, 2, 3, ...
    float brightDecay = 0;              // upper partials die away faster by this much
    double attack = 0.005;
    double decay = 0.3;  // time constant of the fall to 'sustain'
    float sustain = 0;
    double release = 0.1;  // time constant after the note ends
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double detune = 0;  // second voice this fraction sharp, for width
    float gain = 1;
};

// Adds a note that starts at 'start' seconds and is held for 'length'.
void AddTone(Track& track, double start, double length, const Tone& tone);

struct Noise {
    double attack = 0.002;
    double decay = 0.1;        // time constant
    double length = 0.2;       // rendered length
    double cutoffFrom = 4000;  // low-pass cutoff glides from..to (Hz)
    double cutoffTo = 4000;
    double highpass = 0;  // Hz; 0 for none
    float gain = 1;
    std::uint64_t seed = 1;
};

void AddNoise(Track& track, double start, const Noise& noise);

// Small Schroeder reverb mixed in at 'wet'. On a looping track the tail
// wraps round too.
void AddReverb(Track& track, float wet, float roomSize);

// The same reverb a slice at a time (the web page spreads long work over frames).
class Reverb {
public:
    Reverb(Track& track, float wet, float roomSize);
    // Runs up to 'samples' more samples; true once the reverb is mixed into the track.
    bool Run(std::size_t samples);

private:
    Track& track_;
    float wet_, roomSize_;
    std::size_t n_, total_, at_ = 0;
    std::vector<float> out_;
    std::vector<std::vector<float>> combs_, allpasses_;
    std::vector<std::size_t> combPos_, allPos_;
    std::vector<float> damp_;
};

}  // namespace zentrel::assets
