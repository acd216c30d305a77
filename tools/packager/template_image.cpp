#include "template_image.hpp"

#include <string_view>

#include "file_bytes.hpp"
#include "pack_error.hpp"
#include "payload/certificate_table.hpp"
#include "payload/payload_fields.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

namespace {

std::uint32_t stored_value(const std::vector<std::uint8_t>& bytes, std::size_t at,
                           payload::FieldSpec field) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + at, field.digits);
  return payload::ParseField(field, text).value_or(0);  // LocateFields checked the digits
}

}  // namespace

TemplateImage LoadTemplateImage(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    throw PackError(PackErrorKind::MissingInput,
                    "the setup.exe template " + path.string() + " does not exist");
  }
  TemplateImage image;
  image.bytes = ReadFileBytes(path);
  // A signed template: its signature would not cover the new payload, and its table would
  // stand between the image and the payload.
  const std::size_t signed_size = image.bytes.size();
  std::string damage;
  if (!payload::RemoveCertificateTable(image.bytes, damage)) {
    throw PackError(PackErrorKind::BadTemplate, path.string() + " carries a damaged signature: " + damage);
  }
  if (image.bytes.size() != signed_size) {
    image.notes.push_back(path.string() + " was signed: its signature is dropped (signing is the last change to a "
                          "setup.exe; --sign-cert or --sign-command signs the new one)");
  }
  const payload::LocateResult found = payload::LocateFields(image.bytes);
  if (found.error != payload::LocateError::None) {
    throw PackError(PackErrorKind::BadTemplate,
                    path.string() + ": " + payload::describe(found.error));
  }
  image.fields = found.positions;

  const std::uint32_t offset = stored_value(image.bytes, image.fields.offset_digits, payload::kOffsetField);
  const std::uint32_t length = stored_value(image.bytes, image.fields.length_digits, payload::kLengthField);
  if (offset == 0 && length == 0) return image;

  const auto layout = payload::CheckStoredLayout(offset, length, image.bytes.size());
  const bool fields_in_image = image.fields.offset_digits < offset && image.fields.length_digits < offset;
  if (layout != payload::LayoutError::None || !fields_in_image) {
    throw PackError(PackErrorKind::BadTemplate,
                    path.string() + " was packaged before, but its payload fields (offset " +
                        std::to_string(offset) + ", length " + std::to_string(length) +
                        ") do not match the file of " + std::to_string(image.bytes.size()) +
                        " bytes; use the setup.exe from the build");
  }
  image.bytes.resize(offset);
  image.notes.push_back(path.string() + " was packaged before: its old payload of " +
                        std::to_string(length) + " bytes is replaced");
  return image;
}

}  // namespace orvex::pack
