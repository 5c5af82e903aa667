/*
 * Answers the scripts about one article: its detail, adding and removing a favourite, its
 * accessories and its position detail. Each script first checks the "benutzer" field, then reads
 * the id, queries the database and fills the header or the records of a TXmlAntwort. Eintragen
 * wraps each plain function in a POST handler that runs it through Ausfuehren with its counter
 * names, so a thrown EUngueltigeAnfrage becomes an error answer instead of data.
 */
#include "backend/skripte/artikel/ArtikelDetailSkripte.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/speicher/Datenbank.h"

namespace {

using namespace Artikelanfrage;

TAntwort Detail(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const long long id = ArtikelId(kontext.Datenbank, anfrage, "id");
    // The EXISTS subquery yields 0 or 1 for whether this customer keeps the article as a
    // favourite; the customer id is bound first because its ? comes first in the text.
    auto artikel = kontext.Datenbank.Vorbereiten(
        "SELECT artikelnummer, beschreibung, preisart, listencode, webshop_beschreibung, "
        "webshop_bild, EXISTS (SELECT 1 FROM favoriten f WHERE f.kunden_id = ? AND "
        "f.artikel_id = a.id) FROM artikel a WHERE a.id = ?");
    artikel.Binden(1, anfrage.KundenId).Binden(2, id);
    // ArtikelId has just found this id, so one step reaches its row.
    artikel.Schritt();
    TXmlAntwort antwort(kontext.Format);
    const auto kopf = antwort.Kopf();
    // Fields are appended in call order, so Favorit, column 6, goes out between Artikelnummer and
    // Beschreibung.
    TXmlAntwort::Text(kopf, "Artikelnummer", artikel.Text(0));
    TXmlAntwort::Ganzzahl(kopf, "Favorit", artikel.Zahl(6));
    TXmlAntwort::Text(kopf, "Beschreibung", artikel.Text(1));
    TXmlAntwort::Ganzzahl(kopf, "Preisart", artikel.Zahl(2));
    TXmlAntwort::Text(kopf, "ListenCode", artikel.Text(3));
    TXmlAntwort::Text(kopf, "WebshopBeschreibung", artikel.Text(4));
    TXmlAntwort::Text(kopf, "WebshopBild", artikel.Text(5));
    return antwort.Antwort();
}

TAntwort FavoritHinzufuegen(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const long long id = ArtikelId(kontext.Datenbank, anfrage, "artikelid");
    // OR IGNORE lets a repeated add go through without an error; the answer carries only the
    // header.
    auto einfuegen = kontext.Datenbank.Vorbereiten(
        "INSERT OR IGNORE INTO favoriten (kunden_id, artikel_id) VALUES (?, ?)");
    einfuegen.Binden(1, anfrage.KundenId).Binden(2, id);
    einfuegen.Ausfuehren();
    return TXmlAntwort(kontext.Format).Antwort();
}

TAntwort FavoritLoeschen(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    // Removal needs only a numeric id, not an article present in `artikel`; deleting a pair that
    // is not stored changes nothing, so a repeated removal answers the same.
    const auto id = Zahlen::Ziffern(anfrage.Wert("artikelid"));
    if (!id)
        throw EUngueltigeAnfrage("Der Artikel wurde nicht gefunden.");
    auto loeschen = kontext.Datenbank.Vorbereiten(
        "DELETE FROM favoriten WHERE kunden_id = ? AND artikel_id = ?");
    loeschen.Binden(1, anfrage.KundenId).Binden(2, *id);
    loeschen.Ausfuehren();
    return TXmlAntwort(kontext.Format).Antwort();
}

TAntwort Zubehoer(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const long long id = ArtikelId(kontext.Datenbank, anfrage, "id");
    // The join drops accessories that are blocked or absent from `artikel`; equal sort values fall
    // back to the accessory id, so the order is fixed.
    auto zubehoer = kontext.Datenbank.Vorbereiten(
        "SELECT z.zubehoer_id FROM zubehoer z JOIN artikel a ON a.id = z.zubehoer_id "
        "WHERE z.artikel_id = ? AND a.gesperrt = 0 ORDER BY z.sort, z.zubehoer_id");
    zubehoer.Binden(1, id);
    TXmlAntwort antwort(kontext.Format);
    long long anzahl = 0;
    for (; zubehoer.Schritt(); ++anzahl)
        TXmlAntwort::Ganzzahl(antwort.Datensatz(), "ZubehoerArtikelID", zubehoer.Zahl(0));
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", anzahl);
    return antwort.Antwort();
}

TAntwort Positionsdetail(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const long long id = ArtikelId(kontext.Datenbank, anfrage, "id");
    auto artikel = kontext.Datenbank.Vorbereiten(
        "SELECT preisart, listencode, artikelnummer, bestellnummer, eigenproduktion "
        "FROM artikel WHERE id = ?");
    artikel.Binden(1, id);
    artikel.Schritt();
    TXmlAntwort antwort(kontext.Format);
    const auto kopf = antwort.Kopf();
    // ID repeats the checked request id rather than reading a column.
    TXmlAntwort::Ganzzahl(kopf, "ID", id);
    TXmlAntwort::Ganzzahl(kopf, "Preisart", artikel.Zahl(0));
    TXmlAntwort::Text(kopf, "ListenCode", artikel.Text(1));
    TXmlAntwort::Text(kopf, "Artikelnummer", artikel.Text(2));
    TXmlAntwort::Text(kopf, "Bestellnummer", artikel.Text(3));
    TXmlAntwort::Ganzzahl(kopf, "Eigenproduktion", artikel.Zahl(4));
    return antwort.Antwort();
}

using TSkript = TAntwort (*)(TKontext&, const TAnfrage&);

// zaehler is copied into the handler, so the counter names live as long as it; an empty list names
// no counters for the error answer.
void Eintragen(TRouter& router, TKontext& kontext, const std::string& pfad, TSkript skript,
               std::vector<const char*> zaehler = {}) {
    // skript is a plain function pointer and kontext a reference, so the context must outlive the
    // router.
    router.Registrieren(pfad, "POST", [&kontext, skript, zaehler](const TAnfrage& anfrage) {
        return Ausfuehren(kontext, zaehler, [&] { return skript(kontext, anfrage); });
    });
}

} // namespace

namespace ArtikelDetailSkripte {

void Registrieren(TRouter& router, TKontext& kontext) {
    Eintragen(router, kontext, ArtikelPfad("artikel_anzeigen_detail.php"), Detail);
    Eintragen(router, kontext, ArtikelPfad("artikel_favoriten_hinzufuegen.php"),
              FavoritHinzufuegen);
    Eintragen(router, kontext, ArtikelPfad("artikel_favoriten_loeschen.php"), FavoritLoeschen);
    // Only the accessory list sends "Datensaetze", so only it names that counter for its error
    // answer.
    Eintragen(router, kontext, ArtikelPfad("artikel_zubehoer_anzeigen.php"), Zubehoer,
              {"Datensaetze"});
    // The position detail sits under the projects path but uses the same article checks.
    Eintragen(router, kontext, ProjektPfad("projekte_positionen_anzeigen_detail.php"),
              Positionsdetail);
}

} // namespace ArtikelDetailSkripte
