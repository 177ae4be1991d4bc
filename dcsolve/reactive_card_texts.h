#pragma once
// The instructions of the six alternating-current exercises, one line a row, after two empty
// rows that leave room for the row of resistors. Each says what the circuit is, what is to be
// found and in which units.
#include <string_view>

namespace dcsolve {

inline constexpr std::string_view text_series_rc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a capacitor connected  series.  Use the frequency and the capacitance to \r"
    "find the capacitive reactance in ohms, then type in the impedance in ohms, \r"
    "the phase angle in degrees, the current in milliamperes and the voltage of \r"
    "each part, the apparent power (PA) in volt-amperes and the true power (PT) \r"
    "in watts.  A simple \"on-screen\" calculator is available.  The ESC key gives \r"
    "you the calculator or the option to quit the exercise.  Answers can be \r"
    "changed as many times as required  prior to selection of READY.  The mouse or\r"
    "cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_series_rl =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a coil connected  series.  Use  the  frequency  and the  inductance  to \r"
    "find the inductive  reactance in ohms, then type in the impedance in ohms, \r"
    "the phase angle in degrees, the current in milliamperes and the voltage of \r"
    "each part, the apparent power (PA) in volt-amperes and the true power (PT) \r"
    "in watts.  A simple \"on-screen\" calculator is available.  The ESC key gives \r"
    "you the calculator or the option to quit the exercise.  Answers can be \r"
    "changed as many times as required  prior to selection of READY.  The mouse or\r"
    "cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_series_rlc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor, a \r"
    "capacitor and a coil connected  series.  Use the frequency, the capacitance \r"
    "and the inductance to find both reactances in ohms, then type in the  total \r"
    "impedance in ohms, the phase angle in degrees, the current in milliamperes \r"
    "and the voltage of each part, the apparent power (PA) in volt-amperes and the\r"
    "true power (PT) in watts.  A simple \"on-screen\" calculator is available.  The\r"
    "ESC key gives you the calculator or the option to quit the exercise.  Answers\r"
    "can be changed as many times as required  prior to selection of READY.  The \r"
    "mouse or cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_parallel_rlc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You will be presented with a circuit consisting of a resistor, a \r"
    "capacitor and a coil connected parallel.  Use the frequency, the capacitance\r"
    "and the inductance to find both reactances in ohms, then type in the  total \r"
    "impedance in ohms, the phase angle in degrees, the currents in milliamperes \r"
    "and the voltage of each part, the apparent power (PA) in volt-amperes and the\r"
    "true power (PT) in watts.  A simple \"on-screen\" calculator is available.  The\r"
    "ESC key gives you the calculator or the option to quit the exercise.  Answers\r"
    "can be changed as many times as required  prior to selection of READY.  The \r"
    "mouse or cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_parallel_rc =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a capacitor connected parallel.  Use the frequency and the capacitance to\r"
    "find the capacitive reactance in ohms, then type in the impedance in ohms, \r"
    "the phase angle in degrees, the currents in milliamperes and the voltage of \r"
    "each part, the apparent power (PA) in volt-amperes and the true power (PT) \r"
    "in watts.  A simple \"on-screen\" calculator is available.  The ESC key gives \r"
    "you the calculator or the option to quit the exercise.  Answers can be \r"
    "changed as many times as required  prior to selection of READY.  The mouse or\r"
    "cursor keys can be used to make item selections. ";

inline constexpr std::string_view text_parallel_rl =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving AC \r"
    "circuits.  You  will  be presented with  a circuit consisting of  a resistor \r"
    "and a coil connected parallel.  Use  the  frequency  and the  inductance  to \r"
    "find the inductive  reactance in ohms, then type in the impedance in ohms, \r"
    "the phase angle in degrees, the currents in milliamperes and the voltage of \r"
    "each part, the apparent power (PA) in volt-amperes and the true power (PT) \r"
    "in watts.  A simple \"on-screen\" calculator is available.  The ESC key gives \r"
    "you the calculator or the option to quit the exercise.  Answers can be \r"
    "changed as many times as required  prior to selection of READY.  The mouse or\r"
    "cursor keys can be used to make item selections. ";

}  // namespace dcsolve
