#include "game_content.hpp"

#include <array>
#include <cstdio>
#include <string_view>

namespace orvex::demo {
namespace {

// splitmix64: a tiny generator whose output is fixed by its seed on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 48> kWords = {
    "cavern", "drone", "crystal", "tunnel", "survey", "battery", "echo",   "shaft",
    "signal", "map",   "deep",    "quiet",  "light",  "stone",   "river",  "vein",
    "the",    "a",     "of",      "and",    "to",     "below",   "beyond", "through",
    "slowly", "again", "north",   "south",  "bright", "cold",    "hollow", "ancient",
    "lamp",   "cable", "sample",  "core",   "ridge",  "ledge",   "pool",   "dust",
    "hums",   "turns", "waits",   "glows",  "falls",  "rises",   "drifts", "holds"};

std::string prose(Random& random, std::size_t bytes) {
  std::string text;
  std::size_t column = 0;
  bool sentence_start = true;
  while (text.size() < bytes) {
    std::string word(kWords[random.below(kWords.size())]);
    if (sentence_start) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    sentence_start = random.below(9) == 0;
    if (sentence_start) word += '.';
    if (column + word.size() + 1 > 72) {
      text += "\r\n";
      column = 0;
    } else if (column > 0) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
  }
  return text + "\r\n";
}

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> noise(Random& random, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random.next() >> 56);
  return bytes;
}

// Fixed-size records with counters and a few varying fields: compresses moderately.
std::vector<std::uint8_t> EntityTable(Random& random, std::size_t count) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t record[16] = {'E', 'N', 'T', static_cast<std::uint8_t>(i),
                                     static_cast<std::uint8_t>(random.below(8)), 0, 0, 1,
                                     static_cast<std::uint8_t>(random.below(64)), 0,
                                     static_cast<std::uint8_t>(random.below(64)), 0, 0xFF, 0xFF,
                                     0, 0};
    bytes.insert(bytes.end(), record, record + sizeof record);
  }
  return bytes;
}

// A 128 x 128 grey-scale picture, 16 bits a pixel: gradients and checks, compresses well.
std::vector<std::uint8_t> texture(std::size_t index) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(128 * 128 * 2);
  for (std::size_t y = 0; y < 128; ++y) {
    for (std::size_t x = 0; x < 128; ++x) {
      const bool check = ((x / (4 + index % 8)) + (y / (4 + index % 8))) % 2 == 0;
      const std::size_t value = (x * (index + 1) + y * 3) % 256;
      bytes.push_back(static_cast<std::uint8_t>(check ? value : 255 - value));
      bytes.push_back(static_cast<std::uint8_t>(index));
    }
  }
  return bytes;
}

// A fading triangle tone, 16-bit mono samples, in integer arithmetic so that every machine
// writes the same bytes: compresses a little.
std::vector<std::uint8_t> sound(std::size_t index) {
  std::vector<std::uint8_t> bytes;
  const long samples = 12'288;
  const long period = 40 + 6 * static_cast<long>(index);
  for (long i = 0; i < samples; ++i) {
    const long phase = i % period;
    const long triangle = phase < period / 2 ? phase * 4 - period : 3 * period - phase * 4;
    const long value = triangle * 12'000 / period * (samples - i) / samples;
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  }
  return bytes;
}

std::string numbered(const char* pattern, std::size_t n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

}  // namespace

std::vector<GameFile> DemoGameFiles() {
  Random random(0x0D3E0C0FFEEull);
  std::vector<GameFile> files;
  files.push_back({"readme.txt", BytesOf("Orvex Demo Quest\r\n================\r\n\r\n" +
                                          prose(random, 3000))});
  files.push_back({"config/default.cfg",
                   BytesOf("[video]\r\nwidth=640\r\nheight=480\r\n[sound]\r\nvolume=80\r\n")});
  files.push_back({"config/keys.cfg",
                   BytesOf("up=W\r\ndown=S\r\nleft=A\r\nright=D\r\nscan=SPACE\r\n")});
  for (std::size_t chapter = 1; chapter <= 12; ++chapter) {
    files.push_back({numbered("manual/chapter_%02zu.txt", chapter),
                     BytesOf(prose(random, 16'000 + 700 * chapter))});
  }
  for (std::size_t level = 1; level <= 60; ++level) {
    const std::string folder = numbered("data/levels/level_%02zu/", level);
    files.push_back({folder + "map.bin", noise(random, 40'000)});
    files.push_back({folder + "script.txt", BytesOf(prose(random, 2'000))});
    files.push_back({folder + "entities.dat", EntityTable(random, 384)});
  }
  const std::array<std::string_view, 4> sets = {"rock", "metal", "crystal", "water"};
  for (std::size_t i = 0; i < 80; ++i) {
    files.push_back({"data/textures/" + std::string(sets[i / 20]) + numbered("/tex_%03zu.raw", i),
                     texture(i)});
  }
  for (std::size_t i = 0; i < 40; ++i) {
    files.push_back({numbered("data/sounds/sfx_%03zu.pcm", i), sound(i)});
  }
  return files;
}

std::vector<std::string> DemoGameEmptyFolders() { return {"saves"}; }

}  // namespace orvex::demo
