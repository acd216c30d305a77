#include "wizard/ExitForm.hpp"

TExitQuery* ExitQuery = nullptr;

namespace {
constexpr ui::FormSpec kExitQuerySpec{.name = "ExitQuery", .caption = "Exit Setup", .clientWidth = 345, .clientHeight = 185};
}  // namespace

TExitQuery::TExitQuery() : Form(kExitQuerySpec) {}
