// The certificate table of a signed program: found whole at the very end, refused when cut
// short, misplaced or malformed; where it must start after the payload; what a signer may change.
#include "payload/certificate_table.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "minimal_pe.hpp"

namespace orvex::payload {
namespace {

using Bytes = std::vector<std::uint8_t>;
using orvex::testing::kChecksumAt;
using orvex::testing::kSecurityEntryAt;
using orvex::testing::MinimalPe;
using orvex::testing::PutU32;
using orvex::testing::WithCertificateTable;

// An image and payload of 345 bytes (headers of 312), so that signing pads 7 bytes before the table.
const Bytes kUnsigned = MinimalPe(std::string(33, 'p'));

TEST(CertificateTable, FindsAWholeTableAtTheEndAndRefusesEveryOtherPlace) {
  struct Case {
    const char* what;
    std::function<Bytes()> file;
    CertificateState state;
    std::size_t entries;       // for Present
    const char* problem_part;  // for Damaged and NotPe
  };
  const Bytes one = WithCertificateTable(kUnsigned, {std::string(1500, 's')});
  const Case cases[] = {
      {"unsigned", [] { return kUnsigned; }, CertificateState::Absent, 0, ""},
      {"signed", [&] { return one; }, CertificateState::Present, 1, ""},
      {"grown by a second signature", [] { return WithCertificateTable(kUnsigned, {"first", std::string(701, 'n')}); },
       CertificateState::Present, 2, ""},
      {"cut short",
       [&] {
         Bytes cut = one;
         cut.resize(cut.size() - 10);
         return cut;
       },
       CertificateState::Damaged, 0, "is cut short: the file ends at"},
      {"bytes after the table",
       [&] {
         Bytes more = one;
         more.insert(more.end(), 16, 0);
         return more;
       },
       CertificateState::Damaged, 0, "is not at the end: 16 bytes follow it"},
      {"an entry longer than the table",
       [&] {
         Bytes bad = one;
         PutU32(bad, bad.size() - 1512, 9000);
         return bad;
       },
       CertificateState::Damaged, 0, "of 9000 bytes, which does not fit"},
      {"an entry shorter than its own header",
       [&] {
         Bytes bad = one;
         PutU32(bad, bad.size() - 1512, 4);
         return bad;
       },
       CertificateState::Damaged, 0, "of 4 bytes, which does not fit"},
      {"off its 8-byte boundary",
       [&] {
         Bytes bad = kUnsigned;
         bad.insert(bad.end(), 20, 0);
         PutU32(bad, kSecurityEntryAt, static_cast<std::uint32_t>(bad.size() - 12));
         PutU32(bad, kSecurityEntryAt + 4, 12);
         return bad;
       },
       CertificateState::Damaged, 0, "8-byte boundary"},
      {"over the headers",
       [&] {
         Bytes bad = one;
         PutU32(bad, kSecurityEntryAt, 8);
         PutU32(bad, kSecurityEntryAt + 4, static_cast<std::uint32_t>(bad.size() - 8));
         return bad;
       },
       CertificateState::Damaged, 0, "overlaps the headers"},
      {"half-empty entry",
       [&] {
         Bytes bad = one;
         PutU32(bad, kSecurityEntryAt + 4, 0);
         return bad;
       },
       CertificateState::Damaged, 0, "half empty"},
      {"entry pointing past a 4 GB file", [&] {
         Bytes bad = one;
         PutU32(bad, kSecurityEntryAt, 0xfffffff8u);
         return bad;
       },
       CertificateState::Damaged, 0, "cut short"},
      {"not a program", [] { return Bytes{'M', 'Z', 0, 0}; }, CertificateState::NotPe, 0, "no MZ header"},
      {"PE headers outside the file",
       [] {
         Bytes bad = MinimalPe("");
         bad.resize(0x60);
         return bad;
       },
       CertificateState::NotPe, 0, "optional header outside the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = c.file();
    const CertificateTable table = FindCertificateTable(file);
    EXPECT_EQ(table.state, c.state) << table.problem;
    if (c.state == CertificateState::Present) {
      EXPECT_EQ(table.entries, c.entries);
      EXPECT_EQ(table.offset, 352u);  // the 345 unsigned bytes rounded up to 8
      EXPECT_EQ(table.offset + table.size, file.size());
    }
    EXPECT_NE(table.problem.find(c.problem_part), std::string::npos) << table.problem;
  }
}

TEST(CertificateTable, StartsWhereThePayloadEndsPastAtMostItsAlignment) {
  const Bytes file = WithCertificateTable(kUnsigned, {"signature"});
  const CertificateTable table = FindCertificateTable(file);
  ASSERT_EQ(table.state, CertificateState::Present);
  EXPECT_EQ(TableStartProblem(file, table, kUnsigned.size(), "the payload"), "");
  EXPECT_EQ(TableStartProblem(file, table, table.offset, "the payload"), "");
  EXPECT_EQ(TableStartProblem(file, table, kUnsigned.size() - 8, "the payload"),
            "15 bytes lie between the end of the payload (337) and the certificate table (at most 7 zero bytes of "
            "alignment may)");
  EXPECT_EQ(TableStartProblem(file, table, table.offset + 1, "the payload"),
            "the certificate table starts at 352, inside the payload (which ends at 353)");
  Bytes dirty = file;
  dirty[kUnsigned.size()] = 0xff;
  EXPECT_EQ(TableStartProblem(dirty, table, kUnsigned.size(), "the payload"),
            "the bytes between the end of the payload and the certificate table are not zero");
}

TEST(CertificateTable, ASignedCopyMayDifferOnlyInChecksumEntryAndTable) {
  const Bytes signed_file = WithCertificateTable(kUnsigned, {"signature"});
  EXPECT_EQ(SignedCopyProblem(kUnsigned, signed_file), "");
  EXPECT_EQ(SignedCopyProblem(kUnsigned, kUnsigned), "it carries no signature (its certificate table is empty)");

  Bytes changed = signed_file;
  changed[kUnsigned.size() - 3] ^= 1;  // a byte of the payload
  EXPECT_EQ(SignedCopyProblem(kUnsigned, changed),
            "the signer changed byte 342 (only the checksum and the security entry may change before the certificate "
            "table)");
  // A signer that put its table somewhere else than after the whole file (here: over the end
  // of the payload).
  Bytes unsigned_longer = kUnsigned;
  unsigned_longer.insert(unsigned_longer.end(), 24, 'p');
  EXPECT_NE(SignedCopyProblem(unsigned_longer, signed_file).find("did not append its certificate table"),
            std::string::npos);
  Bytes cut = signed_file;
  cut.pop_back();
  EXPECT_NE(SignedCopyProblem(kUnsigned, cut).find("cut short"), std::string::npos);
}

TEST(CertificateTable, RemovingItGivesBackTheUnsignedProgram) {
  Bytes file = WithCertificateTable(MinimalPe("aligned body"), {"one", "two"});
  std::string problem;
  ASSERT_TRUE(RemoveCertificateTable(file, problem));
  Bytes expected = MinimalPe("aligned body");
  expected.resize(file.size(), 0);  // the zero bytes that aligned the table stay
  EXPECT_EQ(file, expected);
  EXPECT_EQ(FindCertificateTable(file).state, CertificateState::Absent);

  Bytes unsigned_file = kUnsigned;
  EXPECT_TRUE(RemoveCertificateTable(unsigned_file, problem));
  EXPECT_EQ(unsigned_file, kUnsigned);

  Bytes cut = WithCertificateTable(kUnsigned, {"signature"});
  cut.resize(cut.size() - 4);
  const Bytes before = cut;
  EXPECT_FALSE(RemoveCertificateTable(cut, problem));
  EXPECT_NE(problem.find("cut short"), std::string::npos) << problem;
  EXPECT_EQ(cut, before);
}

}  // namespace
}  // namespace orvex::payload
