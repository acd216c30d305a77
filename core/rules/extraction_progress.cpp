#include "rules/extraction_progress.hpp"

#include <algorithm>
#include <cmath>

#include "rules/paths.hpp"

namespace orvex::rules {

int BarPosition(double percent) {
  if (std::isnan(percent)) return 0;
  // Clamp before converting: a run of oversized reports must not overflow the integer.
  const double bounded = std::clamp(percent, -1.0, 101.0);
  const double rounded = std::nearbyint(bounded);  // the default mode rounds halves to even
  return std::clamp(static_cast<int>(rounded), 0, 100);
}

int TotalBarPosition(std::int32_t volumes_done, std::int32_t volume_count) {
  if (volume_count <= 0) return 0;
  // 100 * done / count rounded half to even, in integers so that exact halves stay exact.
  const std::int64_t numerator = std::int64_t{100} * volumes_done;
  std::int64_t quotient = numerator / volume_count;
  const std::int64_t twice_remainder = 2 * (numerator % volume_count);
  if (twice_remainder > volume_count || (twice_remainder == volume_count && quotient % 2 != 0)) {
    ++quotient;
  }
  return static_cast<int>(std::clamp<std::int64_t>(quotient, 0, 100));
}

void ExtractionProgress::BeginEntry(std::int32_t unpacked_size) {
  cur_file_size_ = unpacked_size;
  cur_file_progress_ = 0;
}

int ExtractionProgress::OnData(std::int64_t size) {
  if (cur_file_size_ == 0) {
    cur_file_progress_ = 100;
  } else {
    cur_file_progress_ += static_cast<double>(size) / cur_file_size_ * 100;
  }
  return BarPosition(cur_file_progress_);
}

int ExtractionProgress::OnVolume() {
  ++volumes_done_;
  return TotalBarPosition(volumes_done_, volume_count_);
}

std::string_view ArchiveLabelText(std::string_view volume_path) {
  return FileNamePart(volume_path);
}

std::string_view FileLabelAtHeader(std::string_view entry_name) { return entry_name; }

std::string_view FileLabelOnData(std::string_view entry_name) { return FileNamePart(entry_name); }

bool StopsRun(std::int32_t extract_result, std::int32_t cur_file_size) {
  return extract_result != 0 && cur_file_size != 0;
}

VolumeEvent VolumeEventOf(std::int32_t mode) {
  switch (mode) {
    case 1: return VolumeEvent::Advance;
    case 0: return VolumeEvent::Missing;
    default: return VolumeEvent::Ignore;
  }
}

std::int32_t VolumeCallbackResult(VolumeEvent event) { return event == VolumeEvent::Missing ? 0 : 1; }

Message MissingVolumeMessage(std::string_view volume_path) {
  std::string text = "Can't find file ";
  text += volume_path;
  text += ".\rProcess stopped...";
  return {text, "Error", MessageIcon::Error};
}

std::int32_t DataCallbackResult(bool cancel_requested) { return cancel_requested ? 0 : 1; }

}  // namespace orvex::rules
