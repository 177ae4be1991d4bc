// The window backend's picture: where the 4:3 picture sits in the window, the sharp scaling of
// screen pixels made by the processor, and drawing it.
#include <algorithm>
#include <cmath>

#include "platform/backends/sdl_state.h"

namespace platform {
namespace {

// The picture is shrunk to a whole number of window pixels a screen row when it keeps at least
// this share (per cent) of its height.
constexpr int whole_rows_share = 85;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  const auto share_b = static_cast<std::uint32_t>(weight);
  const std::uint32_t share_a = 256 - share_b;
  const auto channel = [&](int shift) {
    const std::uint32_t ca = (a >> shift) & 0xFF;
    const std::uint32_t cb = (b >> shift) & 0xFF;
    return ((ca * share_a + cb * share_b) >> 8) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

PixelRect picture_placement(int area_width, int area_height) {
  int width = area_width;
  int height = area_height;
  if (area_width * picture_aspect_height >= area_height * picture_aspect_width) {
    width = area_height * picture_aspect_width / picture_aspect_height;
  } else {
    height = area_width * picture_aspect_height / picture_aspect_width;
  }
  // Whole window pixels to a screen row keep every text row equally crisp; that is worth a
  // slightly smaller picture.
  const int whole_rows_height = height / screen_height * screen_height;
  if (whole_rows_height > 0 && whole_rows_height * 100 >= height * whole_rows_share) {
    height = whole_rows_height;
    width = (height * picture_aspect_width + picture_aspect_height / 2) / picture_aspect_height;
  }
  // A single pixel left over would stand as a black line at one edge: the picture takes it.
  if (area_width - width == 1) width = area_width;
  if (area_height - height == 1) height = area_height;
  width = std::clamp(width, 1, std::max(area_width, 1));
  height = std::max(height, 1);
  const int x = (area_width - width) / 2;
  const int y = (area_height - height) / 2;
  return {x, y, x + width - 1, y + height - 1};
}

std::optional<PixelPoint> screen_point_at(PixelPoint area_point, PixelRect placement) {
  if (area_point.x < placement.x1 || area_point.x > placement.x2 || area_point.y < placement.y1 ||
      area_point.y > placement.y2) {
    return std::nullopt;
  }
  return PixelPoint{(area_point.x - placement.x1) * screen_width / placement.width(),
                    (area_point.y - placement.y1) * screen_height / placement.height()};
}

std::vector<SharpTap> sharp_taps(int source, int target) {
  std::vector<SharpTap> taps(static_cast<std::size_t>(std::max(target, 0)));
  if (source <= 0 || target <= 0) return taps;
  const int enlarged = source * ((target + source - 1) / source);
  const int block = enlarged / source;  // enlarged pixels a source pixel
  for (int t = 0; t < target; ++t) {
    // The centre of target pixel t in enlarged pixels, less a half: the two enlarged pixels
    // around it and the share of the second.
    const double u = std::clamp((t + 0.5) * enlarged / target - 0.5, 0.0, enlarged - 1.0);
    const int left = static_cast<int>(u);
    const int right = std::min(left + 1, enlarged - 1);
    SharpTap& tap = taps[static_cast<std::size_t>(t)];
    tap.first = left / block;
    tap.second = right / block;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((u - left) * 256));
    if (tap.weight == 0) tap.second = tap.first;
    if (tap.weight == 256) tap = {tap.second, tap.second, 0};
  }
  return taps;
}

void SdlBackend::present(const Framebuffer& pixels) {
  auto& state = *m_state;
  std::transform(pixels.pixels.begin(), pixels.pixels.end(), state.colours.begin(),
                 [](std::uint8_t index) { return 0xFF000000u | palette_rgb[index & 0x0F]; });
  state.picture_waiting = true;
  if (SDL_GetTicks64() - state.last_drawn_ms >= redraw_interval_ms || state.last_drawn_ms == 0) {
    state.draw();
  }
}

// The picture at the placement's size and its sampling, made again when the size changes.
bool SdlBackend::State::make_picture(SDL_Point size) {
  if (picture != nullptr && size.x == picture_size.x && size.y == picture_size.y) return true;
  if (picture != nullptr) SDL_DestroyTexture(picture);
  // Opaque, in the window's usual pixel format: drawing it is a plain copy, with nothing to blend.
  picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              size.x, size.y);
  picture_size = size;
  column_taps = sharp_taps(screen_width, size.x);
  row_taps = sharp_taps(screen_height, size.y);
  line_first.assign(static_cast<std::size_t>(size.x), 0);
  line_second.assign(static_cast<std::size_t>(size.x), 0);
  return picture != nullptr;
}

void SdlBackend::State::scale_row(int source_row, std::vector<std::uint32_t>& line) const {
  const std::uint32_t* row = colours.data() + static_cast<std::size_t>(source_row) * screen_width;
  for (std::size_t x = 0; x < line.size(); ++x) {
    const SharpTap& tap = column_taps[x];
    line[x] = mix(row[tap.first], row[tap.second], tap.weight);
  }
}

// Draws the newest picture, made sharp by the processor at its final size (see sharp_taps):
// each row of screen pixels is widened once and reused for the window rows it covers. Where
// no picture of that size can be made, the screen is stretched without smoothing.
void SdlBackend::State::draw() {
  picture_waiting = false;
  last_drawn_ms = std::max<std::uint64_t>(SDL_GetTicks64(), 1);
  int area_width = 0;
  int area_height = 0;
  SDL_GetRendererOutputSize(renderer, &area_width, &area_height);
  const PixelRect place = picture_placement(area_width, area_height);
  const SDL_Rect target{place.x1, place.y1, place.width(), place.height()};
  SDL_Texture* shown = screen;
  void* locked = nullptr;
  int pitch = 0;
  if (make_picture({target.w, target.h}) &&
      SDL_LockTexture(picture, nullptr, &locked, &pitch) == 0) {
    int first_row = -1;
    int second_row = -1;
    for (int y = 0; y < target.h; ++y) {
      const SharpTap& tap = row_taps[static_cast<std::size_t>(y)];
      if (tap.first != first_row) {
        if (tap.first == second_row) {
          line_first.swap(line_second);
          second_row = first_row;
        } else {
          scale_row(tap.first, line_first);
        }
        first_row = tap.first;
      }
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                   static_cast<std::ptrdiff_t>(y) * pitch);
      if (tap.weight == 0) {
        std::copy(line_first.begin(), line_first.end(), out);
        continue;
      }
      if (tap.second != second_row) {
        scale_row(tap.second, line_second);
        second_row = tap.second;
      }
      for (std::size_t x = 0; x < line_first.size(); ++x) {
        out[x] = mix(line_first[x], line_second[x], tap.weight);
      }
    }
    SDL_UnlockTexture(picture);
    shown = picture;
  } else {
    SDL_UpdateTexture(screen, nullptr, colours.data(), screen_width * 4);
  }
  // The bars beside the picture are black; a picture that fills the area needs no clearing.
  if (target.x > 0 || target.y > 0 || target.w < area_width || target.h < area_height) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, shown, nullptr, &target);
  SDL_RenderPresent(renderer);
}

std::uint32_t SdlBackend::shown_colour(int area_x, int area_y) {
  auto& state = *m_state;
  state.draw();
  // The software renderer keeps the presented picture; read it back before anything else draws.
  std::uint32_t colour = 0;
  const SDL_Rect one{area_x, area_y, 1, 1};
  SDL_RenderReadPixels(state.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &colour, 4);
  return colour & 0xFFFFFF;
}

}  // namespace platform
