// Sound effects.
#include <array>
#include <memory>
#include "assets/families.h"
#include "assets/steps.h"
#include "assets/synth.h"

namespace zentrel::assets {

namespace {

// Glassy bell: slightly inharmonic partials that ring on.
Tone Bell(double freq, double decay, float gain) {
    Tone t;
    t.freq = freq;
    t.partials = {1.0f, 0.35f, 0.18f, 0.08f};
    t.ratios = {1.0f, 2.0f, 3.01f, 4.2f};
    t.brightDecay = 0.6f;
    t.attack = 0.002;
    t.decay = decay;
    // Release follows decay, so a bell that rings longer also dies away longer: a decay of 0.22
    // gives a release of 0.11.
    t.release = decay * 0.5;
    t.gain = gain;
    return t;
}

// Soft square-ish lead for jingles.
Tone Lead(double freq, float gain) {
    Tone t;
    t.freq = freq;
    t.partials = {1.0f, 0.12f, 0.3f, 0.06f, 0.14f};
    t.brightDecay = 0.3f;
    t.attack = 0.006;
    t.decay = 0.25;
    t.sustain = 0.45f;
    t.release = 0.08;
    t.gain = gain;
    return t;
}

// Turns a finished track into the samples that go to Wav. The edges are faded before normalising,
// so the level is set from the sound as it will be heard. Both callers pass the fade-out from the
// sound table instead of relying on the default.
std::vector<float> Finish(Track& track, double fadeOut = 0.02) {
    std::vector<float> s = track.Samples();
    FadeEdges(s, 0.0015, fadeOut);
    Normalise(s);
    return s;
}

void Lift(Track& tr) {
    Tone pop;
    pop.freq = 380;
    // The pitch climbs for 0.09 of the tone's 0.12 seconds, so it settles at the top just before
    // the tone ends.
    pop.glideTo = 980;
    pop.glideTime = 0.09;
    pop.partials = {1.0f, 0.22f, 0.06f};
    pop.attack = 0.003;
    pop.decay = 0.055;
    pop.release = 0.02;
    AddTone(tr, 0, 0.12, pop);
    Noise tick;
    tick.decay = 0.006;
    tick.length = 0.03;
    tick.cutoffFrom = tick.cutoffTo = 2500;
    tick.gain = 0.25f;
    AddNoise(tr, 0, tick);
}

void Move(Track& tr) {
    Noise whoosh;
    whoosh.attack = 0.05;
    whoosh.decay = 0.05;
    whoosh.length = 0.16;
    whoosh.cutoffFrom = 700;
    whoosh.cutoffTo = 3200;
    whoosh.highpass = 300;
    whoosh.gain = 0.9f;
    whoosh.seed = 3;
    AddNoise(tr, 0, whoosh);
    // The bell starts at 0.09, while the 0.16-second whoosh is still sounding, so the two overlap.
    AddTone(tr, 0.09, 0.06, Bell(MidiHz(88), 0.07, 0.35f));
}

void Complete(Track& tr) {
    const int notes[] = {84, 88, 91, 96};
    // A rising major chord: the notes start at 0, 0.07, 0.14 and 0.21 with decays of 0.22, 0.26,
    // 0.30 and 0.34, so they run into each other and the highest rings longest.
    for (int i = 0; i < 4; ++i) { AddTone(tr, 0.07 * i, 0.1, Bell(MidiHz(notes[i]), 0.22 + 0.04 * i, 0.5f)); }
    AddTone(tr, 0.28, 0.2, Bell(MidiHz(103), 0.2, 0.12f));
}

void Explosion(Track& tr) {
    Noise blast;
    blast.attack = 0.004;
    blast.decay = 0.22;
    blast.length = 1.0;
    blast.cutoffFrom = 5000;
    blast.cutoffTo = 180;
    blast.gain = 1.2f;
    blast.seed = 9;
    AddNoise(tr, 0, blast);
    Tone boom;
    boom.freq = 95;
    boom.glideTo = 32;
    boom.glideTime = 0.5;
    boom.partials = {1.0f, 0.3f};
    boom.attack = 0.004;
    boom.decay = 0.28;
    boom.release = 0.1;
    boom.gain = 0.9f;
    AddTone(tr, 0, 0.6, boom);
    // Crackle of debris.
    for (int i = 0; i < 7; ++i) {
        Noise crack;
        crack.decay = 0.01;
        crack.length = 0.04;
        crack.cutoffFrom = crack.cutoffTo = 3500;
        crack.highpass = 800;
        crack.gain = 0.5f;
        // Seeds 20 to 26 give each crack its own noise; with one seed the seven would be the same
        // burst repeated.
        crack.seed = 20 + static_cast<std::uint64_t>(i);
        // The i % 3 factor breaks up an even rhythm: the starts are 0.06, 0.114, 0.186, 0.195,
        // 0.276, 0.375 and 0.33, so the last crack begins before the sixth.
        AddNoise(tr, 0.06 + 0.045 * i * (1 + 0.2 * (i % 3)), crack);
    }
}

void Click(Track& tr) {
    Tone tick;
    tick.freq = 1900;
    tick.partials = {1.0f, 0.2f};
    tick.attack = 0.0008;
    tick.decay = 0.01;
    tick.release = 0.005;
    AddTone(tr, 0, 0.02, tick);
    Noise snap;
    snap.decay = 0.003;
    snap.length = 0.015;
    snap.cutoffFrom = snap.cutoffTo = 6000;
    snap.highpass = 1500;
    snap.gain = 0.5f;
    AddNoise(tr, 0, snap);
}

// The clock's last seconds: a dry wooden knock.
void Tick(Track& tr) {
    Tone knock;
    knock.freq = 1250;
    knock.partials = {1.0f, 0.35f, 0.1f};
    knock.attack = 0.001;
    knock.decay = 0.03;
    knock.release = 0.01;
    knock.gain = 0.7f;
    AddTone(tr, 0, 0.05, knock);
    Noise snap;
    snap.decay = 0.004;
    snap.length = 0.02;
    snap.cutoffFrom = snap.cutoffTo = 4000;
    snap.highpass = 900;
    snap.gain = 0.35f;
    AddNoise(tr, 0, snap);
}

void LuckyBells(Track& tr) {
    const int run[] = {79, 83, 86, 91, 95, 98};
    // Climbs a G major chord over two octaves; the last note starts at 0.225, just ahead of the
    // pad's entry at 0.27.
    for (int i = 0; i < 6; ++i) AddTone(tr, 0.045 * i, 0.08, Bell(MidiHz(run[i]), 0.18, 0.4f));
    // Sparkles drifting above a warm chord.
    const int sparkle[] = {103, 98, 105, 100, 103, 107};
    for (int i = 0; i < 6; ++i) AddTone(tr, 0.3 + 0.07 * i, 0.04, Bell(MidiHz(sparkle[i]), 0.08, 0.12f));
}

void LuckyPad(Track& tr) {
    for (int n : {67, 71, 74, 79}) {
        // Takes Lead's partials but replaces its envelope with a slower one. The four notes start
        // together and are quiet (0.16 each) because they add up.
        Tone pad = Lead(MidiHz(n), 0.16f);
        pad.attack = 0.03;
        pad.decay = 0.3;
        pad.sustain = 0.4f;
        pad.release = 0.12;
        AddTone(tr, 0.27, 0.4, pad);
    }
}

void WinMelody(Track& tr) {
    struct Note {
        double at, len;
        int midi;
    };
    const Note melody[] = {{0.0, 0.1, 72}, {0.12, 0.1, 76},  {0.24, 0.1, 79}, {0.36, 0.18, 84},
                           {0.6, 0.1, 79}, {0.72, 0.12, 84}, {0.9, 0.5, 88}};
    for (const Note& n : melody) AddTone(tr, n.at, n.len, Lead(MidiHz(n.midi), 0.45f));
    // Doubles the melody an octave up (12 semitones) with quiet, half-length bells, which add
    // sparkle to each note's start without covering the lead.
    for (const Note& n : melody) AddTone(tr, n.at, n.len * 0.5, Bell(MidiHz(n.midi + 12), 0.12, 0.12f));
}

void WinChord(Track& tr) {
    for (int n : {60, 64, 67, 72}) {
        Tone chord = Lead(MidiHz(n), 0.14f);
        chord.attack = 0.02;
        chord.release = 0.15;
        AddTone(tr, 0.9, 0.45, chord);
    }
    // One bass tone is reused with a new pitch for each note. Its starts, 0, 0.36 and 0.9, match
    // the first, fourth and last melody notes, so they must move together with WinMelody's table.
    Tone bass = Lead(MidiHz(48), 0.4f);
    bass.partials = {1.0f, 0.3f, 0.1f};
    AddTone(tr, 0.0, 0.3, bass);
    bass.freq = MidiHz(43);
    AddTone(tr, 0.36, 0.3, bass);
    bass.freq = MidiHz(48);
    AddTone(tr, 0.9, 0.45, bass);
}

void Lose(Track& tr) {
    Tone sad;
    sad.partials = {1.0f, 0.0f, 0.12f, 0.0f, 0.05f};
    sad.attack = 0.01;
    sad.decay = 0.3;
    sad.sustain = 0.6f;
    sad.release = 0.08;
    sad.gain = 0.5f;
    const int notes[] = {67, 66, 65};
    // Falls by semitones, 67, 66, 65, one every 0.18 seconds; the long 64 below continues the same
    // pattern at 0.54.
    for (int i = 0; i < 3; ++i) {
        sad.freq = MidiHz(notes[i]);
        AddTone(tr, 0.18 * i, 0.15, sad);
    }
    sad.freq = MidiHz(64);
    // Glide and vibrato are set only after the loop, since the same Tone served the three plain
    // notes before it.
    sad.glideTo = MidiHz(63.4);
    sad.glideTime = 0.45;
    sad.vibratoHz = 5.5;
    sad.vibratoSemitones = 0.18;
    sad.release = 0.12;
    AddTone(tr, 0.54, 0.35, sad);
    Tone bass;
    bass.freq = MidiHz(40);
    bass.partials = {1.0f, 0.25f};
    bass.attack = 0.02;
    bass.decay = 0.4;
    bass.sustain = 0.3f;
    bass.release = 0.12;
    bass.gain = 0.35f;
    AddTone(tr, 0.54, 0.35, bass);
}

// A sound effect: what plays, then the room it rings in (no reverb at wet 0) and its fade-out.
struct Sound {
    const char* relative;
    // Has to leave room for the last note and its tail: in win.wav the last melody note runs to
    // 0.9 + 0.5 = 1.4 of 1.55 seconds.
    double seconds;
    std::array<void (*)(Track&), 2> play;  // in turn, a step each (the second may be empty)
    // roomSize only matters when wet is above 0, as the reverb is skipped otherwise.
    float wet, roomSize;
    double fadeOut;
};
// Both MakeSounds and MakeSoundSteps walk this table, so a new row reaches both. An entry with one
// function leaves the second slot null.
const Sound kSounds[] = {
    {"sounds/lift.wav", 0.2, {Lift}, 0.0f, 0.0f, 0.02},
    {"sounds/move.wav", 0.26, {Move}, 0.0f, 0.0f, 0.02},
    {"sounds/complete.wav", 0.7, {Complete}, 0.35f, 0.7f, 0.08},
    {"sounds/explosion.wav", 1.05, {Explosion}, 0.0f, 0.0f, 0.1},
    {"sounds/click.wav", 0.05, {Click}, 0.0f, 0.0f, 0.01},
    {"sounds/lucky.wav", 0.85, {LuckyBells, LuckyPad}, 0.3f, 0.72f, 0.1},
    {"sounds/win.wav", 1.55, {WinMelody, WinChord}, 0.25f, 0.7f, 0.12},
    {"sounds/lose.wav", 1.05, {Lose}, 0.25f, 0.7f, 0.1},
    {"sounds/tick.wav", 0.09, {Tick}, 0.0f, 0.0f, 0.01},
};

}  // namespace

// Makes every sound in one go: notes, then reverb, then fade and level, then output. SoundSteps
// follows the same order in pieces, so a change to one belongs in the other too.
void MakeSounds(Output& out) {
    for (const Sound& sound : kSounds) {
        Track tr(sound.seconds, false);
        for (auto play : sound.play)
            if (play) play(tr);
        if (sound.wet > 0) AddReverb(tr, sound.wet, sound.roomSize);
        out.Wav(sound.relative, Finish(tr, sound.fadeOut));
    }
}

namespace {

// One sound: its notes in a step or two, then its reverb a slice a step, then the file.
class SoundSteps : public Steps {
public:
    explicit SoundSteps(const Sound& sound) : sound_(sound), track_(sound.seconds, false) {}
    // Does one piece of work per call and returns true once the file is out. lucky.wav spends one
    // call on the bells, one on the pad, then one or more on reverb, the last of which also writes
    // the file; lift.wav needs two calls. Callers should stop at true, since a dry sound would be
    // written again.
    bool Next(Output& out) override {
        // The bounds test must come first, because played_ reaches 2 once both slots have been
        // used. An empty slot ends the note phase early.
        if (played_ < sound_.play.size() && sound_.play[played_]) {
            sound_.play[played_++](track_);
            return false;
        }
        if (sound_.wet > 0) {
            // Created only when all notes are in the track, then kept between calls so that each
            // Run carries on from the last.
            if (!reverb_) reverb_ = std::make_unique<Reverb>(track_, sound_.wet, sound_.roomSize);
            if (!reverb_->Run(kReverbSlice)) return false;
        }
        out.Wav(sound_.relative, Finish(track_, sound_.fadeOut));
        return true;
    }

private:
    static constexpr std::size_t kReverbSlice = 1 << 14;
    // Only a reference, so the Sound must outlive this object; the rows of kSounds do.
    const Sound& sound_;
    Track track_;
    std::size_t played_ = 0;
    // Declared after track_, so it is destroyed before the track it was built from.
    std::unique_ptr<Reverb> reverb_;
};

}  // namespace

std::unique_ptr<Steps> MakeSoundSteps() {
    std::vector<std::unique_ptr<Steps>> parts;
    for (const Sound& sound : kSounds) parts.push_back(std::make_unique<SoundSteps>(sound));
    return InTurn(std::move(parts));
}

}  // namespace zentrel::assets
