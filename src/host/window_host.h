// The window host: shows the adapter's picture in an SDL window, turns key
// presses into BIOS keystrokes and plays the speaker's tones as square
// waves. Events are pumped and frames presented from the program's own
// keyboard polls, so the program keeps its single thread.
//
// The window opens at a whole factor of the picture (the largest that fits
// the usable screen, or the one asked for) and can be resized, maximised
// and made full screen with Alt-Enter (a key the program does not use); the
// picture fills it with its shape kept (window_fit.h). The close button,
// like SIGTERM and SIGHUP, asks the program to end (HostPanel::RequestClose).
#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/host_panel.h"

namespace speller {

struct WindowOptions {
  std::string title = "Tarnvalesk";
  int scale = 0;              // window pixels per shown pixel at the start; 0: the largest that fits
  bool squarePixels = false;  // false: the picture in its monitor's 4:3 shape
};

class WindowHost final : public HostHooks {
 public:
  // Opens the window; nullptr, with the reason in *error, when there is no
  // display. Without an audio device the tones are not played, which one
  // line on standard error says.
  static std::unique_ptr<WindowHost> Open(HostPanel& panel, const WindowOptions& options, std::string* error);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Pumps events (keys, close, resizing) and presents a frame, each at most
  // about 60 times a second; after a long run of empty polls it sleeps a
  // millisecond a poll so an idle program does not spin the processor.
  void KeyboardPolled(bool empty) override;
  // Keeps the picture current while the program waits.
  void Delayed(uint32_t ms) override;

  SDL_Window* window() const { return window_; }
  bool playsTones() const { return audio_ != 0; }

  // The square wave's state, shared with SDL's audio thread.
  struct Voice {
    std::atomic<uint32_t> hertz{0};
    std::atomic<int64_t> samplesLeft{0};  // -1: until told to stop
    uint32_t phase = 0;                    // audio thread only
    int rate = 44100;
  };

 private:
  WindowHost(HostPanel& panel, const WindowOptions& options) : panel_(panel), options_(options) {}
  void Pump();
  void Present();
  void OpenAudio();
  void ToggleFullScreen();

  HostPanel& panel_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the picture, pixel for pixel
  SDL_Texture* blown_ = nullptr;    // the picture blown up by whole factors, for smooth scaling
  int textureWidth_ = 0, textureHeight_ = 0;
  int blownWidth_ = 0, blownHeight_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  Voice voice_;
  uint64_t lastPumpMs_ = 0, lastFrameMs_ = 0;
  uint64_t toneStartMs_ = 0;
  int emptyRun_ = 0;
};

}  // namespace speller
