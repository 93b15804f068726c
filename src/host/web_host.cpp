// The web host: picture, keys, time, tones and drive C: of a page.
#include "host/web_host.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/web_keys.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace speller {

namespace {

// The page's side (Module.web, web/editor.js).
EM_JS(void, web_present, (const uint32_t* rgb, int width, int height), {
  Module.web.present(HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height), width, height);
});
EM_JS(int, web_next_key, (char* code, int size), {
  const k = Module.web.nextKey();
  if (!k) return -1;
  stringToUTF8(k.code, code, size);
  return k.modifiers;
});
EM_JS(void, web_tone, (int hertz, int started, double lengthMs), { Module.web.tone(hertz, !!started, lengthMs); });
EM_JS(void, web_idle, (), { Module.web.idle(); });
EM_JS(void, web_ended, (int status), { Module.web.ended(status); });
// Back to the browser until ms have passed or, when wakeOnInput, a key has
// come.
EM_ASYNC_JS(void, web_wait, (double ms, int wakeOnInput), { await Module.web.wait(ms, !!wakeOnInput); });

// A frame of the page: the picture is shown and the page gets its turn at
// least this often while the program works.
constexpr double kFrameMs = 16;

// Wall time whose delays hand the page its turn.
class WebClock final : public Clock {
 public:
  uint32_t Ticks() override { return real_.Ticks(); }
  uint64_t Milliseconds() override { return real_.Milliseconds(); }
  void Sleep(uint32_t ms) override { web_wait(ms, 0); }
  uint32_t MsToNextTick() override { return real_.MsToNextTick(); }

 private:
  RealClock real_;
};

class WebHost final : public HostHooks {
 public:
  explicit WebHost(HostPanel& panel) : panel_(panel) {
    panel_.SetToneListener([](const Tone& tone, bool started) {
      web_tone(int(tone.hertz), started ? 1 : 0, double(tone.lengthMs));
    });
    Present();
  }
  ~WebHost() override { panel_.SetToneListener(nullptr); }
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void KeyboardPolled(bool) override {
    TakeInput();
    if (emscripten_get_now() - lastTurnMs_ >= kFrameMs) {
      // Busy: the page shows the picture and handles its events between
      // frames, so the program gives way once a frame.
      Present();
      web_wait(0, 0);
      lastTurnMs_ = emscripten_get_now();
    }
  }

  void ProgramIdle(uint32_t msToNextTick) override {
    // Waiting for a key: show what it drew, tell the page (it stores C:
    // now), and sleep until a key or the next tick.
    Present();
    web_idle();
    web_wait(msToNextTick, 1);
    lastTurnMs_ = emscripten_get_now();
  }

  void Delayed(uint32_t) override {
    // The clock's sleep hands the page its turn; show the picture first (a
    // tone's box, a busy outline).
    Present();
    lastTurnMs_ = emscripten_get_now();
  }

 private:
  // A page has no close request to give: leaving it ends the program where
  // it stands (the page asks first when typed work is not saved).
  void TakeInput() {
    std::array<char, 32> code{};
    int modifiers;
    while ((modifiers = web_next_key(code.data(), int(code.size()))) >= 0)
      if (auto k = TranslateWebKey(code.data(), uint32_t(modifiers))) panel_.TypeKey(*k);
  }

  // Hands the page the picture when something may have changed in it.
  void Present() {
    const uint64_t changes = panel_.PictureChanges();
    if (presented_ && changes == presentedChanges_) return;
    presented_ = true;
    presentedChanges_ = changes;
    const ScreenPicture p = panel_.ShownPicture();
    web_present(p.rgb.data(), p.width, p.height);
  }

  HostPanel& panel_;
  double lastTurnMs_ = 0;
  bool presented_ = false;
  uint64_t presentedChanges_ = 0;
};

// Drive C: is given the demo documents the first time; after that it holds
// what the visitor left there. (The mark lies outside C:, where the program
// never sees it; the checker page may have made C: for PERSDICT before.)
void SeedDriveC(const WebFolders& folders) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folders.driveC, ec);
  if (fs::exists(folders.seeded, ec)) return;
  for (const fs::directory_entry& e : fs::directory_iterator(folders.seed, ec)) {
    const fs::path to = fs::path(folders.driveC) / e.path().filename();
    if (e.is_regular_file(ec) && !fs::exists(to, ec)) fs::copy_file(e.path(), to, ec);
  }
  std::FILE* mark = std::fopen(folders.seeded.c_str(), "w");
  if (mark) std::fclose(mark);
}

bool Readable(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

int RunWebHosted(const HostedProgram& program, const WebFolders& folders) {
  SeedDriveC(folders);
  MachineConfig config;
  config.videoMode = program.biosVideoMode;
  config.drives.folders[2] = folders.driveC;
  config.drives.utf8[2] = true;  // text of today, as ./run makes the demo folder
  config.drives.folders[3] = folders.program;
  config.drives.currentDrive = 2;
  if (Readable(folders.english + ".aff") && Readable(folders.english + ".dic"))
    config.englishDictionary = folders.english;

  WebClock clock;
  Machine machine(config, clock);
  WebHost host(machine.panel());
  machine.panel().SetHooks(&host);
  const int status = program.run(machine.pc(), "D:\\SPELLER");
  machine.panel().SetHooks(nullptr);
  web_idle();  // what the program wrote last is stored too
  web_ended(status);
  return status;
}

}  // namespace speller
