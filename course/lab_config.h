#pragma once
// The lab's configuration of the course menu: courseware.conf in the system's configuration
// folder (/etc/courseware/ for a package installed in /usr), then the one in the user's
// configuration folder, whose lines win. A file is lines of `key = value`; '#' at the start of
// a line makes it a comment; blank lines are skipped.
//   results_folder = /srv/lab/results   where results.csv, results.jsonl and certificates go
//   tunes = off                         the tunes at start: on or off
//   student_name = %u                   the name the blank starts with (%u the login name,
//                                       %n the full name of the account, %% a percent sign)
// A bad line is named by file and line number and skipped: its key keeps the value it had.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace course {

struct LabConfig {
  std::string results_folder;  // absolute; empty: the user's own data folder
  std::optional<bool> tunes;   // empty: the menu's own default, on
  std::string student_name;    // UTF-8; empty: the blank starts empty
};

// The account's names that `student_name` may stand for.
struct AccountNames {
  std::string login;      // %u
  std::string full_name;  // %n: the first field of the account's comment, else the login
};

// Reads the lines of one file's text over `config`: every good line sets its key, a bad one
// adds "FILE:LINE: what is wrong" to `problems` and changes nothing.
void read_config_text(std::string_view text, std::string_view file_name,
                      const AccountNames& account, LabConfig& config,
                      std::vector<std::string>& problems);

// Reads one file over `config` as read_config_text does. A missing file is no problem; one that
// exists but cannot be read is.
void read_config_file(const std::string& path, const AccountNames& account, LabConfig& config,
                      std::vector<std::string>& problems);

// The files read, in order: the system's, then $XDG_CONFIG_HOME/courseware/courseware.conf
// (else ~/.config/courseware/courseware.conf).
std::vector<std::string> config_files();

// The names of the running user's account.
AccountNames running_account();

struct LabConfigResult {
  LabConfig config;
  std::vector<std::string> problems;  // one line each, for standard error
};

// Both files read for the running user.
LabConfigResult read_lab_config();

// Where the results go.
struct ResultsFolder {
  std::string path;         // the folder to write to; empty when there is none at all
  std::string error;        // why there is none; empty when path is usable
  std::string unreachable;  // why the configured folder is not used; empty when it is or none is set
  std::string fallback;     // the user's own data folder, where results go when path fails
};

// The configured results folder when it is a folder the user may write in, else the user's own
// data folder. The configured one is never made: a missing network mount must not turn into a
// local folder of the same name.
ResultsFolder choose_results_folder(const LabConfig& config);

// choose_results_folder of the running user's configuration, problems left unsaid.
ResultsFolder lab_results_folder();

}  // namespace course
