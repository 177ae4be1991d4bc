#pragma once
// The folders of the user that the course menu keeps its files in, by the XDG base directory
// rules: the results and certificates in the data folder, the result block in the state folder.
#include <string>

namespace course {

struct FolderResult {
  std::string path;   // the folder, made if it was missing
  std::string error;  // why it could not be made; empty when path is usable
};

// $XDG_DATA_HOME/courseware, else ~/.local/share/courseware.
FolderResult data_folder();
// $XDG_STATE_HOME/courseware, else ~/.local/state/courseware.
FolderResult state_folder();

}  // namespace course
