/*
 * Checks HTTP basic credentials against the customer table and caches verified pairs. Pruefen
 * decodes the header, loads the customer under the database lock, and either finds the pair's HMAC
 * in the cache or runs the slow password check and stores that HMAC. The cache set and the key
 * belong to the object, and the set is guarded by its own mutex.
 */
#include "backend/kern/Anmeldung.h"

#include "backend/kern/Kodierung.h"
#include "backend/kern/Passwort.h"
#include "backend/speicher/Datenbank.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>

namespace {

// Salt and hash that no password matches; checked for unknown numbers so that they cost
// as much time as known ones.
const std::string blindSalz = "00000000000000000000000000000000";
const std::string blindHash = Passwort::Hash("", blindSalz);

std::optional<std::string> BasicDekodieren(std::string_view kopf) {
    constexpr std::string_view verfahren = "Basic ";
    // Rejects a value of only "Basic " as well as a shorter one; the scheme name is compared
    // without regard to case.
    if (kopf.size() <= verfahren.size())
        return std::nullopt;
    for (std::size_t i = 0; i < verfahren.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(kopf[i])) !=
            std::tolower(static_cast<unsigned char>(verfahren[i])))
            return std::nullopt;
    }
    return Kodierung::Base64Dekodieren(kopf.substr(verfahren.size()));
}

} // namespace

TAnmeldung::TAnmeldung(TDatenbank& db)
    : db(db)
    , schluessel(Kodierung::HexDekodieren(Passwort::NeuesSalz() + Passwort::NeuesSalz()).value()) {}

std::optional<TKunde> TAnmeldung::Pruefen(std::string_view authorization) {
    const auto paar = BasicDekodieren(authorization);
    // The number ends at the first colon and the rest is the password, so a password may itself
    // contain colons.
    const std::size_t doppelpunkt = paar ? paar->find(':') : std::string::npos;
    if (doppelpunkt == std::string::npos)
        return std::nullopt;
    const std::string nummer = paar->substr(0, doppelpunkt);
    const std::string_view passwort = std::string_view(*paar).substr(doppelpunkt + 1);
    const auto gespeichert = Laden(nummer);
    if (!gespeichert) {
        // An unknown number still pays for one password check, so timing does not reveal which
        // numbers exist.
        Passwort::Pruefen(passwort, blindSalz, blindHash);
        return std::nullopt;
    }
    const std::string merkmal = Merkmal(nummer, passwort, gespeichert->Hash);
    {
        std::lock_guard lock(sperre);
        if (bestaetigt.count(merkmal))
            return gespeichert->Kunde;
    }
    // Only a successful check adds the pair, so a wrong password costs a full hash every time.
    if (!Passwort::Pruefen(passwort, gespeichert->Salz, gespeichert->Hash))
        return std::nullopt;
    std::lock_guard lock(sperre);
    bestaetigt.insert(merkmal);
    return gespeichert->Kunde;
}

std::optional<TAnmeldung::TGespeichert> TAnmeldung::Laden(const std::string& nummer) {
    // Database access is serialized through the database's own mutex.
    std::lock_guard lock(db.Sperre());
    auto anweisung =
        db.Vorbereiten("SELECT id, nummer, pw_salz, pw_hash FROM kunden WHERE nummer = ?");
    anweisung.Binden(1, nummer);
    if (!anweisung.Schritt())
        return std::nullopt;
    return TGespeichert{
        {anweisung.Zahl(0), anweisung.Text(1)}, anweisung.Text(2), anweisung.Text(3)};
}

std::string TAnmeldung::Merkmal(std::string_view nummer, std::string_view passwort,
                                std::string_view hash) const {
    std::string eingabe;
    // NUL separators keep "ab"+"c" apart from "a"+"bc"; the stored hash is part of the input, so a
    // changed password makes old entries unmatchable.
    eingabe.append(nummer).append(1, '\0').append(passwort).append(1, '\0').append(hash);
    unsigned char ergebnis[EVP_MAX_MD_SIZE];
    unsigned int laenge = 0;
    HMAC(EVP_sha256(), schluessel.data(), static_cast<int>(schluessel.size()),
         reinterpret_cast<const unsigned char*>(eingabe.data()), eingabe.size(), ergebnis, &laenge);
    // Wipes the copy that holds the plain password before it is freed.
    OPENSSL_cleanse(eingabe.data(), eingabe.size());
    return std::string(reinterpret_cast<const char*>(ergebnis), laenge);
}
