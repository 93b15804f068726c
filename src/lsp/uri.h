// file: URIs as clients send them, and the paths they name.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace speller::lsp {

// The path of a file: URI (file:///a/b%20c -> /a/b c); nullopt for other
// schemes, a host other than localhost, or a path that is not absolute
// or holds a NUL.
std::optional<std::string> PathOfUri(std::string_view uri);
// The file: URI of an absolute path, with what needs it percent-encoded.
std::string UriOfPath(std::string_view path);
// Whether `path` is `folder` or lies inside it.
bool PathIsInside(std::string_view path, std::string_view folder);

}  // namespace speller::lsp
