// Benchmark of the paged project list with 100,000 projects on the stand-in back end:
// requests per page change, memory of the grid, and what a page change costs the client
// beside the server's own answer time. Prints its figures; asserts nothing about time.

#include "Messung.h"
#include "Programmordner.h"
#include "backend/BackendProzess.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/StringGrid.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QtTest>

#include <cstdio>

namespace {

// List script whose requests are counted and replayed alone.
const QString listenPfad = "/programm/funktionen_xml/projekte/projekte_anzeigen.php";

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    // Project count for --massendaten; atoi gives 0 for a non-number.
    const int anzahl = argc > 1 ? atoi(argv[1]) : 100000;

    QTemporaryDir arbeit;
    BackendProzess server;
    if (!ServerStarten(server, arbeit, {"--massendaten", QString::number(anzahl)}))
        return 1;

    // The real start: automatic login, start-up sequence, first load of the list.
    TProgrammOrdner ordner;
    // A user and AutoLogin in the ini let MainForm log in by itself, as on a real start.
    ordner.IniSchreiben("[Einstellungen]\r\nWebroot=" + server.Webroot().toUtf8() +
                        "\r\nBenutzer=10001\r\nPasswort=pw\r\nAutoLogin=1\r\n");
    // The Cache folder is made before Erzeugen.
    QDir(ordner.Pfad()).mkdir("Cache");
    ordner.Erzeugen();
    MainForm->resize(1200, 800);
    MainForm->show();
    QElapsedTimer warten;
    warten.start();
    // Polls events every 50 ms for up to 20 s; the benchmark goes on even if LoginOK never becomes
    // true.
    while (!MainForm->LoginOK && warten.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Twenty more short passes let the start-up sequence settle before anything is measured.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    MainForm->PageControl1->setCurrentIndex(4);
    QCoreApplication::processEvents();
    TStringGrid* grid = MainForm->ProjekteStringGrid;

    const long speicherVorher = ResidentKiB();
    // Protocol position before the timed load, so only that load's list requests are counted.
    qint64 vorher = server.LetzteProtokollId();
    QElapsedTimer uhr;
    uhr.start();
    MainForm->ProjekteLaden(true);
    const double ersteLadungMs = uhr.nsecsElapsed() / 1e6;
    const int ersteAnfragen = Anfragen(server, vorher).value("projekte_anzeigen.php");
    const int zeilen = grid->RowCount();
    // The page size: each step below moves TopRow on by this many rows.
    const int sichtbar = grid->VisibleRowCount();

    // Scroll to the end page by page, as PageDown does.
    vorher = server.LetzteProtokollId();
    int wechsel = 0;
    double summeMs = 0;
    double malenMs = 0;
    QStringList limits;
    uhr.restart();
    // Runs while the last visible row is before the grid's end; each step advances one page,
    // capped at the last row.
    while (grid->TopRow() + sichtbar < zeilen) {
        const int alt = grid->TopRow();
        QElapsedTimer seite;
        seite.start();
        grid->SetTopRow(qMin(alt + sichtbar, zeilen - 1));
        summeMs += seite.nsecsElapsed() / 1e6;
        // Each page is stored as "offset,count" for the replay: PageFirstRow 101 and PageLastRow
        // 150 give "100,49".
        limits << QString("%1,%2")
                      .arg(MainForm->PageFirstRow - 1)
                      .arg(MainForm->PageLastRow - MainForm->PageFirstRow);
        seite.restart();
        // Painting is timed apart from the page change.
        QCoreApplication::processEvents();
        malenMs += seite.nsecsElapsed() / 1e6;
        // Stops when the grid would not move any further.
        if (grid->TopRow() == alt)
            break;
        ++wechsel;
        if (wechsel >= 200)
            break; // enough pages for the figures
    }
    const int seitenAnfragen = Anfragen(server, vorher).value("projekte_anzeigen.php");
    QList<BackendProzess::Protokollzeile> listenanfragen;
    // Only the list requests of the page changes are kept, for CurlMs.
    for (const auto& zeile : server.Protokoll(vorher))
        if (zeile.Pfad.endsWith("projekte_anzeigen.php"))
            listenanfragen << zeile;
    // The last page is shown before the memory is read.
    grid->SetTopRow(zeilen - sichtbar);
    QCoreApplication::processEvents();
    const long speicherNachher = ResidentKiB();

    // The same pages requested alone, without the grid: the server's own answer time
    // (transfer included).
    double serverMs = 0;
    for (const QString& limit : limits) {
        TFeldListe felder;
        felder.Setzen("limit", limit);
        // The replay sends the same ordering fields with each page's limit, without the grid.
        felder.Setzen("order1", "Datum DESC");
        felder.Setzen("order2", ",ID DESC");
        QElapsedTimer t;
        t.start();
        DatenModul3->IdHTTP.Post(server.Webroot() + listenPfad, felder);
        serverMs += t.nsecsElapsed() / 1e6;
    }
    // Average per page; 0 when no page changed.
    serverMs = limits.isEmpty() ? 0 : serverMs / limits.size();
    const double curlMs = CurlMs(server, listenanfragen);

    printf("Projekte: %d (Zeilen im Gitter %d, sichtbar %d)\n", anzahl, zeilen, sichtbar);
    printf("Erste Ladung: %.1f ms, %d Anfrage(n)\n", ersteLadungMs, ersteAnfragen);
    printf("Seitenwechsel: %d, Listenanfragen dabei: %d\n", wechsel, seitenAnfragen);
    // The client's share is the time per page change minus the replayed request alone.
    printf("Je Seitenwechsel: %.2f ms bis die Seite im Gitter steht; dieselbe Anfrage allein: "
           "%.2f ms; Anteil des Clients: %.2f ms; Neuzeichnen danach: %.2f ms\n",
           wechsel ? summeMs / wechsel : 0.0, serverMs,
           wechsel ? summeMs / wechsel - serverMs : 0.0, wechsel ? malenMs / wechsel : 0.0);
    printf("Belegte Zellen im Gitter: %d; Speicher (RSS) vorher %ld KiB, nachher %ld KiB\n",
           grid->BelegteZellen(), speicherVorher, speicherNachher);
    Tabellenzeile("Projektliste: Listenanfrage", serverMs, curlMs, "curl");
    Tabellenzeile("Projektliste: Seitenwechsel, Anteil des Clients",
                  wechsel ? summeMs / wechsel - serverMs : 0.0, serverMs, "Anfrage");
    server.Stop();
    return 0;
}
