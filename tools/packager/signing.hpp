#pragma once
// Code signing of what a release ships: the uninstaller before it goes into the payload, and
// setup.exe once the payload is appended (a signature covers every byte before it, so signing
// is the last change to the file). Either through osslsigncode with a certificate and key, or
// through any other signer named by a command template.
//
// The signer is started with an argument list, never through a shell. A template is split into
// words first: at blanks, with '...' or "..." keeping blanks inside a word; no other character
// is special (no $, backslash, wildcard or redirection). Only then are {file} and {description}
// replaced inside the words, so a file name or a game name with blanks or quotes stays one
// argument whatever it holds.

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::pack {

struct SigningOptions {
  std::filesystem::path certificate;  // --sign-cert: PEM or DER
  std::filesystem::path key;          // --sign-key
  std::filesystem::path pass_file;    // --sign-pass-file: the key's password, read by osslsigncode
  std::string timestamp_url;          // --timestamp: an RFC 3161 time-stamping service
  std::string command;                // --sign-command: the template
  bool requested = false;             // --sign

  bool enabled() const { return !certificate.empty() || !command.empty(); }
};

inline constexpr const char* kOsslsigncode = "osslsigncode";

// The words of a --sign-command template. Throws PackError (BadArguments) for an unclosed quote,
// an empty template, or one without {file}.
std::vector<std::string> SplitCommandTemplate(const std::string& text);

// The words with {file} and {description} replaced (each word stays one argument).
std::vector<std::string> FillCommandTemplate(const std::vector<std::string>& words, const std::string& file,
                                             const std::string& description);

// The command line parts' rules (which options go together, a well-formed URL and template).
// Throws PackError (BadArguments).
void CheckSigningArguments(const SigningOptions& options);

// Before any work: the certificate, key and password files exist and the signer is found.
// Throws PackError (MissingInput) naming what is missing.
void CheckSigningTools(const SigningOptions& options);

// osslsigncode's arguments to sign `in` into `out`.
std::vector<std::string> OsslsigncodeArguments(const SigningOptions& options, const std::string& in,
                                               const std::string& out, const std::string& description);

// Signs `unsigned_file` into the new file `signed_file` (for a template: a copy signed in place)
// and checks the result: a whole certificate table after the unchanged bytes. `description` is
// the signature's program name. Throws PackError (SigningFailed) naming `shown_name`.
void SignFile(const SigningOptions& options, const std::filesystem::path& unsigned_file,
              const std::filesystem::path& signed_file, const std::string& description, const std::string& shown_name);

}  // namespace orvex::pack
