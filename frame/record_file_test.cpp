/*
 * Runs the block writer against real files in a scratch folder and judges it by what is left on
 * disk: the bytes, the inode, the mode and owner, and the names in the folder. The fixture makes a
 * new folder before a test and removes it afterwards, so tests share no files. An empty `error`
 * means the record was written, and an empty `notice` means it did not go in place. The later
 * tests go further, with sparse files, processes writing at once, and a kernel setting that is
 * changed and put back.
 */
#include "frame/record_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace frame {
namespace {

namespace fs = std::filesystem;

class BlockFile : public ::testing::Test {
 protected:
  // SetUp calls this once the object is fully built, so a derived fixture's override decides which
  // file system the test runs on.
  virtual fs::path base_folder() const { return fs::temp_directory_path(); }
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so it needs this writable string, which
    // afterwards holds the real path.
    std::string pattern = (base_folder() / "block_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
  }
  void TearDown() override {
    // Listing and emptying a folder takes read, write and search permission on it, so the owner
    // gets these back before the removal.
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(m_folder);
  }
  std::string path(std::string_view name) const { return (m_folder / name).string(); }
  // A file that cannot be opened reads as an empty string, which the shared-folder test uses to
  // notice a missing kernel setting.
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void put(const std::string& file, std::string_view text) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(file, std::ios::binary) << text;
  }
  // Names starting with a dot are listed too, so a leftover temporary file shows up. They are
  // sorted because a folder is listed in no fixed order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  static struct stat info(const std::string& file) {
    struct stat result {};
    ::stat(file.c_str(), &result);
    return result;
  }
  fs::path m_folder;
};

TEST_F(BlockFile, RecordGoesAtTheOffsetAndOtherBytesStay) {
  std::string file = path("block");
  // The filler is not zero, so bytes the copy missed would differ from it. The record covers 144
  // to 149, and the 50 bytes from 150 on must survive.
  std::string before(200, '\xAA');
  put(file, before);
  BlockWrite written = write_into_block_file(file, 144, "RECORD");
  ASSERT_EQ(written.error, "");
  EXPECT_EQ(written.notice, "");
  std::string after = contents(file);
  ASSERT_EQ(after.size(), 200u);
  EXPECT_EQ(after.substr(0, 144), before.substr(0, 144));
  EXPECT_EQ(after.substr(144, 6), "RECORD");
  EXPECT_EQ(after.substr(150), before.substr(150));
  EXPECT_EQ(names(), std::vector<std::string>{"block"});  // nothing left beside it
}

TEST_F(BlockFile, ShortOrMissingFileIsExtendedWithZerosAndANewOneFollowsTheUmask) {
  // The mask belongs to the whole process, so it is put back before the first assertion that could
  // leave the test. A new file asks for 0666, and 0666 without 027 is 0640.
  mode_t old_mask = ::umask(027);
  std::string missing = path("new");
  BlockWrite written = write_into_block_file(missing, 16, "AB");
  ::umask(old_mask);
  ASSERT_EQ(written.error, "");
  EXPECT_EQ(contents(missing), std::string(16, '\0') + "AB");
  EXPECT_EQ(info(missing).st_mode & 0777, 0640u);

  std::string short_file = path("short");
  put(short_file, "xyz");
  // The new size is the larger of 3 and 5 + 2, so 7: bytes 3 and 4 are the zero gap. The expected
  // string needs its explicit length because it contains zero bytes.
  ASSERT_EQ(write_into_block_file(short_file, 5, "AB").error, "");
  EXPECT_EQ(contents(short_file), std::string("xyz\0\0AB", 7));
  EXPECT_EQ(names(), (std::vector<std::string>{"new", "short"}));
}

TEST_F(BlockFile, FailureNamesTheFileAndTheReason) {
  std::string in_missing_folder = path("no/such/folder/block");
  std::string error = write_into_block_file(in_missing_folder, 16, "AB").error;
  EXPECT_NE(error.find(in_missing_folder), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  // Both calls fail with ENOENT on the folder and build their text the same way, so the early
  // check promises exactly the error the write would give.
  EXPECT_EQ(check_block_file(in_missing_folder), error);

  std::string folder_as_file = m_folder.string();
  EXPECT_NE(write_into_block_file(folder_as_file, 16, "AB").error, "");
  EXPECT_NE(check_block_file(folder_as_file), "");

  // A pipe or a device is refused at once: reading one would wait for a writer or never end,
  // and renaming over it would replace it.
  std::string pipe = path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  error = write_into_block_file(pipe, 16, "AB").error;
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
  EXPECT_EQ(check_block_file(pipe), error);
  EXPECT_TRUE(fs::is_fifo(pipe));
  error = write_into_block_file("/dev/zero", 16, "AB").error;
  EXPECT_NE(error.find("/dev/zero"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));

  EXPECT_EQ(check_block_file(path("block")), "");  // missing, in a folder that can take it
}

TEST_F(BlockFile, SymbolicLinksAreFollowedToTheRealFile) {
  fs::create_directory(m_folder / "real");
  std::string target = path("real/block");
  put(target, "0123456789");
  fs::create_symlink("real/block", m_folder / "middle");
  fs::create_symlink("middle", m_folder / "block");
  // The replacement is made in `real`, where the opened file stands, so the rename touches neither
  // link.
  ASSERT_EQ(write_into_block_file(path("block"), 2, "AB").error, "");
  EXPECT_TRUE(fs::is_symlink(path("block")));
  EXPECT_TRUE(fs::is_symlink(path("middle")));
  EXPECT_EQ(contents(target), "01AB456789");

  // A link to a file not yet there creates that file.
  fs::create_symlink("real/later", m_folder / "dangling");
  ASSERT_EQ(write_into_block_file(path("dangling"), 1, "C").error, "");
  EXPECT_TRUE(fs::is_symlink(path("dangling")));
  EXPECT_EQ(contents(path("real/later")), std::string("\0C", 2));

  fs::create_symlink("loop", m_folder / "loop");
  // The first open fails with ELOOP rather than ENOENT, so nothing is created.
  EXPECT_NE(write_into_block_file(path("loop"), 1, "C").error.find("symbolic links"),
            std::string::npos);
}

TEST_F(BlockFile, HardLinkedFileIsUpdatedInPlaceSoEveryNameSeesTheRecord) {
  std::string file = path("block");
  put(file, "0123456789");
  fs::create_hard_link(file, path("other"));
  BlockWrite written = write_into_block_file(file, 4, "XY");
  ASSERT_EQ(written.error, "");
  EXPECT_NE(written.notice.find("hard links"), std::string::npos) << written.notice;
  EXPECT_EQ(contents(path("other")), "0123XY6789");
  // A rename would have put a new inode at `block` and left `other` with the old bytes.
  EXPECT_EQ(info(file).st_ino, info(path("other")).st_ino);
}

TEST_F(BlockFile, ReplacedFileKeepsOwnerGroupAndMode) {
  std::string file = path("block");
  put(file, "0123456789");
  // The replacement starts out as 0600, so 0604 can only come from copying the old mode.
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  // Only root may give a file away. With another owner than the runner, the new file has to be
  // handed over explicitly.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  }
  struct stat before = info(file);
  ASSERT_EQ(write_into_block_file(file, 0, "AB").error, "");
  struct stat after = info(file);
  // The old block still exists while the new one is built, so the two cannot share an inode
  // number.
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(contents(file), "AB23456789");
}

TEST_F(BlockFile, LongestNamesAreReplacedToo) {
  // 255 bytes is the usual limit for one name. The temporary name is made from the inode number,
  // at most 19 + 16 characters, so it fits however long the block's own name is.
  for (std::size_t length : {249u, 255u}) {
    std::string file = path(std::string(length, 'b'));
    put(file, "0123");
    BlockWrite written = write_into_block_file(file, 1, "X");
    ASSERT_EQ(written.error, "") << length;
    EXPECT_EQ(written.notice, "") << length;
    EXPECT_EQ(contents(file), "0X23");
    fs::remove(file);
  }
}

TEST_F(BlockFile, LargeSparseBlockKeepsItsHoles) {
  std::string file = path("block");
  const off_t size = off_t{1} << 30;
  put(file, "head");
  // Growing the file this way allocates no data, so nearly the whole gigabyte is a hole.
  ASSERT_EQ(::truncate(file.c_str(), size), 0);
  ASSERT_EQ(write_into_block_file(file, 100, "RECORD").error, "");
  struct stat after = info(file);
  EXPECT_EQ(after.st_size, size);
  // st_blocks counts units of 512 bytes. Less than 1 MiB may be in use, while a copy that wrote
  // out the zeros would take 1 GiB.
  EXPECT_LT(after.st_blocks * 512, 1 << 20) << "the holes were filled";
  std::ifstream in(file, std::ios::binary);
  std::string start(106, '\0');
  in.read(start.data(), 106);
  EXPECT_EQ(start.substr(0, 4), "head");
  EXPECT_EQ(start.substr(100), "RECORD");
}

TEST_F(BlockFile, NameLeftByAKilledRunIsRemoved) {
  std::string file = path("block");
  put(file, "0123");
  char tag[32];
  // The tag must be taken before the write, while the name still stands for the old inode, and
  // must match the form the writer builds.
  std::snprintf(tag, sizeof tag, ".courseware-record-%llx",
                static_cast<unsigned long long>(info(file).st_ino));
  put(path(tag), "a half-made copy");
  ASSERT_EQ(write_into_block_file(file, 0, "X").error, "");
  EXPECT_EQ(names(), std::vector<std::string>{"block"});
}

// Runs in processes of their own at once, each writing its records at its own offset, lose none
// and have nothing to warn about. In memory, where a replacement takes no time for the disk, one
// run often finds the name already taken by another's newer block right after its own rename.
class BlockFileInMemory : public BlockFile {
 protected:
  fs::path base_folder() const override {
    // With the error code passed in, a system without this folder gives false instead of throwing.
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  }
};

TEST_F(BlockFileInMemory, RunsAtTheSameTimeKeepEveryRecordWithoutAWarning) {
  // The file does not exist yet, so the children also race to create it. Those that lose try again
  // on the winner's block.
  std::string file = path("block");
  constexpr int writers = 6;
  constexpr int records = 100;
  std::vector<pid_t> children;
  for (int writer = 0; writer < writers; ++writer) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int record = 0; record < records; ++record) {
        // Slots are two bytes wide and do not overlap: writer 2, record 5 gets (2 * 100 + 5) * 2 =
        // 410. A lost record would leave zeros there, or a shorter file.
        std::size_t offset = static_cast<std::size_t>(writer * records + record) * 2;
        const BlockWrite written = write_into_block_file(file, offset, "OK");
        if (!written.error.empty() || !written.notice.empty()) {
          // A failed expectation in a child would not reach the parent's results, so the child
          // prints the reason and reports through its exit status. Leaving by _exit also keeps it
          // from running TearDown on the shared folder.
          std::fprintf(stderr, "%s%s\n", written.error.c_str(), written.notice.c_str());
          ::_exit(1);
        }
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string expected;
  for (int i = 0; i < writers * records; ++i) expected += "OK";
  EXPECT_EQ(contents(file), expected);
  EXPECT_EQ(names(), std::vector<std::string>{"block"});
}

// With the kernel's protection of links in shared folders on, a run as root must not write
// through another user's link in a sticky, world-writable folder: the kernel refuses to follow
// it, and the file behind it stays as it was.
TEST_F(BlockFile, AnotherUsersLinkInASharedFolderIsNotFollowedWhereTheKernelForbidsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own the link as another user";
  constexpr char setting[] = "/proc/sys/fs/protected_symlinks";
  const std::string before = contents(setting);
  // The insertion may only fill the stream's buffer, so success here is not proof. The setting is
  // read back below.
  if (before.empty() || !(std::ofstream(setting) << "1\n")) {
    GTEST_SKIP() << "cannot set " << setting << " here";
  }
  // The setting applies to the whole system, so a destructor restores it even when an assertion
  // ends the test early.
  struct Restore {
    std::string value;
    ~Restore() { std::ofstream("/proc/sys/fs/protected_symlinks") << value; }
  } restore{before};
  ASSERT_EQ(contents(setting), "1\n");

  fs::create_directory(m_folder / "shared");
  ASSERT_EQ(::chmod(path("shared").c_str(), 01777), 0);
  const std::string victim = path("victim");
  put(victim, "0123456789");
  fs::create_symlink(victim, m_folder / "shared" / "block");
  // lchown changes the link itself, where chown would follow it and change the victim. The link's
  // owner now differs from both the running user and the folder's owner, which is the case the
  // kernel refuses.
  ASSERT_EQ(::lchown(path("shared/block").c_str(), 65534, 65534), 0);

  const std::string block = path("shared/block");
  EXPECT_NE(check_block_file(block), "");
  const BlockWrite written = write_into_block_file(block, 2, "AB");
  EXPECT_NE(written.error.find("Permission denied"), std::string::npos) << written.error;
  EXPECT_EQ(contents(victim), "0123456789");
  EXPECT_TRUE(fs::is_symlink(block));
}

}  // namespace
}  // namespace frame
