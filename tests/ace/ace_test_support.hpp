// Helpers shared by the ACE codec tests: the sample folder, whole-archive extraction into
// memory, and small builders of raw archive bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ace_reader.hpp"
#include "ace_result.hpp"

namespace orvex::ace::test {

// The real sample archives, read in place; empty when the folder is absent.
std::filesystem::path SamplesDir();
#define ACE_REQUIRE_SAMPLES()                                                               \
  do {                                                                                      \
    if (::orvex::ace::test::SamplesDir().empty()) {                                         \
      GTEST_SKIP() << "ACE sample archives not found at " ORVEX_SAMPLES_DIR ", skipping";   \
    }                                                                                       \
  } while (0)

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

struct ExtractedEntry {
  EntryInfo info;
  Result result = Result::Ok;
  std::vector<std::uint8_t> bytes;
};

struct ExtractionLog {
  Result open = Result::Ok;
  Result end = Result::Ok;  // what the last NextEntry returned
  std::vector<ExtractedEntry> entries;
};

// Opens the set, extracts every entry into memory and records each result.
ExtractionLog ExtractAll(VolumeSet& volumes, VolumeObserver* observer = nullptr);

// "a\b\c" -> "a/b/c", the form of the expected lists.
std::string SlashName(const std::string& stored);

}  // namespace orvex::ace::test
