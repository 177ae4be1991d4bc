#include "platform/backends/web_backend.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/text_dump.h"
#include "platform/screen/pc_chars.h"

namespace platform {
namespace {

constexpr std::int64_t milliseconds_a_day = 24 * 3600 * 1000;

// One input as the page's script encodes it: its kind, the key, the character typed (a Unicode
// code point) and the screen pixel clicked.
struct WebInput {
  int kind = 0;  // 0 key or character, 1 click, 2 close
  int key = 0;   // platform::Key
  int code_point = 0;
  int x = 0;
  int y = 0;
};

// clang-format off
EM_JS(void, web_show_pixels, (const std::uint8_t* pixels, int count), {
  Module.courseware.present(HEAPU8.subarray(pixels, pixels + count));
});

EM_JS(void, web_note_wait, (const char* window_name, const char* text_dump), {
  Module.courseware.waiting(UTF8ToString(window_name), UTF8ToString(text_dump));
});

// The screen description goes to the page's accessible mirror (web/accessible_mirror.js) as a
// JSON text in an event, so that the page's run code need not know of it.
EM_JS(void, web_describe, (const char* description), {
  window.dispatchEvent(new CustomEvent("courseware:describe", { detail: UTF8ToString(description) }));
});

// The waiting window's blanks, six numbers each (x1, y1, x2, y2, width, numeric), the focused
// one's place among them and its text, for the page's touch keyboard.
EM_JS(void, web_note_fields, (const int* places, int count, int focus, const char* text), {
  if (!Module.courseware.fields) return;
  const numbers = HEAP32.subarray(places >> 2, (places >> 2) + count * 6);
  const list = [];
  for (let i = 0; i < numbers.length; i += 6) {
    list.push({ x1: numbers[i], y1: numbers[i + 1], x2: numbers[i + 2], y2: numbers[i + 3],
                width: numbers[i + 4], numeric: numbers[i + 5] !== 0 });
  }
  Module.courseware.fields({ places: list, focus, text: UTF8ToString(text) });
});

EM_ASYNC_JS(void, web_next_input, (WebInput* input), {
  const event = await Module.courseware.nextInput();
  HEAP32[(input >> 2) + 0] = event.kind;
  HEAP32[(input >> 2) + 1] = event.key || 0;
  HEAP32[(input >> 2) + 2] = event.codePoint || 0;
  HEAP32[(input >> 2) + 3] = event.x || 0;
  HEAP32[(input >> 2) + 4] = event.y || 0;
});

EM_ASYNC_JS(int, web_sleep, (int milliseconds, int hertz), {
  return await Module.courseware.sleep(milliseconds, hertz);
});

EM_JS(void, web_finished, (), { Module.courseware.finished(); });

EM_JS(double, web_local_milliseconds_of_day, (), {
  const d = new Date();
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});
// clang-format on

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const BackendOptions& options) : m_fixed_ticks(options.ticks) {
    if (options.clock) {
      const TimeOfDay& c = *options.clock;
      m_clock_offset_ms = (c.hours * 3600 + c.minutes * 60 + c.seconds) * std::int64_t{1000} -
                          static_cast<std::int64_t>(web_local_milliseconds_of_day());
    }
  }

  // The run is over: the page shows the record it has read from the program's output. The
  // screen layer, and with it any picture not yet shown, is gone by now.
  ~WebBackend() override { web_finished(); }
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool screen_present() const override { return true; }
  bool wants_description() const override { return true; }

  // The page can show nothing until the program gives control back, so a card drawn in many
  // steps is put on the canvas once, when the program next waits, pauses or sounds a tone. The
  // very first picture (the cleared screen) goes up at once, so the page shows the program has
  // started while it draws its title.
  void present(const Framebuffer& pixels) override {
    m_pending = &pixels;
    if (m_first_picture) {
      m_first_picture = false;
      show_pending();
    }
  }

  InputEvent wait_input(const WaitContext& context) override {
    show_pending();
    if (m_closed) return close_event();
    note_fields(context);
    web_note_wait(std::string(context.window_name).c_str(), text_dump(context.cells).c_str());
    if (!context.description.empty()) web_describe(std::string(context.description).c_str());
    for (;;) {
      WebInput input;
      web_next_input(&input);
      if (input.kind == 2) {
        m_closed = true;
        return close_event();
      }
      if (input.kind == 1) {
        if (input.x < 0 || input.y < 0 || input.x >= screen_width || input.y >= screen_height) {
          continue;
        }
        InputEvent click;
        click.kind = InputKind::Click;
        click.point = {input.x, input.y};
        return click;
      }
      InputEvent event;
      event.key = static_cast<Key>(input.key);
      if (event.key == Key::None) {
        event.character = unicode_to_pc(static_cast<char32_t>(input.code_point));
      }
      return event;
    }
  }

  void tone(int hertz, int milliseconds) override { sleep(milliseconds, hertz); }
  void pause(int milliseconds) override { sleep(milliseconds, 0); }

  TimeOfDay time_of_day() override {
    const int seconds = static_cast<int>(milliseconds_of_day() / 1000);
    return {seconds / 3600, seconds / 60 % 60, seconds % 60};
  }

  std::uint32_t ticks() override {
    if (m_fixed_ticks) return *m_fixed_ticks;
    return static_cast<std::uint32_t>(milliseconds_of_day() * 182 / 10000);
  }

 private:
  static InputEvent close_event() {
    InputEvent event;
    event.kind = InputKind::Close;
    return event;
  }

  static void note_fields(const WaitContext& context) {
    std::vector<int> numbers;
    for (const FieldPlace& place : context.fields) {
      numbers.insert(numbers.end(), {place.rect.x1, place.rect.y1, place.rect.x2, place.rect.y2,
                                     place.width, place.numeric ? 1 : 0});
    }
    web_note_fields(numbers.data(), static_cast<int>(context.fields.size()), context.focused_field,
                    pc_to_utf8(context.focused_text).c_str());
  }

  void show_pending() {
    if (m_pending == nullptr) return;
    web_show_pixels(m_pending->pixels.data(), static_cast<int>(m_pending->pixels.size()));
    m_pending = nullptr;
  }

  // A pause or a tone: the page sounds the tone (hertz 0 is silence) and answers after the
  // time, or at once when the student has stopped the run.
  void sleep(int milliseconds, int hertz) {
    show_pending();
    if (m_closed || milliseconds <= 0) return;
    if (web_sleep(milliseconds, hertz) != 0) m_closed = true;
  }

  std::int64_t milliseconds_of_day() const {
    const auto now = static_cast<std::int64_t>(web_local_milliseconds_of_day()) + m_clock_offset_ms;
    return (now % milliseconds_a_day + milliseconds_a_day) % milliseconds_a_day;
  }

  const Framebuffer* m_pending = nullptr;
  bool m_first_picture = true;
  bool m_closed = false;
  std::optional<std::uint32_t> m_fixed_ticks;
  std::int64_t m_clock_offset_ms = 0;
};

}  // namespace

std::unique_ptr<Backend> make_web_backend(const BackendOptions& options) {
  return std::make_unique<WebBackend>(options);
}

}  // namespace platform
