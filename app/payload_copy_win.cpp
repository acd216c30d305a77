// CopyPayload: the payload archive appended to setup.exe, copied out into a temporary file.
#include <windows.h>

#include <string>

#include "app/SetupSRC.hpp"
#include "app/temp_names_win.hpp"
#include "payload/payload_field_storage.hpp"

namespace {

// The two fields hold fixed-width decimal digits that the packager wrote into this image.
std::uint32_t StoredField(const volatile char* field, std::size_t tag_length, orvex::payload::FieldSpec format) {
  if (const auto value = orvex::payload::ReadStoredField(field, tag_length, format)) return *value;
  std::string digits;
  for (std::size_t i = 0; i < format.digits; ++i) digits += field[tag_length + i];
  throw ui::Error("'" + digits + "' is not a valid integer value");
}

std::uint32_t PayloadOffset() {
  return StoredField(orvex::payload::kStoredPayloadOffset, orvex::payload::kOffsetTagLength,
                     orvex::payload::kOffsetField);
}

std::uint32_t PayloadLength() {
  return StoredField(orvex::payload::kStoredPayloadLength, orvex::payload::kLengthTagLength,
                     orvex::payload::kLengthField);
}

// Closes a file handle however the copy ends.
struct FileHandle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

void CopyPayload(std::span<std::uint8_t> PayloadBuffer) {
  const std::string temp_dir = TemporaryFolder();
  PayloadFile = NewTempFile(temp_dir, "set");

  const std::string executable = ui::Application::ExeName();
  FileHandle source;
  // Others may go on reading and writing the executable meanwhile.
  source.handle = CreateFileA(executable.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (source.handle == INVALID_HANDLE_VALUE) throw ui::Error("Cannot open file " + executable);

  FileHandle target;
  target.handle = CreateFileA(PayloadFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  // No name could be made (the temporary folder is missing or full): name the folder instead.
  if (target.handle == INVALID_HANDLE_VALUE)
    throw ui::Error("Cannot create file " + (PayloadFile.empty() ? temp_dir : PayloadFile));

  LARGE_INTEGER offset{};
  offset.QuadPart = PayloadOffset();
  const std::uint32_t length = PayloadLength();
  // Only a damaged setup.exe can say more than the buffer holds: refuse rather than overrun it.
  if (length > PayloadBuffer.size()) {
    throw ui::Error("The payload of " + std::to_string(length) + " bytes does not fit the buffer of " +
                    std::to_string(PayloadBuffer.size()) + " bytes");
  }
  DWORD read = 0;
  if (!SetFilePointerEx(source.handle, offset, nullptr, FILE_BEGIN) ||
      !ReadFile(source.handle, PayloadBuffer.data(), length, &read, nullptr) || read != length) {
    throw ui::Error("Stream read error");
  }
  // A full temporary folder takes only part of it: say so here, where the cause is known, rather
  // than let a cut payload show up later as missing release files.
  DWORD written = 0;
  if (!WriteFile(target.handle, PayloadBuffer.data(), length, &written, nullptr) || written != length) {
    throw ui::Error("Stream write error");
  }
}
