// The screen layer's state: its presence signature, the set-up calls, the current colour, the
// drawing bracket, time passing with tones and pauses, the hand-over, and showing the picture.
#include "platform/screen/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/screen/pc_chars.h"
#include "platform/screen/screen_areas.h"

namespace platform {

using namespace screen_areas;

namespace {

constexpr std::array<std::uint8_t, 8> signature{'K', 'D', 'Z', '-', 'P', 'W', 'Q', 0x08};

}  // namespace

Screen::Screen(Backend& backend, Trace& trace)
    : m_backend(backend), m_trace(trace), m_pixel_memory(background_colour), m_font(&standard_font()) {
  if (m_backend.screen_present()) {
    std::copy(signature.begin(), signature.end(), m_data_area.begin() + signature_offset);
  }
}

std::array<std::uint8_t, 8> Screen::signature_bytes() const {
  std::array<std::uint8_t, 8> bytes{};
  std::copy_n(m_data_area.begin() + signature_offset, bytes.size(), bytes.begin());
  return bytes;
}

bool Screen::present() const { return signature_bytes() == signature; }

// The programs issue the set-up pair once after start-up with values of their own; this layer
// needs none of them. 2Dh gives a blank screen in the background colour, 42h the drawing state
// every card starts from: the standard font, colour 0, write mode 0 and the whole screen as the
// clip rectangle.
void Screen::setup_screen(int, int, int) {
  // A screen just made is blank already: the screen is cleared once at start, not twice.
  if (!m_blank) std::memset(m_pixels.pixels.data(), background_colour, m_pixels.pixels.size());
  m_blank = true;
  m_cells = TextGrid{};
  m_notes.clear();
}

void Screen::setup_mode(int) {
  m_font = &standard_font();
  m_colour = 0;
  m_write_mode = WriteMode::Replace;
  m_clip = whole_screen_pixels;
}

void Screen::set_colour(int colour) { m_colour = palette_index(colour); }

int Screen::colour() const { return m_colour; }

// The bracket holds back the window's updates while a card is drawn, so the card appears at
// once. It is a flag rather than a count: the title card opens it three times and closes it
// once, and the window must be live again afterwards.
void Screen::open_bracket() { m_bracket_open = true; }

void Screen::close_bracket() {
  m_bracket_open = false;
  show();
}

bool Screen::bracket_open() const { return m_bracket_open; }

// Time passing shows what is drawn, bracket or not: the resistor animation of the instruction
// cards pauses between its pictures inside the card's bracket.
void Screen::tone(int hertz, int milliseconds) {
  m_trace.tone(hertz, milliseconds);
  m_backend.present(m_pixels);
  m_backend.tone(hertz, milliseconds);
}

void Screen::set_title(std::string_view pc_title) {
  m_trace.title(pc_title);
  m_backend.set_title(pc_to_utf8(pc_title));
}

void Screen::pause(int milliseconds) {
  m_trace.pause(milliseconds);
  m_backend.present(m_pixels);
  m_backend.pause(milliseconds);
}

void Screen::pace(int milliseconds) {
  show();
  m_backend.pace(milliseconds);
}

void Screen::hand_over(std::string program_name, std::uint16_t parameter) {
  m_hand_over = HandOver{std::move(program_name), parameter};
}

HandOver Screen::fetch_hand_over() const { return m_hand_over; }

const Framebuffer& Screen::framebuffer() const { return m_pixels; }

const TextGrid& Screen::text_grid() const { return m_cells; }

Backend& Screen::backend() { return m_backend; }

Trace& Screen::trace() { return m_trace; }

void Screen::show() {
  if (!m_bracket_open) m_backend.present(m_pixels);
}

}  // namespace platform
