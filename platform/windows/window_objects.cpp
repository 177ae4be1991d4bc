// The builders of window objects, which read like the window's description, and what the rest
// of the service layer asks of an object.
#include "platform/windows/window_objects.h"

#include <utility>

namespace platform {

// Builds the objects a window is made of and answers what kind of use an object allows. The
// builders placed by cells share one helper, while a picture button is placed by a pixel
// rectangle. Objects keep pointers to the caller's variables and pictures, so these must outlive
// every use of the object through them.
std::string_view trim_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // Blanks alone, or no text, end here; substr would throw if given npos as its start.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  // For " OFF " first is 1 and last is 3, so three characters are kept.
  return text.substr(first, last - first + 1);
}

bool is_button(const WindowObject& object) {
  return object.kind == ObjectKind::TextButton || object.kind == ObjectKind::PictureButton;
}

// NumberField is left out, so can_focus refuses it; a converted field counts, being a TextField.
bool is_field(const WindowObject& object) {
  return object.kind == ObjectKind::TextField || object.kind == ObjectKind::IntegerField;
}

bool can_focus(const WindowObject& object) { return is_button(object) || is_field(object); }

// The view points into the object's own string, so it must not outlive the object or a change to
// that string.
std::string_view button_label(const WindowObject& object) {
  return trim_blanks(object.kind == ObjectKind::PictureButton ? object.name : object.label);
}

namespace {

WindowObject cell_object(ObjectKind kind, std::string name, int row, int col, int rows, int cols) {
  WindowObject object;
  object.kind = kind;
  object.name = std::move(name);
  object.row = row;
  object.col = col;
  object.rows = rows;
  object.cols = cols;
  return object;
}

}  // namespace

WindowObject text_button(std::string name, std::string label, int row, int col, int rows,
                         int cols) {
  WindowObject object = cell_object(ObjectKind::TextButton, std::move(name), row, col, rows, cols);
  object.label = std::move(label);
  return object;
}

// The const reference would also bind to a temporary, whose address would dangle once the call's
// statement ends.
WindowObject picture_button(std::string name, const Picture& picture, PixelRect pixels) {
  WindowObject object;
  object.kind = ObjectKind::PictureButton;
  object.name = std::move(name);
  object.picture = &picture;
  object.pixels = pixels;
  return object;
}

WindowObject text_field(std::string name, values::Text& text, int row, int col, int width) {
  WindowObject object = cell_object(ObjectKind::TextField, std::move(name), row, col, 1, width);
  object.text = &text;
  return object;
}

// The number is not written here: only its address and the conversion are noted beside the text.
WindowObject converted_field(std::string name, values::Text& text, double& number, int row,
                             int col, int width) {
  WindowObject object = text_field(std::move(name), text, row, col, width);
  object.number = &number;
  object.conversion = Conversion::TextToDecimal;
  return object;
}

WindowObject number_field(std::string name, double& number, std::uint16_t format_word, int row,
                          int col, int width) {
  WindowObject object = cell_object(ObjectKind::NumberField, std::move(name), row, col, 1, width);
  object.number = &number;
  object.format_word = format_word;
  return object;
}

WindowObject integer_field(std::string name, std::int16_t& number, int row, int col, int width) {
  WindowObject object = cell_object(ObjectKind::IntegerField, std::move(name), row, col, 1, width);
  object.integer = &number;
  return object;
}

}  // namespace platform
