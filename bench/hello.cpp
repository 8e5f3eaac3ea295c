// The yardstick for the start-up figures: the least a C++ program that links libstdc++ costs to
// start, print a line and end, built with the same flags as the programs.
#include <iostream>

int main() {
  std::cout << "hello, world\n";
  return 0;
}
