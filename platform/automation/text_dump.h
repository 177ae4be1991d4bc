#pragma once
// The text dump of a scripted run: what stands in the screen's text cells, as 43 lines of 80
// characters in UTF-8, each ended by a line feed; a cell where nothing stands is a blank.
#include <string>

#include "platform/screen/framebuffer.h"

namespace platform {

std::string text_dump(const TextGrid& cells);

// Writes text_dump(cells) to the file; returns "" on success, else the reason in words.
std::string write_text_dump(const TextGrid& cells, const std::string& path);

}  // namespace platform
