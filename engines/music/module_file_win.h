// Reads a module, or a slice of a file holding one, into memory for the renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::music {

// Reads `length` bytes (0 = up to the end) from `offset` of the file at the ANSI `path` into
// `bytes`. Returns a BASSMOD_* result: FILEOPEN if the file cannot be opened or read, ILLPARAM if
// the slice lies outside the file, MEM if it does not fit in memory.
int ReadModuleFile(const char* path, std::uint32_t offset, std::uint32_t length,
                   std::vector<std::byte>& bytes);

}  // namespace orvex::music
