// A test picture drawn the way the editor draws: mode 12h through the video
// BIOS, then the graphics controller's set/reset, function select and bit
// mask through ports 0x3CE/0x3CF, and CPU reads and writes at A000. It proves
// the path from the card to the window and to snapshots. Keys: Esc or Alt-X
// end it; any other key sounds a tone whose pitch follows the key.
//
// The picture (640x480, colour numbers of the standard palette):
//   lines   0..231  sixteen bars 40 pixels wide, colour x / 40
//   lines 232..239  the bars XORed with white: colour 15 - x / 40
//   lines 240..479  colour (x / 3 + y / 5) mod 16, written pixel by pixel
#include <cstdint>
#include <string>

#include "host/host_main.h"
#include "platform/pc.h"

namespace {

using speller::Pc;
using speller::Regs;

constexpr uint16_t kVideo = 0xA000;
constexpr uint16_t kGcIndex = 0x3CE;
constexpr int kBytesPerLine = 80;

void SetRegister(Pc& m, uint8_t index, uint8_t value) {
  m.OutWord(kGcIndex, static_cast<uint16_t>(value << 8 | index));
}

uint16_t Offset(int x, int y) { return static_cast<uint16_t>(y * kBytesPerLine + x / 8); }

void DrawBars(Pc& m) {
  SetRegister(m, 1, 0x0F);  // every plane from set/reset
  SetRegister(m, 8, 0xFF);
  for (int y = 0; y < 232; ++y)
    for (int col = 0; col < kBytesPerLine; ++col) {
      SetRegister(m, 0, static_cast<uint8_t>(col * 8 / 40));
      m.Poke(kVideo, Offset(col * 8, y), 0xFF);
    }
  // The band below goes through the latches: read, then XOR white into them.
  for (int y = 232; y < 240; ++y)
    for (int col = 0; col < kBytesPerLine; ++col) {
      SetRegister(m, 0, static_cast<uint8_t>(col * 8 / 40));
      m.Poke(kVideo, Offset(col * 8, y), 0xFF);
      SetRegister(m, 0, 0x0F);
      SetRegister(m, 3, 0x18);  // XOR
      (void)m.Peek(kVideo, Offset(col * 8, y));
      m.Poke(kVideo, Offset(col * 8, y), 0xFF);
      SetRegister(m, 3, 0x00);
    }
}

void DrawPattern(Pc& m) {
  for (int y = 240; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      SetRegister(m, 8, static_cast<uint8_t>(0x80 >> (x & 7)));
      SetRegister(m, 0, static_cast<uint8_t>((x / 3 + y / 5) % 16));
      (void)m.Peek(kVideo, Offset(x, y));  // the other seven pixels stay
      m.Poke(kVideo, Offset(x, y), 0xFF);
    }
  SetRegister(m, 8, 0xFF);
}

void Tone(Pc& m, uint32_t hertz, uint32_t ms) {
  const uint16_t divisor = static_cast<uint16_t>(1193180 / hertz);
  m.Out(0x43, 0xB6);
  m.Out(0x42, static_cast<uint8_t>(divisor & 0xFF));
  m.Out(0x42, static_cast<uint8_t>(divisor >> 8));
  const uint8_t old = m.In(0x61);
  m.Out(0x61, old | 3);
  m.Delay(ms);
  m.Out(0x61, old);
}

int TestPicture(Pc& m) {
  Regs r;
  r.ax = 0x0012;
  m.Int10(r);
  DrawBars(m);
  DrawPattern(m);
  const bool enhanced = (m.Peek(0x0040, 0x0096) & 0x10) != 0;
  const uint8_t peek = enhanced ? 0x11 : 0x01, read = enhanced ? 0x10 : 0x00;
  for (;;) {
    Regs k;
    k.setAh(peek);
    m.Int16(k);
    if (k.zf) continue;
    k = Regs{};
    k.setAh(read);
    m.Int16(k);
    const uint8_t ascii = k.al(), scan = k.ah();
    if (ascii == 0x1B || (ascii == 0 && scan == 0x2D)) break;
    Tone(m, 200 + 10u * scan, 100);
  }
  r = Regs{};
  r.ax = 0x0003;
  m.Int10(r);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  speller::HostedProgram program;
  program.run = [](Pc& m, const std::string&) { return TestPicture(m); };
  program.title = "Tarnvalesk - VGA test picture (testpicture)";
  return speller::RunHosted(argc, argv, program);
}
