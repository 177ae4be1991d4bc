#include "frame/result_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "convert/number_to_text.h"

namespace frame {

namespace {

std::string failure(const std::string& what, const std::string& path, int error) {
  return "cannot " + what + " the result file " + path + ": " + std::strerror(error);
}

// The current contents of the block file; a missing file reads as an empty block. Only a plain
// file can stand for the block: a pipe would hang the run, a device such as /dev/zero never
// ends, and the rename below would put a file in the place of either.
bool read_block(const std::string& path, std::string& contents, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = failure("read", path, errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode)
                ? failure("read", path, EISDIR)
                : "cannot use " + path + " as the result file: it is not a plain file";
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = failure("read", path, errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t mode_for(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  return 0644;
}

// Writes the whole block into a temporary file beside `path` and renames it over `path`.
std::string replace_file(const std::string& path, std::string_view contents) {
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return failure("write", path, errno);
  int error = 0;
  if (::fchmod(fd, mode_for(path)) != 0 || !write_all(fd, contents) || ::fsync(fd) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return failure("write", path, error);
  }
  // The rename itself is made durable by flushing the folder.
  int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace

std::vector<std::string> record_lines(const FrameState& state, double result) {
  std::string result_text;
  convert::decimal_to_text(result, result_text, 1, 1, 0);
  return {
      std::string(state.exercise_name.view()),
      "ELAPSED TIME = " + std::string(state.elapsed_text.view()),
      result_text,
      "printout",
  };
}

std::string record_bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\x0A\x0D";
  }
  return bytes;
}

std::string write_into_block_file(const std::string& path, std::size_t offset,
                                  std::string_view bytes) {
  std::string contents;
  std::string error;
  if (!read_block(path, contents, error)) return error;
  if (contents.size() < offset + bytes.size()) contents.resize(offset + bytes.size(), '\0');
  contents.replace(offset, bytes.size(), bytes);
  return replace_file(path, contents);
}

namespace {

std::string write_to_standard_output(std::string_view bytes) {
  std::size_t put = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  if (put != bytes.size() || std::fflush(stdout) != 0) {
    return std::string("cannot write the result record to standard output: ") +
           std::strerror(errno);
  }
  return {};
}

}  // namespace

void write_result_record(Program& program, double result) {
  if (program.record_written()) return;  // once per run
  FrameState& state = program.state();
  std::vector<std::string> lines = record_lines(state, result);
  state.result_text = lines[2];
  program.trace().record(lines);

  std::string bytes = record_bytes(lines);
  const RecordDestination& destination = program.record_destination();
  std::size_t position = static_cast<std::size_t>(state.write_position);
  std::string error = destination.result_file
                          ? write_into_block_file(*destination.result_file, position, bytes)
                          : write_to_standard_output(bytes);
  state.write_position += static_cast<std::int32_t>(bytes.size());
  program.note_record_written(std::move(error));
}

}  // namespace frame
