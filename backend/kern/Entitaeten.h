#pragma once

#include <string>
#include <string_view>

// The second layer of entities that free texts carry between client and server.
namespace Entitaeten {

// The client's encoding of a text (UTF-8 here): "&" first, then CR LF as "&lt;br&gt;", "€",
// double quote, "'", "<", ">". Demo texts that the client decodes are stored in this form.
std::string Kodieren(std::string_view text);
// The client's decoding of such a text ("<br>" and "&lt;br&gt;" become CR LF).
std::string Dekodieren(std::string_view text);

} // namespace Entitaeten
