#pragma once
// The PNG writer's libpng part lives in a module of its own (courseware_png), loaded the first
// time a run writes a picture: loading libpng and zlib at every start, and resolving their
// symbols, cost a headless run more than a fifth of a trivial program's start, and only scripted
// runs with a `shot` line ever write a picture.
//
// The module exports one C function, found by name:
//   int courseware_write_png_v1(const std::uint8_t* indices, int width, int height,
//                               const std::uint8_t* colour_map, int colour_count,
//                               const char* path, char* reason, std::size_t reason_size)
// `indices` holds width * height palette indices (each below colour_count), row by row;
// `colour_map` holds colour_count entries of red, green and blue. It writes the file as a
// palette PNG and returns 1, or returns 0 with the reason in words in `reason` (cut to fit,
// always ended by a NUL). It throws nothing. The module is never unloaded.
//
// The version in the name changes whenever the function changes shape, so that a stale module
// left from another build is refused instead of called.
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr const char* png_writer_entry_name = "courseware_write_png_v1";

using PngWriterEntry = int (*)(const std::uint8_t* indices, int width, int height,
                               const std::uint8_t* colour_map, int colour_count, const char* path,
                               char* reason, std::size_t reason_size);

}  // namespace platform
