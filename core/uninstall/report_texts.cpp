#include "uninstall/report_texts.hpp"

#include <algorithm>

namespace orvex::uninstall {
namespace {

// An item as shown: control characters (a stray CR would break the box's line) as "?", and cut.
std::string Cut(std::string_view text) {
  std::string shown(text.substr(0, text.size() <= kMaxItemLength ? text.size() : kMaxItemLength - 3));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  if (text.size() > kMaxItemLength) shown += "...";
  return shown;
}

struct ErrorWords {
  std::uint32_t code;
  const char* words;
};

// The failures a removal meets in practice; Windows' own texts vary by language and version.
constexpr ErrorWords kErrorWords[] = {
    {2, "not found"},
    {3, "folder not found"},
    {5, "access denied"},
    {19, "the disk is write-protected"},
    {21, "the drive is not ready"},
    {32, "in use by another program"},
    {33, "locked by another program"},
    {145, "the folder is not empty"},
    {206, "the name is too long"},
    {223, "the file is too large"},
};

}  // namespace

std::string CaptionText(std::string_view name) { return "UnInstall " + std::string(name); }

std::string ConfirmText(std::string_view name) {
  return "Remove " + std::string(name) + " and all of its components?";
}

std::string RecordUnreadableText(std::string_view record_path, std::string_view reason) {
  return "The uninstall record cannot be read:\r" + std::string(record_path) + "\r(" +
         std::string(reason) + ")\rNothing was removed.";
}

std::string UnusableOwnPathText(std::string_view own_path) {
  return "The uninstaller only works from a folder below a drive letter's root, not from\r" +
         std::string(own_path) + "\rNothing was removed.";
}

std::string ErrorReason(std::uint32_t code) {
  const auto found = std::find_if(std::begin(kErrorWords), std::end(kErrorWords),
                                  [code](const ErrorWords& e) { return e.code == code; });
  if (found != std::end(kErrorWords)) return found->words;
  return "error " + std::to_string(code);
}

std::string ProblemReason(PathProblem problem) {
  switch (problem) {
    case PathProblem::None: return "";
    case PathProblem::Empty: return "empty line";
    case PathProblem::NotAbsolute: return "not a full path with a drive letter";
    case PathProblem::NetworkOrDevice: return "a network or device path";
    case PathProblem::StreamName: return "names a data stream";
    case PathProblem::EscapesRoot: return "\"..\" above the drive";
    case PathProblem::BadName: return "a name Windows would change";
    case PathProblem::TooLong: return "longer than a Windows path may be";
  }
  return "";
}

bool RunSummary::Incomplete() const {
  return std::any_of(not_removed.begin(), not_removed.end(),
                     [](const NotRemoved& item) { return item.failed; });
}

std::string BadLineLabel(std::size_t number, std::string_view text) {
  std::string label = "Line " + std::to_string(number);
  if (!text.empty()) label += ", " + Cut(text);
  return label;
}

std::string ReportText(const RunSummary& summary) {
  const bool incomplete = summary.Incomplete();
  std::string text = summary.name + (incomplete ? " has been partly removed." : " has been removed.");
  text += "\rFiles removed: " + std::to_string(summary.files_removed);
  if (summary.already_gone > 0) {
    text += "\rFiles already gone: " + std::to_string(summary.already_gone);
  }
  text += "\rFolders removed: " + std::to_string(summary.folders_removed);
  if (!summary.not_removed.empty()) {
    text += "\r\rNot removed:";
    const std::size_t shown = std::min(summary.not_removed.size(), kMaxListed);
    for (std::size_t i = 0; i < shown; ++i) {
      const NotRemoved& item = summary.not_removed[i];
      text += "\r" + Cut(item.what) + " (" + item.reason + ")";
    }
    if (summary.not_removed.size() > shown) {
      text += "\r... and " + std::to_string(summary.not_removed.size() - shown) + " more";
    }
  }
  if (incomplete) {
    text += "\r\rUnInstall.exe and UnInstall.dat were kept: close the programs using these files "
            "and run the uninstaller again.";
  }
  return text;
}

}  // namespace orvex::uninstall
