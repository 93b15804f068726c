// The critical-error handler and the report of a name that neither opened
// nor matched anything.
#include "files/critical_error.h"

#include "display/drawing.h"
#include "files/file_texts.h"
#include "shell/beep.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"

namespace speller {

namespace {

constexpr int kNoCriticalError = 20;
constexpr int kUnknownUnit = 1;
constexpr int kDriveNotReady = 2;
constexpr int kIgnore = 0;

void DrawVgaReport(Program& p, int code) {
  DrawingSettings& s = p.display.settings;
  if (code == kNoCriticalError) {
    s.textBackground = 6;
    s.boxFill = 6;
    s.frameColour = 14;
    s.textColour = 14;
    DrawBox(p, 152, 190, 260, 81, 0, 0);
    DrawText(p, 182, 27, 0, kFileNotFoundText);
    s.textColour = 13;
    DrawKeyCap(p, 182, 47, 0, kEscCap);
  } else if (code == kDriveNotReady) {
    s.textBackground = 8;
    s.boxFill = 8;
    s.textColour = 14;
    s.frameColour = 0;
    DrawBox(p, 182, 180, 320, 80, 0, 0);
    DrawText(p, 192, 35, 0, kDriveDoorText);
    DrawText(p, 222, 26, 0, kCloseDoorText);
    s.textColour = 13;
    s.frameColour = 13;
    DrawKeyCap(p, 222, 45, 0, kEscCap);
  } else if (code == kUnknownUnit) {
    s.textBackground = 8;
    s.boxFill = 8;
    s.textColour = 14;
    s.frameColour = 0;
    DrawBox(p, 201, 160, 320, 40, 0, 0);
    DrawText(p, 212, 27, 0, kNoSuchDriveText);
    s.frameColour = 13;
    s.textColour = 13;
    DrawKeyCap(p, 212, 48, 0, kEscCap);
  }
}

void DrawHerculesReport(Program& p, int code) {
  if (code == kNoCriticalError) {
    DrawBox(p, 152, 200, 320, 40, 1, 1);
    DrawText(p, 162, 33, 1, kFileNotFoundText);
    DrawKeyCap(p, 162, 53, 1, kEscCap);
  } else if (code == kDriveNotReady) {
    DrawBox(p, 152, 200, 320, 70, 1, 1);
    DrawText(p, 162, 38, 1, kDriveDoorText);
    DrawText(p, 192, 28, 1, kCloseDoorTextHercules);
    DrawKeyCap(p, 192, 47, 1, kEscCap);
    Beep(p, 75, 440);
  } else if (code == kUnknownUnit) {
    DrawText(p, 162, 25, 0, reinterpret_cast<const uint8_t*>("Unknown unit"));
  }
}

}  // namespace

void InstallCriticalErrorHandler(Program& p) {
  int* code = &p.files.criticalErrorCode;
  *code = kNoCriticalError;
  p.pc.dos().SetCriticalErrorHandler([code](int c) {
    *code = c;
    return kIgnore;
  });
}

void ReportOpenFailure(Program& p) {
  const int code = p.files.criticalErrorCode;
  if (p.vga())
    DrawVgaReport(p, code);
  else
    DrawHerculesReport(p, code);
  Beep(p, 75, 440);
  WaitForKey(p, kEscKey);
  if (p.vga()) {
    DrawingSettings& s = p.display.settings;
    s.textBackground = 2;
    s.frameColour = 15;
    s.textColour = 15;
    s.boxFill = 0;
    FillRect(p, 152, 160, 340, 110, 2);
  } else {
    FillRect(p, 152, 200, 320, 70, 2);
  }
}

}  // namespace speller
