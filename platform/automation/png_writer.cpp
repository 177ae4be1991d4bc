#include "platform/automation/png_writer.h"

#include <png.h>

#include <cstring>

namespace platform {

std::string write_png(const Framebuffer& pixels, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = screen_width;
  image.height = screen_height;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = colour_count;  // 16 entries: libpng writes 4 bits a pixel

  std::array<png_byte, colour_count * 3> colour_map{};
  for (int i = 0; i < colour_count; ++i) {
    colour_map[i * 3 + 0] = static_cast<png_byte>(palette_rgb[i] >> 16);
    colour_map[i * 3 + 1] = static_cast<png_byte>(palette_rgb[i] >> 8);
    colour_map[i * 3 + 2] = static_cast<png_byte>(palette_rgb[i]);
  }
  // The screen's colour indices are 0..15 by construction; mask them so that a stray value can
  // never index past the colour map.
  Framebuffer indices = pixels;
  for (auto& index : indices.pixels) index &= 0x0F;

  if (png_image_write_to_file(&image, path.c_str(), 0, indices.pixels.data(), screen_width,
                              colour_map.data()) == 0) {
    std::string reason = image.message;
    png_image_free(&image);
    return reason.empty() ? "the PNG could not be written" : reason;
  }
  return "";
}

}  // namespace platform
