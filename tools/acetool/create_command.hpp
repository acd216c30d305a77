// acetool a: builds an archive from files and directories with the ACE writer.
#pragma once

#include "command_line.hpp"

namespace acetool {

int RunCreateCommand(const CommandLine& command);

}  // namespace acetool
