// The release strings every window reads: written once while the preparation window is created
// (from setup.ini in the workspace, and the workspace's own path), read-only afterwards.
#pragma once

#include <string>

struct TReleaseInfo {
  std::string GameName;
  std::string Publisher;
  std::string DiskSpace;    // e.g. "400 MB"
  std::string GameEXEFile;  // relative to the destination, no leading backslash
  std::string ModAuth1;
  std::string ModAuth2;
  std::string ModAuth3;
  std::string WorkDir;  // the temporary workspace, without a trailing backslash
};

extern TReleaseInfo ReleaseInfo;
