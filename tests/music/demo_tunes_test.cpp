// The three tunes modgen writes for the demo release: what the player and the release need of
// them, checked on the files of this build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "music_fixtures.h"

namespace orvex::music::test {
namespace {

class EachDemoTune : public ::testing::TestWithParam<int> {};

TEST_P(EachDemoTune, IsAFourChannelProTrackerModuleOfHalfAMinute) {
  const auto bytes = ReadBytes(DemoTune(GetParam()));
  ASSERT_GT(bytes.size(), 1084u) << "missing or short: " << DemoTune(GetParam());
  // The format tag at offset 1080 says "31 samples, 4 channels" to every player.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 1080, 4), "M.K.");
  auto renderer = ModuleRenderer::Open(bytes, {});
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->ChannelCount(), 4);
  EXPECT_GE(renderer->DurationSeconds(), 30.0);
  EXPECT_LE(renderer->DurationSeconds(), 60.0);
}

TEST_P(EachDemoTune, SoundsThroughoutAndAcrossItsLoop) {
  auto renderer = ModuleRenderer::Open(ReadBytes(DemoTune(GetParam())), {});
  ASSERT_NE(renderer, nullptr);
  const double length = renderer->DurationSeconds();
  const auto pcm = RenderSeconds(*renderer, length + 5.0);
  const auto rate = static_cast<std::size_t>(renderer->Settings().sample_rate);
  for (std::size_t from = 0; from + rate <= pcm.size() / 2; from += rate) {
    EXPECT_GT(Peak(pcm, from, from + rate), 2000) << "quiet second at " << from / rate << " s";
  }
  // Loud, but with headroom: four full channels must not clip.
  EXPECT_LT(Peak(pcm, 0, pcm.size() / 2), 32000);
}

TEST_P(EachDemoTune, TunesDifferFromEachOther) {
  const int next = GetParam() % 3 + 1;
  EXPECT_NE(ReadBytes(DemoTune(GetParam())), ReadBytes(DemoTune(next)));
}

INSTANTIATE_TEST_SUITE_P(Tunes, EachDemoTune, ::testing::Values(1, 2, 3));

TEST(DemoTunes, GeneratorWritesTheSameBytesEveryRun) {
  const auto out = std::filesystem::path(MUSIC_TEST_OUTPUT_DIR) / "modgen-again";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::string command = std::string(MUSIC_MODGEN_EXE) + " " + out.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (int number = 1; number <= 3; ++number) {
    const auto again = ReadBytes((out / ("setup_" + std::to_string(number) + ".mod")).string());
    EXPECT_FALSE(again.empty());
    EXPECT_EQ(again, ReadBytes(DemoTune(number))) << "tune " << number;
  }
}

TEST(DemoTunes, GeneratorRefusesAnUnwritableFolder) {
  const std::string command =
      std::string(MUSIC_MODGEN_EXE) + " " + MUSIC_TEST_OUTPUT_DIR + "/no/such/folder 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace orvex::music::test
