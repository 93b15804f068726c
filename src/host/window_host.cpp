// The SDL window: picture, keys, close button, full screen and tones.
#include "host/window_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "host/close_signals.h"
#include "host/window_fit.h"
#include "host/window_keys.h"

namespace speller {

namespace {

constexpr uint64_t kFrameMs = 16;   // about 60 frames a second
constexpr uint64_t kPumpMs = 4;     // key latency well below a frame
constexpr int kIdleBeforeSleep = 200;
constexpr int16_t kAmplitude = 3000;

void FillAudio(void* user, Uint8* stream, int len) {
  auto* v = static_cast<WindowHost::Voice*>(user);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int n = len / static_cast<int>(sizeof(int16_t));
  const uint32_t hertz = v->hertz.load();
  int64_t taken = v->samplesLeft.load();
  int64_t left = taken;
  for (int i = 0; i < n; ++i) {
    if (hertz == 0 || left == 0) {
      out[i] = 0;
      continue;
    }
    // The phase counts in units of 1/rate of a period times hertz; the first
    // half of each period is high.
    v->phase = (v->phase + hertz) % static_cast<uint32_t>(v->rate);
    out[i] = v->phase < static_cast<uint32_t>(v->rate) / 2 ? kAmplitude : -kAmplitude;
    if (left > 0) --left;
  }
  // Only count down a timed tone; a newer tone may have been set meanwhile.
  if (taken > 0) v->samplesLeft.compare_exchange_strong(taken, left);
}

// Standard error sent to /dev/null while the audio library looks for a
// device: without one, ALSA prints its own search, line after line, before
// SDL reports the failure, which the host then says in one line.
class MutedStderr {
 public:
  MutedStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~MutedStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;

 private:
  int saved_ = -1;
};

std::string NoDisplay(const char* why) {
  std::string message = "no display available";
  if (why && *why) message += " (" + std::string(why) + ")";
  return message + "; run with SPELLER_HOST=script for the headless host";
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(HostPanel& panel, const WindowOptions& options, std::string* error) {
  // With no X or Wayland display and no driver named, SDL would only find
  // drivers that show nothing (and print its own complaints on the way).
  const auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != 0;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    *error = NoDisplay(nullptr);
    return nullptr;
  }
  // SIGTERM and SIGINT are the hosts' own (close_signals.h); SDL would turn
  // them into a quit event of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = NoDisplay(SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; a window
  // nobody sees would wait for keys forever, so they count as no display
  // unless asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (wanted == nullptr || driver != wanted)) {
    SDL_Quit();
    *error = NoDisplay(nullptr);
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost(panel, options));
  const ScreenPicture p = panel.ShownPicture();
  const int shownHeight = ShownHeight(p.width, p.height, options.squarePixels);
  host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, p.width,
                                   shownHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (host->window_ != nullptr) {
    int scale = options.scale;
    if (scale <= 0) {
      SDL_Rect usable{0, 0, p.width, shownHeight};
      const int display = std::max(0, SDL_GetWindowDisplayIndex(host->window_));
      if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
      // The frame the window manager adds, where it tells before the
      // window is shown; nothing otherwise.
      int top = 0, left = 0, bottom = 0, right = 0;
      if (SDL_GetWindowBordersSize(host->window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
      scale = DefaultScale(p.width, shownHeight, usable.w, usable.h, left + right, top + bottom);
    }
    SDL_SetWindowSize(host->window_, p.width * scale, shownHeight * scale);
    SDL_SetWindowMinimumSize(host->window_, std::max(1, p.width / 4), std::max(1, shownHeight / 4));
    SDL_SetWindowPosition(host->window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(host->window_);
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
    if (host->renderer_ == nullptr) host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (host->renderer_ == nullptr) {
    *error = NoDisplay(SDL_GetError());
    return nullptr;  // the destructor closes what was opened
  }
  host->OpenAudio();
  panel.SetToneListener([h = host.get()](const Tone& tone, bool started) {
    Voice& v = h->voice_;
    if (started) {
      h->toneStartMs_ = SDL_GetTicks64();
      v.hertz = tone.hertz;
      v.samplesLeft = -1;
      return;
    }
    // A tone timed by the ports has lasted its length by now; a click of a
    // fixed length ends as soon as it starts, so it plays out what is left.
    const uint64_t elapsed = SDL_GetTicks64() - h->toneStartMs_;
    const uint64_t left = tone.lengthMs > elapsed ? tone.lengthMs - elapsed : 0;
    v.samplesLeft = static_cast<int64_t>(left) * v.rate / 1000;
  });
  host->Present();
  return host;
}

WindowHost::~WindowHost() {
  panel_.SetToneListener(nullptr);
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (blown_ != nullptr) SDL_DestroyTexture(blown_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowHost::OpenAudio() {
  {
    MutedStderr muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = 44100;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 512;
      want.callback = FillAudio;
      want.userdata = &voice_;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (audio_ != 0) voice_.rate = have.freq;
    }
  }
  if (audio_ == 0) {
    std::fprintf(stderr, "speller: no sound device; tones are not played\n");
    return;
  }
  SDL_PauseAudioDevice(audio_, 0);
}

void WindowHost::KeyboardPolled(bool empty) {
  const uint64_t now = SDL_GetTicks64();
  if (now - lastPumpMs_ >= kPumpMs) {
    lastPumpMs_ = now;
    Pump();
  }
  if (now - lastFrameMs_ >= kFrameMs) {
    lastFrameMs_ = now;
    Present();
  }
  emptyRun_ = empty ? emptyRun_ + 1 : 0;
  if (emptyRun_ > kIdleBeforeSleep) SDL_Delay(1);
}

void WindowHost::Delayed(uint32_t) {
  Pump();
  Present();
  lastFrameMs_ = SDL_GetTicks64();
}

void WindowHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowHost::Pump() {
  if (TakeCloseSignal()) panel_.RequestClose();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      // The program decides: its quit prompt asks about unsaved work.
      panel_.RequestClose();
    } else if (e.type == SDL_KEYDOWN) {
      const SDL_Scancode sc = e.key.keysym.scancode;
      // Alt-Enter is the host's, as in PC emulators; the program has no use
      // for it.
      if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) ToggleFullScreen();
        continue;
      }
      if (auto k = TranslateSdlKey(sc, e.key.keysym.mod)) panel_.TypeKey(*k);
    } else if (e.type == SDL_WINDOWEVENT) {
      lastFrameMs_ = 0;  // a new size or an uncovered window: the next poll draws
    }
  }
}

void WindowHost::Present() {
  const ScreenPicture p = panel_.ShownPicture();
  if (texture_ == nullptr || p.width != textureWidth_ || p.height != textureHeight_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, p.width, p.height);
    if (texture_ == nullptr) return;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureWidth_ = p.width;
    textureHeight_ = p.height;
  }
  SDL_UpdateTexture(texture_, nullptr, p.rgb.data(), p.width * static_cast<int>(sizeof(uint32_t)));
  int outWidth = 0, outHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight) != 0) return;
  const PictureFit fit =
      FitPicture(p.width, p.height, ShownHeight(p.width, p.height, options_.squarePixels), outWidth, outHeight);
  const SDL_Rect dest{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Texture* source = texture_;
  if (!fit.sharp && SDL_RenderTargetSupported(renderer_)) {
    // Blown up by whole factors first, pixel blocks kept, then smoothed down.
    const int w = p.width * fit.preX, h = p.height * fit.preY;
    if (blown_ == nullptr || w != blownWidth_ || h != blownHeight_) {
      if (blown_ != nullptr) SDL_DestroyTexture(blown_);
      blown_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
      blownWidth_ = blown_ ? w : 0;
      blownHeight_ = blown_ ? h : 0;
      if (blown_ != nullptr) SDL_SetTextureScaleMode(blown_, SDL_ScaleModeLinear);
    }
    if (blown_ != nullptr && SDL_SetRenderTarget(renderer_, blown_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = blown_;
    }
  }
  if (source == texture_) SDL_SetTextureScaleMode(texture_, fit.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer_, source, nullptr, &dest);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_RenderPresent(renderer_);
}

}  // namespace speller
