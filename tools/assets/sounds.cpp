// Sound effects.
#include "families.h"
#include "synth.h"

namespace gen {

namespace {

// Glassy bell: slightly inharmonic partials that ring on.
Tone bell(double freq, double decay, float gain) {
  Tone t;
  t.freq = freq;
  t.partials = {1.0f, 0.35f, 0.18f, 0.08f};
  // Pairs up with partials by index, so the two lists must keep the same length. The last two
  // ratios are off whole multiples: a 1000 Hz bell also sounds at 3010 and 4200 Hz.
  t.ratios = {1.0f, 2.0f, 3.01f, 4.2f};
  t.brightDecay = 0.6f;
  t.attack = 0.002;
  t.decay = decay;
  t.release = decay * 0.5;
  t.gain = gain;
  return t;
}

// Soft square-ish lead for jingles.
Tone lead(double freq, float gain) {
  Tone t;
  t.freq = freq;
  // The third and fifth partials outweigh the second and fourth, which gives the hollow colour of
  // a square wave.
  t.partials = {1.0f, 0.12f, 0.3f, 0.06f, 0.14f};
  t.brightDecay = 0.3f;
  t.attack = 0.006;
  t.decay = 0.25;
  t.sustain = 0.45f;
  t.release = 0.08;
  t.gain = gain;
  return t;
}

// Last stage of the effects here. Normalising after the fades measures the peak that is really
// left, so gains inside an effect set the balance between its parts, not its final loudness.
std::vector<float> finish(Track& track, double fadeOut = 0.02) {
  std::vector<float> s = track.samples();
  fadeEdges(s, 0.0015, fadeOut);
  normalise(s);
  return s;
}

std::vector<float> lift() {
  Track tr(0.2, false);
  Tone pop;
  pop.freq = 380;
  // The pitch rises from 380 to 980 Hz in 0.09 s, inside the 0.12 s note, so the glide finishes
  // before the release.
  pop.glideTo = 980;
  pop.glideTime = 0.09;
  pop.partials = {1.0f, 0.22f, 0.06f};
  pop.attack = 0.003;
  pop.decay = 0.055;
  pop.release = 0.02;
  addTone(tr, 0, 0.12, pop);
  Noise tick;
  tick.decay = 0.006;
  tick.length = 0.03;
  // Equal ends keep the filter still instead of sweeping it.
  tick.cutoffFrom = tick.cutoffTo = 2500;
  tick.gain = 0.25f;
  addNoise(tr, 0, tick);
  return finish(tr);
}

std::vector<float> move() {
  Track tr(0.26, false);
  Noise whoosh;
  whoosh.attack = 0.05;
  whoosh.decay = 0.05;
  whoosh.length = 0.16;
  // The rising cutoff brightens the noise as it passes, and a short bell lands at 0.09 s over its
  // second half.
  whoosh.cutoffFrom = 700;
  whoosh.cutoffTo = 3200;
  whoosh.highpass = 300;
  whoosh.gain = 0.9f;
  whoosh.seed = 3;
  addNoise(tr, 0, whoosh);
  addTone(tr, 0.09, 0.06, bell(midiHz(88), 0.07, 0.35f));
  return finish(tr);
}

std::vector<float> complete() {
  Track tr(0.7, false);
  // A rising C major arpeggio, 0.07 s between notes. Decay grows from 0.22 to 0.34 s, so the top
  // note rings longest.
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    addTone(tr, 0.07 * i, 0.1, bell(midiHz(notes[i]), 0.22 + 0.04 * i, 0.5f));
  }
  addTone(tr, 0.28, 0.2, bell(midiHz(103), 0.2, 0.12f));
  // Comes after the notes are mixed in, so that the reverb covers them all; the longer fade then
  // closes its tail.
  addReverb(tr, 0.35f, 0.7f);
  return finish(tr, 0.08);
}

std::vector<float> explosion() {
  Track tr(1.05, false);
  Noise blast;
  blast.attack = 0.004;
  blast.decay = 0.22;
  blast.length = 1.0;
  // The falling cutoff turns a bright crack into a rumble, while the boom below drops from 95 to
  // 32 Hz.
  blast.cutoffFrom = 5000;
  blast.cutoffTo = 180;
  blast.gain = 1.2f;
  blast.seed = 9;
  addNoise(tr, 0, blast);
  Tone boom;
  boom.freq = 95;
  boom.glideTo = 32;
  boom.glideTime = 0.5;
  boom.partials = {1.0f, 0.3f};
  boom.attack = 0.004;
  boom.decay = 0.28;
  boom.release = 0.1;
  boom.gain = 0.9f;
  addTone(tr, 0, 0.6, boom);
  // Crackle of debris.
  for (int i = 0; i < 7; ++i) {
    Noise crack;
    crack.decay = 0.01;
    crack.length = 0.04;
    crack.cutoffFrom = crack.cutoffTo = 3500;
    crack.highpass = 800;
    crack.gain = 0.5f;
    // A different seed per burst keeps the crackles from being copies of one another.
    crack.seed = 20 + static_cast<std::uint64_t>(i);
    // The i % 3 factor breaks up the even spacing: bursts start at 0.06, 0.114, 0.186, 0.195,
    // 0.276, 0.375 and 0.33 s.
    addNoise(tr, 0.06 + 0.045 * i * (1 + 0.2 * (i % 3)), crack);
  }
  return finish(tr, 0.1);
}

std::vector<float> click() {
  Track tr(0.05, false);
  Tone tick;
  tick.freq = 1900;
  tick.partials = {1.0f, 0.2f};
  tick.attack = 0.0008;
  tick.decay = 0.01;
  tick.release = 0.005;
  addTone(tr, 0, 0.02, tick);
  Noise snap;
  snap.decay = 0.003;
  snap.length = 0.015;
  snap.cutoffFrom = snap.cutoffTo = 6000;
  snap.highpass = 1500;
  snap.gain = 0.5f;
  addNoise(tr, 0, snap);
  // The default 0.02 s fade would take up much of this 0.05 s track, so it is halved.
  return finish(tr, 0.01);
}

std::vector<float> lucky() {
  Track tr(0.85, false);
  // Run and pad both spell a G major chord; the last run note starts at 0.225 s, just before the
  // pad enters at 0.27.
  const int run[] = {79, 83, 86, 91, 95, 98};
  for (int i = 0; i < 6; ++i) addTone(tr, 0.045 * i, 0.08, bell(midiHz(run[i]), 0.18, 0.4f));
  // Sparkles drifting above a warm chord.
  const int sparkle[] = {103, 98, 105, 100, 103, 107};
  for (int i = 0; i < 6; ++i) addTone(tr, 0.3 + 0.07 * i, 0.04, bell(midiHz(sparkle[i]), 0.08, 0.12f));
  for (int n : {67, 71, 74, 79}) {
    // Starts from the lead's partials but swells in more slowly, so the chord sits behind the
    // bells.
    Tone pad = lead(midiHz(n), 0.16f);
    pad.attack = 0.03;
    pad.decay = 0.3;
    pad.sustain = 0.4f;
    pad.release = 0.12;
    addTone(tr, 0.27, 0.4, pad);
  }
  addReverb(tr, 0.3f, 0.72f);
  return finish(tr, 0.1);
}

std::vector<float> win() {
  Track tr(1.55, false);
  struct Note {
    double at, len;
    int midi;
  };
  // Start, length and MIDI note. The final note ends at 1.4 s, which leaves 0.15 s of the track
  // for release and reverb.
  const Note melody[] = {{0.0, 0.1, 72}, {0.12, 0.1, 76}, {0.24, 0.1, 79}, {0.36, 0.18, 84},
                         {0.6, 0.1, 79},  {0.72, 0.12, 84}, {0.9, 0.5, 88}};
  for (const Note& n : melody) addTone(tr, n.at, n.len, lead(midiHz(n.midi), 0.45f));
  // Doubles the melody an octave up with quiet, half-length bells for a sharper onset.
  for (const Note& n : melody) addTone(tr, n.at, n.len * 0.5, bell(midiHz(n.midi + 12), 0.12, 0.12f));
  for (int n : {60, 64, 67, 72}) {
    Tone chord = lead(midiHz(n), 0.14f);
    chord.attack = 0.02;
    chord.release = 0.15;
    addTone(tr, 0.9, 0.45, chord);
  }
  Tone bass = lead(midiHz(48), 0.4f);
  bass.partials = {1.0f, 0.3f, 0.1f};
  addTone(tr, 0.0, 0.3, bass);
  // The same tone is reused with a new pitch, giving C, G and C under the melody.
  bass.freq = midiHz(43);
  addTone(tr, 0.36, 0.3, bass);
  bass.freq = midiHz(48);
  addTone(tr, 0.9, 0.45, bass);
  addReverb(tr, 0.25f, 0.7f);
  return finish(tr, 0.12);
}

std::vector<float> lose() {
  Track tr(1.05, false);
  Tone sad;
  // Silent second and fourth partials leave a hollow tone.
  sad.partials = {1.0f, 0.0f, 0.12f, 0.0f, 0.05f};
  sad.attack = 0.01;
  sad.decay = 0.3;
  sad.sustain = 0.6f;
  sad.release = 0.08;
  sad.gain = 0.5f;
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    sad.freq = midiHz(notes[i]);
    addTone(tr, 0.18 * i, 0.15, sad);
  }
  sad.freq = midiHz(64);
  // Set after the loop because sad is shared: any earlier, the three steps down would bend too.
  // The last note sags 0.6 of a semitone with vibrato.
  sad.glideTo = midiHz(63.4);
  sad.glideTime = 0.45;
  sad.vibratoHz = 5.5;
  sad.vibratoSemitones = 0.18;
  sad.release = 0.12;
  addTone(tr, 0.54, 0.35, sad);
  Tone bass;
  bass.freq = midiHz(40);
  bass.partials = {1.0f, 0.25f};
  bass.attack = 0.02;
  bass.decay = 0.4;
  bass.sustain = 0.3f;
  bass.release = 0.12;
  bass.gain = 0.35f;
  addTone(tr, 0.54, 0.35, bass);
  addReverb(tr, 0.25f, 0.7f);
  return finish(tr, 0.1);
}

}  // namespace

// Every effect builds its own Track from fixed settings, so the calls can be reordered or extended
// freely.
void makeSounds(Output& out) {
  out.wav("sounds/lift.wav", lift());
  out.wav("sounds/move.wav", move());
  out.wav("sounds/complete.wav", complete());
  out.wav("sounds/explosion.wav", explosion());
  out.wav("sounds/click.wav", click());
  out.wav("sounds/lucky.wav", lucky());
  out.wav("sounds/win.wav", win());
  out.wav("sounds/lose.wav", lose());
}

}  // namespace gen
