#pragma once

#include <optional>
#include <string>
#include <string_view>

// Byte encodings of the transport: percent encoding, base64, hex, UTF-8 check.
namespace Kodierung {

// Replaces every "%XX" (two hex digits) by its byte; every other character stays as it is.
std::string ProzentDekodieren(std::string_view text);
// Form and query values: "+" is a blank, then percent decoding.
std::string FormularDekodieren(std::string_view text);
// Every byte outside A-Z, a-z, 0-9, "-", ".", "_", "~" becomes "%XX" (upper-case hex).
std::string ProzentKodieren(std::string_view bytes);
// Standard base64 with padding; nullopt for anything malformed.
std::optional<std::string> Base64Dekodieren(std::string_view text);
// Lower-case hex of the bytes, and back (nullopt for an odd length or a non-hex digit).
std::string Hex(std::string_view bytes);
std::optional<std::string> HexDekodieren(std::string_view text);
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IstUtf8(std::string_view bytes);
// UTF-8 text as Windows-1252 bytes; a character the code page lacks, and every malformed
// byte, becomes "?".
std::string ZuCp1252(std::string_view utf8);

} // namespace Kodierung
