#include "platform/screen/stop_request.h"

namespace platform {

namespace {
volatile std::sig_atomic_t stop_flag_value = 0;
}  // namespace

void request_stop() noexcept { stop_flag_value = 1; }

bool stop_requested() noexcept { return stop_flag_value != 0; }

const volatile std::sig_atomic_t* stop_flag() noexcept { return &stop_flag_value; }

}  // namespace platform
