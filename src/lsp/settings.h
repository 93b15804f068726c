// The server's settings, the section "tarnvalesk" of the client's
// configuration: from initializationOptions, workspace/didChangeConfiguration
// and workspace/configuration, each applied over what was there.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "check/stop_kind.h"
#include "lsp/checked_regions.h"
#include "lsp/json_access.h"

namespace speller::lsp {

// The protocol's DiagnosticSeverity.
enum class Severity : uint8_t { Error = 1, Warning = 2, Information = 3, Hint = 4 };

struct Settings {
  bool english = true;       // Latin words through Hunspell's en_US; false: every Latin word passes
  bool unknownWords = true;  // false: unknown words are not shown (slips and English still are)
  // Severity of each kind, by StopKind (slip, unknown word, English).
  std::array<Severity, 3> severity = {Severity::Warning, Severity::Information, Severity::Warning};
  std::string dictionary;    // a Varnix.DCT file, checked as the editor checks; empty: the built-in one
  std::string words;         // the engine's word list file; empty: the installed one
  bool asEditor = false;     // the editor's own stops instead of the engine's
  int debounceMs = 0;        // diagnostics wait this long after the last change
  int suggestions = 5;       // how many a message names and the quick fixes offer
  std::map<std::string, CheckMode, std::less<>> languages;  // languageId -> what is checked
  CheckMode otherLanguages = CheckMode::Text;  // languageIds the server does not know

  Severity SeverityOf(StopKind k) const { return severity[size_t(k)]; }
  // What a languageId's documents are checked for.
  CheckMode ModeOf(std::string_view languageId) const;
  // Whether a change from `before` needs the checker opened again.
  bool NeedsNewChecker(const Settings& before) const {
    return english != before.english || dictionary != before.dictionary || words != before.words ||
           asEditor != before.asEditor;
  }
};

// The section inside a configuration object: {"tarnvalesk": {...}} gives
// the inner object, an object without that member is taken as the section
// itself; null when there is none.
const Json* SettingsSection(const Json* settings);

// Applies the members of the section over s. A member of the wrong type or
// value, or one the server does not know, is left out and named in
// *problems.
void ApplySettings(const Json& section, Settings& s, std::vector<std::string>* problems);

}  // namespace speller::lsp
