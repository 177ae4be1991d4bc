// The PNG module's one entry point (see png_module.h): the picture handed to libpng's simplified
// writer. Everything else in the module is hidden.
#include "platform/automation/png_module.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int courseware_write_png_v1(
    const std::uint8_t* indices, int width, int height, const std::uint8_t* colour_map,
    int colour_count, const char* path, char* reason, std::size_t reason_size) noexcept {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colour_count);  // 16: 4 bits a pixel
  if (png_image_write_to_file(&image, path, 0, indices, width, colour_map) != 0) return 1;
  std::snprintf(reason, reason_size, "%s", image.message);
  png_image_free(&image);
  return 0;
}

// The loader calls the entry through this type: a change on one side only fails to compile.
static_assert(std::is_convertible_v<decltype(&courseware_write_png_v1), platform::PngWriterEntry>);
