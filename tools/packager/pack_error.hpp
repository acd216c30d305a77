#pragma once
// The packager's one error type: a cause (for callers and tests) and a sentence for the user
// that names the file or value involved.

#include <stdexcept>
#include <string>

namespace orvex::pack {

enum class PackErrorKind {
  BadArguments,       // the command line is incomplete or malformed
  MissingInput,       // a file or folder the release needs is not there
  UnreadableInput,    // an input exists but cannot be read
  BadInput,           // an input is there but unusable (a name the archive cannot hold, ...)
  BadTemplate,        // the setup.exe template lacks its payload fields or holds them twice
  LayoutRefused,      // a value does not fit its field, or the payload exceeds the buffer
  OutputConflict,     // the output folder holds files the installer would mistake for ours
  OutputNotWritable,  // the output folder or a file in it cannot be written
  ArchiveFailed,      // the ACE writer refused or failed
  SigningFailed,      // the signer could not start, failed, or made something else than a signed copy
};

class PackError : public std::runtime_error {
 public:
  PackError(PackErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  PackErrorKind kind() const { return kind_; }

 private:
  PackErrorKind kind_;
};

}  // namespace orvex::pack
