#include "staged_output.hpp"

#include <cstdio>
#include <unistd.h>

#include "file_bytes.hpp"
#include "pack_error.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

StagedOutput::StagedOutput(fs::path folder)
    : folder_(std::move(folder)), prefix_(".orvex-pack-" + std::to_string(::getpid()) + "-") {
  try {
    PrepareFolder();
  } catch (...) {
    RemoveCreatedFolders();  // a throwing constructor gets no destructor call
    throw;
  }
}

void StagedOutput::PrepareFolder() {
  std::error_code ec;
  if (!fs::exists(folder_, ec)) {
    for (fs::path level = folder_; !level.empty() && !fs::exists(level, ec);
         level = level.parent_path()) {
      created_levels_.push_back(level);  // deepest first
      if (level == level.parent_path()) break;
    }
    fs::create_directories(folder_, ec);
    if (ec) {
      throw PackError(PackErrorKind::OutputNotWritable,
                      "cannot create the output folder " + folder_.string() + ": " + ec.message());
    }
  } else if (!fs::is_directory(folder_, ec)) {
    throw PackError(PackErrorKind::OutputNotWritable,
                    "the output path " + folder_.string() + " is not a folder");
  }
  // Find out now, before minutes of compression, whether files can be created here.
  const fs::path probe = stage("write-test");
  entries_.pop_back();
  try {
    WriteFileBytes(probe, {});
  } catch (const PackError& error) {
    throw PackError(PackErrorKind::OutputNotWritable,
                    "cannot write in the output folder " + folder_.string() + " (" + error.what() + ")");
  }
  fs::remove(probe, ec);
}

void StagedOutput::RemoveCreatedFolders() {
  std::error_code ec;
  for (const fs::path& level : created_levels_) fs::remove(level, ec);  // only when empty
}

StagedOutput::~StagedOutput() {
  std::error_code ec;
  for (const fs::path& file : scratch_) fs::remove(file, ec);
  if (committed_) return;
  for (const Entry& entry : entries_) fs::remove(entry.temporary, ec);
  RemoveCreatedFolders();
}

fs::path StagedOutput::stage(const std::string& final_name) {
  entries_.push_back({folder_ / (prefix_ + final_name + ".part"), folder_ / final_name});
  return entries_.back().temporary;
}

fs::path StagedOutput::scratch(const std::string& name) {
  scratch_.push_back(folder_ / (prefix_ + "scratch-" + name));
  return scratch_.back();
}

void StagedOutput::commit() {
  for (const Entry& entry : entries_) {
    std::error_code ec;
    fs::rename(entry.temporary, entry.final_path, ec);
    if (ec) {
      throw PackError(PackErrorKind::OutputNotWritable,
                      "cannot rename " + entry.temporary.string() + " to " +
                          entry.final_path.string() + ": " + ec.message());
    }
  }
  committed_ = true;
}

}  // namespace orvex::pack
