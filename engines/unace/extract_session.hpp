// One open archive of the extractor: walks the entries with the ACE reader and extracts,
// tests or skips each one, answering with the extractor's result numbers (result_codes.hpp).
// The DLL's C functions are a thin layer over this class; acetool's native build uses it
// directly, so both behave the same. Portable: files go through OutputTree and VolumeSet.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ace_reader.hpp"
#include "output_tree.hpp"
#include "result_codes.hpp"
#include "safe_name.hpp"

namespace orvex::unace {

// The caller's callbacks; both return false to stop the extractor.
class SessionCallbacks {
 public:
  virtual ~SessionCallbacks() = default;
  // mode 1: the extractor starts reading this volume; mode 0: the volume cannot be found.
  virtual bool OnVolume(const std::string& path, int mode) = 0;
  // A report of the current entry's data (data_reports.hpp) has been written or verified.
  virtual bool OnData(std::span<const std::uint8_t> piece) = 0;
};

class ExtractSession {
 public:
  // Opens the archive held by `volumes`. `callbacks` is borrowed (may be null) and must outlive
  // the session. Returns an open code; `out` is set only on kOpened.
  static int Open(std::unique_ptr<ace::VolumeSet> volumes, std::unique_ptr<OutputTree> output,
                  SessionCallbacks* callbacks, std::unique_ptr<ExtractSession>& out);
  // Closing before the end (a failed or cancelled run) still stamps the directories made so far.
  ~ExtractSession();

  // Moves to the next entry: kNextEntry, kEndOfArchive, or an error code. At the end of the
  // archive the extracted directories take their recorded times and attributes.
  int ReadHeader();
  // The entry of the last successful ReadHeader.
  const ace::EntryInfo& Entry() const { return entry_; }

  // Processes the current entry once; for extract, `destination` is the directory (a trailing
  // separator is optional; empty means the current directory).
  int Process(Operation operation, const std::string& destination);
  // Why the last extract refused the entry's name (NameVerdict::Safe when it did not); a path
  // that passes a link below the destination is refused as PassesLink.
  ace::NameVerdict LastRefusal() const { return last_refusal_; }

 private:
  class Observer;
  class DataSink;
  ExtractSession();
  int Extract(const std::string& destination);
  int ExtractFile(const TreePlace& folder, const std::string& final_name);
  std::string TemporaryNameIn(const TreePlace& folder, const std::string& final_name, unsigned& attempt) const;
  EntryStamp Stamp() const { return {entry_.dos_time, entry_.attributes}; }
  void StampDirectories();

  std::unique_ptr<ace::VolumeSet> volumes_;
  std::unique_ptr<OutputTree> output_;
  SessionCallbacks* callbacks_ = nullptr;
  std::unique_ptr<Observer> observer_;
  std::unique_ptr<ace::Reader> reader_;
  ace::EntryInfo entry_;
  bool entry_pending_ = false;  // ReadHeader succeeded and Process has not run yet
  bool stopped_ = false;        // the volume callback asked to stop
  ace::NameVerdict last_refusal_ = ace::NameVerdict::Safe;
  // Directory entries extracted so far, stamped only once nothing more is written into them
  // (every file written into a directory changes its time).
  std::map<std::pair<std::string, std::vector<std::string>>, EntryStamp> directories_;
  // The names this run has given files and folders, folder by folder (the destination, the
  // components and the name, ASCII letters folded): a later entry's temporary name must not be
  // one of them, or making it would remove a member already extracted or fail on a folder.
  std::set<std::vector<std::string>> taken_names_;
  void NoteFolders(const TreePlace& folder);
};

}  // namespace orvex::unace
