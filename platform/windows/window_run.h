#pragma once
// One run of a window: the focus, the cursor in the focused field, and the key and mouse rules,
// until a button, ESC or a key the window does not handle ends it.
#include "platform/windows/window_service.h"

namespace platform {

// Paints the window with its top-left cell at `origin` and runs it; the event record says how
// the run ended.
EventRecord run_window_at(Screen& screen, const ButtonStyle& style, Window& window,
                          CellPoint origin);

}  // namespace platform
