#pragma once
// The painter of the service layer: how a window's buttons, fields and numbers look, with the
// focus on one of them or on none. The run and show_window paint through it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/window_service.h"

namespace platform {

enum class Focus { Off, On };

// Paints the objects of one window placed with its top-left cell at `origin`.
class WindowPainter {
 public:
  WindowPainter(Screen& screen, const ButtonStyle& style, CellPoint origin)
      : m_screen(screen), m_style(style), m_origin(origin), m_ink(screen.colour()) {}
  ~WindowPainter() { m_screen.set_colour(m_ink); }
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  CellPoint origin() const { return m_origin; }

  // The screen cell of an object's top-left cell.
  CellPoint cell_of(const WindowObject& object) const;

  // The pixels a click selects or focuses an object in: the cell rectangle (with the frame of a
  // framed field), or a picture button's own pixel rectangle.
  PixelRect hit_rect(const WindowObject& object) const;

  void paint_button(const WindowObject& object, Focus focus);

  // A field's text in the 8 x 8 font, its frame, and on the focused field the cursor: an
  // underline in the focus colour below the cell the next character goes into.
  void paint_field(const WindowObject& object, std::string_view chars, Focus focus,
                   int cursor);

  void paint_number(const WindowObject& object);

 private:
  // A blank's frame: 5 pixels left of its first cell to 4 pixels right of its last, 2 pixels
  // above the row to 2 below it.
  static PixelRect blank_frame(CellPoint at, int width);

  // A blank whose frame the card draws shows the focus like the others: the frame line goes
  // to the focus colour, and what the card drew there comes back when the focus leaves.
  void mark_card_frame(const WindowObject& object, Focus focus);

  // The pixels of a frame line, clockwise from the top-left corner.
  template <typename Visit>
  static void for_each_frame_pixel(PixelRect frame, Visit visit);

  static bool on_screen(int x, int y);
  std::vector<std::uint8_t> frame_pixels(PixelRect frame) const;
  void put_frame_pixels(PixelRect frame, const std::vector<std::uint8_t>& pixels);
  PixelRect picture_rect(const WindowObject& object) const;

  // Face, border and label. The label stands as stored (its leading blanks centre it) one cell
  // in from the left edge when it fits, centred in the button's height; a one-row button has no
  // border. The text grid keeps the label on the row below the middle of a button of two rows
  // or more, which is where the text dump and the scripts find it.
  void paint_text_button(const WindowObject& object, Focus focus);

  // A picture button has no frame of its own; the focused one gets an outline in the focus
  // colour just outside its rectangle, which the background colour wipes again.
  void paint_picture_button(const WindowObject& object, Focus focus);

  struct CardFrame {
    const WindowObject* object;
    std::vector<std::uint8_t> pixels;  // what the card drew under the focus frame
  };

  Screen& m_screen;
  const ButtonStyle& m_style;
  CellPoint m_origin;
  int m_ink;  // the colour current when the window is painted: fields and frames use it
  std::vector<CardFrame> m_card_frames;
};

// Paints every object of the window, the one at index `focus` focused (none when -1).
void paint_all(WindowPainter& painter, const Window& window,
               const std::vector<std::string>& integer_texts, int focus, int cursor);

// The digits an integer field shows for its variable.
std::string whole_text(std::int16_t value);
// The digits of every integer field of the window, at the field's index; empty elsewhere.
std::vector<std::string> integer_texts_of(const Window& window);

// Draws a formatted number (or any short text) the way the number display places it: at a cell
// or a pixel point, from there rightwards or right-aligned so its last character ends there.
void place_display_text(Screen& screen, std::string_view text, std::uint16_t format_word,
                        int row_or_y, int col_or_x);

}  // namespace platform
