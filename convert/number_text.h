#pragma once
// The text of one formatted number, built in place without allocating.

#include <array>
#include <cstddef>
#include <string_view>

#include "convert/contract.h"

namespace convert {

// Longest formatted number: sign, "0.", 48 zeros and 14 digits.
inline constexpr std::size_t longest_number_text = 65;

class NumberText {
 public:
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  char operator[](std::size_t i) const { return m_chars[i]; }
  char back() const { return m_chars[m_size - 1]; }
  std::string_view view() const { return {m_chars.data(), m_size}; }

  void append(char c) {
    require(m_size < capacity, "convert::NumberText::append: text too long");
    m_chars[m_size++] = c;
  }
  void append(std::string_view chars) {
    for (char c : chars) append(c);
  }
  void insert(std::size_t at, char c) {
    require(m_size < capacity && at <= m_size, "convert::NumberText::insert: bad place");
    for (std::size_t i = m_size; i > at; --i) m_chars[i] = m_chars[i - 1];
    m_chars[at] = c;
    ++m_size;
  }
  void erase(std::size_t at) {
    require(at < m_size, "convert::NumberText::erase: bad place");
    for (std::size_t i = at; i + 1 < m_size; ++i) m_chars[i] = m_chars[i + 1];
    --m_size;
  }
  void truncate(std::size_t size) {
    if (size < m_size) m_size = size;
  }
  // Index of the first `c`, or size() when there is none.
  std::size_t find(char c) const {
    for (std::size_t i = 0; i < m_size; ++i) {
      if (m_chars[i] == c) return i;
    }
    return m_size;
  }

 private:
  static constexpr std::size_t capacity = 88;
  std::array<char, capacity> m_chars{};
  std::size_t m_size = 0;
};

}  // namespace convert
