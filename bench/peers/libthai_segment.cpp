// The peer of the engine's benchmark: libthai's breaker segmenting a file
// of TIS-620 lines and nothing more (th_brk_find_breaks on each line), as a
// whole process. Prints the number of breaks found.
#include <thai/thbrk.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: libthai_segment FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  ThBrk* breaker = th_brk_new(nullptr);
  if (!in || !breaker) return 1;
  std::vector<int> breaks;
  long total = 0;
  for (std::string line; std::getline(in, line);) {
    breaks.resize(line.size() + 1);
    total += th_brk_find_breaks(breaker, reinterpret_cast<const thchar_t*>(line.c_str()), breaks.data(), breaks.size());
  }
  th_brk_delete(breaker);
  std::printf("%ld\n", total);
  return 0;
}
