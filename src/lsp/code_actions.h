// The code actions on the stops in a range: each of the first suggestions
// as a quick fix that replaces the stop's range (the first one preferred),
// and the commands that add the stop's word to the personal dictionary, to
// the workspace's list, or to the words ignored in this document.
#pragma once
#include <string>
#include <string_view>

#include "lsp/checked_document.h"
#include "lsp/json_access.h"
#include "lsp/settings.h"
#include "lsp/suggestions.h"

namespace speller::lsp {

inline constexpr char kAddPersonalCommand[] = "tarnvalesk.addToPersonalDictionary";
inline constexpr char kAddWorkspaceCommand[] = "tarnvalesk.addToWorkspaceDictionary";
inline constexpr char kIgnoreCommand[] = "tarnvalesk.ignoreInDocument";

struct ActionOptions {
  bool documentChanges = false;  // the client takes versioned documentChanges
  bool workspace = false;        // the document lies in a workspace folder
};

struct LineRange {
  size_t startLine = 0, endLine = 0;
  uint64_t startCharacter = 0, endCharacter = 0;
};

// The actions for the shown stops that touch the range.
Json CodeActions(const CheckedDocument& doc, const LineRange& range, const Settings& s, Suggestions& suggestions,
                 const ActionOptions& options, PositionEncoding encoding);

// The word a stop adds to a list: its text without white space around it.
std::string WordOfStop(const LineStop& stop);

}  // namespace speller::lsp
