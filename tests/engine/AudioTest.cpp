// Audio: sources and one-shots, the mixer's timing and limiter, the listener's spectrum, the hand-off to
// the device, and the game's synthesised clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <thread>

#include "EngineTestSupport.h"
#include "content/Sounds.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/AudioSpectrum.h"
#include "engine/ClipSynth.h"
#include "engine/SineClip.h"
#include "platform/SdlAudioDevice.h"

namespace trevalon {
namespace {

using testing::sineClip;

// 44100 / 35 is exactly 1260, so frame borders fall on whole samples and the tests can index the
// output by frame.
constexpr int kFrameSamples = 1260;  // one headless frame (1/35 s) at 44.1 kHz

// A constant signal makes levels readable from a single sample: a clip of 0.5 at half volume gives
// 0.25 wherever the output is looked at while the clip lasts.
std::shared_ptr<const AudioClip> constantClip(float value, int samples, int rate = 44100, bool loop = false) {
  return std::make_shared<const AudioClip>(
      AudioClip{"Test/Constant", rate, std::vector<float>(size_t(samples), value), loop});
}

// The largest absolute sample, so negative swings count as well; an empty block gives 0.
float peak(const std::vector<float>& samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

// A scene with one speaker object, its audio source, a trace observer and a tap on the mixed stream.
class AudioScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.trace().setObserver([this](const nlohmann::ordered_json& line) {
      if (line["ev"] == "sound") sounds.push_back(line);
    });
    // The tap is opened before the scene loads, so its stream begins with the audio of frame 1.
    // Its 262144 samples hold about 208 frames, far more than a test here leaves unread.
    tap = AudioMixer::of(engine).openOutput(1 << 18);
    testing::loadTestScene(engine, [this](Engine& e) {
      speaker = e.createObject("Speaker");
      source = speaker->addComponent<AudioSource>();
    });
  }

  // Runs frames, each followed by the host's mix, and answers what they mixed.
  std::vector<float> run(int frames) {
    // A sound started before this call belongs to the frame that has already run, and the mixer
    // catches up to the engine's clock. The first run() of a test therefore also returns the audio
    // of frame 1: run(2) then gives three frames, or 3780 samples. Later calls return only what
    // was mixed since the last read.
    for (int i = 0; i < frames; ++i) {
      engine.frame();
      AudioMixer::of(engine).mixFrame();
    }
    std::vector<float> out(size_t(tap->available()));
    tap->read(out.data(), int(out.size()));
    return out;
  }

  Engine engine;
  std::shared_ptr<AudioRing> tap;
  GameObject* speaker = nullptr;
  AudioSource* source = nullptr;
  std::vector<nlohmann::ordered_json> sounds;
};

TEST_F(AudioScene, OneShotsOverlapAndSumToALouderSignal) {
  // Four frames long, so the first shot still sounds at the end of the second run and the last
  // sample there is the sum 0.2 + 0.2.
  auto hit = constantClip(0.2f, 4 * kFrameSamples);
  source->playOneShot(hit);
  std::vector<float> one = run(1);
  source->playOneShot(hit);  // a frame later: the first one is not cut
  std::vector<float> two = run(1);
  EXPECT_FLOAT_EQ(one.back(), 0.2f);
  EXPECT_FLOAT_EQ(two.back(), 0.4f);
  EXPECT_EQ(AudioMixer::of(engine).voiceCount(), 2);
}

TEST_F(AudioScene, TenOneShotsInOneFrameAllSoundAndTheLimiterKeepsThemInRange) {
  auto hit = constantClip(0.5f, 4 * kFrameSamples);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(source->playOneShot(hit, 1, "enemyHit"));
  EXPECT_EQ(AudioMixer::of(engine).voiceCount(), 10);
  std::vector<float> out = run(2);
  EXPECT_EQ(sounds.size(), 10u);
  // The plain sum would be 10 * 0.5 = 5, far out of range. The lower bound below makes sure the
  // limiter does not simply turn the mix down to the level of a single voice.
  EXPECT_LE(peak(out), 0.9f);
  EXPECT_GT(peak(out), 0.5f) << "ten voices are louder than one";
}

// What a source sounds like under each of its settings and the listener's, playing a constant 0.5.
struct LevelCase {
  const char* name;
  std::function<void(AudioSource&, GameObject&, AudioMixer&)> setUp;
  float oneShotScale;  // 0: play() the source's own clip
  // Starting and being heard are separate: a muted source or a paused listener still starts its
  // sound, with a level of 0, while a disabled source or an inactive object starts nothing.
  bool starts;
  float level;
};

class AudioLevels : public AudioScene, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AudioLevels, SourceAndListenerSettingsScaleTheOutput) {
  const LevelCase& c = GetParam();
  AudioMixer& mixer = AudioMixer::of(engine);
  auto clip = constantClip(0.5f, 4 * kFrameSamples);
  // The clip is set before the case's own settings, so a play() that fails does so because of the
  // setting and not for want of a clip.
  source->setClip(clip);
  c.setUp(*source, *speaker, mixer);
  const bool started = c.oneShotScale > 0 ? source->playOneShot(clip, c.oneShotScale) : source->play();
  EXPECT_EQ(started, c.starts);
  // The trace follows the start and not the loudness, so the muted and paused cases still expect
  // one line.
  EXPECT_EQ(sounds.size(), c.starts ? 1u : 0u);
  EXPECT_NEAR(run(1).back(), c.level, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, AudioLevels,
    ::testing::Values(
        LevelCase{"full", [](AudioSource&, GameObject&, AudioMixer&) {}, 0, true, 0.5f},
        LevelCase{"halfVolume", [](AudioSource& s, GameObject&, AudioMixer&) { s.setVolume(0.5f); }, 0, true,
                  0.25f},
        LevelCase{"volumeAboveOneIsOne", [](AudioSource& s, GameObject&, AudioMixer&) { s.setVolume(3); }, 0,
                  true, 0.5f},
        LevelCase{"halfScaleOneShot", [](AudioSource&, GameObject&, AudioMixer&) {}, 0.5f, true, 0.25f},
        LevelCase{"oneShotTakesTheSourceVolume",
                  [](AudioSource& s, GameObject&, AudioMixer&) { s.setVolume(0.5f); }, 1, true, 0.25f},
        LevelCase{"mutedStartsSilently", [](AudioSource& s, GameObject&, AudioMixer&) { s.setMute(true); }, 0,
                  true, 0.0f},
        LevelCase{"disabledSource", [](AudioSource& s, GameObject&, AudioMixer&) { s.setEnabled(false); }, 0,
                  false, 0.0f},
        LevelCase{"disabledSourceOneShot",
                  [](AudioSource& s, GameObject&, AudioMixer&) { s.setEnabled(false); }, 1, false, 0.0f},
        LevelCase{"inactiveObject", [](AudioSource&, GameObject& o, AudioMixer&) { o.setActive(false); }, 0,
                  false, 0.0f},
        LevelCase{"listenerHalfVolume",
                  [](AudioSource&, GameObject&, AudioMixer& m) { m.setListenerVolume(0.5f); }, 0, true,
                  0.25f},
        LevelCase{"listenerPaused", [](AudioSource&, GameObject&, AudioMixer& m) { m.setPaused(true); }, 0,
                  true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioScene, SoundsThatStartAreTracedWithTheirNameAndClipPath) {
  auto hit = std::make_shared<const AudioClip>(AudioClip{"Audio/SFX/Enemyhit2", 44100, {0.1f, 0.1f}, false});
  // The name passed to a one-shot goes into the trace as it is; play() takes no name, so its line
  // falls back to the object's. The two accepted starts come first, so they are the two entries
  // checked below.
  source->playOneShot(hit, 1, "enemyHit2");
  source->setClip(hit);
  source->play();
  source->setEnabled(false);
  source->play();                // disabled: nothing starts, nothing is traced
  source->playOneShot(nullptr);  // a missing clip plays nothing
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["name"], "enemyHit2");
  EXPECT_EQ(sounds[0]["clip"], "Audio/SFX/Enemyhit2");
  EXPECT_EQ(sounds[1]["name"], "Speaker") << "without a sound name the object names it";
  EXPECT_EQ(sounds[1]["clip"], "Audio/SFX/Enemyhit2");
}

TEST_F(AudioScene, DisablingHidingOrDestroyingStopsEverythingTheSourcePlays) {
  // The clip loops, so a voice cannot end by itself within the test: a count of 0 can only come
  // from the source being stopped.
  auto music = constantClip(0.3f, kFrameSamples, 44100, true);
  // Starts both kinds of voice, the source's own clip and a one-shot, so the voice counts below
  // cover both. An ASSERT in a lambda leaves only the lambda; the test itself goes on after it.
  auto restart = [&] {
    source->setClip(music);
    ASSERT_TRUE(source->play());
    source->playOneShot(music);
    ASSERT_TRUE(source->isPlaying());
  };
  restart();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioMixer::of(engine).voiceCount(), 0);
  source->setEnabled(true);
  EXPECT_FALSE(source->isPlaying()) << "re-enabling does not resume";

  restart();
  speaker->setActive(false);
  EXPECT_EQ(AudioMixer::of(engine).voiceCount(), 0);
  speaker->setActive(true);

  restart();
  // From here on speaker and source must not be used. A frame runs before the voices are counted,
  // and only the output of the run after that is checked for silence.
  engine.destroy(speaker);
  run(1);
  EXPECT_EQ(AudioMixer::of(engine).voiceCount(), 0);
  EXPECT_EQ(peak(run(1)), 0.0f);
}

TEST_F(AudioScene, PlayOnEnableStartsTheMusicEachTimeTheSourceComesOn) {
  source->setClip(constantClip(0.3f, kFrameSamples, 44100, true));
  source->setPlayOnEnable(true);
  // The source was already on when the flag was set, and setting it starts nothing. It takes the
  // change from off to on to start the music, which is why just one sound is traced.
  speaker->setActive(false);
  speaker->setActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop()) << "a loop clip makes its source loop";
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["name"], "Speaker");
}

TEST_F(AudioScene, AClipEndsAfterItsLengthAtEitherRateAndALoopGoesOn) {
  // A 22.05 kHz clip of 1.5 frames' worth plays for 1.5 frames of output.
  source->setClip(constantClip(0.5f, kFrameSamples * 3 / 4, 22050));
  // The voice starts at index 0 of the output. The clip has 945 samples at half the output rate,
  // so it fills 1890 output samples, one and a half frames. Index 1888 is its last full sample,
  // 1889 already fades halfway to zero, and 1891 is past the end; the two checks leave that
  // in-between sample out.
  source->play();
  std::vector<float> out = run(2);
  EXPECT_FLOAT_EQ(out[kFrameSamples + kFrameSamples / 2 - 2], 0.5f);
  EXPECT_FLOAT_EQ(out[kFrameSamples + kFrameSamples / 2 + 1], 0.0f);
  EXPECT_FALSE(source->isPlaying());

  source->setClip(constantClip(0.5f, kFrameSamples / 2));
  // The clip itself is not a loop, so this covers the source's own flag. At 630 samples it would
  // end within one frame; still playing after three means it wrapped.
  source->setLoop(true);
  source->play();
  EXPECT_FLOAT_EQ(peak(run(3)), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixer, HalfRateClipsAreInterpolatedToTheOutputRate) {
  AudioMixer mixer;
  auto control = std::make_shared<const VoiceControl>();
  // At 22050 Hz the mixer moves half a clip sample for each output sample, so every second output
  // is the mean of its neighbours: 0.1 between 0.0 and 0.2. Past the last sample the clip counts
  // as zero, which gives the 0.2 after 0.4.
  mixer.start(std::make_shared<const AudioClip>(AudioClip{"Test/Ramp", 22050, {0.0f, 0.2f, 0.4f}, false}),
              control, 1, false);
  std::vector<float> out(8);
  mixer.mix(out.data(), 8);
  const std::vector<float> expected{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0.0f, 0.0f};
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
  EXPECT_EQ(mixer.voiceCount(), 0);
}

// Reads the listener's spectrum each frame, as the game's loudness effects do, listening from the start.
class SpectrumReader : public Component {
 public:
  // The handle is kept in a member so that the object counts as a listener for as long as it
  // lives. Without a listener the mixer sums nothing and the spectrum reads as silence.
  void awake() override { listening = AudioMixer::of(engine()).listen(); }
  // This runs inside the frame, before the host has had its turn to mix, so the result must not
  // depend on whether the host mixes at all.
  void update() override { spectrum = AudioMixer::of(engine()).outputSpectrum(256); }
  std::vector<float> spectrum;
  AudioMixer::Listener listening;
};

TEST(AudioTiming, AFramesSoundsStartWithThatFramesAudioWhetherOrNotTheHostMixesEachFrame) {
  // Two runs of the same game: one host mixes after every frame, the other never does.
  auto build = [](Engine& engine) {
    testing::loadTestScene(engine, [](Engine& e) {
      GameObject* o = e.createObject("Speaker");
      o->addComponent<AudioSource>();
      o->addComponent<SpectrumReader>();
    });
  };
  Engine pumped, lazy;
  build(pumped);
  build(lazy);
  auto tap = AudioMixer::of(pumped).openOutput(1 << 16);
  auto clip = sineClip(440, 0.5f, 0.5f);
  // Loading the scene ran frame 1, so counting from 2 keeps this number equal to the engine's own.
  for (int frame = 2; frame <= 8; ++frame) {
    for (Engine* e : {&pumped, &lazy}) {
      e->frame();
      // Played after frame() has returned but before mixFrame(), so the sound still belongs to
      // frame 4.
      if (frame == 4) e->find("Speaker")->getComponent<AudioSource>()->playOneShot(clip);
    }
    AudioMixer::of(pumped).mixFrame();
    auto heard = [](Engine& e) { return e.find("Speaker")->getComponent<SpectrumReader>()->spectrum; };
    // The values are compared exactly, not within a tolerance: catching up on demand has to
    // produce the same samples as mixing frame by frame.
    EXPECT_EQ(heard(pumped), heard(lazy)) << "frame " << frame;
  }
  // Started in frame 4: its first sample is the first of frame 4's audio.
  std::vector<float> out(size_t(tap->available()));
  tap->read(out.data(), int(out.size()));
  // Frame n's audio fills the samples from (n - 1) * 1260, and the tap holds the stream from frame
  // 1 on, so frame 4 starts at sample 3780.
  const size_t startOfFrame4 = 3 * kFrameSamples;
  EXPECT_EQ(peak({out.begin(), out.begin() + startOfFrame4}), 0.0f);
  // Ten samples in and not the very first, because a sine can begin at zero.
  EXPECT_GT(std::abs(out[startOfFrame4 + 10]), 0.01f);
  EXPECT_GT(peak(AudioMixer::of(pumped).outputSpectrum(256)), 0.4f);
}

TEST(AudioTiming, UnheardVoicesMoveOnAsIfMixedAndNothingIsSummed) {
  // Two mixers on equal clocks, given the same voices; only the first has a listener.
  Clock clocks[2];
  AudioMixer heard(&clocks[0]), unheard(&clocks[1]);
  // Kept in a named variable so that the first mixer has a listener during the whole test.
  const AudioMixer::Listener listening = heard.listen();
  auto control = std::make_shared<const VoiceControl>(VoiceControl{1, false, true});
  VoiceId ids[2][2];
  for (int m = 0; m < 2; ++m) {
    AudioMixer& mixer = m == 0 ? heard : unheard;
    // 945 samples at 22050 Hz last 1.5 frames, so this voice ends in the middle of the second of
    // the four frames. The 700-sample loop below has to wrap several times within the 5040 samples
    // mixed, so both the end and the wrap are covered without summing.
    ids[m][0] = mixer.start(constantClip(0.5f, kFrameSamples * 3 / 4, 22050), control, 1, false);
    ids[m][1] = mixer.start(constantClip(0.2f, 700, 44100, true), control, 1, true);
  }
  for (int frame = 1; frame <= 4; ++frame) {
    for (int m = 0; m < 2; ++m) {
      Clock& c = clocks[m];
      // No engine drives these clocks, so the test advances them by hand. mixFrame() works out how
      // much audio is due from the clock, so the fields must move on before it is called.
      c.frameCount = c.advancedFrame = uint64_t(frame);
      c.unscaledDeltaTime = Clock::kHeadlessFrameTime;
      c.unscaledTime += c.unscaledDeltaTime;
      (m == 0 ? heard : unheard).mixFrame();
    }
    EXPECT_EQ(heard.isPlaying(ids[0][0]), unheard.isPlaying(ids[1][0])) << "frame " << frame;
    EXPECT_EQ(heard.isPlaying(ids[0][1]), unheard.isPlaying(ids[1][1])) << "frame " << frame;
    EXPECT_EQ(heard.mixedFrames(), unheard.mixedFrames());
  }
  EXPECT_FALSE(unheard.isPlaying(ids[1][0])) << "the short clip ended, heard or not";
  EXPECT_TRUE(unheard.isPlaying(ids[1][1])) << "the loop goes on";
  // mixedFrames() counts how far the mixer's time has come and summedFrames() how much of it was
  // really added up. The two match with a listener; without one the first still grows while the
  // second stays 0.
  EXPECT_EQ(heard.summedFrames(), heard.mixedFrames());
  EXPECT_EQ(unheard.summedFrames(), 0);
  EXPECT_EQ(peak(unheard.outputSpectrum(256)), 0.0f) << "what nobody heard is silence";
}

// ------------------------------------------------------------------------------------------------
// The listener's spectrum
// ------------------------------------------------------------------------------------------------
struct SpectrumCase {
  int bins;
  float freq;
};

class AudioSpectrum : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(AudioSpectrum, ASinePeaksInItsBin) {
  const auto [bins, freq] = GetParam();
  AudioMixer mixer;
  auto control = std::make_shared<const VoiceControl>(VoiceControl{1, false, true});
  mixer.start(sineClip(freq, 0.5f, 1.0f), control, 1, true);
  // A spectrum of n bins is taken from the last 2 * n samples, so this fills exactly one window
  // and no leading silence weakens the peak.
  std::vector<float> out(size_t(2 * bins));
  mixer.mix(out.data(), int(out.size()));
  std::vector<float> spectrum = mixer.outputSpectrum(bins);
  ASSERT_EQ(spectrum.size(), size_t(bins));
  const float binWidth = 44100.0f / float(2 * bins);
  const auto loudest = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
  // Bins are 44100 / (2 * bins) Hz apart. With 256 bins that is 86.13 Hz, so 1000 Hz lies at 11.61
  // and has to peak in bin 12; with 64 bins it lies at 2.90 and peaks in bin 3.
  EXPECT_EQ(loudest, std::lround(freq / binWidth));
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioSpectrum,
                         ::testing::Values(SpectrumCase{256, 1000}, SpectrumCase{1024, 1000},
                                           SpectrumCase{64, 1000}, SpectrumCase{8192, 1000},
                                           SpectrumCase{256, 5000}));

TEST(AudioListener, TheSpectrumReadsAmplitudesAndSilenceReadsZero) {
  AudioMixer mixer;
  EXPECT_EQ(peak(mixer.outputSpectrum(256)), 0.0f) << "nothing mixed yet";
  auto control = std::make_shared<const VoiceControl>(VoiceControl{1, false, true});
  // 20 times the bin width, about 1722.7 Hz, makes exactly 20 cycles in the 512 samples. The
  // sine's energy then stays close to its bin, so the bin can be read as the amplitude; a
  // frequency between two bins would be spread over both.
  const float onBin20 = 20 * 44100.0f / 512;
  mixer.start(sineClip(onBin20, 0.5f, 1.0f), control, 1, true);
  mixer.start(constantClip(0.2f, 44100), control, 1, false);
  std::vector<float> out(512);
  mixer.mix(out.data(), 512);
  std::vector<float> spectrum = mixer.outputSpectrum(256);
  EXPECT_NEAR(spectrum[20], 0.5f, 0.01f);
  EXPECT_NEAR(spectrum[0], 0.2f, 0.01f) << "a constant shows in the first bin";
  EXPECT_EQ(mixer.outputZeroBin(256), spectrum[0]);
  // Unusable sizes give an empty result rather than a rounded size. 0 and 32 are too small, 16384
  // is too large and 100 is not a power of two; sizes from 64 to 8192 are used elsewhere in these
  // tests.
  for (int bins : {0, 32, 100, 16384}) {
    EXPECT_TRUE(mixer.outputSpectrum(bins).empty()) << bins;
    EXPECT_FALSE(mixer.outputZeroBin(bins)) << bins;
  }
}

TEST(AudioZeroBin, HoldsTheSameBitsAsTheWholeSpectrumsFirstBin) {
  // Float sums round differently in every order: only the very additions of the transform give the
  // same bits, and only its own formula the same answer where squares leave a float's range.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-1, 1);
  const float inf = std::numeric_limits<float>::infinity();
  // Each entry makes one sample from its index. The mixed magnitudes run from 2^-20 to 2^19 and
  // repeat every 40 samples, so the order of the additions shows in the rounding. 1e-25 squared is
  // 1e-50, which a float turns into 0, and 1e25 squared is 1e50, which it turns into infinity. The
  // infinity sits at index 1 so that the shortest block, of 2 samples, holds it too.
  const std::vector<std::pair<const char*, std::function<float(size_t)>>> blocks = {
      {"noise", [&](size_t) { return noise(random); }},
      {"offset noise", [&](size_t) { return 0.3f + noise(random) * 1e-3f; }},
      {"mixed magnitudes", [&](size_t i) { return noise(random) * std::ldexp(1.0f, int(i % 40) - 20); }},
      {"squares below a float", [&](size_t) { return 1e-25f + noise(random) * 1e-26f; }},
      {"squares above a float", [&](size_t) { return 1e25f + noise(random) * 1e24f; }},
      {"negative zeros", [](size_t) { return -0.0f; }},
      {"an infinity", [&](size_t i) { return i == 1 ? inf : noise(random); }},
  };
  for (size_t n : {2, 128, 512, 16384}) {
    for (const auto& [name, sample] : blocks) {
      std::vector<float> block(n);
      // The block is filled once and given to both functions: the generator moves on with each
      // call, so filling it twice would compare different data.
      for (size_t i = 0; i < n; ++i) block[i] = sample(i);
      // Comparing bits is stricter than comparing floats: it tells -0.0 from 0.0, and it lets
      // equal NaNs match, which == would not.
      EXPECT_EQ(std::bit_cast<uint32_t>(zeroBinAmplitude(block)),
                std::bit_cast<uint32_t>(amplitudeSpectrum(block)[0]))
          << name << ", " << n << " samples";
    }
  }
}

// ------------------------------------------------------------------------------------------------
// The hand-off to the device thread
// ------------------------------------------------------------------------------------------------
TEST(AudioRing, PassesEverySampleInOrderAcrossThreads) {
  // The blocks of 37 and 53 samples do not divide the 256 places, so reads and writes wrap in the
  // middle of a block. The sample values are the counter itself; a float holds whole numbers
  // exactly up to 2^24, well above 200000.
  AudioRing ring(256);
  constexpr int kTotal = 200000;
  std::thread producer([&] {
    float next = 0;
    while (next < kTotal) {
      float block[37];
      int n = 0;
      while (n < 37 && next + float(n) < kTotal) {
        block[n] = next + float(n);
        ++n;
      }
      // Only what the ring took counts. If it accepts 20 of 37 samples, the next block starts 20
      // further on and offers the other 17 again, so a full ring costs a retry and not a gap.
      next += float(ring.write(block, n));
    }
  });
  float expected = 0;
  bool inOrder = true;
  while (expected < kTotal) {
    float block[53];
    const int got = ring.read(block, 53);
    for (int i = 0; i < got; ++i) inOrder = inOrder && block[i] == expected++;
  }
  // The thread uses the ring and next from this scope, and a std::thread that is destroyed while
  // still joinable ends the program.
  producer.join();
  EXPECT_TRUE(inOrder);
}

TEST(AudioRing, AFullRingDropsWhatDoesNotFit) {
  AudioRing ring(100);  // rounded up to 128
  std::vector<float> in(200, 1.0f);
  // write() answers how many samples it stored, which is the only sign that the rest was dropped:
  // 128 of the 200 here, and none once the ring is full.
  EXPECT_EQ(ring.write(in.data(), 200), 128);
  EXPECT_EQ(ring.write(in.data(), 1), 0);
  EXPECT_EQ(ring.available(), 128);
}

TEST(AudioRing, TheDeviceFeedKeepsTheDelaySteady) {
  auto ring = std::make_shared<AudioRing>(4096);
  // 100 is the latency to build up before playing, and 300 is the backlog above which the feed
  // skips ahead.
  DeviceFeed feed(ring, 100, 300);
  std::vector<float> ones(1000, 1.0f), out(50);
  // The result is returned as a copy while out keeps the same block, so a later check can look at
  // the last pull again without taking more samples from the ring.
  auto pull = [&] {
    feed.pull(out.data(), 50);
    return out;
  };
  // 80 is below the latency, so the pull takes nothing from the ring. With 20 more there are
  // exactly 100 samples, which serve two full pulls and leave the ring empty.
  ring->write(ones.data(), 80);
  EXPECT_EQ(peak(pull()), 0.0f) << "silent until the latency is queued";
  ring->write(ones.data(), 20);
  EXPECT_EQ(pull(), std::vector<float>(50, 1.0f));
  EXPECT_EQ(pull(), std::vector<float>(50, 1.0f));
  ring->write(ones.data(), 30);
  EXPECT_EQ(pull()[29], 1.0f);
  EXPECT_EQ(out[30], 0.0f) << "ran dry: the rest is silence";
  ring->write(ones.data(), 60);
  EXPECT_EQ(peak(pull()), 0.0f) << "after running dry it waits for the latency again";
  // The 60 samples waiting make this 560, above the limit of 300. The feed drops the oldest 460 to
  // get back to 100 and then reads 50, which leaves the 50 checked below.
  ring->write(ones.data(), 500);  // the burst after a long frame
  pull();
  EXPECT_EQ(ring->available(), 50) << "the backlog was cut back to the latency, then read";
}

TEST(AudioDevice, OpensWithTheDummyDriverAndClosesWhileTheGameMixes) {
  // Set before the device is built, since SDL reads the driver's name when its audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  auto control = std::make_shared<const VoiceControl>(VoiceControl{1, false, true});
  mixer.start(sineClip(440, 0.5f, 0.5f), control, 1, true);
  std::vector<float> out(kFrameSamples);
  {
    // The inner block ends the device's life before the mixer's, which it refers to. The voice is
    // still playing at that moment, so closing is tested with audio in flight.
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.isOpen());
    for (int frame = 0; frame < 10; ++frame) {
      mixer.mix(out.data(), kFrameSamples);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let the device thread read meanwhile
    }
  }
  mixer.mix(out.data(), kFrameSamples);  // the device is gone; the mixer goes on
  EXPECT_GT(peak(out), 0.4f);
}

TEST(AudioDevice, WithoutADeviceItWarnsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioMixer mixer;
  ::testing::internal::CaptureStderr();
  {
    // Failing to open is not an error for the caller: the constructor returns normally and
    // isOpen() tells the difference.
    SdlAudioDevice device(mixer);
    EXPECT_FALSE(device.isOpen());
    std::vector<float> out(1024);
    mixer.mix(out.data(), 1024);  // the game mixes on as before
  }
  // Read after the device is gone, so a second warning from its destructor would be counted as
  // well.
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The environment belongs to the whole process, so the missing driver must not stay set for
  // tests that run after this one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  size_t warnings = 0;
  for (size_t at = err.find("warning"); at != std::string::npos; at = err.find("warning", at + 1)) ++warnings;
  EXPECT_EQ(warnings, 1u) << err;
}

// ------------------------------------------------------------------------------------------------
// The game's clips
// ------------------------------------------------------------------------------------------------
TEST(ClipSounds, EveryPathTheGameLoadsHoldsAnAudibleClip) {
  Resources resources;
  registerSounds(resources);
  const char* effects[] = {// the level's sound player
                           "Audio/SFX/EnemyHit", "Audio/SFX/Enemyhit2", "Audio/SFX/CharacterFly",
                           "Audio/SFX/MonstersAreComing", "Audio/SFX/BossAttack", "Audio/SFX/Revive",
                           "Audio/SFX/Coins", "Audio/SFX/EnemyDeath", "Audio/SFX/Defeat",
                           "Audio/SFX/Nextlevel", "Audio/SFX/Revive2", "Audio/SFX/Victory",
                           "Audio/SFX/Popupwindow", "Audio/SFX/playerDead", "Audio/SFX/MainMenuButton",
                           // the home screen
                           "Audio/SFX/StartButton", "Audio/SFX/BonusCoins", "Audio/SFX/UpgradeClick",
                           // scene content
                           "Audio/SFX/ReviveTick"};
  for (const char* path : effects) {
    auto clip = resources.find<AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    // The clip carries its own path, which the sound trace prints, so it has to agree with the key
    // it is registered under.
    EXPECT_EQ(clip->path, path);
    EXPECT_FALSE(clip->loop) << path;
    EXPECT_GT(peak(clip->samples), 0.3f) << path;
    EXPECT_LE(peak(clip->samples), 1.0f) << path;
    EXPECT_LT(clip->duration(), 2.0f) << path;
  }
  // Music is held to the opposite rules from the effects: it loops and lasts more than 5 s, while
  // an effect plays once and ends within 2 s.
  for (std::string_view path : {kHomeMusicPath, kLevelMusicPath}) {
    auto music = resources.find<AudioClip>(path);
    ASSERT_NE(music, nullptr) << path;
    EXPECT_TRUE(music->loop) << path;
    EXPECT_GT(music->duration(), 5.0f) << path;
  }
}

TEST(ClipSynth, NotesSoundAtTheirPitchAndNoiseIsTheSameOnEveryRun) {
  ClipSynth tone(0, 44100);
  tone.add({.wave = Wave::Sine, .length = 0.1f, .freq = 1000, .gain = 0.5f});
  AudioClip clip = tone.build("Test/Tone", false);
  // The note has 4410 samples. The window covers 1000 to 3047, clear of the fade at either end, so
  // only the steady tone is measured. Bins are 21.53 Hz apart here, which puts 1000 Hz in bin 46.
  std::vector<float> spectrum = amplitudeSpectrum(std::span(clip.samples).subspan(1000, 2048));
  EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(),
            std::lround(1000 / (44100.0f / 2048)));

  // A new synth is built for each call, so equal results come from the seed alone and not from
  // state left over from an earlier build.
  auto noise = [](uint32_t seed) {
    ClipSynth s(0, 22050, seed);
    s.add({.wave = Wave::Noise, .length = 0.05f});
    return s.build("Test/Noise", false).samples;
  };
  EXPECT_EQ(noise(7), noise(7));
  EXPECT_NE(noise(7), noise(8));
}

TEST(ClipSynth, ALoopWrapsWhatRingsPastItsEndToItsStart) {
  ClipSynth s(1.0f, 1000);
  // The note runs from 0.9 s to 1.1 s in a loop of 1 s, so its last 100 samples land on 0 to 99;
  // sample 50 is among them and 500 is outside the note. At 1 Hz the 0.2 s stay within one half of
  // the square wave, and without attack or release the level does not taper to zero.
  s.add({.wave = Wave::Square, .start = 0.9f, .length = 0.2f, .freq = 1, .attack = 0, .release = 0});
  AudioClip loop = s.build("Test/Loop", true);
  ASSERT_EQ(loop.samples.size(), 1000u);
  EXPECT_NE(loop.samples[50], 0.0f) << "the note's last 0.1 s sounds at the loop's start";
  EXPECT_EQ(loop.samples[500], 0.0f);
  EXPECT_EQ(s.build("Test/Once", false).samples.size(), 1100u) << "a one-shot lasts until its last note ends";
}

}  // namespace
}  // namespace trevalon
