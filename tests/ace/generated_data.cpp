#include "generated_data.hpp"

#include <cmath>
#include <cstring>
#include <random>

namespace orvex::ace::test {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> TextLike(std::size_t size, unsigned seed) {
  static const char* words[] = {"archive ", "volume ", "entry ", "header ", "window ", "\r\n",
                                "install ", "the ", "of ", "setup ", "0123 ", "data "};
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out;
  while (out.size() < size) {
    const char* w = words[rng() % 12];
    out.insert(out.end(), w, w + std::strlen(w));
    if (rng() % 50 == 0 && out.size() > 5000) {  // a long repeat from far back
      const std::size_t from = rng() % (out.size() - 4000);
      std::vector<std::uint8_t> copy(out.begin() + from, out.begin() + from + 300 + rng() % 3000);
      out.insert(out.end(), copy.begin(), copy.end());
    }
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> Random(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

std::vector<std::uint8_t> CallHeavyCode(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> functions(300);
  for (auto& f : functions) f = rng() % (4u << 20);
  std::vector<std::uint8_t> out;
  while (out.size() + 5 < size) {
    const unsigned pick = rng() % 10;
    if (pick < 4) {
      const std::uint32_t relative = functions[rng() % functions.size()] - static_cast<std::uint32_t>(out.size());
      out.push_back(0xE8);
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(relative >> (8 * k)));
    } else if (pick == 4) {
      out.push_back(0xE9);
      out.push_back(static_cast<std::uint8_t>(rng()));
      out.push_back(static_cast<std::uint8_t>(rng()));
    } else {
      static const std::uint8_t ops[][3] = {{0x48, 0x89, 0xC7}, {0x8B, 0x45, 0xF8}, {0x48, 0x83, 0xC4}};
      const auto& op = ops[rng() % 3];
      out.insert(out.end(), op, op + 3);
    }
  }
  out.resize(size, 0x90);
  return out;
}

std::vector<std::uint8_t> SlowTable16(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out;
  std::uint16_t value = static_cast<std::uint16_t>(rng());
  int slope = 0;
  while (out.size() < size) {
    if (rng() % 40 == 0) slope = static_cast<int>(rng() % 301) - 150;
    value = static_cast<std::uint16_t>(value + slope);
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> Wave(std::size_t size, int bits, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out;
  for (std::size_t n = 0; out.size() < size; ++n) {
    const double t = static_cast<double>(n);
    const double v = 0.5 * std::sin(t * 0.031) + 0.3 * std::sin(t * 0.117 + 1) + 0.1 * std::sin(t * 0.005);
    const double noise = (static_cast<double>(rng() % 1000) / 1000.0 - 0.5) * 0.01;
    if (bits == 8) {
      out.push_back(static_cast<std::uint8_t>(128 + 120 * (v + noise)));
    } else {
      const auto s = static_cast<std::int16_t>(30000 * (v + noise));
      out.push_back(static_cast<std::uint8_t>(s));
      out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> Records32(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::uint32_t fields[4] = {static_cast<std::uint32_t>(rng() % 1000), static_cast<std::uint32_t>(100000 + rng() % 1000),
                            static_cast<std::uint32_t>(rng()), 7};
  std::vector<std::uint8_t> out;
  while (out.size() < size) {
    fields[0] += 1;
    fields[1] += rng() % 16;
    fields[2] += 3000 + rng() % 64;
    fields[3] = 7 + rng() % 3;
    for (std::uint32_t f : fields) Put32(out, f);
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> WaveFile(std::size_t size, int bits, unsigned seed) {
  const std::vector<std::uint8_t> samples = Wave(size - 44, bits, seed);
  const unsigned channels = 1;
  const unsigned rate = 22050;
  const unsigned align = channels * static_cast<unsigned>(bits) / 8;
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * align);
  Put16(out, align);
  Put16(out, static_cast<unsigned>(bits));
  for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

std::vector<std::uint8_t> Picture24(unsigned width, unsigned height, unsigned seed) {
  std::mt19937 rng(seed);
  const unsigned row = (width * 3 + 3) & ~3u;
  std::vector<std::uint8_t> out = {'B', 'M'};
  Put32(out, 54 + row * height);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, row * height);
  for (int k = 0; k < 4; ++k) Put32(out, 0);
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      const double r = 128 + 100 * std::sin(x * 0.02 + y * 0.01);
      const double g = 128 + 90 * std::cos(y * 0.03);
      const double b = (x + y) * 0.3;
      for (double c : {b, g, r}) out.push_back(static_cast<std::uint8_t>(static_cast<int>(c) + rng() % 5));
    }
    out.resize(out.size() + (row - width * 3), 0);
  }
  return out;
}

std::vector<std::uint8_t> Concatenation(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace orvex::ace::test
