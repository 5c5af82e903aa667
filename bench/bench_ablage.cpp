// Benchmark of the position clipboard and the multi-entry on a large project of the stand-in
// back end: 200 copied positions pasted into a project of 500, and a multi-entry of 50 lines,
// each with the price requests it sent and the client's own time per inserted row beside the
// server's answers to the same requests. Prints its figures; asserts nothing about time.
//
//   bench_ablage [N]   the project's positions (default 500)

#include "Anmeldung.h"
#include "Messung.h"
#include "Programmordner.h"
#include "backend/BackendProzess.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/ClipBoardForm.h"
#include "projects/Positionen.h"
#include "projects/Positionspreis.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormPositionenMulti.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Projekt = 9000;
constexpr int Kopiert = 200;
constexpr int Zeilen = 50;
const QString PreisSkript = "/programm/funktionen_xml/artikel/artikel_preisberechnen.php";

// The server's answer time with the transfer for the price request of each of these rows.
double serverZeit(const QList<int>& zeilen) {
    const TStringGrid& grid = *ProjekteEditForm->PositionenStringGrid;
    QElapsedTimer uhr;
    uhr.start();
    for (int zeile : zeilen)
        DatenModul3->IdHTTP.Post(DatenModul->Webroot + PreisSkript,
                                 PreisFelder(grid, zeile, WerteZeilen(grid, zeile)));
    return ms(uhr);
}

QList<int> bereich(int von, int anzahl) {
    QList<int> zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen << von + i;
    return zeilen;
}

void bericht(const char* was, int zeilen, int anfragen, double gesamt, double server) {
    printf("  %s: %d Zeilen, %d Preisanfragen, %.0f ms; dieselben Anfragen allein %.0f ms; "
           "Anteil des Programms %.2f ms je Zeile\n",
           was, zeilen, anfragen, gesamt, server, (gesamt - server) / zeilen);
}

void messen(int positionen) {
    QTemporaryDir arbeit;
    BackendProzess server;
    if (!ServerStarten(server, arbeit, {"--grossprojekt", QString::number(positionen)}))
        return;
    TProgrammOrdner ordner;
    ordner.Erzeugen();
    Anmelden(server);
    printf("Projekt mit %d Positionen\n", positionen);

    ProjekteEditForm->ProjektID = Projekt;
    ProjekteEditForm->Modus = 0;
    ImFenster(ProjekteEditForm, [&] {
        TStringGrid& grid = *ProjekteEditForm->PositionenStringGrid;
        grid.SetSelection(30, 1, 38, Kopiert);
        ProjekteEditForm->KopierenButton->click();
        const int ziel = positionen / 2;
        ProjekteEditForm->AktuelleZeile = ziel;
        qint64 marke = server.LetzteProtokollId();
        QElapsedTimer uhr;
        uhr.start();
        ProjekteEditForm->EinfuegenButton->click();
        const double einfuegen = ms(uhr);
        const int anfragen = Anfragen(server, marke).value("artikel_preisberechnen.php");
        bericht("Einfügen", Kopiert, anfragen, einfuegen, serverZeit(bereich(ziel, Kopiert)));

        // A multi-entry of the article of the first row, one line per quantity.
        auto* multi = ProjekteEditFormPositionenMulti;
        ProjekteEditForm->AktuelleZeile = 1;
        double eingabe = 0;
        int multiAnfragen = 0;
        ImFenster(multi, [&] {
            multi->ArticleId = grid.Cells(TPosition::ArtikelID, 1);
            multi->PriceKind = grid.Cells(TPosition::Typ, 1);
            multi->PropertyListCode = grid.Cells(TPosition::Eigenschaften, 1);
            multi->ArticleNumber = grid.Cells(TPosition::Artikelnummer, 1);
            multi->MassStringGrid->SetEnabled(true);
            for (int zeile = 1; zeile <= Zeilen; ++zeile)
                multi->MassStringGrid->SetCells(0, zeile, QString::number(zeile) + ",00");
            marke = server.LetzteProtokollId();
            uhr.restart();
            multi->OKButton->click();
            eingabe = ms(uhr);
            multiAnfragen = Anfragen(server, marke).value("artikel_preisberechnen.php");
        });
        ProjekteEditForm->MultiBitBtn->click();
        QList<int> neu = bereich(1, Zeilen);
        neu.prepend(1);
        bericht("Multi-Eingabe", Zeilen, multiAnfragen, eingabe, serverZeit(neu));
        int belegt = 0;
        while (IstBenutzt(grid, belegt + 1))
            ++belegt;
        uhr.restart();
        for (int i = 0; i < 10; ++i)
            ProjekteEditForm->PositionenNeuBerechnen();
        const double rechnen = ms(uhr) / 10;
        uhr.restart();
        for (int i = 0; i < 10; ++i)
            PositionenRechnen(grid);
        printf("  Tabelle danach: %d Positionen; eine Neuberechnung %.2f ms (Rechnen allein %.2f "
               "ms)\n",
               belegt, rechnen, ms(uhr) / 10);
        ProjekteEditForm->Close();
    });
    ProjekteEditForm->ShowModal();
    server.Stop();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    messen(argc > 1 ? atoi(argv[1]) : 500);
    return 0;
}
