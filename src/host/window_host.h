// The window host: shows the adapter's picture in an SDL window, turns key
// presses into BIOS keystrokes and plays the speaker's tones as square
// waves. Events are pumped and frames presented from the program's own
// keyboard polls, so the program keeps its single thread.
//
// The window opens at a whole factor of the picture (the largest that fits
// the usable screen, or the one asked for when it fits), wholly on the
// usable screen with its title bar (PlaceWindow), and can be resized, maximised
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
#include "host/window_fit.h"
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

  // Pumps events (keys, close, resizing) every few milliseconds and
  // presents a frame at most about 60 times a second, when the picture or
  // the window has changed.
  void KeyboardPolled(bool empty) override;
  // Keeps the picture current while the program waits.
  void Delayed(uint32_t ms) override;
  // Shows the picture, pauses a silent audio device and sleeps until the
  // next event or the next tick.
  void ProgramIdle(uint32_t msToNextTick) override;
  // How often the host has slept for an idle program.
  uint64_t idleWaits() const { return idleWaits_; }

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
  // Draws only the band of picture rows that changed, smoothed as the whole
  // picture is; false when that cannot be done exactly (then the whole
  // picture is drawn).
  bool PresentSmoothBand(const PictureFit& fit, const SDL_Rect& band);
  // Sizes and places the shown window on its display's usable area.
  void Place(int width, int shownHeight);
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
  bool audioRunning_ = false;
  bool presented_ = false, windowChanged_ = false;
  uint64_t presentedChanges_ = 0;
  // The picture shown and the one before, their storage used again.
  ScreenPicture picture_, lastPicture_;
  // The renderer draws into the window's memory, which keeps the last frame
  // (SDL's software renderer), so a changed band can be drawn alone.
  bool keepsFrame_ = false;
  uint64_t idleWaits_ = 0;
};

}  // namespace speller
