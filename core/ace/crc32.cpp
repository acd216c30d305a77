#include "crc32.hpp"

#include <array>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ORVEX_CRC_CLMUL 1
#include <immintrin.h>
#endif

namespace orvex::ace {
namespace {

// Slicing by 8: eight derived tables let the loop consume 8 bytes per step. This is the path
// for short pieces, for the tails of long ones, and for processors without carry-less multiply.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[0][i] = c;
  }
  for (std::uint32_t i = 0; i < 256; ++i) {
    for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  }
  return t;
}

constexpr Tables kTables = MakeTables();

std::uint32_t UpdateBySlicing(std::uint32_t reg, const std::uint8_t* p, std::size_t n) {
  while (n >= 8) {
    std::uint32_t lo = reg ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                              std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    std::uint32_t hi = std::uint32_t(p[4]) | std::uint32_t(p[5]) << 8 |
                       std::uint32_t(p[6]) << 16 | std::uint32_t(p[7]) << 24;
    reg = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
          kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
          kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) reg = kTables[0][(reg ^ *p++) & 0xFF] ^ (reg >> 8);
  return reg;
}

#ifdef ORVEX_CRC_CLMUL
#define ORVEX_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

ORVEX_CLMUL_TARGET inline __m128i Load(const std::uint8_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Multiplies both halves of `x` by the matching constant halves and adds `next`.
ORVEX_CLMUL_TARGET inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// Folding with carry-less multiplication (the method of Gopal et al., "Fast CRC computation for
// generic polynomials using PCLMULQDQ", with the constants of the reflected 0xEDB88320
// polynomial): four 128-bit lanes are folded 64 bytes at a time, then into one lane, then
// reduced to 32 bits (Barrett). Checksums every entry's output, so it is worth ten times the
// table. Takes n >= 64, a multiple of 16.
#if defined(__i386__)
__attribute__((force_align_arg_pointer))  // 32-bit callers may not keep the stack 16-aligned
#endif
ORVEX_CLMUL_TARGET std::uint32_t UpdateByFolding(std::uint32_t reg, const std::uint8_t* p,
                                                 std::size_t n) {
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  const __m128i k5k0 = _mm_set_epi64x(0, 0x0163cd6124);
  const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);

  __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(reg)));
  __m128i x2 = Load(p + 16);
  __m128i x3 = Load(p + 32);
  __m128i x4 = Load(p + 48);
  p += 64;
  n -= 64;
  while (n >= 64) {
    x1 = Fold(x1, k1k2, Load(p));
    x2 = Fold(x2, k1k2, Load(p + 16));
    x3 = Fold(x3, k1k2, Load(p + 32));
    x4 = Fold(x4, k1k2, Load(p + 48));
    p += 64;
    n -= 64;
  }
  x1 = Fold(x1, k3k4, x2);
  x1 = Fold(x1, k3k4, x3);
  x1 = Fold(x1, k3k4, x4);
  while (n >= 16) {
    x1 = Fold(x1, k3k4, Load(p));
    p += 16;
    n -= 16;
  }

  // 128 bits to 64.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), k5k0, 0x00), _mm_srli_si128(x, 4));
  // Barrett reduction to 32 bits.
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool CanFold() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  }();
  return supported;
}
#endif

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t reg, std::span<const std::uint8_t> data) {
  const std::uint8_t* p = data.data();
  std::size_t n = data.size();
#ifdef ORVEX_CRC_CLMUL
  if (n >= 64 && CanFold()) {
    const std::size_t folded = n & ~std::size_t{15};
    reg = UpdateByFolding(reg, p, folded);
    p += folded;
    n -= folded;
  }
#endif
  return UpdateBySlicing(reg, p, n);
}

}  // namespace orvex::ace
