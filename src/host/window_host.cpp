// The SDL window: picture, keys, close button and tones.
#include "host/window_host.h"

#include "host/png.h"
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

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(HostPanel& panel, int scale, std::string* error) {
  // With no X or Wayland display and no driver named, SDL would only find
  // drivers that show nothing (and print its own complaints on the way).
  const auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != 0;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    *error = "no display available; run with SPELLER_HOST=script for the headless host";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = "no display available (" + std::string(SDL_GetError()) +
             "); run with SPELLER_HOST=script for the headless host";
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; a window
  // nobody sees would wait for keys forever, so they count as no display
  // unless asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (wanted == nullptr || driver != wanted)) {
    SDL_Quit();
    *error = "no display available; run with SPELLER_HOST=script for the headless host";
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost(panel, scale));
  const ScreenPicture p = panel.ShownPicture();
  host->window_ = SDL_CreateWindow("Tarnvalesk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   p.width * scale, p.height * scale, 0);
  if (host->window_ != nullptr)
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (host->renderer_ == nullptr && host->window_ != nullptr)
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
  if (host->renderer_ == nullptr) {
    *error = "no display available (" + std::string(SDL_GetError()) +
             "); run with SPELLER_HOST=script for the headless host";
    return nullptr;  // the destructor closes what was opened
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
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
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowHost::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = FillAudio;
  want.userdata = &voice_;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio_ == 0) return;
  voice_.rate = have.freq;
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
  Present();
  lastFrameMs_ = SDL_GetTicks64();
}

void WindowHost::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      // The program's own quit prompt decides, so unsaved work is asked about.
      panel_.TypeKey(KeyStroke{0x00, 0x2D, false});
    } else if (e.type == SDL_KEYDOWN) {
      if (auto k = TranslateSdlKey(e.key.keysym.scancode, e.key.keysym.mod)) panel_.TypeKey(*k);
    }
  }
}

void WindowHost::Present() {
  const ScreenPicture p = panel_.ShownPicture();
  if (texture_ == nullptr || p.width != textureWidth_ || p.height != textureHeight_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 p.width, p.height);
    if (texture_ == nullptr) return;
    textureWidth_ = p.width;
    textureHeight_ = p.height;
    SDL_SetWindowSize(window_, p.width * scale_, p.height * scale_);
  }
  SDL_UpdateTexture(texture_, nullptr, p.rgb.data(), p.width * static_cast<int>(sizeof(uint32_t)));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace speller
