// orvex-pecheck: checks a Windows file we ship without running it (see shipped_file_check.hpp).
//
//   orvex-pecheck --version 0.1.0.0 --product NAME [--name FILE_NAME] [--payload] [--signed]
//                 [--embedded TYPE/NAME=FILE_NAME]... [--max-size BYTES] [--max-payload BYTES] FILE
//
// Prints what it found, then one line per problem. Exit status: 0 right, 1 problems, 2 the
// command line or the file could not be read.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shipped_file_check.hpp"

namespace {

constexpr const char* kUsage =
    "usage: orvex-pecheck --version V --product NAME [--name FILE_NAME] [--payload] [--signed]\n"
    "                     [--embedded TYPE/NAME=FILE_NAME]... [--max-size BYTES] [--max-payload BYTES] FILE\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "orvex-pecheck: %s\n%s", why.c_str(), kUsage);
  return 2;
}

struct Arguments {
  orvex::pecheck::ShippedFileExpectation expected;
  std::string path;
};

// The command line, or nothing with `why` saying what is wrong with it.
std::optional<Arguments> ParseArguments(int argc, char** argv, std::string& why) {
  using namespace orvex::pecheck;
  Arguments args;
  ShippedFileExpectation& expected = args.expected;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const auto fail = [&](std::string text) -> std::optional<Arguments> {
      why = std::move(text);
      return std::nullopt;
    };
    if (arg == "--version" || arg == "--product" || arg == "--name" || arg == "--embedded" || arg == "--max-size" ||
        arg == "--max-payload") {
      const char* v = value();
      if (!v) return fail(arg + " needs a value");
      if (arg == "--version") expected.version = v;
      if (arg == "--product") expected.product_name = v;
      if (arg == "--name") expected.original_name = v;
      if (arg == "--max-size" || arg == "--max-payload") {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(v, &end, 10);
        if (*v == '\0' || *end != '\0' || n == 0) return fail(arg + " wants a number of bytes, not " + v);
        (arg == "--max-size" ? expected.max_file_size : expected.max_payload_size) = n;
      }
      if (arg == "--embedded") {
        const std::string embedded = v;
        const auto slash = embedded.find('/'), equals = embedded.find('=');
        if (slash == std::string::npos || equals == std::string::npos || equals < slash) {
          return fail("--embedded wants TYPE/NAME=FILE_NAME, not " + embedded);
        }
        expected.embedded.push_back({ParseResourceKey(embedded.substr(0, slash)),
                                     ParseResourceKey(embedded.substr(slash + 1, equals - slash - 1)),
                                     embedded.substr(equals + 1)});
      }
    } else if (arg == "--payload") {
      expected.payload = true;
    } else if (arg == "--signed") {
      expected.signed_file = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option " + arg);
    } else if (args.path.empty()) {
      args.path = arg;
    } else {
      return fail("one file at a time");
    }
  }
  if (args.path.empty() || expected.version.empty() || expected.product_name.empty()) {
    why = "FILE, --version and --product are required";
    return std::nullopt;
  }
  if (expected.original_name.empty()) expected.original_name = std::filesystem::path(args.path).filename().string();
  return args;
}

// Reads the file, checks it and prints what was found: the exit status.
int CheckFile(const Arguments& args) {
  const std::string shown = std::filesystem::path(args.path).filename().string();
  std::ifstream in(args.path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open %s\n", shown.c_str(), args.path.c_str());
    return 2;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const orvex::pecheck::CheckReport report = orvex::pecheck::CheckShippedFile(bytes, args.expected);
  for (const std::string& fact : report.facts) std::printf("%s: %s\n", shown.c_str(), fact.c_str());
  for (const std::string& problem : report.problems) std::printf("%s: PROBLEM: %s\n", shown.c_str(), problem.c_str());
  if (!report.problems.empty()) return 1;
  std::printf("%s: right (%zu bytes)\n", shown.c_str(), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  const std::optional<Arguments> args = ParseArguments(argc, argv, why);
  return args ? CheckFile(*args) : usage(why);
}
