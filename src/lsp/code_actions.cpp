/*
 * Builds the quick fixes and word commands for the shown stops that a client's range touches. For
 * each stop it fetches the suggestions, rebuilds the diagnostic the actions belong to, then adds
 * one edit per fix and after them the commands. Stops already hold their places in the client's
 * units, but fixes count characters from the start of the stop's context, so these are converted
 * on the way out.
 */
#include "lsp/code_actions.h"

#include "lsp/diagnostics.h"

namespace speller::lsp {
namespace {

Json PositionJson(size_t line, uint64_t character) { return {{"line", line}, {"character", character}}; }

// The client's units at a character of a line.
uint64_t UnitsAtCharacter(std::string_view text, size_t character, PositionEncoding e) {
  // Goes through bytes, as the line is UTF-8: in "😀ab" character 1 lies at byte 4, which is 2
  // units in UTF-16.
  return UnitsOfBytes(text, ByteOfUnits(text, character, PositionEncoding::Utf32), e);
}

// Both ends count as touching, so a bare cursor at either edge of a word finds it: a stop from 4
// to 9 is touched by the empty range at 9, not by the one at 10. The characters matter only on the
// range's first and last line.
bool Touches(size_t line, const LineStop& stop, const LineRange& r) {
  if (line < r.startLine || line > r.endLine) return false;
  if (line == r.startLine && stop.end < r.startCharacter) return false;
  if (line == r.endLine && stop.start > r.endCharacter) return false;
  return true;
}

Json CommandAction(const std::string& title, const char* command, const std::string& word, const std::string& uri,
                   const Json& diagnostic) {
  // Json::array is spelled out because the library may read a plain braced list as an object. The
  // command gets one argument, an object with the word and the uri.
  const Json arguments = Json::array({{{"word", word}, {"uri", uri}}});
  return {{"title", title},
          {"kind", "quickfix"},
          {"diagnostics", Json::array({diagnostic})},
          {"command", {{"title", title}, {"command", command}, {"arguments", arguments}}}};
}

}  // namespace

// Only spaces and tabs at the ends go; those inside stay. A stop of nothing else gives an empty
// string, for which CodeActions offers no commands.
std::string WordOfStop(const LineStop& stop) {
  std::string_view w = stop.word;
  while (!w.empty() && (w.front() == ' ' || w.front() == '\t')) w.remove_prefix(1);
  while (!w.empty() && (w.back() == ' ' || w.back() == '\t')) w.remove_suffix(1);
  return std::string(w);
}

Json CodeActions(const CheckedDocument& doc, const LineRange& range, const Settings& s, Suggestions& suggestions,
                 const ActionOptions& options, PositionEncoding encoding) {
  Json actions = Json::array();
  // The second test also bounds a range that reaches past the document's last line.
  for (size_t line = range.startLine; line <= range.endLine && line < doc.lineCount(); ++line) {
    const std::string_view text = doc.text().line(line).text;
    for (const LineStop& stop : doc.stopsOf(line)) {
      if (!Shown(s, stop.kind) || !Touches(line, stop, range)) continue;
      SuggestionAnswer answer;
      const uint32_t base = stop.contextBase;
      std::string_view context;
      if (s.suggestions > 0 && stop.context) {
        context = *stop.context;
        answer = suggestions.Get(stop.key, context, stop.InContext());
      }
      std::string diagnosticText;
      AppendDiagnostic(diagnosticText, line, stop, s, answer.shown);
      // Made by the same function as the published diagnostics, so both have the same form. The
      // false turns exceptions off: text that does not parse gives a discarded value instead of a
      // throw.
      const Json diagnostic = Json::parse(diagnosticText, nullptr, false);
      for (size_t i = 0; i < answer.fixes.size() && int(i) < s.suggestions; ++i) {
        const Fix& f = answer.fixes[i];
        // With a context starting at character 3000 of the line, a fix from 12 begins at character
        // 3012, which is then converted to units.
        const Json edit = {
            {"range",
             {{"start", PositionJson(line, UnitsAtCharacter(text, base + f.from, encoding))},
              {"end", PositionJson(line, UnitsAtCharacter(text, base + f.to, encoding))}}},
            {"newText", f.text}};
        Json workspaceEdit;
        // Only documentChanges carries the version, by which a client can tell that the edit was
        // made for another state of the text.
        if (options.documentChanges)
          workspaceEdit["documentChanges"] = Json::array(
              {{{"textDocument", {{"uri", doc.uri()}, {"version", doc.version}}}, {"edits", Json::array({edit})}}});
        else
          workspaceEdit["changes"][doc.uri()] = Json::array({edit});
        Json action = {{"title", "Change «" + Stretch(context, answer) + "» to «" + FixedStretch(context, answer, i) + "»"},
                       {"kind", "quickfix"},
                       {"diagnostics", Json::array({diagnostic})},
                       {"edit", workspaceEdit}};
        if (i == 0) action["isPreferred"] = true;
        actions.push_back(std::move(action));
      }
      const std::string word = WordOfStop(stop);
      // Skips the commands alone; the fixes of this stop are already in the list.
      if (word.empty()) continue;
      actions.push_back(CommandAction("Add «" + word + "» to the personal dictionary", kAddPersonalCommand, word,
                                      doc.uri(), diagnostic));
      if (options.workspace)
        actions.push_back(CommandAction("Add «" + word + "» to the workspace dictionary", kAddWorkspaceCommand, word,
                                        doc.uri(), diagnostic));
      actions.push_back(
          CommandAction("Ignore «" + word + "» in this document", kIgnoreCommand, word, doc.uri(), diagnostic));
    }
  }
  return actions;
}

}  // namespace speller::lsp
