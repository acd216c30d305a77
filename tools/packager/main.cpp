// orvex-pack: packages a game release for the installer (see --help).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "pack_error.hpp"
#include "kit_files.hpp"
#include "pack_release.hpp"
#include "progress_line.hpp"
#include "release_template.hpp"

int main(int argc, char** argv) {
  using namespace orvex::pack;
  try {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.show_help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (line.init) {
      const std::optional<std::filesystem::path> kit =
          line.options.kit_folder.empty() ? InstalledKitFolder() : std::optional(line.options.kit_folder);
      if (!kit) {
        throw PackError(PackErrorKind::BadArguments,
                        "this orvex-pack is not an installed one, so it has no tunes to copy: give --kit DIR");
      }
      std::printf("wrote to %s:", line.init_folder.string().c_str());
      for (const std::string& name : WriteReleaseTemplate(line.init_folder, KitFilesIn(*kit))) {
        std::printf(" %s", name.c_str());
      }
      std::printf("\nNext: put the game's files into %s, edit setup.ini and orvex.nfo, then run\n"
                  "  orvex-pack %s OUTPUT_DIR\n"
                  "To sign UnInstall.exe and setup.exe, add --sign-cert CERT --sign-key KEY (osslsigncode)\n"
                  "or --sign-command \"TEMPLATE with {file}\" (see orvex-pack --help).\n",
                  (line.init_folder / "game").string().c_str(), line.init_folder.string().c_str());
      return 0;
    }
    orvex::progress::ProgressLine progress(stderr, orvex::progress::StderrShowsProgress(line.quiet));
    PackOptions options = line.options;
    options.progress = &progress;
    const PackReport report = PackRelease(options);
    progress.Clear();
    for (const std::string& note : report.notes) std::printf("note: %s\n", note.c_str());
    for (const std::string& warning : report.warnings) {
      std::fprintf(stderr, "orvex-pack: warning: %s\n", warning.c_str());
    }
    std::printf("setup.exe: program image %llu bytes, payload %llu bytes\n",
                static_cast<unsigned long long>(report.image_size),
                static_cast<unsigned long long>(report.payload_length));
    for (const std::string& file : report.signed_files) std::printf("signed: %s\n", file.c_str());
    std::printf("wrote to %s (release archive %s):", line.options.output_folder.string().c_str(),
                report.archive_name.c_str());
    for (const std::string& file : report.written) std::printf(" %s", file.c_str());
    std::printf("\n");
    return 0;
  } catch (const PackError& error) {
    std::fprintf(stderr, "orvex-pack: error: %s\n", error.what());
    if (error.kind() == PackErrorKind::BadArguments) {
      std::fprintf(stderr, "Try 'orvex-pack --help'.\n");
      return 2;
    }
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvex-pack: error: %s\n", error.what());
    return 1;
  }
}
