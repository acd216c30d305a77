#include <unistd.h>

#include "progress_line.hpp"

namespace orvex::progress {

bool StderrShowsProgress(bool quiet) { return !quiet && isatty(STDERR_FILENO) != 0; }

}  // namespace orvex::progress
