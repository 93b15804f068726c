// The diagnostics of a document as the client gets them: one for each
// stop, on the stop's own range, with source "tarnvalesk", the stop's kind
// as its code ("slip", "unknown", "english"), the severity the settings
// give that kind and a message naming the first suggestions once they are
// known. Written straight into JSON text: a document may hold tens of
// thousands of them and is published again after every change.
#pragma once
#include <string>
#include <string_view>

#include "lsp/checked_document.h"
#include "lsp/settings.h"
#include "lsp/suggestions.h"

namespace speller::lsp {

// Appends s as a JSON string (quoted, escaped).
void AppendJsonString(std::string& out, std::string_view s);

// The message of a stop; `shown` is its suggestions' part (empty while
// they are not known, or when there are none).
std::string MessageOf(const LineStop& stop, std::string_view shown);

// Whether the settings show stops of the kind.
bool Shown(const Settings& s, StopKind kind);

// One diagnostic's JSON for the stop on `line`.
void AppendDiagnostic(std::string& out, size_t line, const LineStop& stop, const Settings& s,
                      std::string_view shown);

// The params of textDocument/publishDiagnostics for the document, appended
// to out (a document full of stops makes megabytes of them, so they are
// written where they go). *waiting is set when some message still waits
// for its suggestions.
void AppendPublishParams(std::string& out, const CheckedDocument& doc, const Settings& s, Suggestions& suggestions,
                         bool* waiting);

}  // namespace speller::lsp
