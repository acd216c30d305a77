// The name an entry is written under until it is complete: "aceXXXX.tmp" in its directory, XXXX
// from the final file name (FNV-1a, ASCII letters of either case alike, folded to 16 bits). As
// short as a system temporary name, so it fits wherever the final name does, and the same on
// every extraction of the entry: a partial file left by a killed run is replaced by the next
// extraction of that entry instead of staying beside the release for good.
#pragma once

#include <string>

namespace orvex::unace {

// `separator` joins `directory` and the name when the directory does not already end in one.
std::string TemporaryNameFor(const std::string& directory, const std::string& final_path, char separator);

}  // namespace orvex::unace
