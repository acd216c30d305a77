// orvex-demo-gen: writes the demo release folder that orvex-pack packages (see --help).
#include <cstdio>
#include <exception>
#include <string>

#include "demo_release_folder.hpp"

namespace {

const char kUsage[] = R"(Usage: orvex-demo-gen --output DIR --game-exe FILE --uninstaller FILE --tunes DIR

Writes a demo release folder for orvex-pack: a generated game of a few hundred files
(DIR/game, with FILE as game.exe), setup.ini, orvex.nfo, the three tunes
setup_1.mod .. setup_3.mod copied from the tunes folder, and UnInstall.exe.
The content is the same on every run. DIR must be empty or written by this tool before:
it is emptied first.
)";

}  // namespace

int main(int argc, char** argv) {
  orvex::demo::DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "orvex-demo-gen: error: %s needs a value\n%s", arg.c_str(), kUsage);
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--output") options.output = value;
    else if (arg == "--game-exe") options.game_exe = value;
    else if (arg == "--uninstaller") options.uninstaller = value;
    else if (arg == "--tunes") options.tunes = value;
    else {
      std::fprintf(stderr, "orvex-demo-gen: error: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (options.output.empty() || options.game_exe.empty() || options.uninstaller.empty() ||
      options.tunes.empty()) {
    std::fprintf(stderr, "orvex-demo-gen: error: --output, --game-exe, --uninstaller and --tunes are all needed\n%s", kUsage);
    return 2;
  }
  try {
    const auto summary = orvex::demo::MakeDemoReleaseFolder(options);
    std::printf("demo release folder %s: %zu game files, %s\n", options.output.string().c_str(),
                summary.file_count, summary.disk_space.c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvex-demo-gen: error: %s\n", error.what());
    return 1;
  }
}
