// The welcome card, the menu card with the student's name and the exercises, and the menu's
// ESC options.
#include <algorithm>
#include <cstdio>
#include <cstdio>

#include "course/course_program.h"
#include "frame/program.h"

namespace course {

namespace {

constexpr std::string_view title_font = "Helv Normal 36";
constexpr int title_y = 25;

constexpr std::string_view welcome_text =
    "\r"
    "\r"
    "     Welcome to the DC circuit course.  Type your name in the blank at the\r"
    "top of the menu, then select an exercise.  Each exercise starts with its own\r"
    "card of instructions.  When it is over you come back to the menu, where your\r"
    "result stands beside the exercise.  After a completed exercise you can print\r"
    "a certificate.  RESULTS shows what you have done so far.  The ESC key gives\r"
    "you the option to quit the course.  The mouse or cursor keys can be used to\r"
    "make item selections.";

// The menu card. Each group is a column of one-row buttons, one every second row, with the
// student's last result beside each.
struct GroupPlace {
  Group group;
  int heading_row;
  int col;
};
constexpr GroupPlace group_places[] = {
    {Group::DcCircuits, 7, 2},
    {Group::Drills, 26, 2},
    {Group::AcItems, 7, 42},
};
constexpr int button_width = 28;
constexpr int result_gap = 1;  // columns between a button and its result

constexpr platform::CellPoint name_label_at{4, 2};
constexpr int name_col = 19;
constexpr int name_width = static_cast<int>(max_name_length);  // room for a name with two surnames
// Wide enough for "NO RESULT", the longest shown result.
constexpr int result_width = 9;
constexpr platform::CellBox help_box{23, 42, 29, 78};
constexpr std::string_view help_text =
    "Type your name, then select an\r"
    "exercise.  Your last result stands\r"
    "beside each exercise.  ESC gives\r"
    "you the option to quit.";
constexpr platform::CellBox message_box{31, 42, 36, 78};
constexpr int bottom_row = 39;

constexpr std::string_view menu_window_name = "course menu";

constexpr std::string_view name_too_long = "A NAME HAS AT MOST 60 CHARACTERS: THE BLANK TAKES NO MORE.";

// A large title twice, the second copy 2 pixels up and left of the first, as on the cards of
// the exercises.
void write_large_title(platform::Screen& screen, std::string_view text, int y) {
  screen.select_font(title_font);
  const int x = (platform::screen_width - screen.font().text_width(text)) / 2;
  const frame::TitleLine line{text, {x, y}, {x - 2, y - 2, platform::screen_width - 1, y + 40}};
  frame::write_large_titles(screen, title_font, {&line, 1}, 3, 4);
}

int first_row_of(const GroupPlace& place) { return place.heading_row + 2; }

struct Placed {
  const Exercise* exercise;
  int row;
  int col;
};

std::vector<Placed> placed_exercises() {
  std::vector<Placed> placed;
  for (const GroupPlace& place : group_places) {
    int row = first_row_of(place);
    for (const Exercise& exercise : exercises()) {
      if (exercise.group != place.group) continue;
      placed.push_back({&exercise, row, place.col});
      row += 2;
    }
  }
  return placed;
}

// The student's last result beside each exercise; the cells of one that has none are blank.
void draw_results(Course& course, const std::vector<Placed>& placed) {
  platform::Screen& screen = course.screen;
  screen.set_colour(1);
  for (const Placed& p : placed) {
    const int col = p.col + button_width + result_gap;
    screen.clear_cells({p.row, col, p.row, col + result_width - 1});
    if (const LogEntry* entry = last_result(course.state, *p.exercise)) {
      screen.write_cell_text({p.row, col}, shown_result(*entry));
    }
  }
}

void draw_message(Course& course) {
  platform::Screen& screen = course.screen;
  screen.clear_cells(message_box);
  if (course.state.message.empty()) return;
  screen.set_colour(4);
  std::string lines;
  for (const std::string& line :
       wrapped_in(course.state.message, message_box.col2 - message_box.col1 + 1,
                  message_box.row2 - message_box.row1 + 1)) {
    lines += line + "\r";
  }
  screen.write_cells(message_box, lines);
}

void draw_menu_card(Course& course, const std::vector<Placed>& placed) {
  platform::Screen& screen = course.screen;
  screen.clear_cells({0, 0, platform::text_rows - 1, platform::text_columns - 1});
  screen.select_font("Helv Bold 16");
  const std::string_view title = "COURSE MENU";
  const int x = (platform::screen_width - screen.font().text_width(title)) / 2;
  screen.set_colour(4);
  screen.write_text({x, 6}, title);
  screen.select_standard_font();
  screen.set_colour(1);
  screen.write_cell_text(name_label_at, "STUDENT'S NAME:");
  for (const GroupPlace& place : group_places) {
    screen.set_colour(4);
    screen.write_cell_text({place.heading_row, place.col}, group_heading(place.group));
  }
  draw_results(course, placed);
  screen.set_colour(1);
  screen.write_cells(help_box, help_text);
  draw_message(course);
  screen.set_colour(0);
}

platform::Window menu_window(Course& course, const std::vector<Placed>& placed) {
  platform::Window window{std::string(menu_window_name), platform::text_rows,
                          platform::text_columns, {}};
  platform::WindowObject name = platform::text_field("name", course.state.student_name,
                                                     name_label_at.row, name_col, name_width);
  // The results beside the exercises follow the name as soon as its edit ends, and a name the
  // menu remembers from the last session gives way to the first character typed.
  name.ends_run_when_edited = true;
  name.typing_replaces = true;
  window.objects.push_back(std::move(name));
  for (const Placed& p : placed) {
    std::string label(1, ' ');
    label += p.exercise->name;
    window.objects.push_back(platform::text_button(std::string(p.exercise->name), std::move(label),
                                                   p.row, p.col, 1, button_width));
  }
  window.objects.push_back(platform::text_button("RESULTS", "  RESULTS", bottom_row, 42, 2, 13));
  window.objects.push_back(platform::text_button(
      "TUNES", course.state.quiet ? " TUNES OFF" : "  TUNES ON", bottom_row, 58, 2, 13));
  return window;
}

// The name's edit ended (or a character did not fit): the results of the student now named,
// and the message that fits.
void name_edited(Course& course, const std::vector<Placed>& placed, platform::Window::FieldEnd end) {
  CourseState& state = course.state;
  if (end == platform::Window::FieldEnd::Full) {
    state.message = name_too_long;
  } else if (state.message == type_name_first && !student_of(state).empty()) {
    state.message.clear();
  }
  platform::DrawingBracket bracket(course.screen);
  draw_results(course, placed);
  draw_message(course);
  course.screen.set_colour(0);
  remember_menu(course);
}

}  // namespace

std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    if (text.size() <= width) {
      lines.emplace_back(text);
      break;
    }
    // A blank goes at the break; a path breaks after one of its slashes.
    std::size_t cut = text.substr(0, width + 1).find_last_of(' ');
    std::size_t slash = text.substr(0, width).find_last_of('/');
    if (slash != std::string_view::npos && (cut == std::string_view::npos || slash + 1 > cut)) {
      cut = slash + 1;
    }
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

std::vector<std::string> wrapped_in(std::string_view text, std::size_t width, std::size_t rows) {
  std::vector<std::string> lines = wrapped(text, width);
  if (lines.size() > rows && rows > 0 && width > 3) {
    lines.resize(rows - 1);
    const std::size_t tail = std::min(text.size(), width - 3);
    lines.push_back("..." + std::string(text.substr(text.size() - tail)));
  }
  return lines;
}

void show_welcome_card(Course& course) {
  platform::Screen& screen = course.screen;
  frame::show_title_card(screen);
  {
    platform::DrawingBracket bracket(screen);
    write_large_title(screen, "COURSE MENU", title_y);
    screen.select_standard_font();
    screen.set_colour(1);
    screen.write_cells({11, 1, 22, 78}, welcome_text);
    screen.set_colour(0);
  }
  // The label stands one cell in, like every READY: with a blank of its own before it, its Y
  // reached the button's right border.
  platform::Window start{"start", 3, 7, {platform::text_button("READY", "READY", 0, 0, 2, 7)}};
  course.windows.run_window(start, 38, 69);
  screen.clear_cells({0, 0, platform::text_rows - 1, platform::text_columns - 1});
}

MenuChoice run_menu_card(Course& course) {
  const std::vector<Placed> placed = placed_exercises();
  {
    platform::DrawingBracket bracket(course.screen);
    draw_menu_card(course, placed);
  }
  platform::Window window = menu_window(course, placed);
  // The runs that the name's blank ends go on where the student was.
  window.keep_focus = true;
  for (;;) {
    course.state.menu_event = course.windows.run_window(window, 0, 0);
    if (window.field_end == platform::Window::FieldEnd::None) break;
    name_edited(course, placed, window.field_end);
  }
  course.state.message.clear();
  const platform::EventRecord& event = course.state.menu_event;
  MenuChoice choice;
  if (event.kind() != platform::EventRecord::Kind::Button) return choice;
  const int index = event.object_index();
  const int exercise_count = static_cast<int>(placed.size());
  if (index >= 1 && index <= exercise_count) {
    choice.kind = MenuChoice::Kind::Exercise;
    choice.exercise = placed[static_cast<std::size_t>(index - 1)].exercise;
  } else if (index == exercise_count + 1) {
    choice.kind = MenuChoice::Kind::Results;
  } else if (index == exercise_count + 2) {
    choice.kind = MenuChoice::Kind::Tunes;
  }
  return choice;
}

void remember_menu(Course& course) {
  const CourseState& state = course.state;
  MenuMemory memory{state.quiet, std::nullopt};
  if (std::string name = student_of(state); !name.empty()) memory.student_name = std::move(name);
  if (course.settings.memory_path.empty() || memory == state.remembered) return;
  const std::string error = write_menu_memory(course.settings.memory_path, memory);
  if (!error.empty()) {
    std::fprintf(stderr, "course: %s\n", error.c_str());
    course.settings.memory_path.clear();  // said once
    return;
  }
  course.state.remembered = std::move(memory);
}

bool run_esc_card(Course& course) {
  platform::Screen& screen = course.screen;
  // The card stands four columns left of the middle, so that its title, in the top row, keeps
  // clear of the AC column's button face just above it.
  const platform::CellBox box{14, 18, 24, 53};
  platform::Popup popup(screen, box, "ESC  OPTIONS");
  screen.set_colour(1);
  screen.write_cell_text({17, 20}, "DO YOU WANT TO LEAVE THE COURSE?");
  screen.set_colour(0);
  platform::Window window{"yes or no", 2, 26, {}};
  window.objects.push_back(platform::text_button("CONTINUE", " CONTINUE", 0, 0, 2, 12));
  window.objects.push_back(platform::text_button("QUIT", "   QUIT", 0, 14, 2, 12));
  course.state.option_event = course.windows.run_window(window, 20, 23);
  return course.state.option_event == platform::EventRecord::button("yes or no", 1);
}

}  // namespace course
