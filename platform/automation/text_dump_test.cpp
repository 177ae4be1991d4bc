/*
 * Checks the dump's shape and characters in memory, then compares a written file with the same
 * dump byte for byte and tries a path that cannot be opened.
 */
#include "platform/automation/text_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

TEST(TextDump, FortyThreeLinesOfEightyCharactersInUtf8) {
  TextGrid cells;
  cells.cells[0][0] = 'R';
  cells.cells[0][1] = '1';
  cells.cells[0][3] = 0xEA;  // the ohm sign
  cells.cells[42][79] = 0xE6;  // micro

  const std::string dump = text_dump(cells);
  std::istringstream lines(dump);
  std::vector<std::string> rows;
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 43u);
  // getline gives the same rows with or without a final line feed, so it is checked separately.
  EXPECT_EQ(dump.back(), '\n');
  // Four cells and 76 blanks make 80 characters, though the ohm sign takes two bytes. The third
  // cell was never set and must come out blank.
  EXPECT_EQ(rows[0], "R1 \xCE\xA9" + std::string(76, ' '));
  EXPECT_EQ(rows[1], std::string(80, ' '));
  EXPECT_EQ(rows[42], std::string(79, ' ') + "\xC2\xB5");
}

TEST(TextDump, WritesTheFileOrSaysWhyNot) {
  const auto path = std::filesystem::temp_directory_path() / "text_dump_test.txt";
  TextGrid cells;
  cells.cells[5][5] = 'x';
  ASSERT_EQ(write_text_dump(cells, path.string()), "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  std::filesystem::remove(path);
  EXPECT_EQ(content.str(), text_dump(cells));
  EXPECT_FALSE(write_text_dump(cells, "/nonexistent/folder/dump.txt").empty());
}

}  // namespace
}  // namespace platform
