/*
 * Answers for one student at a time what the log held when the session began. The constructor
 * fixes how many bytes count, and a first request or a change of student makes of() refill its
 * single cache through read(), which folds the student's entries into both lists. The returned
 * reference is to that cache, so asking for another student overwrites what it shows.
 */
#include "course/results_history.h"

#include <sys/stat.h>

#include "course/results_reader.h"
#include "values/values.h"

namespace course {

ResultsHistory::ResultsHistory(std::string path, std::size_t keep)
    : m_path(std::move(path)), m_keep(keep) {
  struct stat info {};
  if (::stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    m_size = static_cast<std::uint64_t>(info.st_size);
  }
}

const StudentHistory& ResultsHistory::of(std::string_view student) {
  if (m_read && values::text_equal(m_cached.student, student)) return m_cached;
  m_cached = StudentHistory{std::string(student), {}, {}};
  m_read = true;
  if (!student.empty() && m_size > 0) read(m_cached);
  return m_cached;
}

void ResultsHistory::read(StudentHistory& history) const {
  LocalTimes times;
  for_each_line(m_path, m_size, [&](std::string_view line) {
    std::optional<LogEntry> entry = read_csv_line(line, times, history.student);
    if (!entry) return;
    bool replaced = false;
    for (LogEntry& newest : history.newest) {
      if (newest.program == entry->program && newest.exercise_number == entry->exercise_number) {
        newest = *entry;
        replaced = true;
        break;
      }
    }
    if (!replaced) history.newest.push_back(*entry);
    // Checked after the newest list is updated, so a keep of 0 still fills that list.
    if (m_keep == 0) return;
    if (history.recent.size() == m_keep) history.recent.pop_front();
    history.recent.push_back(std::move(*entry));
  });
}

}  // namespace course
