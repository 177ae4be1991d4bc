/*
 * Builds one Framebuffer in memory from mmap or, failing that, from operator new; m_mapped records
 * which, so the destructor releases it the matching way.
 */
#include "platform/screen/framebuffer_memory.h"

#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define COURSEWARE_POPULATED_MAPPING 1
#endif

namespace platform {

FramebufferMemory::FramebufferMemory(std::uint8_t colour) {
  void* memory = nullptr;
#ifdef COURSEWARE_POPULATED_MAPPING
  memory = ::mmap(nullptr, sizeof(Framebuffer), PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  // mmap reports failure as MAP_FAILED, not null; null here sends it on to operator new.
  if (memory == MAP_FAILED) {
    memory = nullptr;
  } else {
    m_mapped = true;
  }
#endif
  if (memory == nullptr) memory = ::operator new(sizeof(Framebuffer));
  m_framebuffer = new (memory) Framebuffer(colour);
}

FramebufferMemory::~FramebufferMemory() {
  // Placement new leaves this call to us.
  m_framebuffer->~Framebuffer();
#ifdef COURSEWARE_POPULATED_MAPPING
  if (m_mapped) {
    ::munmap(m_framebuffer, sizeof(Framebuffer));
    return;
  }
#endif
  ::operator delete(m_framebuffer);
}

}  // namespace platform
