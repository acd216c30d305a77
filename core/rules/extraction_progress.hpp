#pragma once
// The Copying Files page's arithmetic while the archive is extracted: the per-file bar follows
// the library's data reports for the current entry, the total bar each volume the library moves
// on to. Both bars show whole percent 0..100; values are rounded to the nearest integer with
// halves going to the even neighbour (12.5 shows 12, 66.5 shows 66, 67.5 shows 68).

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/message.hpp"

namespace orvex::rules {

// percent rounded half to even and clamped to the bars' 0..100 (NaN shows 0).
int BarPosition(double percent);

// The total bar for volumes_done of volume_count, from the exact ratio: 1 of 8 is 12, 2 of 3 is
// 67. With no volumes counted (nothing matched the archive's name) it shows 0, not a division by
// zero; more volumes announced than counted show 100.
int TotalBarPosition(std::int32_t volumes_done, std::int32_t volume_count);

// State of one extraction run. One run per program life: VolumesDone is never reset.
class ExtractionProgress {
 public:
  explicit ExtractionProgress(std::int32_t volume_count) : volume_count_(volume_count) {}

  // A new entry's header: CurFileSize := its unpacked size, CurFileProgress := 0. The per-file
  // bar is then 0.
  void BeginEntry(std::int32_t unpacked_size);

  // size more bytes of the current entry were unpacked; returns the per-file bar. The percent is
  // accumulated in floating point (size / CurFileSize * 100 per report). An entry of size 0 has
  // no fraction to show: any data reported for it shows 100, the whole entry being done.
  int OnData(std::int64_t size);

  // The library moves on to another volume; returns the total bar.
  int OnVolume();

  std::int32_t CurFileSize() const { return cur_file_size_; }
  double CurFileProgress() const { return cur_file_progress_; }
  std::int32_t VolumesDone() const { return volumes_done_; }
  std::int32_t VolumeCount() const { return volume_count_; }

 private:
  std::int32_t volume_count_;
  std::int32_t cur_file_size_ = 0;
  double cur_file_progress_ = 0;
  std::int32_t volumes_done_ = 0;
};

// The page's two labels. The archive label names the volume being read by its file name only.
// The file label shows an entry's stored path (folders included) when its header is read, and
// its bare file name once its data comes: it changes while the entry is extracted.
std::string_view ArchiveLabelText(std::string_view volume_path);
std::string_view FileLabelAtHeader(std::string_view entry_name);
std::string_view FileLabelOnData(std::string_view entry_name);

// A failed extraction of an entry stops the run only when the entry has data: a nonzero result
// for an entry of unpacked size 0 (a directory entry, say) is passed over.
bool StopsRun(std::int32_t extract_result, std::int32_t cur_file_size);

// What the volume callback does for the library's mode.
enum class VolumeEvent {
  Advance,  // mode 1: label := file-name part of the path, total bar moves; go on (1)
  Missing,  // mode 0: MissingVolumeMessage; stop the library (0)
  Ignore,   // any other mode: nothing shown, go on (1); an unknown notice never stops a run
};
VolumeEvent VolumeEventOf(std::int32_t mode);
// The callback's result for the library: 0 stops it.
std::int32_t VolumeCallbackResult(VolumeEvent event);

// "Can't find file " + path + ".\rProcess stopped...", caption "Error", error icon.
Message MissingVolumeMessage(std::string_view volume_path);

// The data callback's result: go on (1) unless the user's cancel request is set (0 stops the
// library, and the entry's result then reads "Installation Aborted").
std::int32_t DataCallbackResult(bool cancel_requested);

}  // namespace orvex::rules
