/*
 * Turns the value texts of an exercise's circuit into UTF-8 sentences for the screen description.
 * schematic_words picks the direct-current or the reactive builder by exercise number, and each
 * builder takes its fixed phrases from a table indexed by that number. Every value passes through
 * spoken_value, which swaps the unit sign for a word and converts the PC characters. The texts in
 * SolveState must be written before the call, since nothing is computed here. Exercises 7 and 8
 * name one resistor as unknown and append what givens_of supplies.
 */
#include "dcsolve/schematic_words.h"

#include <array>
#include <vector>

#include "dcsolve/givens.h"
#include "dcsolve/pc_signs.h"
#include "dcsolve/reactive_answers.h"
#include "platform/screen/pc_chars.h"

namespace dcsolve {
namespace {

struct Unit {
  // Matched byte for byte, so case counts: "HZ" is found and "Hz" is not.
  std::string_view pc_sign;
  std::string_view words;
};

// Longer signs first, so that "mH" is not taken for an "H" and "VA" not for a "V".
constexpr std::array<Unit, 10> units{{
    {"\xE6" "F", "microfarads"},
    {"nF", "nanofarads"},
    {"mH", "millihenries"},
    {"HZ", "hertz"},
    {"ma", "milliamperes"},
    {"VA", "volt-amperes"},
    {ohm_sign, "ohms"},
    {"V", "volts"},
    {"W", "watts"},
    {"A", "amperes"},
}};

// Strips blanks only, not tabs. The result views the caller's characters, so it lives no longer
// than they do.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// How each card's circuit is put together, the resistors named after it.
struct CircuitWords {
  std::string_view opening;  // before "R1 ..., R2 ..."
  int resistors;
};

// Row n - 1 belongs to exercise n, so the order must not change. Exercise 7 repeats the wording of
// 2, and 8 that of 6.
constexpr std::array<CircuitWords, 8> dc_circuits{{
    {"Three resistors in series across a source of ", 3},
    {"Four resistors in series across a source of ", 4},
    {"Three resistors in parallel across a source of ", 3},
    {"Four resistors in parallel across a source of ", 4},
    {"R1 directly across a source of ", 4},  // the rest follows in combination_one_rest
    {"R1 in series with R2 in parallel with R3 and R4 in series, across a source of ", 4},
    {"Four resistors in series across a source of ", 4},
    {"R1 in series with R2 in parallel with R3 and R4 in series, across a source of ", 4},
}};

// Goes between the voltage and the colon, because the phrase in the table has to end where the
// voltage follows.
constexpr std::string_view combination_one_rest =
    ", and across it R2 in series with R3 and R4 in parallel";

struct ReactiveWords {
  std::string_view parts;  // what stands in the circuit
  bool capacitor;
  bool coil;
};

// Indexed by the exercise number less first_reactive_exercise. The two flags must agree with the
// wording, as they decide whether C and L are listed.
constexpr std::array<ReactiveWords, 6> reactive_circuits{{
    {"A resistor and a capacitor in series", true, false},
    {"A resistor and a coil in series", false, true},
    {"A resistor, a capacitor and a coil in series", true, true},
    {"A resistor, a capacitor and a coil in parallel", true, true},
    {"A resistor and a capacitor in parallel", true, false},
    {"A resistor and a coil in parallel", false, true},
}};

std::string given_words(const SolveState& s, const Given& given) {
  switch (given.item) {
    case GivenItem::TotalCurrent: return "the total current is " + spoken_value(given.text);
    case GivenItem::CurrentOfR2: return "the current through R2 is " + spoken_value(given.text);
    case GivenItem::HiddenResistor: {
      const std::string name = "R" + std::to_string(s.unknown_resistor);
      // Any given_kind other than 1 reads as a voltage: kind 2 with unknown_resistor 3 gives "the
      // voltage across R3 is ...".
      return (s.given_kind == 1 ? "the current through " + name : "the voltage across " + name) +
             " is " + spoken_value(given.text);
    }
  }
  return {};
}

// Needs a number from 1 to 8; the table index is not checked here but in schematic_words.
std::string dc_words(SolveState& s, std::int16_t exercise_number) {
  const CircuitWords& circuit = dc_circuits[static_cast<std::size_t>(exercise_number - 1)];
  const std::array<const values::Text*, 4> values{&s.R1_text, &s.R2_text, &s.R3_text, &s.R4_text};
  const bool hides = exercise_number == 7 || exercise_number == 8;
  std::string words(circuit.opening);
  words += spoken_value(s.E_text.view());
  if (exercise_number == 5) words += combination_one_rest;
  words += ':';
  for (int k = 1; k <= circuit.resistors; ++k) {
    words += (k == 1 ? " R" : ", R") + std::to_string(k) + ' ';
    words += hides && k == s.unknown_resistor ? std::string("unknown")
                                                : spoken_value(values[static_cast<std::size_t>(k - 1)]->view());
  }
  words += '.';
  if (hides) {
    std::vector<Given> givens = givens_of(s, exercise_number);
    for (std::size_t i = 0; i < givens.size(); ++i) {
      std::string given = given_words(s, givens[i]);
      if (i == 0 && !given.empty()) given[0] = static_cast<char>(given[0] - 'a' + 'A');
      words += ' ' + given + '.';
    }
  }
  return words;
}

std::string reactive_words(const SolveState& s, std::int16_t exercise_number) {
  const ReactiveWords& circuit =
      reactive_circuits[static_cast<std::size_t>(exercise_number - first_reactive_exercise)];
  std::string words(circuit.parts);
  words += " across an alternating source of " + spoken_value(s.E_text.view()) + " at " +
           spoken_value(s.frequency_text.view()) + ": R " + spoken_value(s.R1_text.view());
  if (circuit.capacitor) words += ", C " + spoken_value(s.capacitance_text.view());
  if (circuit.coil) words += ", L " + spoken_value(s.inductance_text.view());
  return words + '.';
}

}  // namespace

// The whole text must equal a sign, unlike in spoken_value. An unknown or empty unit gives an
// empty view.
std::string_view unit_words(std::string_view pc_unit) {
  pc_unit = trimmed(pc_unit);
  for (const Unit& unit : units) {
    if (unit.pc_sign == pc_unit) return unit.words;
  }
  return {};
}

std::string spoken_value(std::string_view pc_text) {
  std::string_view text = trimmed(pc_text);
  for (const Unit& unit : units) {
    // The test looks at the end of the text, so "VA" must come before "A" in the table, or "50VA"
    // would read "50V amperes". A bare sign with no number before it does not match. "230.6 nF"
    // loses two characters, then the blank, and becomes "230.6 nanofarads".
    if (text.size() > unit.pc_sign.size() && text.ends_with(unit.pc_sign)) {
      const std::string_view number = trimmed(text.substr(0, text.size() - unit.pc_sign.size()));
      return platform::pc_to_utf8(number) + ' ' + std::string(unit.words);
    }
  }
  return platform::pc_to_utf8(text);
}

// These range tests are what keeps both table lookups within bounds.
std::string schematic_words(SolveState& s, std::int16_t exercise_number) {
  if (exercise_number >= 1 && exercise_number <= 8) return dc_words(s, exercise_number);
  if (is_reactive_exercise(exercise_number)) return reactive_words(s, exercise_number);
  return {};
}

}  // namespace dcsolve
