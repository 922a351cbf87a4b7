// Calm music loop: four bars of pads, arpeggio, bass and a simple tune.
// Every note is mixed into a wrapping track, so tails that run past the
// end come back in at the start and the loop has no seam.
#include <functional>
#include <memory>
#include <vector>

#include "assets/families.h"
#include "assets/synth.h"

namespace zentrel::assets {

namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;
// 80 beats a minute: a beat is exactly 33075 samples, a bar 3 s.
constexpr double kBeat = 60.0 / 80.0;

struct Chord {
    int bass;
    int tones[4];
};

const Chord kChords[kBars] = {
    {48, {60, 64, 67, 71}},  // Cmaj7
    {45, {57, 60, 64, 67}},  // Am7
    {41, {57, 60, 64, 65}},  // Fmaj7
    {43, {55, 59, 62, 64}},  // G6
};

struct Note {
    double beat, beats;
    int midi;
};

const Note kTune[] = {
    {0, 1.5, 76},  {1.5, 0.5, 79},  {2, 1, 81},  {3, 1, 79},   // bar 1
    {4, 1.5, 76},  {5.5, 0.5, 74},  {6, 2, 72},                // bar 2
    {8, 1, 72},    {9, 1, 74},      {10, 1, 76}, {11, 1, 79},  // bar 3
    {12, 1.5, 74}, {13.5, 0.5, 76}, {14, 2, 74},               // bar 4
};

Tone Pad(double freq) {
    Tone t;
    t.freq = freq;
    t.partials = {1.0f, 0.4f, 0.18f};
    t.attack = 0.7;
    t.decay = 1.2;
    t.sustain = 0.75f;
    t.release = 0.5;
    t.detune = 0.0025;
    t.gain = 0.07f;
    return t;
}

Tone Pluck(double freq) {
    Tone t;
    t.freq = freq;
    t.partials = {1.0f, 0.45f, 0.22f, 0.1f};
    t.brightDecay = 1.2f;
    t.attack = 0.004;
    t.decay = 0.3;
    t.release = 0.2;
    t.gain = 0.075f;
    return t;
}

Tone Bass(double freq) {
    Tone t;
    t.freq = freq;
    t.partials = {1.0f, 0.35f, 0.12f};
    t.attack = 0.012;
    t.decay = 0.6;
    t.sustain = 0.45f;
    t.release = 0.12;
    t.gain = 0.28f;
    return t;
}

Tone Voice(double freq) {
    Tone t;
    t.freq = freq;
    t.partials = {1.0f, 0.18f, 0.1f, 0.03f};
    t.brightDecay = 0.4f;
    t.attack = 0.02;
    t.decay = 0.5;
    t.sustain = 0.35f;
    t.release = 0.25;
    t.vibratoHz = 4.8;
    t.vibratoSemitones = 0.05;
    t.gain = 0.22f;
    return t;
}

// The loop's notes, in the order they are mixed (the order keeps the sums, and so the file, the same).
std::vector<std::function<void(Track&)>> Notes() {
    std::vector<std::function<void(Track&)>> out;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = kChords[bar];
        const double at = bar * kBeatsPerBar * kBeat;
        for (int n : ch.tones) out.push_back([=](Track& tr) { AddTone(tr, at, kBeatsPerBar * kBeat, Pad(MidiHz(n))); });
        // Eighth-note arpeggio an octave up.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            const int n = ch.tones[order[i]] + 12;
            out.push_back([=](Track& tr) { AddTone(tr, at + i * kBeat * 0.5, kBeat * 0.4, Pluck(MidiHz(n))); });
        }
        out.push_back([=](Track& tr) {
            AddTone(tr, at, kBeat * 1.8, Bass(MidiHz(ch.bass)));
            AddTone(tr, at + 2 * kBeat, kBeat * 0.9, Bass(MidiHz(ch.bass + 7)));
            AddTone(tr, at + 3 * kBeat, kBeat * 0.9, Bass(MidiHz(ch.bass)));
        });
        // Soft shaker on the off-beats.
        out.push_back([=](Track& tr) {
            for (int i = 0; i < 4; ++i) {
                Noise shaker;
                shaker.attack = 0.004;
                shaker.decay = 0.025;
                shaker.length = 0.09;
                shaker.cutoffFrom = shaker.cutoffTo = 9000;
                shaker.highpass = 4000;
                shaker.gain = 0.05f;
                shaker.seed = 100 + static_cast<std::uint64_t>(bar * 4 + i);
                AddNoise(tr, at + (i + 0.5) * kBeat, shaker);
            }
        });
    }
    for (const Note& n : kTune)
        out.push_back([&n](Track& tr) { AddTone(tr, n.beat * kBeat, n.beats * kBeat * 0.9, Voice(MidiHz(n.midi))); });
    return out;
}

// The notes one a step, then the reverb a slice a step, then the file.
class MusicSteps : public Steps {
public:
    bool Next(Output& out) override {
        if (note_ < notes_.size()) {
            notes_[note_++](track_);
            return false;
        }
        if (!reverb_) reverb_ = std::make_unique<Reverb>(track_, 0.45f, 0.78f);
        if (!reverb_->Run(kReverbSlice)) return false;
        std::vector<float> s = track_.Samples();
        Normalise(s);
        out.Wav("sounds/music.wav", s);
        return true;
    }

private:
    static constexpr std::size_t kReverbSlice = 1 << 16;
    Track track_{kBeat * kBeatsPerBar * kBars, true};
    std::vector<std::function<void(Track&)>> notes_ = Notes();
    std::size_t note_ = 0;
    std::unique_ptr<Reverb> reverb_;
};

}  // namespace

std::unique_ptr<Steps> MakeMusicSteps() { return std::make_unique<MusicSteps>(); }

void MakeMusic(Output& out) {
    MusicSteps steps;
    while (!steps.Next(out)) {}
}

}  // namespace zentrel::assets
