/*
 * Holds the instruction texts as compile-time strings, one for each pairing of series or parallel
 * with a resistor and a capacitor, a coil or both. The carriage return is their only row break:
 * adjacent literals are joined with nothing between them, so a line that lost its \r would run on
 * into the next row. Each text has the same shape, two empty rows and then ten rows of at most 78
 * characters, the last one without a \r. They stand in the order of the circuit table in
 * reactive_schematic.cpp, series RC first and parallel RL last.
 */
#pragma once
// The instructions of the six alternating-current exercises, one line a row, after two empty
// rows that leave room for the row of resistors. Each says what the circuit is, what is to be
// worked out from the values on the schematic, what is to be typed in and in which units; the
// phase angle goes in without a sign, since a minus sign makes a blank read as 0.
#include <string_view>

namespace dcsolve {

// The row breaks are fixed in the string, so a longer word means moving the following breaks by
// hand. Resistance and reactance add at right angles here: 300 ohms and 400 ohms give an impedance
// of 500 ohms and a phase angle of about 53 degrees.
inline constexpr std::string_view text_series_rc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor and a\r"
    "capacitor connected in series.  Use the frequency and the capacitance to find \r"
    "the capacitive reactance; type it in with the impedance in ohms, the phase \r"
    "angle in degrees without a sign, the current in milliamperes, the voltage of \r"
    "each part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you \r"
    "the calculator or the option to quit the exercise.  Answers can be changed as \r"
    "often as needed prior to selection of READY.  The mouse or cursor keys can be \r"
    "used to make item selections. ";

// In a series circuit a coil gives a positive phase angle and a capacitor a negative one; as the
// text asks for no sign, an angle of 53 degrees is typed the same way in both exercises.
inline constexpr std::string_view text_series_rl =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor and a\r"
    "coil connected in series.  Use the frequency and the inductance to find the \r"
    "inductive reactance; type it in with the impedance in ohms, the phase angle \r"
    "in degrees without a sign, the current in milliamperes, the voltage of each \r"
    "part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you \r"
    "the calculator or the option to quit the exercise.  Answers can be changed as \r"
    "often as needed prior to selection of READY.  The mouse or cursor keys can be \r"
    "used to make item selections. ";

// Both reactances are typed in, but only their difference counts in the impedance: 700 and 300
// ohms leave 400, which with a resistor of 300 ohms gives 500. One current flows through all three
// parts, hence "current" in the singular.
inline constexpr std::string_view text_series_rlc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit of a resistor, a capacitor and\r"
    "a coil connected in series.  Use the frequency, the capacitance and the \r"
    "inductance to find both reactances; type them in with the impedance in ohms, \r"
    "the phase angle in degrees without a sign, the current in milliamperes, the \r"
    "voltage of each part, the apparent power (PA) in volt-amperes and the true \r"
    "power (PT) in watts.  A simple \"on-screen\" calculator is available.  The ESC \r"
    "key gives you the calculator or the option to quit the exercise.  Answers can \r"
    "be changed as often as needed prior to selection of READY.  The mouse or \r"
    "cursor keys can be used to make item selections. ";

// The plural "currents" matters: each branch carries its own. The coil's and the capacitor's
// oppose each other, so 60 mA and 20 mA leave 40, which with 30 mA in the resistor make 50 mA from
// the source.
inline constexpr std::string_view text_parallel_rlc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit of a resistor, a capacitor and\r"
    "a coil connected in parallel.  Use the frequency, the capacitance and the \r"
    "inductance to find both reactances; type them in with the impedance in ohms, \r"
    "the phase angle in degrees without a sign, the currents in milliamperes, the \r"
    "voltage of each part, the apparent power (PA) in volt-amperes and the true \r"
    "power (PT) in watts.  A simple \"on-screen\" calculator is available.  The ESC \r"
    "key gives you the calculator or the option to quit the exercise.  Answers can \r"
    "be changed as often as needed prior to selection of READY.  The mouse or \r"
    "cursor keys can be used to make item selections. ";

// Branches share the source voltage, and the impedance comes out below either part: 300 ohms
// beside a reactance of 400 ohms give 300 * 400 / 500 = 240 ohms. The last five rows are the same
// as in the parallel RLC text, so a change to one belongs in both.
inline constexpr std::string_view text_parallel_rc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor and a\r"
    "capacitor connected in parallel.  Use the frequency and the capacitance to \r"
    "find the capacitive reactance; type it in with the impedance in ohms, the \r"
    "phase angle in degrees without a sign, the currents in milliamperes, the \r"
    "voltage of each part, the apparent power (PA) in volt-amperes and the true \r"
    "power (PT) in watts.  A simple \"on-screen\" calculator is available.  The ESC \r"
    "key gives you the calculator or the option to quit the exercise.  Answers can \r"
    "be changed as often as needed prior to selection of READY.  The mouse or \r"
    "cursor keys can be used to make item selections. ";

// Differs from the series RL text only in "parallel" and "currents". The longer word brings the
// third row to 78 characters with its trailing blank, as long as the longest rows of the other
// texts.
inline constexpr std::string_view text_parallel_rl =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor and a\r"
    "coil connected in parallel.  Use the frequency and the inductance to find the \r"
    "inductive reactance; type it in with the impedance in ohms, the phase angle \r"
    "in degrees without a sign, the currents in milliamperes, the voltage of each \r"
    "part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you \r"
    "the calculator or the option to quit the exercise.  Answers can be changed as \r"
    "often as needed prior to selection of READY.  The mouse or cursor keys can be \r"
    "used to make item selections. ";

}  // namespace dcsolve
