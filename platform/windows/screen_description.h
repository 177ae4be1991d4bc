#pragma once
// The description of the current screen in reading order, for a screen reader: the card's
// texts top to bottom and left to right, grouped by the popups, framed boxes and the running
// window they stand in; each blank with the name its label gives it ("R T, ohms"), each button
// with its label, the pictures that carry information as the words the program gave them, and
// the focus. It is made from the screen's notes (screen_notes.h) and the running window, and
// written as one JSON object: the headless backend puts it in the trace (--describe), the
// browser backend hands it to the page, which mirrors it into real inputs and buttons.
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/geometry.h"
#include "platform/screen/screen.h"
#include "platform/screen/screen_notes.h"

namespace platform {

// What the running window shows of its objects, as the window service knows them.
struct ControlView {
  enum class Kind { TextBox, Button };
  Kind kind = Kind::Button;
  int index = 0;        // the object's index in its window
  std::string name;     // a button's label (blanks trimmed) or a picture button's name; a
                        // field's author name, used when no label names it
  std::string value;    // a field's characters, UTF-8
  PixelRect rect{};     // where a click selects or focuses it
  int width = 0;        // a field's width in characters
  int cursor = 0;       // the focused field's cursor
};

struct WindowView {
  std::string name;
  std::vector<ControlView> controls;  // in the window's order, which is the Tab order
  int focus = -1;                     // index of the focused object, -1 for none
};

enum class ItemKind { Heading, Text, Picture, Decorative, TextBox, Button };

struct DescribedItem {
  ItemKind kind = ItemKind::Text;
  std::string text;     // UTF-8: the text, the picture's words, or the control's name
  std::string context;  // the label of the row a text stands on ("R T, ohms"), else empty
  std::string value;    // a field's characters
  PixelRect rect{};
  int control = -1;     // the window object's index
  bool focused = false;
  int cursor = 0;
  int width = 0;
};

struct DescribedGroup {
  std::string heading;  // UTF-8; empty for the screen's loose texts
  bool popup = false;   // a box over the card (the ESC options, the calculator, a help card)
  std::vector<DescribedItem> items;
};

struct ScreenDescription {
  std::string window;   // the running window's name
  std::string summary;  // the card in a sentence or two: its heading and its picture's words
  int focus = -1;
  std::vector<DescribedGroup> groups;
};

ScreenDescription describe_screen(const ScreenNotes& notes, const WindowView* window);

struct Window;
class WindowPainter;
// The view of a window painted by `painter`, written into `view` over what it held, so that a
// view kept from run to run reuses its list: the controls' names, places and widths, the focus
// on object `focus` and the cursor at `cursor`. The fields' values are left empty, for the caller
// to give, as only it knows where a running window's characters stand.
void window_view(WindowView& view, const Window& window, const WindowPainter& painter, int focus,
                 int cursor);
// The same for a window shown but not running: each field shows its bound text, and an integer
// field its number.
WindowView window_view(Screen& screen, const Window& window, CellPoint origin, int focus);

// One JSON object, without a line end: {"window":...,"summary":...,"focus":...,"groups":[...]}
std::string description_json(const ScreenDescription& description);

// The description of a running window's screen at each of its waits. While a window runs nothing
// but its own blanks and buttons is drawn, so the screen is described in full at the run's first
// wait, and later waits only bring the blanks' values, the focus and the cursor up to date.
class RunDescription {
 public:
  // A run described takes the lists and the text the last one kept, and keeps its own when it
  // ends, so that describing run after run makes few allocations.
  RunDescription();
  ~RunDescription();
  RunDescription(const RunDescription&) = delete;
  RunDescription& operator=(const RunDescription&) = delete;

  // The JSON of the screen now; it stands until the next call. After the first call of a run,
  // only the blank that has the focus, or had it at the last call, may have a new value.
  const std::string& json(const ScreenNotes& notes, const WindowView& view);

  // The JSON and where in it stand the parts that change while a window runs: the focus and
  // each control's item end (its focus, value and cursor).
  struct JsonParts {
    using Span = std::pair<std::size_t, std::size_t>;  // where it starts, how long it is
    std::string json;
    Span focus{};
    std::vector<Span> control_ends;
    std::vector<std::size_t> view_places;  // each control's place in the window view
  };
  // What of a control's item its end holds: what changes while a window runs, and what says how.
  struct ControlEnd {
    ItemKind kind = ItemKind::Button;
    bool focused = false;
    int control = -1;  // the window object's index
    int cursor = 0;
    int width = 0;
    std::string value;  // a field's characters
  };

 private:
  bool m_described = false;
  int m_focus = -1;
  JsonParts m_parts;
  std::vector<ControlEnd> m_controls;  // each control's item end, as control_ends
  std::string m_text;  // a part written again
};

// "IR1" read letter by letter, "I R 1", as a screen reader should say a quantity's symbol.
std::string spelled_out(std::string_view symbol);

}  // namespace platform
