// The trivial page's program: one screen of one colour put on the canvas, then the end. Built
// with the exercise programs' emscripten flags, so that its first frame is what the browser
// build costs before any of the programs' own work.
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, trivial_show_pixels, (const std::uint8_t* pixels, int count), {
  Module.trivial.present(HEAPU8.subarray(pixels, pixels + count));
});
// clang-format on

int main() {
  std::vector<std::uint8_t> pixels(640 * 350, 1);
  trivial_show_pixels(pixels.data(), static_cast<int>(pixels.size()));
  return 0;
}
