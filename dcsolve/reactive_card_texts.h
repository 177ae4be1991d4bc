#pragma once
// The instructions of the six alternating-current exercises, one line a row, after two empty
// rows that leave room for the row of resistors. Each says what the circuit is, what is to be
// worked out from the values on the schematic, what is to be typed in and in which units.
#include <string_view>

namespace dcsolve {

inline constexpr std::string_view text_series_rc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a capacitor connected in series.  Use the frequency and the capacitance \r"
    "to find the capacitive reactance; type it in with the impedance in ohms, the \r"
    "phase angle in degrees, the current in milliamperes, the voltage of each \r"
    "part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you\r"
    "the calculator or the option to quit the exercise.  Answers can be changed \r"
    "as many times as required  prior to selection of READY.  The mouse or cursor\r"
    "keys can be used to make item selections. ";

inline constexpr std::string_view text_series_rl =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a coil connected in series.  Use the frequency and the inductance \r"
    "to find the inductive reactance; type it in with the impedance in ohms, the \r"
    "phase angle in degrees, the current in milliamperes, the voltage of each \r"
    "part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you\r"
    "the calculator or the option to quit the exercise.  Answers can be changed \r"
    "as many times as required  prior to selection of READY.  The mouse or cursor\r"
    "keys can be used to make item selections. ";

inline constexpr std::string_view text_series_rlc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor, a \r"
    "capacitor and a coil connected in series.  Use the frequency, the capacitance\r"
    "and the inductance to find both reactances; type them in with the impedance \r"
    "in ohms, the phase angle in degrees, the current in milliamperes, the \r"
    "voltage of each part, the apparent power (PA) in volt-amperes and the true \r"
    "power (PT) in watts.  A simple \"on-screen\" calculator is available.  The ESC \r"
    "key gives you the calculator or the option to quit the exercise.  Answers can\r"
    "be changed as many times as required  prior to selection of READY.  The mouse\r"
    "or cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_parallel_rlc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor, a \r"
    "capacitor and a coil connected in parallel.  Use the frequency, the \r"
    "capacitance and the inductance to find both reactances; type them in with the\r"
    "impedance in ohms, the phase angle in degrees, the currents in milliamperes,\r"
    "the voltage of each part, the apparent power (PA) in volt-amperes and the \r"
    "true power (PT) in watts.  A simple \"on-screen\" calculator is available.  The\r"
    "ESC key gives you the calculator or the option to quit the exercise.  Answers\r"
    "can be changed as many times as required  prior to selection of READY.  The \r"
    "mouse or cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_parallel_rc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a capacitor connected in parallel.  Use the frequency and the capacitance\r"
    "to find the capacitive reactance; type it in with the impedance in ohms, the \r"
    "phase angle in degrees, the currents in milliamperes, the voltage of each \r"
    "part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you\r"
    "the calculator or the option to quit the exercise.  Answers can be changed \r"
    "as many times as required  prior to selection of READY.  The mouse or cursor\r"
    "keys can be used to make item selections. ";

inline constexpr std::string_view text_parallel_rl =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a coil connected in parallel.  Use the frequency and the inductance \r"
    "to find the inductive reactance; type it in with the impedance in ohms, the \r"
    "phase angle in degrees, the currents in milliamperes, the voltage of each \r"
    "part, the apparent power (PA) in volt-amperes and the true power (PT) in \r"
    "watts.  A simple \"on-screen\" calculator is available.  The ESC key gives you\r"
    "the calculator or the option to quit the exercise.  Answers can be changed \r"
    "as many times as required  prior to selection of READY.  The mouse or cursor\r"
    "keys can be used to make item selections. ";

}  // namespace dcsolve
