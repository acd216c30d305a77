#include "session/release_info.hpp"

TReleaseInfo ReleaseInfo;
