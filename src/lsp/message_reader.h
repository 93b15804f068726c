// The base protocol of the Language Server Protocol: each message is a
// header ("Content-Length: N", maybe "Content-Type: ...", each line ended by
// CR LF) and an empty line, then N bytes of JSON. The reader takes bytes as
// they arrive and hands out whole message bodies. A frame it cannot read is
// handed out as an error, and the reader finds the next header after it, so
// a bad message never stops the server or leaves it waiting.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace speller::lsp {

// Bodies longer than this are refused (and skipped without being held).
inline constexpr size_t kMaxMessageBytes = size_t(256) << 20;
// A header longer than this is not a header.
inline constexpr size_t kMaxHeaderBytes = size_t(64) << 10;

// Finds where one JSON object or array ends in bytes that arrive in pieces:
// braces and brackets are counted outside strings. A body whose JSON ends
// before its Content-Length does ends there, so that a length too large
// cannot hold an answer back until more bytes come. A byte JSON cannot
// hold where it stands (a letter outside a string, a raw line end inside
// one) breaks the value off: what follows is the next header, not more of
// this body.
class JsonEndScanner {
 public:
  // Scans bytes; the count of them that belong to the value (all of them
  // while it is not finished).
  size_t Feed(std::string_view bytes);
  bool finished() const { return state_ == State::Done; }
  // false until the first byte that is not white space.
  bool started() const { return state_ != State::Start; }
  // true when the value is neither object nor array (its end cannot be
  // told from its bytes).
  bool opaque() const { return state_ == State::Opaque; }
  // true when a byte broke the value off (Feed counted the bytes before it).
  bool broken() const { return state_ == State::Broken; }
  void Reset() { *this = JsonEndScanner(); }

 private:
  enum class State : uint8_t { Start, Inside, String, Escape, Done, Opaque, Broken };
  State state_ = State::Start;
  uint64_t depth_ = 0;
};

class MessageReader {
 public:
  struct Item {
    enum class Kind : uint8_t { Message, Error };
    Kind kind = Kind::Message;
    std::string text;  // the body, or what was wrong
  };

  // Bytes as they came from the client.
  void Feed(std::string_view bytes);
  // The next message or error; false when more bytes are needed.
  bool Next(Item* item);
  // The input is over: whatever is held is handed out as an error by Next.
  void Close() { closed_ = true; }
  // Bytes held, at most about kMaxHeaderBytes beyond the message being read.
  size_t held() const { return buffer_.size() - at_; }

 private:
  enum class State : uint8_t { Header, Body, Skip, SkipValue };
  bool ReadHeader(Item* item);
  bool ReadBody(Item* item);
  void Compact();

  std::string buffer_;
  size_t at_ = 0;  // bytes before it are used
  State state_ = State::Header;
  size_t length_ = 0;   // Content-Length of the body being read
  size_t scanned_ = 0;  // bytes of that body the scanner has seen
  JsonEndScanner scanner_;
  bool closed_ = false;
};

}  // namespace speller::lsp
