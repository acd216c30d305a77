// The names of an archive's volumes: volume 0 is the first volume's own name ("X.ace"), then
// "X.c00" ... "X.c99", "X.100", "X.101", ... The continuation letter is upper case when the
// first volume's extension has no lower-case letter (".ACE" gives ".C00", ".Ace" and ".ace" give
// ".c00"), as the archiver names a set made under DOS. One rule for the codec's files and for the
// extractor library.
#pragma once

#include <string>
#include <string_view>

namespace orvex::ace {

// True when the set's continuations are named in upper case (see above).
bool UpperCaseVolumeSet(std::string_view first_volume);

// The name of volume `index` with the continuation letter in the case asked for. `first_volume`
// may lie in a folder, named with either separator; only the extension of its file name changes.
std::string VolumeName(std::string_view first_volume, unsigned index, bool upper);
inline std::string VolumeName(std::string_view first_volume, unsigned index) {
  return VolumeName(first_volume, index, UpperCaseVolumeSet(first_volume));
}

}  // namespace orvex::ace
