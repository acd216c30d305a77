// The name an entry is written under until it is complete: "aceXXXX.tmp" in its folder, XXXX
// from the final file name (FNV-1a, ASCII letters of either case alike, folded to 16 bits). As
// short as a system temporary name, so it fits wherever the final name does, and the same on
// every extraction of the entry: a partial file left by a killed run is replaced by the next
// extraction of that entry instead of staying beside the release for good. An archive may hold
// a file of that very name; `attempt` (0 first) gives further names for the caller to try.
#pragma once

#include <string>

namespace orvex::unace {

std::string TemporaryNameFor(const std::string& final_name, unsigned attempt = 0);

}  // namespace orvex::unace
