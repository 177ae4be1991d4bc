#pragma once
// The result record for the course menu (the block file itself: frame/record_file.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program.h"

namespace frame {

// The four lines of the record without their line ends: exercise name (trailing blanks kept),
// "ELAPSED TIME = " and the elapsed time, the result with one decimal, "printout".
std::vector<std::string> record_lines(const FrameState& state, double result);

// The bytes of the record: each line followed by 0Ah 0Dh (line feed before carriage return).
std::string record_bytes(const std::vector<std::string>& lines);

// Where the bytes land in the parent's 64 KiB segment: from the low 16 bits of the write
// position on, wrapping from offset FFFFh to 0 as a segment's offset does (a block at offset
// 65530 gets its record at 10). One piece, or two when the record runs past the segment's end.
struct SegmentPiece {
  std::size_t offset;
  std::string_view bytes;
};
std::vector<SegmentPiece> segment_pieces(std::int32_t write_position, std::string_view bytes);

}  // namespace frame
