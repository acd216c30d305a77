#include "app/globals.hpp"

TReleaseInfo ReleaseInfo;
