#pragma once
// The screen tests' fixture: a screen on a backend that counts what it is handed, with helpers
// that read pixels, cells and trace lines back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace platform::test_support {

// Counts what the screen hands to the backend.
class FakeBackend final : public Backend {
 public:
  explicit FakeBackend(bool screen_present = true) : m_screen_present(screen_present) {}
  bool screen_present() const override { return m_screen_present; }
  void present(const Framebuffer&) override { calls.push_back("present"); }
  InputEvent wait_input(const WaitContext&) override { return {}; }
  void tone(int hertz, int milliseconds) override {
    calls.push_back("tone " + std::to_string(hertz) + " " + std::to_string(milliseconds));
  }
  void pause(int milliseconds) override {
    calls.push_back("pause " + std::to_string(milliseconds));
  }
  TimeOfDay time_of_day() override { return {}; }
  std::uint32_t ticks() override { return 0; }

  std::vector<std::string> calls;

 private:
  bool m_screen_present;
};

// Glyphs whose pixels every PC font agrees on.
constexpr char full_block = '\xDB';
constexpr char lower_half = '\xDC';

class ScreenTest : public ::testing::Test {
 protected:
  FakeBackend backend;
  std::ostringstream trace_out;
  Trace trace{&trace_out};
  Screen screen{backend, trace};

  std::uint8_t at(int x, int y) const { return screen.framebuffer().at(x, y); }
  std::uint8_t cell(int row, int col) const { return screen.text_grid().cells[row][col]; }

  // The box's pixels as text, '#' where the colour is not the background.
  std::vector<std::string> picture_of(PixelRect box) const {
    std::vector<std::string> rows;
    for (int y = box.y1; y <= box.y2; ++y) {
      std::string row;
      for (int x = box.x1; x <= box.x2; ++x) row += at(x, y) == background_colour ? '.' : '#';
      rows.push_back(row);
    }
    return rows;
  }

  int count_not_background(PixelRect box) const {
    int count = 0;
    for (const std::string& row : picture_of(box)) {
      for (char ch : row) count += ch == '#';
    }
    return count;
  }

  std::vector<std::string> trace_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(trace_out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

}  // namespace platform::test_support
