// Benchmark of the report engine on a long quote (default 500 positions) with the template
// the stand-in back end ships: time until the preview shows the first page (template
// loaded, every page laid out twice for [TotalPages#], first page painted), time to write
// the whole PDF, and the memory the process needed at its peak. Prints its figures;
// asserts nothing about time. Run it on two cores with `taskset -c 0,1`.

#include "Berichtshilfe.h"
#include "Messung.h"

#include "report/Aufbereitung.h"
#include "report/BerichtVorschau.h"
#include "report/PdfExport.h"
#include "report/Vorlage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const int anzahl = argc > 1 ? atoi(argv[1]) : 500;

    QTemporaryDir arbeit;
    BackendProzess server;
    if (!ServerStarten(server, arbeit, {}))
        return 1;
    const QString vorlage = arbeit.filePath("angebot.fr3");
    if (!Berichtshilfe::Schreiben(vorlage,
                                  Berichtshilfe::VorlageVomServer(server, "angebot.fr3"))) {
        fprintf(stderr, "Vorlage nicht erhalten\n");
        return 1;
    }
    const TDatenmenge kopf = Berichtshilfe::Kopf({{"RgAnschrift", "Muster GmbH\rHauptstraße 1"},
                                                  {"Dokumenttyp", "Angebot"},
                                                  {"SummeEUR", "61.725,00"}});
    const TDatenmenge positionen = Berichtshilfe::Positionen(anzahl);

    // The preview window's size as designed, shown before the report is prepared.
    TBerichtVorschau vorschau;
    vorschau.resize(1273, 602);
    vorschau.show();
    QCoreApplication::processEvents();
    const long speicherVorher = ResidentKiB();

    QElapsedTimer uhr;
    uhr.start();
    const TSeiten seiten = Bericht::Aufbereiten(Bericht::VorlageLaden(vorlage), {kopf, positionen});
    const double aufbereitetMs = uhr.nsecsElapsed() / 1e6;
    vorschau.Anzeigen(seiten);
    vorschau.viewport()->repaint();
    const double ersteSeiteMs = uhr.nsecsElapsed() / 1e6;
    const long speicherModell = ResidentKiB();

    uhr.restart();
    const QString pdf = arbeit.filePath("angebot.pdf");
    Bericht::PdfSchreiben(seiten, pdf);
    const double pdfMs = uhr.nsecsElapsed() / 1e6;

    int laeufe = 0;
    double summeMs = 0;
    for (; laeufe < 5; ++laeufe) {
        uhr.restart();
        Bericht::Aufbereiten(Bericht::VorlageLaden(vorlage), {kopf, positionen});
        summeMs += uhr.nsecsElapsed() / 1e6;
    }

    printf("Positionen:                      %d\n", anzahl);
    printf("Seiten:                          %lld\n", static_cast<long long>(seiten.size()));
    printf("Aufbereitet (erster Lauf):       %.1f ms\n", aufbereitetMs);
    printf("Erste Seite in der Vorschau:     %.1f ms\n", ersteSeiteMs);
    printf("Aufbereitet (Mittel weiterer %d): %.1f ms\n", laeufe, summeMs / laeufe);
    printf("PDF geschrieben:                 %.1f ms (%lld KiB)\n", pdfMs,
           static_cast<long long>(QFileInfo(pdf).size() / 1024));
    printf("Speicher vor dem Bericht:        %ld KiB\n", speicherVorher);
    printf("Speicher mit dem Seitenmodell:   %ld KiB\n", speicherModell);
    printf("Speicher nach dem PDF:           %ld KiB\n", ResidentKiB());
    printf("Höchster Speicher des Prozesses: %ld KiB\n", SpitzeKiB());
    const QByteArray name = QByteArray::number(anzahl) + " Positionen: ";
    Tabellenzeile(name + "Vorschau bis zur ersten Seite", ersteSeiteMs, 0, "-");
    Tabellenzeile(name + "PDF-Export", pdfMs, 0, "-");
    return 0;
}
