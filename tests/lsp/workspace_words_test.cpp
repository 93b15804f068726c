// The workspace's word list read and appended to: what stands under its
// name decides, and nothing but a plain file is ever waited on or written.
#include "lsp/workspace_words.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lsp_test_util.h"

namespace speller::lsp {
namespace {

using test::ReadFile;
using test::Scratch;
using test::WriteFile;

TEST(WorkspaceWords, WhatStandsUnderItsNameDecides) {
  enum class Kind { Missing, Plain, Fifo, Folder };
  struct Case {
    const char* what;
    Kind kind;
    bool loads;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"no file: no words", Kind::Missing, true, {}},
      {"a plain file: its words", Kind::Plain, true, {"wrold", "ภาษา"}},
      // Opened to read, a FIFO would hold the server until a writer came.
      {"a FIFO: refused at once", Kind::Fifo, false, {}},
      {"a folder: refused", Kind::Folder, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch s;
    WorkspaceWords list(s.folder);
    switch (c.kind) {
      case Kind::Missing:
        break;
      case Kind::Plain:
        WriteFile(list.path(), "# the project's words\nwrold\n\nภาษา\n");
        break;
      case Kind::Fifo:
        ASSERT_EQ(mkfifo(list.path().c_str(), 0600), 0);
        break;
      case Kind::Folder:
        ASSERT_EQ(mkdir(list.path().c_str(), 0700), 0);
        break;
    }
    std::string error;
    EXPECT_EQ(list.Load(&error), c.loads) << error;
    EXPECT_EQ(list.words(), c.words);
    if (!c.loads) {
      EXPECT_NE(error.find(kWorkspaceWordsName), std::string::npos) << error;
    }
  }
}

TEST(WorkspaceWords, AWordGoesOnlyIntoAPlainFile) {
  {
    Scratch s;
    WorkspaceWords list(s.folder);
    WriteFile(list.path(), "wrold");  // no line end at the end
    std::string error;
    ASSERT_TRUE(list.Add("glorp", &error)) << error;
    EXPECT_EQ(ReadFile(list.path()), "wrold\nglorp\n");
  }
  {
    // Written, a FIFO would hand the word to whoever reads it and keep none.
    Scratch s;
    WorkspaceWords list(s.folder);
    ASSERT_EQ(mkfifo(list.path().c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(list.Add("glorp", &error));
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
    EXPECT_EQ(list.words(), std::vector<std::string>{"glorp"});  // still in use for this session
  }
}

}  // namespace
}  // namespace speller::lsp
