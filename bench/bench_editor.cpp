// Benchmark of the project editor on large projects of the stand-in back end: opening (head
// and positions), one repriced quantity with the recalculation, and a save, each beside the
// server's own answer time for the same requests, and the memory the editor holds. Prints its
// figures; asserts nothing about time.
//
//   bench_editor [N ...]   projects with N positions each (default 100 500 999)

#include "Anmeldung.h"
#include "Messung.h"
#include "Programmordner.h"
#include "backend/BackendProzess.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "platform/FeldListe.h"
#include "platform/UrlKodierung.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/Positionspreis.h"
#include "projects/ProjekteEditForm.h"
#include "projects/Projektfelder.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Project number handed to the editor on each opening; the server is started with --grossprojekt
// and the position count.
constexpr int Projekt = 9000;
constexpr int Wiederholungen = 8;
const QString Skripte = "/programm/funktionen_xml/projekte/";

// Id, user and editor fields for the head request; both values come from DatenModul, so this only
// works after Anmelden.
TFeldListe kennung() {
    TFeldListe felder;
    felder.Setzen("id", QString::number(Projekt));
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("bearbeiter", DatenModul->Bearbeiterkennung());
    return felder;
}

// The editor shown for the project; the time until its opening is done and the action's.
double oeffnen(const std::function<void()>& aktion) {
    // Started just before ShowModal and read first thing in the callback, so the time covers
    // showing the editor and loading head and positions.
    QElapsedTimer uhr;
    double offen = 0;
    ProjekteEditForm->ProjektID = Projekt;
    ProjekteEditForm->Modus = 0;
    ImFenster(ProjekteEditForm, [&] {
        offen = ms(uhr);
        aktion();
        ProjekteEditForm->Close();
    });
    // Started after ImFenster, so setting up the callback is not timed.
    uhr.start();
    ProjekteEditForm->ShowModal();
    return offen;
}

// Returns without printing when the server does not start. Otherwise it opens the editor
// Wiederholungen times and edits only in the last opening, then replays the captured requests for
// the server's time alone.
void messen(int positionen) {
    QTemporaryDir arbeit;
    BackendProzess server;
    if (!ServerStarten(server, arbeit, {"--grossprojekt", QString::number(positionen)}))
        return;
    TProgrammOrdner ordner;
    ordner.Erzeugen();
    Anmelden(server);
    THttpClient& http = DatenModul3->IdHTTP;
    const QString webroot = DatenModul->Webroot;

    // The baseline is taken after login, so the printed figures show only what the openings add.
    const long speicherAnfang = ResidentKiB();
    QList<double> oeffnungen;
    QList<long> speicher;
    double preisMs = 0, rechnenMs = 0, speichernMs = 0;
    int zeilen = 0;
    TFeldListe preisfelder, kopf, liste;
    for (int i = 0; i < Wiederholungen; ++i) {
        const bool letzte = i == Wiederholungen - 1;
        oeffnungen << oeffnen([&] {
            TStringGrid& grid = *ProjekteEditForm->PositionenStringGrid;
            zeilen = 0;
            // Counts used rows from row 1 up to the first unused one; the count is printed beside
            // the project's position count.
            while (IstBenutzt(grid, zeilen + 1))
                ++zeilen;
            // Earlier openings only count the rows and close at once.
            if (!letzte)
                return;
            // The last article in the table: one edited quantity, priced twice and
            // recalculated, as the finished edit does it.
            int zeile = zeilen;
            // Searches upward from the last used row for an article; it stops at row 1 even if
            // that row is not one.
            while (zeile > 1 && !IstArtikel(grid, zeile))
                --zeile;
            preisfelder = PreisFelder(grid, zeile, WerteZeilen(grid, zeile));
            int menge = 2;
            preisMs = median(Wiederholungen, [&] {
                // The quantity rises on each run (2, 3, 4, ...), so every timed edit sets a
                // changed value.
                grid.SetCells(TPosition::Menge, zeile, QString::number(menge++));
                ProjekteEditForm->PositionenStringGridEditCellDone(TPosition::Menge, zeile);
            });
            rechnenMs = median(Wiederholungen, [] { ProjekteEditForm->PositionenNeuBerechnen(); });
            speichernMs = median(Wiederholungen, [] { ProjekteEditForm->Speichern(); });
            // The fields as the save sent them, for the server's time alone.
            TProjektKopfWerte werte;
            werte.ProjektID = Projekt;
            werte.Benutzer = "10001";
            werte.Dokumentenbezeichnung = ProjekteEditForm->DokumentenbezeichnungEdit->text();
            werte.Datum = ProjekteEditForm->DatumEdit->text();
            werte.Komission = ProjekteEditForm->KomissionEdit->text();
            werte.BetragNetto = ProjekteEditForm->BetragNettoEdit->text();
            // Head and position fields are rebuilt from the editor's state after the saves, for
            // the server-alone replay of the save.
            kopf = KopfFelder(werte);
            liste = PositionsFelder(grid, Projekt, "10001");
        });
        // Taken after each opening has closed, including the last one with its edits and saves.
        speicher << ResidentKiB() - speicherAnfang;
    }

    // The same requests alone: the server's own answer time with the transfer.
    const double kopfServer = median(Wiederholungen, [&] {
        http.Post(webroot + Skripte + "projekte_anzeigen_detail.php", kennung());
    });
    const double listeServer = median(Wiederholungen, [&] {
        // A GET with the id in the encoded address, unlike the POSTs of the other replays.
        http.Get(AdresseKodieren(
            webroot + Skripte + "projekte_positionen_anzeigen.php?id=" + QString::number(Projekt)));
    });
    const double preisServer = median(Wiederholungen, [&] {
        http.Post(webroot + "/programm/funktionen_xml/artikel/artikel_preisberechnen.php",
                  preisfelder);
    });
    const double speichernServer = median(Wiederholungen, [&] {
        // Both save requests are timed together, as one save sends both.
        http.Post(webroot + Skripte + "projekte_speichern.php", kopf);
        http.Post(webroot + Skripte + "projekte_positionen_speichern.php", liste);
    });

    std::sort(oeffnungen.begin(), oeffnungen.end());
    // The median of the sorted openings; with 8 entries index 4 is the upper of the two middle
    // values.
    const double oeffnen = oeffnungen[oeffnungen.size() / 2];
    printf("%d Positionen (%d in der Tabelle)\n", positionen, zeilen);
    printf(
        "  Öffnen: %.1f ms; dieselben zwei Anfragen allein %.1f ms; Anteil des Editors %.1f ms\n",
        oeffnen, kopfServer + listeServer, oeffnen - kopfServer - listeServer);
    printf("  Menge geändert (zwei Preisanfragen, Neuberechnung): %.1f ms; Preisanfragen allein "
           "%.1f ms; Anteil des Editors %.1f ms (eine Neuberechnung allein %.2f ms)\n",
           preisMs, 2 * preisServer, preisMs - 2 * preisServer, rechnenMs);
    printf("  Speichern (%d Felder): %.1f ms; dieselben Anfragen allein %.1f ms (Faktor %.2f)\n",
           liste.Count() + kopf.Count(), speichernMs, speichernServer,
           speichernServer > 0 ? speichernMs / speichernServer : 0.0);
    printf("  Speicher (RSS) über dem Anfang nach jeder Öffnung:");
    for (long kib : speicher)
        printf(" %ld", kib);
    printf(" KiB\n");
    const QByteArray name = QByteArray::number(positionen) + " Positionen: ";
    // Each row is set beside the server-alone time for the same requests.
    Tabellenzeile(name + "Öffnen im Editor", oeffnen, kopfServer + listeServer, "Server");
    Tabellenzeile(name + "Menge neu bepreist", preisMs, 2 * preisServer, "Server");
    Tabellenzeile(name + "Speichern", speichernMs, speichernServer, "Server");
    server.Stop();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Each size given on the command line becomes a project with that many positions; atoi gives 0
    // for a non-number.
    QList<int> groessen;
    for (int i = 1; i < argc; ++i)
        groessen << atoi(argv[i]);
    if (groessen.isEmpty())
        groessen = {100, 500, 999};
    for (int n : groessen)
        messen(n);
    return 0;
}
