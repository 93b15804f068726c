// The keys a host types for the program at its first idle moments: the name
// of a file given on the command line and Enter, typed at the Load File
// screen as a user would type them. One key a moment: the program takes
// each and draws it before it is idle again. Every call goes on to the host
// itself, except the idle moments a key is typed at (the host does not
// sleep then); once the keys are typed, this stands aside.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host_panel.h"
#include "platform/keyboard.h"

namespace speller {

class StartKeys final : public HostHooks {
 public:
  StartKeys(HostPanel& panel, HostHooks& host, std::vector<KeyStroke> keys)
      : panel_(panel), host_(host), keys_(std::move(keys)) {}
  void KeyboardPolled(bool empty) override { host_.KeyboardPolled(empty); }
  void Delayed(uint32_t ms) override { host_.Delayed(ms); }
  void ProgramIdle(uint32_t msToNextTick) override {
    if (next_ < keys_.size()) {
      panel_.TypeKey(keys_[next_++]);
      return;
    }
    host_.ProgramIdle(msToNextTick);
  }
  size_t keysLeft() const { return keys_.size() - next_; }

 private:
  HostPanel& panel_;
  HostHooks& host_;
  std::vector<KeyStroke> keys_;
  size_t next_ = 0;
};

}  // namespace speller
