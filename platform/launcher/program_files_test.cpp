/*
 * Checks how a program record is read and how a command leads to a program, a refusal or a loaded
 * module. The record reader is tried on bytes in memory, the launcher on real files under a
 * temporary folder. A fixture test places files with write(), calls run() and compares the reply
 * with the trace kept in memory. Every refusal returns the same run_not_found, so the trace text
 * is what tells the reasons apart. The trace grows through a whole test, while make_folders()
 * empties the folder at each call.
 */
#include "platform/launcher/program_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/windows/window_service.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The length goes in low byte first: 296 is 0x0128, so 0x28 and then 0x01. The zero fill also ends
// the name, which must fit the record because the copy is not bounded.
std::vector<std::uint8_t> record_named(std::string_view name) {
  std::vector<std::uint8_t> record(program_record::size, 0);
  std::copy(program_record::signature.begin(), program_record::signature.end(), record.begin());
  record[program_record::length_offset] = program_record::length & 0xFF;
  record[program_record::length_offset + 1] = program_record::length >> 8;
  std::copy(name.begin(), name.end(), record.begin() + program_record::name_offset);
  return record;
}

TEST(ProgramRecord, CarriesTheNameBehindItsSignatureAndLength) {
  EXPECT_EQ(program_record::length, 296);
  EXPECT_EQ(program_record_name(record_named("ZUMEX2")), "ZUMEX2");

  // Each refusal starts again from a good record, so the one altered or missing byte is the only
  // possible cause.
  std::vector<std::uint8_t> bad = record_named("ZUMEX2");
  bad[2] = 'C';
  EXPECT_EQ(program_record_name(bad), std::nullopt);
  bad = record_named("ZUMEX2");
  // Turns 0x0128 into 0x0127, a stated length of 295 in a record whose size is still right.
  bad[program_record::length_offset] = 0x27;
  EXPECT_EQ(program_record_name(bad), std::nullopt);
  bad = record_named("ZUMEX2");
  bad.pop_back();
  EXPECT_EQ(program_record_name(bad), std::nullopt);
  // A name that fills its nine bytes has no end.
  EXPECT_EQ(program_record_name(record_named("ABCDEFGHI")), std::nullopt);
}

class ProgramFiles : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so m_folder and m_launcher are ready although
  // declared further down.
  ProgramFiles() { make_folders(); }
  ~ProgramFiles() override { std::filesystem::remove_all(m_folder); }

  // The programs' folder with its SYSTEM/BLACKBOX, empty, as only their owner may write them.
  void make_folders() {
    // Takes the mark file and anything an earlier case changed with it, so a test may call this
    // again between cases.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "programs" / "SYSTEM" / "BLACKBOX");
    // Modes are set outright because creation obeys the umask: under 002 the folders would be
    // 0775, and group-writable ones are refused.
    for (const char* folder : {"programs", "programs/SYSTEM", "programs/SYSTEM/BLACKBOX"}) {
      std::filesystem::permissions(m_folder / folder, std::filesystem::perms(0755));
    }
    m_launcher.set_program_folder(m_folder / "programs");
  }

  // The record goes behind the body, at the file's end; an empty one makes a file without a
  // record.
  void write(const std::filesystem::path& file, std::string_view body,
             const std::vector<std::uint8_t>& record) {
    std::ofstream out(file, std::ios::binary);
    out << body;
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    out.close();
    std::filesystem::permissions(file, std::filesystem::perms(0644));
  }

  int run(std::string_view command) { return m_launcher.run_program(command); }
  std::vector<std::string> trace_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_trace_out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A program that waits for input ends with an exception instead of hanging the test.
  struct NoInput final : Backend {
    bool screen_present() const override { return true; }
    void present(const Framebuffer&) override {}
    InputEvent wait_input(const WaitContext& c) override { throw ScriptEnded(std::string(c.window_name)); }
    void tone(int, int) override {}
    void pause(int) override {}
    TimeOfDay time_of_day() override { return {}; }
    std::uint32_t ticks() override { return 0; }
  };

  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path m_folder =
      std::filesystem::temp_directory_path() / ("program_files_test_" + std::to_string(::getpid()));
  // The order matters: each of these is built from ones above it and the launcher keeps references
  // to the screen and the window service.
  NoInput m_backend;
  std::ostringstream m_trace_out;
  Trace m_trace{&m_trace_out};
  Screen m_screen{m_backend, m_trace};
  WindowService m_windows{m_screen};
  ProgramLauncher m_launcher{m_screen, m_windows};
};

TEST_F(ProgramFiles, EachPlaceIsTracedWithWhatWasFoundThere) {
  const std::filesystem::path programs = m_folder / "programs";
  write(programs / "SYSTEM" / "BLACKBOX" / "ZUMEX2.BBX", "not a module", {});
  write(programs / "OTHER.BBX", "not a module", record_named("ZUMEX3"));
  // The record matches the file's name here, so the launcher gets as far as loading and only the
  // body stops it.
  write(programs / "JUNK.BBX", "not a module", record_named("JUNK"));
  EXPECT_EQ(run("SUB ZUMEX2.BBX"), run_not_found);
  EXPECT_EQ(run("SUB SYSTEM\\BLACKBOX\\ZUMEX2.BBX"), run_not_found);
  EXPECT_EQ(run("SUB OTHER.BBX"), run_not_found);
  EXPECT_EQ(run("SUB JUNK.BBX"), run_not_found);
  const std::string trace = m_trace_out.str();
  EXPECT_THAT(trace, HasSubstr(R"({"op":"run","name":"ZUMEX2","found":false,"place":"ZUMEX2.BBX","what":"no such file"})"));
  EXPECT_THAT(trace, HasSubstr(R"({"op":"run","name":"ZUMEX2","found":false,"place":"SYSTEM/BLACKBOX/ZUMEX2.BBX","what":"no program record"})"));
  EXPECT_THAT(trace, HasSubstr(R"({"op":"run","name":"OTHER","found":false,"place":"OTHER.BBX","what":"a program record for ZUMEX3"})"));
  EXPECT_THAT(trace, HasSubstr(R"({"op":"run","name":"JUNK","found":false,"place":"JUNK.BBX","what":"cannot load: )"));
}

TEST_F(ProgramFiles, NothingOutsideTheProgramsFolderIsLookedAt) {
  // Bait one level above the programs' folder: its record fits, so a command that reached it would
  // trace "cannot load".
  write(m_folder / "ZUMEX2.BBX", "not a module", record_named("ZUMEX2"));
  const std::string outside = (m_folder / "ZUMEX2.BBX").string();
  // Each path has a step that place_of rejects: "..", ".", one with a colon, or an empty one from
  // a leading or doubled separator.
  for (const std::string& command :
       std::vector<std::string>{"SUB ..\\ZUMEX2.BBX", "SUB ../ZUMEX2.BBX", "SUB " + outside, "SUB C:ZUMEX2.BBX",
        "SUB SYSTEM\\\\ZUMEX2.BBX", "SUB .\\ZUMEX2.BBX"}) {
    EXPECT_EQ(run(command), run_not_found) << command;
  }
  const std::string trace = m_trace_out.str();
  EXPECT_THAT(trace, ::testing::Not(HasSubstr("cannot load")));
  EXPECT_THAT(trace, ::testing::Not(HasSubstr("no such file")));
}

TEST_F(ProgramFiles, LinkedInProgramsStartByTheirFileNameWhateverThePath) {
  // An empty path still counts as set, so the launcher does not go looking for its own folder.
  m_launcher.set_program_folder({});
  // Handed over once, yet both runs below report 7: fetching does not use the value up.
  m_screen.hand_over("ZUMEX2", 7);
  int runs = 0;
  m_launcher.register_program("ZUMEX2.BBX", [&runs](Screen& started, WindowService&) {
    ++runs;
    const HandOver handed = started.fetch_hand_over();
    return ProgramEnd{0, handed.parameter, static_cast<std::uint16_t>(handed.layer_word + 2)};
  });
  // Registered programs are looked up by the last step in capitals before the place is judged, so
  // a drive and small letters do no harm here.
  EXPECT_EQ(run("SUB C:\\DESKTOP\\SYSTEM\\BLACKBOX\\zumex2.bbx"), 0);
  EXPECT_EQ(run("SUB ZUMEX2.BBX"), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(run("SUB C:\\DESKTOP\\OTHER.BBX"), run_not_found);
  // Trimming leaves "SUB" alone, which gives an empty path with one empty step; its trace line has
  // no place.
  EXPECT_EQ(run("SUB "), run_not_found);
  EXPECT_EQ(runs, 2);
  EXPECT_THAT(
      trace_lines(),
      ElementsAre(
          R"({"op":"run","name":"zumex2","found":true,"place":"C:/DESKTOP/SYSTEM/BLACKBOX/zumex2.bbx","what":"linked in"})",
          R"({"op":"end","name":"zumex2","code":0,"handed_back":[7,2]})",
          R"({"op":"run","name":"ZUMEX2","found":true,"place":"ZUMEX2.BBX","what":"linked in"})",
          R"({"op":"end","name":"ZUMEX2","code":0,"handed_back":[7,2]})",
          R"({"op":"run","name":"OTHER","found":false,"place":"C:/DESKTOP/OTHER.BBX","what":"not a place for programs"})",
          R"({"op":"run","name":"","found":false,"what":"not a place for programs"})"));
}

// A file is loaded only when no one but root and the user running the program could have put it
// there: the file and every folder from the programs' folder down to it are theirs and writable
// by no one else, and none is a link. The test module marks whether its code ran; a refused file
// is said on standard error as well as in the trace, and the program goes on without it.
TEST_F(ProgramFiles, AFileOthersCouldHavePutThereIsRefusedBeforeAnyOfItsCodeRuns) {
  namespace fs = std::filesystem;
  const fs::path programs = m_folder / "programs";
  const fs::path mark = m_folder / "mark";
  ::setenv("COURSEWARE_TEST_MARK", mark.c_str(), 1);
  std::ifstream module_file(PROGRAM_FILES_TEST_MODULE, std::ios::binary);
  const std::string module{std::istreambuf_iterator<char>(module_file), {}};
  // An unreadable module would give an empty string, and the mark would then stay away for the
  // wrong reason.
  ASSERT_FALSE(module.empty());
  const fs::path file = programs / "SYSTEM" / "BLACKBOX" / "ZUMEX2.BBX";
  struct Case {
    std::string_view what;  // the trace's "what" of the refusal
    std::function<void()> make_untrusted;
    // Giving a file to another user takes root's rights.
    bool needs_root;
  };
  const Case cases[] = {
      {"not trusted: SYSTEM/BLACKBOX/ZUMEX2.BBX is owned by user 65534",
       [&] { ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0); }, true},
      {"not trusted: SYSTEM is owned by user 65534",
       [&] { ASSERT_EQ(::chown((programs / "SYSTEM").c_str(), 65534, 65534), 0); }, true},
      {"not trusted: SYSTEM/BLACKBOX is writable by others",
       [&] { fs::permissions(programs / "SYSTEM" / "BLACKBOX", fs::perms(01777)); }, false},
      {"not trusted: SYSTEM/BLACKBOX/ZUMEX2.BBX is writable by its group",
       [&] { fs::permissions(file, fs::perms(0664)); }, false},
      {"not trusted: the programs' folder is writable by others",
       [&] { fs::permissions(programs, fs::perms(0777)); }, false},
      {"not trusted: SYSTEM/BLACKBOX/ZUMEX2.BBX is a symbolic link",
       [&] {
         fs::rename(file, programs / "ZUMEX2.REAL");
         // The target is relative to the link's own folder, so it leads back to the intact module
         // in programs; being a link is the only thing wrong.
         fs::create_symlink("../../ZUMEX2.REAL", file);
       }, false},
  };
  for (const Case& c : cases) {
    if (c.needs_root && ::geteuid() != 0) {
      std::cout << "not run as root: skipped " << c.what << '\n';
      continue;
    }
    make_folders();
    write(file, module, record_named("ZUMEX2"));
    // A failed ASSERT in the lambda leaves only the lambda; the case still goes on.
    c.make_untrusted();
    // Remembers where this case's trace begins, so an earlier case's line cannot satisfy the
    // check.
    const std::size_t traced = m_trace_out.str().size();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run("SUB SYSTEM\\BLACKBOX\\ZUMEX2.BBX"), run_not_found) << c.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(m_trace_out.str().substr(traced), HasSubstr(std::string(R"("place":"SYSTEM/BLACKBOX/ZUMEX2.BBX","what":")") +
                                             std::string(c.what) + "\"}"));
    EXPECT_THAT(said, HasSubstr("ZUMEX2 in SYSTEM/BLACKBOX/ZUMEX2.BBX is not run: " + std::string(c.what) + "\n"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The module's constructor would run during loading, before any entry is looked up, so a
    // missing mark shows it was never loaded.
    EXPECT_FALSE(fs::exists(mark)) << c.what << ": its code ran";
  }

  // The same file where only its owner may write is loaded (and refused for its missing entry).
  make_folders();
  write(file, module, record_named("ZUMEX2"));
  EXPECT_EQ(run("SUB SYSTEM\\BLACKBOX\\ZUMEX2.BBX"), run_not_found);
  EXPECT_THAT(m_trace_out.str(), HasSubstr(R"("what":"no entry courseware_program_v1")"));
  // Shows that the mark does appear on loading, which gives the absences above their meaning.
  EXPECT_TRUE(fs::exists(mark));
  ::unsetenv("COURSEWARE_TEST_MARK");
}

}  // namespace
}  // namespace platform
