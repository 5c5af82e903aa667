/*
 * Answers the paged article list. Anzeigen builds a TArtikelsuche from the request, selects one
 * page with the search values bound before LIMIT and OFFSET, and writes one record per row; a
 * second query then counts all matches. Quelle gives both queries the same FROM and WHERE text, so
 * the page and the total come from the same condition.
 */
#include "backend/skripte/artikel/ArtikelListe.h"

#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/skripte/artikel/Artikelanfrage.h"
#include "backend/skripte/artikel/Artikelsuche.h"
#include "backend/speicher/Datenbank.h"

namespace {

// Platform colour values 0x00BBGGRR.
constexpr long long schwarz = 0;
constexpr long long grau = 8421504;
constexpr long long weiss = 16777215;

// The tables and the condition; the search form is joined only where the condition reads it.
std::string Quelle(const TArtikelsuche& suche) {
    // Bedingung gives "1" when no part applies, so the WHERE clause is never empty.
    return std::string(" FROM artikel a") +
           (suche.NutztSuchtext() ? " JOIN artikel_suche s ON s.artikel_id = a.id" : "") +
           " WHERE " + suche.Bedingung();
}

// Binds the same values as the page query but has no LIMIT or OFFSET, so the count covers every
// page.
long long Treffer(TDatenbank& db, const TArtikelsuche& suche) {
    auto anzahl = db.Vorbereiten("SELECT COUNT(*)" + Quelle(suche));
    suche.Binden(anzahl);
    return anzahl.Schritt() ? anzahl.Zahl(0) : 0;
}

void Zeile(TXmlAntwort& antwort, const TAnweisung& artikel) {
    const auto satz = antwort.Datensatz();
    TXmlAntwort::Ganzzahl(satz, "ID", artikel.Zahl(0));
    TXmlAntwort::Text(satz, "Artikelnummer", artikel.Text(1));
    TXmlAntwort::Text(satz, "Beschreibung", artikel.Text(2));
    // A non-zero gesperrt makes the text grey; every row gets the same white background.
    TXmlAntwort::Ganzzahl(satz, "FarbeSchrift", artikel.Zahl(3) != 0 ? grau : schwarz);
    TXmlAntwort::Ganzzahl(satz, "FarbeHintergrund", weiss);
}

TAntwort Anzeigen(TKontext& kontext, const TAnfrage& anfrage) {
    Artikelanfrage::BenutzerPruefen(anfrage);
    const TArtikelsuche suche(anfrage, anfrage.KundenId);
    auto artikel = kontext.Datenbank.Vorbereiten(
        "SELECT a.id, a.artikelnummer, a.beschreibung, a.gesperrt" + Quelle(suche) +
        " ORDER BY a.artikelnummer, a.id LIMIT ? OFFSET ?");
    // Binden returns the next free parameter number, so LIMIT and OFFSET take the two places after
    // the condition's values: if it returns 4, LIMIT is bound at 4 and OFFSET at 5.
    const int nr = suche.Binden(artikel);
    artikel.Binden(nr, suche.Anzahl()).Binden(nr + 1, suche.Erster());
    TXmlAntwort antwort(kontext.Format);
    long long gesendet = 0;
    for (; artikel.Schritt(); ++gesendet)
        Zeile(antwort, artikel);
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", gesendet);
    // The total is counted after the page is written; a page beyond the end sends Datensaetze 0
    // while DatensaetzeGefiltert may still be larger.
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "DatensaetzeGefiltert",
                          Treffer(kontext.Datenbank, suche));
    return antwort.Antwort();
}

} // namespace

namespace ArtikelListe {

void Registrieren(TRouter& router, TKontext& kontext) {
    router.Registrieren(Artikelanfrage::ArtikelPfad("artikel_anzeigen.php"), "POST",
                        [&kontext](const TAnfrage& anfrage) {
                            // Both counters are named so that a refused request answers with each
                            // of them at 0.
                            return Artikelanfrage::Ausfuehren(
                                kontext, {"Datensaetze", "DatensaetzeGefiltert"},
                                [&] { return Anzeigen(kontext, anfrage); });
                        });
}

} // namespace ArtikelListe
