/*
 * Serves an article's attachment and picture lists as XML answers, and the stored file bodies
 * behind the "/anlagen/" paths. Liste checks the user and the article, then writes one record per
 * row of `anlagen` of the given kind, with the count in the header. Datei maps a path to a kind,
 * then IdUndName splits the rest into an id and a name, which Inhalt looks up to return the stored
 * content, or the thumbnail for a picture name with the thumbnail suffix. Registrieren binds both
 * lists through Artikelanfrage::Ausfuehren and adds Datei as a file handler, where nullopt means
 * the path is not served here.
 */
#include "backend/skripte/artikel/AnlagenSkripte.h"

#include "backend/kern/Datum.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/speicher/Datenbank.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::string_view anlagenOrdner = "/anlagen/artikel/";
constexpr std::string_view bilderOrdner = "/anlagen/produktbilder/";
constexpr std::string_view vorschauEndung = "_thumb.jpg";

TAntwort Liste(TKontext& kontext, const TAnfrage& anfrage, const char* art) {
    Artikelanfrage::BenutzerPruefen(anfrage);
    const long long artikel = Artikelanfrage::ArtikelId(kontext.Datenbank, anfrage, "id");
    // The fifth column is 1 only when the row's vorschau flag is set and a thumbnail is stored;
    // only picture lists send it.
    auto anlagen = kontext.Datenbank.Vorbereiten(
        "SELECT id, datum, titel, dateiname, vorschau <> 0 AND thumb IS NOT NULL FROM anlagen "
        "WHERE artikel_id = ? AND art = ? ORDER BY id");
    anlagen.Binden(1, artikel).Binden(2, art);
    const bool bilder = std::string_view(art) == "bild";
    TXmlAntwort antwort(kontext.Format);
    long long anzahl = 0;
    // The count rises after each written record, so it equals the records sent, and it is 0 when
    // no row matches.
    for (; anlagen.Schritt(); ++anzahl) {
        const auto satz = antwort.Datensatz();
        TXmlAntwort::Ganzzahl(satz, "ID", anlagen.Zahl(0));
        TXmlAntwort::Text(satz, "ErstellungDatum", Datum::Anzeige(anlagen.Text(1)));
        if (bilder)
            TXmlAntwort::Ganzzahl(satz, "Vorschau", anlagen.Zahl(4));
        TXmlAntwort::Text(satz, "Titel", anlagen.Text(2));
        TXmlAntwort::Text(satz, "OriginalDateiname", anlagen.Text(3));
    }
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", anzahl);
    return antwort.Antwort();
}

bool EndetMit(std::string_view text, std::string_view ende) {
    return text.size() >= ende.size() && text.substr(text.size() - ende.size()) == ende;
}

std::string Typ(std::string_view name) {
    std::string klein(name);
    for (auto& zeichen : klein)
        zeichen = zeichen >= 'A' && zeichen <= 'Z' ? static_cast<char>(zeichen + 32) : zeichen;
    if (EndetMit(klein, ".jpg") || EndetMit(klein, ".jpeg"))
        return "image/jpeg";
    if (EndetMit(klein, ".pdf"))
        return "application/pdf";
    return "application/octet-stream";
}

// id + "_" + name of a file, split; nullopt for any other shape.
std::optional<std::pair<long long, std::string>> IdUndName(std::string_view rest) {
    const std::size_t strich = rest.find('_');
    // The first underscore splits the id from the name, so "12_a_b.pdf" gives 12 and "a_b.pdf"; a
    // missing underscore or an empty name gives nullopt, and Ziffern refuses an empty or signed
    // id.
    if (strich == std::string_view::npos || strich + 1 == rest.size())
        return std::nullopt;
    const auto id = Zahlen::Ziffern(rest.substr(0, strich));
    if (!id)
        return std::nullopt;
    return std::pair{*id, std::string(rest.substr(strich + 1))};
}

// The content (or the thumbnail) of the file of that kind, id and name.
std::optional<TAntwort> Inhalt(TDatenbank& db, const char* art, std::string_view rest,
                               bool vorschau) {
    const auto datei = IdUndName(rest);
    if (!datei)
        return std::nullopt;
    // Id, kind and name must all match, so a known id with another name finds nothing; the
    // thumbnail query also needs a stored thumb.
    auto anweisung = db.Vorbereiten(vorschau ? "SELECT thumb FROM anlagen WHERE id = ? AND "
                                               "art = ? AND dateiname = ? AND thumb IS NOT NULL"
                                             : "SELECT inhalt FROM anlagen WHERE id = ? AND "
                                               "art = ? AND dateiname = ?");
    anweisung.Binden(1, datei->first).Binden(2, art).Binden(3, datei->second);
    if (!anweisung.Schritt())
        return std::nullopt;
    // A thumbnail always goes out as JPEG; a full file's type follows the extension of its stored
    // name.
    return TAntwort::Daten(anweisung.Text(0), vorschau ? "image/jpeg" : Typ(datei->second));
}

std::optional<TAntwort> Datei(TDatenbank& db, std::string_view pfad) {
    if (pfad.substr(0, anlagenOrdner.size()) == anlagenOrdner)
        return Inhalt(db, "anlage", pfad.substr(anlagenOrdner.size()), false);
    // Paths outside both folders return nullopt, leaving them unanswered here.
    if (pfad.substr(0, bilderOrdner.size()) != bilderOrdner)
        return std::nullopt;
    const std::string_view rest = pfad.substr(bilderOrdner.size());
    // The whole rest is tried first as a picture name, so a picture whose own name ends in
    // "_thumb.jpg" is served as itself; only when that fails is the suffix cut off, so
    // "7_x.png_thumb.jpg" looks up the thumbnail of id 7, name "x.png".
    if (auto bild = Inhalt(db, "bild", rest, false))
        return bild;
    if (!EndetMit(rest, vorschauEndung))
        return std::nullopt;
    return Inhalt(db, "bild", rest.substr(0, rest.size() - vorschauEndung.size()), true);
}

} // namespace

namespace AnlagenSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    // liste makes one handler per kind; art points to a string literal, and kontext is captured by
    // reference, so the context must outlive the router.
    const auto liste = [&kontext](const char* art) {
        return [&kontext, art](const TAnfrage& anfrage) {
            // Naming "Datensaetze" lets a refused request answer with that count at 0.
            return Artikelanfrage::Ausfuehren(kontext, {"Datensaetze"},
                                              [&] { return Liste(kontext, anfrage, art); });
        };
    };
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_anlagen_anzeigen.php"), "POST",
                        liste("anlage"));
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_bilder_anzeigen.php"), "POST",
                        liste("bild"));
    router.DateienRegistrieren(
        [&db = kontext.Datenbank](const std::string& pfad) { return Datei(db, pfad); });
}

} // namespace AnlagenSkripte
