#pragma once
// The file that stands for the course menu's result block, written safely under faults. This is
// the one place that knows how files are locked, copied and replaced on this system; a build
// without such files (the browser) puts its own record_file_web.cpp in the place of this one.
//
// What a write promises:
// - The name's symbolic links are followed by the kernel when the block is opened, so that its
//   rules for links in shared folders hold, and the file opened is the one written; the folder
//   for its replacement is the one the kernel says the opened file stands in. A file with other
//   hard links is updated in place, so that every name sees the record.
// - The file is locked for the whole read-change-replace, so runs at the same time each keep
//   their record.
// - Normally the new block is built in an unnamed file beside the old one (holes and all, copied
//   by the kernel), flushed to disk, and renamed over the old one, so a crash at any moment leaves
//   either the old or the complete new block and no temporary file (the naming and the rename
//   are done by a child process, which finishes them even when the run is killed then); the new
//   file keeps the old one's owner, group and mode. A temporary name left by a machine that
//   stopped in that instant is removed by the next run.
// - Where that replacement cannot be made (a folder the user may not write, a sticky folder, a
//   file owned by another user, a disk too full for the copy) the record is written into the
//   block in place and flushed, and the write says so in `notice`.
// - A missing file is created (with the usual umask) holding zeros before the record, and only
//   appears once it is complete; behind a link to a file not there yet, the kernel creates that
//   file through the link, empty, and it is then replaced like any other block.
// - A run whose rename went through is done, whatever another run put at the name since: that
//   run copied our block, record and all.
#include <cstddef>
#include <string>
#include <string_view>

namespace frame {

struct BlockWrite {
  std::string error;   // empty: the record is in the block (and on disk)
  std::string notice;  // not empty when the record went in place, with the reason, for the user
};

// Checks before the run that the record will be writable: an existing block must be a plain file
// that the user may write; a missing one needs a folder that the user may write in. Returns an
// error text naming the file and the reason, or empty.
std::string check_block_file(const std::string& path);

// Writes `bytes` into the block at `offset`, keeping every other byte.
BlockWrite write_into_block_file(const std::string& path, std::size_t offset,
                                 std::string_view bytes);

}  // namespace frame
