// The volumes of an archive as Windows files, opened with the ANSI file functions.
#pragma once

#include <memory>
#include <string>

#include "ace_io.hpp"

namespace orvex::unace {

// `first_volume` is the path of the .ace file; later volumes are found next to it.
std::unique_ptr<ace::VolumeSet> MakeWinVolumeSet(const std::string& first_volume);

}  // namespace orvex::unace
