/*
 * Converts between file URIs and paths and tests whether a path lies in a folder, by comparing and
 * copying bytes alone, without asking the file system.
 */
#include "lsp/uri.h"

#include <cctype>

namespace speller::lsp {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size()) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(uri[i])) != kScheme[i]) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  // Refuses other hosts too: after the optional "localhost" the next byte must start the path, so
  // "localhostx/a" fails here.
  if (uri.empty() || uri[0] != '/') return std::nullopt;
  // The query and fragment are not part of the path.
  uri = uri.substr(0, uri.find_first_of("?#"));
  // Decoding follows the cut above, so %3F and %23 still put ? and # into the path.
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    // Needs two hex digits after the sign: "%20" gives 2 * 16 + 0 = 32, a space, while "%zz" or a
    // final "%2" is copied as it stands.
    if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
      path.push_back(char(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2])));
      i += 2;
    } else {
      path.push_back(uri[i]);
    }
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

std::string UriOfPath(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || (b && std::string_view("/-._~!$&'()*+,;=:@").find(c) != std::string_view::npos)) {
      uri.push_back(c);
    } else {
      uri.push_back('%');
      uri.push_back(kHex[b >> 4]);
      uri.push_back(kHex[b & 15]);
    }
  }
  return uri;
}

bool PathIsInside(std::string_view path, std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  if (path.substr(0, folder.size()) != folder) return false;
  // A shared prefix is not enough: "/a/bc" is outside "/a/b" because the next byte is no slash.
  // The root already ends in its slash, hence its own case.
  return path.size() == folder.size() || path[folder.size()] == '/' || folder == "/";
}

}  // namespace speller::lsp
