// A document of LineRecords built from byte strings on a fresh VGA (or
// Hercules) machine in graphics mode, with helpers to read it back and to
// check the list and cursor invariants after a command.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "display/display.h"
#include "display/display.h"
#include "shell/editor_commands.h"
#include "shell/program.h"
#include "text/line_record.h"

namespace speller::test {

// Bytes written as "\xA1\xD4" in a test, as a string.
using Bytes = std::string;

// Types Esc each time the program finds the BIOS buffer empty, as many
// times as asked: answers the error box in tests that expect one.
class EscFeeder final : public HostHooks {
 public:
  explicit EscFeeder(Machine& m) : machine_(m) {}
  void KeyboardPolled(bool empty) override {
    if (empty && escapes > 0 && machine_.panel().TypeKey({27, 0x01})) --escapes;
  }
  int escapes = 0;

 private:
  Machine& machine_;
};

class Document {
 public:
  explicit Document(const std::vector<Bytes>& lines, Build build = Build::Vga,
                    MachineConfig machineConfig = {})
      : config(std::move(machineConfig)), machine(config, clock), p(machine.pc(), build), feeder(machine) {
    machine.panel().SetHooks(&feeder);
    if (build == Build::Vga) {
      p.display.EnterGraphicsMode();
      p.display.FillWindowRowTable();
    }
    Load(lines);
  }
  ~Document() {
    Free();
    p.savedLine.block.reset();
  }

  // Replaces the document with these lines; the cursor at line 1, column 1.
  void Load(const std::vector<Bytes>& lines) {
    Free();
    LineRecord* prev = nullptr;
    for (const Bytes& text : lines) {
      LineRecord* line = NewLineRecord(p.pc.heap(), int32_t(text.size()));
      EXPECT_NE(line, nullptr);
      if (!line) return;
      for (size_t i = 0; i < text.size(); ++i) line->text[i] = uint8_t(text[i]);
      line->prev = prev;
      if (prev) prev->next = line;
      else first_ = line;
      prev = line;
    }
    EditorState& e = p.editor;
    e.topLine = e.currentLine = first_;
    e.cursorRow = e.cursorColumn = e.lineNumber = e.leftColumn = 1;
    e.insertMode = 1;
  }

  LineRecord* First() const {
    LineRecord* l = p.editor.currentLine;
    while (l && l->prev) l = l->prev;
    return l;
  }
  // The n-th line (1-based) by forward traversal.
  LineRecord* Line(int n) const {
    LineRecord* l = First();
    while (l && --n > 0) l = l->next;
    return l;
  }
  static Bytes Text(const LineRecord* l) { return Bytes(reinterpret_cast<const char*>(l->text.get())); }
  // Every line's text, first to last.
  std::vector<Bytes> Lines() const {
    std::vector<Bytes> v;
    for (const LineRecord* l = First(); l; l = l->next) v.push_back(Text(l));
    return v;
  }
  Bytes Current() const { return Text(p.editor.currentLine); }

  // Places the cursor on line n (made the top line when row is 1), column c.
  void PutCursor(int n, int16_t column, int16_t row = 1) {
    EditorState& e = p.editor;
    e.currentLine = Line(n);
    e.lineNumber = int16_t(n);
    e.cursorRow = row;
    e.topLine = Line(n - row + 1);
    e.cursorColumn = column;
    e.leftColumn = 1;
    AdjustLeftColumn(p.editor);
  }

  // The list is doubly linked, every block terminated and zero after its
  // text, the cursor fields consistent with the list and the window.
  void ExpectSound() const {
    const EditorState& e = p.editor;
    int n = 0, current = 0, top = 0;
    const LineRecord* prev = nullptr;
    for (const LineRecord* l = First(); l; prev = l, l = l->next) {
      ++n;
      EXPECT_EQ(l->prev, prev) << "line " << n;
      EXPECT_EQ(l->capacity % 16, 0) << "line " << n;
      EXPECT_LE(l->capacity, kMaxLineBlock) << "line " << n;
      size_t end = Text(l).size();
      ASSERT_LT(end, l->capacity) << "line " << n;
      for (size_t i = end; i < l->capacity; ++i) ASSERT_EQ(l->text[i], 0) << "line " << n << " byte " << i;
      if (l == e.currentLine) current = n;
      if (l == e.topLine) top = n;
    }
    ASSERT_GT(n, 0);
    ASSERT_GT(current, 0) << "currentLine is not in the list";
    EXPECT_EQ(e.lineNumber, current);
    EXPECT_GE(e.cursorRow, 1);
    EXPECT_LE(e.cursorRow, p.profile.windowRows);
    EXPECT_EQ(current - top + 1, e.cursorRow) << "topLine is not cursorRow - 1 lines up";
    EXPECT_GE(e.cursorColumn, 1);
    EXPECT_LE(e.leftColumn, e.cursorColumn);
    EXPECT_LE(e.cursorColumn, e.leftColumn + p.profile.windowColumns - 1);
  }

  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
  EscFeeder feeder;

 private:
  void Free() {
    // Commands may have replaced the first line: find it from the cursor.
    LineRecord* l = First();
    while (l) {
      LineRecord* next = l->next;
      FreeLineRecord(p.pc.heap(), l);
      l = next;
    }
    first_ = nullptr;
    p.editor.topLine = p.editor.currentLine = nullptr;
  }
  LineRecord* first_ = nullptr;
};

}  // namespace speller::test
