// The strongest compressor: the input is taken in segments of 64 KiB; with filters on, each
// segment gets the filter filter_chooser.hpp picks for it, within what archives of the original
// tools show (BLOCKED_GRAMMAR.md): x86 code is filtered in place, each EXE region ending a
// little before its segment where no E8/E9 byte is near, and LZ77 taking the rest; tables are
// DELTA-filtered in place (one DELTA block per segment); an entry whose first segment is 16-bit
// samples is coded by the SOUND coder from its first byte to its last (its bytes still stay in
// the window for later copies). The segment's matches come from a binary-tree match finder over the
// whole dictionary; the optimal parser then prices every way to code it under the code
// tables of the segment before, parses again under the tables of its own first parse, and the
// tokens go out in blocks split where separate tables pay.
//
// With filters on, entries use the blocked method (segments the filter takes become regions
// of their own after a mode switch); without, the LZ77 method that every reader handles.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "bit_writer.hpp"
#include "block_coder.hpp"
#include "entry_encoder.hpp"
#include "match_finder.hpp"
#include "optimal_parser.hpp"
#include "sound_encoder.hpp"

namespace orvex::ace {

class StrongEncoder final : public EntryEncoder {
 public:
  StrongEncoder(unsigned dictionary_bits, bool filters);

  void BeginEntry(bool keep_history, std::uint64_t size) override;
  Result Feed(std::span<const std::uint8_t> data, const Output& out) override;
  Result EndEntry(const Output& out) override;

 private:
  struct Segment {
    std::size_t end;       // window index after its last byte
    std::uint8_t mode;     // the blocked method's sub-mode number
    unsigned delta_dist;   // DELTA only
    bool ends_entry;
  };
  struct SoundRegion {
    int mode;
    std::vector<SoundSymbol> symbols;
  };

  Result Compress(bool final, const Output& out);
  void FilterSegments(bool final);
  void AddSegment(std::size_t size, std::uint8_t mode, unsigned delta_dist, bool final);
  LzToken SwitchTo(const Segment& segment) const;
  void WriteSoundRegion(BitWriter& out, const LzToken& mode_switch);
  void ParseSegment(const Segment& segment);
  void FindMatches(std::size_t end);
  void Slide();
  Result WriteBlocks(bool final, const Output& out);

  std::size_t dict_size_;
  bool filters_;
  std::vector<std::uint8_t> window_;
  MatchFinder finder_;
  OptimalParser parser_;
  BlockCoder coder_;
  SymbolCosts costs_;
  bool default_costs_ = true;  // costs_ are the defaults, not tables of bytes already parsed
  RecentDistances recent_;
  RunMatches run_matches_;
  std::vector<MatchFinder::Match> scratch_;
  std::vector<LzToken> tokens_;  // parsed, not yet written
  std::vector<LzToken> first_pass_;
  std::vector<Segment> segments_;  // filtered, not yet parsed
  std::deque<SoundRegion> sound_regions_;  // coded, waiting for their mode switch to be written
  std::uint64_t entry_size_ = 0;
  bool sound_entry_ = false;               // the whole entry is one SOUND_16 region
  std::vector<std::uint8_t> sound_bytes_;  // its bytes so far: the region is coded at its end
  BitWriter bits_;
  std::size_t pos_ = 0;            // next byte to parse
  std::size_t filtered_end_ = 0;   // bytes before it are final (filtered or not)
  std::size_t end_ = 0;            // bytes valid in window_
  std::size_t history_begin_ = 0;  // oldest index a copy may refer to
  std::int64_t entry_base_ = 0;    // window index of the entry's first byte (may be negative)
  std::uint8_t mode_ = 0;             // sub-mode the reader is in after the tokens so far
  std::uint8_t delta_previous_ = 0;   // the DELTA running byte, carried across blocks
};

}  // namespace orvex::ace
