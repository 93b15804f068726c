/*
 * Reads the client's configuration into a Settings, member by member. SettingsSection finds the
 * object to read, and ApplySettings walks it and writes over the values already there, so members
 * that are absent keep what an earlier call gave them. ModeOf later combines the languages map
 * with the server's own table.
 */
#include "lsp/settings.h"

#include <algorithm>

namespace speller::lsp {
namespace {

constexpr int kMostDebounceMs = 10000;
constexpr int kMostSuggestions = 20;

// Takes the protocol's number or a lower-case name: 2 and "warning" give the same result, while 0,
// 5 and "Warning" give nullopt.
std::optional<Severity> ParseSeverity(const Json& j) {
  if (const auto n = IntegerOf(&j); n && *n >= 1 && *n <= 4) return Severity(*n);
  const auto s = StringOf(&j);
  if (!s) return std::nullopt;
  if (*s == "error") return Severity::Error;
  if (*s == "warning") return Severity::Warning;
  if (*s == "information" || *s == "info") return Severity::Information;
  if (*s == "hint") return Severity::Hint;
  return std::nullopt;
}

// A switch given as true/false, or as "on"/"off".
std::optional<bool> ParseSwitch(const Json& j) {
  if (const auto b = BoolOf(&j)) return b;
  const auto s = StringOf(&j);
  if (s && *s == "on") return true;
  if (s && *s == "off") return false;
  return std::nullopt;
}

}  // namespace

// The user's entry wins over the built-in table, so a language the server knows can still be given
// another mode; otherLanguages is the last resort.
CheckMode Settings::ModeOf(std::string_view languageId) const {
  if (const auto it = languages.find(languageId); it != languages.end()) return it->second;
  if (const auto mode = ModeOfLanguage(languageId)) return *mode;
  return otherLanguages;
}

const Json* SettingsSection(const Json* settings) {
  if (!settings || !settings->is_object()) return nullptr;
  // Once the member is there, the outer object is no longer a candidate: {"tarnvalesk": 5} gives
  // null, not the object around it.
  if (const Json* inner = Member(settings, "tarnvalesk")) return inner->is_object() ? inner : nullptr;
  return settings;
}

// Each member stands alone: a bad one is reported and the loop goes on, so the rest still apply.
// problems must not be null.
void ApplySettings(const Json& section, Settings& s, std::vector<std::string>* problems) {
  if (!section.is_object()) return;
  auto bad = [&](const std::string& key) { problems->push_back("tarnvalesk." + key + " is not understood"); };
  for (const auto& [key, value] : section.items()) {
    if (key == "english" || key == "unknownWords" || key == "asEditor") {
      const auto on = ParseSwitch(value);
      if (!on) {
        bad(key);
        continue;
      }
      (key == "english" ? s.english : key == "unknownWords" ? s.unknownWords : s.asEditor) = *on;
    } else if (key == "severity") {
      if (!value.is_object()) {
        bad(key);
        continue;
      }
      for (const auto& [kind, level] : value.items()) {
        const auto severity = ParseSeverity(level);
        // The index follows the order of StopKind, by which SeverityOf reads the array; 3 marks a
        // name that is no kind and must not reach severity[at].
        const size_t at = kind == "slip" ? 0 : kind == "unknown" ? 1 : kind == "english" ? 2 : 3;
        if (!severity || at == 3) {
          bad("severity." + kind);
          continue;
        }
        s.severity[at] = *severity;
      }
    } else if (key == "dictionary" || key == "words") {
      const auto path = StringOf(&value);
      // A null is accepted and clears the path, which brings back the default; a number or an
      // object is refused.
      if (!path && !value.is_null()) {
        bad(key);
        continue;
      }
      (key == "dictionary" ? s.dictionary : s.words) = path ? std::string(*path) : std::string();
    } else if (key == "debounce" || key == "suggestions") {
      const auto n = IntegerOf(&value);
      const int most = key == "debounce" ? kMostDebounceMs : kMostSuggestions;
      // Only negative numbers are refused; large ones are cut to the limit without a report, so a
      // debounce of 60000 becomes 10000. The minimum is taken in 64 bits, before the cast to int
      // could overflow.
      if (!n || *n < 0) {
        bad(key);
        continue;
      }
      (key == "debounce" ? s.debounceMs : s.suggestions) = int(std::min<int64_t>(*n, most));
    } else if (key == "languages") {
      if (!value.is_object()) {
        bad(key);
        continue;
      }
      for (const auto& [id, mode] : value.items()) {
        const auto name = StringOf(&mode);
        const auto m = name ? ParseCheckMode(*name) : std::nullopt;
        if (!m) {
          bad("languages." + id);
          continue;
        }
        // Entries are merged into the map: a language set by an earlier section stays until it is
        // named again.
        s.languages[id] = *m;
      }
    } else if (key == "otherLanguages") {
      const auto name = StringOf(&value);
      const auto m = name ? ParseCheckMode(*name) : std::nullopt;
      if (!m) {
        bad(key);
        continue;
      }
      s.otherLanguages = *m;
    } else {
      problems->push_back("tarnvalesk." + key + " is not a setting");
    }
  }
}

}  // namespace speller::lsp
