#pragma once
// The texts the uninstaller shows. Lines break with a lone CR, as the installer's own message
// boxes do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uninstall/windows_path.hpp"

namespace orvex::uninstall {

// "UnInstall " + name: the caption of every box.
std::string CaptionText(std::string_view name);
// "Remove " + name + " and all of its components?"
std::string ConfirmText(std::string_view name);

// Why UnInstall.dat gave nothing to work on; "Nothing was removed." closes it.
std::string RecordUnreadableText(std::string_view record_path, std::string_view reason);
// The uninstaller's own path is not a plain drive path (a network share, say), or it stands in a
// drive's root folder, which is never taken for an installation.
std::string UnusableOwnPathText(std::string_view own_path);

// A Windows error code as a few words ("in use by another program"), "error N" when unknown.
std::string ErrorReason(std::uint32_t code);
// Why a line is not a path the uninstaller acts on.
std::string ProblemReason(PathProblem problem);
inline constexpr std::string_view kOutsideReason = "outside the installation";
// A listed file that is a junction or symbolic link, or lies behind one, leading elsewhere.
inline constexpr std::string_view kThroughLinkReason = "leads outside the installation through a link";
// A listed file whose real place the system does not tell in a form that can be compared (a
// volume without a drive letter, say): left, and counted as a failure.
inline constexpr std::string_view kUnjudgedReason = "where it really lies cannot be told";
// A listed shortcut under Programs that does not start anything in the installation.
inline constexpr std::string_view kForeignShortcutReason = "a shortcut the installation did not make";
// A listed folder that is itself such a link: neither it nor what it leads to is removed.
inline constexpr std::string_view kLinkReason = "a link to another folder";

struct NotRemoved {
  std::string what;    // the path, or "Line N" (and its text) for a bad line
  std::string reason;
  bool failed = false;  // a removal that was tried and failed (not a path left alone on purpose)
};

struct RunSummary {
  std::string name;
  std::size_t files_removed = 0;
  std::size_t already_gone = 0;
  std::size_t folders_removed = 0;
  std::vector<NotRemoved> not_removed;
  bool Incomplete() const;  // some removal failed
};

// The items listed in the final report at most; the rest are counted.
inline constexpr std::size_t kMaxListed = 12;
// A listed item longer than this is cut, ending in "..."; control characters show as "?".
inline constexpr std::size_t kMaxItemLength = 120;

// "Line N" for a bad record line, with its text (cut) when it has one.
std::string BadLineLabel(std::size_t number, std::string_view text);

// The final report: what was removed, what was not and why (at most kMaxListed items), and,
// when a removal failed, that the uninstaller and its record were kept for another run.
std::string ReportText(const RunSummary& summary);

}  // namespace orvex::uninstall
