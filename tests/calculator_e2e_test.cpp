// The calculator as the student meets it: dcsolve started headless from the bin folder finds the
// file ZUMEX2.BBX beside itself (or in SYSTEM/BLACKBOX/ below it), runs it over the exercise and
// gets the screen and the typed answers back after OFF. Runs from a folder of their own (a copy
// of dcsolve with or without the calculator) show where the file is looked for.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path bin_folder = COURSEWARE_BIN_DIR;
constexpr std::size_t record_size = 327;

// A text dump's line (43 lines of 80 characters).
std::string dump_line(const std::string& dump, int row) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : dump) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : "";
}

// The text that ends at a column of a dump's row: from the last blank before it.
std::string value_ending_at(const std::string& dump, int row, int col) {
  const std::string line = dump_line(dump, row).substr(0, static_cast<std::size_t>(col) + 1);
  const std::size_t blank = line.find_last_of(' ');
  return blank == std::string::npos ? line : line.substr(blank + 1);
}

class Calculator : public ::testing::Test {
 protected:
  // dcsolve exercise 1 on a fixed circuit, started from `folder` (the bin folder if empty).
  ScriptedRun run_dcsolve(std::string_view script, const fs::path& folder = {}) {
    const std::string script_file = m_folder.write("run.script", script);
    const std::string trace_file = m_folder.path("run.trace");
    RunRequest request{"dcsolve",
                       {"--screen=headless", "--script=" + script_file, "--trace=" + trace_file,
                        "--ticks=4", "--clock=10:00:00", "0,0,0,1"},
                       "",
                       20};
    ScriptedRun run;
    run.result = run_program_from(folder.empty() ? bin_folder.string() : folder.string(), request);
    run.trace = read_lines(trace_file);
    return run;
  }

  // A folder holding a copy of dcsolve, and the calculator's file at `calculator` below it
  // (none when empty), with `bytes` in place of the built file when given.
  fs::path programs_folder(const fs::path& calculator, const std::string* bytes = nullptr) {
    const fs::path folder = m_folder.path("programs");
    fs::create_directories(folder / "SYSTEM" / "BLACKBOX");
    // Only their owner may write them, whatever the umask: the programs load nothing else.
    for (const fs::path& made : {folder, folder / "SYSTEM", folder / "SYSTEM" / "BLACKBOX"}) {
      fs::permissions(made, fs::perms(0755));
    }
    fs::copy_file(bin_folder / "dcsolve", folder / "dcsolve", fs::copy_options::overwrite_existing);
    if (!calculator.empty()) {
      if (bytes != nullptr) {
        std::ofstream(folder / calculator, std::ios::binary) << *bytes;
      } else {
        fs::copy_file(bin_folder / "ZUMEX2.BBX", folder / calculator,
                      fs::copy_options::overwrite_existing);
      }
      fs::permissions(folder / calculator, fs::perms(0755));
    }
    return folder;
  }

  std::string text(std::string_view name) const { return read_bytes(m_folder.path(name)); }
  std::string text_line(std::string_view name) const {
    return "text " + m_folder.path(name) + "\n";
  }

  TempFolder m_folder;
};

// ESC, CALCULATOR, 5 + 3 =, OFF: the calculator stands over the exercise with its three lines,
// and after OFF the screen and the typed answer are as before; READY grades the answer.
TEST_F(Calculator, OpensFromTheEscOptionsAndGivesTheExerciseBack) {
  const std::string script = "button READY\ntype 1710\nkey Tab\n" + text_line("before.txt") +
                             "key Esc\nbutton CALCULATOR\n" + text_line("opened.txt") +
                             "button 5\nbutton +\nbutton 3\nbutton =\n" +
                             text_line("calculated.txt") + "button OFF\n" + text_line("after.txt") +
                             "button READY\nbutton READY\n";
  ScriptedRun run = run_dcsolve(script);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;

  // dcsolve's calculator frame starts at row 20, column 4: LAST, DEC. and SCI. on rows 22, 24
  // and 26, the values ending at column 32, the keys from row 28.
  const std::string opened = text("opened.txt");
  EXPECT_EQ(dump_line(opened, 22).substr(5, 4), "LAST");
  EXPECT_EQ(dump_line(opened, 24).substr(5, 4), "DEC.");
  EXPECT_EQ(dump_line(opened, 26).substr(5, 4), "SCI.");
  EXPECT_EQ(value_ending_at(opened, 24, 32), "0");
  EXPECT_EQ(value_ending_at(opened, 26, 32), "0.E+000");
  EXPECT_THAT(dump_line(opened, 29), HasSubstr("7  8  9   *  CLR  ATN  e^X  ln"));
  EXPECT_THAT(dump_line(opened, 35), HasSubstr("0    .   +   =   SIN  1/X  OFF"));

  const std::string calculated = text("calculated.txt");
  EXPECT_EQ(value_ending_at(calculated, 22, 32), "3");
  EXPECT_EQ(value_ending_at(calculated, 24, 32), "8");
  EXPECT_EQ(value_ending_at(calculated, 26, 32), "8.E+000");

  EXPECT_EQ(text("after.txt"), text("before.txt"));
  EXPECT_EQ(count_lines(run.trace, R"({"op":"window","name":"CALC BUTTONS","row":26,"col":5})"), 5);
  EXPECT_EQ(count_lines(run.trace,
                        R"({"op":"run","name":"ZUMEX2","found":true,"place":"ZUMEX2.BBX","what":"program"})"),
            1);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"end","name":"ZUMEX2","code":0,"handed_back":[0,2]})"), 1);
  EXPECT_THAT(dump_line(text("after.txt"), 5), HasSubstr("1710"));  // the first blank
}

// The calculator button beside the blanks opens it directly; the keyboard presses its keys,
// Enter as "=", and OFF as the very first key closes it at once.
TEST_F(Calculator, OpensFromTheCardsButtonAndAnswersTheKeyboard) {
  const std::string script = "button READY\n" + text_line("before.txt") +
                             "button calculator\ntype 12*3.5\nkey Enter\n" +
                             text_line("typed.txt") + "type 7/2=\n" + text_line("divided.txt") +
                             "button OFF\nbutton calculator\nbutton OFF\n" +
                             text_line("after.txt") + "button READY\nbutton READY\n";
  ScriptedRun run = run_dcsolve(script);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(value_ending_at(text("typed.txt"), 24, 32), "42");
  // After "=" the entry 3.5 stays; 7 goes on typing it: 3.57 / 2.
  EXPECT_EQ(value_ending_at(text("divided.txt"), 24, 32), "1.785");
  EXPECT_EQ(value_ending_at(text("divided.txt"), 22, 32), "2");
  EXPECT_EQ(text("after.txt"), text("before.txt"));
  EXPECT_EQ(count_lines(run.trace, R"({"op":"end","name":"ZUMEX2","code":0,"handed_back":[0,2]})"), 2);
}

// The cursor keys move across the face as the keys stand (Right from 8 goes to 9's column,
// not to 5 after it in the key set), and after a key, pressed with the space bar or typed, the
// focus stays on that key: 7 Right 8, Down 5, Right 6, Left Left 4, Up 7; typed 9, Down 6.
TEST_F(Calculator, CursorKeysGoWhereTheyPointAndTheFocusStaysOnTheKeyPressed) {
  const std::string script = "button READY\nbutton calculator\n"
                             "key Right\nkey Space\nkey Down\nkey Space\nkey Right\nkey Space\n"
                             "key Left\nkey Left\nkey Space\nkey Up\nkey Space\n"
                             "type 9\nkey Down\nkey Space\n" +
                             text_line("typed.txt") + "button OFF\nbutton READY\nbutton READY\n";
  ScriptedRun run = run_dcsolve(script);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(value_ending_at(text("typed.txt"), 22, 32), "8564796");
}

TEST_F(Calculator, ScriptThatEndsInsideTheCalculatorNamesItsKeys) {
  ScriptedRun ended = run_dcsolve("button READY\nkey Esc\nbutton CALCULATOR\nbutton 5\n");
  EXPECT_EQ(ended.result.exit_code, 3);
  EXPECT_THAT(ended.result.err, HasSubstr("\"CALC BUTTONS\""));

  ScriptedRun wrong = run_dcsolve("button READY\nkey Esc\nbutton CALCULATOR\nbutton COS\nbutton MR\n");
  EXPECT_EQ(wrong.result.exit_code, 2);
  EXPECT_THAT(wrong.result.err, HasSubstr("script line 5"));
  EXPECT_THAT(wrong.result.err, HasSubstr("\"MR\""));
}

constexpr std::string_view esc_calculator_off =
    "button READY\nkey Esc\nbutton CALCULATOR\nbutton OFF\nbutton READY\nbutton READY\n";

TEST_F(Calculator, IsFoundInSystemBlackboxWhenItIsNotBesideThePrograms) {
  const fs::path folder = programs_folder(fs::path("SYSTEM") / "BLACKBOX" / "ZUMEX2.BBX");
  ScriptedRun run = run_dcsolve(esc_calculator_off, folder);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace,
                        R"({"op":"run","name":"ZUMEX2","found":false,"place":"ZUMEX2.BBX","what":"no such file"})"),
            1);
  EXPECT_EQ(count_lines(run.trace,
                        R"({"op":"run","name":"ZUMEX2","found":true,"place":"SYSTEM/BLACKBOX/ZUMEX2.BBX","what":"program"})"),
            1);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"event","window":"CALC BUTTONS","kind":"button","label":"OFF"})"), 1);
}

// No calculator anywhere: CALCULATOR returns at once to the exercise, whose screen is as before.
TEST_F(Calculator, MissingFileReturnsQuietly) {
  const fs::path folder = programs_folder({});
  const std::string script = "button READY\ntype 1710\nkey Tab\n" + text_line("before.txt") +
                             "key Esc\nbutton CALCULATOR\n" + text_line("after.txt") +
                             "button READY\nbutton READY\n";
  ScriptedRun run = run_dcsolve(script, folder);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(count_lines(run.trace, R"("op":"run","name":"ZUMEX2","found":false)"), 2);
  EXPECT_EQ(count_lines(run.trace, R"("name":"CALC BUTTONS")"), 0);
  EXPECT_EQ(text("after.txt"), text("before.txt"));
  EXPECT_THAT(dump_line(text("after.txt"), 5), HasSubstr("1710"));  // the first blank
}

// A file without the program record, or with another program's, is not run.
TEST_F(Calculator, FileWithoutAValidRecordIsRefused) {
  const std::string built = read_bytes((bin_folder / "ZUMEX2.BBX").string());
  ASSERT_GT(built.size(), record_size);
  const std::string without_record = built.substr(0, built.size() - record_size);
  std::string other_name = built;
  other_name[built.size() - record_size + 0x2B + 5] = '3';  // ZUMEX3

  for (const auto& [bytes, what] : {std::pair{without_record, std::string("no program record")},
                                    std::pair{other_name, std::string("a program record for ZUMEX3")}}) {
    const fs::path folder = programs_folder("ZUMEX2.BBX", &bytes);
    ScriptedRun run = run_dcsolve("button READY\nkey Esc\nbutton CALCULATOR\nbutton READY\nbutton READY\n", folder);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_EQ(count_lines(run.trace, R"({"op":"run","name":"ZUMEX2","found":false,"place":"ZUMEX2.BBX","what":")" + what + "\"}"), 1)
        << what;
    EXPECT_EQ(count_lines(run.trace, R"("name":"CALC BUTTONS")"), 0) << what;
    EXPECT_EQ(run.result.err, "dcsolve: ZUMEX2 in ZUMEX2.BBX is not run: " + what + "\n");
  }
}

// The built calculator in a SYSTEM/BLACKBOX/ that anyone may write in could be anyone's code: it
// is not run, the terminal says why, and the exercise goes on without it.
TEST_F(Calculator, FileInAFolderOthersMayWriteIsNotRun) {
  const fs::path folder = programs_folder(fs::path("SYSTEM") / "BLACKBOX" / "ZUMEX2.BBX");
  fs::permissions(folder / "SYSTEM" / "BLACKBOX", fs::perms(01777));
  ScriptedRun run = run_dcsolve("button READY\nkey Esc\nbutton CALCULATOR\nbutton READY\nbutton READY\n", folder);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace, R"({"op":"run","name":"ZUMEX2","found":false,"place":"SYSTEM/BLACKBOX/ZUMEX2.BBX","what":"not trusted: SYSTEM/BLACKBOX is writable by others"})"), 1);
  EXPECT_THAT(run.result.err, HasSubstr("dcsolve: ZUMEX2 in SYSTEM/BLACKBOX/ZUMEX2.BBX is not run: not trusted: "
                                        "SYSTEM/BLACKBOX is writable by others\n"));
  EXPECT_EQ(count_lines(run.trace, R"("name":"CALC BUTTONS")"), 0);
}

// The record at the end of the built file, byte for byte; its name is the file's and the one the
// programs start the calculator by.
TEST_F(Calculator, FileEndsWithItsProgramRecord) {
  const std::string file = read_bytes((bin_folder / "ZUMEX2.BBX").string());
  ASSERT_GT(file.size(), record_size);
  const std::string record = file.substr(file.size() - record_size);
  auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(record[at]); };
  auto word = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };

  EXPECT_EQ(record.substr(0, 4), std::string("\x4D\x04" "BX", 4));
  EXPECT_EQ(word(0x004), 0x0001);
  EXPECT_EQ(record.substr(0x006, 25), std::string("Calculator and Calendar \0", 25));
  EXPECT_EQ(word(0x01F), 0x0128);
  EXPECT_EQ(word(0x01F), static_cast<int>(record_size) - 31);
  EXPECT_EQ(word(0x021), 0);
  EXPECT_EQ(word(0x023), 0x0680);
  EXPECT_EQ(word(0x025), 0x0680);
  EXPECT_EQ(word(0x027), 0x0680);
  EXPECT_EQ(word(0x029), 0);
  EXPECT_EQ(record.substr(0x02B, 9), std::string("ZUMEX2\0\0\0", 9));
  EXPECT_EQ(record.substr(0x034, 25), std::string("THE CALCULATOR GUTS\0\0\0\0\0\0", 25));
  EXPECT_NE(record.substr(0x04D, 224), std::string(224, '\0')) << "an icon";
  EXPECT_EQ(record.substr(0x12D, 16), std::string("\x06\x00\x24\x01\x24\x01", 6) + std::string(10, '\0'));
  EXPECT_EQ(record.substr(0x13D, 10), std::string("\x06\x00\x00\x01\x00\xFF", 6) + std::string(4, '\0'));

  ScriptedRun run = run_dcsolve(esc_calculator_off);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::string name = record.substr(0x02B, 6);
  EXPECT_EQ(name + ".BBX", "ZUMEX2.BBX");
  EXPECT_EQ(count_lines(run.trace, R"({"op":"run","name":")" + name + R"(","found":true,"place":")" +
                                       name + ".BBX\""),
            1);
}

}  // namespace
}  // namespace e2e
