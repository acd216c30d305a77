// UTF-8 <-> UTF-16 for the driver's own use: its interface speaks UTF-8, Win32 speaks UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace orvex::driver {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace orvex::driver
