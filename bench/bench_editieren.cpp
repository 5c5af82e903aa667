// Benchmark of editing a large project of the stand-in back end: an article number with one
// match typed into the free row below the last position (lookup, detail, pricing,
// recalculation) and 100 quantities pasted over the table, each beside the server's own
// answer time for the same requests. Prints its figures; asserts nothing about time.
//
//   bench_editieren [N]   a project with N positions (default 500)

#include "Anmeldung.h"
#include "Messung.h"
#include "Programmordner.h"
#include "backend/BackendProzess.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "platform/FeldListe.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/Positionsdetail.h"
#include "projects/Positionspreis.h"
#include "projects/ProjekteEditForm.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Project number handed to the editor before it is shown; the server is started with
// --grossprojekt and the position count, and the editor opens this number.
constexpr int Projekt = 9000;
// Number of typed article numbers, and the number of replays whose median gives the server's time
// alone.
constexpr int Wiederholungen = 8;
// Number of pasted quantities and of rows counted from row 1; also the divisor for the editor's
// share per row.
constexpr int Eingefuegt = 100;
// Path under the webroot of the article scripts, which both the lookup and the pricing request
// use.
const QString Artikel = "/programm/funktionen_xml/artikel/";

// The Id of the server's last protocol line, or 0 when the protocol is empty; it is taken right
// before a measured action so that Anfragen(server, nach) counts only that action's requests.
qint64 letzteId(const BackendProzess& server) {
    const auto zeilen = server.Protokoll();
    return zeilen.isEmpty() ? 0 : zeilen.last().Id;
}

// Returns without printing when the server does not start. Otherwise it logs in, measures inside
// the modal editor, then replays the same requests over the editor's own HTTP client to get the
// server's share.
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

    QList<double> tippen, einfuegen;
    int artikelzeilen = 0, preisanfragen = 0;
    // Each typed round overwrites these counts, so only the last round's requests are printed.
    QMap<QString, int> tippAnfragen;
    // Read from the typed row before that row is emptied again; the pricing replay below uses
    // them.
    TFeldListe preisfelder;
    ProjekteEditForm->ProjektID = Projekt;
    ProjekteEditForm->Modus = 0;
    // The callback is given before ShowModal below and ends with Close, which lets ShowModal
    // return.
    ImFenster(ProjekteEditForm, [&] {
        TStringGrid& grid = *ProjekteEditForm->PositionenStringGrid;
        for (int i = 0; i < Wiederholungen; ++i) {
            // ZB100 typed into the row below the last position; the row is emptied again.
            const int zeile = LetzteBenutzteZeile(grid) + 1;
            grid.SetCells(TPosition::Matchcode, zeile, "ZB100");
            ProjekteEditForm->AktuelleZeile = zeile;
            const qint64 nach = letzteId(server);
            QElapsedTimer uhr;
            uhr.start();
            // The cell is set and the edit-done handler is called directly, without real key
            // input, so the timer covers only the handler's work.
            ProjekteEditForm->PositionenStringGridEditCellDone(TPosition::Matchcode, zeile);
            tippen << ms(uhr);
            tippAnfragen = Anfragen(server, nach);
            // Read before ZeilenLeeren, which discards the row's values.
            preisfelder = PreisFelder(grid, zeile, WerteZeilen(grid, zeile));
            grid.ZeilenLeeren(zeile);
            // Outside the timer: the emptied row and recalculated totals make the next round find
            // the same last used row.
            ProjekteEditForm->PositionenNeuBerechnen();
        }
        // 100 quantities pasted from the first row on.
        QStringList mengen;
        for (int i = 0; i < Eingefuegt; ++i)
            mengen << QString::number(2 + i % 5);
        artikelzeilen = 0;
        for (int zeile = 1; zeile <= Eingefuegt; ++zeile) {
            // Only article rows with an editable quantity are counted; they are printed beside the
            // price requests the paste caused.
            if (IstArtikel(grid, zeile) && !grid.ReadOnly(TPosition::Menge, zeile))
                ++artikelzeilen;
        }
        for (int i = 0; i < 3; ++i) {
            // One quantity per CRLF-ended line, including the last.
            QApplication::clipboard()->setText(mengen.join("\r\n") + "\r\n");
            grid.SetRow(1);
            grid.SetCol(TPosition::Menge);
            const qint64 nach = letzteId(server);
            QElapsedTimer uhr;
            uhr.start();
            grid.ZwischenablageEinfuegen();
            einfuegen << ms(uhr);
            // value() gives 0 when no pricing request was sent; only the last of the three pastes
            // is kept.
            preisanfragen = Anfragen(server, nach).value("artikel_preisberechnen.php");
            // Rotating by one gives every row a new value on each paste, e.g. row 1 goes 2, 3, 4.
            std::rotate(mengen.begin(), mengen.begin() + 1, mengen.end());
        }
        ProjekteEditForm->Close();
    });
    ProjekteEditForm->ShowModal();

    // The same requests alone.
    TFeldListe liste, detail;
    liste.Setzen("benutzer", DatenModul->Benutzer);
    liste.Setzen("feld", "Artikelnummer/Beschreibung");
    liste.Setzen("begriff", "ZB100");
    liste.Setzen("limit", "0,5");
    detail.Setzen("id", preisfelder.Wert("id"));
    const double preisServer = median(Wiederholungen, [&] {
        http.Post(webroot + Artikel + "artikel_preisberechnen.php", preisfelder);
    });
    // The lookup, the detail and the pricing are sent one after another, matching what a typed
    // number triggers.
    const double tippServer = median(Wiederholungen, [&] {
        http.Post(webroot + Artikel + "artikel_anzeigen.php", liste);
        http.Post(webroot + "/programm/funktionen_xml/projekte/"
                            "projekte_positionen_anzeigen_detail.php",
                  detail);
        http.Post(webroot + Artikel + "artikel_preisberechnen.php", preisfelder);
    });

    const double getippt = median(tippen);
    const double eingefuegtMs = median(einfuegen);
    printf("%d Positionen\n", positionen);
    printf("  Artikelnummer getippt (ein Treffer): %.1f ms; dieselben Anfragen allein %.1f ms; "
           "Anteil des Editors %.1f ms; Anfragen:",
           getippt, tippServer, getippt - tippServer);
    for (auto it = tippAnfragen.cbegin(); it != tippAnfragen.cend(); ++it)
        printf(" %s %d", qPrintable(it.key()), it.value());
    printf("\n");
    printf("  %d Mengen eingefügt (%d Artikelzeilen): %.1f ms, %d Preisanfragen (allein je "
           "%.2f ms); Anteil des Editors je Zeile %.2f ms\n",
           Eingefuegt, artikelzeilen, eingefuegtMs, preisanfragen, preisServer,
           (eingefuegtMs - preisanfragen * preisServer) / Eingefuegt);
    server.Stop();
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is built so that the offscreen platform is the one loaded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // atoi turns a non-numeric argument into 0.
    messen(argc > 1 ? atoi(argv[1]) : 500);
    return 0;
}
