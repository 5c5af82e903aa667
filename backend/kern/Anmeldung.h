#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class TDatenbank;

struct TKunde {
    long long Id = 0;
    std::string Nummer;
};

// HTTP basic authentication against the customer table. User name = customer number.
// A verified pair is remembered only as an HMAC under a key that lives in this process,
// so that the slow password hash runs once per pair and no password stays in memory.
class TAnmeldung {
public:
    explicit TAnmeldung(TDatenbank& db);

    // The customer named by an "Authorization: Basic ..." header value, if the password
    // is right; nullopt for a missing, malformed or wrong one.
    std::optional<TKunde> Pruefen(std::string_view authorization);

private:
    struct TGespeichert {
        TKunde Kunde;
        std::string Salz;
        std::string Hash;
    };
    std::optional<TGespeichert> Laden(const std::string& nummer);
    std::string Merkmal(std::string_view nummer, std::string_view passwort,
                        std::string_view hash) const;

    TDatenbank& db;
    std::string schluessel;
    std::mutex sperre;
    std::set<std::string> bestaetigt;
};
