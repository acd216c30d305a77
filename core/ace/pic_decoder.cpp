#include "pic_decoder.hpp"

#include <algorithm>
#include <cstdlib>

namespace orvex::ace {
namespace {

int BitLength(std::uint32_t v) {
  int n = 0;
  while (v > 0) {
    ++n;
    v >>= 1;
  }
  return n;
}

// Quantised gradient: 0, +-1 (|d| <= 2), +-2 (<= 6), +-3 (<= 20), +-4.
int Quantise(int d) {
  const int m = std::abs(d);
  const int q = m == 0 ? 0 : m < 3 ? 1 : m < 7 ? 2 : m < 21 ? 3 : 4;
  return d < 0 ? -q : q;
}

// Bits of a residual mapped to an unsigned zig-zag value.
int ResidualBits(int diff) {
  const int u = static_cast<std::int8_t>(static_cast<std::uint8_t>(diff & 0xFF));
  return u >= 0 ? BitLength(2u * u) : BitLength(static_cast<std::uint32_t>(-2 * u - 1));
}

int Transform(int kind, int cur, int ref) {
  if (kind == 1) return (128 + cur - ref) & 0xFF;
  if (kind == 2) return (128 + cur - (ref * 11 >> 4)) & 0xFF;
  return cur;
}

}  // namespace

Result PicDecoder::Reset(BitReader& bits) {
  std::uint32_t width = 0;
  std::uint32_t planes = 0;
  if (!bits.ReadGolombRice(12, width) || !bits.ReadGolombRice(2, planes)) {
    return bits.Failed() ? bits.Status() : Result::CorruptData;
  }
  if (width == 0 || width > kMaxWidth || planes == 0 || planes > width) return Result::CorruptData;
  width_ = width;
  planes_ = planes;
  up_.assign(width + planes, 0);
  data_.assign(width + planes, 0);
  row_.assign(width, 0);
  models_.assign(2, Model{});
  a_ = b_ = c_ = d_ = x_ = 0;
  return Result::Ok;
}

int PicDecoder::DecodePixel(BitReader& bits, Context& ctx, bool& ok) {
  ++ctx.used;
  const int k = BitLength(static_cast<std::uint32_t>(ctx.average / ctx.used));
  std::uint32_t v = 0;
  if (k > 24 || !bits.ReadGolombRice(k, v)) {
    ok = false;
    return 0;
  }
  const int eps = (v & 1) ? -static_cast<int>(v >> 1) - 1 : static_cast<int>(v >> 1);
  const int p[4] = {a_, b_, (a_ + b_) >> 1, (a_ + b_ - c_) & 0xFF};
  const int x = (p[ctx.predictor] + eps) & 0xFF;
  int best = 0;
  bool halve = false;
  for (int j = 0; j < 4; ++j) {
    ctx.errors[j] += ResidualBits(x - p[j]);
    if (ctx.errors[j] < ctx.errors[best]) best = j;
    if (ctx.errors[j] > 127) halve = true;
  }
  if (halve) {
    for (int& e : ctx.errors) e >>= 1;
  }
  ctx.predictor = best;
  // |eps| is bounded by the Golomb-Rice limits; keep the sum from overflowing all the same.
  ctx.average = static_cast<int>(std::min<long long>(ctx.average + std::llabs(eps), 1 << 30));
  if (ctx.used == 128) {
    ctx.used = 64;
    ctx.average >>= 1;
  }
  return x;
}

Result PicDecoder::DecodeRow(BitReader& bits) {
  std::fill(data_.begin(), data_.end(), 0);
  const std::uint32_t stride = planes_;
  for (std::uint32_t plane = 0; plane < planes_; ++plane) {
    int kind = 0;
    Model* model = &models_[0];
    if (plane > 0) {
      kind = static_cast<int>(bits.Read(2));
      if (kind == 3) return Result::CorruptData;
      model = &models_[1];
    }
    const int start = kind == 0 ? 0 : 128;
    a_ = b_ = c_ = x_ = start;
    d_ = Transform(kind, up_[plane], plane > 0 ? up_[plane - 1] : 0);
    for (std::uint32_t col = plane; col < width_; col += stride) {
      c_ = a_;
      a_ = d_;
      b_ = x_;
      d_ = Transform(kind, up_[col + stride], up_[col + stride - 1]);
      const int ctx = std::abs(81 * Quantise(d_ - a_) + 9 * Quantise(a_ - c_) + Quantise(c_ - b_));
      bool ok = true;
      x_ = DecodePixel(bits, (*model)[ctx], ok);
      if (!ok) return bits.Failed() ? bits.Status() : Result::CorruptData;
      const int prev = col > 0 ? data_[col - 1] : 0;
      data_[col] = static_cast<std::uint8_t>(kind == 0 ? x_ : kind == 1 ? (x_ + prev - 128) & 0xFF
                                                                          : (x_ + (prev * 11 >> 4) - 128) & 0xFF);
    }
  }
  up_.swap(data_);
  std::copy(up_.begin(), up_.begin() + width_, row_.begin());
  return bits.Failed() ? bits.Status() : Result::Ok;
}

}  // namespace orvex::ace
