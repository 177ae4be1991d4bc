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

}  // namespace
}  // namespace platform
