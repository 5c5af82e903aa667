#include "backend/demo/Demodaten.h"

#include "backend/demo/Adressdemo.h"
#include "backend/demo/ArtikelDemodaten.h"
#include "backend/demo/Katalogdemo.h"
#include "backend/demo/Projektdemo.h"
#include "backend/demo/Testprojekte.h"
#include "backend/demo/Vorlagen.h"
#include "backend/kern/Entitaeten.h"
#include "backend/kern/Passwort.h"
#include "backend/speicher/Dateiablage.h"
#include "backend/speicher/Datenbank.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

struct TDemokunde {
    std::string Nummer;
    std::string Anschrift; // lines joined by CR LF
};

// "10001" is the demo customer, "10002" a second firm to prove scoping, "10003" a customer
// without projects and addresses.
const std::vector<TDemokunde> demokunden{
    {"10001", "Müller & Söhne Rollladenbau GmbH\r\nz. Hd. Herrn Jens Müller\r\n"
              "Industriestraße 14\r\n33602 Bielefeld"},
    {"10002", "Fensterbau Krüger KG\r\nAm Hafen 3\r\n28195 Bremen"},
    {"10003", "Schreinerei Öztürk\r\nLindenweg 5\r\n80331 München"},
};

std::string PasswortFuer(const std::string& nummer, const std::vector<TZugang>& vorgegeben) {
    const auto treffer = std::find_if(vorgegeben.begin(), vorgegeben.end(),
                                      [&](const TZugang& z) { return z.Nummer == nummer; });
    return treffer != vorgegeben.end() ? treffer->Passwort : Passwort::Zufall(16);
}

void KundeAnlegen(TDatenbank& db, const TZugang& zugang, const std::string& anschrift) {
    const std::string salz = Passwort::NeuesSalz();
    auto anweisung = db.Vorbereiten(
        "INSERT INTO kunden (nummer, pw_salz, pw_hash, anschrift) VALUES (?, ?, ?, ?)");
    anweisung.Binden(1, zugang.Nummer)
        .Binden(2, salz)
        .Binden(3, Passwort::Hash(zugang.Passwort, salz))
        .Binden(4, Entitaeten::Kodieren(anschrift));
    anweisung.Ausfuehren();
}

std::vector<TZugang> KundenAnlegen(TDatenbank& db, const std::vector<TZugang>& vorgegeben) {
    std::vector<TZugang> zugaenge;
    for (const auto& kunde : demokunden) {
        zugaenge.push_back({kunde.Nummer, PasswortFuer(kunde.Nummer, vorgegeben)});
        KundeAnlegen(db, zugaenge.back(), kunde.Anschrift);
    }
    for (const auto& zugang : vorgegeben) {
        const bool bekannt = std::any_of(zugaenge.begin(), zugaenge.end(), [&](const TZugang& z) {
            return z.Nummer == zugang.Nummer;
        });
        if (!bekannt) {
            zugaenge.push_back(zugang);
            KundeAnlegen(db, zugang, "");
        }
    }
    return zugaenge;
}

void EinstellungenAnlegen(TDatenbank& db) {
    // "Version" is the data version of the data index. "AKTUELLEPROGRAMMVERSION" is the
    // version of the program file the starter is offered; a program file named at the
    // server's start brings its own.
    auto anweisung = db.Vorbereiten("INSERT INTO einstellungen (schluessel, wert) VALUES (?, ?)");
    for (const auto& [schluessel, wert] :
         {std::pair{"Version", "3"}, std::pair{"AKTUELLEPROGRAMMVERSION", "1"}}) {
        anweisung.Binden(1, schluessel).Binden(2, wert);
        anweisung.Ausfuehren();
        anweisung.Zuruecksetzen();
    }
}

// Three messages, each a title line and a paragraph; the script sends the newest first.
const std::vector<std::string> neuigkeiten{
    "Betriebsferien zum Jahreswechsel\r\n"
    "Unser Lager ist vom 24.12. bis zum 01.01. geschlossen. Bestellungen, die bis zum 18.12. "
    "bei uns eingehen, liefern wir noch vor den Feiertagen aus. Über das Programm können Sie "
    "wie gewohnt jederzeit Angebote erstellen und bestellen.",
    "Neue Kataloge von Sonnix und Motora\r\n"
    "Im Bereich „Kataloge“ finden Sie die neuen Ausgaben für Markisen, Raffstores und "
    "Funkmotoren. Führen Sie dazu unter „Einstellungen“ ein Daten-Update aus, falls das "
    "Programm Sie nicht selbst dazu auffordert.",
    "Preisänderung zum 1. Januar\r\n"
    "Zum 1. Januar ändern sich die Preise für Aluminium-Rollladenpanzer um 2,5 %. "
    "Gurtwickler bleiben bei 12,90 € netto, Funkhandsender kosten künftig 39,00 € netto. "
    "Angebote, die Sie bis zum 31.12. erstellen, behalten ihre Preise bis Ende Februar.\r\n"
    "Bei Fragen erreichen Sie unseren Außendienst werktags von 7:30 bis 16:30 Uhr.",
};

void NeuigkeitenAnlegen(TDatenbank& db) {
    auto anweisung = db.Vorbereiten("INSERT INTO neuigkeiten (text) VALUES (?)");
    for (const auto& text : neuigkeiten) {
        anweisung.Binden(1, text);
        anweisung.Ausfuehren();
        anweisung.Zuruecksetzen();
    }
}

void DateienAnlegen(TDatenbank& db) {
    TDateiablage ablage(db);
    ablage.Speichern("/update/angebot.fr3", Vorlagen::Angebot(), "application/octet-stream");
    ablage.Speichern("/update/bestellung.fr3", Vorlagen::Bestellung(), "application/octet-stream");
    // The catalogue and brochure files come with their manufacturers; the starter's program
    // file "/update/tablino.exe" is the one named at the server's start.
}

} // namespace

namespace Demodaten {

std::vector<TZugang> Anlegen(TDatenbank& db, const std::vector<TZugang>& vorgegeben,
                             const TDemoumfang& umfang) {
    auto zugaenge = KundenAnlegen(db, vorgegeben);
    Adressdemo::Anlegen(db);
    EinstellungenAnlegen(db);
    DateienAnlegen(db);
    NeuigkeitenAnlegen(db);
    Katalogdemo::Anlegen(db);
    ArtikelDemodaten::Anlegen(db);
    Projektdemo::Anlegen(db);
    // The fixtures' fixed ids come before the bulk projects, which then follow them.
    if (umfang.Grossprojekt > 0)
        Testprojekte::GrossprojektAnlegen(db, umfang.Grossprojekt);
    if (!umfang.Testkennung.empty())
        Testprojekte::Anlegen(db, umfang.Testkennung);
    Projektdemo::Massendaten(db, "10001", umfang.Massendaten);
    return zugaenge;
}

} // namespace Demodaten
