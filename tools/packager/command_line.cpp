#include "command_line.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "pack_error.hpp"

namespace orvex::pack {

const char kUsage[] = R"(Usage: orvex-pack init RELEASE_DIR
       orvex-pack [options] RELEASE_DIR OUTPUT_DIR
       orvex-pack --release DIR --output DIR [options]

init writes a release folder to start from: setup.ini with every key explained, the three
default tunes, an NFO template and an empty folder "game" for the game's files.

Packaging writes to the output folder:
  setup.exe            the installer: the template with the payload appended (setup.ini,
                       setup_1.mod, setup_2.mod, setup_3.mod, UnInstall.exe)
  NAME.ace, NAME.c00, ...
                       the release archive of the game's files, split into volumes
  orvex.nfo            the release's NFO file

The release folder holds setup.ini, orvex.nfo and the folder "game" (names in any case).
The tunes and UnInstall.exe are the kit's unless the release folder has its own.

Options:
  --release DIR        the release folder (or give it as the first argument)
  --output DIR         where to write the release, created when missing (or the second argument)
  --name NAME          name of the release archive: letters, digits, '-' and '_', not "setup"
                       (default: the release folder's name, e.g. "My Game" gives my_game)
  --game DIR           the game's files (default: the folder "game" in the release folder)
  --volume-size SIZE   largest size of one volume, in bytes or with a suffix k (1024) or
                       M (1048576), from 16k to 2047M (default: no split, one NAME.ace)
  --method M           how the release archive is compressed: 0 stored, 1 fast (readable
                       by ACE 1.0 readers), 5 strongest (default; the blocked method of ACE
                       2.0 with the x86 filter where it pays: the smallest release)
  --solid yes|no       solid archive: members share one dictionary (default yes; the
                       installer extracts every file in order, so it loses nothing)
  --dictionary BITS    dictionary size as a power of two, 10 to 22 (default 22 = 4 MiB;
                       the installer's extraction needs twice that in memory)
  -j, --jobs N         files compressed at once when the archive is not solid, each on its
                       own processor (default: one per processor); the archive is the same
                       for every N
  --template FILE      setup.exe to package (default: the installed kit's; a packaged one is
                       accepted: its old payload is replaced)
  --kit DIR            the kit's files (setup.exe, UnInstall.exe, tunes/) (default: share/orvex
                       of the installation this program belongs to)
  --sign-cert FILE     sign UnInstall.exe (before it goes into the payload) and setup.exe
  --sign-key FILE      (once the payload is appended) with this certificate and private key,
                       through osslsigncode found on PATH; the signatures' description names
                       the game ("Game_Name Setup", "Game_Name Uninstall")
  --sign-pass-file FILE
                       the private key's password, read from this file
  --timestamp URL      have each signature time-stamped by this RFC 3161 service, so that
                       it stays valid after the certificate expires
  --sign-command TEMPLATE
                       sign with another signer instead: TEMPLATE is run once per file, after
                       {file} (the file to sign in place) and {description} are filled in.
                       It is split into words at blanks ('...' and "..." keep blanks in a
                       word) and started without a shell: no other character is special
  --sign               sign (needs --sign-cert and --sign-key, or --sign-command)
  --quiet              no progress line (it is shown only while a terminal shows
                       standard error)
  -h, --help           show this help

Before writing anything, setup.ini is checked as the installer will read it: a missing key,
a DiskSpace that is not a number followed by " MB", or a Game_Name, Publisher or GameEXEFile
that cannot name a folder or file stops the packaging with the key and the reason.
A signed file is checked after signing: a whole certificate table must follow its unchanged
bytes. Nothing in the output folder changes unless the whole release was written: files are
written under temporary names and renamed at the end. The payload must fit the installer's
buffer of 1,000,000 bytes. Exit status: 0 done, 1 packaging failed, 2 bad command line.
)";

std::optional<std::uint64_t> ParseSize(const std::string& text) {
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == 0 || digits > 12) return std::nullopt;
  std::uint64_t value = std::stoull(text.substr(0, digits));
  const std::string suffix = text.substr(digits);
  if (suffix == "k" || suffix == "K") value *= 1024;
  else if (suffix == "m" || suffix == "M") value *= 1024 * 1024;
  else if (!suffix.empty()) return std::nullopt;
  return value;
}

namespace {

// A value of at most max_digits decimal digits and nothing else, else 0 (which every option
// that reads one refuses).
int SmallNumber(const std::string& value, std::size_t max_digits) {
  if (value.empty() || value.size() > max_digits) return 0;
  if (value.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(value);
}

PackError BadArgument(const std::string& text) { return PackError(PackErrorKind::BadArguments, text); }

// What the command line has said so far. The two folders count as given once named, even empty.
struct Parsed {
  CommandLine line;
  bool have_release = false;
  bool have_output = false;
};

// An option that takes a value: its name and what the value does (`option` is the name as
// written, for the messages: -j and --jobs are one option).
struct ValueOption {
  std::string_view name;
  void (*apply)(Parsed& parsed, const std::string& option, const std::string& value);
};

void ReadVolumeSize(Parsed& parsed, const std::string&, const std::string& value) {
  const auto size = ParseSize(value);
  if (!size || *size < kMinVolumeSize || *size > kMaxVolumeSize) {
    throw BadArgument("--volume-size '" + value + "' is not a size from 16k to 2047M");
  }
  parsed.line.options.volume_size = *size;
}

void ReadMethod(Parsed& parsed, const std::string&, const std::string& value) {
  if (value != "0" && value != "1" && value != "5") throw BadArgument("--method '" + value + "' is not 0, 1 or 5");
  parsed.line.options.method = value[0] - '0';
}

void ReadSolid(Parsed& parsed, const std::string&, const std::string& value) {
  if (value != "yes" && value != "no") throw BadArgument("--solid '" + value + "' is not yes or no");
  parsed.line.options.solid = value == "yes";
}

void ReadJobs(Parsed& parsed, const std::string& option, const std::string& value) {
  const int jobs = SmallNumber(value, 3);
  if (jobs < 1 || jobs > 256) throw BadArgument(option + " '" + value + "' is not a number from 1 to 256");
  parsed.line.options.threads = static_cast<unsigned>(jobs);
}

void ReadDictionary(Parsed& parsed, const std::string&, const std::string& value) {
  const int bits = SmallNumber(value, 2);
  if (bits < 10 || bits > 22) {
    throw BadArgument("--dictionary '" + value + "' is not a size in bits from 10 to 22 (22 = 4 MiB)");
  }
  parsed.line.options.dictionary_bits = static_cast<unsigned>(bits);
}

// Plain settings: the value as it is, into one field of the options or of their signing part.
template <auto field>
void SetOption(Parsed& parsed, const std::string&, const std::string& value) {
  parsed.line.options.*field = value;
}
template <auto field>
void SetSigning(Parsed& parsed, const std::string&, const std::string& value) {
  parsed.line.options.signing.*field = value;
}

const ValueOption kValueOptions[] = {
    {"--release",
     [](Parsed& parsed, const std::string&, const std::string& value) {
       parsed.line.options.release_folder = value;
       parsed.have_release = true;
     }},
    {"--game", SetOption<&PackOptions::game_folder>},
    {"--template", SetOption<&PackOptions::template_exe>},
    {"--output",
     [](Parsed& parsed, const std::string&, const std::string& value) {
       parsed.line.options.output_folder = value;
       parsed.have_output = true;
     }},
    {"--name", SetOption<&PackOptions::archive_name>},
    {"--kit", SetOption<&PackOptions::kit_folder>},
    {"--sign-cert", SetSigning<&SigningOptions::certificate>},
    {"--sign-key", SetSigning<&SigningOptions::key>},
    {"--sign-pass-file", SetSigning<&SigningOptions::pass_file>},
    {"--timestamp", SetSigning<&SigningOptions::timestamp_url>},
    {"--sign-command", SetSigning<&SigningOptions::command>},
    {"--volume-size", ReadVolumeSize},
    {"--method", ReadMethod},
    {"--solid", ReadSolid},
    {"--jobs", ReadJobs},
    {"-j", ReadJobs},
    {"--dictionary", ReadDictionary},
};

// `init DIR`, or RELEASE_DIR OUTPUT_DIR, each folder unless given as an option.
void ReadPositional(Parsed& parsed, const std::vector<std::string>& positional) {
  if (!positional.empty() && positional.front() == "init") {
    if (positional.size() != 2) throw BadArgument("init needs one folder: orvex-pack init DIR");
    parsed.line.init = true;
    parsed.line.init_folder = positional[1];
    return;
  }
  for (const std::string& arg : positional) {
    if (!parsed.have_release) parsed.line.options.release_folder = arg, parsed.have_release = true;
    else if (!parsed.have_output) parsed.line.options.output_folder = arg, parsed.have_output = true;
    else throw BadArgument("unexpected argument '" + arg + "'");
  }
  CheckSigningArguments(parsed.line.options.signing);
  const char* missing = !parsed.have_release ? "the release folder" : !parsed.have_output ? "the output folder" : nullptr;
  if (missing) throw BadArgument(std::string("missing ") + missing);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  Parsed parsed;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.line.show_help = true;
      return parsed.line;
    }
    if (arg.rfind("--", 0) != 0 && arg != "-j") {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--quiet" || arg == "--sign") {
      (arg == "--quiet" ? parsed.line.quiet : parsed.line.options.signing.requested) = true;
      continue;
    }
    if (i + 1 >= args.size()) throw BadArgument("option " + arg + " needs a value");
    const std::string& value = args[++i];
    const auto option = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                     [&](const ValueOption& known) { return known.name == arg; });
    if (option == std::end(kValueOptions)) throw BadArgument("unknown option " + arg);
    option->apply(parsed, arg, value);
  }
  ReadPositional(parsed, positional);
  return parsed.line;
}

}  // namespace orvex::pack
