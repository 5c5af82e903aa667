#pragma once

#include "backend/kern/Anfrage.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TAnweisung;

// The selection and the page of the article list, read from the fields that the client
// sends as pieces of SQL. Each field is read against exactly the shapes the client sends and
// becomes a fixed condition with bound values; nothing of the request becomes SQL text.
//
//   "order1", "order2"  absent, or "Artikelnummer" and "ASC"
//   "limit"             "a,b": a = first record (from 0), b = count, at most 1000
//   "feld" / "begriff"  absent (no condition), "Artikelnummer/Beschreibung", "Artikelnummer",
//                       "Beschreibung" (begriff a LIKE pattern, "%" the only wildcard),
//                       "WebshopVerzeichnisID" (begriff a directory number, in any of the three
//                       directory columns) or "Favoriten" (begriff ignored); an empty begriff
//                       sets no condition
//   "benutzerfilter"    absent, the directory filter of one number
//                       "(WebshopVerzeichnisID LIKE 'T') OR (WebshopVerzeichnisID2 LIKE 'T' AND
//                       WebshopVerzeichnisID2 != 0) OR (WebshopVerzeichnisID3 LIKE 'T' AND
//                       WebshopVerzeichnisID3 != 0)", or the id list " (ID = a OR ID = b ...)"
//                       of at most 1000 ids
//   "gesperrteartikel"  "1" lists blocked articles too
//
// A begriff must be UTF-8 without control characters and at most 200 bytes long.
class TArtikelsuche {
public:
    // Throws EUngueltigeAnfrage with a German message for a field of any other shape.
    TArtikelsuche(const TAnfrage& anfrage, long long kunde);

    // The condition over `artikel a` and, where NutztSuchtext(), `artikel_suche s`, with "?"
    // for the bound values.
    std::string Bedingung() const;
    bool NutztSuchtext() const { return suchtext; }
    // Binds the values of the condition from parameter `ab` on; returns the next number.
    int Binden(TAnweisung& anweisung, int ab = 1) const;

    long long Erster() const { return erster; }
    long long Anzahl() const { return anzahl; }

private:
    using TWert = std::variant<long long, std::string>;

    void Und(std::string teil, std::vector<TWert> werte = {});
    void SeiteLesen(const std::string& limit);
    void SuchfeldLesen(const std::string& feld, const std::string& begriff, long long kunde);
    void FilterLesen(const std::string& filter);
    void Verzeichnis(long long nummer);

    std::vector<std::string> teile;
    std::vector<TWert> werte;
    long long erster = 0;
    long long anzahl = 0;
    bool suchtext = false;
};
