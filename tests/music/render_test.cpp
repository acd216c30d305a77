// Offline rendering through the player's own renderer, built natively and for Windows: the same
// fingerprints must come out of both builds, and out of every run.
#include <gtest/gtest.h>

#include "music_fixtures.h"

namespace orvex::music::test {
namespace {

std::unique_ptr<ModuleRenderer> OpenModule(const char* name, RenderSettings settings = {}) {
  const auto bytes = ReadBytes(TestModule(name));
  if (bytes.empty()) return nullptr;
  return ModuleRenderer::Open(bytes, settings);
}

struct GoldenCase {
  const char* name;
  const char* module;
  bool volume_ramping;
  std::uint64_t fingerprint;  // of the first 5 s at 44100 Hz, looping
};

class RenderGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RenderGolden, FirstSecondsMatchTheRecordedFingerprint) {
  const GoldenCase& c = GetParam();
  RenderSettings settings;
  settings.volume_ramping = c.volume_ramping;
  auto first = OpenModule(c.module, settings);
  ASSERT_NE(first, nullptr) << "cannot read " << TestModule(c.module);
  auto second = OpenModule(c.module, settings);
  const auto pcm = RenderSeconds(*first, 5.0);
  EXPECT_EQ(pcm, RenderSeconds(*second, 5.0)) << "two renders of one module differ";
  EXPECT_EQ(Fingerprint(pcm), c.fingerprint) << std::hex << "got 0x" << Fingerprint(pcm);
}

// Recorded from the native build; the Windows build must produce the very same samples.
INSTANTIATE_TEST_SUITE_P(
    TestModules, RenderGolden,
    ::testing::Values(GoldenCase{"mod_ramped", "test.mod", true, 0xbe685dabcfcd1271ull},
                      GoldenCase{"mod_unramped", "test.mod", false, 0x2b699b35b86b82cdull},
                      GoldenCase{"s3m_ramped", "test.s3m", true, 0x9d2c32025d5db4c4ull}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST(RenderLoop, LoopingModulePlaysOnPastItsEnd) {
  auto looping = OpenModule("test.mod");
  ASSERT_NE(looping, nullptr);
  const double length = looping->DurationSeconds();
  ASSERT_GT(length, 0.5);
  ASSERT_LT(length, 20.0) << "the loop check needs a short module";
  const auto pcm = RenderSeconds(*looping, 2 * length + 1.0);
  const auto rate = static_cast<std::size_t>(looping->Settings().sample_rate);
  const auto end = static_cast<std::size_t>(length * rate);
  // Each stretch of a second after the first end, and after the second, still sounds.
  for (std::size_t from = end; from + rate <= pcm.size() / 2; from += rate / 2) {
    EXPECT_GT(Peak(pcm, from, from + rate), 1000) << "silent from frame " << from;
  }
  EXPECT_FALSE(looping->Finished());
}

TEST(RenderLoop, ModuleWithoutLoopEndsInSilence) {
  RenderSettings once;
  once.loop_forever = false;
  auto renderer = OpenModule("test.mod", once);
  ASSERT_NE(renderer, nullptr);
  const double length = renderer->DurationSeconds();
  const auto pcm = RenderSeconds(*renderer, length + 1.0);
  const auto rate = static_cast<std::size_t>(renderer->Settings().sample_rate);
  EXPECT_EQ(Peak(pcm, static_cast<std::size_t>(length * rate) + rate / 10, pcm.size() / 2), 0);
  EXPECT_TRUE(renderer->Finished());
  std::vector<std::int16_t> block(2 * 64, 1);
  EXPECT_EQ(renderer->Render(block.data(), 64), 0u);
  EXPECT_EQ(Peak(block, 0, 64), 0);

  // Playing again after the end starts over from the beginning.
  renderer->FadeInFromHere();
  EXPECT_FALSE(renderer->Finished());
  EXPECT_EQ(RenderSeconds(*renderer, 1.0), RenderSeconds(*OpenModule("test.mod", once), 1.0));
}

TEST(RenderSettingsEffect, VolumeRampingChangesTheOutput) {
  RenderSettings plain;
  plain.volume_ramping = false;
  auto ramped = OpenModule("test.mod");
  auto unramped = OpenModule("test.mod", plain);
  ASSERT_NE(ramped, nullptr);
  ASSERT_NE(unramped, nullptr);
  EXPECT_NE(RenderSeconds(*ramped, 2.0), RenderSeconds(*unramped, 2.0));
}

TEST(RenderFades, StartRisesFromSilenceAndStopFallsToSilence) {
  auto renderer = OpenModule("test.mod");
  ASSERT_NE(renderer, nullptr);
  const auto rate = static_cast<std::size_t>(renderer->Settings().sample_rate);
  const std::size_t fade = rate * kFadeMilliseconds / 1000;
  auto pcm = RenderSeconds(*renderer, 0.5);
  EXPECT_EQ(pcm[0], 0);
  EXPECT_EQ(pcm[1], 0);

  renderer->FadeOut();
  EXPECT_FALSE(renderer->Finished());
  std::vector<std::int16_t> tail(2 * 2 * fade);
  EXPECT_EQ(renderer->Render(tail.data(), 2 * fade), fade) << "music only until the fade ends";
  EXPECT_TRUE(renderer->Finished());
  EXPECT_LT(Peak(tail, fade - fade / 10, fade), Peak(pcm, 0, pcm.size() / 2) / 8)
      << "the last tenth of the fade must be near silence";
  EXPECT_EQ(Peak(tail, fade, 2 * fade), 0);

  // A fade-in resumes the music where the fade-out left it, rising from silence again.
  renderer->FadeInFromHere();
  std::vector<std::int16_t> resumed(2 * rate / 10);
  EXPECT_EQ(renderer->Render(resumed.data(), rate / 10), rate / 10);
  EXPECT_LT(Peak(resumed, 0, fade / 10), Peak(resumed, fade, rate / 10));
}

TEST(RenderRejects, DataThatIsNotAModule) {
  const std::vector<std::byte> empty;
  std::vector<std::byte> text;
  for (char c : std::string("This is not a tracker module, just a line of text.\n")) {
    text.push_back(static_cast<std::byte>(c));
  }
  auto truncated = ReadBytes(TestModule("test.s3m"));
  ASSERT_GT(truncated.size(), 200u);
  truncated.resize(40);  // cut inside the header
  const std::vector<std::byte>* const inputs[] = {&empty, &text, &truncated};
  for (const std::vector<std::byte>* bytes : inputs) {
    EXPECT_EQ(ModuleRenderer::Open(*bytes, {}), nullptr) << bytes->size() << " bytes accepted";
  }
}

}  // namespace
}  // namespace orvex::music::test
