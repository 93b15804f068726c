/*
 * Cuts a byte stream into message bodies, reporting what cannot be framed as an error item. Feed
 * appends to one buffer and Next drives a state machine over it, with at_ marking how far it is
 * used. A header leads to a body, to skipping a known number of bytes, or to skipping one JSON
 * value, and each of these leads back to a header. The JSON scanner keeps its state between calls,
 * so it must be Reset before each new value. Callers repeat Next until it returns false, then feed
 * more.
 */
#include "lsp/message_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace speller::lsp {
namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// ASCII case is ignored. The casts matter because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The last place "content-length:" starts in s, in any case.
size_t FindLengthHeader(std::string_view s) {
  constexpr std::string_view kName = "content-length:";
  // Runs backwards from the last offset where the name still fits. The test i-- > 0 lets the
  // unsigned index reach 0 without wrapping, and a string shorter than the name gives no turns at
  // all.
  for (size_t i = s.size() >= kName.size() ? s.size() - kName.size() + 1 : 0; i-- > 0;)
    if (SameLetters(s.substr(i, kName.size()), kName)) return i;
  return std::string_view::npos;
}

// A header line is a name of letters, digits and dashes, a colon, a value.
bool IsHeaderLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  return std::all_of(line.begin(), line.begin() + long(colon),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

// Where the header ends (the empty line's last byte + 1), from `from`.
size_t HeaderEnd(std::string_view s, size_t from) {
  // Accepts bare LF as well as CR LF. If the empty line is cut between two feeds, nothing is found
  // yet, and the caller searches again when more has come.
  for (size_t i = s.find('\n', from); i != std::string_view::npos; i = s.find('\n', i + 1)) {
    if (i + 1 < s.size() && s[i + 1] == '\n') return i + 2;
    if (i + 2 < s.size() && s[i + 1] == '\r' && s[i + 2] == '\n') return i + 3;
  }
  return std::string_view::npos;
}

}  // namespace

// The state outlives the call, so a value may be cut anywhere, even between a backslash and the
// character it escapes. For {"a":[1]} the depth goes 1, 2, 1, 0 and the result is 9, whatever
// follows.
size_t JsonEndScanner::Feed(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    switch (state_) {
      case State::Start:
        if (IsJsonSpace(c)) break;
        if (c != '{' && c != '[') {
          state_ = State::Opaque;
          return bytes.size();
        }
        state_ = State::Inside;
        depth_ = 1;
        break;
      case State::Inside:
        // The letters are those of true, false, null and exponents. strchr also finds the
        // terminator of its string, so a zero byte needs its own test.
        if (!std::strchr(" \t\r\n{}[],:\"0123456789-+.eEtrufalsn", c) || c == '\0') {
          state_ = State::Broken;
          return i;
        }
        if (c == '"') {
          state_ = State::String;
        } else if (c == '{' || c == '[') {
          // Braces and brackets share one depth; whether a closer matches its opener is not
          // checked here.
          ++depth_;
        } else if ((c == '}' || c == ']') && --depth_ == 0) {
          state_ = State::Done;
          return i + 1;
        }
        break;
      case State::String:
        if (static_cast<unsigned char>(c) < 0x20) {
          state_ = State::Broken;
          return i;
        }
        if (c == '\\') state_ = State::Escape;
        if (c == '"') state_ = State::Inside;
        break;
      case State::Escape:
        state_ = State::String;
        break;
      case State::Done:
      case State::Broken:
        // Nothing more is consumed until Reset: i is 0 here, since entering either state returned
        // at once.
        return i;
      case State::Opaque:
        return bytes.size();
    }
  }
  return bytes.size();
}

void MessageReader::Feed(std::string_view bytes) {
  // Compacting before the append empties a used-up buffer, so a body that arrives apart from its
  // header starts at 0 and ReadBody can swap it out.
  Compact();
  buffer_.append(bytes);
}

void MessageReader::Compact() {
  if (at_ == buffer_.size()) {
    buffer_.clear();
    at_ = 0;
  } else if (at_ > (size_t(1) << 16) && at_ > buffer_.size() / 2) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
}

bool MessageReader::Next(Item* item) {
  for (;;) {
    // Taken anew on each turn, because the cases move at_ and Compact may change the buffer under
    // an older view.
    const std::string_view rest = std::string_view(buffer_).substr(at_);
    switch (state_) {
      case State::Header:
        if (ReadHeader(item)) return true;
        // False from ReadHeader has two meanings: still in Header, more bytes are needed; in Body,
        // a header was read and the loop goes on to its body.
        if (state_ == State::Header) return false;
        break;
      case State::Body:
        return ReadBody(item);
      case State::Skip: {
        // An oversized body is dropped by count, without scanning. While some of it is outstanding
        // all held bytes are used, so Compact empties the buffer.
        const size_t n = std::min(rest.size(), length_);
        at_ += n;
        length_ -= n;
        if (length_ > 0) {
          Compact();
          return false;
        }
        state_ = State::Header;
        break;
      }
      case State::SkipValue: {
        // What follows a header without a usable length: one JSON value,
        // if one comes, is that message's body and is dropped.
        if (!scanner_.started()) {
          const size_t first = rest.find_first_not_of(" \t\r\n");
          if (first == std::string_view::npos) {
            at_ = buffer_.size();
            // With the input closed no value can come, so the header reader gets the last turn; it
            // finds nothing left and ends the loop.
            if (closed_) state_ = State::Header;
            Compact();
            if (closed_) break;
            return false;
          }
          at_ += first;
          if (rest[first] != '{' && rest[first] != '[') {
            state_ = State::Header;  // no body: the header reader looks at it
            break;
          }
        }
        // at_ may have moved past white space since rest was taken, hence the new view. A byte
        // that breaks the value off is not consumed and is left for the header reader.
        at_ += scanner_.Feed(std::string_view(buffer_).substr(at_));
        if (scanner_.finished() || scanner_.broken() || closed_) {
          scanner_.Reset();
          state_ = State::Header;
          break;
        }
        Compact();
        return false;
      }
    }
  }
}

bool MessageReader::ReadHeader(Item* item) {
  std::string_view rest = std::string_view(buffer_).substr(at_);
  // White space between messages is nobody's business.
  const size_t start = rest.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) {
    at_ = buffer_.size();
    return false;
  }
  at_ += start;
  rest.remove_prefix(start);
  const size_t end = HeaderEnd(rest, 0);
  if (end == std::string_view::npos) {
    if (closed_) {
      // Dropping everything held makes the next call return false instead of repeating this error.
      at_ = buffer_.size();
      item->kind = Item::Kind::Error;
      item->text = "the input ended inside a message header";
      return true;
    }
    // Up to 65536 bytes are waited on. Beyond that rest is far longer than the 32 bytes kept, so
    // the subtraction below cannot wrap or move at_ backwards.
    if (rest.size() > kMaxHeaderBytes) {
      // Keep the tail, where the start of a real header may stand.
      at_ = buffer_.size() - 32;
      item->kind = Item::Kind::Error;
      item->text = "more than " + std::to_string(kMaxHeaderBytes) + " bytes without a message header";
      return true;
    }
    return false;
  }
  const std::string_view header = rest.substr(0, end);
  at_ += end;
  bool garbage = false;
  bool haveLength = false;
  std::string badLength;
  size_t length = 0;
  for (size_t from = 0; from < header.size();) {
    size_t nl = header.find('\n', from);
    if (nl == std::string_view::npos) nl = header.size();
    std::string_view line = Trim(header.substr(from, nl - from));
    from = nl + 1;
    if (line.empty()) continue;
    const size_t lengthAt = FindLengthHeader(line);
    // For the line {"a":1Content-Length: 20 the name is found at 6, so the first six bytes are
    // garbage and the line is cut to the header. Past this block a line always has a colon.
    if (lengthAt != 0 && (!IsHeaderLine(line) || lengthAt != std::string_view::npos)) {
      // The rest of a message that was cut short runs into the next
      // header: what precedes the length header is skipped.
      garbage = true;
      if (lengthAt == std::string_view::npos) continue;
      line = line.substr(lengthAt);
    }
    const size_t colon = line.find(':');
    if (!SameLetters(Trim(line.substr(0, colon)), "content-length")) continue;  // Content-Type and the like
    const std::string_view value = Trim(line.substr(colon + 1));
    haveLength = true;
    // A repeated length header replaces the earlier one, good or bad: the last decides.
    badLength.clear();
    length = 0;
    // Twelve digits at most, so the sum below cannot overflow a 64-bit size_t.
    if (value.empty() || value.size() > 12 || !std::all_of(value.begin(), value.end(), [](char c) {
          return c >= '0' && c <= '9';
        })) {
      badLength = value.empty() ? std::string("(empty)") : std::string(value.substr(0, 40));
      continue;
    }
    for (char c : value) length = length * 10 + size_t(c - '0');
  }
  if (haveLength && badLength.empty()) {
    if (length > kMaxMessageBytes) {
      item->kind = Item::Kind::Error;
      item->text = "a message of " + std::to_string(length) + " bytes, more than the " +
                   std::to_string(kMaxMessageBytes) + " taken";
      state_ = State::Skip;
      length_ = length;
      return true;
    }
    state_ = State::Body;
    length_ = length;
    scanned_ = 0;
    scanner_.Reset();
    // The state is already Body, so the error goes out first and the next call reads the message
    // itself.
    if (garbage) {
      item->kind = Item::Kind::Error;
      item->text = "bytes that belong to no message were skipped";
      return true;
    }
    return false;
  }
  item->kind = Item::Kind::Error;
  item->text = haveLength ? "a Content-Length that is not a number: " + badLength
                          : std::string("a message header without Content-Length");
  state_ = State::SkipValue;
  scanner_.Reset();
  return true;
}

bool MessageReader::ReadBody(Item* item) {
  const std::string_view rest = std::string_view(buffer_).substr(at_);
  const size_t have = std::min(rest.size(), length_);
  size_t take = 0;
  // Only bytes not yet scanned are fed, so a body arriving in many pieces is scanned once. The
  // scanner never sees past length_, so take cannot exceed it.
  if (scanned_ < have && !scanner_.finished()) {
    const size_t used = scanner_.Feed(rest.substr(scanned_, have - scanned_));
    scanned_ += used;
  }
  if (scanner_.broken()) {
    // The body breaks off where the next message seems to begin.
    at_ += scanned_;
    state_ = State::Header;
    scanner_.Reset();
    scanned_ = 0;
    item->kind = Item::Kind::Error;
    item->text = "a message that broke off before its end";
    return true;
  }
  if (scanner_.finished()) {
    take = scanned_;
  } else if (rest.size() >= length_) {
    take = length_;
  } else if (closed_) {
    at_ = buffer_.size();
    state_ = State::Header;
    item->kind = Item::Kind::Error;
    item->text = "the input ended inside a message";
    return true;
  } else {
    return false;
  }
  item->kind = Item::Kind::Message;
  // When the buffer holds this body and nothing else, swapping saves copying it. The buffer then
  // has the item's old text, which must be cleared.
  if (at_ == 0 && take == buffer_.size()) {
    item->text.swap(buffer_);
    buffer_.clear();
  } else {
    item->text.assign(rest.substr(0, take));
    at_ += take;
  }
  state_ = State::Header;
  scanner_.Reset();
  scanned_ = 0;
  Compact();
  return true;
}

}  // namespace speller::lsp
