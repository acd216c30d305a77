// The public attack and fuzz samples: the reader reports what they hold without crashing, and
// hands hostile names over unchanged (the extractor's name rule refuses them, not the codec).
#include <gtest/gtest.h>

#include "ace_test_support.hpp"
#include "file_source.hpp"

namespace orvex::ace::test {
namespace {

ExtractionLog ExtractSample(const std::string& name) {
  FileVolumeSet volumes(SamplesDir() / name);
  return ExtractAll(volumes);
}

TEST(ace_crafted_archives, HostileNamesAreReportedAsStored) {
  ACE_REQUIRE_SAMPLES();
  struct Case {
    const char* archive;
    const char* name_part;
  };
  for (const Case& c : {Case{"crafted_cve-2018-20250_poc.ace", "c:\\c:\\"},
                        Case{"crafted_dirtraversal1.ace", "../../"}}) {
    SCOPED_TRACE(c.archive);
    const ExtractionLog log = ExtractSample(c.archive);
    ASSERT_EQ(log.open, Result::Ok);
    bool found = false;
    for (const auto& e : log.entries) found = found || e.info.name.find(c.name_part) != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(log.end, Result::EndOfArchive);
  }
}

TEST(ace_crafted_archives, OutOfBoundsSampleIsRefusedWithACause) {
  ACE_REQUIRE_SAMPLES();
  // Its file header claims a name longer than the header itself.
  const ExtractionLog log = ExtractSample("crafted_out_of_bounds.ace");
  EXPECT_EQ(log.open, Result::Ok);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(log.end, Result::BadHeader);
}

}  // namespace
}  // namespace orvex::ace::test
