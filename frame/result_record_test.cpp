#include "frame/result_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace frame {
namespace {

namespace fs = std::filesystem;

TEST(RecordBytes, FourLinesEachEndedByLineFeedThenCarriageReturn) {
  FrameState state;
  state.exercise_name = "SERIES CIRCUITS ONE    ";
  state.elapsed_text = "00:12:05";
  std::string bytes = record_bytes(record_lines(state, 100));
  EXPECT_EQ(bytes,
            "SERIES CIRCUITS ONE    \x0A\x0D"
            "ELAPSED TIME = 00:12:05\x0A\x0D"
            "100.0\x0A\x0D"
            "printout\x0A\x0D");
}

TEST(RecordBytes, QuitWithoutACardOrElapsedTime) {
  FrameState state;
  EXPECT_EQ(record_bytes(record_lines(state, 333)),
            "\x0A\x0D" "ELAPSED TIME = \x0A\x0D" "333.0\x0A\x0D" "printout\x0A\x0D");
}

class BlockFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "block_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
  }
  void TearDown() override {
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(m_folder);
  }
  std::string path(std::string_view name) const { return (m_folder / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path m_folder;
};

TEST_F(BlockFile, RecordGoesAtTheOffsetAndOtherBytesStay) {
  std::string file = path("block");
  std::string before(200, '\xAA');
  std::ofstream(file, std::ios::binary) << before;
  ASSERT_EQ(write_into_block_file(file, 144, "RECORD"), "");
  std::string after = contents(file);
  ASSERT_EQ(after.size(), 200u);
  EXPECT_EQ(after.substr(0, 144), before.substr(0, 144));
  EXPECT_EQ(after.substr(144, 6), "RECORD");
  EXPECT_EQ(after.substr(150), before.substr(150));
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(BlockFile, ShortOrMissingFileIsExtendedWithZeros) {
  std::string missing = path("new");
  ASSERT_EQ(write_into_block_file(missing, 16, "AB"), "");
  EXPECT_EQ(contents(missing), std::string(16, '\0') + "AB");

  std::string short_file = path("short");
  std::ofstream(short_file, std::ios::binary) << "xyz";
  ASSERT_EQ(write_into_block_file(short_file, 5, "AB"), "");
  EXPECT_EQ(contents(short_file), std::string("xyz\0\0AB", 7));
}

TEST_F(BlockFile, FailureNamesTheFileAndTheReason) {
  std::string in_missing_folder = path("no/such/folder/block");
  std::string error = write_into_block_file(in_missing_folder, 16, "AB");
  EXPECT_NE(error.find(in_missing_folder), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;

  std::string folder_as_file = m_folder.string();
  EXPECT_NE(write_into_block_file(folder_as_file, 16, "AB"), "");

  // A pipe or a device is refused at once: reading one would wait for a writer or never end,
  // and renaming over it would replace it.
  std::string pipe = path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  error = write_into_block_file(pipe, 16, "AB");
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(pipe));
  error = write_into_block_file("/dev/zero", 16, "AB");
  EXPECT_NE(error.find("/dev/zero"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));

  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    std::string file = path("kept");
    std::ofstream(file, std::ios::binary) << "old";
    fs::permissions(m_folder, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_NE(write_into_block_file(file, 0, "new"), "");
    fs::permissions(m_folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(contents(file), "old");
  }
}

}  // namespace
}  // namespace frame
