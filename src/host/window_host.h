// The window host: shows the adapter's picture in an SDL window at a whole
// scale, turns key presses into BIOS keystrokes and plays the speaker's tones
// as square waves. Events are pumped and frames presented from the program's
// own keyboard polls, so the program keeps its single thread.
#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/host_panel.h"

namespace speller {

class WindowHost final : public HostHooks {
 public:
  // Opens the window (titled "Tarnvalesk", the product name) at scale; nullptr, with the reason in
  // *error, when there is no display. Without an audio device the tones are
  // silent.
  static std::unique_ptr<WindowHost> Open(HostPanel& panel, int scale, std::string* error);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Pumps events (keys, close) and presents a frame, each at most about 60
  // times a second; after a long run of empty polls it sleeps a millisecond
  // a poll so an idle program does not spin the processor.
  void KeyboardPolled(bool empty) override;
  // Keeps the picture current while the program waits.
  void Delayed(uint32_t ms) override;

  // The square wave's state, shared with SDL's audio thread.
  struct Voice {
    std::atomic<uint32_t> hertz{0};
    std::atomic<int64_t> samplesLeft{0};  // -1: until told to stop
    uint32_t phase = 0;                    // audio thread only
    int rate = 44100;
  };

 private:
  WindowHost(HostPanel& panel, int scale) : panel_(panel), scale_(scale) {}
  void Pump();
  void Present();
  void OpenAudio();

  HostPanel& panel_;
  int scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  Voice voice_;
  uint64_t lastPumpMs_ = 0, lastFrameMs_ = 0;
  uint64_t toneStartMs_ = 0;
  int emptyRun_ = 0;
};

}  // namespace speller
