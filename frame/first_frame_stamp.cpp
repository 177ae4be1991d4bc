/*
 * Wraps a backend and reports on standard error when the first frame has been shown. The wrapper
 * owns the inner backend and passes its calls on to it; only present() does more, and just once.
 * with_first_frame_stamp decides whether the wrapper is used at all.
 */
#include "frame/first_frame_stamp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace frame {

namespace {

class FirstFrameStamp final : public platform::Backend {
 public:
  explicit FirstFrameStamp(std::unique_ptr<platform::Backend> inner) : m_inner(std::move(inner)) {}

  // A virtual function that Backend gains with a body of its own needs forwarding here too, or
  // calls to it would stop at the wrapper.
  bool screen_present() const override { return m_inner->screen_present(); }
  void present(const platform::Framebuffer& pixels) override {
    // The frame goes out first, so the time taken includes the work of showing it.
    m_inner->present(pixels);
    if (m_stamped) return;
    m_stamped = true;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::fprintf(stderr, "first frame presented at %lld\n", ns);
  }
  platform::InputEvent wait_input(const platform::WaitContext& context) override {
    return m_inner->wait_input(context);
  }
  bool wants_description() const override { return m_inner->wants_description(); }
  void tone(int hertz, int milliseconds) override { m_inner->tone(hertz, milliseconds); }
  void pause(int milliseconds) override { m_inner->pause(milliseconds); }
  void drop_pending_input() override { m_inner->drop_pending_input(); }
  void pace(int milliseconds) override { m_inner->pace(milliseconds); }
  platform::TimeOfDay time_of_day() override { return m_inner->time_of_day(); }
  std::uint32_t ticks() override { return m_inner->ticks(); }
  void set_title(std::string_view title) override { m_inner->set_title(title); }
  void hide() override { m_inner->hide(); }
  void show_again() override { m_inner->show_again(); }

 private:
  std::unique_ptr<platform::Backend> m_inner;
  bool m_stamped = false;
};

}  // namespace

std::unique_ptr<platform::Backend> with_first_frame_stamp(std::unique_ptr<platform::Backend> backend) {
  // Only the presence of the variable counts: set to 0, it still turns the stamp on.
  if (std::getenv("COURSEWARE_FIRST_FRAME_STAMP") == nullptr) return backend;
  return std::make_unique<FirstFrameStamp>(std::move(backend));
}

}  // namespace frame
