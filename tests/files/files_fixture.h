// A VGA (or Hercules) program over a scratch folder tree, for the file
// screens: C: and D: are folders of their own, E: is mapped to a folder that
// does not exist (a drive with its door open), other letters are unmapped.
// Keys are typed one at a time whenever the program finds the BIOS buffer
// empty.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "display/display.h"
#include "display/display.h"
#include "console/keyboard_input.h"
#include "shell/program.h"

namespace speller::test {

using Bytes = std::string;

class Typist final : public HostHooks {
 public:
  Typist(Machine& m, VirtualClock& c) : machine_(m), clock_(c) {}
  void KeyboardPolled(bool empty) override {
    clock_.Advance(1);  // time moves while the program waits, as on the script host
    ++polls;
    if (empty && !keys.empty()) {
      if (probeX >= 0) probed.push_back(machine_.vga().Pixel(probeX, probeY));
      if (beforeKey) beforeKey(keys.size());
      if (machine_.panel().TypeKey(keys.front())) keys.pop_front();
    }
    // A program that waits for a key nobody will type is a failed test, not a hang.
    if (empty && keys.empty() && ++idle > 200000) {
      ADD_FAILURE() << "the program waits for a key the test did not type";
      machine_.panel().TypeKey({27, 0x01});
      idle = 0;
    }
    if (!empty) idle = 0;
  }
  std::deque<KeyStroke> keys;
  long polls = 0;
  // A VGA pixel read each time a key is about to be typed: what the screen
  // showed while the program waited for that key.
  int probeX = -1, probeY = -1;
  std::vector<int> probed;
  // Called each time a key is about to be typed, with the number of keys
  // still to come (that key among them): a test looks at the screen then.
  std::function<void(size_t)> beforeKey;

 private:
  Machine& machine_;
  VirtualClock& clock_;
  long idle = 0;
};

inline KeyStroke Ascii(char c) { return {uint8_t(c), 0}; }
inline constexpr KeyStroke kEsc{27, 0x01}, kEnter{13, 0x1C}, kBackspace{8, 0x0E};
inline KeyStroke Scan(uint8_t scan) { return {0, scan}; }

inline MachineConfig ScratchConfig(const std::string& root, bool utf8 = false) {
  MachineConfig config;
  config.drives.utf8[2] = utf8;  // C: holds UTF-8 text
  config.drives.folders = {};
  config.drives.folders[2] = root + "/c";
  config.drives.folders[3] = root + "/d";
  config.drives.folders[4] = root + "/missing";
  config.drives.currentDrive = 2;
  return config;
}

inline std::string MakeScratchRoot() {
  char tmpl[] = "/tmp/files_test_XXXXXX";
  const char* made = mkdtemp(tmpl);
  EXPECT_NE(made, nullptr);
  std::filesystem::create_directories(std::string(tmpl) + "/c");
  std::filesystem::create_directories(std::string(tmpl) + "/d");
  return tmpl;
}

class FilesFixture {
 public:
  // utf8: drive C: holds UTF-8 text.
  explicit FilesFixture(Build build = Build::Vga, bool utf8 = false)
      : root(MakeScratchRoot()),
        config(ScratchConfig(root, utf8)),
        machine(config, clock),
        p(machine.pc(), build),
        typist(machine, clock) {
    machine.dos().SetEcho(false);
    machine.panel().SetHooks(&typist);
    SelectKeyboardServices(p.console);
    p.files.fileBuffer = std::make_unique<uint8_t[]>(5120);
    if (build == Build::Vga) {
      p.display.EnterGraphicsMode();
      p.display.FillWindowRowTable();
    }
  }
  ~FilesFixture() {
    FreeLines();
    std::filesystem::remove_all(root);
  }

  void Type(std::initializer_list<KeyStroke> keys) { typist.keys.insert(typist.keys.end(), keys); }
  void TypeText(const std::string& text) {
    for (char c : text) typist.keys.push_back(Ascii(c));
  }

  std::string Host(const std::string& rel) const { return root + "/" + rel; }
  void Put(const std::string& rel, const Bytes& bytes) const {
    std::ofstream out(Host(rel), std::ios::binary);
    out << bytes;
  }
  Bytes Get(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }

  // Lines of the open document, as text and flags.
  std::vector<Bytes> Texts() const {
    std::vector<Bytes> out;
    for (const LineRecord* l = First(); l; l = l->next) out.emplace_back(reinterpret_cast<const char*>(l->text.get()));
    return out;
  }
  std::vector<int> Flags() const {
    std::vector<int> out;
    for (const LineRecord* l = First(); l; l = l->next) out.push_back(l->flags);
    return out;
  }
  LineRecord* First() const {
    LineRecord* l = p.editor.currentLine ? p.editor.currentLine : p.editor.topLine;
    while (l && l->prev) l = l->prev;
    return l;
  }
  void FreeLines();

  std::string root;
  MachineConfig config;
  VirtualClock clock;
  Machine machine;
  Program p;
  Typist typist;
};

}  // namespace speller::test

#include "files/document_name.h"
#include "files/text_file.h"

inline void speller::test::FilesFixture::FreeLines() { FreeDocument(p.editor, p.pc.heap()); }

namespace speller::test {

// Reads the bytes as the document C:\DOC.TXT; ReadDocument's result.
inline int ReadBytes(FilesFixture& f, const Bytes& content) {
  f.Put("c/DOC.TXT", content);
  const int h = f.machine.dos().Open("C:\\DOC.TXT", Dos::Access::Read);
  EXPECT_GT(h, 0);
  const int r = ReadDocument(f.p.console, f.p.files, h);
  f.machine.dos().Close(h);
  return r;
}

// Reads host file rel (under the scratch root) as the DOS name dosName, the
// document's name set to it as the Load File screen sets it; ReadDocument's
// result.
inline int Load(FilesFixture& f, const std::string& rel, const std::string& dosName, const Bytes& content) {
  f.Put(rel, content);
  const int h = f.machine.dos().Open(dosName, Dos::Access::Read);
  EXPECT_GT(h, 0);
  std::string name = dosName;
  SetDocumentName(f.p.editor, f.p.pc.dos(), name.data());
  const int r = ReadDocument(f.p.console, f.p.files, h);
  f.machine.dos().Close(h);
  return r;
}

}  // namespace speller::test
