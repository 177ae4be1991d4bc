#pragma once
// Reading a small file the menu keeps (its result block, its memory) whatever was left in its
// place: only a plain file is read, opened without waiting, and no more than its expected size,
// so that a pipe cannot hang the menu nor a device keep it reading.
#include <cstddef>
#include <string>

namespace course {

enum class Links { Follow, Refuse };

// At most `limit` bytes of the plain file at `path`; empty when it is none or cannot be read.
std::string read_plain_file(const std::string& path, std::size_t limit, Links links = Links::Follow);

}  // namespace course
