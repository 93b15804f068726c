// Helpers of the engine's tests: Thai written as UTF-8 in the tests,
// small word lists built in memory, and the real list of the build.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/word_list.h"
#include "spell/dict_test_util.h"

namespace speller::enginetest {

using dicttest::Tis;

inline std::string Utf8(std::string_view tis) {
  std::string out;
  for (unsigned char b : tis) {
    if (b < 0x80) {
      out.push_back(char(b));
      continue;
    }
    const unsigned cp = 0x0E00 + (b - 0xA0u);
    out.push_back(char(0xE0 | cp >> 12));
    out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
  return out;
}

inline std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A list of (UTF-8 word, cost) pairs, in memory.
inline std::unique_ptr<WordList> SmallList(const std::vector<std::pair<std::string, int>>& words) {
  std::vector<WordEntry> entries;
  for (const auto& [w, c] : words) entries.push_back({Tis(w), c, 1});
  auto list = std::make_unique<WordList>();
  std::string error;
  EXPECT_TRUE(list->Copy(BuildWordList(entries), &error)) << error;
  return list;
}

// The engine's word list of the build, mapped once for all tests.
inline const WordList& RealList() {
  static const std::unique_ptr<WordList> list = [] {
    auto l = std::make_unique<WordList>();
    std::string error;
    EXPECT_TRUE(l->Map(std::string(SPELLER_BUILD_DIR) + "/" + kEngineDictionaryFileName, &error)) << error;
    return l;
  }();
  return *list;
}

// The stops of a UTF-8 line, each as its UTF-8 text.
inline std::vector<std::string> StopTexts(const Engine& e, const std::string& utf8) {
  const std::string tis = Tis(utf8);
  std::vector<EngineStop> stops;
  e.FindStops(Bytes(tis), stops);
  std::vector<std::string> out;
  for (const EngineStop& s : stops) out.push_back(Utf8(tis.substr(s.start, s.length)));
  return out;
}

}  // namespace speller::enginetest
