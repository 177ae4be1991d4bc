#pragma once
// The "none" backend: the screen layer is absent. The start-up check fails, so the program
// prints its console message and ends without drawing; should anything still ask for input it
// gets a Close.
#include "platform/screen/backend.h"

namespace platform {

class NoneBackend final : public Backend {
 public:
  bool screen_present() const override { return false; }
  void present(const Framebuffer&) override {}
  InputEvent wait_input(const WaitContext&) override {
    InputEvent close;
    close.kind = InputKind::Close;
    return close;
  }
  void tone(int, int) override {}
  void pause(int) override {}
  TimeOfDay time_of_day() override { return {}; }
  std::uint32_t ticks() override { return 0; }
};

}  // namespace platform
