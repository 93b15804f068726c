// Buffered streams: text modes' CR LF and 0x1A, appending, binary modes, and
// write failures that only the close can report.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace speller {
namespace {

std::string ReadStream(Dos& dos, std::string_view path, std::string_view mode) {
  const int s = dos.FOpen(path, mode);
  if (!s) return "<cannot open>";
  std::string out;
  for (int c; (c = dos.FGetC(s)) >= 0;) out += static_cast<char>(c);
  EXPECT_FALSE(dos.FError(s));
  EXPECT_EQ(dos.FClose(s), 0);
  return out;
}

TEST_F(DosTest, TextStreamsPutCrLfOnDiskAndStopAtCtrlZ) {
  Dos dos = MakeDos();
  const int w = dos.FOpen("persdict", "w");
  ASSERT_GT(w, 0);
  EXPECT_EQ(dos.FPuts(" \xA1\xA2\n", w), 4);
  EXPECT_EQ(dos.FPutC('x', w), 'x');
  EXPECT_EQ(dos.FPutC('\n', w), '\n');
  EXPECT_EQ(dos.FClose(w), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), " \xA1\xA2\r\nx\r\n");
  EXPECT_EQ(ReadStream(dos, "PERSDICT", "r"), " \xA1\xA2\nx\n");

  struct Case {
    std::string disk;
    const char* mode;
    std::string read;
  };
  const Case cases[] = {
      {"a\r\nb\x1A" "after", "r", "a\nb"},         // 0x1A ends a text stream
      {"a\rb\r\r\n", "r", "a\rb\r\n"},              // only CR LF pairs become "\n"
      {"end\r", "r", "end\r"},
      {"a\r\nb\x1A" "after", "rb", "a\r\nb\x1A" "after"},  // binary keeps every byte
      {std::string(600, 'x') + "\r\n" + "y", "r", std::string(600, 'x') + "\ny"},  // CR LF across a refill
  };
  for (const Case& c : cases) {
    PutHost("c/T.TXT", c.disk);
    EXPECT_EQ(ReadStream(dos, "T.TXT", c.mode), c.read) << c.mode << " " << c.disk.substr(0, 20);
  }
}

TEST_F(DosTest, FGetsStopsAfterTheLineEndOrWhenFull) {
  PutHost("c/W.TXT", "one\r\ntwo words\r\nlast");
  Dos dos = MakeDos();
  const int s = dos.FOpen("W.TXT", "r");
  ASSERT_GT(s, 0);
  char buf[6];
  std::vector<std::string> got;
  while (dos.FGets(buf, s)) got.push_back(buf);
  EXPECT_EQ(got, (std::vector<std::string>{"one\n", "two w", "ords\n", "last"}));
  EXPECT_FALSE(dos.FGets(buf, s));
  char tiny[1];
  EXPECT_FALSE(dos.FGets(tiny, s));
  EXPECT_EQ(dos.FClose(s), 0);
}

TEST_F(DosTest, AppendingAddsAtTheEndAndDropsAClosingCtrlZ) {
  Dos dos = MakeDos();
  struct Case {
    const char* mode;
    std::string before;  // empty: no file yet
    std::string after;
  };
  const Case cases[] = {
      {"a", "", "word\r\n"},  // "a" creates a missing file
      {"a+", " old\r\n", " old\r\nword\r\n"},
      {"a+", " old\r\n\x1A", " old\r\nword\r\n"},  // else the word would lie behind the end
      {"ab", "bin\x1A", "bin\x1Aword\n"},           // binary appends leave the bytes alone
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Host("c/PERSDICT"));
    if (!c.before.empty()) PutHost("c/PERSDICT", c.before);
    const int s = dos.FOpen("persdict", c.mode);
    ASSERT_GT(s, 0) << c.mode;
    EXPECT_EQ(dos.FPuts("word\n", s), 5);
    EXPECT_EQ(dos.FClose(s), 0);
    EXPECT_EQ(GetHost("c/PERSDICT"), c.after) << c.mode << " " << c.before;
  }
  // An append stream can stay open while the file is read through another.
  PutHost("c/PERSDICT", " a\r\n");
  const int app = dos.FOpen("persdict", "a+");
  ASSERT_GT(app, 0);
  EXPECT_EQ(ReadStream(dos, "PERSDICT", "r"), " a\n");
  dos.FPuts("b\n", app);
  EXPECT_EQ(dos.FFlush(app), 0);
  EXPECT_EQ(ReadStream(dos, "PERSDICT", "r"), " a\nb\n");
  // "a+" itself reads from the start, its pending words written out first.
  dos.FPuts("c\n", app);
  std::string own;
  for (int c; (c = dos.FGetC(app)) >= 0;) own += static_cast<char>(c);
  EXPECT_EQ(own, " a\nb\nc\n");
  EXPECT_EQ(dos.FClose(app), 0);
}

// PERSDICT is shared with programs that write UTF-8 (speller-check, the
// editor on a drive marked for UTF-8). On this drive, not marked, a text
// stream keeps such a file in UTF-8, and a file of ASCII alone in the code
// the first word beyond ASCII gave it, whoever stored that word: a word
// stored here must never be the one TIS-620 line in a UTF-8 file, where
// every reader would take the whole file for TIS-620.
TEST_F(DosTest, ATextStreamKeepsAFileInTheCodeItHas) {
  const std::string ko = "\xE0\xB8\x81", kho = "\xE0\xB8\x84";  // ก ค in UTF-8
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    std::string others;  // appended by another writer after the open
    std::string after;   // once ค is appended
  };
  const Case cases[] = {
      {"UTF-8", " \xE0\xB8\x81\n", "", " " + ko + "\n" + kho + "\n"},
      {"TIS-620", " \xA1\r\n", "", " \xA1\r\n\xA4\r\n"},
      {"ASCII alone, in this drive's code", " \r\n", "", " \r\n\xA4\r\n"},
      {"ASCII alone, made UTF-8 meanwhile", " \r\n", ko + "\n", " \r\n" + ko + "\n" + kho + "\n"},
      {"ASCII alone, made TIS-620 meanwhile", " \r\n", "\xA1\r\n", " \r\n\xA1\r\n\xA4\r\n"},
      {"made by the stream, UTF-8 meanwhile", nullptr, " " + ko + "\n", " " + ko + "\n" + kho + "\n"},
  };
  Dos dos = MakeDos();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Host("c/PERSDICT"));
    if (c.before) PutHost("c/PERSDICT", c.before);
    const int s = dos.FOpen("persdict", c.before ? "a+" : "a");
    ASSERT_GT(s, 0);
    std::ofstream(Host("c/PERSDICT"), std::ios::binary | std::ios::app) << c.others;
    EXPECT_EQ(dos.FPuts("\xA4\n", s), 2);
    EXPECT_EQ(dos.FClose(s), 0);
    EXPECT_EQ(GetHost("c/PERSDICT"), c.after);
  }
  // A UTF-8 file reads in TIS-620 through a text stream, as it is through
  // a binary one.
  PutHost("c/PERSDICT", " " + ko + "\n" + kho + "\n");
  EXPECT_EQ(ReadStream(dos, "PERSDICT", "r"), " \xA1\n\xA4\n");
  EXPECT_EQ(ReadStream(dos, "PERSDICT", "rb"), " " + ko + "\n" + kho + "\n");
}

// A text stream's file is seen under the writers' lock: a line another
// writer is appending is never seen half written, where a UTF-8 character
// cut in two would make the whole file seem TIS-620 and the word after it
// go in the other code.
TEST_F(DosTest, ATextStreamSeesItsFileOnlyWhileNoWriterAppends) {
  const std::string ko = "\xE0\xB8\x81", kho = "\xE0\xB8\x84";  // ก ค in UTF-8
  PutHost("c/PERSDICT", " " + ko + "\n" + kho.substr(0, 2));
  const int other = ::open(Host("c/PERSDICT").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  Dos dos = MakeDos();
  std::atomic<int> stream{-1};
  std::thread opener([&] { stream = dos.FOpen("persdict", "a+"); });
  usleep(300000);
  EXPECT_EQ(stream, -1) << "the file was seen while another writer held it";
  ASSERT_EQ(::write(other, kho.data() + 2, 1), 1);
  ASSERT_EQ(::write(other, "\n", 1), 1);
  flock(other, LOCK_UN);
  ::close(other);
  opener.join();
  ASSERT_GT(stream, 0);
  EXPECT_EQ(dos.FPuts("\xA1\n", stream), 2);
  EXPECT_EQ(dos.FClose(stream), 0);
  EXPECT_EQ(GetHost("c/PERSDICT"), " " + ko + "\n" + kho + "\n" + ko + "\n");
}

TEST_F(DosTest, StreamRefusals) {
  Dos dos = MakeDos();
  EXPECT_EQ(dos.FOpen("NONE.TXT", "r"), 0);
  EXPECT_EQ(dos.error(), kDosFileNotFound);
  EXPECT_EQ(dos.FOpen("B:\\X.TXT", "w"), 0);
  for (const char* bad : {"", "x", "rw", "r+", "w+", "rbb", "rbt"}) EXPECT_EQ(dos.FOpen("A.TXT", bad), 0) << bad;
  PutHost("c/R.TXT", "r");
  const int r = dos.FOpen("R.TXT", "r");
  ASSERT_GT(r, 0);
  EXPECT_EQ(dos.FPutC('x', r), -1);  // not open for writing
  EXPECT_TRUE(dos.FError(r));
  EXPECT_EQ(dos.FClose(r), 0);
  EXPECT_EQ(dos.FClose(r), -1);
  EXPECT_EQ(dos.FGetC(r), -1);
  EXPECT_EQ(GetHost("c/R.TXT"), "r");
}

// Host files may grow to `limit` bytes while this lives; writes past it fail
// as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = saved_;
    l.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int);
};

TEST_F(DosTest, AFullDiskFailsTheWriteAndTheClose) {
  Dos dos = MakeDos();
  int lost = 0;
  {
    FileSizeLimit limit(1000);
    // Bytes dropped while the disk was full fail the close even when the
    // last buffer then finds room.
    lost = dos.FOpen("LOST.CKU", "wb");
    ASSERT_GT(lost, 0);
    for (int i = 0; i < 1500; ++i) dos.FPutC('x', lost);

    const int s = dos.FOpen("OUT.CKU", "wb");
    ASSERT_GT(s, 0);
    // The copy does not look at each write; the close must tell.
    for (int i = 0; i < 3000; ++i) dos.FPutC('x', s);
    EXPECT_EQ(dos.FClose(s), -1);

    const int h = dos.Create("OUT.BIN");
    ASSERT_GE(h, 5);
    const std::vector<uint8_t> block(2000, 'y');
    EXPECT_EQ(dos.Write(h, block), -1);
    EXPECT_EQ(dos.error(), kDosDiskFull);
    EXPECT_EQ(dos.Close(h), 0);

    // Data that fits in the buffer fails only at the close.
    const int t = dos.FOpen("SMALL.TXT", "w");
    ASSERT_GT(t, 0);
    ASSERT_TRUE(dos.FPuts(std::string(400, 'z'), t) >= 0);
    EXPECT_EQ(dos.FFlush(t), 0);
    EXPECT_EQ(dos.FClose(t), 0);
  }
  EXPECT_EQ(dos.FClose(lost), -1);
  const int ok = dos.FOpen("OUT.CKU", "wb");
  ASSERT_GT(ok, 0);
  for (int i = 0; i < 3000; ++i) dos.FPutC('x', ok);
  EXPECT_EQ(dos.FClose(ok), 0);
  EXPECT_EQ(GetHost("c/OUT.CKU").size(), 3000u);
}

TEST_F(DosTest, StandardStreamsAreKeptForTests) {
  Dos dos = MakeDos();
  dos.StdOut("\r\nCan't open PERSDICT");
  dos.StdErr("\n cannot find Kelvaron.FON\n");
  EXPECT_EQ(dos.stdoutText(), "\r\nCan't open PERSDICT");
  EXPECT_EQ(dos.stderrText(), "\n cannot find Kelvaron.FON\n");
  EXPECT_FALSE(dos.exitStatus());
  dos.Exit(255);
  EXPECT_EQ(dos.exitStatus(), 255);
}

}  // namespace
}  // namespace speller
