#pragma once
// The menu's result block: a file of its own in the state folder for the whole session, removed
// at its end. The menus of a user share the folder: each holds a shared lock on it while it
// runs, and the first menu to start while no other runs removes what earlier menus left there
// (killed before they could remove their blocks, or while a run renamed its new block).
#include <string>
#include <string_view>

#include "course/user_folders.h"

namespace course {

class ResultBlock {
 public:
  explicit ResultBlock(const FolderResult& folder);
  ~ResultBlock();
  ResultBlock(const ResultBlock&) = delete;
  ResultBlock& operator=(const ResultBlock&) = delete;
  const std::string& path() const { return m_path; }
  const std::string& error() const { return m_error; }

 private:
  int m_folder = -1;  // the state folder, locked shared for the session
  std::string m_path;
  std::string m_error;
};

// Whether a name is one the menus and the runs give their files in the state folder: a block
// ("result-block." and six letters or digits) or a run's new block before its rename
// (".courseware-record-" and the hexadecimal number of the block's file).
bool is_block_name(std::string_view name);
bool is_record_name(std::string_view name);

}  // namespace course
