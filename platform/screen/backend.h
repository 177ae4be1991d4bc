#pragma once
// The three ways of showing the screen (a real window, headless with a script, or none at all)
// sit behind this one interface. The screen layer draws into its own framebuffer and hands it to
// the backend to present; the service layer asks the backend for the next input.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/screen/framebuffer.h"
#include "platform/screen/input.h"

namespace platform {

struct TimeOfDay {
  int hours = 0;    // 0..23
  int minutes = 0;  // 0..59
  int seconds = 0;  // 0..59
  friend bool operator==(TimeOfDay, TimeOfDay) = default;
};

// An answer blank of the waiting window: where it is on the screen, how many characters it
// takes and whether it takes a number. The browser raises a touch screen's keyboard over it.
struct FieldPlace {
  PixelRect rect;
  int width = 0;
  bool numeric = false;
};

// What the program shows while it waits for input; the headless backend needs it for the
// script's `shot` and `text` lines and for its end-of-script message. The browser page also
// reads the window's blanks, which of them has the focus (-1: a button or nothing) and the text
// it holds (PC characters).
struct WaitContext {
  const Framebuffer& pixels;
  const TextGrid& cells;
  std::string_view window_name;
  std::span<const FieldPlace> fields = {};
  int focused_field = -1;
  std::string_view focused_text = {};
  // The screen description as JSON (screen_description.h), when the backend wants one.
  std::string_view description = {};
};

// A script line that cannot be carried out: unknown command, bad key name, no such button.
// The program ends with exit code 2 and the message names the line.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what)
      : std::runtime_error("script line " + std::to_string(line) + ": " + what), m_line(line) {}
  int line() const { return m_line; }

 private:
  int m_line;
};

// The script ended while the program waited for input. Exit code 3.
class ScriptEnded : public std::runtime_error {
 public:
  explicit ScriptEnded(const std::string& window_name)
      : std::runtime_error("the script ended while the window \"" + window_name +
                           "\" waited for input"),
        m_window(window_name) {}
  const std::string& window_name() const { return m_window; }

 private:
  std::string m_window;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // False for the "none" backend: the screen layer is absent and the start-up check fails.
  virtual bool screen_present() const = 0;

  // Shows the framebuffer (window) or does nothing (headless).
  virtual void present(const Framebuffer& pixels) = 0;

  // Blocks until the next input. Throws ScriptError or ScriptEnded in headless mode.
  virtual InputEvent wait_input(const WaitContext& context) = 0;

  // A square-wave tone and a silent pause, durations in milliseconds. Headless: no real time.
  // True when wait_input() should be handed the screen description (the browser's page mirrors
  // it for screen readers).
  virtual bool wants_description() const { return false; }

  virtual void tone(int hertz, int milliseconds) = 0;
  virtual void pause(int milliseconds) = 0;

  // Forgets the keys and clicks that came while the program was not waiting for them but let
  // time pass (grading, pauses, tunes, animations): every window run starts with it, so that a
  // key pressed during the grading does not answer the card after it. A script keeps its own
  // rule instead (each input line is delivered when the program next waits), so headless this
  // does nothing.
  virtual void drop_pending_input() {}
  // One step of an animation: the picture handed over last is shown and, in a window, that much
  // real time passes. Headless nothing waits; nothing of it is traced.
  virtual void pace(int milliseconds) { static_cast<void>(milliseconds); }

  virtual TimeOfDay time_of_day() = 0;
  // Time-of-day tick count (about 18.2 a second since midnight) that seeds the random integers.
  virtual std::uint32_t ticks() = 0;

  // The course menu steps aside while an exercise program runs in a window of its own: hide()
  // takes the window off the desktop, show_again() puts it back in the same place and size
  // with the newest picture, and drops the keys and clicks that came while it was away.
  // Backends without a window do nothing.
  // The window's title, UTF-8; a backend without a window has none.
  virtual void set_title(std::string_view title) { static_cast<void>(title); }
  virtual void hide() {}
  virtual void show_again() {}
};

}  // namespace platform
