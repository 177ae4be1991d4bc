// The result card after an exercise (with PRINT CERTIFICATE) and the card of the student's
// results so far.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "course/certificate.h"
#include "course/class_report_command.h"
#include "course/print_loader.h"
#include "course/course_program.h"
#include "platform/screen/pc_chars.h"

namespace course {

namespace {

constexpr platform::CellBox result_box{11, 14, 29, 65};
constexpr int result_text_col = 17;
constexpr std::size_t result_text_width = 46;
// PRINT CERTIFICATE and MENU side by side, or MENU alone in the middle.
constexpr platform::CellPoint result_window_at{26, 24};
constexpr int certificate_text_row = 20;
constexpr int written_colour = 0;
constexpr int error_colour = 4;

// The whole screen: the menu's name blank and its message reach column 78.
constexpr platform::CellBox results_box{0, 0, 41, 79};
// Where the logs are: two rows between the name and the column headings.
constexpr int logs_first_row = 4;
constexpr std::size_t logs_rows = 2;
constexpr std::size_t logs_width = 70;
// One result every second row, the newest at the bottom.
constexpr int headings_row = 7;
constexpr int results_first_row = 9;
constexpr int results_last_row = 35;
constexpr int report_text_row = 40;
// The earlier sessions' history keeps as many as the card shows.
static_assert((results_last_row - results_first_row) / 2 + 1 == results_card_room);

std::string month_name(int month) {
  static constexpr std::string_view names[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                               "MAY",     "JUNE",     "JULY",      "AUGUST",
                                               "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  return std::string(names[static_cast<std::size_t>(month % 12)]);
}

std::tm local_time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

std::string date_text(std::time_t when) {
  std::tm local = local_time(when);
  return std::to_string(local.tm_mday) + " " + month_name(local.tm_mon) + " " +
         std::to_string(local.tm_year + 1900);
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string outcome_line(const LogEntry& entry) {
  switch (entry.outcome) {
    case Outcome::Completed:
      return (entry.program == "dcdrill" ? "SCORE = " : "GRADE = ") + entry.result_text + " %";
    case Outcome::Quit: return "YOU QUIT THE EXERCISE.";
    case Outcome::NoResult: return "NO RESULT: THE EXERCISE ENDED WITHOUT ONE.";
  }
  return "";
}

// A file name of the certificate: the time, the program and the exercise, never the student's
// name (write_certificate adds a number when that name is taken).
std::string certificate_path(const std::string& folder, const LogEntry& entry) {
  std::tm local = local_time(entry.when);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = folder + "/certificate-" + stamp + "-" + entry.program + "-" +
                           std::to_string(entry.exercise_number);
  return base + ".pdf";
}

// What printing the certificate came to: where it went, or why not.
struct Printed {
  std::string text;
  bool written = false;
};

// Writes the certificate into certificates/ of `results_folder`; the path written, or empty with
// the reason in `error`.
std::string certificate_into(const std::string& results_folder, const LogEntry& entry,
                             std::string& error) {
  const std::string folder = results_folder + "/certificates";
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot make the folder " + folder + ": " + std::strerror(errno);
    return "";
  }
  const std::string path = certificate_path(folder, entry);
  Certificate certificate{entry.student, entry.exercise_name, date_text(entry.when),
                          entry.elapsed, entry.program == "dcdrill" ? "SCORE" : "GRADE",
                          entry.result_text};
  std::string written = path;
  error = print::write_certificate(path, certificate, &written);
  return error.empty() ? written : "";
}

// Writes the certificate and says where, or why not. One that the lab's results folder does not
// take goes to the user's own folder.
Printed print_certificate(Course& course, const LogEntry& entry) {
  if (!course.settings.data_error.empty()) return {course.settings.data_error};
  std::string error;
  std::string written = certificate_into(course.settings.data_folder, entry, error);
  if (written.empty() && !course.settings.fallback_folder.empty()) {
    std::string own_error;
    written = certificate_into(course.settings.fallback_folder, entry, own_error);
  }
  if (written.empty()) return {error};
  return {"CERTIFICATE WRITTEN TO " + written, true};
}

// The class report, or the student's own when a name is typed, in the data folder.
ReportOutcome write_report(Course& course, const std::string& student) {
  if (!course.settings.data_error.empty()) return {"", course.settings.data_error};
  ReportOptions options;
  options.wanted = true;
  options.student = platform::pc_to_utf8(student);
  return make_class_report(options, course.settings.data_folder, std::time(nullptr));
}

// The lines from `row` down to the last row before `end_row`.
void write_wrapped(platform::Screen& screen, int row, int end_row, std::string_view pc_text) {
  for (const std::string& line :
       wrapped_in(pc_text, result_text_width, static_cast<std::size_t>(end_row - row))) {
    screen.write_cell_text({row++, result_text_col}, line);
  }
}
// Where the teacher finds the logs, or why there are none.
void write_where_logged(Course& course) {
  const CourseSettings& settings = course.settings;
  const bool logged = settings.data_error.empty();
  const std::string text = logged ? "RESULTS ARE LOGGED IN " + settings.data_folder +
                                        "/results.csv AND results.jsonl"
                                  : "RESULTS ARE NOT LOGGED: " + settings.data_error;
  course.screen.set_colour(logged ? written_colour : error_colour);
  int row = logs_first_row;
  for (const std::string& line : wrapped_in(platform::utf8_to_pc(text), logs_width, logs_rows)) {
    course.screen.write_cell_text({row++, 5}, line);
  }
}

}  // namespace

void show_result_card(Course& course, const LogEntry& entry) {
  platform::Screen& screen = course.screen;
  platform::Popup popup(screen, result_box, "RESULT");
  screen.set_colour(1);
  screen.write_cell_text({13, result_text_col}, entry.exercise_name);
  if (!entry.elapsed.empty()) {
    screen.write_cell_text({15, result_text_col}, "ELAPSED TIME = " + entry.elapsed);
  }
  screen.write_cell_text({17, result_text_col}, outcome_line(entry));
  screen.set_colour(0);

  platform::Window window{"result", 2, 32, {}};
  const bool printable = entry.outcome == Outcome::Completed;
  if (printable) {
    window.objects.push_back(platform::text_button("PRINT CERTIFICATE", " PRINT CERTIFICATE", 0, 0, 2, 20));
  }
  window.objects.push_back(platform::text_button("MENU", " MENU", 0, printable ? 24 : 12, 2, 8));
  // MENU has the focus, so that an Enter too many after the exercise goes back to the menu
  // and prints nothing.
  window.keep_focus = true;
  window.last_focus = static_cast<int>(window.objects.size()) - 1;
  course.state.result_event = course.windows.run_window(window, result_window_at.row, result_window_at.col);
  if (printable && course.state.result_event == platform::EventRecord::button("result", 0)) {
    const Printed printed = print_certificate(course, entry);
    // Where the certificate went in the card's ink; only a failure is red.
    screen.set_colour(printed.written ? written_colour : error_colour);
    // A blank row stays between the text and MENU.
    write_wrapped(screen, certificate_text_row, result_window_at.row - 1, platform::utf8_to_pc(printed.text));
    screen.set_colour(0);
    screen.clear_cells({result_window_at.row, result_window_at.col, result_window_at.row + 1,
                        result_window_at.col + 31});
    platform::Window back{"result", 2, 32, {platform::text_button("MENU", " MENU", 0, 12, 2, 8)}};
    course.state.result_event = course.windows.run_window(back, result_window_at.row, result_window_at.col);
  }
}

void show_results_card(Course& course) {
  platform::Screen& screen = course.screen;
  platform::Popup popup(screen, results_box, "RESULTS");
  const std::string student = student_of(course.state);
  screen.set_colour(4);
  screen.write_cell_text({2, 5}, student.empty() ? "NO NAME TYPED YET" : student);
  write_where_logged(course);
  screen.set_colour(1);
  screen.write_cell_text({headings_row, 5}, "DATE AND TIME     EXERCISE                    ELAPSED   RESULT");
  std::vector<const LogEntry*> mine;
  if (!student.empty()) {
    for (const LogEntry& entry : course.state.history.of(student).recent) mine.push_back(&entry);
  }
  for (const LogEntry& entry : course.state.results) {
    if (!student.empty() && values::text_equal(entry.student, student)) mine.push_back(&entry);
  }
  const std::size_t room = (results_last_row - results_first_row) / 2 + 1;
  const std::size_t first = mine.size() > room ? mine.size() - room : 0;
  int row = results_first_row;
  for (std::size_t i = first; i < mine.size(); ++i) {
    const LogEntry& entry = *mine[i];
    std::tm local = local_time(entry.when);
    char stamp[24];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
    screen.write_cell_text({row++, 5}, padded(stamp, 18) + padded(entry.exercise_name, 28) +
                                           padded(entry.elapsed, 10) + shown_result(entry));
    ++row;
  }
  if (mine.empty()) screen.write_cell_text({row, 5}, "NO RESULTS YET.");
  screen.set_colour(0);
  // MENU comes first, so that Enter goes back as before; REPORT stands to its left.
  platform::Window window{"results", 2, 24,
                          {platform::text_button("MENU", " MENU", 0, 16, 2, 8),
                           platform::text_button("REPORT", " REPORT", 0, 0, 2, 10)}};
  for (;;) {
    course.state.result_event = course.windows.run_window(window, 38, 28);
    if (course.state.result_event != platform::EventRecord::button("results", 1)) return;
    const ReportOutcome made = write_report(course, student);
    screen.clear_cells({report_text_row, 3, report_text_row, 76});
    screen.set_colour(made.error.empty() ? 1 : 4);
    const std::string said = made.error.empty() ? "REPORT WRITTEN TO " + made.path : made.error;
    for (const std::string& line : wrapped_in(platform::utf8_to_pc(said), 72, 1)) {
      screen.write_cell_text({report_text_row, 4}, line);
    }
    screen.set_colour(0);
  }
}

}  // namespace course
