/*
 * Prints FAKE_SYSTEM_VALUE, which must expand to an int to match %d.
 */
#include <cstdio>

int main() {
  std::printf("%d\n", FAKE_SYSTEM_VALUE);
  return 0;
}
