#pragma once
// The memory the screen's framebuffer lives in. Its 55 pages are asked for in one call, present
// from the start (on Linux, a mapping with MAP_POPULATE), rather than fault by fault as the first
// clear touches them: at some 3 microseconds a fault that was a fifth of a trivial program's
// start in every run.
#include <cstdint>

#include "platform/screen/framebuffer.h"

namespace platform {

class FramebufferMemory {
 public:
  explicit FramebufferMemory(std::uint8_t colour);  // every pixel in one colour
  ~FramebufferMemory();
  FramebufferMemory(const FramebufferMemory&) = delete;
  FramebufferMemory& operator=(const FramebufferMemory&) = delete;

  Framebuffer& get() { return *m_framebuffer; }
  const Framebuffer& get() const { return *m_framebuffer; }

 private:
  Framebuffer* m_framebuffer;
  bool m_mapped = false;  // from mmap, else from new
};

}  // namespace platform
