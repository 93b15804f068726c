// The editor for the Hercules graphics adapter. Its display driver is not
// built yet; the program says so instead of drawing on a screen it cannot
// drive.
#include <cstdio>

int main() {
  std::fputs("speller-herc: the Hercules display driver is not built yet; use speller-vga\n", stderr);
  return 1;
}
