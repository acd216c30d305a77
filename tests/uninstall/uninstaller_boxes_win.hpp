#pragma once
// Driving UnInstall.exe through its message boxes, for the end-to-end tests.

#include <string>
#include <vector>

#include "driver.hpp"

namespace orvex::uninstall_test {

// The record's text: every line ended by CR LF.
std::string Joined(const std::vector<std::string>& lines);

// The uninstaller started in `folder`, with its first message box.
struct Run {
  driver::Process process;
  driver::Window box;
};
Run Start(driver::Report& r, const std::string& check, const std::string& folder);

// Clicks the box's button and waits for the box to close.
void Press(driver::Report& r, const std::string& check, driver::Window box, const std::string& button);
// The next message box after one was answered.
driver::Window NextBox(driver::Report& r, const std::string& check, const Run& run);
// A box's caption, text and icon, read again on every poll: a read may time out on a loaded
// machine, and the icon is recognised by its pixels under Wine once it is painted.
void ExpectBox(driver::Report& r, const std::string& check, driver::Window box, const std::string& caption,
               const std::string& text, driver::IconKind icon);
void ExpectGoneFromDisk(driver::Report& r, const std::string& check, const std::string& path);

}  // namespace orvex::uninstall_test
