#pragma once
// Screen shots: the 640 x 350 screen as a palette PNG whose 16 entries are the screen's colours,
// so that every pixel of the file holds the same palette index as the screen.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/png_module.h"
#include "platform/screen/framebuffer.h"

namespace platform {

// The PNG module (png_module.h) from the first of the folders that holds it, loaded and never
// closed. write_png loads it once a process from module_folders() (own_folder.h).
struct PngModule {
  PngWriterEntry write = nullptr;  // null when the module cannot be used
  std::string reason;              // why not, in words, naming the file(s) tried
};
PngModule load_png_module(const std::vector<std::filesystem::path>& folders);

// Writes the file; returns "" on success, else the reason in words ("Permission denied").
std::string write_png(const Framebuffer& pixels, const std::string& path);

}  // namespace platform
