// Page markers: with page display on, the view shows a marker line before every 44 lines of text.
//
// Markers are ordinary lines of the text: they are drawn, scrolled and counted like the document's
// own lines, and a host reading the lines sees them. They are found again by their leading text.
#pragma once

#include <string>
#include <string_view>

#include "ansi/text_lines.hpp"

namespace orvex::ansi {

inline constexpr int kLinesPerPage = 44;

// Every line containing this text counts as a page marker when markers are removed.
inline constexpr std::string_view kPageMarkerLead = "------------------------------ Page ";

// The marker of page `page` (counted from 1): the lead, the number, 36 hyphens.
std::string PageMarker(int page);

// Inserts a marker before every 44 lines: marker, 44 lines, marker, 44 lines, ..., the last
// marker followed by the remaining lines (or ending the text when the count is a multiple of 44;
// an empty text gets one marker). Returns the number of markers, the view's PageCount.
// Linear in the number of lines. On failure (std::bad_alloc) `lines` is left unchanged.
int InsertPageMarkers(TextLines& lines);

// Deletes every line that contains the marker lead anywhere, a document line that happens to
// contain it included. Returns the number of lines deleted. The view's PageCount becomes 0.
int RemovePageMarkers(TextLines& lines);

// The view's messages when inserting or removing markers fails.
inline constexpr std::string_view kCantInsertPageMarker = "Can`t insert page marker !";
inline constexpr std::string_view kCantRemovePageMarker = "Can`t remove page marker !";

}  // namespace orvex::ansi
