#include <cstdio>
int main() {
  std::puts("lwrun");
  return 0;
}
