#include "setup_variants_win.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ace_writer.hpp"
#include "memory_io.hpp"
#include "payload/payload_fields.hpp"
#include "payload/payload_image.hpp"

namespace startup_test {

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

namespace {

orvex::payload::FieldPositions Fields(const Bytes& setup_exe) {
  const auto located = orvex::payload::LocateFields(setup_exe);
  if (located.error != orvex::payload::LocateError::None)
    throw std::runtime_error("setup.exe: " + orvex::payload::describe(located.error));
  return located.positions;
}

std::uint64_t FieldValue(const Bytes& image, std::size_t at, orvex::payload::FieldSpec format) {
  const std::string digits(image.begin() + at, image.begin() + at + format.digits);
  const auto value = orvex::payload::ParseField(format, digits);
  if (!value) throw std::runtime_error("setup.exe: damaged field " + std::string(format.name));
  return *value;
}

}  // namespace

PayloadPlace StoredPayloadPlace(const Bytes& setup_exe) {
  const auto fields = Fields(setup_exe);
  return {FieldValue(setup_exe, fields.offset_digits, orvex::payload::kOffsetField),
          FieldValue(setup_exe, fields.length_digits, orvex::payload::kLengthField)};
}

Bytes WithPayload(const Bytes& program, const std::map<std::string, Bytes>& files) {
  orvex::ace::MemoryVolumeTarget target;
  orvex::ace::Writer writer(target, {});
  for (const auto& [name, bytes] : files) {
    if (writer.AddFile(name, bytes) != orvex::ace::Result::Ok) throw std::runtime_error("cannot add " + name);
  }
  if (writer.Finish() != orvex::ace::Result::Ok || target.volumes.size() != 1)
    throw std::runtime_error("cannot write the payload archive");
  return WithPayloadArchive(program, target.volumes.front());
}

Bytes WithPayloadArchive(const Bytes& program, const Bytes& payload) {
  Bytes image = program;
  const PayloadPlace old = StoredPayloadPlace(program);
  if (old.offset != 0) image.resize(old.offset);  // a packaged program: its old payload goes
  const auto error = orvex::payload::WriteFields(image, Fields(image), image.size(), payload.size());
  if (error != orvex::payload::LayoutError::None)
    throw std::runtime_error(orvex::payload::describe(error, image.size(), payload.size()));
  image.insert(image.end(), payload.begin(), payload.end());
  return image;
}

}  // namespace startup_test
