/*
 * Draws known pixels, writes them as a PNG and decodes the file again with libpng, so that size,
 * palette and pixel indices are judged from what reached the disk. A failed read gives an empty
 * ReadBack, which the size checks then catch. The other tests cover failure: a path that cannot be
 * written, and a PNG module that is absent or is no library. They work with real paths, mostly
 * under the temporary folder.
 */
#include "platform/automation/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

struct ReadBack {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int colour_type = 0;
  std::vector<std::uint32_t> palette;   // 0xRRGGBB
  std::vector<std::uint8_t> indices;    // one palette index a pixel
};

// Reads the file back with libpng's own reader, unpacking the 4-bit pixels to one a byte.
ReadBack read_png(const std::string& path) {
  ReadBack back;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return back;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ReadBack{};
  }
  png_init_io(png, file);
  png_read_info(png, info);
  int bit_depth = 0;
  png_get_IHDR(png, info, &back.width, &back.height, &bit_depth, &back.colour_type, nullptr,
               nullptr, nullptr);
  png_colorp colours = nullptr;
  int count = 0;
  // The colours stay in libpng's own memory, so they are copied out before the read struct is
  // destroyed; count stays 0 if there is no palette.
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i) {
    back.palette.push_back(std::uint32_t{colours[i].red} << 16 |
                           std::uint32_t{colours[i].green} << 8 | colours[i].blue);
  }
  // At 4 bits two pixels share a byte. The unpacking has to be asked for before
  // png_read_update_info, which puts it into effect for the rows.
  if (bit_depth < 8) png_set_packing(png);
  png_read_update_info(png, info);
  back.indices.resize(std::size_t{back.width} * back.height);
  std::vector<png_bytep> rows(back.height);
  // The rows point straight into indices, so that vector must have its final size before this
  // loop.
  for (png_uint_32 y = 0; y < back.height; ++y) rows[y] = &back.indices[std::size_t{y} * back.width];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return back;
}

TEST(WritePng, PaletteImageOfTheWholeScreenWithTheScreenColours) {
  Framebuffer pixels;
  pixels.pixels.fill(background_colour);
  // Row 0 holds each colour at the x of its own number, so index and position agree when read
  // back.
  for (int colour = 0; colour < colour_count; ++colour) pixels.set(colour, 0, colour);
  pixels.set(639, 349, 4);
  const auto path = std::filesystem::temp_directory_path() / "png_writer_test.png";

  ASSERT_EQ(write_png(pixels, path.string()), "");
  const ReadBack back = read_png(path.string());
  std::filesystem::remove(path);

  EXPECT_EQ(back.width, 640u);
  EXPECT_EQ(back.height, 350u);
  EXPECT_EQ(back.colour_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(back.palette.size(), 16u);
  for (int i = 0; i < colour_count; ++i) EXPECT_EQ(back.palette[i], palette_rgb[i]) << i;
  ASSERT_EQ(back.indices.size(), 640u * 350u);
  for (int colour = 0; colour < colour_count; ++colour) EXPECT_EQ(back.indices[colour], colour);
  // Index 1000 is x 360 of row 1 (1000 - 640), where nothing was drawn.
  EXPECT_EQ(back.indices[1000], background_colour);
  EXPECT_EQ(back.indices.back(), 4);
}

TEST(WritePng, UnwritablePathGivesTheReason) {
  const std::string reason = write_png(Framebuffer{}, "/nonexistent/folder/shot.png");
  EXPECT_FALSE(reason.empty());
}

// The module is looked for in the folders in turn; what is missing or no library is said in words.
TEST(PngModule, MissingModuleNamesEveryFileTried) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("png_module_" + std::to_string(::getpid()));
  const PngModule module = load_png_module({folder, folder / "lib"});
  EXPECT_EQ(module.write, nullptr);
  EXPECT_NE(module.reason.find("is missing"), std::string::npos) << module.reason;
  EXPECT_NE(module.reason.find((folder / COURSEWARE_PNG_MODULE_FILE).string()), std::string::npos)
      << module.reason;
  EXPECT_NE(module.reason.find((folder / "lib" / COURSEWARE_PNG_MODULE_FILE).string()),
            std::string::npos)
      << module.reason;
}

TEST(PngModule, AFileThatIsNoLibraryIsRefusedWithTheLoadersReason) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("png_module_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the loader opens it.
  std::ofstream(folder / COURSEWARE_PNG_MODULE_FILE) << "not a library\n";
  const PngModule module = load_png_module({folder});
  // The test above uses the same folder name within one process and expects nothing there.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(module.write, nullptr);
  EXPECT_EQ(module.reason.rfind("cannot load the PNG library: ", 0), 0u) << module.reason;
}

}  // namespace
}  // namespace platform
