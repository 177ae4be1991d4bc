#pragma once
// The value model the programs are written in: texts of a fixed capacity, 1-based lists, the
// integer stores, the power operator and condition chains. Program code reads like the
// exercise's own steps and gets these rules right by using them:
//  - storing a decimal into a long integer takes the floor, clamped to 32 bits; into an integer
//    the low 16 bits of that;
//  - a text holds at most capacity - 1 PC characters; what is assigned to it is cut there, and a
//    text contributes its characters up to the first NUL, line feed or carriage return;
//  - list indices start at 1, index 0 means 1, reads past the end give 0 or an empty text, and
//    writes beyond the capacity are dropped;
//  - x ^ y is exp(y * ln x);
//  - conditions are joined strictly left to right with no short-circuit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_number.h"

namespace values {

enum class ValueKind : std::uint8_t { LongInteger = 4, Integer = 5, Decimal = 6, Text = 7 };

inline std::int32_t to_long(double value) { return convert::whole_part(value); }
inline std::int16_t to_integer(double value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(convert::whole_part(value)));
}

inline double power(double x, double y) { return std::exp(y * std::log(x)); }

// The characters a text contributes: up to the first NUL, line feed or carriage return.
inline std::string_view text_part(std::string_view chars) {
  return chars.substr(0, chars.find_first_of(std::string_view("\0\n\r", 3)));
}

class Text {
 public:
  explicit Text(std::size_t capacity = 80) : m_capacity(capacity) {}
  Text(std::size_t capacity, std::string_view value) : m_capacity(capacity) { assign(value); }

  std::size_t capacity() const { return m_capacity; }
  std::string_view view() const { return m_chars; }
  const std::string& str() const { return m_chars; }
  std::size_t size() const { return m_chars.size(); }
  bool empty() const { return m_chars.empty(); }

  // Concatenation of the parts, each contributing up to its first NUL, LF or CR, cut to
  // capacity - 1 characters.
  Text& assign(std::string_view value) { return assign({value}); }
  Text& assign(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) joined += text_part(part);
    m_chars = joined.substr(0, m_capacity == 0 ? 0 : m_capacity - 1);
    return *this;
  }
  Text& operator=(std::string_view value) { return assign(value); }
  void clear() { m_chars.clear(); }

  // For the conversions that write a number over the text at a position: the writer works on
  // the raw characters and the result is cut to the capacity again.
  template <typename Writer>
  void overwrite(Writer&& write) {
    std::string chars = m_chars;
    write(chars);
    m_chars = std::string(text_part(chars)).substr(0, m_capacity == 0 ? 0 : m_capacity - 1);
  }

 private:
  std::size_t m_capacity;
  std::string m_chars;
};

// Text equality ignores the case of A-Z against a-z and compares up to 79 characters.
bool text_equal(std::string_view a, std::string_view b);

template <typename T>
class List {
 public:
  explicit List(std::size_t capacity = 0) : m_capacity(capacity) {}

  std::size_t capacity() const { return m_capacity; }
  std::size_t size() const { return m_items.size(); }

  T get(std::size_t index) const {
    std::size_t i = index == 0 ? 1 : index;
    return i <= m_items.size() ? m_items[i - 1] : T{};
  }
  void set(std::size_t index, T value) {
    std::size_t i = index == 0 ? 1 : index;
    if (i > m_capacity) return;
    if (i > m_items.size()) m_items.resize(i);
    m_items[i - 1] = std::move(value);
  }
  // Lists are created at start-up with a kind and a capacity and start empty.
  void create(std::size_t capacity) {
    m_capacity = capacity;
    m_items.clear();
  }

 private:
  std::size_t m_capacity;
  std::vector<T> m_items;
};

// A decision: r := c1, then r := r AND ck or r := r OR ck for each further comparison, strictly
// left to right, every comparison evaluated. Written as a chain:
//   Condition(a > b).or_(c == d).and_(e < f).value()
class Condition {
 public:
  explicit Condition(bool first) : m_value(first) {}
  Condition& and_(bool next) { m_value = m_value && next; return *this; }
  Condition& or_(bool next) { m_value = m_value || next; return *this; }
  bool value() const { return m_value; }
  explicit operator bool() const { return m_value; }

 private:
  bool m_value;
};

// Exact decimal equality: the same double, so 0 and -0 differ.
bool same_decimal(double a, double b);
// Exact decimal order to go with it: -0 < 0 is true; otherwise the usual order.
bool decimal_less(double a, double b);

}  // namespace values
