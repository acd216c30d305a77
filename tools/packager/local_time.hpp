#pragma once
// The packing machine's local wall-clock time of a moment: what ACE archives record for an
// entry, and what the extractor gives back as the file's time on the installing machine.

#include <ctime>
#include <optional>

#include "dos_time.hpp"

namespace orvex::pack {

// Nothing when the system cannot convert `when`.
std::optional<ace::CivilTime> LocalCivilTime(std::time_t when);

}  // namespace orvex::pack
