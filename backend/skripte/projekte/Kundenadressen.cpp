/*
 * Answers the project editor's two address requests for the authenticated customer. Liste sends
 * every address of that customer as one record each, in id order, with their count in the header.
 * Detail sends one address in the header record. Both call BenutzerPruefen first and filter every
 * query by the request's KundenId, so an address of another customer is never found.
 */
#include "backend/skripte/projekte/Kundenadressen.h"

#include "backend/kern/Ablehnung.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/projekte/Projektanfrage.h"
#include "backend/speicher/Datenbank.h"

namespace {

using namespace Projektanfrage;

TAntwort Liste(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    auto adressen = kontext.Datenbank.Vorbereiten(
        "SELECT id, name, strasse, plz, ort, telefon FROM adressen WHERE kunden_id = ? "
        "ORDER BY id");
    adressen.Binden(1, anfrage.KundenId);
    TXmlAntwort antwort(kontext.Format);
    long long anzahl = 0;
    // The counter rises once per fetched row, so "Datensaetze" equals the records sent; with no
    // addresses it is 0 and no record follows.
    for (; adressen.Schritt(); ++anzahl) {
        const auto satz = antwort.Datensatz();
        TXmlAntwort::Ganzzahl(satz, "ID", adressen.Zahl(0));
        TXmlAntwort::Text(satz, "Name", adressen.Text(1));
        TXmlAntwort::Text(satz, "Strasse", adressen.Text(2));
        TXmlAntwort::Text(satz, "PLZ", adressen.Text(3));
        TXmlAntwort::Text(satz, "Ort", adressen.Text(4));
        TXmlAntwort::Text(satz, "Telefon", adressen.Text(5));
    }
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", anzahl);
    return antwort.Antwort();
}

TAntwort Detail(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const auto id = Zahlen::Ziffern(anfrage.Wert("id"));
    auto adresse = kontext.Datenbank.Vorbereiten(
        "SELECT name, strasse, plz, ort, land, ortsteil FROM adressen WHERE id = ? AND "
        "kunden_id = ?");
    // An id that Ziffern does not read is bound as 0 only to complete the statement; the check
    // below refuses it first, because !id short-circuits before Schritt runs.
    adresse.Binden(1, id.value_or(0)).Binden(2, anfrage.KundenId);
    if (!id || !adresse.Schritt())
        throw EUngueltigeAnfrage("Die Adresse wurde nicht gefunden.");
    TXmlAntwort antwort(kontext.Format);
    const auto kopf = antwort.Kopf();
    // The parsed request id is echoed; it equals the row's id, since the query matched on it.
    TXmlAntwort::Ganzzahl(kopf, "ID", *id);
    TXmlAntwort::Text(kopf, "Name", adresse.Text(0));
    TXmlAntwort::Text(kopf, "Strasse", adresse.Text(1));
    TXmlAntwort::Text(kopf, "PLZ", adresse.Text(2));
    TXmlAntwort::Text(kopf, "Ort", adresse.Text(3));
    TXmlAntwort::Text(kopf, "Land", adresse.Text(4));
    TXmlAntwort::Text(kopf, "Ortsteil", adresse.Text(5));
    return antwort.Antwort();
}

} // namespace

namespace Kundenadressen {

void Registrieren(TRouter& router, TKontext& kontext) {
    Eintragen(router, kontext, "POST", "projekte_kundenadressen_anzeigen.php", Liste,
              {"Datensaetze"});
    Eintragen(router, kontext, "POST", "projekte_kundenadressen_anzeigen_detail.php", Detail);
}

} // namespace Kundenadressen
