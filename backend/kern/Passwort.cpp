/*
 * Derives and checks password hashes with OpenSSL's PBKDF2-HMAC-SHA256 and makes random passwords
 * and salts from RAND_bytes. Hash writes the prefix, round count and hex key; Pruefen parses that
 * form back, derives the key again with the stored round count and compares in constant time.
 */
#include "backend/kern/Passwort.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Kodierung.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>

namespace {

constexpr std::string_view kennung = "pbkdf2_sha256$";

std::string Zufallsbytes(std::size_t anzahl) {
    std::string bytes(anzahl, '\0');
    // A failing random source is an error, never a fallback to other bytes.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(anzahl)) != 1)
        throw EBackendFehler("Keine Zufallszahlen vom System");
    return bytes;
}

std::string Ableiten(std::string_view passwort, std::string_view salz, int runden) {
    // 32 bytes of key, the size Pruefen expects after hex decoding.
    std::string schluessel(32, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(passwort.data(), static_cast<int>(passwort.size()),
                                     reinterpret_cast<const unsigned char*>(salz.data()),
                                     static_cast<int>(salz.size()), runden, EVP_sha256(),
                                     static_cast<int>(schluessel.size()),
                                     reinterpret_cast<unsigned char*>(schluessel.data()));
    if (ok != 1)
        throw EBackendFehler("Passwort-Hash fehlgeschlagen");
    return schluessel;
}

} // namespace

namespace Passwort {

std::string Zufall(std::size_t laenge) {
    static constexpr std::string_view zeichen =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string ergebnis;
    // Each pass draws laenge bytes; rejected bytes only mean another pass, and the size test stops
    // exactly at laenge. A length of 0 returns "" without drawing.
    while (ergebnis.size() < laenge) {
        // 248 = 4 * 62: drop the bytes above it so every character is equally likely.
        for (const char b : Zufallsbytes(laenge)) {
            const auto wert = static_cast<unsigned char>(b);
            if (wert < 248 && ergebnis.size() < laenge)
                ergebnis += zeichen[wert % zeichen.size()];
        }
    }
    return ergebnis;
}

std::string NeuesSalz() {
    // The salt is hex text, and Hash and Pruefen feed these 32 characters themselves to PBKDF2,
    // not the 16 raw bytes.
    return Kodierung::Hex(Zufallsbytes(16));
}

std::string Hash(std::string_view passwort, std::string_view salz, int runden) {
    // With 100000 rounds: "pbkdf2_sha256$100000$" followed by 64 hex digits.
    return std::string(kennung) + std::to_string(runden) + "$" +
           Kodierung::Hex(Ableiten(passwort, salz, runden));
}

bool Pruefen(std::string_view passwort, std::string_view salz, std::string_view gespeichert) {
    if (gespeichert.substr(0, kennung.size()) != kennung)
        return false;
    const std::string_view rest = gespeichert.substr(kennung.size());
    const std::size_t dollar = rest.find('$');
    if (dollar == std::string_view::npos)
        return false;
    int runden = 0;
    // The whole span up to "$" must be digits of an int; "12a$" fails, and a sign is caught by
    // runden < 1. The rounds come from the stored value, so a changed Runden keeps older hashes
    // verifiable.
    const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + dollar, runden);
    if (fehler != std::errc() || ende != rest.data() + dollar || runden < 1)
        return false;
    const auto erwartet = Kodierung::HexDekodieren(rest.substr(dollar + 1));
    if (!erwartet || erwartet->size() != 32)
        return false;
    const std::string berechnet = Ableiten(passwort, salz, runden);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(berechnet.data(), erwartet->data(), berechnet.size()) == 0;
}

} // namespace Passwort
