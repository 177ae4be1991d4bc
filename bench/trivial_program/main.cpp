// The benchmarks' yardstick: a program that does nothing, made by the same courseware_program()
// as the exercise programs, so that it is compiled and linked with exactly their flags.
int main() { return 0; }
