#pragma once
// The screen's memory: one palette index per pixel, and beside it the character that stands in
// each text cell (for the text dump of scripted runs).
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/screen/geometry.h"

namespace platform {

struct Framebuffer {
  Framebuffer() : Framebuffer(0) {}
  // All pixels in one colour, written once.
  explicit Framebuffer(std::uint8_t colour) { std::memset(pixels.data(), colour, pixels.size()); }

  std::array<std::uint8_t, screen_width * screen_height> pixels;  // palette index 0..15

  std::uint8_t at(int x, int y) const { return pixels[y * screen_width + x]; }
  void set(int x, int y, std::uint8_t colour) { pixels[y * screen_width + x] = colour; }
};

// The character in each text cell, written by cell text or the number display at a cell;
// 0 where nothing stands (a clear, a fill that covers the cell or a restore removes it).
struct TextGrid {
  std::array<std::array<std::uint8_t, text_columns>, text_rows> cells{};
};

// The 16 colours of the screen (the default palette of the 16-colour adapter), as 0xRRGGBB.
constexpr std::array<std::uint32_t, colour_count> palette_rgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::uint8_t background_colour = 15;

}  // namespace platform
