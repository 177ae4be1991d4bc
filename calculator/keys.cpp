/*
 * Builds the key window from the table and translates both ways between keys and events. The
 * window's objects are pushed in table order, so an object's index is also its table index, and
 * the lookups in both directions rest on that.
 */
#include "calculator/keys.h"

#include <string>

namespace calculator {

platform::Window calc_buttons_window() {
  platform::Window window;
  window.name = std::string(key_set_name);
  window.rows = 10;
  window.cols = 33;
  window.keep_focus = true;  // each key is one run of the window: the focus stays where it was
  for (const CalcButton& key : calc_buttons) {
    platform::WindowObject button = platform::text_button(
        std::string(key.label), std::string(key.label), key.row, key.col, key.height, key.width);
    button.keyboard = std::string(key.keyboard);
    button.spoken = std::string(key.spoken);
    window.objects.push_back(std::move(button));
  }
  return window;
}

platform::EventRecord key_event(std::string_view label) {
  // Built on the first call and reused, as the table is fixed at compile time.
  static const platform::Window window = calc_buttons_window();
  const int index = platform::WindowService::find_button(window, label);
  if (index < 0) return platform::EventRecord::none();
  return platform::EventRecord::button(window.name, index);
}

const CalcButton* key_of(const platform::EventRecord& event) {
  if (event.kind() != platform::EventRecord::Kind::Button || event.window() != key_set_name) {
    return nullptr;
  }
  const int index = event.object_index();
  // Indexes 0 to 30 name keys; an index of 31 gives nullptr.
  if (index < 0 || index >= static_cast<int>(calc_buttons.size())) return nullptr;
  return &calc_buttons[static_cast<std::size_t>(index)];
}

}  // namespace calculator
