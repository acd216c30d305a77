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

}  // namespace

int main(int argc, char** argv) {
  using namespace orvex::pecheck;
  ShippedFileExpectation expected;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--version" || arg == "--product" || arg == "--name" || arg == "--embedded" || arg == "--max-size" ||
        arg == "--max-payload") {
      const char* v = value();
      if (!v) return usage(arg + " needs a value");
      if (arg == "--version") expected.version = v;
      if (arg == "--product") expected.product_name = v;
      if (arg == "--name") expected.original_name = v;
      if (arg == "--max-size" || arg == "--max-payload") {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(v, &end, 10);
        if (*v == '\0' || *end != '\0' || n == 0) return usage(arg + " wants a number of bytes, not " + v);
        (arg == "--max-size" ? expected.max_file_size : expected.max_payload_size) = n;
      }
      if (arg == "--embedded") {
        const std::string embedded = v;
        const auto slash = embedded.find('/'), equals = embedded.find('=');
        if (slash == std::string::npos || equals == std::string::npos || equals < slash) {
          return usage("--embedded wants TYPE/NAME=FILE_NAME, not " + embedded);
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
      return usage("unknown option " + arg);
    } else if (path.empty()) {
      path = arg;
    } else {
      return usage("one file at a time");
    }
  }
  if (path.empty() || expected.version.empty() || expected.product_name.empty()) {
    return usage("FILE, --version and --product are required");
  }
  const std::string shown = std::filesystem::path(path).filename().string();
  if (expected.original_name.empty()) expected.original_name = shown;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open %s\n", shown.c_str(), path.c_str());
    return 2;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const CheckReport report = CheckShippedFile(bytes, expected);
  for (const std::string& fact : report.facts) std::printf("%s: %s\n", shown.c_str(), fact.c_str());
  for (const std::string& problem : report.problems) std::printf("%s: PROBLEM: %s\n", shown.c_str(), problem.c_str());
  if (!report.problems.empty()) return 1;
  std::printf("%s: right (%zu bytes)\n", shown.c_str(), bytes.size());
  return 0;
}
