#pragma once
#include "extract/run.hpp"
