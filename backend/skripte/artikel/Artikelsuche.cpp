/*
 * Turns the request fields of the article list into an SQL condition with bound values. The
 * constructor checks the sorting, reads the page range, adds the blocked-article part, then the
 * search field and the user filter; each accepted part goes through Und, which appends a condition
 * text and its values in matching order. Bedingung joins the parts with AND and Binden binds the
 * values in that same order, so both must serve the same statement. A filter sent as SQL text is
 * only compared against two exact shapes and rebuilt from its numbers as a bound condition.
 */
#include "backend/skripte/artikel/Artikelsuche.h"

#include "backend/kern/Kodierung.h"
#include "backend/kern/Seitenbereich.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/speicher/Anweisung.h"
#include "backend/speicher/Suchtext.h"

#include <optional>

namespace {

constexpr long long hoechsteSeite = 1000;
constexpr std::size_t hoechsteIds = 1000;
constexpr std::size_t laengsterBegriff = 200;

// The filter that the client's directory choice builds from the directory number t.
std::string Verzeichnisfilter(std::string_view t) {
    const std::string n(t);
    return "(WebshopVerzeichnisID LIKE '" + n + "') OR (WebshopVerzeichnisID2 LIKE '" + n +
           "' AND WebshopVerzeichnisID2 != 0) OR (WebshopVerzeichnisID3 LIKE '" + n +
           "' AND WebshopVerzeichnisID3 != 0)";
}

constexpr std::string_view verzeichnisAnfang = "(WebshopVerzeichnisID LIKE '";

// The leading run of digits of `text` from `pos`, which moves behind it.
std::string_view Ziffernfolge(std::string_view text, std::size_t& pos) {
    const std::size_t anfang = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    return text.substr(anfang, pos - anfang);
}

// The directory number of a directory filter; nullopt for any other shape.
std::optional<long long> Verzeichnisnummer(std::string_view filter) {
    if (filter.substr(0, verzeichnisAnfang.size()) != verzeichnisAnfang)
        return std::nullopt;
    std::size_t pos = verzeichnisAnfang.size();
    // The digits after the fixed opening are read, then the whole filter must equal the text
    // rebuilt from them, so only the client's exact form yields the number and any change yields
    // nullopt.
    const std::string_view ziffern = Ziffernfolge(filter, pos);
    const auto nummer = Zahlen::Ziffern(ziffern);
    if (!nummer || filter != Verzeichnisfilter(ziffern))
        return std::nullopt;
    return nummer;
}

// " (ID = a OR ID = b ...)" as the ids; nullopt for any other shape.
std::optional<std::vector<long long>> Idliste(std::string_view filter) {
    constexpr std::string_view anfang = " (ID = ";
    constexpr std::string_view weiter = " OR ID = ";
    if (filter.substr(0, anfang.size()) != anfang)
        return std::nullopt;
    std::vector<long long> ids;
    std::size_t pos = anfang.size();
    // At most hoechsteIds ids are read, and a longer list gives nullopt rather than a cut one; for
    // example " (ID = 3 OR ID = 7)" gives {3, 7}.
    while (ids.size() < hoechsteIds) {
        const auto id = Zahlen::Ziffern(Ziffernfolge(filter, pos));
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
        // The closing parenthesis must end the text exactly; anything after it is refused.
        if (filter.substr(pos) == ")")
            return ids;
        if (filter.substr(pos, weiter.size()) != weiter)
            return std::nullopt;
        pos += weiter.size();
    }
    return std::nullopt;
}

// All ids are bound as one JSON array text for json_each, e.g. {3, 7} gives "[3,7]", so any count
// of ids needs one parameter.
std::string JsonListe(const std::vector<long long>& ids) {
    std::string liste = "[";
    for (const long long id : ids)
        liste += (liste.size() > 1 ? "," : "") + std::to_string(id);
    return liste + "]";
}

void BegriffPruefen(const std::string& begriff) {
    // The length is counted in bytes, so a term of multibyte characters is refused at fewer than
    // 200 characters.
    if (begriff.size() > laengsterBegriff)
        throw EUngueltigeAnfrage("Der Suchbegriff ist zu lang.");
    bool steuerzeichen = false;
    for (const char zeichen : begriff)
        steuerzeichen = steuerzeichen || static_cast<unsigned char>(zeichen) < 0x20;
    if (steuerzeichen || !Kodierung::IstUtf8(begriff))
        throw EUngueltigeAnfrage("Der Suchbegriff enthält ungültige Zeichen.");
}

} // namespace

TArtikelsuche::TArtikelsuche(const TAnfrage& anfrage, long long kunde) {
    const std::string order1 = anfrage.Wert("order1");
    const std::string order2 = anfrage.Wert("order2");
    // Only the one order the query uses is accepted, and empty fields stand for that same order.
    if ((!order1.empty() && order1 != "Artikelnummer") || (!order2.empty() && order2 != "ASC"))
        throw EUngueltigeAnfrage("Diese Sortierung wird nicht unterstützt.");
    SeiteLesen(anfrage.Wert("limit"));
    // Blocked articles are left out unless gesperrteartikel is exactly "1".
    if (anfrage.Wert("gesperrteartikel") != "1")
        Und("a.gesperrt = 0");
    SuchfeldLesen(anfrage.Wert("feld"), anfrage.Wert("begriff"), kunde);
    FilterLesen(anfrage.Wert("benutzerfilter"));
}

std::string TArtikelsuche::Bedingung() const {
    std::string bedingung;
    for (const auto& teil : teile)
        bedingung += (bedingung.empty() ? "" : " AND ") + teil;
    // With no parts the condition is "1", which holds for every row.
    return bedingung.empty() ? "1" : bedingung;
}

int TArtikelsuche::Binden(TAnweisung& anweisung, int ab) const {
    // Each value is bound by its variant type, numbering from ab; the returned number is the next
    // free parameter.
    for (const auto& wert : werte) {
        if (const auto* zahl = std::get_if<long long>(&wert))
            anweisung.Binden(ab++, *zahl);
        else
            anweisung.Binden(ab++, std::get<std::string>(wert));
    }
    return ab;
}

void TArtikelsuche::Und(std::string teil, std::vector<TWert> neu) {
    // Text and values are appended together, so the values stay in the order of the ? marks in the
    // joined condition.
    teile.push_back(std::move(teil));
    werte.insert(werte.end(), neu.begin(), neu.end());
}

void TArtikelsuche::SeiteLesen(const std::string& limit) {
    const auto seite = Seitenbereich::Lesen(limit, hoechsteSeite);
    if (!seite)
        throw EUngueltigeAnfrage("Der Bereich \"limit\" ist ungültig.");
    erster = seite->Ab;
    anzahl = seite->Anzahl;
}

void TArtikelsuche::SuchfeldLesen(const std::string& feld, const std::string& begriff,
                                  long long kunde) {
    BegriffPruefen(begriff);
    // Favoriten ignores the term's content after its check and returns before the field check; the
    // customer id is bound, not written into the text.
    if (feld == "Favoriten") {
        Und("a.id IN (SELECT artikel_id FROM favoriten WHERE kunden_id = ?)", {kunde});
        return;
    }
    if (!feld.empty() && feld != "Artikelnummer/Beschreibung" && feld != "Artikelnummer" &&
        feld != "Beschreibung" && feld != "WebshopVerzeichnisID")
        throw EUngueltigeAnfrage("Das Suchfeld \"" + feld + "\" wird nicht unterstützt.");
    // An empty field or term adds no condition, although the term has already been checked.
    if (feld.empty() || begriff.empty())
        return;
    if (feld == "WebshopVerzeichnisID") {
        const auto verzeichnis = Zahlen::Ziffern(begriff);
        if (!verzeichnis)
            throw EUngueltigeAnfrage("Das Verzeichnis \"" + begriff + "\" ist ungültig.");
        Verzeichnis(*verzeichnis);
        return;
    }
    const std::string nummer = "s.nummer LIKE ? ESCAPE '\\'";
    const std::string beschreibung = "s.beschreibung LIKE ? ESCAPE '\\'";
    const std::string muster = Suchtext::Muster(begriff);
    // suchtext marks that the condition reads the search table s, which Quelle then joins.
    suchtext = true;
    if (feld == "Artikelnummer")
        Und(nummer, {muster});
    else if (feld == "Beschreibung")
        Und(beschreibung, {muster});
    else
        Und("(" + nummer + " OR " + beschreibung + ")", {muster, muster});
}

void TArtikelsuche::FilterLesen(const std::string& filter) {
    if (filter.empty())
        return;
    // The directory shape is tried first, then the id list; any other filter is refused.
    if (const auto nummer = Verzeichnisnummer(filter))
        Verzeichnis(*nummer);
    else if (const auto ids = Idliste(filter))
        Und("a.id IN (SELECT value FROM json_each(?))", {JsonListe(*ids)});
    else
        throw EUngueltigeAnfrage("Der Filter \"benutzerfilter\" wird nicht unterstützt.");
}

void TArtikelsuche::Verzeichnis(long long nummer) {
    // The second and third directory columns match only when non-zero, so directory 0 can match
    // only through vz1.
    Und("(a.vz1 = ? OR (a.vz2 = ? AND a.vz2 <> 0) OR (a.vz3 = ? AND a.vz3 <> 0))",
        {nummer, nummer, nummer});
}
