#include "about/jpeg_picture.hpp"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace orvex::about {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. The library is C,
// so an exception may not pass through it: control goes back to DecodeJpeg by longjmp, and only
// plain data lives between setjmp and the call that fails.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

void ExitOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->escape, 1);
}

// Warnings (a picture that ends early, corrupt data the decoder skipped) are counted by libjpeg
// itself in num_warnings; nothing is printed.
void IgnoreMessage(j_common_ptr) {}

// The About picture is 400 x 300; a header that claims a far larger picture is damaged.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

// Returns false when the picture is too large to hold. Kept free of objects with destructors:
// longjmp skips them.
bool Decode(std::span<const std::uint8_t> bytes, DecodedPicture& out, ErrorManager& errors,
            jpeg_decompress_struct& info) {
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  if (static_cast<long long>(info.output_width) * info.output_height > kMaxPixels) return false;
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.bgr.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.bgr.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes) {
  DecodedPicture out;
  if (bytes.empty()) {
    out.error = "the picture is empty";
    return out;
  }
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ExitOnError;
  errors.base.output_message = IgnoreMessage;
  jpeg_create_decompress(&info);
  if (setjmp(errors.escape) == 0) {
    if (!Decode(bytes, out, errors, info)) out.error = "the picture is too large";
    else if (errors.base.num_warnings > 0) out.error = "the picture is damaged (it ends early or has corrupt data)";
    else out.ok = true;
  } else {
    out.error = std::string("the picture cannot be decoded: ") + errors.message;
  }
  jpeg_destroy_decompress(&info);
  if (!out.ok) {
    out.bgr.clear();
    out.width = out.height = 0;
  }
  return out;
}

}  // namespace orvex::about
