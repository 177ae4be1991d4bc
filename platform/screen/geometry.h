#pragma once
// Screen geometry shared by every drawing call: one 640 x 350 screen of 16 palette colours,
// addressed either by pixels (x to the right, y down) or by 8 x 8 text cells (80 columns by
// 43 rows). Boxes include both of their ends.

namespace platform {

constexpr int screen_width = 640;
constexpr int screen_height = 350;
constexpr int cell_size = 8;
constexpr int text_columns = 80;
constexpr int text_rows = 43;   // 43 full rows of 8 pixels; the last 6 pixel lines hold no cell
constexpr int colour_count = 16;

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(PixelPoint, PixelPoint) = default;
};

// A pixel rectangle from (x1, y1) to (x2, y2), both corners included.
struct PixelRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  friend bool operator==(PixelRect, PixelRect) = default;
};

struct CellPoint {
  int row = 0;
  int col = 0;
  friend bool operator==(CellPoint, CellPoint) = default;
};

// A box of text cells from row1 to row2 and col1 to col2, both ends included.
struct CellBox {
  int row1 = 0;
  int col1 = 0;
  int row2 = 0;
  int col2 = 0;
  friend bool operator==(CellBox, CellBox) = default;
};

constexpr CellBox whole_screen_cells{0, 0, text_rows - 1, text_columns - 1};
constexpr PixelRect whole_screen_pixels{0, 0, screen_width - 1, screen_height - 1};

}  // namespace platform
