#include "platform/automation/png_writer.h"

#include <filesystem>
#include <vector>

#include "platform/screen/module_entry.h"
#include "platform/screen/own_folder.h"

namespace platform {
namespace {

// The module's file name, as the build names it.
constexpr const char* module_file = COURSEWARE_PNG_MODULE_FILE;

}  // namespace

PngModule load_png_module(const std::vector<std::filesystem::path>& folders) {
  const ModuleEntry loaded = load_module_entry(folders, module_file, "PNG library", png_writer_entry_name);
  return {reinterpret_cast<PngWriterEntry>(loaded.entry), loaded.reason};
}

std::string write_png(const Framebuffer& pixels, const std::string& path) {
  // Looked for where the window module is, on the first picture of the process.
  static const PngModule module = load_png_module(module_folders());
  if (module.write == nullptr) return module.reason;

  std::array<std::uint8_t, colour_count * 3> colour_map{};
  for (int i = 0; i < colour_count; ++i) {
    colour_map[i * 3 + 0] = static_cast<std::uint8_t>(palette_rgb[i] >> 16);
    colour_map[i * 3 + 1] = static_cast<std::uint8_t>(palette_rgb[i] >> 8);
    colour_map[i * 3 + 2] = static_cast<std::uint8_t>(palette_rgb[i]);
  }
  // The screen's colour indices are 0..15 by construction; mask them so that a stray value can
  // never index past the colour map.
  std::vector<std::uint8_t> indices(pixels.pixels.begin(), pixels.pixels.end());
  for (auto& index : indices) index &= 0x0F;

  char reason[256] = "";
  if (module.write(indices.data(), screen_width, screen_height, colour_map.data(), colour_count,
                   path.c_str(), reason, sizeof reason) == 0) {
    return reason[0] == '\0' ? "the PNG could not be written" : reason;
  }
  return "";
}

}  // namespace platform
