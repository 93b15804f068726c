// REP STOSB and REP MOVSB through the PC's face: on random register states
// and random contents, the cards' block paths must leave memory, latches,
// registers and counts exactly as the same run made of single writes and
// reads does.
#include <gtest/gtest.h>

#include <random>

#include "platform/machine.h"

namespace speller {
namespace {

struct Rig {
  VirtualClock clock;
  MachineConfig config;
  Machine machine{config, clock};
  Pc& pc = machine.pc();
};

// Both machines get the same random planes, registers and latches.
void RandomVga(std::mt19937& rng, Rig& a, Rig& b) {
  for (uint32_t o = 0; o < VgaCard::kPlaneSize; ++o) {
    const uint32_t w = rng();
    for (int p = 0; p < 4; ++p) {
      a.machine.vga().SetPlaneByte(p, uint16_t(o), uint8_t(w >> (8 * p)));
      b.machine.vga().SetPlaneByte(p, uint16_t(o), uint8_t(w >> (8 * p)));
    }
  }
  // Mostly the states the drawing uses (latch copy, replace from set/reset),
  // now and then anything.
  const uint8_t mask = rng() % 3 == 0 ? 0x00 : uint8_t(rng());
  const uint8_t regs[][2] = {{0, uint8_t(rng() & 15)}, {1, uint8_t(rng() % 2 ? 0x0F : rng() & 15)},
                             {3, uint8_t(rng() % 2 ? 0 : rng() & 0x1F)}, {4, uint8_t(rng() & 3)},
                             {8, mask}};
  for (Rig* r : {&a, &b})
    for (const auto& reg : regs) r->pc.OutWord(0x3CE, uint16_t(reg[0] | reg[1] << 8));
  const uint16_t latchFrom = uint16_t(rng());
  a.pc.Peek(0xA000, latchFrom);
  b.pc.Peek(0xA000, latchFrom);
}

void ExpectSameVga(Rig& a, Rig& b, const std::string& what) {
  VgaCard& x = a.machine.vga();
  VgaCard& y = b.machine.vga();
  uint32_t o = 0;
  int p = 0;
  auto same = [&] { return x.PlaneByte(p, uint16_t(o)) == y.PlaneByte(p, uint16_t(o)); };
  for (; o < VgaCard::kPlaneSize; ++o) {
    for (p = 0; p < 4 && same(); ++p) {
    }
    if (p < 4) break;
  }
  ASSERT_EQ(o, VgaCard::kPlaneSize) << what << ": the planes differ at offset " << o << ", plane " << p;
  for (int p = 0; p < 4; ++p) EXPECT_EQ(x.Latch(p), y.Latch(p)) << what << " latch " << p;
  for (int r = 0; r < 16; ++r) EXPECT_EQ(x.Register(r), y.Register(r)) << what << " register " << r;
  EXPECT_EQ(x.ReadPort(0x3CE), y.ReadPort(0x3CE)) << what;
  EXPECT_EQ(x.writes(), y.writes()) << what;
  EXPECT_EQ(x.reads(), y.reads()) << what;
}

// The same runs made of single accesses.
void SingleStores(Pc& pc, uint16_t segment, uint16_t offset, uint8_t value, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) pc.Poke(segment, uint16_t(offset + i), value);
}
void SingleMoves(Pc& pc, uint16_t fs, uint16_t fo, uint16_t ts, uint16_t to, uint16_t count, bool backward) {
  for (uint16_t i = 0; i < count; ++i) {
    pc.Poke(ts, to, pc.Peek(fs, fo));
    fo = uint16_t(fo + (backward ? -1 : 1));
    to = uint16_t(to + (backward ? -1 : 1));
  }
}

// Runs of the lengths the display makes (a cell's bytes, a line, a band, the
// screen), overlapping both ways, reaching over the segment's end.
uint16_t RunLength(std::mt19937& rng) {
  const uint16_t lengths[] = {1, 2, 77, 80, 76, 4640, 38400, 65535};
  return rng() % 3 ? lengths[rng() % 8] : uint16_t(1 + rng() % 300);
}
uint16_t NearBy(std::mt19937& rng, uint16_t from, uint16_t count) {
  switch (rng() % 4) {
    case 0: return uint16_t(from + 1 + rng() % 8);  // overlapping, ahead
    case 1: return uint16_t(from - 1 - rng() % 8);  // overlapping, behind
    case 2: return uint16_t(from + count);          // just after
    default: return uint16_t(rng());
  }
}

TEST(StringOps, VgaFillAndMoveAsTheSingleAccesses) {
  std::mt19937 rng(1406);
  for (int round = 0; round < 60; ++round) {
    Rig a, b;
    RandomVga(rng, a, b);
    const uint16_t count = RunLength(rng);
    const uint16_t from = uint16_t(rng() % 4 == 0 ? 0xFFFF - rng() % 40 : rng());
    const std::string what = "round " + std::to_string(round) + " count " + std::to_string(count);
    if (round % 3 == 0) {
      const uint8_t value = uint8_t(rng());
      a.pc.StoreString(0xA000, from, value, count);
      SingleStores(b.pc, 0xA000, from, value, count);
    } else {
      const uint16_t to = NearBy(rng, from, count);
      const bool backward = rng() % 2;
      a.pc.MoveString(0xA000, from, 0xA000, to, count, backward);
      SingleMoves(b.pc, 0xA000, from, 0xA000, to, count, backward);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameVga(a, b, what));
  }
}

TEST(StringOps, HerculesFillAndMoveAsTheSingleAccesses) {
  std::mt19937 rng(348);
  for (int round = 0; round < 80; ++round) {
    Rig a, b;
    // Page 1 mapped or not: where it is not, its bytes read 0xFF and writes
    // are lost, in the block paths as in the single ones.
    const uint8_t config = uint8_t(rng() % 4);
    for (Rig* r : {&a, &b}) r->pc.Out(0x3BF, config);
    for (uint32_t i = 0; i < HerculesCard::kMemorySize; ++i) {
      const uint8_t v = uint8_t(rng());
      a.machine.hercules().WritePort(0x3BF, 3);
      b.machine.hercules().WritePort(0x3BF, 3);
      a.machine.hercules().Write(i, v);
      b.machine.hercules().Write(i, v);
    }
    for (Rig* r : {&a, &b}) r->machine.hercules().WritePort(0x3BF, config);
    const uint16_t segments[] = {0xB000, 0xB800, 0xB400};
    const uint16_t fs = segments[rng() % 3], ts = segments[rng() % 3];
    const uint16_t count = rng() % 2 ? 0x8000 : RunLength(rng);
    const uint16_t from = uint16_t(rng() % 2 ? 0 : rng());
    const std::string what = "round " + std::to_string(round) + " count " + std::to_string(count);
    if (round % 3 == 0) {
      const uint8_t value = uint8_t(rng());
      a.pc.StoreString(ts, from, value, count);
      SingleStores(b.pc, ts, from, value, count);
    } else {
      const uint16_t to = fs == ts ? NearBy(rng, from, count) : uint16_t(rng() % 2 ? from : rng());
      const bool backward = rng() % 2;
      a.pc.MoveString(fs, from, ts, to, count, backward);
      SingleMoves(b.pc, fs, from, ts, to, count, backward);
    }
    HerculesCard& x = a.machine.hercules();
    HerculesCard& y = b.machine.hercules();
    x.WritePort(0x3BF, 3);
    y.WritePort(0x3BF, 3);
    uint32_t i = 0;
    while (i < HerculesCard::kMemorySize && x.Read(i) == y.Read(i)) ++i;
    ASSERT_EQ(i, HerculesCard::kMemorySize) << what << ": the memory differs at byte " << i;
    EXPECT_EQ(x.writes(), y.writes()) << what;
  }
}

TEST(StringOps, ACountOfZeroDoesNothing) {
  Rig a;
  a.pc.Peek(0xA000, 5);
  a.pc.StoreString(0xA000, 0, 0xFF, 0);
  a.pc.MoveString(0xA000, 0, 0xA000, 10, 0);
  EXPECT_EQ(a.machine.vga().writes(), 0u);
  EXPECT_EQ(a.machine.vga().reads(), 1u);
}

}  // namespace
}  // namespace speller
