// Sound synthesis: every AudioManager slot and the looping background tune, from a few voices (bell, pluck,
// soft square, noise bands) shaped by envelopes. All deterministic; 44.1 kHz.
#include <algorithm>

#include "Art.h"

namespace art {

namespace {

constexpr double kRate = 44100;

// One channel of samples, starting at zero because the voices add into it rather than overwrite
// it. The length is rounded down to whole samples: 1.5 seconds gives 66150.
struct Buf {
  std::vector<float> s;
  explicit Buf(double seconds) : s(size_t(seconds * kRate), 0.0f) {}
  size_t n() const { return s.size(); }
};

// Equal temperament: note 69 is 440 Hz, and 12 steps up, note 81, is 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A bell/chime: a few inharmonic partials with exponential decay.
void Bell(Buf& b, double t0, double freq, double dur, double amp, double bright = 1) {
  static const double ratio[] = {1, 2.0, 3.01, 4.2, 5.43};
  static const double gain[] = {1, 0.45, 0.25, 0.12, 0.06};
  // Seconds become sample indices here. t0 must not be negative, as it is cast to an unsigned
  // type; a note that runs past the buffer is simply cut.
  size_t i0 = size_t(t0 * kRate), len = size_t(dur * kRate);
  for (size_t i = 0; i < len && i0 + i < b.n(); ++i) {
    double t = double(i) / kRate;
    // A 2.5 ms ramp avoids a click at the start, and the decay reaches exp(-6), about 0.25 %, at
    // the end of dur.
    double env = std::exp(-t * 6.0 / dur) * std::min(1.0, t * 400);
    double v = 0;
    // Higher partials fade faster, so the tone mellows as it rings. A bright value below 1 also
    // dims them from the start: with 0.7 the fifth partial is scaled by 0.7^4, about 0.24.
    for (int k = 0; k < 5; ++k) v += gain[k] * std::pow(bright, k) * std::sin(2 * M_PI * freq * ratio[k] * t) * std::exp(-t * k * 3);
    b.s[i0 + i] += float(amp * env * v);
  }
}

// A soft pluck (marimba-ish): fundamental plus a quickly fading octave.
void Pluck(Buf& b, double t0, double freq, double dur, double amp) {
  size_t i0 = size_t(t0 * kRate), len = size_t(dur * kRate);
  for (size_t i = 0; i < len; ++i) {
    size_t k = i0 + i;
    if (k >= b.n()) break;
    double t = double(i) / kRate;
    // The ramp takes about 3.3 ms and the decay ends near exp(-5), about 0.7 %. The upper partials
    // below have their own, much quicker decay, which gives the struck attack.
    double env = std::exp(-t * 5.0 / dur) * std::min(1.0, t * 300);
    double v = std::sin(2 * M_PI * freq * t) + 0.35 * std::sin(4 * M_PI * freq * t) * std::exp(-t * 18) +
               0.12 * std::sin(6 * M_PI * freq * t) * std::exp(-t * 30);
    b.s[k] += float(amp * env * v);
  }
}

// A tone with a pitch glide and a simple attack/release; shape 0 sine, 1 triangle, 2 soft square.
void Tone(Buf& b, double t0, double f0, double f1, double dur, double amp, int shape = 0, double attack = 0.005,
          double vibrato = 0) {
  size_t i0 = size_t(t0 * kRate), len = size_t(dur * kRate);
  // The phase is summed sample by sample because the frequency changes; multiplying the current
  // frequency by t would give the wrong pitch during a glide.
  double ph = 0;
  for (size_t i = 0; i < len && i0 + i < b.n(); ++i) {
    double t = double(i) / kRate, u = t / dur;
    // The glide is even in musical steps, not in Hz: from 280 to 760 the midpoint is about 461.
    // Both frequencies must be above zero. A vibrato of 0.01 swings the pitch by 1 % either way,
    // 5.5 times a second.
    double f = f0 * std::pow(f1 / f0, u) * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
    ph += 2 * M_PI * f / kRate;
    double v;
    // asin(sin) folds the phase into a triangle, and 2/pi brings it back to -1..1. For the soft
    // square, tanh flattens the peaks of the sine and 0.7 lowers the fuller wave.
    if (shape == 1) v = 2 / M_PI * std::asin(std::sin(ph));
    else if (shape == 2) v = std::tanh(3 * std::sin(ph)) * 0.7;
    else v = std::sin(ph);
    // The release curve falls to zero at the end of dur, so a tone stops without a step.
    double env = std::min(1.0, t / attack) * std::pow(1 - u, 1.6);
    b.s[i0 + i] += float(amp * env * v);
  }
}

// A small xorshift generator, so the same seed gives the same noise on each run. A zero state
// would stay zero for ever; the + 1 prevents that for seed 0, and the multiplier spreads
// neighbouring seeds apart.
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed * 2654435761u + 1) {}
  double operator()() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state to the range -1 to 1.
    return double(s) / 2147483648.0 - 1.0;
  }
};

// Band-limited noise through a two-pole resonant filter whose centre glides from fc0 to fc1.
void NoiseBand(Buf& b, double t0, double dur, double fc0, double fc1, double q, double amp, uint32_t seed,
               double attack = 0.01, double decayPow = 1.5) {
  Noise rnd(seed);
  size_t i0 = size_t(t0 * kRate), len = size_t(dur * kRate);
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < len && i0 + i < b.n(); ++i) {
    double t = double(i) / kRate, u = t / dur;
    double fc = fc0 * std::pow(fc1 / fc0, u);
    // r sets the bandwidth: a higher q moves it towards 1 and narrows the band. At 500 Hz with q =
    // 6 it is about 0.994. It must stay below 1 or the feedback would grow instead of dying away.
    double w = 2 * M_PI * fc / kRate, r = std::exp(-w / (2 * q));
    double a1 = 2 * r * std::cos(w), a2 = -r * r;
    double x = rnd();
    // The factor (1 - r) offsets the gain that a narrower resonance adds.
    double y = (1 - r) * x + a1 * y1 + a2 * y2;
    // The order matters: y2 must take the old y1 before y1 is replaced.
    y2 = y1, y1 = y;
    // decayPow shapes the tail. At 0.05 the level is still about 97 % halfway through, a steady
    // sound; at 3 it has dropped to an eighth.
    double env = std::min(1.0, t / attack) * std::pow(1 - u, decayPow);
    b.s[i0 + i] += float(amp * env * y * 3);
  }
}

// Scales the loudest sample to peak, so the amp values in an effect only set the balance between
// its voices. A silent buffer is left alone, which avoids dividing by zero. The buffer is changed
// in place and a copy is returned.
std::vector<float> Finish(Buf& b, double peak) {
  float m = 0;
  for (float v : b.s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : b.s) v = float(v * peak / m);
  // Short fade-out so no effect ends on a click.
  size_t fade = std::min<size_t>(b.n(), 441);
  // Runs backwards from the last sample, which becomes exactly zero, over 441 samples or 10 ms.
  for (size_t i = 0; i < fade; ++i) b.s[b.n() - 1 - i] *= float(i) / float(fade);
  return b.s;
}

// ---------------------------------------------------------------- effects
std::vector<float> Btn() {
  Buf b(0.09);
  Tone(b, 0, 1100, 620, 0.07, 1, 0, 0.001);
  // A 20 ms burst of noise adds the click to the falling tone.
  NoiseBand(b, 0, 0.02, 3000, 2000, 2, 0.3, 1, 0.0005);
  return Finish(b, 0.55);
}
std::vector<float> ItemSelect() {
  Buf b(0.4);
  Bell(b, 0, Midi(88), 0.35, 0.6);
  // The second bell is seven semitones higher and starts while the first still rings.
  Bell(b, 0.06, Midi(95), 0.32, 0.5);
  return Finish(b, 0.7);
}
std::vector<float> CategorySelect() {
  Buf b(0.14);
  Tone(b, 0, 820, 760, 0.1, 1, 1, 0.001);
  Tone(b, 0, 1640, 1500, 0.05, 0.3, 0, 0.001);
  return Finish(b, 0.55);
}
std::vector<float> Purchase() {
  Buf b(0.9);
  const double n[] = {84, 88, 91, 96};
  // A rising major chord, one note every 70 ms; the last ends at 0.81 s, inside the buffer.
  for (int i = 0; i < 4; ++i) Bell(b, i * 0.07, Midi(n[i]), 0.6, 0.5);
  NoiseBand(b, 0, 0.08, 6000, 4000, 3, 0.15, 2);
  return Finish(b, 0.75);
}
std::vector<float> Appear() {
  Buf b(0.7);
  Tone(b, 0, 500, 1600, 0.35, 0.5, 0, 0.02);
  // Six bells climb in whole tones. The last starts at 0.42 s and would ring until 0.72, so the
  // buffer trims it and Finish fades the cut.
  for (int i = 0; i < 6; ++i) Bell(b, 0.12 + i * 0.06, Midi(86 + i * 2), 0.3, 0.25, 0.7);
  return Finish(b, 0.7);
}
std::vector<float> PopIn() {
  Buf b(0.16);
  // The pitch rises here and falls in PopOut, which makes the two sound like a pair.
  Tone(b, 0, 280, 760, 0.14, 1, 0, 0.004);
  return Finish(b, 0.6);
}
std::vector<float> PopOut() {
  Buf b(0.16);
  Tone(b, 0, 760, 260, 0.14, 1, 0, 0.004);
  return Finish(b, 0.55);
}
std::vector<float> Coins() {
  Buf b(1.25);
  // Alternates between two pitches, beginning with the higher one.
  for (int i = 0; i < 11; ++i) Bell(b, i * 0.1, Midi(i % 2 ? 93 : 98), 0.18, 0.5, 0.8);
  return Finish(b, 0.65);
}
std::vector<float> Celebrate() {
  Buf b(1.9);
  const double arp[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) Tone(b, i * 0.11, Midi(arp[i]), Midi(arp[i]), 0.3, 0.4, 2, 0.01);
  // The chord holds the same four notes that the run above has just played, and enters 0.15 s
  // after the last of them starts.
  for (double n : {72.0, 76.0, 79.0, 84.0}) Tone(b, 0.48, Midi(n), Midi(n), 1.35, 0.3, 2, 0.02, 0.004);
  for (int i = 0; i < 8; ++i) Bell(b, 0.5 + i * 0.12, Midi(96 + (i % 3) * 3), 0.4, 0.15);
  return Finish(b, 0.8);
}
std::vector<float> Task() {
  Buf b(0.7);
  Bell(b, 0, Midi(79), 0.5, 0.6);
  Bell(b, 0.12, Midi(84), 0.55, 0.6);
  return Finish(b, 0.7);
}
std::vector<float> Firework() {
  Buf b(1.6);
  Tone(b, 0, 600, 2400, 0.45, 0.25, 0, 0.02);
  // The burst begins just as the rising whistle ends at 0.45 s.
  NoiseBand(b, 0.45, 0.7, 900, 200, 1.2, 1.0, 3, 0.002, 2.5);
  Noise rnd(9);
  // Crackles fall at random between 0.6 and 1.4 s. The fixed seed keeps them in the same places on
  // every run.
  for (int i = 0; i < 14; ++i) NoiseBand(b, 0.6 + (rnd() + 1) * 0.4, 0.04, 5000, 3000, 3, 0.35, uint32_t(10 + i), 0.001);
  return Finish(b, 0.75);
}
std::vector<float> Water() {
  Buf b(3.0);
  // A very small decay power keeps both bands almost level for the full three seconds.
  NoiseBand(b, 0, 3.0, 1800, 1500, 0.8, 0.8, 4, 0.15, 0.05);
  NoiseBand(b, 0, 3.0, 600, 700, 0.7, 0.5, 5, 0.15, 0.05);
  Noise rnd(11);
  for (int i = 0; i < 40; ++i) {
    // Droplets start between 0 and 2.9 s at 700 to 1900 Hz. Each lasts 40 ms, so even the latest
    // ends within the buffer.
    double t = (rnd() + 1) * 1.45, f = 700 + (rnd() + 1) * 600;
    Tone(b, t, f, f * 1.8, 0.04, 0.18, 0, 0.003);
  }
  return Finish(b, 0.55);
}
std::vector<float> Lose() {
  Buf b(1.6);
  const double n[] = {67, 66, 65, 64};
  // Notes step down by semitones and overlap by 20 ms. The fourth is held longer and sags 3 % in
  // pitch.
  for (int i = 0; i < 4; ++i) Tone(b, i * 0.32, Midi(n[i]), Midi(n[i]) * (i == 3 ? 0.97 : 1), i == 3 ? 0.7 : 0.34, 0.5, 1, 0.02, 0.01);
  return Finish(b, 0.65);
}
std::vector<float> Blip(double f) {
  Buf b(0.07);
  Tone(b, 0, f, f * 1.15, 0.06, 1, 1, 0.002);
  return Finish(b, 0.45);
}
std::vector<float> TowelS() {
  Buf b(0.55);
  NoiseBand(b, 0, 0.5, 900, 2600, 0.9, 1, 6, 0.12, 1.2);
  return Finish(b, 0.5);
}
std::vector<float> Cream() {
  Buf b(0.45);
  NoiseBand(b, 0, 0.4, 500, 300, 1.5, 0.6, 7, 0.03, 1.2);
  Tone(b, 0, 180, 320, 0.2, 0.5, 0, 0.01, 0.08);
  // Starts 20 ms before the first tone ends, so the pitch seems to swell up and then sink.
  Tone(b, 0.18, 260, 150, 0.22, 0.4, 0, 0.01, 0.08);
  return Finish(b, 0.55);
}
std::vector<float> Collect() {
  Buf b(0.45);
  // Minor-third steps; the last bell ends right at 0.45 s, the length of the buffer.
  for (int i = 0; i < 4; ++i) Bell(b, i * 0.05, Midi(88 + i * 3), 0.3, 0.4, 0.7);
  return Finish(b, 0.65);
}
std::vector<float> Swish() {
  Buf b(0.4);
  // The band climbs three octaves and is loudest around 0.1 s, when the attack completes.
  NoiseBand(b, 0, 0.36, 400, 3200, 1.3, 1, 8, 0.1, 1.4);
  return Finish(b, 0.55);
}
std::vector<float> Vs() {
  Buf b(1.2);
  Tone(b, 0, 120, 45, 0.8, 1, 0, 0.002);
  NoiseBand(b, 0, 0.25, 2500, 400, 0.8, 0.7, 12, 0.001, 2);
  // A minor chord laid over the falling boom, 20 ms after it.
  for (double n : {60.0, 63.0, 67.0}) Tone(b, 0.02, Midi(n), Midi(n), 0.9, 0.25, 2, 0.005);
  return Finish(b, 0.8);
}
// k picks a variant: it shifts the pitches and the noise seeds. The seed ranges do not overlap,
// such as 100-109, 120-129 and 140-149 for the voices, so the variants do not share noise.
std::vector<float> Cheer(int k) {
  Buf b(1.5);
  // A crowd: many voices as vowel-ish noise bands with wobbling pitch, plus claps.
  for (int v = 0; v < 10; ++v) {
    double f = 500 + v * 110 + k * 40;
    NoiseBand(b, 0.02 * v, 1.3, f, f * (1.1 + 0.04 * k), 6, 0.25, uint32_t(100 + v + k * 20), 0.15, 1.2);
  }
  Noise rnd(uint32_t(40 + k));
  for (int i = 0; i < 22; ++i)
    NoiseBand(b, (rnd() + 1) * 0.6, 0.03, 1800, 1200, 1.5, 0.6, uint32_t(200 + i + k * 30), 0.001, 3);
  for (int i = 0; i < 3; ++i) Tone(b, 0.1 + i * 0.18, Midi(79 + i * 2 + k), Midi(84 + i + k), 0.35, 0.12, 0, 0.03, 0.02);
  return Finish(b, 0.7);
}
std::vector<float> ParticleMove(int k) {
  Buf b(0.45);
  // Each variant starts 150 Hz higher: 500, 650 and 800 Hz for k = 0, 1, 2.
  double f = 500 + k * 150;
  Tone(b, 0, f, f * 3, 0.3, 0.5, 0, 0.01);
  for (int i = 0; i < 3; ++i) Bell(b, 0.12 + i * 0.06, Midi(90 + i * 4 + k * 2), 0.25, 0.25, 0.6);
  return Finish(b, 0.6);
}

// ---------------------------------------------------------------- background tune (seamless loop)
std::vector<float> Music() {
  const double bpm = 124, beat = 60.0 / bpm;
  const int bars = 8;
  // Eight bars of four beats at 124 bpm last about 15.48 s. Both channels use this length, and N
  // is the point where the loop wraps.
  const double len = bars * 4 * beat;
  Buf L(len), R(len);
  size_t N = L.n();
  // Voices write with wrap-around so tails that run past the end continue at the start: the loop is seamless.
  auto addWrapped = [&](Buf& dst, const Buf& src, double t0, double pan, bool left) {
    size_t i0 = size_t(t0 * kRate);
    // Equal-power panning: 0 is left, 1 is right, and 0.5 gives both sides about 0.707, so the
    // loudness stays even across the field.
    double g = left ? std::cos(pan * M_PI / 2) : std::sin(pan * M_PI / 2);
    for (size_t i = 0; i < src.n(); ++i) dst.s[(i0 + i) % N] += float(src.s[i] * g);
  };
  auto note = [&](double t0, double midi, double dur, double amp, int kind, double pan) {
    // The scratch buffer is longer than the note, so plucks and bells can ring for 0.5 s past it.
    // It is then mixed into both channels with the same start and pan.
    Buf v(dur + 0.6);
    if (kind == 0) Pluck(v, 0, Midi(midi), dur + 0.5, amp);
    else if (kind == 1) Bell(v, 0, Midi(midi), dur + 0.5, amp, 0.6);
    else if (kind == 2) Tone(v, 0, Midi(midi), Midi(midi), dur, amp, 1, 0.02);
    else Tone(v, 0, Midi(midi), Midi(midi), dur, amp, 0, 0.08, 0.003);
    addWrapped(L, v, t0, pan, true);
    addWrapped(R, v, t0, pan, false);
  };
  // C  Am  F  G, two bars each? One bar each, twice: a bright, simple progression.
  const int roots[] = {48, 45, 41, 43, 48, 45, 41, 43};
  // Semitones from root to third: 4 for a major chord, 3 for the minor one on root 45.
  const int third[] = {4, 3, 4, 4, 4, 3, 4, 4};
  for (int bar = 0; bar < bars; ++bar) {
    double t = bar * 4 * beat;
    int r = roots[bar];
    // Pad: soft sustained chord.
    for (int k : {12, 12 + third[bar], 19}) note(t, r + k, 4 * beat, 0.06, 3, k == 19 ? 0.7 : 0.3);
    // Bass on beats 1 and 3.
    note(t, r, 1.8 * beat, 0.22, 2, 0.5);
    // The octave shifts cancel out, so this note is r + 7, a fifth above the root.
    note(t + 2 * beat, r + 7 - 12 + 12, 1.8 * beat, 0.16, 2, 0.5);
    // Arpeggio in eighths.
    const int arp[] = {0, 7, 12, 16, 19, 16, 12, 7};
    for (int e = 0; e < 8; ++e) {
      int iv = arp[e];
      // 16 stands for the third and is replaced to suit the chord: it stays 16 over a major bar
      // and becomes 15 over a minor one.
      if (iv == 16) iv = 12 + third[bar];
      // Plays two octaves above the bass root, with even steps to the right and odd steps to the
      // left.
      note(t + e * beat / 2, r + 24 + iv, beat / 2, 0.07, 0, e % 2 ? 0.25 : 0.75);
    }
  }
  // Melody: a short pentatonic phrase over bars 5-8, bells.
  const double mel[][3] = {{16, 76, 1}, {17, 79, 1}, {18, 81, 0.5}, {18.5, 79, 0.5}, {19, 76, 1},
                           {20, 74, 1}, {21, 76, 1}, {22, 72, 2},   {24, 76, 1},   {25, 79, 1},
                           {26, 84, 1}, {27, 81, 1}, {28, 79, 1.5}, {29.5, 76, 0.5}, {30, 74, 2}};
  // Each entry is start beat, note and length in beats. The last one fills beats 30 to 32, so its
  // ringing tail wraps to the start of the loop.
  for (auto& m : mel) note(m[0] * beat, m[1], m[2] * beat, 0.12, 1, 0.5);
  // Drums: soft kick on 1 and 3, shaker on off-beats, light clap on 2 and 4.
  for (int b4 = 0; b4 < bars * 4; ++b4) {
    double t = b4 * beat;
    // b4 counts from zero, so even values are beats 1 and 3 of a bar.
    if (b4 % 2 == 0) {
      Buf k(0.3);
      Tone(k, 0, 130, 50, 0.25, 0.5, 0, 0.002);
      addWrapped(L, k, t, 0.5, true);
      addWrapped(R, k, t, 0.5, false);
    } else {
      Buf c(0.15);
      NoiseBand(c, 0, 0.12, 1500, 1100, 1.2, 0.12, uint32_t(300 + b4), 0.001, 3);
      // The mirrored pans give both sides the same gain, about 0.76, so the clap stays in the
      // centre.
      addWrapped(L, c, t, 0.45, true);
      addWrapped(R, c, t, 0.55, false);
    }
    Buf h(0.06);
    NoiseBand(h, 0, 0.05, 8000, 7000, 2, 0.05, uint32_t(500 + b4), 0.001, 2);
    addWrapped(L, h, t + beat / 2, 0.3, true);
    addWrapped(R, h, t + beat / 2, 0.3, false);
  }
  float m = 0;
  // One peak is taken over both channels, which keeps the stereo balance. Finish is not used here
  // because its fade-out would leave a dip at the loop point.
  for (size_t i = 0; i < N; ++i) m = std::max({m, std::fabs(L.s[i]), std::fabs(R.s[i])});
  std::vector<float> out(N * 2);
  for (size_t i = 0; i < N; ++i) {
    // Samples are interleaved left, right, which goes with the channel count of 2 given in
    // RegisterSounds.
    out[2 * i] = L.s[i] * 0.7f / m;
    out[2 * i + 1] = R.s[i] * 0.7f / m;
  }
  return out;
}

}  // namespace

// Passes the generators as functions together with their channel count; only the tune has two.
void RegisterSounds(Registry& r) {
  r.Snd("music/bgm", 2, Music);
  r.Snd("sfx/itemselectsfx", 1, ItemSelect);
  r.Snd("sfx/categoryselectsfx", 1, CategorySelect);
  r.Snd("sfx/purchasesfx", 1, Purchase);
  r.Snd("sfx/appearsfx", 1, Appear);
  r.Snd("sfx/btnsfx", 1, Btn);
  r.Snd("sfx/popinsfx", 1, PopIn);
  r.Snd("sfx/popoutsfx", 1, PopOut);
  r.Snd("sfx/coinsfx", 1, Coins);
  r.Snd("sfx/celebratesfx", 1, Celebrate);
  r.Snd("sfx/taskksfx", 1, Task);
  r.Snd("sfx/fireworksfx", 1, Firework);
  r.Snd("sfx/watersfx", 1, Water);
  r.Snd("sfx/losesfx", 1, Lose);
  r.Snd("sfx/idchangdsfx", 1, [] { return Blip(1250); });
  r.Snd("sfx/iconchangesfx", 1, [] { return Blip(830); });
  r.Snd("sfx/towelsfx", 1, TowelS);
  r.Snd("sfx/creamsfx", 1, Cream);
  r.Snd("sfx/collectsfx", 1, Collect);
  r.Snd("sfx/swishsfx", 1, Swish);
  r.Snd("sfx/vssfx", 1, Vs);
  // k is captured by value, so each entry keeps its own variant number after the loop has moved
  // on.
  for (int k = 0; k < 3; ++k) {
    r.Snd("sfx/chear_" + std::to_string(k), 1, [k] { return Cheer(k); });
    r.Snd("sfx/partical_move_" + std::to_string(k), 1, [k] { return ParticleMove(k); });
  }
}

}  // namespace art
