#include "platform/launcher/program_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/windows/window_service.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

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

  std::vector<std::uint8_t> bad = record_named("ZUMEX2");
  bad[2] = 'C';
  EXPECT_EQ(program_record_name(bad), std::nullopt);
  bad = record_named("ZUMEX2");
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
  ProgramFiles() {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "programs" / "SYSTEM" / "BLACKBOX");
    m_launcher.set_program_folder(m_folder / "programs");
  }
  ~ProgramFiles() override { std::filesystem::remove_all(m_folder); }

  void write(const std::filesystem::path& file, std::string_view body,
             const std::vector<std::uint8_t>& record) {
    std::ofstream out(file, std::ios::binary);
    out << body;
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }

  int run(std::string_view command) { return m_launcher.run_program(command); }
  std::vector<std::string> trace_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_trace_out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  struct NoInput final : Backend {
    bool screen_present() const override { return true; }
    void present(const Framebuffer&) override {}
    InputEvent wait_input(const WaitContext& c) override { throw ScriptEnded(std::string(c.window_name)); }
    void tone(int, int) override {}
    void pause(int) override {}
    TimeOfDay time_of_day() override { return {}; }
    std::uint32_t ticks() override { return 0; }
  };

  std::filesystem::path m_folder =
      std::filesystem::temp_directory_path() / ("program_files_test_" + std::to_string(::getpid()));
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
  write(m_folder / "ZUMEX2.BBX", "not a module", record_named("ZUMEX2"));
  const std::string outside = (m_folder / "ZUMEX2.BBX").string();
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
  m_launcher.set_program_folder({});
  m_screen.hand_over("ZUMEX2", 7);
  int runs = 0;
  m_launcher.register_program("ZUMEX2.BBX", [&runs](Screen& started, WindowService&) {
    ++runs;
    const HandOver handed = started.fetch_hand_over();
    return ProgramEnd{0, handed.parameter, static_cast<std::uint16_t>(handed.layer_word + 2)};
  });
  EXPECT_EQ(run("SUB C:\\DESKTOP\\SYSTEM\\BLACKBOX\\zumex2.bbx"), 0);
  EXPECT_EQ(run("SUB ZUMEX2.BBX"), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(run("SUB C:\\DESKTOP\\OTHER.BBX"), run_not_found);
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

}  // namespace
}  // namespace platform
