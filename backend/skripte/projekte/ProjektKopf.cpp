/*
 * Serves the head of the authenticated customer's own projects: showing it while taking the edit
 * lock, releasing that lock, saving the head fields and placing an open order. Every handler
 * starts with BenutzerPruefen and EigenesProjekt, which load the project named by the request;
 * save and order then check its state before writing anything. The lock is the `bearbeiter`
 * column, where empty means free: Detail only sets it when it is free, and SperreFreigeben only
 * clears it for a matching holder. Save and order are registered through Geprueft with their
 * failure text, display and release through Eintragen.
 */
#include "backend/skripte/projekte/ProjektKopf.h"

#include "backend/kern/Ablehnung.h"
#include "backend/kern/Datum.h"
#include "backend/kern/Kontext.h"
#include "backend/kern/Router.h"
#include "backend/kern/XmlAntwort.h"
#include "backend/kern/Zahlen.h"
#include "backend/skripte/artikel/Preise.h"
#include "backend/skripte/projekte/Projektanfrage.h"
#include "backend/speicher/Datenbank.h"
#include "backend/speicher/Suchtext.h"
#include "backend/speicher/Transaktion.h"

#include <optional>
#include <string>

namespace {

using namespace Projektanfrage;

// A limit in bytes, not characters: size() counts UTF-8 bytes, so 200 bytes may hold fewer
// letters.
constexpr std::size_t laengsteKennung = 200;

// A workstation identity is stored and shown as sent: UTF-8 without control characters.
void KennungPruefen(const std::string& kennung) {
    // Bytes below 0x20 and DEL are refused; bytes from 0x80 up pass because they make up UTF-8
    // multibyte characters, which Detail checks with TexteUtf8Pruefen before this call.
    bool steuerzeichen = false;
    for (const char zeichen : kennung)
        steuerzeichen =
            steuerzeichen || static_cast<unsigned char>(zeichen) < 0x20 || zeichen == 0x7F;
    if (steuerzeichen || kennung.size() > laengsteKennung)
        throw EUngueltigeAnfrage("Die Bearbeiterkennung ist ungültig.");
}

void SperreNehmen(TDatenbank& db, long long projekt, const std::string& bearbeiter) {
    // The condition bearbeiter = '' turns the update into a no-op whenever anyone already holds
    // the lock, so the first holder keeps it and the answer's "Bearbeiter" shows who that is.
    auto sperre =
        db.Vorbereiten("UPDATE projekte SET bearbeiter = ? WHERE id = ? AND bearbeiter = ''");
    sperre.Binden(1, bearbeiter).Binden(2, projekt);
    sperre.Ausfuehren();
}

TAntwort Detail(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    TexteUtf8Pruefen(anfrage);
    const TProjekt projekt = EigenesProjekt(kontext.Datenbank, anfrage);
    const std::string bearbeiter = anfrage.Wert("bearbeiter");
    KennungPruefen(bearbeiter);
    // Without an identity nothing is written, and the head is still answered as stored.
    if (!bearbeiter.empty())
        SperreNehmen(kontext.Datenbank, projekt.Id, bearbeiter);
    auto kopf = kontext.Datenbank.Vorbereiten(
        "SELECT kunden_id, adress_id, ist_abgeschlossen, dokumentenbezeichnung, datum, "
        "komission, sachbearbeiter, lieferart, bearbeiter, kundenanschrift, adressanschrift "
        "FROM projekte WHERE id = ?");
    kopf.Binden(1, projekt.Id);
    // The row exists because EigenesProjekt found it just before; it is read after the lock
    // attempt so "Bearbeiter" reports the holder after this request.
    kopf.Schritt();
    TXmlAntwort antwort(kontext.Format);
    const auto satz = antwort.Kopf();
    TXmlAntwort::Ganzzahl(satz, "KundenID", kopf.Zahl(0));
    TXmlAntwort::Ganzzahl(satz, "AdressID", kopf.Zahl(1));
    TXmlAntwort::Ganzzahl(satz, "IstAbgeschlossen", kopf.Zahl(2));
    TXmlAntwort::Text(satz, "Dokumentenbezeichnung", kopf.Text(3));
    TXmlAntwort::Text(satz, "Datum", Datum::Anzeige(kopf.Text(4)));
    TXmlAntwort::Text(satz, "Komission", kopf.Text(5));
    TXmlAntwort::Text(satz, "Sachbearbeiter", kopf.Text(6));
    TXmlAntwort::Ganzzahl(satz, "Lieferart", kopf.Zahl(7));
    TXmlAntwort::Text(satz, "Bearbeiter", kopf.Text(8));
    TXmlAntwort::Text(satz, "Kundenanschrift", kopf.Text(9));
    TXmlAntwort::Text(satz, "Adressanschrift", kopf.Text(10));
    return antwort.Antwort();
}

// The client compares holders as lower-case texts; so does the release.
TAntwort SperreFreigeben(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    const TProjekt projekt = EigenesProjekt(kontext.Datenbank, anfrage);
    const std::string bearbeiter = anfrage.Wert("bearbeiter");
    // Both sides are folded before comparing, so "PC-1" releases a lock held as "pc-1"; an empty
    // request or a free lock changes nothing and still answers Fehler 0.
    if (!bearbeiter.empty() && !projekt.Bearbeiter.empty() &&
        Suchtext::Falten(projekt.Bearbeiter) == Suchtext::Falten(bearbeiter)) {
        auto freigeben = kontext.Datenbank.Vorbereiten(
            "UPDATE projekte SET bearbeiter = '' WHERE id = ? AND bearbeiter = ?");
        // The stored spelling is bound and repeated in the WHERE, so a lock that another
        // workstation took between loading and this update stays in place.
        freigeben.Binden(1, projekt.Id).Binden(2, projekt.Bearbeiter);
        freigeben.Ausfuehren();
    }
    return TXmlAntwort(kontext.Format).Antwort();
}

long long AdressId(TDatenbank& db, const TAnfrage& anfrage) {
    const std::string text = anfrage.Wert("adressid");
    // An absent "adressid" means 0, no delivery address. Examples: "" and "0" return 0 without a
    // query; "17" returns 17 only if address 17 belongs to the customer; a text Ziffern does not
    // read is refused.
    const auto id = text.empty() ? std::optional<long long>(0) : Zahlen::Ziffern(text);
    if (id && *id == 0)
        return 0;
    if (id) {
        auto adresse = db.Vorbereiten("SELECT 1 FROM adressen WHERE id = ? AND kunden_id = ?");
        adresse.Binden(1, *id).Binden(2, anfrage.KundenId);
        if (adresse.Schritt())
            return *id;
    }
    throw EUngueltigeAnfrage("Die Lieferadresse gehört nicht zu Ihren Adressen.");
}

// What the head save changes beyond the always-written texts and the address.
struct TKopfaenderung {
    // Each member is set only when the request carries a usable value; an unset one leaves its
    // column out of the UPDATE, so the stored value stays.
    std::optional<std::string> Datum;
    std::optional<long long> Lieferart;
    std::optional<long long> Betrag;
};

TKopfaenderung KopfLesen(const TAnfrage& anfrage) {
    TKopfaenderung aenderung;
    const std::string datum = anfrage.Wert("datum");
    if (!datum.empty() && !Datum::IstIso(datum))
        throw EUngueltigeAnfrage("Das Datum \"" + datum + "\" ist ungültig.");
    if (!datum.empty())
        aenderung.Datum = datum;
    const auto lieferart = Zahlen::Ziffern(anfrage.Wert("lieferart"));
    // Codes above 2, and texts that do not read, are dropped without refusal and keep the stored
    // Lieferart: "5" keeps it, "1" writes 1.
    if (lieferart && *lieferart <= 2)
        aenderung.Lieferart = *lieferart;
    const std::string betrag = anfrage.Wert("betragnetto");
    if (!betrag.empty()) {
        // A text that HundertstelLesen rejects is refused with code 2, not 1, so the client can
        // tell a bad total from other refusals.
        aenderung.Betrag = Preise::HundertstelLesen(betrag);
        if (!aenderung.Betrag)
            throw EUngueltigeAnfrage("Der Betrag \"" + betrag + "\" ist keine gültige Zahl.", 2);
    }
    return aenderung;
}

TAntwort Speichern(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    TexteUtf8Pruefen(anfrage);
    TDatenbank& db = kontext.Datenbank;
    const TProjekt projekt = EigenesProjekt(db, anfrage);
    OffenPruefen(projekt);
    // The designation must be sent unchanged; an absent field reads as empty and is refused like
    // any other text that differs from the stored one.
    if (anfrage.Wert("dokumentenbezeichnung") != projekt.Bezeichnung)
        throw EUngueltigeAnfrage("Die Dokumentenbezeichnung \"" + projekt.Bezeichnung +
                                 "\" kann nicht geändert werden.");
    // Both reads throw before any statement is prepared, so a foreign address, a bad date or an
    // unreadable total leaves the project unchanged.
    const long long adresse = AdressId(db, anfrage);
    const TKopfaenderung aenderung = KopfLesen(anfrage);
    // Only fixed column names go into the statement; every value is bound.
    std::string sql = "UPDATE projekte SET komission = ?, sachbearbeiter = ?, kundenanschrift = ?, "
                      "adressanschrift = ?, adress_id = ?";
    // The optional columns are appended in the same order as the binds below; changing one order
    // without the other puts values into the wrong columns.
    sql += aenderung.Datum ? ", datum = ?" : "";
    sql += aenderung.Lieferart ? ", lieferart = ?" : "";
    sql += aenderung.Betrag ? ", betrag_netto = ?" : "";
    auto update = db.Vorbereiten(sql + " WHERE id = ?");
    update.Binden(1, anfrage.Wert("komission"))
        .Binden(2, anfrage.Wert("sachbearbeiter"))
        .Binden(3, anfrage.Wert("kundenanschrift"))
        .Binden(4, anfrage.Wert("adressanschrift"))
        .Binden(5, adresse);
    // Parameter numbers continue after the five fixed ones: with a date and a total but no
    // Lieferart, datum gets 6, betrag_netto 7 and the id 8.
    int nr = 6;
    if (aenderung.Datum)
        update.Binden(nr++, *aenderung.Datum);
    if (aenderung.Lieferart)
        update.Binden(nr++, *aenderung.Lieferart);
    if (aenderung.Betrag)
        update.Binden(nr++, *aenderung.Betrag);
    update.Binden(nr, projekt.Id);
    update.Ausfuehren();
    return TXmlAntwort(kontext.Format).Antwort();
}

bool IstBestellt(TDatenbank& db, long long projekt) {
    auto bestellung = db.Vorbereiten("SELECT 1 FROM bestellungen WHERE projekt_id = ?");
    bestellung.Binden(1, projekt);
    return bestellung.Schritt();
}

TAntwort Bestellen(TKontext& kontext, const TAnfrage& anfrage) {
    BenutzerPruefen(anfrage);
    TDatenbank& db = kontext.Datenbank;
    const TProjekt projekt = EigenesProjekt(db, anfrage);
    // The designation is checked before the idempotence test, so an "Angebot" is refused whether
    // or not an order row exists.
    if (projekt.Bezeichnung != "Bestellung")
        throw EUngueltigeAnfrage("Nur eine Bestellung kann bestellt werden, kein " +
                                 projekt.Bezeichnung + ".");
    // A repeated order (a transfer sent again after the server acted) is done already.
    if (IstBestellt(db, projekt.Id))
        return TXmlAntwort(kontext.Format).Antwort();
    // Reached only without an order row, so a closed project here was closed some other way and is
    // refused.
    if (projekt.Abgeschlossen)
        throw EUngueltigeAnfrage("Das Projekt ist abgeschlossen und kann nicht bestellt werden.");
    // Closing and inserting commit together; the order's total is copied from the project row in
    // SQL, so it is the stored betrag_netto at this moment, not a request value.
    TTransaktion transaktion(db);
    auto schliessen = db.Vorbereiten("UPDATE projekte SET ist_abgeschlossen = 1 WHERE id = ?");
    schliessen.Binden(1, projekt.Id);
    schliessen.Ausfuehren();
    auto bestellung = db.Vorbereiten("INSERT INTO bestellungen (projekt_id, zeit, betrag_netto) "
                                     "SELECT id, ?, betrag_netto FROM projekte WHERE id = ?");
    bestellung.Binden(1, Datum::Zeitstempel()).Binden(2, projekt.Id);
    bestellung.Ausfuehren();
    transaktion.Bestaetigen();
    return TXmlAntwort(kontext.Format).Antwort();
}

} // namespace

namespace ProjektKopf {

void Registrieren(TRouter& router, TKontext& kontext) {
    Eintragen(router, kontext, "POST", "projekte_anzeigen_detail.php", Detail);
    Eintragen(router, kontext, "POST", "projekte_bearbeiter_loeschen.php", SperreFreigeben);
    Geprueft(router, kontext, "projekte_speichern.php",
             "Das Projekt konnte nicht gespeichert werden.", Speichern);
    Geprueft(router, kontext, "projekte_abschliessen_bestellung.php",
             "Die Bestellung konnte nicht ausgeführt werden.", Bestellen);
}

} // namespace ProjektKopf
