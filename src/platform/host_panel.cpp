/*
 * Passes a host's keys, close requests and hooks to the Pc, and turns the cards' memory into RGB
 * pixels. The panel holds only a reference to the Pc, so each call acts on the same devices the
 * program is using. A picture is rebuilt whole on each request, which is why a host compares
 * PictureChanges first.
 */
#include "platform/host_panel.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "platform/pc.h"

namespace speller {

namespace {
constexpr uint32_t kHerculesLit = 0xFFFFFF;
constexpr uint8_t kBreakBit = 0x80;
}  // namespace

void HostPanel::SetHooks(HostHooks* hooks) { pc_.hooks_ = hooks; }
HostHooks* HostPanel::hooks() const { return pc_.hooks_; }

bool HostPanel::TypeKey(KeyStroke k) {
  if (pc_.keyboard_.Store(k)) return true;
  pc_.speaker_.Click(kFullBufferHz, kFullBufferMs);
  return false;
}

// OR leaves the byte's other bits as the program last poked them.
void HostPanel::RequestClose() { pc_.breakFlag_ |= kBreakBit; }

bool HostPanel::closeRequested() const { return (pc_.breakFlag_ & kBreakBit) != 0; }

ScreenPicture HostPanel::ShownPicture() const {
  ScreenPicture p;
  ShowPicture(p);
  return p;
}

void HostPanel::ShowPicture(ScreenPicture& p) const {
  const VgaCard& vga = pc_.vga_;
  const HerculesCard& herc = pc_.hercules_;
  // VGA graphics wins over the Hercules; BIOS mode 7 alone only picks the size of the black
  // screen.
  const bool mono = vga.graphics() ? false : herc.graphics() || pc_.videoBios_.mode() == 7;
  p.width = mono ? HerculesCard::kWidth : VgaCard::kWidth;
  p.height = mono ? HerculesCard::kHeight : VgaCard::kHeight;
  // A reused picture keeps its old pixels here, so each branch below must write all of them.
  p.rgb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  uint32_t* out = p.rgb.data();
  if (vga.graphics()) {
    // One byte of each plane gives eight pixels, bit 7 the leftmost; the
    // colour's bit p comes from plane p.
    const std::span<const uint32_t> planes = vga.Planes();
    for (size_t offset = 0; offset < size_t(VgaCard::kBytesPerLine) * VgaCard::kHeight; ++offset, out += 8) {
      const uint32_t w = planes[offset];
      for (int i = 0; i < 8; ++i) {
        const uint32_t s = w >> (7 - i);
        // Plane p sits in byte p of w, so the shifts bring bits 0, 8, 16 and 24 of s to index bits
        // 0 to 3. With w = 0x80000080 and i = 0, s is 0x01000001 and the index is 1 | 8 = 9.
        out[i] = VgaCard::kPalette[(s & 1) | ((s >> 7) & 2) | ((s >> 14) & 4) | ((s >> 21) & 8)];
      }
    }
  } else if (herc.graphics() && herc.videoEnabled()) {
    const std::span<const uint8_t> memory = herc.Memory();
    const size_t page = size_t(herc.shownPage()) * HerculesCard::kPageSize;
    for (int y = 0; y < HerculesCard::kHeight; ++y) {
      // For y = 5 on page 1 this is 32768 + 8192 + 90 = 41050.
      const uint8_t* line = &memory[page + HerculesCard::LineOffset(y)];
      for (int x = 0; x < HerculesCard::kWidth; ++x) *out++ = (line[x >> 3] >> (7 - (x & 7))) & 1 ? kHerculesLit : 0;
    }
  } else {
    std::fill(p.rgb.begin(), p.rgb.end(), 0u);
  }
}

uint64_t HostPanel::PictureChanges() const { return pc_.PictureChanges(); }

const std::vector<Tone>& HostPanel::tones() const { return pc_.speaker_.tones(); }

void HostPanel::SetToneListener(std::function<void(const Tone&, bool started)> listener) {
  pc_.speaker_.SetListener(std::move(listener));
}

}  // namespace speller
