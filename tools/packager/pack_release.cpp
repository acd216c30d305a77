#include "pack_release.hpp"

#include <algorithm>
#include <optional>
#include <span>

#include "archive_building.hpp"
#include "file_bytes.hpp"
#include "kit_files.hpp"
#include "output_folder_check.hpp"
#include "pack_error.hpp"
#include "payload/payload_fields.hpp"
#include "payload/payload_image.hpp"
#include "release_description_check.hpp"
#include "release_inputs.hpp"
#include "signing.hpp"
#include "staged_output.hpp"
#include "template_image.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

std::string ArchiveNameProblem(const std::string& name) {
  if (name.empty()) return "the archive name is empty";
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return "the archive name '" + name + "' may hold only letters, digits, '-' and '_'";
  }
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // The installer passes over an archive named setup.ace when it looks for the release.
  if (lower == "setup") return "the archive cannot be called 'setup': the installer skips setup.ace";
  return "";
}

std::string ArchiveNameFor(const fs::path& release_folder) {
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(fs::absolute(release_folder, ec), ec);
  if (folder.filename().empty()) folder = folder.parent_path();
  std::string name;
  for (unsigned char c : folder.filename().string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (c >= 'A' && c <= 'Z') name += static_cast<char>(c - 'A' + 'a');
    else if (plain) name += static_cast<char>(c);
    else if (name.empty() || name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  while (!name.empty() && name.front() == '_') name.erase(name.begin());
  if (name.empty() || !ArchiveNameProblem(name).empty()) return "release";
  return name;
}

namespace {

// The kit's files: the folder given, else the installation's; nothing in a build tree.
std::optional<KitFiles> FindKit(const PackOptions& options) {
  if (!options.kit_folder.empty()) {
    std::error_code ec;
    if (!fs::is_directory(options.kit_folder, ec)) {
      throw PackError(PackErrorKind::MissingInput, "the kit folder " + options.kit_folder.string() + " does not exist");
    }
    return KitFilesIn(options.kit_folder);
  }
  if (const auto installed = InstalledKitFolder()) return KitFilesIn(*installed);
  return std::nullopt;
}

fs::path template_to_use(const PackOptions& options, const std::optional<KitFiles>& kit) {
  if (!options.template_exe.empty()) return options.template_exe;
  if (!kit) {
    throw PackError(PackErrorKind::BadArguments,
                    "no --template given, and this orvex-pack is not an installed one with a setup.exe template "
                    "(install the kit, or give --template or --kit)");
  }
  return kit->setup_template;
}

// Whether `inner` is `outer` or lies below it, after resolving "..", links and relative parts.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec);
  const fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec);
  auto [a_end, b_end] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return b_end == b.end();
}

std::uint64_t total_file_bytes(const std::vector<GameEntry>& game) {
  std::uint64_t bytes = 0;
  for (const GameEntry& entry : game) {
    std::error_code ec;
    if (!entry.is_directory) bytes += fs::file_size(entry.source, ec);
  }
  return bytes;
}

// The warnings; the errors stop the packaging here, before anything is written.
std::vector<std::string> CheckSetupIni(const fs::path& ini_path, const std::vector<GameEntry>& game) {
  const std::vector<std::uint8_t> ini = ReadFileBytes(ini_path);
  DescriptionFindings found = CheckReleaseDescription(
      std::string_view(reinterpret_cast<const char*>(ini.data()), ini.size()), game, total_file_bytes(game));
  if (!found.errors.empty()) {
    std::string message = ini_path.string() + " would not work in the installer:";
    for (const std::string& error : found.errors) message += "\n  " + error;
    throw PackError(PackErrorKind::BadInput, message);
  }
  return found.warnings;
}

// Game_Name of setup.ini (CheckSetupIni made sure it is there), for the signatures' descriptions.
std::string GameNameOf(const fs::path& ini_path) {
  const std::vector<std::uint8_t> ini = ReadFileBytes(ini_path);
  return ReleaseInfoValue(std::string_view(reinterpret_cast<const char*>(ini.data()), ini.size()), "Game_Name")
      .value_or("");
}

}  // namespace

PackReport PackRelease(const PackOptions& options) {
  PackReport report;
  report.archive_name = options.archive_name.empty() ? ArchiveNameFor(options.release_folder) : options.archive_name;
  if (const std::string problem = ArchiveNameProblem(report.archive_name); !problem.empty()) {
    throw PackError(PackErrorKind::BadArguments, problem);
  }
  const std::optional<KitFiles> kit = FindKit(options);
  const fs::path template_exe = template_to_use(options, kit);
  const ReleaseInputs inputs = FindReleaseInputs(options.release_folder, options.game_folder, kit ? &*kit : nullptr);
  // The next run would pack this run's setup.exe and volumes into the game.
  if (IsWithin(options.output_folder, inputs.game_folder)) {
    throw PackError(PackErrorKind::BadArguments,
                    "the output folder " + options.output_folder.string() +
                        " lies inside the game folder " + inputs.game_folder.string());
  }
  const std::vector<GameEntry> game = ListGameEntries(inputs.game_folder);
  report.warnings = CheckSetupIni(inputs.payload.front().source, game);
  TemplateImage image = LoadTemplateImage(template_exe);
  const std::vector<std::uint8_t> nfo = ReadFileBytes(inputs.nfo);
  const OutputFolderPlan plan = CheckOutputFolder(options.output_folder, report.archive_name);
  CheckSigningTools(options.signing);

  report.notes = image.notes;
  for (const std::string& name : inputs.from_kit) {
    report.notes.push_back(name + " from the kit (" + kit->folder.string() + ")");
  }

  StagedOutput output(options.output_folder);
  const std::string game_name = GameNameOf(inputs.payload.front().source);
  std::vector<PayloadFile> payload_files = inputs.payload;
  if (options.signing.enabled()) {
    // The uninstaller travels compressed inside the payload, where no later signing reaches it.
    for (PayloadFile& file : payload_files) {
      if (file.stored_name != "UnInstall.exe") continue;
      const fs::path signed_copy = output.scratch("UnInstall.exe");
      SignFile(options.signing, file.source, signed_copy, game_name + " Uninstall", "UnInstall.exe");
      file.source = signed_copy;
      report.signed_files.push_back("UnInstall.exe");
    }
  }
  const std::vector<std::uint8_t> payload = BuildPayloadArchive(payload_files);
  report.image_size = image.bytes.size();
  report.payload_length = payload.size();
  const auto layout =
      payload::CheckPackagedLayout(report.image_size, report.image_size, report.payload_length);
  if (layout != payload::LayoutError::None) {
    throw PackError(PackErrorKind::LayoutRefused,
                    "cannot package " + template_exe.string() + ": " +
                        payload::describe(layout, report.image_size, report.payload_length));
  }
  payload::WriteFields(image.bytes, image.fields, report.image_size, report.payload_length);

  const std::span<const std::uint8_t> setup_parts[] = {image.bytes, payload};
  const fs::path setup_exe = output.stage("setup.exe");
  WriteFileBytes(setup_exe, setup_parts);
  if (options.signing.enabled()) {
    // After the payload: the signature covers it, and the certificate table follows it.
    const fs::path signed_copy = output.scratch("setup.exe");
    SignFile(options.signing, setup_exe, signed_copy, game_name + " Setup", "setup.exe");
    std::error_code ec;
    fs::rename(signed_copy, setup_exe, ec);
    if (ec) {
      throw PackError(PackErrorKind::OutputNotWritable,
                      "cannot rename " + signed_copy.string() + " to " + setup_exe.string() + ": " + ec.message());
    }
    report.signed_files.push_back("setup.exe");
  }
  report.written.push_back("setup.exe");
  if (options.progress) options.progress->SetTotal(total_file_bytes(game));
  for (const std::string& volume :
       WriteReleaseArchive(game, report.archive_name, options, output)) {
    report.written.push_back(volume);
  }
  const std::span<const std::uint8_t> nfo_parts[] = {nfo};
  WriteFileBytes(output.stage("orvex.nfo"), nfo_parts);
  report.written.push_back("orvex.nfo");
  if (options.progress) options.progress->Clear();
  output.commit();

  for (const std::string& note : RemoveStaleVolumes(plan, report.written)) {
    report.notes.push_back(note);
  }
  return report;
}

}  // namespace orvex::pack
