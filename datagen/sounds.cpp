// The sounds: GROWL2.VOC and the 74 battle sounds. Weapons, engines,
// alarms and explosions are synthesized here; the radio lines, the status
// voice and the chatter are spoken by espeak-ng (fixed voice, speed and
// pitch, so the same text always gives the same samples), then band-limited
// like a radio, resampled to 11,111 samples per second and written as 8-bit
// unsigned mono.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "datagen/datagen.h"
#include "game/gxsoundfiles.h"

// Makes the generator's sound files: some are built from noise and tones, the rest are spoken by
// an external program and processed. WriteSounds drives it all. It fills a table of floating-point
// waves indexed by sound number, first from Synth and then from Speak, and only after that
// converts each wave to 8 bits, checks its length and writes it. Synthesis and radio noise draw on
// generators seeded from the sound number, so one sound's random values do not depend on
// another's. Filters, sweeps and envelopes change a wave in place, so their order shapes the
// result. When a contact directory is set, the waveforms are also plotted into one picture.
extern char** environ;

namespace datagen {

// The list is built on the first call and kept. Sound number k has its name at index k - 1,
// because number 0 is the growl, which is not in the list.
const std::vector<std::string>& SoundFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    for (const gx::SoundFile& s : gx::SoundFileList) names.emplace_back(s.file);
    return names;
  }();
  return files;
}

namespace {

constexpr double kFs = kSampleRate;
using Wave = std::vector<double>;

// A small deterministic generator: every sound seeds its own.
struct Rng {
  // The whole state of a xorshift generator. A state of zero would stay zero for ever; the added
  // constant keeps seed 0 from producing it.
  std::uint32_t s;
  explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  double Next() {  // 0..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Uses the low 24 bits, so both 0 and 1 can come out, and Bi covers -1 to 1 inclusive.
    return double(s & 0xFFFFFF) / double(0xFFFFFF);
  }
  double Bi() { return Next() * 2 - 1; }
};

// Converts seconds to a sample count, rounded to the nearest: at 11,111 samples per second N(0.1)
// is 1111. The time must not be negative, since the result is unsigned.
size_t N(double seconds) { return size_t(std::lround(seconds * kFs)); }

// Second-order filters after the well-known cookbook formulas.
struct Biquad {
  // The defaults pass the input through unchanged. z1 and z2 carry the filter's memory from sample
  // to sample, so one Biquad serves one continuous signal.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  // Only the first letter of kind counts: l is low-pass, h is high-pass, and anything else gives a
  // band-pass with gain 1 at its centre f. A higher q narrows the band.
  static Biquad Make(const char* kind, double f, double q, double fs) {
    Biquad b;
    const double w = 2 * M_PI * f / fs, c = std::cos(w), al = std::sin(w) / (2 * q);
    double a0;
    if (kind[0] == 'l') {
      b.b0 = (1 - c) / 2; b.b1 = 1 - c; b.b2 = (1 - c) / 2;
    } else if (kind[0] == 'h') {
      b.b0 = (1 + c) / 2; b.b1 = -(1 + c); b.b2 = (1 + c) / 2;
    } else {
      b.b0 = al; b.b1 = 0; b.b2 = -al;
    }
    // The formulas leave a leading factor a0 on the output term. Dividing the other coefficients
    // by it lets Run do without a division per sample.
    a0 = 1 + al;
    b.a1 = -2 * c / a0;
    b.a2 = (1 - al) / a0;
    b.b0 /= a0; b.b1 /= a0; b.b2 /= a0;
    return b;
  }
  double Run(double x) {
    double y = b0 * x + z1;
    // Must come before the z2 update, because it needs the z2 left by the previous sample.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// Filters in place, starting from silence. The frequency is capped at 45% of the rate, about 5000
// Hz at the game's rate, since the formulas break down at half the rate. Pass fs when the wave is
// not yet at the game's rate, as Speak does before resampling. Calling it twice doubles the
// steepness.
void Filter(Wave& w, const char* kind, double f, double q = 0.707, double fs = kFs) {
  Biquad b = Biquad::Make(kind, std::min(f, fs * 0.45), q, fs);
  for (double& x : w) x = b.Run(x);
}

// One-pole low-pass whose cut-off follows fc(t), t in 0..1 over the sound.
void Sweep(Wave& w, const std::function<double(double)>& fc) {
  double y = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double a = 1 - std::exp(-2 * M_PI * fc(double(i) / double(w.size())) / kFs);
    y += a * (w[i] - y);
    w[i] = y;
  }
}

Wave Noise(size_t n, Rng& r) {
  Wave w(n);
  for (double& x : w) x = r.Bi();
  return w;
}

// The decay runs from the first sample, not from the end of the attack, so a long attack peaks
// below 1. An attack of 0 skips the ramp and keeps the first sample at full level.
void Envelope(Wave& w, double attack, double decayPerSecond) {
  for (size_t i = 0; i < w.size(); ++i) {
    double t = double(i) / kFs;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    w[i] *= a * std::exp(-decayPerSecond * t);
  }
}

// Adds src into dst from the given time, lengthening dst with silence where needed and never
// shortening it. An empty dst is fine, which is how Burst and the fanfare build up their sounds.
void MixInto(Wave& dst, const Wave& src, double at, double gain = 1.0) {
  size_t o = N(at);
  if (dst.size() < o + src.size()) dst.resize(o + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[o + i] += gain * src[i];
}

// A tone whose frequency runs from f0 to f1 (exponentially).
Wave Tone(double seconds, double f0, double f1, double square = 0.0) {
  Wave w(N(seconds));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = double(i) / double(w.size());
    double f = f0 * std::pow(f1 / f0, t);
    // Summing the phase step by step keeps the wave continuous while the frequency changes;
    // computing sin(f * t) directly would bend the pitch wrongly.
    ph += 2 * M_PI * f / kFs;
    double s = std::sin(ph);
    w[i] = square > 0 ? std::tanh(s * (1 + 12 * square)) : s;
  }
  return w;
}

// ---- Building blocks of the battle sounds ----

Wave Shot(Rng& r, double len, double crack, double body, double thumpHz) {
  Wave w = Noise(N(len), r);
  // The cut-off falls from crack + 200 to 0.15 * crack + 200; a crack of 1800 runs from 2000 Hz
  // down to 470 Hz.
  Sweep(w, [&](double t) { return crack * (1 - 0.85 * t) + 200; });
  // The decay is tied to the length: the level falls to 1/e after 28% of the sound and to about 3%
  // at its end, so long and short shots fade alike.
  Envelope(w, 0.001, 1.0 / (len * 0.28));
  Wave th = Tone(len, thumpHz, thumpHz * 0.45);
  Envelope(th, 0.002, 1.0 / (len * 0.35));
  MixInto(w, th, 0, body);
  return w;
}

Wave Burst(Rng& r, int shots, double gap, double len, double crack, double body, double thump) {
  Wave w;
  // Shots may overlap, since MixInto adds them. Six shots of 0.09 s at a gap of 0.055 s last 0.365
  // s, and the sixth plays at gain 0.7. The thump varies by up to 4% so that the shots do not
  // sound identical.
  for (int k = 0; k < shots; ++k) MixInto(w, Shot(r, len, crack, body, thump * (1 + 0.04 * r.Bi())), k * gap, 1.0 - 0.06 * k);
  return w;
}

Wave Explosion(Rng& r, double len, double startHz, double endHz, double crack, double rumbleHz) {
  Wave w = Noise(N(len), r);
  // Two passes: a steeper roll-off gives the roar its weight.
  Sweep(w, [&](double t) { return startHz * std::pow(endHz / startHz, t); });
  Sweep(w, [&](double t) { return 2 * startHz * std::pow(endHz / startHz, t); });
  // The roar must carry as much as the boom beneath it, whatever the
  // cut-off left of the noise: level it chunk by chunk before the envelope.
  for (size_t a = 0; a < w.size(); a += N(0.1)) {
    // The last chunk may be shorter, so its mean is taken over b - a samples. The tiny starting
    // value of e prevents a division by zero in a silent chunk.
    size_t b = std::min(w.size(), a + N(0.1));
    double e = 1e-9;
    for (size_t i = a; i < b; ++i) e += w[i] * w[i];
    e = std::sqrt(e / double(b - a));
    for (size_t i = a; i < b; ++i) w[i] *= 0.35 / e;
  }
  // Slow tremble of the rumble.
  for (size_t i = 0; i < w.size(); ++i) w[i] *= 0.75 + 0.25 * std::sin(2 * M_PI * 7 * double(i) / kFs + r.Next() * 0.2);
  // Dividing by len makes the roar end near 4% of its level whatever the length. This has to
  // follow the levelling, which would otherwise flatten the fade again.
  Envelope(w, 0.004, 3.2 / len);
  Wave c = Noise(N(0.06), r);
  Filter(c, "h", 900);
  Envelope(c, 0.0005, 60);
  MixInto(w, c, 0, crack);
  Wave boom = Tone(len * 0.7, rumbleHz, rumbleHz * 0.5);
  Envelope(boom, 0.003, 4.5 / len);
  MixInto(w, boom, 0, 0.45);
  return w;
}

// A gliding tone with two overtones, a vibrato of 8% either way and soft clipping. square sets how
// hard it is driven: 0.9 gives a factor of 6.4, close to a square wave, while 0 clips only gently.
Wave Zap(double len, double f0, double f1, double square, double vibHz, double decay) {
  Wave w(N(len));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = double(i) / double(w.size());
    double f = f0 * std::pow(f1 / f0, t) * (1 + 0.08 * std::sin(2 * M_PI * vibHz * double(i) / kFs));
    ph += 2 * M_PI * f / kFs;
    double s = std::sin(ph) + 0.5 * std::sin(2 * ph + 0.3) + 0.25 * std::sin(3 * ph);
    w[i] = std::tanh(s * (1 + 6 * square));
  }
  Envelope(w, 0.003, decay);
  return w;
}

// Alternates fa and fb, each for one beat, starting with fa. The last 15% of each beat is silent,
// so a beat of 0.11 s sounds for about 0.094 s. The low-pass afterwards softens the hard edges of
// that gate.
Wave Alarm(double len, double fa, double fb, double beat) {
  Wave w(N(len));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = double(i) / kFs;
    bool hi = std::fmod(t, 2 * beat) < beat;
    ph += 2 * M_PI * (hi ? fa : fb) / kFs;
    double gate = std::fmod(t, beat) < beat * 0.85 ? 1.0 : 0.0;
    w[i] = std::tanh(3 * std::sin(ph)) * gate;
  }
  Filter(w, "l", 3000);
  return w;
}

Wave Brass(double len, double f) {
  Wave w(N(len));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = double(i) / kFs;
    double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.5 * t);
    ph += 2 * M_PI * f * vib / kFs;
    double s = 0;
    for (int h = 1; h <= 8; ++h) s += std::sin(h * ph) / h;  // a sawtooth, rich like brass
    // Rises over 30 ms and falls to zero over the last 50 ms, so notes join without clicks.
    double a = std::min(1.0, t / 0.03) * (t > len - 0.05 ? std::max(0.0, (len - t) / 0.05) : 1.0);
    w[i] = s * a * 0.6;
  }
  Filter(w, "l", 2600);
  return w;
}

// ---- The battle sounds ----

Wave Synth(int k) {
  Rng r(std::uint32_t(1000 + k));
  Wave w;
  switch (k) {
    case 0: {  // GROWL2: the start-up growl, a low snarl rising and falling
      w.resize(N(1.3));
      double ph = 0;
      for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kFs;
        // The pitch climbs from 55 Hz to 85 Hz halfway through and back, while a 23 Hz wobble of 6
        // Hz either way gives the snarl.
        double f = 55 + 30 * std::sin(M_PI * t / 1.3) + 6 * std::sin(2 * M_PI * 23 * t);
        ph += 2 * M_PI * f / kFs;
        double rough = 0.6 + 0.4 * r.Next();
        // The factor 3.01 is slightly off a true third harmonic, so that partial drifts slowly
        // against the others and the tone keeps changing.
        w[i] = std::tanh(2.5 * (std::sin(ph) + 0.6 * std::sin(2 * ph) + 0.4 * std::sin(3.01 * ph))) * rough;
      }
      Filter(w, "l", 1400);
      Envelope(w, 0.15, 0.6);
      for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / double(w.size());
        // Full level until three quarters of the way through, then a straight fade to the end.
        w[i] *= std::min(1.0, (1 - t) * 4);
      }
      break;
    }
    case gx::SndMachineGun: w = Burst(r, 6, 0.055, 0.09, 3500, 0.5, 180); break;  // MACHGN3 gatling
    case gx::SndWhoosh: {  // WHOOSH4 missile launch
      w = Noise(N(0.9), r);
      // The cut-off rises to about 2400 Hz some 38% in, then sinks to 300 Hz by t = 0.77 and stays
      // there. Without the min the sine would turn negative and drag the cut-off below zero, which
      // Sweep cannot take.
      Sweep(w, [](double t) { return 300 + 2600 * std::sin(M_PI * std::min(1.0, t * 1.3)) * (1 - 0.5 * t); });
      for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / double(w.size());
        w[i] *= std::sin(M_PI * std::pow(t, 0.6));
      }
      break;
    }
    case gx::SndRicochet: {  // RICHOCHE: a shot glancing off a shield
      w = Zap(0.55, 2600, 900, 0.1, 35, 6.0);
      MixInto(w, Shot(r, 0.05, 5000, 0.0, 400), 0, 0.8);
      break;
    }
    case gx::SndBlast: w = Explosion(r, 1.5, 2200, 120, 0.9, 60); break;  // MILIFRT3 blast
    case gx::SndBlueAngel: {  // BLUEANGL jet pass
      w = Noise(N(1.4), r);
      // Brightness and loudness both peak at t = 0.45, 0.63 s in, which is the moment the jet
      // passes. The envelope below must keep the same centre.
      Sweep(w, [](double t) { return 500 + 3000 * std::exp(-std::pow((t - 0.45) * 4, 2)); });
      for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / double(w.size());
        w[i] *= std::exp(-std::pow((t - 0.45) * 3.2, 2));
      }
      MixInto(w, Zap(1.4, 700, 350, 0.2, 3, 1.5), 0, 0.2);
      break;
    }
    case gx::SndRifle: w = Shot(r, 0.35, 6000, 0.3, 260); break;  // M1RIFLE gauss crack
    case gx::SndClick: {  // CLICK: empty
      w = Noise(N(0.05), r);
      Filter(w, "h", 2500);
      Envelope(w, 0.0, 180);
      break;
    }
    case gx::SndGrenadeLaunch: {  // GLAUNCH: a hollow thump
      w = Tone(0.3, 180, 70);
      Envelope(w, 0.002, 12);
      MixInto(w, Shot(r, 0.12, 1200, 0.0, 100), 0, 0.5);
      break;
    }
    case gx::SndDoubleBarrel: {  // DBARREL: two heavy blasts
      w = Shot(r, 0.4, 2500, 0.7, 120);
      MixInto(w, Shot(r, 0.4, 2500, 0.7, 110), 0.16);
      break;
    }
    case gx::SndImplosion: {  // IMPL: an implosion, sucked in and snapped shut
      w = Noise(N(0.8), r);
      Sweep(w, [](double t) { return 150 + 3000 * t * t; });
      for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / double(w.size());
        // Swells with the square of time, then drops to zero over the last 8%. The two branches
        // meet at t = 0.92, so the level does not jump. The thud mixed in at 0.72 s starts just
        // before this snap at 0.736 s.
        w[i] *= t * t * (t < 0.92 ? 1.0 : (1 - t) / 0.08);
      }
      MixInto(w, Tone(0.25, 90, 40), 0.72, 0.7);
      break;
    }
    case gx::SndCannon: w = Shot(r, 0.6, 1800, 0.9, 90); break;  // CANNON
    case gx::SndPhoton: w = Zap(0.35, 1800, 300, 0.4, 40, 5.0); break;  // PHOTON2 laser
    case gx::SndAssault: w = Burst(r, 4, 0.08, 0.1, 4200, 0.3, 300); break;  // LRASLT autocannon
    case gx::SndTankGun: {  // TANKGUN heavy gun
      w = Shot(r, 0.9, 1500, 1.0, 65);
      Filter(w, "l", 2200);
      break;
    }
    case gx::SndFighterAlarm: w = Alarm(0.9, 1100, 800, 0.11); break;  // FTRALARM
    case gx::SndWarpOut: {  // WARP2: jump out
      w = Zap(1.4, 120, 2400, 0.3, 9, 0.6);
      Wave n = Noise(N(1.4), r);
      Sweep(n, [](double t) { return 200 + 3500 * t; });
      MixInto(w, n, 0, 0.4);
      // Fades in over 0.3 s. It comes after the mix so that tone and noise rise together.
      for (size_t i = 0; i < w.size(); ++i) w[i] *= std::min(1.0, double(i) / N(0.3));
      break;
    }
    case gx::SndWarpIn: {  // WARP3: arrival, falling
      w = Zap(1.2, 2400, 110, 0.3, 9, 1.5);
      Wave n = Noise(N(1.2), r);
      // Falls from 3500 Hz towards 200 Hz, staying positive to the end.
      Sweep(n, [](double t) { return 3500 - 3300 * t; });
      MixInto(w, n, 0, 0.35);
      break;
    }
    case gx::SndBolt: w = Zap(0.28, 900, 2600, 0.6, 60, 8.0); break;  // PDPB bolt
    case gx::SndM16: w = Burst(r, 3, 0.07, 0.11, 5000, 0.35, 240); break;  // M16 burst
    case gx::SndFanfare: {  // FANFARE
      // Each pair is a frequency in hertz and the time in seconds until the next note.
      const double notes[6][2] = {{392, 0.16}, {523, 0.16}, {659, 0.16}, {784, 0.36}, {659, 0.16}, {784, 0.8}};
      double t = 0;
      for (auto& n : notes) {
        // Each note sounds 0.03 s longer than its step, so its release overlaps the next attack.
        // The steps add up to 1.8 s and the whole lasts 1.83 s.
        MixInto(w, Brass(n[1] + 0.03, n[0]), t);
        MixInto(w, Brass(n[1] + 0.03, n[0] * 0.5), t, 0.5);
        t += n[1];
      }
      break;
    }
    case gx::SndKaPow: w = Explosion(r, 3.2, 1600, 60, 1.0, 40); break;  // LRKAPOW: a capital ship goes
    case gx::SndSmallBlast: w = Explosion(r, 0.6, 3500, 300, 0.8, 110); break;  // MILIFRT2 small blast
    case gx::SndShieldBlast: {  // SHEXPL: blast on a shield
      w = Explosion(r, 1.1, 3000, 200, 0.6, 80);
      MixInto(w, Zap(0.8, 1500, 400, 0.2, 25, 4.0), 0, 0.35);
      break;
    }
    case gx::SndDeepBoom: w = Explosion(r, 1.8, 900, 60, 0.5, 45); break;  // DBOOM deep boom
    case gx::SndCapitalAlarm: w = Alarm(1.6, 520, 390, 0.4); break;  // CAPALARM klaxon
    case gx::SndDoom: {  // DOMM: an ominous toll
      w = Tone(2.2, 73.4, 73.4);
      Wave o = Tone(2.2, 110, 110);
      MixInto(w, o, 0, 0.5);
      Wave f = Tone(2.2, 87.3, 87.3);
      MixInto(w, f, 0, 0.4);
      // Applied after the three notes are mixed, so they fade as one chord.
      Envelope(w, 0.01, 1.4);
      break;
    }
    case gx::SndBeep: {  // BEEP
      w = Tone(0.08, 1500, 1500);
      Envelope(w, 0.002, 20);
      break;
    }
    case gx::SndBZap: {  // BZAP: the E-flux torpedo
      w = Zap(0.7, 300, 1600, 0.9, 18, 3.0);
      Wave n = Noise(N(0.7), r);
      // A centre of 2500 Hz with q 2 leaves a band about 1250 Hz wide.
      Filter(n, "b", 2500, 2.0);
      Envelope(n, 0.005, 4);
      MixInto(w, n, 0, 0.5);
      break;
    }
    case gx::SndRepulse: {  // REPULSE: a deep pulse
      w = Tone(0.9, 160, 45);
      // Swings the level between 0 and 1 fourteen times a second, so the tone is cut into separate
      // throbs.
      for (size_t i = 0; i < w.size(); ++i) w[i] *= 0.5 + 0.5 * std::sin(2 * M_PI * 14 * double(i) / kFs);
      Envelope(w, 0.01, 3.0);
      Wave n = Noise(N(0.9), r);
      Sweep(n, [](double t) { return 1500 * (1 - t) + 100; });
      Envelope(n, 0.005, 5);
      MixInto(w, n, 0, 0.4);
      break;
    }
    default: break;
  }
  return w;
}

// ---- Speech ----

enum class Style { Pilot, Command, Computer, Plain };

struct Line {
  int sound;
  const char* text;    // what is said
  bool staticTail;     // the line breaks off in static
  Style style;
  int voice;           // 0..3: which speaker
};

// The order of entries does not matter, as each is stored under its sound number. That number must
// be an index into the table in WriteSounds, and an entry replaces whatever Synth made for it.
const Line kLines[] = {
    {gx::SndNie, "Nee!", false, Style::Plain, 3},
    {gx::SndScramble, "Scramble! Scramble! Scramble!", false, Style::Command, 0},
    {gx::SndGotHim, "Got him!", false, Style::Pilot, 0},
    {gx::SndYeeha, "Yee haa!", false, Style::Pilot, 0},
    {gx::SndBandits, "Bandits! Bandits!", false, Style::Pilot, 0},
    {gx::SndBogeys, "Bogeys! Bogeys!", false, Style::Pilot, 1},
    {gx::SndTallyHo, "Tally ho!", false, Style::Pilot, 1},
    {gx::SndBlips, "I've got blips!", false, Style::Pilot, 1},
    {gx::SndEngage, "Engage! Engage!", false, Style::Pilot, 0},
    {gx::SndGoGetEm, "Let's go get 'em!", false, Style::Pilot, 0},
    {gx::SndTakeEmOut, "Take 'em out!", false, Style::Pilot, 1},
    {gx::SndRogerEngage, "Roger! Engage!", false, Style::Pilot, 1},
    {gx::SndEngagingTargets, "Engaging targets!", false, Style::Pilot, 0},
    {gx::SndBattleStations, "Battle stations! Engaging targets!", false, Style::Command, 0},
    {gx::SndGotHimGotHim, "I got him! I got him!", false, Style::Pilot, 0},
    {gx::SndYeeha2, "Yeeeee haaaaa!", false, Style::Pilot, 1},
    {gx::SndFighterDestroyed, "Fighter destroyed!", false, Style::Pilot, 1},
    {gx::SndImHit, "I'm hit! I'm", true, Style::Pilot, 0},
    {gx::SndAagh, "Aagh", true, Style::Pilot, 1},
    {gx::SndAagh2, "Aarrgh!", true, Style::Pilot, 0},
    {gx::SndMayday, "Mayday! Help meee", true, Style::Pilot, 1},
    {gx::SndAbandonShip, "Abandon ship! Abandon ship!", false, Style::Command, 1},
    {gx::SndVesselDown, "Vessel down!", false, Style::Pilot, 0},
    {gx::SndBreakingUp, "Oh god! Aaaah", true, Style::Pilot, 1},
    {gx::SndWarshipDestroyed, "Warship destroyed!", false, Style::Command, 0},
    {gx::SndZoneSecured, "Zone secured!", false, Style::Command, 0},
    {gx::SndMissionComplete, "Mission complete!", false, Style::Command, 0},
    {gx::SndMissionComplete2, "Mission complete!", false, Style::Command, 1},
    {gx::SndReturnToCarrier, "Return to carrier.", false, Style::Command, 0},
    {gx::SndReturnToCarrier2, "Return to carrier.", false, Style::Command, 1},
    {gx::SndReturnToBase, "Return to base.", false, Style::Command, 0},
    {gx::SndReturnToBase2, "Return to base.", false, Style::Command, 1},
    {gx::SndAmmoLow, "Ammunition low.", false, Style::Computer, 2},
    {gx::SndAmmoOut, "Out of ammunition.", false, Style::Computer, 2},
    {gx::SndDoorAjar, "Warning. Door ajar.", false, Style::Computer, 2},
    {gx::SndMissilesLow, "Missiles low.", false, Style::Computer, 2},
    {gx::SndMissilesOut, "Out of missiles.", false, Style::Computer, 2},
    {gx::SndOperable, "All systems operable.", false, Style::Computer, 2},
    {gx::SndShieldsDown, "Shields down.", false, Style::Computer, 2},
    {gx::SndShieldsFailing, "Shields failing.", false, Style::Computer, 2},
    {gx::SndShieldsMax, "Shields at maximum.", false, Style::Computer, 2},
    {gx::SndShieldsNominal, "Shields nominal.", false, Style::Computer, 2},
    {gx::SndStructureLow, "Structural integrity low.", false, Style::Computer, 2},
    {gx::SndSystemFailure, "System failure.", false, Style::Computer, 2},
    {gx::SndWeaponFailure, "Weapon failure.", false, Style::Computer, 2},
};

struct Voice {
  const char* name;
  int pitch;
  int speed;
};

// The speakers: two pilots, the flight controller (Command lines use the
// first pilots' voices deeper and slower), the ship's computer and the Nie.
Voice VoiceFor(const Line& l) {
  // Pilot and Command choose between two speakers, with any voice but 0 taking the second.
  // Computer and Plain ignore the voice number.
  switch (l.style) {
    case Style::Pilot: return l.voice == 0 ? Voice{"en-us+m3", 42, 175} : Voice{"en-gb+m4", 58, 180};
    case Style::Command: return l.voice == 0 ? Voice{"en-gb+m1", 30, 160} : Voice{"en-us+m7", 36, 165};
    case Style::Computer: return {"en-us+f2", 62, 155};
    case Style::Plain: return {"en-gb+m5", 85, 140};
  }
  // Reached only if style holds a value outside the enum.
  return {"en-us", 50, 170};
}

// Runs espeak-ng with an argument vector and returns what it writes to its
// standard output.
bool RunCapture(const std::vector<std::string>& args, Bytes& out, std::string& err) {
  int fds[2];
  if (::pipe(fds) != 0) {
    err = "cannot make a pipe for " + args[0];
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The write end becomes the child's standard output first; only then can the original
  // descriptors be closed.
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<char*> argv;
  // These pointers refer to the strings in args, which must stay unchanged until the spawn
  // returns. The cast is needed because the call takes char* although it does not modify the text.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0].c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(fds[1]);
  // posix_spawnp returns the error number itself, so the message is made from rc and not from
  // errno.
  if (rc != 0) {
    ::close(fds[0]);
    err = "cannot run " + args[0] + ": " + std::strerror(rc) + " (install it with scripts/setup-debian.sh)";
    return false;
  }
  out.clear();
  std::uint8_t buf[65536];
  while (true) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // A count of 0 is the end of the stream. It can arrive only because the parent closed its own
    // copy of the write end above; with that copy open, read would wait for ever.
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained: a child with more output than the pipe holds would
  // block on writing and never exit. The call is repeated if a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    err = args[0] + " failed";
    return false;
  }
  return true;
}

// The samples of a 16-bit mono WAV stream (the data chunk's size may be
// left open when the file was written to a pipe).
bool ParseWav(const Bytes& b, Wave& w, int& rate, std::string& err) {
  // Reads four bytes, lowest first, without a bounds check; the caller must know that p + 4 lies
  // within the stream.
  auto u32 = [&](size_t p) { return std::uint32_t(b[p]) | (std::uint32_t(b[p + 1]) << 8) | (std::uint32_t(b[p + 2]) << 16) | (std::uint32_t(b[p + 3]) << 24); };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0) {
    err = "speech output is not a WAV stream";
    return false;
  }
  size_t p = 12;
  int channels = 0, bits = 0;
  rate = 0;
  // Walks the chunks, each a 4-byte name, a 4-byte length and its contents. Unknown chunks are
  // skipped, and the walk ends at the first data chunk.
  while (p + 8 <= b.size()) {
    std::uint32_t len = u32(p + 4);
    // The contents start at p + 8, so the channel count at offset 2 is at p + 10, the rate at p +
    // 12 and the sample size at p + 22.
    if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 24 <= b.size()) {
      channels = b[p + 10] | (b[p + 11] << 8);
      rate = int(u32(p + 12));
      bits = b[p + 22] | (b[p + 23] << 8);
    } else if (std::memcmp(&b[p], "data", 4) == 0) {
      // The format chunk has to come before the data; otherwise these values are still zero and
      // the stream is refused.
      if (channels != 1 || bits != 16 || rate <= 0) {
        err = "speech output is not 16-bit mono";
        return false;
      }
      size_t start = p + 8;
      // A length of 0, or one beyond the bytes present, means that the data runs to the end. With
      // data starting at byte 44 of a 1044-byte stream and a huge stated length, the 1000
      // remaining bytes give 500 samples.
      size_t end = (len == 0 || len > b.size() - start) ? b.size() : start + len;
      w.clear();
      // The cast to 16 bits restores the sign, so values run from -1 to just under 1. An odd last
      // byte is dropped.
      for (size_t i = start; i + 1 < end; i += 2) w.push_back(double(std::int16_t(b[i] | (b[i + 1] << 8))) / 32768.0);
      return true;
    }
    // Chunks are padded to an even length: one of 5 bytes advances p by 14.
    p += 8 + len + (len & 1);
  }
  err = "speech output has no samples";
  return false;
}

// Windowed-sinc resampling to the game's rate.
Wave Resample(const Wave& in, int fromRate) {
  const double ratio = kFs / fromRate;
  // When the rate goes down, frequencies above half the new rate must be removed or they would
  // fold back as false tones. From 22,050 Hz the ratio is about 0.504 and the cut-off 0.45 of the
  // input's range. When the rate goes up, the min keeps it at 0.9.
  const double cutoff = std::min(1.0, ratio) * 0.9;
  const int taps = 24;
  Wave out(size_t(double(in.size()) * ratio));
  for (size_t i = 0; i < out.size(); ++i) {
    double pos = double(i) / ratio;
    long c = long(std::floor(pos));
    double s = 0, wsum = 0;
    for (long k = c - taps; k <= c + taps; ++k) {
      // Near the ends some neighbours do not exist. They are left out, and the division by wsum
      // below makes up for the missing weight.
      if (k < 0 || k >= long(in.size())) continue;
      double x = (double(k) - pos) * cutoff;
      // At x = 0 the quotient would be 0/0; its limit is 1.
      double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
      // A raised cosine that reaches zero 25 input samples from the centre, just past the 24 used
      // on each side, so the sinc is not cut off abruptly.
      double win = 0.5 + 0.5 * std::cos(M_PI * (double(k) - pos) / (taps + 1));
      s += in[size_t(k)] * sinc * win;
      wsum += sinc * win;
    }
    out[i] = wsum != 0 ? s / wsum * 1.0 : 0;
  }
  return out;
}

// Cuts the quiet parts at both ends but keeps a margin of 222 samples, so soft beginnings and
// endings of words survive. A wave wholly below the threshold shrinks to at most that margin, and
// an empty one stays empty.
void Trim(Wave& w, double threshold) {
  size_t a = 0, b = w.size();
  while (a < b && std::fabs(w[a]) < threshold) ++a;
  while (b > a && std::fabs(w[b - 1]) < threshold) --b;
  const size_t pad = N(0.02);
  a = a > pad ? a - pad : 0;
  b = std::min(w.size(), b + pad);
  w = Wave(w.begin() + long(a), w.begin() + long(b));
}

Wave StaticBurst(Rng& r, double len) {
  Wave w = Noise(N(len), r);
  Filter(w, "b", 1800, 0.7);
  // Crackle: the noise comes and goes in short bursts.
  double g = 1;
  for (size_t i = 0; i < w.size(); ++i) {
    // A new level between 0.3 and 1 is drawn every 60 samples, about 5 ms. The first is drawn at
    // sample 0, so the starting value of g is never heard.
    if (i % 60 == 0) g = 0.3 + 0.7 * r.Next();
    w[i] *= g * 1.6 * (1 - 0.5 * double(i) / double(w.size()));
  }
  return w;
}

// Speaks one line and shapes it by its style. out is written only on success; on failure err names
// the text that could not be spoken.
bool Speak(const Options& opt, const Line& l, Wave& out, std::string& err) {
  const Voice v = VoiceFor(l);
  Wave speech;
  int rate = 0;
  for (int speed = v.speed;; speed += 25) {
    Bytes wav;
    // Each option and value is its own argument, so the text stays whole. The -z option leaves out
    // the pause after the last sentence.
    std::vector<std::string> args = {opt.espeak, "--stdout", "-v", v.name, "-s", std::to_string(speed), "-p",
                                     std::to_string(v.pitch), "-a", "110", "-z", l.text};
    if (!RunCapture(args, wav, err) || !ParseWav(wav, speech, rate, err)) {
      err = std::string("speaking \"") + l.text + "\": " + err;
      return false;
    }
    Trim(speech, 0.01);
    // The finished sound must stay under 64 KB.
    if (double(speech.size()) / rate < 5.0 || speed > 400) break;
  }
  Rng r(std::uint32_t(5000 + l.sound));
  Wave w = speech;
  switch (l.style) {
    case Style::Pilot:
    case Style::Command: {
      // A cockpit radio: narrow band, driven into soft clipping.
      const double lo = l.style == Style::Pilot ? 380 : 300, hi = l.style == Style::Pilot ? 2700 : 3200;
      // The filters run at the speech rate, so they must come before Resample. Each is applied
      // twice for a steeper edge to the band.
      Filter(w, "h", lo, 0.707, rate);
      Filter(w, "h", lo, 0.707, rate);
      Filter(w, "l", hi, 0.707, rate);
      Filter(w, "l", hi, 0.707, rate);
      double peak = 1e-9;
      for (double x : w) peak = std::max(peak, std::fabs(x));
      const double drive = l.style == Style::Pilot ? 3.0 : 2.0;
      // Dividing by the peak makes the clipping independent of how loud the voice was, and
      // dividing by tanh(drive) brings the peak back to 1. Quiet parts gain most: with drive 3, a
      // tenth of the peak comes out at about 0.29.
      for (double& x : w) x = std::tanh(drive * x / peak) / std::tanh(drive);
      w = Resample(w, rate);
      for (double& x : w) x += 0.03 * r.Bi();  // the carrier's hiss
      Wave line;
      Wave click = StaticBurst(r, 0.04);
      MixInto(line, click, 0, 0.5);
      // The voice starts as the 0.04 s click ends.
      MixInto(line, w, 0.04);
      // Measured once the voice is in place and before any tail is added, since both tails are
      // positioned from it.
      const double end = double(line.size()) / kFs;
      if (l.staticTail) {
        // Starts 0.03 s before the voice ends, so the static breaks into the word without a gap.
        MixInto(line, StaticBurst(r, 0.6), end - 0.03, 0.9);
      } else {
        Wave tail = StaticBurst(r, 0.09);
        Envelope(tail, 0.0, 25);
        MixInto(line, tail, end, 0.6);
      }
      out = line;
      break;
    }
    case Style::Computer: {
      Filter(w, "h", 200, 0.707, rate);
      Filter(w, "l", 4000, 0.707, rate);
      w = Resample(w, rate);
      // Two chime notes before the voice.
      Wave line = Tone(0.07, 1320, 1320);
      Envelope(line, 0.003, 30);
      Wave second = Tone(0.09, 990, 990);
      Envelope(second, 0.003, 25);
      MixInto(line, second, 0.08, 1.0);
      double peak = 1e-9;
      for (double x : w) peak = std::max(peak, std::fabs(x));
      // Brings the chimes to half the voice's peak. This must happen before the voice is mixed in,
      // or the voice would be scaled too.
      for (double& x : line) x *= 0.5 * peak;
      // The second chime runs from 0.08 s to 0.17 s, so the voice at 0.2 s is clear of it.
      MixInto(line, w, 0.2);
      out = line;
      break;
    }
    case Style::Plain:
      out = Resample(w, rate);
      break;
  }
  return true;
}

// Scales a sound to a good level and converts it to 8-bit unsigned
// samples, with a little silence at both ends (the loader silences 17
// samples at each end anyway).
std::vector<std::uint8_t> To8Bit(const Wave& w, double level) {
  double peak = 1e-9;
  for (double x : w) peak = std::max(peak, std::fabs(x));
  const size_t pad = 24;
  std::vector<std::uint8_t> s(w.size() + 2 * pad, 128);
  for (size_t i = 0; i < w.size(); ++i) {
    double v = 128.0 + 127.0 * level * w[i] / peak;
    s[pad + i] = std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
  }
  return s;
}

}  // namespace

// Returns false at the first failure with the reason in err. All waves are made before the first
// file is written, so a line that cannot be spoken leaves no new files; a later failure leaves
// those already written.
bool WriteSounds(const Options& opt, std::string& err) {
  const auto& files = SoundFiles();
  // Index 0 is the growl and index k the sound numbered k, hence one more place than there are
  // names.
  std::vector<Wave> waves(files.size() + 1);
  waves[0] = Synth(0);
  for (int k = 1; k <= int(files.size()); ++k) waves[size_t(k)] = Synth(k);
  for (const Line& l : kLines)
    if (!Speak(opt, l, waves[size_t(l.sound)], err)) return false;
  std::vector<std::uint8_t> sheet;
  for (size_t k = 0; k < waves.size(); ++k) {
    const std::string name = k == 0 ? std::string(kGrowlFile) : files[k - 1];
    // Catches a number that has neither a case in Synth nor a line in kLines, for example after a
    // name is added to the list alone.
    if (waves[k].empty()) {
      err = "no sound made for " + name;
      return false;
    }
    std::vector<std::uint8_t> s = To8Bit(waves[k], 0.9);
    // Checked after conversion, so the 48 samples of added silence count towards the limit.
    if (s.size() > kMaxVocSamples) {
      err = name + " is too long for the sound loader";
      return false;
    }
    if (!WriteFile(opt.outDir + "/" + name, EncodeVoc(s), err)) return false;
    if (!opt.contactDir.empty()) {
      // One waveform plot per sound, two columns of them in one sheet.
      const int W = 620, H = 60;
      const int col = int(k % 2), row = int(k / 2);
      const int rows = int((waves.size() + 1) / 2);
      // Allocated when the first sound is plotted and filled with dark grey. The row count rounds
      // up, so 75 sounds take 38 rows.
      if (sheet.empty()) sheet.assign(size_t(2 * W) * rows * H * 3, 24);
      // Address of the three colour bytes of a pixel, given relative to the current sound's cell.
      // The sheet is two cells wide, so one line holds 2 * W pixels.
      auto px = [&](int x, int y) { return &sheet[(size_t(row * H + y) * 2 * W + size_t(col * W + x)) * 3]; };
      const int plotW = W - 8;
      for (int x = 0; x < plotW; ++x) {
        // Each column shows the range of its share of the samples. The max gives it at least one:
        // the 604 samples of the click are fewer than the 612 columns, and column 0 would
        // otherwise have none.
        size_t a = s.size() * size_t(x) / plotW, b = std::max(a + 1, s.size() * size_t(x + 1) / plotW);
        int lo = 255, hi = 0;
        for (size_t i = a; i < b && i < s.size(); ++i) {
          lo = std::min<int>(lo, s[i]);
          hi = std::max<int>(hi, s[i]);
        }
        for (int y = 2 + (255 - hi) * (H - 4) / 256; y <= 2 + (255 - lo) * (H - 4) / 256; ++y) {
          std::uint8_t* p = px(x + 4, y);
          p[0] = 90; p[1] = 220; p[2] = 120;
        }
      }
      for (int x = 0; x < W; ++x) px(x, H - 1)[0] = px(x, H - 1)[1] = px(x, H - 1)[2] = 70;
    }
  }
  if (!sheet.empty()) {
    const int rows = int((waves.size() + 1) / 2);
    // The width and height repeat W and H from the loop above and must change with them, or the
    // picture's size would not match the buffer.
    if (!WritePng(opt.contactDir + "/sounds.png", 2 * 620, rows * 60, sheet, err)) return false;
  }
  return true;
}

}  // namespace datagen
