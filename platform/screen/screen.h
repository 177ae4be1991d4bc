#pragma once
// The screen layer: everything the programs draw, sound and hand over goes through one Screen.
// It owns the framebuffer and the text grid, keeps the current colour, font, clip rectangle,
// write mode, the stack of save areas and of drawing frames, and reports each visible effect to
// the trace. Positions are screen pixels and cells; nothing here is relative to a drawing frame
// (the frame only tells a started program where its origin is).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/backend.h"
#include "platform/screen/font.h"
#include "platform/screen/framebuffer.h"
#include "platform/screen/framebuffer_memory.h"
#include "platform/screen/geometry.h"
#include "platform/screen/picture.h"
#include "platform/screen/screen_notes.h"
#include "platform/screen/trace.h"

namespace platform {

enum class LineStyle { Solid = 0, Dotted = 5 };
enum class WriteMode { Replace = 0, Overlay = 1 };

// What the starting program handed over with the name: its parameter word, and the word the
// screen layer adds of its own (0). A started program fetches both as its two hand-over values.
struct HandOver {
  std::string program_name;
  std::uint16_t parameter = 0;
  std::uint16_t layer_word = 0;
};

class Screen {
 public:
  Screen(Backend& backend, Trace& trace);

  // Presence: the layer's data area holds "KDZ-PWQ" and 08h at offset 011Ah when the screen
  // is present (never for the "none" backend).
  static constexpr std::size_t signature_offset = 0x011A;
  std::array<std::uint8_t, 8> signature_bytes() const;
  bool present() const;  // the start-up check: signature_bytes() equal the signature

  void setup_screen(int a, int b, int c);  // function 2Dh: clears the screen to the background
  void setup_mode(int a);                  // function 42h

  // Colour and line drawing.
  void set_colour(int colour);  // 0..15; other values are taken modulo 16
  int colour() const;
  void line(PixelPoint from, PixelPoint to, LineStyle style);
  void frame(PixelRect rect);                 // outline in the current colour
  void clear_rect(PixelRect rect);            // to the background colour
  void fill_rect(PixelRect rect, int colour);
  void fill_ellipse(PixelRect box);           // radii w div 2 and h div 2, centre (x1 + w div 2, y1 + h div 2)
  void fill_bar(PixelRect rect);              // filled box in the current colour
  void ellipse(PixelRect box);                // the outline of the ellipse fill_ellipse fills

  // Text cells in the 8 x 8 font. A carriage return starts the next row at the box's left
  // column; a line feed does not move; text beyond the box's right edge or last row is cut.
  void clear_cells(CellBox box);
  void write_cells(CellBox box, std::string_view pc_text);
  void write_cell_text(CellPoint at, std::string_view pc_text);  // one line, from a cell rightwards
  // One line of cell text drawn `dy` pixels below its cells (above when negative), as a label
  // centred in a button of two rows; the text grid and the trace keep it in the cells from `at`.
  void write_cell_text_shifted(CellPoint at, int dy, std::string_view pc_text);

  // Named fonts and text at a pixel point (the top-left corner of the text's line box).
  bool select_font(std::string_view name);    // false (and standard font kept) for an unknown name
  void select_standard_font();
  const Font& font() const;
  void write_text(PixelPoint at, std::string_view pc_text);          // 8Bh, unclipped
  void write_text_clipped(PixelPoint at, std::string_view pc_text);  // 89h and 92h, within the clip
  void set_clip(PixelRect rect);
  void reset_clip();
  WriteMode write_mode() const;
  void set_write_mode(WriteMode mode);

  // Pictures of the picture store, top-left corner at the point.
  void draw_picture(const Picture& picture, PixelPoint at);

  // Save areas (nested, last saved first restored): save copies the pixels and text cells of a
  // cell box; restore puts the newest back and releases it.
  void save_cells(CellBox box);
  void restore_cells();
  std::size_t save_depth() const;

  // Popup boxes of the help cards: popup_save keeps the box in a save area (restored by
  // popup_restore, like restore_cells), popup_frame blanks the box and draws its double frame
  // inside the box's edge cells, popup_title writes a title centred in the frame's top line.
  void popup_save(CellBox box);
  void popup_frame(CellBox box);
  void popup_title(CellBox box, std::string_view pc_title);
  void popup_restore();

  // Screen metrics (function 23h).
  struct Metrics {
    int rows = text_rows;
    int columns = text_columns;
    int pixel_width = screen_width;
    int pixel_height = screen_height;
  };
  Metrics metrics() const { return {}; }

  // Drawing frames (nested). origin() is the top-left cell of the innermost frame, or (0, 0).
  void push_frame(CellBox box);
  void pop_frame();
  CellPoint frame_origin() const;

  // The drawing bracket. While it is open the window is not updated; closing it shows the
  // picture. It does not nest: opening an open bracket changes nothing, and one close closes it.
  void open_bracket();
  void close_bracket();
  bool bracket_open() const;

  // Sound.
  void tone(int hertz, int milliseconds);
  void pause(int milliseconds);
  // One step of an animation: shows what is drawn (unless the bracket holds it back) and lets
  // the time pass in a window. Headless nothing waits, and nothing is traced.
  void pace(int milliseconds);

  // The window's title (PC characters), traced.
  void set_title(std::string_view pc_title);

  // The hand-over to a program started by name (platform/launcher/program_launcher.h): kept
  // here, where the started program, which runs on this screen, fetches it.
  void hand_over(std::string program_name, std::uint16_t parameter);
  HandOver fetch_hand_over() const;

  // What the service layer and the scripted runs read.
  const Framebuffer& framebuffer() const;
  const TextGrid& text_grid() const;
  Backend& backend();
  Trace& trace();
  // What stands on the screen as words, for the screen description; the programs add their
  // labels and picture descriptions to it where they draw.
  ScreenNotes& notes() { return m_notes; }
  const ScreenNotes& notes() const { return m_notes; }
  // Whether anybody reads the description (the browser's page, a trace with --describe): the
  // screen's own notes are kept only then, since keeping them costs a tenth of a run.
  bool describing() const { return m_trace.describing() || m_backend.wants_description(); }
  void show();  // hands the framebuffer to the backend unless the bracket is open

 private:
  // The pixels and text cells under a cell box, kept until the box is restored.
  struct SaveArea {
    PixelRect pixels;                   // the box's pixels on the screen; empty when off screen
    CellBox cells;                      // the box's cells on the screen
    bool on_screen = false;
    std::vector<std::uint8_t> saved_pixels;
    std::vector<std::uint8_t> saved_cells;
  };

  // The pixels, for drawing into them: the screen is no longer blank.
  Framebuffer& drawn() {
    m_blank = false;
    return m_pixels;
  }
  void fill_pixels(PixelRect rect, std::uint8_t colour);  // clipped to the screen
  void forget_covered_cells(PixelRect rect);               // cells the box covers completely
  enum class NulGlyph { EndsText, Blank };
  struct GlyphsDrawn {
    std::size_t count;  // characters
    int width;          // pixels
  };
  GlyphsDrawn draw_glyphs(const Font& font, PixelPoint at, std::string_view pc_text, PixelRect limit,
                          NulGlyph nul = NulGlyph::EndsText);
  void write_cell_line(CellPoint at, int last_col, std::string_view pc_line, int dy = 0);
  void write_pixel_text(PixelPoint at, std::string_view pc_text, PixelRect limit);

  Backend& m_backend;
  Trace& m_trace;
  std::array<std::uint8_t, 0x200> m_data_area{};  // the layer's data; the signature at 011Ah
  FramebufferMemory m_pixel_memory;
  Framebuffer& m_pixels = m_pixel_memory.get();
  bool m_blank = true;  // nothing drawn since the screen was made or set up
  TextGrid m_cells;
  std::uint8_t m_colour = 0;
  const Font* m_font;
  PixelRect m_clip = whole_screen_pixels;
  WriteMode m_write_mode = WriteMode::Replace;
  std::vector<SaveArea> m_saves;
  std::vector<CellBox> m_frames;
  bool m_bracket_open = false;
  HandOver m_hand_over;
  ScreenNotes m_notes;
};

}  // namespace platform
