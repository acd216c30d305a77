#include "rules/archive_discovery.hpp"

#include "rules/text_1252.hpp"

namespace orvex::rules {

bool MatchesAceMask(std::string_view name) { return EndsWithIgnoringCase(name, ".ace"); }

bool MatchesVolumeMask(std::string_view name, std::string_view stem) {
  return StartsWithIgnoringCase(name, stem) && StartsWithIgnoringCase(name.substr(stem.size()), ".c");
}

std::string ArchiveStemOf(std::string_view archive_name) {
  return std::string(archive_name.substr(0, archive_name.size() < 4 ? 0 : archive_name.size() - 4));
}

ArchiveDiscovery FindArchive(std::string_view installer_dir, std::span<const std::string> listing) {
  const std::string* first = nullptr;
  const std::string* second = nullptr;
  for (const std::string& name : listing) {
    if (!MatchesAceMask(name)) continue;
    if (first == nullptr) {
      first = &name;
    } else {
      second = &name;
      break;
    }
  }
  if (first == nullptr) return {ArchiveSearch::NoArchive, {}, {}};
  const std::string* taken = EqualsIgnoringCase(*first, "setup.ace") ? second : first;
  if (taken == nullptr) return {ArchiveSearch::OnlySetupArchive, {}, {}};
  return {ArchiveSearch::Found, std::string(installer_dir) + *taken, ArchiveStemOf(*taken)};
}

Message ArchiveNotFoundMessage() {
  return {"Archive to unpack cannot be found!", "Fatal Error", MessageIcon::Warning};
}

bool IsAcePath(std::string_view archive_path) { return EndsWithIgnoringCase(archive_path, "ace"); }

VolumeCountResult CountVolumes(std::string_view archive_path, std::string_view archive_stem,
                               std::span<const std::string> listing) {
  if (!IsAcePath(archive_path)) return {false, 0};
  std::int32_t count = 1;  // the .ace file itself
  for (const std::string& name : listing) {
    if (MatchesVolumeMask(name, archive_stem)) ++count;
  }
  return {true, count};
}

}  // namespace orvex::rules
