#pragma once
// The browser backend: the screen on a canvas of the page, its tones through the page's audio.
//
// The page's script (web/courseware_page.js) hands each program a `courseware` object; this
// backend calls it for everything it shows and everything it waits for. A wait for input gives
// control back to the page until the student types or clicks, so a program that waits uses no
// processor time. Keys and clicks that arrive while the program is busy (a pause, a tune) are
// dropped: they must not answer the next window. The page's Stop ends the run as QUIT does.
#include <memory>

#include "platform/backends/backends.h"
#include "platform/screen/backend.h"

namespace platform {

std::unique_ptr<Backend> make_web_backend(const BackendOptions& options);

}  // namespace platform
