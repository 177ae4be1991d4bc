// The conversions against their C library counterparts, measured in the same run:
// "TEXT TO DECIMAL" against strtod, the natural and fixed layouts against snprintf,
// and one random draw against rand().

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "convert/number_to_text.h"
#include "convert/random_integers.h"
#include "convert/text_to_number.h"

namespace {

// Texts as students type them into the answer blanks.
const std::array<const char*, 7> answer_texts = {"29.24", "1,200", "$ 1,250", "1.2E3", "0.0292", "12 V", "3105"};

// Doubles spread evenly in exponent over 1E-13 to 1E13.
const std::vector<double>& spread_doubles() {
  // Built once, on the first call, and shared by every benchmark that goes through
  // run_over_doubles. The fixed seed gives them the same 1024 values in the same order, so their
  // times can be compared.
  static const std::vector<double> values = [] {
    std::mt19937_64 generator(42);
    std::uniform_real_distribution<double> exponent(-13.0, 13.0);
    std::vector<double> v(1024);
    // Drawing the exponent, not the value, gives each power of ten an equal share: an exponent of
    // 3.5 becomes about 3162. A uniform draw of the values themselves would put nearly all of them
    // near 1E13.
    for (double& x : v) x = std::pow(10.0, exponent(generator));
    return v;
  }();
  return values;
}

void text_to_decimal_answers(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert::text_to_decimal(answer_texts[i]));
    i = (i + 1) % answer_texts.size();
  }
}
BENCHMARK(text_to_decimal_answers);

void strtod_answers(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    // strtod stops at the first character it cannot use, so it does less work on some of these
    // texts: "1,200" reads as 1 and "$ 1,250" as 0 in the C locale.
    benchmark::DoNotOptimize(std::strtod(answer_texts[i], nullptr));
    i = (i + 1) % answer_texts.size();
  }
}
BENCHMARK(strtod_answers);

// Times one call of format per iteration, on the shared values in turn. Format is a template
// parameter, so the compiler can inline the lambda and no indirect call is added to the time.
template <typename Format>
void run_over_doubles(benchmark::State& state, Format format) {
  // Fetched ahead of the loop, so that building the values is not timed.
  const std::vector<double>& values = spread_doubles();
  std::size_t i = 0;
  for (auto _ : state) {
    format(values[i]);
    i = (i + 1) % values.size();
  }
}

void format_natural(benchmark::State& state) {
  run_over_doubles(state, [](double x) {
    benchmark::DoNotOptimize(convert::format_decimal(x, convert::format_word(0, convert::flag::natural)));
  });
}
BENCHMARK(format_natural);

void format_natural_in_place(benchmark::State& state) {
  run_over_doubles(state, [](double x) {
    benchmark::DoNotOptimize(convert::format_decimal_text(x, convert::format_word(0, convert::flag::natural)));
  });
}
BENCHMARK(format_natural_in_place);

void format_fixed_3(benchmark::State& state) {
  run_over_doubles(state, [](double x) { benchmark::DoNotOptimize(convert::format_decimal(x, 3)); });
}
BENCHMARK(format_fixed_3);

void format_scientific(benchmark::State& state) {
  run_over_doubles(state, [](double x) {
    benchmark::DoNotOptimize(convert::format_decimal(x, convert::format_word(0, convert::flag::scientific)));
  });
}
BENCHMARK(format_scientific);

// Magnitudes far from 1 take the exact big-number path; 1E-300 to 1E300.
void format_scientific_far(benchmark::State& state) {
  std::mt19937_64 generator(43);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  std::vector<double> values(256);
  for (double& x : values) x = std::pow(10.0, exponent(generator));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert::format_decimal(values[i], convert::format_word(0, convert::flag::scientific)));
    i = (i + 1) % values.size();
  }
}
BENCHMARK(format_scientific_far);

void snprintf_13e_far(benchmark::State& state) {
  // Seed, range and count must stay equal to those in format_scientific_far, or the two would no
  // longer format the same values.
  std::mt19937_64 generator(43);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  std::vector<double> values(256);
  for (double& x : values) x = std::pow(10.0, exponent(generator));
  std::size_t i = 0;
  for (auto _ : state) {
    char text[40];
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.13e", values[i]));
    // The first DoNotOptimize keeps only the returned length; this one makes the characters in the
    // buffer count as used too.
    benchmark::DoNotOptimize(text);
    i = (i + 1) % values.size();
  }
}
BENCHMARK(snprintf_13e_far);

void snprintf_14g(benchmark::State& state) {
  run_over_doubles(state, [](double x) {
    char text[40];
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.14g", x));
    benchmark::DoNotOptimize(text);
  });
}
BENCHMARK(snprintf_14g);

void snprintf_13e(benchmark::State& state) {
  run_over_doubles(state, [](double x) {
    char text[40];
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.13e", x));
    benchmark::DoNotOptimize(text);
  });
}
BENCHMARK(snprintf_13e);

void random_draw(benchmark::State& state) {
  std::uint32_t ticks = 12345;
  // The lambda holds ticks by reference, so ticks is declared first and outlives random. It yields
  // a new number on each call, beginning with 12346.
  convert::RandomIntegers random([&ticks] { return ++ticks; });
  for (auto _ : state) benchmark::DoNotOptimize(random.draw(300));
}
BENCHMARK(random_draw);

void rand_draw(benchmark::State& state) {
  std::srand(12345);
  // The remainder brings the draw into 0 to 299.
  for (auto _ : state) benchmark::DoNotOptimize(std::rand() % 300);
}
BENCHMARK(rand_draw);

}  // namespace

BENCHMARK_MAIN();
