#include "signing.hpp"

#include "file_bytes.hpp"
#include "pack_error.hpp"
#include "payload/certificate_table.hpp"
#include "run_program.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

std::vector<std::string> SplitCommandTemplate(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (const char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quote) throw PackError(PackErrorKind::BadArguments, std::string("--sign-command: the quote ") + quote + " is not closed");
  if (in_word) words.push_back(word);
  if (words.empty()) throw PackError(PackErrorKind::BadArguments, "--sign-command is empty");
  bool has_file = false;
  for (const std::string& w : words) has_file = has_file || w.find("{file}") != std::string::npos;
  if (!has_file) {
    throw PackError(PackErrorKind::BadArguments,
                    "--sign-command has no {file}: the signer must be told which file to sign, in place");
  }
  if (words[0].find('{') != std::string::npos) {
    throw PackError(PackErrorKind::BadArguments, "--sign-command must start with the signing program, not a placeholder");
  }
  return words;
}

std::vector<std::string> FillCommandTemplate(const std::vector<std::string>& words, const std::string& file,
                                             const std::string& description) {
  std::vector<std::string> filled;
  for (const std::string& word : words) {
    std::string out;
    for (std::size_t at = 0; at < word.size();) {
      if (word.compare(at, 6, "{file}") == 0) {
        out += file;
        at += 6;
      } else if (word.compare(at, 13, "{description}") == 0) {
        out += description;
        at += 13;
      } else {
        out += word[at++];
      }
    }
    filled.push_back(out);
  }
  return filled;
}

void CheckSigningArguments(const SigningOptions& options) {
  const auto refuse = [](const std::string& why) { throw PackError(PackErrorKind::BadArguments, why); };
  const bool with_key = !options.certificate.empty() || !options.key.empty();
  if (with_key && !options.command.empty()) refuse("give either --sign-cert and --sign-key or --sign-command, not both");
  if (!options.certificate.empty() && options.key.empty()) refuse("--sign-cert needs --sign-key");
  if (options.certificate.empty() && !options.key.empty()) refuse("--sign-key needs --sign-cert");
  if (!with_key && (!options.pass_file.empty() || !options.timestamp_url.empty())) {
    refuse(std::string(options.pass_file.empty() ? "--timestamp" : "--sign-pass-file") +
           " goes with --sign-cert and --sign-key (a --sign-command signer is given its own in the template)");
  }
  if (options.requested && !options.enabled()) refuse("--sign needs --sign-cert and --sign-key, or --sign-command");
  const std::string& url = options.timestamp_url;
  if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    refuse("--timestamp '" + url + "' is not an http:// or https:// address of a time-stamping service");
  }
  if (!options.command.empty()) SplitCommandTemplate(options.command);
}

void CheckSigningTools(const SigningOptions& options) {
  if (!options.enabled()) return;
  for (const fs::path& file : {options.certificate, options.key, options.pass_file}) {
    std::error_code ec;
    if (!file.empty() && !fs::is_regular_file(file, ec)) {
      throw PackError(PackErrorKind::MissingInput, "the signing file " + file.string() + " does not exist");
    }
  }
  if (!options.command.empty()) {
    const std::string program = SplitCommandTemplate(options.command).front();
    if (!FindProgram(program)) {
      throw PackError(PackErrorKind::MissingInput, "the signer " + program + " of --sign-command was not found");
    }
  } else if (!FindProgram(kOsslsigncode)) {
    throw PackError(PackErrorKind::MissingInput,
                    "osslsigncode was not found on PATH: install it (on Debian: apt install osslsigncode), or sign "
                    "with another signer through --sign-command");
  }
}

std::vector<std::string> OsslsigncodeArguments(const SigningOptions& options, const std::string& in,
                                               const std::string& out, const std::string& description) {
  std::vector<std::string> args = {kOsslsigncode, "sign", "-certs", options.certificate.string(),
                                   "-key", options.key.string()};
  if (!options.pass_file.empty()) args.insert(args.end(), {"-readpass", options.pass_file.string()});
  args.insert(args.end(), {"-h", "sha256", "-n", description});
  if (!options.timestamp_url.empty()) args.insert(args.end(), {"-ts", options.timestamp_url});
  args.insert(args.end(), {"-in", in, "-out", out});
  return args;
}

void SignFile(const SigningOptions& options, const fs::path& unsigned_file, const fs::path& signed_file,
              const std::string& description, const std::string& shown_name) {
  const auto failed = [&](const std::string& why) {
    throw PackError(PackErrorKind::SigningFailed, "signing " + shown_name + ": " + why);
  };
  // A file that was signed before gets its new signature in place of the old one.
  std::vector<std::uint8_t> before = ReadFileBytes(unsigned_file);
  std::string damage;
  if (!payload::RemoveCertificateTable(before, damage)) failed("it carries a damaged signature: " + damage);
  // Absolute paths: a relative one starting with '-' would read as an option to the signer.
  std::error_code ec;
  const std::string in = fs::absolute(unsigned_file, ec).string();
  const std::string out = fs::absolute(signed_file, ec).string();
  fs::remove(signed_file, ec);
  std::vector<std::string> argv;
  if (!options.command.empty()) {
    fs::copy_file(unsigned_file, signed_file, ec);
    if (ec) failed("cannot copy it for the signer: " + ec.message());
    argv = FillCommandTemplate(SplitCommandTemplate(options.command), out, description);
  } else {
    argv = OsslsigncodeArguments(options, in, out, description);
  }
  const ProgramRun run = RunProgram(argv);
  if (!run.started) failed("cannot start " + argv[0] + ": " + run.error);
  if (run.exit_code != 0) failed(argv[0] + " failed (exit status " + std::to_string(run.exit_code) + ")");
  if (!fs::is_regular_file(signed_file, ec)) failed(argv[0] + " reported success but left no signed file");
  const std::vector<std::uint8_t> after = ReadFileBytes(signed_file);
  if (const std::string problem = payload::SignedCopyProblem(before, after); !problem.empty()) {
    failed(argv[0] + " reported success, but " + problem);
  }
}

}  // namespace orvex::pack
