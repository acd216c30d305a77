#include <io.h>

#include <cstdio>

#include "progress_line.hpp"

namespace orvex::progress {

bool StderrShowsProgress(bool quiet) { return !quiet && _isatty(_fileno(stderr)) != 0; }

}  // namespace orvex::progress
