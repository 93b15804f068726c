/*
 * Passes the host's actions to the devices of pc_ and turns their state into what the host sees
 * and hears. Keys go into the keyboard buffer, a close request sets a bit in the break flag that
 * the program can read and write through Pc, and ShownPicture converts the active card's pixels to
 * RGB.
 */
#include "platform/host_panel.h"

#include <cstddef>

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

// OR leaves the other bits of the byte as they are.
void HostPanel::RequestClose() { pc_.breakFlag_ |= kBreakBit; }

bool HostPanel::closeRequested() const { return (pc_.breakFlag_ & kBreakBit) != 0; }

ScreenPicture HostPanel::ShownPicture() const {
  ScreenPicture p;
  // The VGA is asked first, so it wins when both cards are in graphics mode.
  if (pc_.vga_.graphics()) {
    p.width = VgaCard::kWidth;
    p.height = VgaCard::kHeight;
    const std::vector<uint8_t> colours = pc_.vga_.Picture();
    p.rgb.resize(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) p.rgb[i] = VgaCard::kPalette[colours[i] & 15];
    return p;
  }
  if (pc_.hercules_.graphics()) {
    p.width = HerculesCard::kWidth;
    p.height = HerculesCard::kHeight;
    const std::vector<uint8_t> lit = pc_.hercules_.Picture();
    p.rgb.resize(lit.size());
    for (size_t i = 0; i < lit.size(); ++i) p.rgb[i] = lit[i] ? kHerculesLit : 0;
    return p;
  }
  // Neither card is in graphics mode here, so the BIOS mode picks the size.
  const bool mono = pc_.videoBios_.mode() == 7;
  p.width = mono ? HerculesCard::kWidth : VgaCard::kWidth;
  p.height = mono ? HerculesCard::kHeight : VgaCard::kHeight;
  p.rgb.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0);
  return p;
}

const std::vector<Tone>& HostPanel::tones() const { return pc_.speaker_.tones(); }

void HostPanel::SetToneListener(std::function<void(const Tone&, bool started)> listener) {
  pc_.speaker_.SetListener(std::move(listener));
}

}  // namespace speller
