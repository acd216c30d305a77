#include "ansi/page_markers.hpp"

#include <algorithm>
#include <utility>

namespace orvex::ansi {

std::string PageMarker(int page) {
  std::string marker{kPageMarkerLead};
  marker += std::to_string(page);
  marker.append(36, '-');
  return marker;
}

int InsertPageMarkers(TextLines& lines) {
  const int markers = static_cast<int>(lines.size() / kLinesPerPage) + 1;
  // Built into a new list in one pass: inserting into the middle of a long text marker by
  // marker would move the whole tail each time.
  TextLines paged;
  paged.reserve(lines.size() + static_cast<std::size_t>(markers));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % kLinesPerPage == 0) paged.push_back(PageMarker(static_cast<int>(i / kLinesPerPage) + 1));
    paged.push_back(lines[i]);
  }
  if (lines.size() % kLinesPerPage == 0) paged.push_back(PageMarker(markers));
  lines = std::move(paged);
  return markers;
}

int RemovePageMarkers(TextLines& lines) {
  const auto is_marker = [](const std::string& line) {
    return line.find(kPageMarkerLead) != std::string::npos;
  };
  const auto removed = std::erase_if(lines, is_marker);
  return static_cast<int>(removed);
}

}  // namespace orvex::ansi
