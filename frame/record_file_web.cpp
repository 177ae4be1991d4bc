// The result block in the browser build: there the page reads the record from the program's
// output, and a block named with --result lives in the page's memory, where no other process
// can see it, lock it or find it half written. So a plain read, change and write serves.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "frame/record_file.h"

namespace frame {

std::string check_block_file(const std::string&) { return {}; }

BlockWrite write_into_block_file(const std::string& path, std::size_t offset,
                                 std::string_view bytes) {
  std::string block;
  {
    std::ifstream in(path, std::ios::binary);
    block.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (block.size() < offset + bytes.size()) block.resize(offset + bytes.size(), '\0');
  block.replace(offset, bytes.size(), bytes);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  out.flush();
  if (!out) return {"cannot write the result block " + path, {}};
  return {};
}

}  // namespace frame
