#pragma once
// The service layer's windows: a window is data (a name, a size in cells and its objects), and
// run_window() lets the student work in it until a button is selected, ESC is pressed or a key
// the window does not handle ends it. It returns the event record; nothing happens in callbacks.
//
// Keys inside a run: the mouse selects a button or puts the cursor into a field; Tab and
// Shift+Tab move through the objects in list order, the cursor keys to the nearest object in
// their direction (Left and Right edit within a field); typing edits the focused field (type-over,
// Backspace, Delete, Left, Right, Home, End) within its width; Enter selects the focused button,
// or ends the edit of a field and moves on; in a window without buttons Enter ends the run with
// a key event; ESC ends the run with the event none. When the edit of a field ends (by moving
// away, Enter or selecting a button) its conversion runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/values.h"
#include "platform/screen/geometry.h"
#include "platform/screen/picture.h"
#include "platform/screen/screen.h"

namespace platform {

enum class ObjectKind {
  TextButton,     // label in a cell rectangle
  PictureButton,  // picture in a pixel rectangle, no frame
  TextField,      // edits a text variable within its width
  NumberField,    // shows a decimal variable (number display) - not editable
  IntegerField,   // edits an integer variable (typed digits)
};

// What runs when the edit of a text field ends.
enum class Conversion { None, TextToDecimal };

struct WindowObject {
  ObjectKind kind = ObjectKind::TextButton;
  std::string name;          // the author's name ("text rt", "READY")
  std::string label;         // text button label as stored, blanks included
  // Cell objects: rectangle relative to the window's top-left cell.
  int row = 0;
  int col = 0;
  int rows = 1;
  int cols = 1;
  // Picture buttons: the picture and its pixel rectangle measured from the window's top-left cell.
  const Picture* picture = nullptr;
  PixelRect pixels{};
  // Fields: the bound variables.
  values::Text* text = nullptr;       // TextField
  double* number = nullptr;          // NumberField shows it; TextField's conversion stores into it
  std::int16_t* integer = nullptr;   // IntegerField
  Conversion conversion = Conversion::None;
  std::uint16_t format_word = 0;     // NumberField: the number display's format word
  bool framed = true;                // TextField: draw the blank's frame with the window
  bool takes_number = false;         // TextField read as a number later: a touch screen's keyboard
                                     // for it is the number keyboard
  // TextField: the run ends with a key event as soon as the edit of this field ends with its
  // text changed (Enter, Tab, a cursor key, a click elsewhere), and when a typed character does
  // not fit, so that the program can answer at once (Window::field_end says which); a run that
  // starts again in it keeps the cursor where it was.
  bool ends_run_when_edited = false;
  // TextField: the first character typed after the field takes the focus replaces the whole
  // text, as a text shown selected would; a cursor or editing key first keeps the text.
  bool typing_replaces = false;
  // Buttons: typed characters that select the button while no field has the focus; a carriage
  // return stands for Enter, which then selects this button instead of the focused one.
  std::string keyboard;
  // Buttons: what a screen reader calls a button whose label is a sign or a short form ("times"
  // for "*", "square root" for "SQR"); empty, its label.
  std::string spoken;
};

struct Window {
  std::string name;  // at most 16 characters
  int rows = 1;
  int cols = 1;
  std::vector<WindowObject> objects;
  // A run starts on the first field (else the first button); in a window that keeps its focus
  // it starts on the object that had the focus when the last run ended, so that the student
  // comes back to the same blank after the ESC options or the calculator.
  bool keep_focus = false;
  int last_focus = -1;  // set by every run
  // Why the last run ended with a key event at a field that ends runs when edited; None for
  // every other end. Set by every run, with the cursor in the focused field.
  enum class FieldEnd { None, Edited, Full };
  FieldEnd field_end = FieldEnd::None;
  int last_cursor = 0;
};

// Builders that read like the window's description.
WindowObject text_button(std::string name, std::string label, int row, int col, int rows, int cols);
WindowObject picture_button(std::string name, const Picture& picture, PixelRect pixels);
WindowObject text_field(std::string name, values::Text& text, int row, int col, int width);
WindowObject converted_field(std::string name, values::Text& text, double& number, int row, int col,
                             int width);
WindowObject number_field(std::string name, double& number, std::uint16_t format_word, int row,
                          int col, int width);
WindowObject integer_field(std::string name, std::int16_t& number, int row, int col, int width);

// How a window run ended, and the equality rules the programs compare with:
// none equals none; a button equals the same button of the same window; the reset marker and
// any key event are recorded as one kind and equal each other.
class EventRecord {
 public:
  enum class Kind { None, Button, Key };  // Key also stands for the reset marker

  static EventRecord none() { return EventRecord(Kind::None, {}, -1); }
  static EventRecord reset_marker() { return EventRecord(Kind::Key, {}, -1); }
  static EventRecord key() { return EventRecord(Kind::Key, {}, -1); }
  static EventRecord button(std::string window, int object_index) {
    return EventRecord(Kind::Button, std::move(window), object_index);
  }
  EventRecord() : EventRecord(Kind::Key, {}, -1) {}

  Kind kind() const { return m_kind; }
  const std::string& window() const { return m_window; }
  int object_index() const { return m_index; }

  friend bool operator==(const EventRecord& a, const EventRecord& b) {
    if (a.m_kind != b.m_kind) return false;
    if (a.m_kind != Kind::Button) return true;
    return a.m_index == b.m_index && a.m_window == b.m_window;
  }

 private:
  EventRecord(Kind kind, std::string window, int index)
      : m_kind(kind), m_window(std::move(window)), m_index(index) {}
  Kind m_kind;
  std::string m_window;
  int m_index;
};

// Thrown out of run_window (and out of pauses in a window) when the student closes the window or
// presses Ctrl+C: the program then ends the way QUIT does.
struct CloseRequested {};

// The colours of the button style installed at start-up, in the kit's parameter order.
struct ButtonStyle {
  int text = 0;           // label colour
  int face = 14;          // button face
  int border = 4;         // frame
  int focus_text = 0;     // label colour of the focused button
  int focus_face = 12;    // face of the focused button
};

class WindowService {
 public:
  explicit WindowService(Screen& screen);

  void install_button_style(int c1, int c2, int c3, int c4, int c5);
  void remove_button_style();

  // Paints the window at (row, col) and runs it until a button, ESC or an unhandled key ends it.
  EventRecord run_window(Window& window, int row, int col);
  // Paints the window and its fields without waiting.
  void show_window(const Window& window, int row, int col);
  // Sets every variable bound to the window's fields back to zero or empty text; draws nothing.
  static void clear_window(Window& window);

  // The number display (runtime service 17h): draws a value with a format word at a text cell,
  // or at a pixel point with flag bit 0, right-aligned with flag bit 1.
  void show_number(double value, std::uint16_t format_word, int row_or_y, int col_or_x);
  void show_whole(std::int32_t value, std::uint16_t format_word, int row_or_y, int col_or_x);

  // Finds a button of a window by its label with blanks trimmed, ignoring case (a picture
  // button by its name); -1 when there is none.
  static int find_button(const Window& window, std::string_view label);

  Screen& screen();

 private:
  Screen& m_screen;
  ButtonStyle m_style;
};

// Saves a cell box on construction and restores it (releasing the save area) on destruction.
class SavedBox {
 public:
  SavedBox(Screen& screen, CellBox box) : m_screen(screen) { m_screen.save_cells(box); }
  ~SavedBox() { m_screen.restore_cells(); }
  SavedBox(const SavedBox&) = delete;
  SavedBox& operator=(const SavedBox&) = delete;

 private:
  Screen& m_screen;
};

// A help card's popup: saves its box, blanks and frames it with the title in the frame, and
// restores the box on destruction.
class Popup {
 public:
  Popup(Screen& screen, CellBox box, std::string_view title) : m_screen(screen) {
    m_screen.popup_save(box);
    m_screen.popup_frame(box);
    m_screen.popup_title(box, title);
  }
  ~Popup() { m_screen.popup_restore(); }
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

 private:
  Screen& m_screen;
};

// Pushes a drawing frame on construction and drops it on destruction.
class DrawingFrame {
 public:
  DrawingFrame(Screen& screen, CellBox box) : m_screen(screen) { m_screen.push_frame(box); }
  ~DrawingFrame() { m_screen.pop_frame(); }
  DrawingFrame(const DrawingFrame&) = delete;
  DrawingFrame& operator=(const DrawingFrame&) = delete;

 private:
  Screen& m_screen;
};

// Opens the drawing bracket on construction and closes it on destruction.
class DrawingBracket {
 public:
  explicit DrawingBracket(Screen& screen) : m_screen(screen) { m_screen.open_bracket(); }
  ~DrawingBracket() { m_screen.close_bracket(); }
  DrawingBracket(const DrawingBracket&) = delete;
  DrawingBracket& operator=(const DrawingBracket&) = delete;

 private:
  Screen& m_screen;
};

}  // namespace platform
