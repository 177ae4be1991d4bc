#pragma once
// The results of earlier sessions, read back from results.csv when the menu first needs them
// for a student (after the first card). The log is streamed a block at a time and only what the
// menu shows is kept: the student's newest result for each exercise, and the newest few for the
// RESULTS card. So a log of any length costs the same memory, and the lines of other students
// cost no more than splitting them into fields. Only the part of the log that was there when
// the session started is read: the session's own results are the menu's (CourseState).
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "course/results_log.h"

namespace course {

// One student's earlier results.
struct StudentHistory {
  std::string student;                  // as asked for (letter case does not count)
  std::vector<LogEntry> newest;         // the newest entry of each program and exercise
  std::deque<LogEntry> recent;          // the newest entries, oldest first, at most `keep`
};

class ResultsHistory {
 public:
  ResultsHistory() = default;
  // The log to read from, and how far it reaches now, at the start of the session. A missing or
  // unreadable log, or one that is not a plain file, has no results.
  ResultsHistory(std::string path, std::size_t keep);

  // The student's earlier results, read on the first call for the student and kept until another
  // student is asked for; an empty student has none.
  const StudentHistory& of(std::string_view student);

 private:
  void read(StudentHistory& history) const;

  std::string m_path;
  std::uint64_t m_size = 0;  // the log's size at the start
  std::size_t m_keep = 0;
  StudentHistory m_cached;
  bool m_read = false;
};

}  // namespace course
