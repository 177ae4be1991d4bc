// The screen notes on their own: what a clear or a fill takes away, whatever the notes passed
// by to find it quickly.
#include "platform/screen/screen_notes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::string> texts(const ScreenNotes& notes) {
  std::vector<std::string> all;
  for (const PixelNote& note : notes.notes()) {
    if (note.kind == NoteKind::Text) all.push_back(note.text);
  }
  return all;
}

// Twenty wide texts cleared away compact the list while a popup is open over a thin one; the thin
// text comes back with the restore, the same text written over it stands for it, and a fill just
// its size still takes it away.
TEST(ScreenNotes, TextGivenBackByARestoreIsWrittenOverAndClearedAsAnyOther) {
  const auto notes = std::make_unique<ScreenNotes>();
  notes->clear();
  notes->pixel_text({100, 100}, 4, "I", 16);
  notes->saved({12, 12, 14, 13});  // pixels 96..111 across, 96..119 down
  notes->covered({96, 96, 111, 119});
  for (int i = 0; i < 20; ++i) notes->pixel_text({300, 8 * i}, 40, "WIDE", 8);
  notes->covered({300, 0, 339, 159});
  EXPECT_TRUE(texts(*notes).empty());
  notes->restored();
  EXPECT_EQ(texts(*notes), std::vector<std::string>{"I"});
  notes->pixel_text({100, 100}, 4, "I", 16);
  EXPECT_EQ(texts(*notes), std::vector<std::string>{"I"});
  notes->covered({100, 100, 103, 115});
  EXPECT_TRUE(texts(*notes).empty());
}

std::vector<PixelRect> boxes(const ScreenNotes& notes) {
  std::vector<PixelRect> all;
  for (const PixelNote& note : notes.notes()) {
    if (note.kind == NoteKind::Box) all.push_back(note.rect);
  }
  return all;
}

// A frame is noted once however often and in whatever order it is drawn again, also once the
// list has been compacted under the place where it was found last.
TEST(ScreenNotes, FrameDrawnAgainIsNotedOnce) {
  const auto notes = std::make_unique<ScreenNotes>();
  notes->clear();
  const PixelRect a{10, 10, 50, 30};
  const PixelRect b{10, 40, 50, 60};
  for (int i = 0; i < 20; ++i) notes->pixel_text({300, 8 * i}, 40, "WIDE", 8);
  notes->box(a);
  notes->box(b);
  notes->box(b);
  notes->box(a);
  EXPECT_EQ(boxes(*notes), (std::vector<PixelRect>{a, b}));
  notes->covered({300, 0, 339, 159});  // compacts the list: the frames move to its front
  notes->box(b);
  notes->box(a);
  notes->box(PixelRect{10, 70, 50, 90});
  EXPECT_EQ(boxes(*notes), (std::vector<PixelRect>{a, b, PixelRect{10, 70, 50, 90}}));
}

}  // namespace
}  // namespace platform
