#pragma once

#include <string>
#include <string_view>

// Request paths. The client builds addresses as base address (ending in "/") + path
// (beginning with "/"), so paths arrive as "//programm/...", and some as "update/..." without
// a leading "/". All of them name the same resource once normalised.
namespace Pfad {

// Percent-decodes the path once, collapses repeated "/" and makes sure it starts with "/".
std::string Normalisieren(std::string_view roh);
// False for a path that must never reach a lookup: "..", "\", a control character (NUL
// included) or bytes that are not UTF-8.
bool Zulaessig(std::string_view pfad);

} // namespace Pfad
