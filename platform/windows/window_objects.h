#pragma once
// What the painter, the run and the service ask of a window's objects: which kind can take the
// focus, and the label a button is traced and found by.
#include <string_view>

#include "platform/windows/window_service.h"

namespace platform {

// The text with its leading and trailing blanks taken off.
std::string_view trim_blanks(std::string_view text);

bool is_button(const WindowObject& object);
bool is_field(const WindowObject& object);
bool can_focus(const WindowObject& object);

// The label a button reports in the trace and is found by: the text button's label with its
// blanks trimmed, a picture button's name.
std::string_view button_label(const WindowObject& object);

}  // namespace platform
