#include "frame/program.h"

namespace frame {

namespace {

constexpr std::string_view title_font = "Parthenon 24";

// A text of the title card: where it starts and the bottom-right corner of its clip.
struct TitleText {
  std::string_view text;
  platform::PixelRect box;
};

constexpr TitleText shadow_copies[] = {
    {"K O R V A", {148, 273, 291, 292}},
    {"Products ", {121, 296, 263, 316}},
};
constexpr TitleText front_copies[] = {
    {"K O R V A", {145, 273, 303, 295}},
    {"Products", {118, 296, 266, 314}},
};

// The band's colour for each third of the animation; the last three lines open the bracket.
constexpr int band_colours[] = {12, 9, 2};
constexpr int band_lines = 180;
constexpr int lines_per_colour = 59;
// In a window the band is seen being drawn, in about a second: a step of lines at a time.
constexpr int lines_per_step = 6;
constexpr int step_milliseconds = 34;

}  // namespace

void write_title_copy(platform::Screen& screen, std::string_view font, std::string_view text,
                      platform::PixelRect box, TitleVariant variant) {
  screen.select_font(font);
  screen.set_clip({0, 0, box.x2, box.y2});
  if (variant == TitleVariant::Overlay) {
    platform::WriteMode previous = screen.write_mode();
    screen.set_write_mode(platform::WriteMode::Overlay);
    screen.write_text_clipped({box.x1, box.y1}, text);
    screen.set_write_mode(previous);
  } else {
    screen.write_text_clipped({box.x1, box.y1}, text);
  }
  screen.reset_clip();
  screen.select_standard_font();
}

void write_large_titles(platform::Screen& screen, std::string_view font, std::span<const TitleLine> lines,
                        int colour, int copy_colour) {
  screen.set_colour(colour);
  screen.select_font(font);
  for (const TitleLine& line : lines) screen.write_text(line.at, line.text);
  screen.select_standard_font();
  screen.set_colour(copy_colour);
  for (const TitleLine& line : lines) {
    write_title_copy(screen, font, line.text, line.copy_box, TitleVariant::Overlay);
  }
}

void show_title_card(Program& program) { show_title_card(program.screen()); }

void show_title_card(platform::Screen& screen) {
  screen.line({76, 321}, {133, 264}, platform::LineStyle::Solid);
  for (int k = 0; k < band_lines; ++k) {
    int phase = k / lines_per_colour;
    if (phase < 3) {
      screen.set_colour(band_colours[phase]);
    } else {
      screen.open_bracket();
    }
    screen.line({76 + k, 321}, {133 + k, 264}, platform::LineStyle::Dotted);
    if (phase < 3 && k % lines_per_step == lines_per_step - 1) screen.pace(step_milliseconds);
  }
  screen.set_colour(10);
  for (const TitleText& copy : shadow_copies) {
    write_title_copy(screen, title_font, copy.text, copy.box, TitleVariant::Plain);
  }
  screen.set_colour(11);
  for (const TitleText& copy : front_copies) {
    write_title_copy(screen, title_font, copy.text, copy.box, TitleVariant::Overlay);
  }
  screen.set_colour(0);
  screen.close_bracket();
}

}  // namespace frame
