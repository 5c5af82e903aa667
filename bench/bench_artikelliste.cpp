// Benchmark of the article window with a large catalogue on the stand-in back end: requests
// per page change and per search, memory of the list, and the requests the detail window
// makes when it opens. Prints its figures; asserts nothing about time.

#include "Anmeldung.h"
#include "Messung.h"
#include "Programmordner.h"
#include "backend/BackendProzess.h"

#include "articles/ArtikelEditForm.h"
#include "articles/ArtikelForm.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/StringGrid.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <cstdio>

namespace {

void warten(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    const int anzahl = argc > 1 ? atoi(argv[1]) : 100000;

    QTemporaryDir arbeit;
    BackendProzess server;
    if (!ServerStarten(server, arbeit, {"--artikelmasse", QString::number(anzahl)}))
        return 1;

    TProgrammOrdner ordner;
    ordner.Erzeugen();
    Anmelden(server);

    ImFenster(ArtikelForm, [&] {
        ArtikelForm->resize(1200, 800);
        warten(300); // the first load after the show
        TStringGrid* grid = ArtikelForm->ArtikelStringGrid;
        const long speicherVorher = ResidentKiB();
        const int zeilen = grid->RowCount();
        const int sichtbar = grid->VisibleRowCount();

        qint64 vorher = server.LetzteProtokollId();
        int wechsel = 0;
        double summeMs = 0;
        while (grid->TopRow() + sichtbar < zeilen && wechsel < 200) {
            const int alt = grid->TopRow();
            QElapsedTimer seite;
            seite.start();
            grid->SetTopRow(qMin(alt + sichtbar, zeilen - 1));
            QCoreApplication::processEvents(); // the page painted
            summeMs += seite.nsecsElapsed() / 1e6;
            if (grid->TopRow() == alt)
                break;
            ++wechsel;
        }
        const int seitenAnfragen = Anfragen(server, vorher).value("artikel_anzeigen.php");
        QList<BackendProzess::Protokollzeile> listenanfragen;
        for (const auto& zeile : server.Protokoll(vorher))
            if (zeile.Pfad.endsWith("artikel_anzeigen.php"))
                listenanfragen << zeile;
        // The same requests alone through the program's client, and by curl.
        const double anfrageMs = KlientMs(DatenModul3->IdHTTP, server, listenanfragen);
        const double curlMs = CurlMs(server, listenanfragen);
        grid->SetTopRow(zeilen - sichtbar); // the end of the list
        QCoreApplication::processEvents();
        const long speicherNachher = ResidentKiB();

        vorher = server.LetzteProtokollId();
        QElapsedTimer suche;
        suche.start();
        ArtikelForm->LoadArticlePage("Artikelnummer/Beschreibung", "%motor%");
        const double sucheMs = suche.nsecsElapsed() / 1e6;
        const int suchAnfragen = Anfragen(server, vorher).value("artikel_anzeigen.php");
        const int treffer = grid->RowCount() - 1;

        // The detail window of the showcase article with options, pictures and attachments.
        vorher = server.LetzteProtokollId();
        ImFenster(ArtikelEditForm, [&] {
            warten(1500); // thumbnails are fetched after the first paint
            ArtikelEditForm->Close();
        });
        ArtikelEditForm->ArticleId = 5;
        ArtikelEditForm->ShowModal();
        const auto detail = Anfragen(server, vorher);

        printf("Artikel: %d weitere (Zeilen in der Liste %d, sichtbar %d)\n", anzahl, zeilen,
               sichtbar);
        printf("Seitenwechsel: %d, Listenanfragen dabei: %d, je Wechsel %.2f ms\n", wechsel,
               seitenAnfragen, wechsel ? summeMs / wechsel : 0.0);
        printf("Suche \"%%motor%%\": %d Anfrage(n), %d Treffer, %.1f ms\n", suchAnfragen, treffer,
               sucheMs);
        printf("Belegte Zellen der Liste: %d; Speicher (RSS) vorher %ld KiB, am Ende %ld KiB\n",
               grid->BelegteZellen(), speicherVorher, speicherNachher);
        printf("Detailfenster öffnen:");
        for (auto it = detail.begin(); it != detail.end(); ++it)
            printf(" %s x%d", qPrintable(it.key()), it.value());
        printf("\n");
        Tabellenzeile("Artikelliste: Listenanfrage", anfrageMs, curlMs, "curl");
        Tabellenzeile("Artikelliste: Seitenwechsel, Anteil des Clients",
                      wechsel ? summeMs / wechsel - anfrageMs : 0.0, anfrageMs, "Anfrage");
        ArtikelForm->Close();
    });
    ArtikelForm->ShowModal();
    server.Stop();
    return 0;
}
