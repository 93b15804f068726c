/*
 * Writes diagnostics as JSON text by appending to the caller's string, without building a JSON
 * tree. AppendPublishParams walks the lines in order, skips the kinds the settings hide, looks up
 * each stop's suggestions and hands the stop to AppendDiagnostic. Nothing is worked out for a
 * missing answer: the message goes out without suggestions and the caller is told through
 * *waiting.
 */
#include "lsp/diagnostics.h"

namespace speller::lsp {

void AppendJsonString(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // bytes from here on need no escape
  for (size_t i = 0; i < s.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up are not taken for control characters; UTF-8 passes
    // through unchanged.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    // Copies the run since the last escape in one go. For a"b this appends a, then the escaped
    // quote, and the b follows after the loop.
    out.append(s.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
  }
  out.append(s.substr(plain));
  out += '"';
}

std::string MessageOf(const LineStop& stop, std::string_view shown) {
  std::string m;
  switch (stop.kind) {
    case StopKind::Slip:
      m = "Likely slip «";
      break;
    case StopKind::Unknown:
      m = "Unknown word «";
      break;
    case StopKind::English:
      m = "Unknown English word «";
      break;
  }
  m += stop.word;
  m += "»";
  m += shown;
  return m;
}

bool Shown(const Settings& s, StopKind kind) { return kind != StopKind::Unknown || s.unknownWords; }

void AppendDiagnostic(std::string& out, size_t line, const LineStop& stop, const Settings& s,
                      std::string_view shown) {
  const std::string l = std::to_string(line);
  // The kind's name goes in unescaped, so StopKindName must give plain text without quotes or
  // backslashes; the message is escaped below.
  out += "{\"range\":{\"start\":{\"line\":" + l + ",\"character\":" + std::to_string(stop.start) +
         "},\"end\":{\"line\":" + l + ",\"character\":" + std::to_string(stop.end) + "}},\"severity\":" +
         std::to_string(int(s.SeverityOf(stop.kind))) + ",\"code\":\"" + StopKindName(stop.kind) +
         "\",\"source\":\"tarnvalesk\",\"message\":";
  AppendJsonString(out, MessageOf(stop, shown));
  out += '}';
}

void AppendPublishParams(std::string& out, const CheckedDocument& doc, const Settings& s, Suggestions& suggestions,
                         bool* waiting) {
  *waiting = false;
  out += "{\"uri\":";
  AppendJsonString(out, doc.uri());
  out += ",\"version\":" + std::to_string(doc.version) + ",\"diagnostics\":[";
  bool first = true;
  // One view serves the whole document and must outlive the loop, since shown points into its
  // answers.
  const Suggestions::View answers = suggestions.Answers();
  for (size_t line = 0; line < doc.lineCount(); ++line) {
    for (const LineStop& stop : doc.stopsOf(line)) {
      // Comes before the lookup, so a hidden stop never sets *waiting. With suggestions set to 0
      // no stop does.
      if (!Shown(s, stop.kind)) continue;
      std::string_view shown;
      if (s.suggestions > 0 && stop.context) {
        if (const SuggestionAnswer* a = answers.Find(stop.key))
          shown = a->shown;
        else
          *waiting = true;
      }
      if (!first) out += ',';
      first = false;
      AppendDiagnostic(out, line, stop, s, shown);
    }
  }
  out += "]}";
}

}  // namespace speller::lsp
