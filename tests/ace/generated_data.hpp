// Generated stand-ins for the kinds of data a game folder holds, for the codec tests: text,
// noise, x86 code, tables, samples and pictures, each from a seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace orvex::ace::test {

// Text-like data with repeats at short and long distances, so every match kind is used.
std::vector<std::uint8_t> TextLike(std::size_t size, unsigned seed);
std::vector<std::uint8_t> Random(std::size_t size, unsigned seed);
// Stand-in x86 code: filler with CALLs (E8 + relative 32-bit target) to a few hundred
// functions, and some JMPs (E9); the targets repeat once made absolute.
std::vector<std::uint8_t> CallHeavyCode(std::size_t size, unsigned seed);
// A table of slowly changing 16-bit values (steady slopes that change now and then).
std::vector<std::uint8_t> SlowTable16(std::size_t size, unsigned seed);
// Records of four 32-bit little-endian fields, each a slowly changing counter.
std::vector<std::uint8_t> Records32(std::size_t size, unsigned seed);
// Sample-like waveforms: a few mixed tones with a little noise, as unsigned 8-bit samples or
// signed 16-bit little-endian ones (stereo pairs alike).
std::vector<std::uint8_t> Wave(std::size_t size, int bits, unsigned seed);
// The same after a 44-byte RIFF/WAVE header, as a .wav file holds them.
std::vector<std::uint8_t> WaveFile(std::size_t size, int bits, unsigned seed);
// A 24-bit BMP of smooth gradients with a little noise.
std::vector<std::uint8_t> Picture24(unsigned width, unsigned height, unsigned seed);
std::vector<std::uint8_t> Concatenation(std::initializer_list<std::vector<std::uint8_t>> parts);

}  // namespace orvex::ace::test
