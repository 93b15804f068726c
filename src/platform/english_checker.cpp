/*
 * Judges English words and suggests replacements from a Hunspell dictionary. The constructor only
 * tests that both dictionary files can be read; the first call to get past its own guards loads
 * them through Load, and later calls reuse that handle. Service turns a register request into a
 * call to Correct, while CorrectUtf8 and Suggest also take words with bytes above 0x7F.
 */
#include "platform/english_checker.h"

#include <hunspell/hunspell.h>
#include <unistd.h>

#include <algorithm>

namespace speller {

namespace {
constexpr uint8_t kFunction = 0xED;
constexpr uint8_t kPresence = 0x0E, kCheckWord = 0x01;

bool Readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }
}  // namespace

struct EnglishChecker::Impl {
  Hunhandle* handle = nullptr;
  ~Impl() {
    if (handle) Hunspell_destroy(handle);
  }
};

EnglishChecker::EnglishChecker(const std::string& dictionaryBase) : base_(dictionaryBase) {
  present_ = !base_.empty() && Readable(base_ + ".aff") && Readable(base_ + ".dic");
}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to destroy
// it.
EnglishChecker::~EnglishChecker() = default;

bool EnglishChecker::Correct(std::string_view word) {
  if (!present_ || word.empty()) return false;
  // The dictionary is UTF-8; a byte above 0x7F here would be a Thai byte.
  if (std::any_of(word.begin(), word.end(), [](char c) { return (unsigned char)c >= 0x80 || c == 0; }))
    return false;
  if (!Load()) return false;
  const std::string text(word);
  return Hunspell_spell(impl_->handle, text.c_str()) != 0;
}

bool EnglishChecker::CorrectUtf8(std::string_view word) {
  if (!present_ || word.empty() || word.find('\0') != std::string_view::npos || !Load()) return false;
  const std::string text(word);
  return Hunspell_spell(impl_->handle, text.c_str()) != 0;
}

bool EnglishChecker::Load() {
  // impl_ is set whatever Hunspell_create returns, so loading is tried once and a null handle
  // makes every later call fail as well.
  if (!impl_) {
    impl_ = std::make_unique<Impl>();
    impl_->handle = Hunspell_create((base_ + ".aff").c_str(), (base_ + ".dic").c_str());
  }
  return impl_->handle != nullptr;
}

std::vector<std::string> EnglishChecker::Suggest(std::string_view word, int most) {
  std::vector<std::string> out;
  if (!present_ || word.empty() || word.find('\0') != std::string_view::npos || !Load()) return out;
  const std::string text(word);
  char** list = nullptr;
  const int n = Hunspell_suggest(impl_->handle, &list, text.c_str());
  for (int i = 0; i < n && int(out.size()) < most; ++i) out.emplace_back(list[i]);
  // Hunspell allocated all n entries, so n is passed even when most ended the copying early.
  if (list) Hunspell_free_list(impl_->handle, &list, n);
  return out;
}

bool EnglishChecker::Service(Regs& r) {
  if (!present_ || r.ah() != kFunction || r.bh() != kFunction) return false;
  if (r.bl() == kPresence) {
    r.ax = 1;
    return true;
  }
  if (r.bl() == kCheckWord) {
    std::string_view word;
    if (!r.dsSi.empty()) {
      // The buffer's real size caps the length byte: a first byte of 5 in a 4-byte buffer gives a
      // 3-byte word. An empty buffer leaves word empty, which Correct rejects, so AX becomes 1.
      const size_t length = std::min<size_t>(r.dsSi[0], r.dsSi.size() - 1);
      word = std::string_view(reinterpret_cast<const char*>(r.dsSi.data()) + 1, length);
    }
    r.ax = Correct(word) ? 0 : 1;
    return true;
  }
  return false;
}

std::string DefaultEnglishDictionary() {
  const std::string base = "/usr/share/hunspell/en_US";
  return Readable(base + ".aff") && Readable(base + ".dic") ? base : std::string();
}

}  // namespace speller
