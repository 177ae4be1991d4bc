/*
 * Turns a script into one that takes a picture before each input line, runs it with pictures and
 * trace sharing one pipe, and takes the resulting stream apart again. The order within that stream
 * is what ties a picture to the trace lines before it, so both must go to the same output.
 * Pictures are decoded back to palette indexes, and one that is cut short, of another size or of a
 * foreign colour throws.
 */
#include "tests/screen_steps.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace e2e {

namespace {

constexpr std::string_view png_signature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view shot_line = "shot /dev/stdout\n";

// Each word is matched with its space after leading spaces are skipped, so "  key Esc" is input
// while "clock 10:07:42" is not.
bool input_line(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  for (std::string_view word : {"key ", "type ", "click ", "cell ", "button "}) {
    if (line.starts_with(word)) return true;
  }
  return false;
}

// The script "key Esc" becomes a shot, "key Esc" and a closing shot; a last line without a newline
// gains one.
std::string with_shots(std::string_view script) {
  std::string out;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    if (input_line(line)) out += shot_line;
    out += line;
    out += '\n';
    if (end == std::string_view::npos) break;
    script.remove_prefix(end + 1);
  }
  return out + std::string(shot_line);
}

// The bytes 0, 0, 1, 2 give 258; the unsigned cast keeps a byte above 127 from being
// sign-extended.
std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The length of the PNG file at the start of `bytes`: its signature and chunks up to IEND.
std::size_t png_length(std::string_view bytes) {
  // A chunk takes 12 bytes beside its data: four each for length, type and checksum.
  std::size_t at = png_signature.size();
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = big_endian(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    at += 12 + static_cast<std::size_t>(length);
    if (type == "IEND") return std::min(at, bytes.size());
  }
  throw std::runtime_error("a picture in the run's stream is cut short");
}

platform::Framebuffer decode_png(std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    throw std::runtime_error(std::string("cannot read a picture: ") + image.message);
  }
  // Asking for RGB makes libpng deliver three bytes a pixel whatever the file's own format, which
  // the indexing below relies on.
  image.format = PNG_FORMAT_RGB;
  if (image.width != platform::screen_width || image.height != platform::screen_height) {
    png_image_free(&image);
    throw std::runtime_error("a picture is not of the screen's size");
  }
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot read a picture: ") + image.message);
  }
  platform::Framebuffer pixels;
  for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
    const std::uint32_t colour = std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 |
                                 rgb[i * 3 + 2];
    std::uint8_t index = 0;
    while (index < platform::colour_count && platform::palette_rgb[index] != colour) ++index;
    if (index == platform::colour_count) throw std::runtime_error("a picture has a colour not of the palette");
    pixels.pixels[i] = index;
  }
  return pixels;
}

}  // namespace

void split_stream(std::string_view stream, SteppedRun& run) {
  while (!stream.empty()) {
    // The signature is tested before a line is cut, since a picture's bytes may hold newlines.
    if (stream.starts_with(png_signature)) {
      const std::size_t length = png_length(stream);
      run.screens.push_back({run.trace.size(), decode_png(stream.substr(0, length))});
      stream.remove_prefix(length);
      continue;
    }
    const std::size_t end = stream.find('\n');
    const std::string_view line = stream.substr(0, end);
    // Standard output also takes a record written there; only the trace's lines are kept.
    if (line.starts_with("{\"op\":")) run.trace.emplace_back(line);
    if (end == std::string_view::npos) break;
    stream.remove_prefix(end + 1);
  }
}

SteppedRun run_screen_by_screen(const TempFolder& folder, const std::string& program,
                                std::string_view script, std::vector<std::string> more_args) {
  const std::string script_file = folder.write(program + ".script", with_shots(script));
  RunRequest request{program,
                     {"--screen=headless", "--script=" + script_file, "--trace=/dev/stdout"},
                     "",
                     60,
                     {}};
  for (std::string& arg : more_args) request.args.push_back(std::move(arg));
  SteppedRun run;
  run.result = run_program_piped(request);
  split_stream(run.result.out, run);
  // Cleared only after the split, which reads through a view of this string.
  run.result.out.clear();
  return run;
}

}  // namespace e2e
