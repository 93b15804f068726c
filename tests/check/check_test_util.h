// Helpers of the speller-check tests: Thai written as UTF-8 and turned into
// TIS-620, scratch folders, and running speller-check in the process on
// arguments and standard input, with what it wrote and its exit status.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "check/speller_check.h"
#include "check/text_codes.h"

namespace speller::checktest {

namespace fs = std::filesystem;

inline std::string T(std::string_view utf8) {
  auto tis = Utf8ToTis(utf8);
  EXPECT_TRUE(tis) << "not TIS-620: " << utf8;
  return tis ? *tis : std::string();
}
inline std::string U(std::string_view tis) { return TisToCode(tis, TextCode::Utf8); }

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder of its own, named after the test (other runs of the
// suite may go on at the same time), removed when the test passed.
struct Scratch {
  Scratch() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's names hold slashes, which a file name cannot.
    std::string name = std::string("check-") + info->test_suite_name() + "-" + info->name() + "-XXXXXX";
    std::replace(name.begin(), name.end(), '/', '-');
    folder = (fs::temp_directory_path() / name).string();
    if (!mkdtemp(folder.data())) ADD_FAILURE() << "no scratch folder " << folder;
  }
  ~Scratch() {
    if (!testing::Test::HasFailure()) fs::remove_all(folder);
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  std::string folder;
};

struct Result {
  int status = 0;
  std::string out, err;
};

// Runs speller-check in this process; `input` is its standard input, a
// file or (throughPipe) a pipe, shared out to its threads as `split` says.
inline Result RunCheck(std::vector<std::string> args, std::string_view input = {}, const CheckSplit& split = {},
                       bool throughPipe = false) {
  Result r;
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  if (throughPipe) {
    // What the check leaves unread (after the end byte) is lost.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    std::thread writer([&] {
      for (size_t at = 0; at < input.size();) {
        const ssize_t n = write(fds[1], input.data() + at, input.size() - at);
        if (n <= 0) break;
        at += size_t(n);
      }
      close(fds[1]);
    });
    r.status = RunSpellerCheck(args, fds[0], out, err, split);
    close(fds[0]);
    writer.join();
  } else {
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    r.status = RunSpellerCheck(args, fileno(in), out, err, split);
  }
  auto take = [](FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
    std::fclose(f);
    return s;
  };
  std::fclose(in);
  r.out = take(out);
  r.err = take(err);
  return r;
}

// The dictionary of the build and Debian's en_US, which every test names
// so that no setting of the machine it runs on changes its result.
inline std::string BuiltDictionary() { return std::string(SPELLER_BUILD_DIR) + "/Varnix.DCT"; }
inline const char* kEnglish = "/usr/share/hunspell/en_US";

}  // namespace speller::checktest
