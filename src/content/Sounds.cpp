/*
 * Synthesises the game's sound effects and two music tracks in code and registers them as shared
 * clips. Each builder function makes its own ClipSynth, layers voices on it with add, and ends
 * with build, which gets the path the clip is registered under. allSounds runs the builders once,
 * on first use, and keeps the results; registerSounds hands those same clips to whichever
 * Resources it is given. A new builder must therefore join the list in allSounds, or nothing here
 * registers it.
 */
#include "content/Sounds.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/ClipSynth.h"
#include "engine/Resources.h"

namespace trevalon {

namespace {

constexpr int kEffectRate = 44100;  // effects are short and bright
// Sampling at 22050 Hz can carry nothing above 11025 Hz. The tunes stay far below that: their
// highest note, MIDI 79, is about 784 Hz. The hats in levelMusic are plain noise and do lose their
// top.
constexpr int kMusicRate = 22050;   // music is long and soft: half the rate, half the memory

// --- hits and deaths ---------------------------------------------------------------------------
AudioClip enemyHit() {
  ClipSynth s(0, kEffectRate, 11);
  // Voices are written with designated initialisers, which C++ accepts only in the order the
  // fields are declared, so a new setting has to go in its proper place. Fields left out take
  // their defaults.
  s.add({.wave = Wave::Noise, .length = 0.07f, .gain = 0.6f, .attack = 0.001f, .decay = 45, .lowpass = 3500});
  s.add({.wave = Wave::Sine,
         .length = 0.09f,
         .freq = 260,
         .freqEnd = 120,
         .gain = 0.7f,
         .attack = 0.001f,
         .decay = 30});
  return s.build("Audio/SFX/EnemyHit", false, 0.7f);
}

// Same recipe as enemyHit, a noise burst over a falling tone, but lower and longer: the tone drops
// from 120 to 55 over 0.22 s, against 260 to 120 over 0.09 s, so the two hits can be told apart by
// ear.
AudioClip bossHit() {
  ClipSynth s(0, kEffectRate, 12);
  s.add({.wave = Wave::Noise, .length = 0.12f, .gain = 0.5f, .attack = 0.001f, .decay = 25, .lowpass = 1800});
  s.add({.wave = Wave::Square,
         .length = 0.22f,
         .freq = 120,
         .freqEnd = 55,
         .gain = 0.6f,
         .attack = 0.001f,
         .decay = 14,
         .lowpass = 1200});
  // The clip is registered under this exact string, small "h" included, so respelling it changes
  // the key that lookups must use.
  return s.build("Audio/SFX/Enemyhit2", false, 0.8f);
}

// Stretches the noise-and-falling-tone pattern of the hits to about a third of a second, so a kill
// outlasts the 0.09 s hit that may sound with it.
AudioClip enemyDeath() {
  ClipSynth s(0, kEffectRate, 13);
  s.add({.wave = Wave::Noise, .length = 0.35f, .gain = 0.6f, .attack = 0.002f, .decay = 10, .lowpass = 2200});
  s.add({.wave = Wave::Sine,
         .length = 0.3f,
         .freq = 320,
         .freqEnd = 60,
         .gain = 0.7f,
         .attack = 0.002f,
         .decay = 8});
  return s.build("Audio/SFX/EnemyDeath", false, 0.8f);
}

// The tone falls about three octaves, from 620 to 70, and runs 0.3 s past the noise, so the end of
// the sound is the bare low tone.
AudioClip playerDead() {
  ClipSynth s(0, kEffectRate, 14);
  s.add({.wave = Wave::Square,
         .length = 0.7f,
         .freq = 620,
         .freqEnd = 70,
         .gain = 0.5f,
         .decay = 2,
         .lowpass = 2500});
  s.add({.wave = Wave::Noise, .length = 0.4f, .gain = 0.4f, .decay = 6, .lowpass = 1500});
  return s.build("Audio/SFX/playerDead", false, 0.8f);
}

// --- coins and buttons ---------------------------------------------------------------------------
AudioClip coins() {
  ClipSynth s(0, kEffectRate, 21);
  s.add(
      {.wave = Wave::Square, .length = 0.07f, .freq = 988, .gain = 0.4f, .attack = 0.001f, .lowpass = 6000});
  // Starts at 0.07 s, exactly where the first ping ends, so the two notes follow without a gap or
  // an overlap. 988 to 1319 is a step up of a fourth, B to E.
  s.add({.wave = Wave::Square,
         .start = 0.07f,
         .length = 0.3f,
         .freq = 1319,
         .gain = 0.4f,
         .attack = 0.001f,
         .decay = 9,
         .lowpass = 6000});
  return s.build("Audio/SFX/Coins", false, 0.6f);
}

AudioClip bonusCoins() {
  // A cascade of coin pings climbing a major scale.
  ClipSynth s(0, kEffectRate, 22);
  const int notes[] = {76, 79, 83, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    // Notes start 0.06 s apart but last 0.22 s, so up to four ring together. The sixth starts at
    // 0.30 s and ends at 0.52 s. The loop bound is written out, so it must change along with the
    // notes array.
    s.add({.wave = Wave::Square,
           .start = 0.06f * float(i),
           .length = 0.22f,
           .freq = ClipSynth::midi(notes[i]),
           .gain = 0.35f,
           .attack = 0.001f,
           .decay = 12,
           .lowpass = 5000});
  }
  return s.build("Audio/SFX/BonusCoins", false, 0.6f);
}

// A 0.05 s tone with a 0.012 s noise tick at its front; both start at zero, so the tick reads as
// the click of the press.
AudioClip menuButton() {
  ClipSynth s(0, kEffectRate, 23);
  s.add({.wave = Wave::Sine, .length = 0.05f, .freq = 1250, .gain = 0.7f, .attack = 0.001f, .decay = 60});
  s.add({.wave = Wave::Noise,
         .length = 0.012f,
         .gain = 0.3f,
         .attack = 0.0005f,
         .release = 0.006f,
         .lowpass = 5000});
  return s.build("Audio/SFX/MainMenuButton", false, 0.6f);
}

AudioClip startButton() {
  ClipSynth s(0, kEffectRate, 24);
  s.add({.wave = Wave::Triangle, .length = 0.1f, .freq = ClipSynth::midi(76), .gain = 0.6f, .decay = 6});
  // Enters at 0.09 s, 0.01 s before the first note ends, so the pair joins without a hole. MIDI 76
  // to 83 is seven semitones, a fifth up.
  s.add({.wave = Wave::Triangle,
         .start = 0.09f,
         .length = 0.3f,
         .freq = ClipSynth::midi(83),
         .gain = 0.6f,
         .decay = 5});
  s.add({.wave = Wave::Noise, .length = 0.25f, .gain = 0.15f, .attack = 0.05f, .decay = 6, .lowpass = 3000});
  return s.build("Audio/SFX/StartButton", false, 0.7f);
}

AudioClip upgradeClick() {
  ClipSynth s(0, kEffectRate, 25);
  const int notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    // The three notes of a C major chord, 0.05 s apart and 0.09 s long, so neighbours overlap by
    // 0.04 s and the whole click is over at 0.19 s.
    s.add({.wave = Wave::Square,
           .start = 0.05f * float(i),
           .length = 0.09f,
           .freq = ClipSynth::midi(notes[i]),
           .gain = 0.4f,
           .decay = 10,
           .lowpass = 4000,
           .duty = 0.25f});
  }
  return s.build("Audio/SFX/UpgradeClick", false, 0.6f);
}

AudioClip popUpWindow() {
  ClipSynth s(0, kEffectRate, 26);
  s.add({.wave = Wave::Sine,
         .length = 0.14f,
         .freq = 560,
         .freqEnd = 940,
         .gain = 0.7f,
         .attack = 0.005f,
         .decay = 8});
  // Both ends of this sweep are double those of the sine above (1120 to 1880 against 560 to 940),
  // which keeps it an octave higher and makes the two heard as one brighter tone. Change one sweep
  // and the other has to follow.
  s.add({.wave = Wave::Triangle,
         .length = 0.14f,
         .freq = 1120,
         .freqEnd = 1880,
         .gain = 0.2f,
         .attack = 0.005f,
         .decay = 12});
  return s.build("Audio/SFX/Popupwindow", false, 0.6f);
}

// --- warnings ----------------------------------------------------------------------------------
AudioClip monstersAreComing() {
  // A two-tone alarm, four times.
  ClipSynth s(0, kEffectRate, 31);
  for (int i = 0; i < 4; ++i) {
    // Each round takes 0.4 s: the high tone fills the first 0.2 s and the low one the second, so
    // the alarm runs without pauses for 1.6 s. Changing the tone length alone would open gaps or
    // make the tones overlap.
    s.add({.wave = Wave::Square,
           .start = 0.4f * float(i),
           .length = 0.2f,
           .freq = 660,
           .gain = 0.35f,
           .lowpass = 2500,
           .vibratoHz = 12,
           .vibratoDepth = 0.01f});
    s.add({.wave = Wave::Square,
           .start = 0.4f * float(i) + 0.2f,
           .length = 0.2f,
           .freq = 440,
           .gain = 0.35f,
           .lowpass = 2500,
           .vibratoHz = 12,
           .vibratoDepth = 0.01f});
  }
  return s.build("Audio/SFX/MonstersAreComing", false, 0.7f);
}

AudioClip bossAttack() {
  // A low horn that swells, over a rumble: something big is coming.
  ClipSynth s(0, kEffectRate, 32);
  s.add({.wave = Wave::Saw,
         .length = 1.6f,
         .freq = 82,
         .freqEnd = 62,
         .gain = 0.6f,
         .attack = 0.4f,
         .release = 0.5f,
         .lowpass = 700,
         .vibratoHz = 5,
         .vibratoDepth = 0.02f});
  // The second horn keeps the ratio 3:2 to the first at both ends, 123 over 82 and 93 over 62, so
  // the interval stays a fifth while both sink. Its slower attack, 0.5 s against 0.4 s, lets it
  // arrive behind the first.
  s.add({.wave = Wave::Saw,
         .length = 1.6f,
         .freq = 123,
         .freqEnd = 93,
         .gain = 0.35f,
         .attack = 0.5f,
         .release = 0.5f,
         .lowpass = 900,
         .vibratoHz = 5.5f,
         .vibratoDepth = 0.02f});
  // Lasts the same 1.6 s as the horns, with the slowest attack of the three, so the rumble is the
  // last layer to reach full strength.
  s.add({.wave = Wave::Noise, .length = 1.6f, .gain = 0.3f, .attack = 0.6f, .release = 0.6f, .lowpass = 250});
  return s.build("Audio/SFX/BossAttack", false, 0.85f);
}

// --- the hero ------------------------------------------------------------------------------------
AudioClip characterFly() {
  // A rush of air, made by noise that swells for 0.35 s and fades for 0.45 s, with a quieter tone
  // rising from 300 to 900 beneath it over the same 0.9 s.
  ClipSynth s(0, kEffectRate, 41);
  s.add(
      {.wave = Wave::Noise, .length = 0.9f, .gain = 0.6f, .attack = 0.35f, .release = 0.45f, .lowpass = 900});
  s.add({.wave = Wave::Sine,
         .length = 0.9f,
         .freq = 300,
         .freqEnd = 900,
         .gain = 0.2f,
         .attack = 0.3f,
         .release = 0.5f});
  return s.build("Audio/SFX/CharacterFly", false, 0.7f);
}

AudioClip revive() {
  // A rising shimmer: the hero coming back.
  ClipSynth s(0, kEffectRate, 42);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    // Notes enter every 0.09 s and last 0.35 s, so they pile up into a chord instead of sounding
    // as a plain run. The fifth ends at 0.71 s, under the noise below, which lasts until 0.8 s.
    s.add({.wave = Wave::Triangle,
           .start = 0.09f * float(i),
           .length = 0.35f,
           .freq = ClipSynth::midi(notes[i]),
           .gain = 0.4f,
           .attack = 0.01f,
           .decay = 5,
           .vibratoHz = 7,
           .vibratoDepth = 0.004f});
  }
  s.add(
      {.wave = Wave::Noise, .length = 0.8f, .gain = 0.1f, .attack = 0.3f, .release = 0.4f, .lowpass = 6000});
  return s.build("Audio/SFX/Revive", false, 0.7f);
}

AudioClip powerUp() {
  // After a revive and when the hero takes a power ball: a quick upward sweep and a ping.
  ClipSynth s(0, kEffectRate, 43);
  s.add({.wave = Wave::Square,
         .length = 0.3f,
         .freq = 380,
         .freqEnd = 1520,
         .gain = 0.35f,
         .decay = 3,
         .lowpass = 3500,
         .duty = 0.3f});
  // The ping starts 0.02 s before the sweep ends at 0.3 s, so it seems to grow out of it. Its
  // pitch, 1568, lies just above the sweep's top of 1520.
  s.add({.wave = Wave::Sine, .start = 0.28f, .length = 0.35f, .freq = 1568, .gain = 0.5f, .decay = 8});
  return s.build("Audio/SFX/Revive2", false, 0.7f);
}

// Kept to 0.035 s so that it stays a separate tick when repeated. Its path comes from a constant
// rather than a literal, as do those of the two music tracks, so code naming the constant follows
// any change of path.
AudioClip reviveTick() {
  ClipSynth s(0, kEffectRate, 44);
  s.add({.wave = Wave::Sine, .length = 0.035f, .freq = 1800, .gain = 0.6f, .attack = 0.0005f, .decay = 90});
  s.add({.wave = Wave::Noise,
         .length = 0.01f,
         .gain = 0.25f,
         .attack = 0.0005f,
         .release = 0.005f,
         .lowpass = 7000});
  return s.build(std::string(kReviveTickPath), false, 0.5f);
}

// --- outcomes ------------------------------------------------------------------------------------
AudioClip gateBreak() {
  // The final gate: a crash, a low thud, and rubble settling.
  ClipSynth s(0, kEffectRate, 51);
  s.add({.wave = Wave::Noise, .length = 1.1f, .gain = 0.7f, .attack = 0.002f, .decay = 4, .lowpass = 4000});
  s.add({.wave = Wave::Sine,
         .length = 0.5f,
         .freq = 70,
         .freqEnd = 38,
         .gain = 0.8f,
         .attack = 0.002f,
         .decay = 6});
  // Start times in seconds, unevenly spaced so that the debris does not fall in a rhythm. The last
  // piece ends at 0.78 s, inside the 1.1 s crash.
  const float rubble[] = {0.25f, 0.38f, 0.47f, 0.61f, 0.72f};
  for (float at : rubble) {
    s.add({.wave = Wave::Noise,
           .start = at,
           .length = 0.06f,
           .gain = 0.3f,
           .attack = 0.001f,
           .decay = 40,
           .lowpass = 1500});
  }
  return s.build("Audio/SFX/Nextlevel", false, 0.85f);
}

AudioClip victory() {
  // A fanfare: a rising major arpeggio to a held chord.
  ClipSynth s(0, kEffectRate, 52);
  const int run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    // The run's notes are as long as their spacing, 0.13 s, so the third ends at 0.39 s, just when
    // the chord below begins. A new tempo or another note means moving the chord's start as well.
    s.add({.wave = Wave::Square,
           .start = 0.13f * float(i),
           .length = 0.13f,
           .freq = ClipSynth::midi(run[i]),
           .gain = 0.3f,
           .lowpass = 3000});
  }
  for (int note : {72, 76, 79, 84}) {
    // The chord repeats the run's three notes and adds the octave, 84. That top note alone is a
    // square wave, so it stands out as the melody over the triangle waves.
    s.add({.wave = note == 84 ? Wave::Square : Wave::Triangle,
           .start = 0.39f,
           .length = 0.9f,
           .freq = ClipSynth::midi(note),
           .gain = 0.3f,
           .decay = 1.5f,
           .release = 0.25f,
           .lowpass = 3000,
           .vibratoHz = 6,
           .vibratoDepth = 0.004f});
  }
  return s.build("Audio/SFX/Victory", false, 0.75f);
}

AudioClip defeat() {
  // A falling chromatic sting, the last note left to hang.
  ClipSynth s(0, kEffectRate, 53);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    // The first three notes last exactly one 0.28 s step and so touch end to end. The last starts
    // at 0.84 s and holds for 0.9 s, ending at 1.74 s; a vibrato rate of zero keeps the others
    // steady.
    const bool last = i == 3;
    s.add({.wave = Wave::Triangle,
           .start = 0.28f * float(i),
           .length = last ? 0.9f : 0.28f,
           .freq = ClipSynth::midi(notes[i]),
           .gain = 0.5f,
           .decay = last ? 1.5f : 2.0f,
           .release = last ? 0.3f : 0.03f,
           .vibratoHz = last ? 5.0f : 0.0f,
           .vibratoDepth = 0.01f});
    // Doubles each note an octave lower, 12 semitones down, at less than a third of the gain, to
    // add weight without drawing attention from the tune.
    s.add({.wave = Wave::Square,
           .start = 0.28f * float(i),
           .length = last ? 0.9f : 0.28f,
           .freq = ClipSynth::midi(notes[i] - 12),
           .gain = 0.15f,
           .decay = 2,
           .release = 0.05f,
           .lowpass = 1200});
  }
  return s.build("Audio/SFX/Defeat", false, 0.75f);
}

// --- music ---------------------------------------------------------------------------------------
AudioClip homeMusic() {
  // Four bars at 100 beats a minute, C - Am - F - G: soft pads, a walking bass, a small tune and a
  // soft kick on the first and third beats (the home screen's rays flash with it).
  constexpr float beat = 60.0f / 100.0f;
  // Sixteen beats of 0.6 s make 9.6 s, the exact length of the four bars. The notes written below
  // all end by then, so none depends on room past the end.
  ClipSynth s(16 * beat, kMusicRate, 61);
  const int roots[] = {48, 45, 41, 43};
  const int chords[][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // One note a beat, read as bar * 4 + b: beat 2 of bar 1 is entry 6, MIDI 67. Four bars need all
  // sixteen entries, and a shorter table would be read past its end.
  const int tune[] = {76, 74, 72, 74, 72, 69, 67, 69, 69, 72, 74, 72, 71, 74, 79, 74};
  for (int bar = 0; bar < 4; ++bar) {
    const float at = 4 * beat * float(bar);
    for (int note : chords[bar]) {
      s.add({.wave = Wave::Triangle,
             .start = at,
             .length = 4 * beat,
             .freq = ClipSynth::midi(note),
             .gain = 0.12f,
             .attack = 0.3f,
             .release = 0.4f,
             .vibratoHz = 4,
             .vibratoDepth = 0.003f});
    }
    // Steps by two, so b is 0 and 2: the first and third beats, 1.2 s apart.
    for (int b = 0; b < 4; b += 2) {
      s.add({.wave = Wave::Sine,
             .start = at + beat * float(b),
             .length = 0.35f,
             .freq = 55,
             .freqEnd = 30,
             .gain = 0.8f,
             .attack = 0.002f,
             .decay = 3});
    }
    for (int b = 0; b < 4; ++b) {
      // Odd beats go up seven semitones, a fifth, so the bass swings between root and fifth: bar 0
      // plays 48, 55, 48, 55.
      const int bass = roots[bar] + (b % 2 == 1 ? 7 : 0);
      s.add({.wave = Wave::Sine,
             .start = at + beat * float(b),
             .length = beat * 0.9f,
             .freq = ClipSynth::midi(bass),
             .gain = 0.35f,
             .attack = 0.01f,
             .decay = 2});
      s.add({.wave = Wave::Sine,
             .start = at + beat * float(b),
             .length = beat * 0.9f,
             .freq = ClipSynth::midi(tune[bar * 4 + b]),
             .gain = 0.18f,
             .attack = 0.02f,
             .decay = 1.5f});
    }
  }
  return s.build(std::string(kHomeMusicPath), true, 0.5f);
}

AudioClip levelMusic() {
  // Four bars at 128 beats a minute in A minor, Am - F - C - G: kick on the beat, hats on the off-beat,
  // a driving eighth-note bass and a square-wave arpeggio on top.
  constexpr float beat = 60.0f / 128.0f;
  constexpr float eighth = beat / 2;
  // A beat is 0.46875 s here, so sixteen of them make 7.5 s. As in homeMusic, this length and the
  // four bars written below must change together.
  ClipSynth s(16 * beat, kMusicRate, 62);
  const int roots[] = {45, 41, 48, 43};
  const int arpeggios[][4] = {{69, 72, 76, 72}, {65, 69, 72, 69}, {67, 72, 76, 72}, {67, 71, 74, 71}};
  for (int bar = 0; bar < 4; ++bar) {
    const float at = 4 * beat * float(bar);
    for (int b = 0; b < 4; ++b) {
      const float onBeat = at + beat * float(b);
      s.add({.wave = Wave::Sine,
             .start = onBeat,
             .length = 0.22f,
             .freq = 130,
             .freqEnd = 42,
             .gain = 0.7f,
             .attack = 0.001f,
             .decay = 12});
      // Half a beat after the kick, so kick and hat alternate at even intervals of about 0.234 s.
      s.add({.wave = Wave::Noise,
             .start = onBeat + eighth,
             .length = 0.05f,
             .gain = 0.12f,
             .attack = 0.001f,
             .decay = 60});
    }
    // Here e counts eighth notes, two to a beat. Bass and arpeggio share each start but last 0.8
    // and 0.7 of the step, which leaves a short silence before the next pair and keeps the pulse
    // crisp.
    for (int e = 0; e < 8; ++e) {
      const float start = at + eighth * float(e);
      s.add({.wave = Wave::Saw,
             .start = start,
             .length = eighth * 0.8f,
             .freq = ClipSynth::midi(roots[bar]),
             .gain = 0.25f,
             .attack = 0.003f,
             .decay = 6,
             .lowpass = 500});
      // The four-note figure is played twice a bar, since e % 4 wraps at the fifth eighth: bar 0
      // gives 69, 72, 76, 72 and then the same again.
      s.add({.wave = Wave::Square,
             .start = start,
             .length = eighth * 0.7f,
             .freq = ClipSynth::midi(arpeggios[bar][e % 4]),
             .gain = 0.1f,
             .attack = 0.003f,
             .decay = 8,
             .lowpass = 2500,
             .duty = 0.25f});
    }
  }
  return s.build(std::string(kLevelMusicPath), true, 0.55f);
}

// Synthesised once per run and shared: the clips never change, and every engine a test makes would
// otherwise pay for the whole set again.
const std::vector<std::shared_ptr<const AudioClip>>& allSounds() {
  // A function-local static is initialised on the first call only, even if several threads arrive
  // together, and lives until the program ends, so the returned reference stays valid. That first
  // call bears the whole cost of synthesis.
  static const std::vector<std::shared_ptr<const AudioClip>> sounds = [] {
    std::vector<std::shared_ptr<const AudioClip>> made;
    // The braced list works only while every entry has the same signature, no arguments and an
    // AudioClip returned. Its order sets nothing but the order of registration.
    for (AudioClip (*make)() :
         {enemyHit,   bossHit,     characterFly, monstersAreComing, bossAttack, revive,      coins,
          enemyDeath, defeat,      gateBreak,    powerUp,           victory,    popUpWindow, playerDead,
          menuButton, startButton, bonusCoins,   upgradeClick,      reviveTick, homeMusic,   levelMusic}) {
      made.push_back(std::make_shared<const AudioClip>(make()));
    }
    return made;
  }();
  return sounds;
}

}  // namespace

void registerSounds(Resources& resources) {
  // Passes the shared pointer rather than a new clip, with the clip's own path as its key, so the
  // name is written once, in the builder.
  for (const auto& clip : allSounds()) resources.add<AudioClip>(clip->path, clip);
}

}  // namespace trevalon
