#pragma once
// The packager's one error type: a cause (for callers and tests) and a sentence for the user
// that names the file or value involved.

#include <stdexcept>
#include <string>

namespace orvex::pack {

enum class PackErrorKind {
  kBadArguments,       // the command line is incomplete or malformed
  kMissingInput,       // a file or folder the release needs is not there
  kUnreadableInput,    // an input exists but cannot be read
  kBadInput,           // an input is there but unusable (a name the archive cannot hold, ...)
  kBadTemplate,        // the setup.exe template lacks its payload fields or holds them twice
  kLayoutRefused,      // a value does not fit its field, or the payload exceeds the buffer
  kOutputConflict,     // the output folder holds files the installer would mistake for ours
  kOutputNotWritable,  // the output folder or a file in it cannot be written
  kArchiveFailed,      // the ACE writer refused or failed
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
