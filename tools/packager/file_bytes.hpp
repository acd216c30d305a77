#pragma once
// Whole-file reads and writes that report the path and the system's reason on failure.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace orvex::pack {

// Throws PackError (UnreadableInput) naming the path and the reason.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Creates or replaces the file; throws PackError (OutputNotWritable) on failure.
void WriteFileBytes(const std::filesystem::path& path,
                      std::span<const std::span<const std::uint8_t>> parts);

}  // namespace orvex::pack
