// Signed programs as the packager and the read-back check meet them: a template or a checked
// setup.exe whose security entry and certificate table anyone may have made. Besides the
// sanitizers it checks that a table found whole lies at the very end of the file, that taking
// it off leaves an unsigned program that the file is a signed copy of, and that a refusal leaves
// the file as it was.
#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "payload/certificate_table.hpp"

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  const payload::CertificateTable table = payload::FindCertificateTable(file);
  switch (table.state) {
    case payload::CertificateState::NotPe:
    case payload::CertificateState::Damaged:
      FUZZ_CHECK(!table.problem.empty());
      break;
    case payload::CertificateState::Absent:
      break;
    case payload::CertificateState::Present:
      FUZZ_CHECK(table.offset + table.size == file.size() && table.entries >= 1);
      // Any end before the table is judged without reading outside the file.
      (void)payload::TableStartProblem(file, table, table.offset / 2, "the payload");
      break;
  }

  std::vector<std::uint8_t> unsigned_file = file;
  std::string problem;
  const bool removed = payload::RemoveCertificateTable(unsigned_file, problem);
  if (table.state == payload::CertificateState::Damaged) {
    FUZZ_CHECK(!removed && !problem.empty() && unsigned_file == file);
  } else if (table.state == payload::CertificateState::Present) {
    FUZZ_CHECK(removed && unsigned_file.size() == table.offset);
    FUZZ_CHECK(payload::FindCertificateTable(unsigned_file).state == payload::CertificateState::Absent);
  } else if (removed) {
    FUZZ_CHECK(unsigned_file == file);  // nothing to take off
  }
  return 0;
}
