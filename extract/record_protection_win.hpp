#pragma once
// UnInstall.dat and UnInstall.exe decide what the uninstaller removes, so other users of the
// machine must not be able to rewrite them: each gets a protected DACL (nothing inherited from
// the destination, whose folders other users may change) granting full control to the installing
// user, Administrators and SYSTEM, and read (plus execute, for the program) to everyone else.
// The game's own files and folders keep what the system gives them.

#include <windows.h>

#include <string>

// That descriptor, owned: pass `attributes()` to CreateFileA so the file never exists without it.
class UninstallFileDescriptor {
 public:
  explicit UninstallFileDescriptor(bool program);
  ~UninstallFileDescriptor();
  UninstallFileDescriptor(const UninstallFileDescriptor&) = delete;
  UninstallFileDescriptor& operator=(const UninstallFileDescriptor&) = delete;

  // Null when the descriptor could not be built (then the file gets the system's default).
  SECURITY_ATTRIBUTES* attributes();
  // Sets the DACL on an existing file (one made by CopyFileA); true when it was set.
  bool ApplyTo(const std::string& path) const;

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};
