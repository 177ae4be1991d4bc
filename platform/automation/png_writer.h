#pragma once
// Screen shots: the 640 x 350 screen as a palette PNG whose 16 entries are the screen's colours,
// so that every pixel of the file holds the same palette index as the screen.
#include <string>

#include "platform/screen/framebuffer.h"

namespace platform {

// Writes the file; returns "" on success, else the reason in words ("Permission denied").
std::string write_png(const Framebuffer& pixels, const std::string& path);

}  // namespace platform
