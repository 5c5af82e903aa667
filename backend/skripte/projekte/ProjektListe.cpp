/*
 * Serves the project tab's list, delete, create and release-all requests for the authenticated
 * customer. Each handler builds its own refusals with TXmlAntwort::FehlerAntwort, naming the
 * header fields that a refusal must still carry, and Registrieren binds the handlers to the router
 * directly through a small adapter lambda. Every query filters by the request's KundenId, so no
 * handler reads or changes another customer's projects. The list rows take their colours from the
 * closed flag and from the lock holder in `bearbeiter`.
 */
#include "backend/skripte/projekte/ProjektListe.h"

#include "backend/skripte/projekte/Projektanfrage.h"

#include "backend/kern/Datum.h"
#include "backend/kern/Kodierung.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/Seitenbereich.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/speicher/Datenbank.h"

#include <optional>
#include <string>

namespace {

// The largest page handed to Seitenbereich::Lesen for the "limit" range.
constexpr long long hoechsteSeite = 1000;
// Platform colour values 0x00BBGGRR of the list rows.
constexpr long long schwarz = 0;
// 16777215 is 0xFFFFFF, all three channels full, white.
constexpr long long weiss = 16777215;
// 12648447 is 0xC0FFFF: red and green full, blue at 0xC0, a light yellow.
constexpr long long hellgelb = 12648447;
// 14737632 is 0xE0E0E0, all three channels equal, a light grey.
constexpr long long hellgrau = 14737632;

using Projektanfrage::BenutzerPasst;
using Projektanfrage::FremderBenutzer;
using Projektanfrage::Pfad;
using Projektanfrage::UnbekanntesProjekt;

// A field that is absent or has exactly the one value the client sends.
bool FeldIst(const TAnfrage& anfrage, const char* name, const char* wert) {
    const std::string text = anfrage.Wert(name);
    // The comparison is exact: order1 "Datum DESC" passes, "datum desc" is refused.
    return text.empty() || text == wert;
}

long long Hintergrund(bool abgeschlossen, const std::string& bearbeiter) {
    // Closed wins over a lock: a closed project with a holder is still grey; open ones are white
    // when free and light yellow when held.
    if (abgeschlossen)
        return hellgrau;
    return bearbeiter.empty() ? weiss : hellgelb;
}

long long Anzahl(TDatenbank& db, long long kunde) {
    auto anweisung = db.Vorbereiten("SELECT COUNT(*) FROM projekte WHERE kunden_id = ?");
    anweisung.Binden(1, kunde);
    // COUNT(*) always yields one row; the fallback 0 only covers a step that fails.
    return anweisung.Schritt() ? anweisung.Zahl(0) : 0;
}

// Column numbers follow the SELECT in Anzeigen: 8 is ist_abgeschlossen and 9 bearbeiter, which
// only choose the background and are not sent themselves.
void Zeile(TXmlAntwort& antwort, const TAnweisung& projekt) {
    const auto satz = antwort.Datensatz();
    TXmlAntwort::Ganzzahl(satz, "ID", projekt.Zahl(0));
    TXmlAntwort::Ganzzahl(satz, "FarbeSchrift", schwarz);
    TXmlAntwort::Ganzzahl(satz, "FarbeHintergrund",
                          Hintergrund(projekt.Zahl(8) != 0, projekt.Text(9)));
    TXmlAntwort::Text(satz, "Dokumentenbezeichnung", projekt.Text(1));
    TXmlAntwort::Text(satz, "Datum", Datum::Anzeige(projekt.Text(2)));
    TXmlAntwort::Text(satz, "Kundenanschrift", projekt.Text(3));
    TXmlAntwort::Text(satz, "Komission", projekt.Text(4));
    antwort.Betrag(satz, "BetragNetto", projekt.Zahl(5));
    TXmlAntwort::Text(satz, "Sachbearbeiter", projekt.Text(6));
    TXmlAntwort::Ganzzahl(satz, "Lieferart", projekt.Zahl(7));
}

// The customer's projects, newest first, then by id; the index on (kunden_id, datum DESC,
// id DESC) serves both the order and the offset.
TAntwort Anzeigen(TKontext& kontext, const TAnfrage& anfrage) {
    const auto fehler = [&](std::string_view meldung) {
        return TXmlAntwort::FehlerAntwort(kontext.Format, meldung,
                                          {"Datensaetze", "DatensaetzeGefiltert"});
    };
    if (!BenutzerPasst(anfrage))
        return fehler(FremderBenutzer);
    // Only the order the index serves is accepted, because the query below always sorts that way.
    if (!FeldIst(anfrage, "order1", "Datum DESC") || !FeldIst(anfrage, "order2", ",ID DESC"))
        return fehler("Diese Sortierung wird nicht unterstützt.");
    const auto seite = Seitenbereich::Lesen(anfrage.Wert("limit"), hoechsteSeite);
    if (!seite)
        return fehler("Der Bereich \"limit\" ist ungültig.");
    auto projekte = kontext.Datenbank.Vorbereiten(
        "SELECT id, dokumentenbezeichnung, datum, kundenanschrift, komission, betrag_netto, "
        "sachbearbeiter, lieferart, ist_abgeschlossen, bearbeiter FROM projekte "
        "WHERE kunden_id = ? ORDER BY datum DESC, id DESC LIMIT ? OFFSET ?");
    // Anzahl and Ab come from the parsed "limit" and are bound as LIMIT and OFFSET, never spliced
    // into the text.
    projekte.Binden(1, anfrage.KundenId).Binden(2, seite->Anzahl).Binden(3, seite->Ab);
    TXmlAntwort antwort(kontext.Format);
    // "Datensaetze" counts this page's rows, "DatensaetzeGefiltert" all of the customer's
    // projects: with 25 projects, a page of 10 from offset 20 sends 5 rows and reports 5 and 25.
    long long gesendet = 0;
    for (; projekte.Schritt(); ++gesendet)
        Zeile(antwort, projekte);
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", gesendet);
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "DatensaetzeGefiltert",
                          Anzahl(kontext.Datenbank, anfrage.KundenId));
    return antwort.Antwort();
}

// Why an owned project may not be deleted; nullopt when it may.
std::optional<std::string> LoeschenVerboten(bool abgeschlossen, const std::string& bearbeiter) {
    // Closed is checked first, so a closed project that also has a holder reports the closed
    // reason.
    if (abgeschlossen)
        return "Das Projekt ist bestellt und kann nicht gelöscht werden.";
    if (!bearbeiter.empty())
        return "Das Projekt wird von " + bearbeiter +
               " bearbeitet und kann nicht gelöscht werden. Geben Sie es zuerst frei.";
    return std::nullopt;
}

TAntwort Loeschen(TKontext& kontext, const TAnfrage& anfrage) {
    const auto fehler = [&](std::string_view meldung) {
        return TXmlAntwort::FehlerAntwort(kontext.Format, meldung, {});
    };
    if (!BenutzerPasst(anfrage))
        return fehler(FremderBenutzer);
    // This form yields an optional; a project that is missing or not the customer's answers
    // UnbekanntesProjekt in this file's own error format.
    const auto projekt =
        Projektanfrage::EigenesProjekt(kontext.Datenbank, anfrage, anfrage.Wert("id"));
    if (!projekt)
        return fehler(UnbekanntesProjekt);
    if (const auto grund = LoeschenVerboten(projekt->Abgeschlossen, projekt->Bearbeiter))
        return fehler(*grund);
    // The positions go with the project (ON DELETE CASCADE).
    auto loeschen =
        kontext.Datenbank.Vorbereiten("DELETE FROM projekte WHERE id = ? AND kunden_id = ?");
    loeschen.Binden(1, projekt->Id).Binden(2, anfrage.KundenId);
    loeschen.Ausfuehren();
    return TXmlAntwort(kontext.Format).Antwort();
}

std::optional<std::string> Bezeichnung(const std::string& code) {
    // Only the client codes "0" and "1" name a designation; any other text, the empty one
    // included, makes Erstellen refuse.
    if (code == "0")
        return "Angebot";
    if (code == "1")
        return "Bestellung";
    return std::nullopt;
}

std::string Anschrift(TDatenbank& db, long long kunde) {
    auto anweisung = db.Vorbereiten("SELECT anschrift FROM kunden WHERE id = ?");
    anweisung.Binden(1, kunde);
    // A missing customer row gives an empty billing address, not an error.
    return anweisung.Schritt() ? anweisung.Text(0) : std::string();
}

// A new open project of today without lock holder and delivery address; the billing address
// is the customer's, entity-encoded as stored.
long long Anlegen(TDatenbank& db, const TAnfrage& anfrage, const std::string& bezeichnung,
                  long long lieferart) {
    // The literals make the project open and free: adress_id 0, an empty delivery address, total
    // 0, ist_abgeschlossen 0 and no holder.
    auto anweisung = db.Vorbereiten(
        "INSERT INTO projekte (kunden_id, dokumentenbezeichnung, datum, komission, "
        "sachbearbeiter, lieferart, adress_id, kundenanschrift, adressanschrift, betrag_netto, "
        "ist_abgeschlossen, bearbeiter) VALUES (?, ?, ?, ?, ?, ?, 0, ?, '', 0, 0, '')");
    anweisung.Binden(1, anfrage.KundenId)
        .Binden(2, bezeichnung)
        .Binden(3, Datum::Heute())
        .Binden(4, anfrage.Wert("komission"))
        .Binden(5, anfrage.Wert("sachbearbeiter"))
        .Binden(6, lieferart)
        .Binden(7, Anschrift(db, anfrage.KundenId));
    anweisung.Ausfuehren();
    // Read right after the insert; Erstellen sends it back as "ErstelltID".
    return db.LetzteId();
}

TAntwort Erstellen(TKontext& kontext, const TAnfrage& anfrage) {
    const auto fehler = [&](std::string_view meldung) {
        return TXmlAntwort::FehlerAntwort(kontext.Format, meldung, {"Erstellt"});
    };
    if (!BenutzerPasst(anfrage))
        return fehler(FremderBenutzer);
    const auto bezeichnung = Bezeichnung(anfrage.Wert("dokumentenbezeichnung"));
    if (!bezeichnung)
        return fehler("Unbekannte Dokumentenbezeichnung.");
    const auto lieferart = Zahlen::Ziffern(anfrage.Wert("lieferart"));
    // The same 0 to 2 range as the head save, but here an unknown code is refused instead of
    // ignored.
    if (!lieferart || *lieferart > 2)
        return fehler("Unbekannte Lieferart.");
    // Only these two free texts are copied from the request, so only they are checked for UTF-8.
    if (!Kodierung::IstUtf8(anfrage.Wert("komission")) ||
        !Kodierung::IstUtf8(anfrage.Wert("sachbearbeiter")))
        return fehler("Komission und Sachbearbeiter müssen UTF-8 sein.");
    const long long id = Anlegen(kontext.Datenbank, anfrage, *bezeichnung, *lieferart);
    TXmlAntwort antwort(kontext.Format);
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Erstellt", 1);
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "ErstelltID", id);
    return antwort.Antwort();
}

// Every lock holder of the customer's projects, whichever workstation holds it.
TAntwort Freigeben(TKontext& kontext, const TAnfrage& anfrage) {
    if (!BenutzerPasst(anfrage))
        return TXmlAntwort::FehlerAntwort(kontext.Format, FremderBenutzer, {});
    // Clears every lock of the customer whoever holds it; bearbeiter <> '' only skips rows that
    // are already free.
    auto anweisung = kontext.Datenbank.Vorbereiten(
        "UPDATE projekte SET bearbeiter = '' WHERE kunden_id = ? AND bearbeiter <> ''");
    anweisung.Binden(1, anfrage.KundenId);
    anweisung.Ausfuehren();
    return TXmlAntwort(kontext.Format).Antwort();
}

} // namespace

namespace ProjektListe {

void Registrieren(TRouter& router, TKontext& kontext) {
    // mit pairs a handler with the shared context; the lambdas capture kontext by reference, so it
    // must outlive the router's use of them.
    const auto mit = [&kontext](TAntwort (*skript)(TKontext&, const TAnfrage&)) {
        return [&kontext, skript](const TAnfrage& anfrage) { return skript(kontext, anfrage); };
    };
    router.Registrieren(Pfad("projekte_anzeigen.php"), "POST", mit(Anzeigen));
    router.Registrieren(Pfad("projekte_loeschen.php"), "POST", mit(Loeschen));
    router.Registrieren(Pfad("projekte_erstellen.php"), "POST", mit(Erstellen));
    // The release is registered for GET, unlike the other three.
    router.Registrieren(Pfad("projekte_freigeben.php"), "GET", mit(Freigeben));
}

} // namespace ProjektListe
