#pragma once
// The variables of dcdrill: one struct, named as the exercises speak of them, passed by
// reference to every step. Everything starts at 0 or empty and lives for the whole run; nothing
// is reset within a run. Each exercise keeps its own variables in a section of its own below.
#include <cstdint>

#include "dcdrill/fuse_circuit.h"
#include "platform/windows/window_service.h"
#include "values/values.h"

namespace dcdrill {

struct DrillState {
  // Event records that the exercises share. Before every run of an answer window an exercise
  // stores the reset marker into all three; the run writes its own record into one of them, so
  // afterwards only that one can be "none", and only when the student pressed ESC.
  platform::EventRecord item_event;    // drill answer windows, `go ahead` and `last`
  platform::EventRecord answer_event;  // `get user answer` and its CONTINUE
  platform::EventRecord fuse_event;    // `get fuse number`

  // Scoring.
  std::int16_t number_right = 0;
  std::int16_t number_wrong = 0;
  std::int16_t item_count = 0;
  double score_percent = 0;

  // Ohm's law and power drills.
  std::int16_t given_volts = 0;    // 10 to 98
  std::int16_t given_ohms = 0;     // 50 to 345
  std::int16_t given_amps = 0;     // 1 to 9
  std::int16_t question_type = 0;  // 1 to 3: which quantity is asked (Ohm's law) or given (power)
  double expected_answer = 0;      // the computed answer of the item
  double typed_value = 0;          // the student's answer as converted from the typed text
  double error_percent = 0;        // work value of the judging

  // What a drill answer window owns: the display fields of the given quantities (the ones it
  // shows), the typed text (room for 11 characters) and the decimal its conversion stores.
  struct DrillAnswerWindow {
    double volts = 0;
    double ohms = 0;
    double amps = 0;
    values::Text text_answer{12};
    double answer = 0;
  };
  DrillAnswerWindow get_volts;
  DrillAnswerWindow get_amps;
  DrillAnswerWindow get_ohms;
  DrillAnswerWindow watt_answer;  // its text is `WATTS TEXT ANSWER`

  // Troubleshooting (series and series-parallel).
  // The nominal values of the circuit, as the card shows them, and the working values of the
  // faulty circuit that the meter readings are computed from.
  std::int16_t R1 = 0;
  std::int16_t R2 = 0;
  std::int16_t R3 = 0;
  std::int16_t R4 = 0;
  std::int16_t E = 0;
  double R1_work = 0;
  double R2_work = 0;
  double R3_work = 0;
  double R4_work = 0;
  double E_work = 0;
  std::int16_t fault_code = 0;  // 1 to 10: the fault, and the number of the right answer
  // 1 RT, 2 It, 3 to 6 IR1 to IR4, 7 to 10 ER1 to ER4; created when the exercise starts.
  values::List<double> meter_readings;
  std::int16_t problem_count = 0;
  // The entry of `get user answer`: the five characters typed, and the number they read as when
  // the window's run ends (0 for an empty entry or one that is no number of 16 bits).
  values::Text user_answer_text{6};
  std::int16_t integer_user_answer = 0;
  platform::EventRecord help_event = platform::EventRecord::none();  // `first window`

  // Fuse exercise. The circuit's values (R1, R2, R3, E, blown_fuse) are kept together in
  // fuse_circuit; right and wrong are counted apart from the drills' counts.
  std::int16_t fuse_problem_count = 0;
  FuseCircuit fuse_circuit;
  values::List<std::int16_t> fuse_use_count{6};  // elements 1 to 6: uses of each blown_fuse
  double ammeter_reading = 0;
  values::Text fuse_answer_text{80};
  std::int16_t fuse_choice = 0;  // 1 to 5: F1 to F5; 6: NONE
  double fuses_right = 0;
  double fuses_wrong = 0;
};

}  // namespace dcdrill
