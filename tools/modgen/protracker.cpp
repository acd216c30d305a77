#include "protracker.h"

#include <algorithm>
#include <stdexcept>

namespace modgen {
namespace {

// ProTracker's period table for finetune 0, octaves 1 to 3.
constexpr std::array<int, kNoteCount> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

void PutText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  }
}

// Lengths and loop points are stored big-endian in 16-bit words.
void PutWords(std::vector<std::uint8_t>& out, std::size_t bytes) {
  const std::size_t words = bytes / 2;
  out.push_back(static_cast<std::uint8_t>(words >> 8));
  out.push_back(static_cast<std::uint8_t>(words & 0xFF));
}

void PutSampleHeader(std::vector<std::uint8_t>& out, const Sample* sample) {
  if (!sample) {
    PutText(out, "", 22);
    PutWords(out, 0);
    out.push_back(0);  // finetune
    out.push_back(0);  // volume
    PutWords(out, 0);  // loop start
    PutWords(out, 2);  // loop length 1 word: no loop
    return;
  }
  if (sample->data.size() % 2 != 0 || sample->data.size() > 0x1FFFE) {
    throw std::invalid_argument("sample length must be even and below 128 KiB: " + sample->name);
  }
  PutText(out, sample->name, 22);
  PutWords(out, sample->data.size());
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(std::clamp(sample->volume, 0, 64)));
  PutWords(out, 0);
  PutWords(out, sample->loop_whole ? sample->data.size() : 2);
}

// A cell is 4 bytes: sample high nibble + period (12 bits), sample low nibble + effect, param.
void PutCell(std::vector<std::uint8_t>& out, const Cell& cell) {
  const int period = cell.note >= 0 ? NotePeriod(cell.note) : 0;
  out.push_back(static_cast<std::uint8_t>((cell.sample & 0xF0) | ((period >> 8) & 0x0F)));
  out.push_back(static_cast<std::uint8_t>(period & 0xFF));
  out.push_back(static_cast<std::uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F)));
  out.push_back(static_cast<std::uint8_t>(cell.param & 0xFF));
}

}  // namespace

int NotePeriod(int note) {
  if (note < 0 || note >= kNoteCount) throw std::out_of_range("note outside C-1..B-3");
  return kPeriods[static_cast<std::size_t>(note)];
}

std::vector<std::uint8_t> Serialise(const Module& module) {
  if (module.samples.size() > 31) throw std::invalid_argument("more than 31 samples");
  if (module.order.empty() || module.order.size() > 128) throw std::invalid_argument("order");
  std::vector<std::uint8_t> out;
  PutText(out, module.title, 20);
  for (std::size_t i = 0; i < 31; ++i) {
    PutSampleHeader(out, i < module.samples.size() ? &module.samples[i] : nullptr);
  }
  out.push_back(static_cast<std::uint8_t>(module.order.size()));
  out.push_back(127);  // the restart byte trackers of the time wrote; players loop to order 0
  for (std::size_t i = 0; i < 128; ++i) {
    const int pattern = i < module.order.size() ? module.order[i] : 0;
    if (pattern < 0 || pattern >= static_cast<int>(module.patterns.size())) {
      throw std::invalid_argument("order names a missing pattern");
    }
    out.push_back(static_cast<std::uint8_t>(pattern));
  }
  PutText(out, "M.K.", 4);
  for (const Pattern& pattern : module.patterns) {
    for (const auto& row : pattern.rows) {
      for (const Cell& cell : row) PutCell(out, cell);
    }
  }
  for (const Sample& sample : module.samples) {
    for (std::int8_t value : sample.data) out.push_back(static_cast<std::uint8_t>(value));
  }
  return out;
}

}  // namespace modgen
