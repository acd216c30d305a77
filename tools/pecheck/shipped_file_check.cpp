#include "shipped_file_check.hpp"

#include <algorithm>
#include <cctype>

#include "manifest_check.hpp"
#include "payload/certificate_table.hpp"
#include "payload/payload_fields.hpp"
#include "payload/payload_image.hpp"
#include "version_info.hpp"

namespace orvex::pecheck {
namespace {

constexpr std::uint16_t kVersionResource = 16;
constexpr std::uint16_t kManifestResource = 24;
constexpr std::uint16_t kProcessManifestId = 1;
constexpr std::uint16_t kDynamicBase = 0x0040;
constexpr std::uint16_t kNxCompatible = 0x0100;
constexpr std::uint32_t kFileTypeApp = 1;
constexpr std::uint32_t kFileTypeDll = 2;

bool same_text_ignoring_case(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void check_symbols(const PeImage& image, CheckReport& report) {
  if (image.symbol_count != 0) {
    report.problems.push_back("carries a symbol table (" + std::to_string(image.symbol_count) + " symbols)");
  }
  for (const Section& s : image.sections) {
    if (s.name.rfind(".debug", 0) == 0 || s.name.rfind(".zdebug", 0) == 0) {
      report.problems.push_back("carries debug section " + s.name);
    }
  }
  if (image.debug_directory_size != 0) report.problems.push_back("carries a debug directory");
}

void check_hardening(const PeImage& image, CheckReport& report) {
  if ((image.dll_characteristics & kDynamicBase) == 0) report.problems.push_back("not relocatable (no ASLR)");
  if ((image.dll_characteristics & kNxCompatible) == 0) report.problems.push_back("not marked NX-compatible");
}

void check_version(const PeImage& image, const ShippedFileExpectation& expected, CheckReport& report) {
  const std::vector<const Resource*> found = image.find(ResourceKey::number(kVersionResource));
  if (found.size() != 1) {
    report.problems.push_back("has " + std::to_string(found.size()) + " version resources, expected one");
    return;
  }
  std::string error;
  const std::optional<VersionInfo> info = ReadVersionInfo(found[0]->data, error);
  if (!info) {
    report.problems.push_back(error);
    return;
  }
  if (dotted(info->file_version) != expected.version) {
    report.problems.push_back("file version " + dotted(info->file_version) + ", expected " + expected.version);
  }
  if (dotted(info->product_version) != expected.version) {
    report.problems.push_back("product version " + dotted(info->product_version) + ", expected " + expected.version);
  }
  const std::uint32_t wanted_type = image.IsDll() ? kFileTypeDll : kFileTypeApp;
  if (info->file_type != wanted_type) {
    report.problems.push_back("version information gives file type " + std::to_string(info->file_type) +
                              ", expected " + std::to_string(wanted_type));
  }
  const auto text = [&](const char* key) {
    const auto it = info->strings.find(key);
    return it == info->strings.end() ? std::string() : it->second;
  };
  const std::pair<const char*, std::string> exact[] = {
      {"FileVersion", expected.version},
      {"ProductVersion", expected.version},
      {"ProductName", expected.product_name},
  };
  for (const auto& [key, wanted] : exact) {
    if (text(key) != wanted) report.problems.push_back(std::string(key) + " is \"" + text(key) + "\", expected \"" + wanted + "\"");
  }
  if (!same_text_ignoring_case(text("OriginalFilename"), expected.original_name)) {
    report.problems.push_back("OriginalFilename is \"" + text("OriginalFilename") + "\", expected \"" +
                              expected.original_name + "\"");
  }
  for (const char* key : {"FileDescription", "CompanyName", "LegalCopyright", "InternalName"}) {
    if (text(key).empty()) report.problems.push_back(std::string("version information has no ") + key);
  }
  report.facts.push_back("version " + dotted(info->file_version) + ", \"" + text("FileDescription") + "\"");
}

void check_manifest_resource(const PeImage& image, const std::string& version, CheckReport& report) {
  const std::vector<const Resource*> found = image.find(ResourceKey::number(kManifestResource));
  if (image.IsDll()) {
    const bool process_manifest = std::any_of(found.begin(), found.end(), [](const Resource* r) {
      return r->name == ResourceKey::number(kProcessManifestId);
    });
    if (process_manifest) report.problems.push_back("a DLL with a program manifest (resource 1)");
    return;
  }
  if (found.size() != 1) {
    report.problems.push_back("has " + std::to_string(found.size()) + " manifest resources, expected one");
    return;
  }
  if (found[0]->name != ResourceKey::number(kProcessManifestId)) {
    report.problems.push_back("its manifest is resource " + describe(found[0]->name) + ", not 1 (the one Windows reads)");
  }
  const ManifestExpectation wanted{version, image.machine == 0x8664 ? "amd64" : "x86"};
  for (std::string& p : CheckManifest(found[0]->data, wanted)) report.problems.push_back(std::move(p));
  report.facts.push_back("manifest for " + wanted.architecture);
}

// The certificate table, when there is one: where it lies and what it holds. Nothing when it is
// damaged (the problem is reported).
std::optional<payload::CertificateTable> check_certificate_table(std::span<const std::uint8_t> bytes, bool required,
                                                                 CheckReport& report) {
  const payload::CertificateTable table = payload::FindCertificateTable(bytes);
  switch (table.state) {
    case payload::CertificateState::NotPe:
      report.problems.push_back("no certificate table can be read: " + table.problem);
      return std::nullopt;
    case payload::CertificateState::Damaged:
      report.problems.push_back(table.problem);
      return std::nullopt;
    case payload::CertificateState::Absent:
      if (required) report.problems.push_back("not signed: it has no certificate table");
      return table;
    case payload::CertificateState::Present:
      report.facts.push_back("signed: a certificate table of " + std::to_string(table.size) + " bytes (" +
                             std::to_string(table.entries) + " entr" + (table.entries == 1 ? "y" : "ies") + ") at " +
                             std::to_string(table.offset) + ", the end of the file");
      return table;
  }
  return std::nullopt;
}

// What follows the image: nothing, the payload, a certificate table, or the payload and then a
// certificate table, each starting where the one before ends.
void check_payload(std::span<const std::uint8_t> bytes, const PeImage& image, const ShippedFileExpectation& expected,
                   CheckReport& report) {
  const auto table = check_certificate_table(bytes, expected.signed_file, report);
  const bool has_table = table && table->state == payload::CertificateState::Present;
  if (!expected.payload) {
    if (has_table) {
      const std::string problem = payload::TableStartProblem(bytes, *table, image.image_end, "the image");
      if (!problem.empty()) report.problems.push_back(problem);
    } else if (table && bytes.size() != image.image_end) {
      report.problems.push_back(std::to_string(bytes.size() - image.image_end) + " bytes follow the image");
    }
    return;
  }
  const payload::LocateResult located = payload::LocateFields(bytes);
  if (located.error != payload::LocateError::None) {
    report.problems.push_back("payload fields: " + payload::describe(located.error));
    return;
  }
  const auto field = [&](std::size_t at, payload::FieldSpec format) {
    return payload::ParseField(format, std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, format.digits));
  };
  const auto offset = field(located.positions.offset_digits, payload::kOffsetField);
  const auto length = field(located.positions.length_digits, payload::kLengthField);
  if (!offset || !length) {
    report.problems.push_back("payload fields do not hold numbers");
    return;
  }
  if (*offset != image.image_end) {
    report.problems.push_back("payload starts at " + std::to_string(*offset) + ", not where the image ends (" +
                              std::to_string(image.image_end) + ")");
  }
  const payload::LayoutError layout = payload::CheckStoredLayout(*offset, *length, bytes.size());
  if (layout != payload::LayoutError::None) report.problems.push_back(payload::describe(layout, *offset, *length));
  report.facts.push_back("payload " + std::to_string(*length) + " bytes after an image of " +
                         std::to_string(image.image_end) + " bytes");
  const std::uint64_t payload_end = std::uint64_t{*offset} + *length;
  if (layout == payload::LayoutError::None) {
    if (has_table) {
      const std::string problem = payload::TableStartProblem(bytes, *table, payload_end, "the payload");
      if (!problem.empty()) report.problems.push_back(problem);
    } else if (table && bytes.size() != payload_end) {
      report.problems.push_back(std::to_string(bytes.size() - payload_end) +
                                " bytes follow the payload, and they are no certificate table");
    }
  }
  if (expected.max_payload_size != 0 && *length > expected.max_payload_size) {
    report.problems.push_back("payload of " + std::to_string(*length) + " bytes is over its limit of " +
                              std::to_string(expected.max_payload_size));
  }
}

}  // namespace

ResourceKey ParseResourceKey(const std::string& text) {
  if (!text.empty() && text.size() <= 5 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    const unsigned long n = std::stoul(text);
    if (n <= 0xFFFF) return ResourceKey::number(static_cast<std::uint16_t>(n));
  }
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return ResourceKey::text(upper);
}

CheckReport CheckShippedFile(std::span<const std::uint8_t> bytes, const ShippedFileExpectation& expected) {
  CheckReport report;
  std::string error;
  const std::optional<PeImage> image = ReadPeImage(bytes, error);
  if (!image) {
    report.problems.push_back(error);
    return report;
  }
  check_symbols(*image, report);
  check_hardening(*image, report);
  check_version(*image, expected, report);
  check_manifest_resource(*image, expected.version, report);
  check_payload(bytes, *image, expected, report);
  if (expected.max_file_size != 0 && bytes.size() > expected.max_file_size) {
    report.problems.push_back(std::to_string(bytes.size()) + " bytes, over its limit of " +
                              std::to_string(expected.max_file_size));
  }

  for (const EmbeddedFile& embedded : expected.embedded) {
    const std::string where = describe(embedded.type) + "/" + describe(embedded.name);
    const auto found = std::find_if(image->resources.begin(), image->resources.end(), [&](const Resource& r) {
      return r.type == embedded.type && r.name == embedded.name;
    });
    if (found == image->resources.end()) {
      report.problems.push_back("has no resource " + where);
      continue;
    }
    ShippedFileExpectation inner{expected.version, expected.product_name, embedded.original_name, false, false, 0, 0, {}};
    const CheckReport sub = CheckShippedFile(found->data, inner);
    for (const std::string& f : sub.facts) report.facts.push_back(where + ": " + f);
    for (const std::string& p : sub.problems) report.problems.push_back(where + ": " + p);
  }
  return report;
}

}  // namespace orvex::pecheck
