/*
 * Turns the end of a run into the record that the course menu reads. The state and the result
 * become text lines, the lines become bytes, and the bytes go either into the block file, split
 * where the segment wraps, or to standard output. Failures are not thrown: they are noted in the
 * Program, which run_sequence asks once the main sequence is over.
 */
#include "frame/result_record.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "convert/number_to_text.h"
#include "frame/record_file.h"

namespace frame {

std::vector<std::string> record_lines(const FrameState& state, double result) {
  std::string result_text;
  convert::decimal_to_text(result, result_text, 1, 1, 0);
  return {
      std::string(state.exercise_name.view()),
      "ELAPSED TIME = " + std::string(state.elapsed_text.view()),
      result_text,
      "printout",
  };
}

std::string record_bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\x0A\x0D";
  }
  return bytes;
}

std::vector<SegmentPiece> segment_pieces(std::int32_t write_position, std::string_view bytes) {
  constexpr std::size_t segment_size = 0x10000;
  // The unsigned cast makes a negative position wrap too: -1 gives 65535.
  const std::size_t start = static_cast<std::uint32_t>(write_position) & 0xFFFF;
  // At least one byte fits, as start is at most 65535. Empty input still gives one piece, of
  // length 0.
  const std::size_t before_end = std::min(bytes.size(), segment_size - start);
  std::vector<SegmentPiece> pieces{{start, bytes.substr(0, before_end)}};
  if (before_end < bytes.size()) pieces.push_back({0, bytes.substr(before_end)});
  return pieces;
}

namespace {

// A closed standard output has a stand-in that swallows everything: the record would vanish.
std::string write_to_standard_output(std::string_view bytes, bool closed) {
  // The error number is passed in at the call, before building the message can change errno.
  auto failed = [](int error) {
    return std::string("cannot write the result record to standard output: ") + std::strerror(error);
  };
  if (closed) return "cannot write the result record to standard output: it is closed";
  // Text still buffered in stdio must come out ahead of the record, which bypasses that buffer.
  if (std::fflush(stdout) != 0) return failed(errno);
  // Straight to the descriptor, so that a signal that cuts a write short loses nothing.
  while (!bytes.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return failed(errno);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return {};
}

}  // namespace

void write_result_record(Program& program, double result) {
  if (program.record_written()) return;  // once per run
  FrameState& state = program.state();
  std::vector<std::string> lines = record_lines(state, result);
  // Index 2 relies on the order of lines in record_lines.
  state.result_text = lines[2];
  program.trace().record(lines);

  std::string bytes = record_bytes(lines);
  const RecordDestination& destination = program.record_destination();
  BlockWrite written;
  if (destination.result_file) {
    // A record that runs past the segment's end goes on at its start, in a second write.
    for (const SegmentPiece& piece : segment_pieces(state.write_position, bytes)) {
      written = write_into_block_file(*destination.result_file, piece.offset, piece.bytes);
      // Stopping here keeps the error, which the next piece's outcome would overwrite.
      if (!written.error.empty()) break;
    }
  } else {
    written.error = write_to_standard_output(bytes, destination.standard_output_closed);
  }
  // Not wrapped here: segment_pieces takes the low 16 bits.
  state.write_position += static_cast<std::int32_t>(bytes.size());
  program.note_record_written(std::move(written.error), std::move(written.notice));
}

}  // namespace frame
