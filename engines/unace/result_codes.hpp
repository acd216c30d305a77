// The extractor's result numbers (named in core, where the installer's outcome tables use them
// too) and the operations it performs on an entry.
#pragma once

#include "unace_codes/result_codes.hpp"

namespace orvex::unace {

enum class Operation { Skip = 0, Test = 1, Extract = 2 };

}  // namespace orvex::unace
