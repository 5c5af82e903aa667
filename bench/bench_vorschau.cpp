// Benchmark of the print preview on a long quote of the stand-in back end (default 500
// positions) through the real windows: the editor opens the project, its page
// "Druckvorschau" shows the preview; measured are the time from choosing the page until the
// first page stands (print data from the position table, template loaded, every page laid
// out twice for [TotalPages#], first page painted), the time to write the whole PDF and the
// memory the process needs meanwhile. Prints its figures; asserts nothing about time. Run it
// on two cores with `taskset -c 0,1`.
//
//   bench_vorschau [N]

#include "Anmeldung.h"
#include "Messung.h"
#include "Programmordner.h"
#include "backend/BackendProzess.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormDruckvorschauFastReport.h"
#include "report/BerichtVorschau.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int Projekt = 9000;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int anzahl = argc > 1 ? atoi(argv[1]) : 500;

    QTemporaryDir arbeit;
    BackendProzess server;
    if (!ServerStarten(server, arbeit, {"--grossprojekt", QString::number(anzahl)}))
        return 1;
    TProgrammOrdner ordner;
    ordner.Erzeugen();
    Anmelden(server);
    QDir().mkpath(DatenModul->VorlagenPfad);
    {
        QFile vorlage(DatenModul->VorlagenPfad + "/angebot.fr3");
        const QString text =
            DatenModul3->IdHTTPOpen.Get(DatenModul->Webroot + "/update/angebot.fr3").Text();
        if (!vorlage.open(QIODevice::WriteOnly) || vorlage.write(text.toUtf8()) <= 0) {
            fprintf(stderr, "Vorlage nicht erhalten\n");
            return 1;
        }
    }
    Dialoge::TestBetrieb(true);
    const QString pdf = arbeit.filePath("angebot");

    double ersteSeiteMs = 0, pdfMs = 0;
    long speicherVorher = 0, speicherVorschau = 0, speicherPdf = 0;
    qsizetype seiten = 0, zeilen = 0;
    QElapsedTimer uhr;
    ProjekteEditForm->ProjektID = Projekt;
    ProjekteEditForm->Modus = 0;
    ImFenster(ProjekteEditForm, [&] {
        TProjekteEditFormDruckvorschauFastReport* vorschau =
            ProjekteEditFormDruckvorschauFastReport;
        ImFenster(vorschau, [&] {
            vorschau->frxPreview1->viewport()->repaint();
            ersteSeiteMs = ms(uhr);
            speicherVorschau = ResidentKiB();
            seiten = vorschau->Seiten.size();
            zeilen = vorschau->Druckdaten.Artikel.Anzahl();
            Dialoge::NaechsterDateiname(pdf);
            uhr.restart();
            vorschau->PDFSpeichernButton->click();
            pdfMs = ms(uhr);
            speicherPdf = ResidentKiB();
            vorschau->Close();
        });
        QListWidget* liste = ProjekteEditForm->ProjekteListBox;
        speicherVorher = ResidentKiB();
        uhr.start();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(3)).center());
        ProjekteEditForm->Close();
    });
    ProjekteEditForm->ShowModal();

    printf("Positionen:                      %d (%lld gedruckte Zeilen)\n", anzahl,
           static_cast<long long>(zeilen));
    printf("Seiten:                          %lld\n", static_cast<long long>(seiten));
    printf("Erste Seite in der Vorschau:     %.1f ms (ab der Wahl der Seite)\n", ersteSeiteMs);
    printf("PDF geschrieben:                 %.1f ms (%lld KiB)\n", pdfMs,
           static_cast<long long>(QFileInfo(pdf + ".pdf").size() / 1024));
    printf("Speicher vor der Vorschau:       %ld KiB\n", speicherVorher);
    printf("Speicher mit der Vorschau:       %ld KiB\n", speicherVorschau);
    printf("Speicher nach dem PDF:           %ld KiB\n", speicherPdf);
    printf("Höchster Speicher des Prozesses: %ld KiB\n", SpitzeKiB());
    const QByteArray name = QByteArray::number(anzahl) + " Positionen: Druckvorschau im Editor, ";
    Tabellenzeile(name + "erste Seite", ersteSeiteMs, 0, "-");
    Tabellenzeile(name + "PDF-Export", pdfMs, 0, "-");
    server.Stop();
    return 0;
}
