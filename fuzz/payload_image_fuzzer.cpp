// A setup.exe image as the installer and the packager meet it: the two payload fields found in
// arbitrary bytes, their digits parsed, the stored layout judged, and the payload they describe
// read as the ACE archive it should be. Besides the sanitizers it checks that an accepted layout
// lies inside the file and fits the installer's buffer, and that writing fields the packager's
// way reads back the same values.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ace/ace_reader.hpp"
#include "ace/memory_io.hpp"
#include "payload/payload_fields.hpp"
#include "payload/payload_image.hpp"

namespace {

using namespace orvex;

std::optional<std::uint32_t> field_at(const std::vector<std::uint8_t>& image, std::size_t at, payload::FieldSpec field) {
  return payload::ParseField(field, std::string_view(reinterpret_cast<const char*>(image.data()) + at, field.digits));
}

void read_payload(std::span<const std::uint8_t> payload_bytes) {
  ace::MemoryVolumeSet set({std::vector<std::uint8_t>(payload_bytes.begin(), payload_bytes.end())});
  ace::Reader reader(set);
  if (reader.Open() != ace::Result::Ok) return;
  ace::EntryInfo entry;
  for (int n = 0; n < 64 && reader.NextEntry(entry) == ace::Result::Ok; ++n) {
    ace::VectorSink sink;
    const bool whole = reader.Extract(sink) == ace::Result::Ok && !entry.is_directory;
    FUZZ_CHECK(!whole || sink.bytes.size() == entry.unpacked_size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint64_t new_offset = input.ConsumeIntegralInRange<std::uint64_t>(0, 200'000'000);
  const std::uint64_t new_length = input.ConsumeIntegralInRange<std::uint64_t>(0, 2'000'000);
  std::vector<std::uint8_t> image = input.ConsumeRemainingBytes<std::uint8_t>();

  const payload::LocateResult found = payload::LocateFields(image);
  if (found.error != payload::LocateError::None) {
    FUZZ_CHECK(!payload::describe(found.error).empty());
    return 0;
  }
  const auto offset = field_at(image, found.positions.offset_digits, payload::kOffsetField);
  const auto length = field_at(image, found.positions.length_digits, payload::kLengthField);
  if (offset && length) {
    const payload::LayoutError layout = payload::CheckStoredLayout(*offset, *length, image.size());
    if (layout == payload::LayoutError::None) {
      FUZZ_CHECK(*offset + std::uint64_t{*length} <= image.size() && *length <= payload::kPayloadBufferBytes);
      read_payload(std::span<const std::uint8_t>(image).subspan(*offset, *length));
    } else {
      FUZZ_CHECK(!payload::describe(layout, *offset, *length).empty());
    }
  }

  // The packager's side: values it accepts are written so that the installer reads them back.
  const std::vector<std::uint8_t> before = image;
  const payload::LayoutError written = payload::WriteFields(image, found.positions, new_offset, new_length);
  if (written != payload::LayoutError::None) {
    FUZZ_CHECK(image == before);  // refused: the image is left unchanged
    return 0;
  }
  FUZZ_CHECK(field_at(image, found.positions.offset_digits, payload::kOffsetField) == new_offset);
  FUZZ_CHECK(field_at(image, found.positions.length_digits, payload::kLengthField) == new_length);
  return 0;
}
