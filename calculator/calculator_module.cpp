// The file ZUMEX2.BBX: the calculator as a loadable module with one entry (program_files.h).
// Its screen and service layer are those of the program that loads it, which exports them; it
// waits for keys through the host, so that nothing unwinds through it.
#include <type_traits>

#include "calculator/calculator.h"
#include "platform/launcher/program_files.h"

extern "C" __attribute__((visibility("default"))) int courseware_program_v1(
    const platform::ProgramHost* host, platform::ProgramEnd* end) {
  if (host->screen_size != sizeof(platform::Screen) ||
      host->windows_size != sizeof(platform::WindowService)) {
    return -1;
  }
  *end = calculator::run_calculator_with(
      *host->screen, [host](platform::Window& keys, platform::CellPoint at) {
        platform::EventRecord event;
        if (!host->run_window(host, &keys, at.row, at.col, &event)) {
          return std::optional<platform::EventRecord>();
        }
        return std::optional<platform::EventRecord>(event);
      });
  return 0;
}

// The loader calls the entry through this type: a change on one side only fails to compile.
static_assert(std::is_convertible_v<decltype(&courseware_program_v1), platform::ProgramModuleEntry>);
