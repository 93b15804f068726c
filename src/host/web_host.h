// The browser's host: the program and its machine in a web page, built with
// Emscripten. The page (web/index.html and web/editor.js) owns the canvas,
// the keyboard events, Web Audio and the page's storage; this host is the
// machine's side of them:
//  - the picture: the adapter's own picture at its own size handed to the
//    page's canvas (640x480 VGA, 720x348 Hercules) when it has changed,
//    whenever the program waits and at least once a frame while it works;
//  - keys: the page queues each key going down by its KeyboardEvent.code and
//    modifiers; the host types them into the BIOS buffer as the program polls
//    (web_keys.h), as the window host does with its SDL events;
//  - time: a real clock whose delays let the page run (Asyncify unwinds the
//    program's stack to the browser and back), and an idle program
//    (HostHooks::ProgramIdle) sleeps until a key comes or the BIOS tick
//    moves on, so a page left open costs next to nothing;
//  - tones: each speaker tone is handed to the page as it starts and ends;
//  - drive C: a folder of the page's storage (IndexedDB, kept across
//    reloads) holding UTF-8 text, which the page keeps in step at idle
//    moments; the demo documents are put there the first time.
// The page's side is a small object `Module.web` whose functions this host
// calls; web/editor.js documents each.
#pragma once
#include <string>

#include "host/host_main.h"

namespace speller {

// Where the page keeps things in the browser's file system.
struct WebFolders {
  std::string driveC = "/idb/c";       // drive C:, inside the page's stored folder
  std::string seed = "/demo";          // what C: holds the first time
  std::string seeded = "/idb/seeded";  // there once C: has been given it
  std::string program = "/program";    // the data files, as drive D:
  std::string english = "/english/en_US";  // the English dictionary, if the page put it there
};

// Runs the program on a machine in the page and returns its exit status,
// which the page is told as well.
int RunWebHosted(const HostedProgram& program, const WebFolders& folders = {});

}  // namespace speller
