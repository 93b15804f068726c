// The SDL window: picture, keys, close button, full screen and tones.
#include "host/window_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <cstdio>

#include "host/close_signals.h"
#include "host/window_fit.h"
#include "host/window_keys.h"

namespace speller {

namespace {

constexpr uint64_t kFrameMs = 16;   // about 60 frames a second
constexpr uint64_t kPumpMs = 4;     // key latency well below a frame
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
  // The picture is small and changes a few times a second at most: SDL's
  // own software renderer draws it, straight into the window's shared
  // memory. An OpenGL renderer would load the GL driver (Mesa's software GL
  // alone holds some 70 MB and a thread a core) to show it. SDL_RENDER_DRIVER
  // in the environment still chooses another.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    SDL_SetWindowMinimumSize(host->window_, std::max(1, p.width / 4), std::max(1, shownHeight / 4));
    // The renderer comes first: making one may make the window anew, at
    // the place it was created with.
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
    if (host->renderer_ == nullptr) host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
    // A window manager tells the frame it adds (the title bar) only once
    // the window is shown, so the window is shown first, then sized and
    // placed.
    if (host->renderer_ != nullptr) {
      SDL_RendererInfo info{};
      host->keepsFrame_ = SDL_GetRendererInfo(host->renderer_, &info) == 0 && info.name != nullptr &&
                          std::string(info.name) == "software";
      SDL_ShowWindow(host->window_);
      host->Place(p.width, shownHeight);
    }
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
      if (h->audio_ != 0 && !h->audioRunning_) {
        SDL_PauseAudioDevice(h->audio_, 0);
        h->audioRunning_ = true;
      }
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

void WindowHost::Place(int width, int shownHeight) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{0, 0, width, shownHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  // The window manager tells its frame as a property of the shown window,
  // which comes in with the events that follow; without a window manager
  // there is no frame, and the wait ends after a moment.
  WindowFrame frame;
  for (int tries = 0; tries < 20; ++tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
      frame = {};
      break;
    }
    if (frame.top + frame.left + frame.bottom + frame.right > 0) break;
    SDL_Delay(5);
  }
  const ScreenRect place =
      PlaceWindow({usable.x, usable.y, usable.w, usable.h}, frame, width, shownHeight, options_.scale);
  SDL_SetWindowSize(window_, place.width, place.height);
  SDL_SetWindowPosition(window_, place.x, place.y);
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
  audioRunning_ = true;
}

void WindowHost::KeyboardPolled(bool) {
  const uint64_t now = SDL_GetTicks64();
  if (now - lastPumpMs_ >= kPumpMs) {
    lastPumpMs_ = now;
    Pump();
  }
  if (now - lastFrameMs_ >= kFrameMs) {
    lastFrameMs_ = now;
    Present();
  }
}

void WindowHost::Delayed(uint32_t) {
  Pump();
  Present();
  lastFrameMs_ = SDL_GetTicks64();
}

void WindowHost::ProgramIdle(uint32_t msToNextTick) {
  Pump();
  Present();
  lastFrameMs_ = SDL_GetTicks64();
  if (panel_.closeRequested()) return;
  // The speaker is silent: the audio device stops asking for samples.
  if (audio_ != 0 && audioRunning_ && (voice_.hertz == 0 || voice_.samplesLeft == 0)) {
    SDL_PauseAudioDevice(audio_, 1);
    audioRunning_ = false;
  }
  // Until an event comes (a key, the close button, the window uncovered) or
  // the tick count moves on; a signal is noticed at the latest then.
  ++idleWaits_;
  if (SDL_WaitEventTimeout(nullptr, static_cast<int>(msToNextTick)) == 1) lastPumpMs_ = 0;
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
      windowChanged_ = true;
    }
  }
}

bool WindowHost::PresentSmoothBand(const PictureFit& fit, const SDL_Rect& band) {
  const int w = textureWidth_ * fit.preX, h = textureHeight_ * fit.preY;
  if (fit.sharp || blown_ == nullptr || w != blownWidth_ || h != blownHeight_) return false;
  // The smoothing maps `rows` blown rows onto `shown` window rows, again and
  // again: a band that starts and ends on such a period is drawn exactly as
  // the whole picture draws it. One period more on either side gives the
  // filter the neighbours it reads.
  const int g = std::gcd(h, fit.height);
  const int rows = h / g, shown = fit.height / g;
  if (shown * 4 > fit.height) return false;  // periods too long to gain anything
  const SDL_Rect blownBand{0, band.y * fit.preY, w, band.h * fit.preY};
  if (SDL_SetRenderTarget(renderer_, blown_) != 0) return false;
  SDL_RenderCopy(renderer_, texture_, &band, &blownBand);
  SDL_SetRenderTarget(renderer_, nullptr);
  const int from = std::max(0, blownBand.y / rows - 1);
  const int to = std::min(g, (blownBand.y + blownBand.h + rows - 1) / rows + 1);
  const SDL_Rect source{0, from * rows, w, (to - from) * rows};
  const SDL_Rect dest{fit.x, fit.y + from * shown, fit.width, (to - from) * shown};
  SDL_RenderCopy(renderer_, blown_, &source, &dest);
  SDL_RenderPresent(renderer_);
  return true;
}

void WindowHost::Present() {
  // Only a new picture or a window that changed is drawn again.
  const uint64_t changes = panel_.PictureChanges();
  if (presented_ && !windowChanged_ && changes == presentedChanges_) return;
  const bool whole = !presented_ || windowChanged_;
  presented_ = true;
  windowChanged_ = false;
  presentedChanges_ = changes;
  std::swap(picture_, lastPicture_);
  panel_.ShowPicture(picture_);
  const ScreenPicture& p = picture_;
  // The rows that differ from the picture shown before.
  int first = 0, last = p.height - 1;
  if (!whole && lastPicture_.width == p.width && lastPicture_.height == p.height) {
    const auto same = [&](int y) {
      const size_t at = size_t(y) * size_t(p.width);
      return std::equal(p.rgb.begin() + at, p.rgb.begin() + at + p.width, lastPicture_.rgb.begin() + at);
    };
    while (first <= last && same(first)) ++first;
    if (first > last) return;  // written, but to the same pixels
    while (same(last)) --last;
  }
  if (texture_ == nullptr || p.width != textureWidth_ || p.height != textureHeight_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, p.width, p.height);
    if (texture_ == nullptr) return;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureWidth_ = p.width;
    textureHeight_ = p.height;
  }
  const SDL_Rect band{0, first, p.width, last - first + 1};
  SDL_UpdateTexture(texture_, &band, p.rgb.data() + size_t(first) * size_t(p.width),
                    p.width * static_cast<int>(sizeof(uint32_t)));
  int outWidth = 0, outHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight) != 0) return;
  const PictureFit fit =
      FitPicture(p.width, p.height, ShownHeight(p.width, p.height, options_.squarePixels), outWidth, outHeight);
  const SDL_Rect dest{fit.x, fit.y, fit.width, fit.height};
  if (keepsFrame_ && fit.sharp && (first > 0 || last < p.height - 1)) {
    // A whole factor on a renderer that draws into the window's own memory,
    // which keeps the last frame: only the changed rows are drawn again
    // (the blinking cursor is a few rows of the picture).
    const int k = fit.height / p.height;
    const SDL_Rect to{fit.x, fit.y + first * k, fit.width, band.h * k};
    SDL_RenderCopy(renderer_, texture_, &band, &to);
    SDL_RenderPresent(renderer_);
    return;
  }
  if (keepsFrame_ && (first > 0 || last < p.height - 1) && PresentSmoothBand(fit, band)) return;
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
