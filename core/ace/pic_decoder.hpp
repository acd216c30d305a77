// PIC sub-mode of the blocked method: an image predictor (one row at a time, planes
// interleaved byte by byte) with Golomb-Rice coded residuals and 365 gradient contexts.
//
// Format notes: on entering the mode, width = GR(12) and planes = GR(2). Then each row is
// announced by a 1 bit (a 0 bit introduces a mode switch). Plane 0 uses the first context
// model and predicts plain values; every other plane reads a 2-bit kind (0 plain, 1 difference
// from the previous plane, 2 scaled difference; 3 is invalid) and shares the second model.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bit_reader.hpp"

namespace orvex::ace {

class PicDecoder {
 public:
  // Rows wider than this are refused: no real image needs them, and rows are buffered whole.
  static constexpr std::uint32_t kMaxWidth = 1u << 16;

  // Reads width and planes and clears the models. Ok, CorruptData or the reader's failure.
  Result Reset(BitReader& bits);
  // Decodes one row into row() (width bytes).
  Result DecodeRow(BitReader& bits);
  const std::vector<std::uint8_t>& row() const { return row_; }
  std::uint32_t width() const { return width_; }

 private:
  struct Context {
    int used = 0;
    int predictor = 0;
    int average = 4;
    std::array<int, 4> errors{};
  };
  using Model = std::array<Context, 365>;

  int DecodePixel(BitReader& bits, Context& ctx, bool& ok);

  std::uint32_t width_ = 0;
  std::uint32_t planes_ = 0;
  std::vector<std::uint8_t> up_;    // previous row, width + planes bytes
  std::vector<std::uint8_t> data_;  // current row, width + planes bytes
  std::vector<std::uint8_t> row_;
  std::vector<Model> models_;
  int a_ = 0, b_ = 0, c_ = 0, d_ = 0, x_ = 0;
};

}  // namespace orvex::ace
