#pragma once

#include <string>
#include <string_view>

// Customer passwords at rest: salted PBKDF2-HMAC-SHA256, never the password itself.
// A stored hash reads "pbkdf2_sha256$<rounds>$<hex>"; the salt is kept as hex beside it.
namespace Passwort {

constexpr int Runden = 100000;

// A password of letters and digits from the system's random source.
std::string Zufall(std::size_t laenge);
// 16 random bytes as hex.
std::string NeuesSalz();
std::string Hash(std::string_view passwort, std::string_view salz, int runden = Runden);
// Compares in constant time; false for a stored value of unknown form.
bool Pruefen(std::string_view passwort, std::string_view salz, std::string_view gespeichert);

} // namespace Passwort
