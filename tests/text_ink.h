#pragma once
// Whether the texts on a screen read cleanly: each text's ink (the pixels its glyphs set) is
// found on the framebuffer, and a text fails where its ink comes within one pixel (the eight
// neighbours of a pixel) of ink that is not its own: another text, a frame, a rule, a wire or a
// picture. The texts come from a run's trace (its "text" and "cells" lines), in the order
// written.
//
// How a text's ink is told from the rest:
// - Each text is drawn alone, with its font, at its place: that is its ink. A cell label centred
//   in a button of two rows stands 4 pixels above its cells; the place whose ink shows best on
//   the screen is taken.
// - Newer texts lie over older ones: going from the newest back, a text shows where its ink has
//   its colour and no newer shown text has claimed the pixel. A text of which less than half the
//   ink shows was cleared or written over, and is not looked at; nor is a text in the colour of
//   its own paper (one that rubs another out).
// - A large title and its second copy (the same text in the same font, in another colour, at
//   most 3 pixels away) are one text; the copy is clipped, so the pair's ink is what shows of
//   either.
// - Box-drawing characters (PC codes B0h to DFh) are frames, not text: their ink is other ink.
// - A text's paper is the colour most of its line box shows beside its ink (the background, a
//   button's face). A neighbour pixel of its ink that is neither its own ink nor its paper
//   touches it.
// - A pop-up opened over a card hides parts of the texts beneath: a text is looked at on every
//   screen where at least as much of its ink shows as on the first screen it showed on.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/framebuffer.h"
#include "platform/screen/geometry.h"

namespace e2e {

// One text as the trace records it: cell text (row, col) in the 8 x 8 font, or a named font's
// text with its line box's top-left corner at (x, y).
struct WrittenText {
  bool cells = false;
  std::string font;  // "standard" or a font's name; empty for cell text
  int x = 0;         // col for cell text
  int y = 0;         // row for cell text
  int colour = 0;
  std::string pc_text;
};

// The text a trace line writes, if it writes one.
std::optional<WrittenText> written_text(const std::string& trace_line);

// "READY" (cells 39,70 in colour 0) and the like, for messages.
std::string describe(const WrittenText& text);

// A text's ink drawn alone: screen pixel indices (y * width + x), the pixels off the screen left
// out. Cell text is drawn `dy` pixels below its cells; box-drawing characters are left out.
std::vector<int> ink_alone(const WrittenText& text, int dy = 0);

// Looks at one run screen by screen. Every screen comes with the texts written before it (the
// same list, longer each time); what was seen of each text is kept from screen to screen.
struct Shown;  // what one text shows on a screen (text_ink.cpp)

class TextClearance {
 public:
  // Each touch found on this screen that was not found before, as a sentence.
  std::vector<std::string> check(const platform::Framebuffer& screen,
                                 const std::vector<WrittenText>& texts);

 private:
  void pair_copies(const std::vector<WrittenText>& texts);
  // The texts that show, newest first; `owner` gets, for each pixel, the text that claims it.
  std::vector<Shown> shown_texts(const platform::Framebuffer& screen,
                                 const std::vector<WrittenText>& texts, std::vector<int>& owner);
  Shown ink_of(const platform::Framebuffer& screen, const std::vector<WrittenText>& texts,
               const std::vector<int>& members, const std::vector<int>& owner,
               std::vector<platform::PixelRect>& boxes);

  std::vector<int> m_group;                  // for each text, the first text of its pair
  std::vector<std::vector<std::vector<int>>> m_inks;  // for each text, its ink drawn alone
  std::map<int, std::size_t> m_first_shown;  // by group: how many pixels showed first
  std::vector<std::string> m_found;          // every touch found so far
};

// Every touch on one screen (a test that draws one card and looks at it once).
std::vector<std::string> touching_texts(const platform::Framebuffer& screen,
                                        const std::vector<WrittenText>& texts);

}  // namespace e2e
