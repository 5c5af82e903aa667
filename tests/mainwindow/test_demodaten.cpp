// The main window against the stand-in back end's own scripts and demo data, without any
// canned answer: the first start with its data update, opening a catalogue, and the
// project list with create, delete and release.

#include "Hauptfenster.h"

#include "frame/DatenModul.h"
#include "mainwindow/JpegBild.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ProjekteErstellenForm.h"
#include "platform/IniDatei.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/DrawGrid.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Shell.h"
#include "platform/gui/StringGrid.h"
#include "projects/ProjekteEditForm.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

// Compared exactly against each shown dialog's text.
const QString updateErfolg = "Das Software wurde erfolgreich aktualisiert !";

// Scans every dialog shown so far; it serves as the wait condition after start-up.
bool erfolgGemeldet() {
    for (const auto& box : Dialoge::Gezeigt()) {
        if (box.Text == updateErfolg)
            return true;
    }
    return false;
}

// Clicks the middle of column 5 in a grid row; zeile counts the fixed rows, so they are subtracted
// to get the model row.
void zeileAnklicken(int zeile) {
    auto* grid = MainForm->ProjekteStringGrid;
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - grid->FixedRows(), 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
}

} // namespace

// Each test builds its own world from scratch and repeats the first start, so the tests do not
// depend on one another.
class TestDemodaten : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    // Folder of the certificates made once in initTestCase and handed to every world.
    QString zertifikate;

    // A first start on a fresh workstation, the offered update accepted.
    void ersterStart(THauptfenster& welt) {
        // An empty scenario means only the back end's own scripts answer; on failure the server's
        // message is printed.
        QVERIFY2(welt.ServerStarten(TSzenario()), qPrintable(welt.Server.Meldung()));
        welt.Einstellungen();
        // The answer is queued before start-up so that the update offer gets "Ja".
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        QVERIFY(welt.Starten());
        // Waits up to 60000 ms for the success dialog.
        QVERIFY(THauptfenster::Warten(erfolgGemeldet, 60000));
    }

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        // The CA file is exported through SSL_CERT_FILE before any world starts.
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    // The first start: no data index, so the update is offered; it fetches the index, every
    // preview it names, the templates and the news, and records the data version.
    void ersterStartMitUpdate() {
        THauptfenster welt(zertifikate);
        ersterStart(welt);
        // Two dialogs: the update offer and the success report.
        QCOMPARE(Dialoge::Gezeigt().size(), 2);

        const QStringList pfade = welt.Pfade();
        // Login, project list and index come first, templates and news come last; every request in
        // between is treated as a preview.
        QCOMPARE(pfade.mid(0, 3), QStringList({Pfad::Login, Pfad::Projekte, Pfad::Datenindex}));
        QCOMPARE(pfade.mid(pfade.size() - 3),
                 QStringList({"/update/angebot.fr3", "/update/bestellung.fr3", Pfad::Neuigkeiten}));
        const QStringList vorschauen = pfade.mid(3, pfade.size() - 6);

        const TIniDatei index(welt.Ordner.Pfad() + "Cache/software.ini");
        int erwartet = 0;
        // For each kind and each of the first three makers, items 1, 2, … are walked until one has
        // no BILD. Each picture must be the next preview requested, so previews follow index
        // order, and its cached JPEG must decode.
        for (const QString art : {"KATALOG", "PROSPEKT"}) {
            for (int n = 1; n <= 3; ++n) {
                const QString schluessel =
                    index.ReadString("BUECHER", "BUCH" + QString::number(n), "");
                QVERIFY(!schluessel.isEmpty());
                for (int i = 1;
                     !index.ReadString(art + schluessel + QString::number(i), "BILD", "").isEmpty();
                     ++i) {
                    const QString bild =
                        index.ReadString(art + schluessel + QString::number(i), "BILD", "");
                    QCOMPARE(vorschauen.value(erwartet), "/" + bild);
                    ++erwartet;
                    const QString datei = QString("Cache/%1%2%3.jpg")
                                              .arg(art == "KATALOG" ? "Katalog" : "Prospekt")
                                              .arg(schluessel)
                                              .arg(i);
                    QVERIFY2(!JpegLesen(welt.Lesen(datei), datei).isNull(), qPrintable(datei));
                }
            }
        }
        // The index must name at least six previews, and no preview request may go beyond those
        // counted.
        QVERIFY(erwartet >= 6);
        QCOMPARE(vorschauen.size(), erwartet);

        // The data version from the index must be copied into the workstation's settings file.
        const int version = index.ReadInteger("Einstellungen", "Version", 1);
        QCOMPARE(TIniDatei(welt.Ordner.Pfad() + "KavrionTabLino.ini")
                     .ReadInteger("Einstellungen", "Version", -1),
                 version);
        QVERIFY(welt.Lesen("Vorlagen/angebot.fr3").size() > 100);
        QVERIFY(welt.Lesen("Vorlagen/bestellung.fr3").size() > 100);
        QVERIFY(!MainForm->NeuigkeitenMemo->toPlainText().isEmpty());
        QCOMPARE(MainForm->HerstellerComboBox->count(), 3);
        QCOMPARE(MainForm->BuchCheckListBox->count(), 0); // filled at the next start only
        // The first maker listed in BUECHER is selected after the update.
        QCOMPARE(MainForm->AktuellerHersteller, index.ReadString("BUECHER", "BUCH1", ""));
        QVERIFY(!MainForm->KatalogBilder[1].isNull());
        QVERIFY(MainForm->UpdateButton->isEnabled());
    }

    // After the update a catalogue opens: its PDF is fetched once and handed to the desktop;
    // the second double click opens the cached copy.
    void katalogOeffnen() {
        THauptfenster welt(zertifikate);
        ersterStart(welt);
        MainForm->PageControl1->setCurrentIndex(1);
        welt.Markieren();
        auto* grid = MainForm->KatalogDrawGrid;
        const QRect zelle = grid->visualRect(grid->model()->index(0, 1));
        // Two double clicks on row 0, column 1; the file expected below is item 2, so that cell
        // stands for item 2.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());

        const QString schluessel = MainForm->AktuellerHersteller;
        const QString pdf = welt.Ordner.Pfad() + "Cache/Katalog" + schluessel + "2.pdf";
        // Both opens hand over the same cached path.
        QCOMPARE(Shell::Geoeffnet(), QStringList({pdf, pdf}));
        QVERIFY(welt.Lesen("Cache/Katalog" + schluessel + "2.pdf").startsWith("%PDF"));
        QCOMPARE(welt.Protokoll().size(), 2); // PDF and preview, once
        const TIniDatei index(welt.Ordner.Pfad() + "Cache/software.ini");
        // The item's sidecar INI records the version the index gives that item, and the index's
        // default is 1.
        QCOMPARE(TIniDatei(welt.Ordner.Pfad() + "Cache/Katalog" + schluessel + "2.ini")
                     .ReadInteger("GENERAL", "VERSION", -1),
                 index.ReadInteger("KATALOG" + schluessel + "2", "VERSION", 1));
        QCOMPARE(Dialoge::Gezeigt().size(), 2);
    }

    // The demo customer's list pages over several screens; a created project comes first,
    // with its fields, and goes again when deleted; the release is accepted.
    void projekte() {
        THauptfenster welt(zertifikate);
        ersterStart(welt);
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        // More than 30 rows shows the list runs over several screens.
        QVERIFY(grid->RowCount() > 30);
        QVERIFY(!grid->Cells(0, 1).isEmpty());
        QVERIFY(!grid->Cells(3, 1).isEmpty());
        // Remembered so the delete can be checked against it.
        const QString ersteVorher = grid->Cells(0, 1);

        MainForm->SachbearbeiterEdit->setText("Frau Berg");
        auto* dialog = ProjekteErstellenForm;
        ImFenster(dialog, [dialog] {
            dialog->ProjektComboBox->setCurrentIndex(1);
            dialog->KomissionEdit->insert("Neubau & Co");
            // Delivery choice 2 shows up as the text in column 10 below.
            dialog->LieferartComboBox->setCurrentIndex(2);
            dialog->OKButton->click();
        });
        // The new project opens in the editor, editable and held by this workstation.
        QString bearbeiter;
        ImFenster(ProjekteEditForm, [&] {
            QVERIFY(ProjekteEditForm->Bearbeitbar);
            bearbeiter = ProjekteEditForm->BearbeiterEdit->text();
            ProjekteEditForm->ZurueckButton->click();
        });
        MainForm->ProjekteErstellenBitBtn->click();
        // The editor shows this workstation's own editor id.
        QCOMPARE(bearbeiter, DatenModul->Bearbeiterkennung());
        // Columns 4, 7, 9 and 10 hold the kind, commission, clerk and delivery of the project now
        // in row 1.
        QCOMPARE(
            QStringList(
                {grid->Cells(4, 1), grid->Cells(7, 1), grid->Cells(9, 1), grid->Cells(10, 1)}),
            QStringList({"Bestellung", "Neubau & Co", "Frau Berg", "Abholung in Eschenbruegge"}));
        const QString neu = grid->Cells(0, 1);
        QVERIFY(neu != ersteVorher);

        // Selects row 1, the first row under the fixed row, for the delete; the queued "Ja"
        // confirms it.
        zeileAnklicken(1);
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        MainForm->ProjekteLoeschenBitBtn->click();
        QCOMPARE(grid->Cells(0, 1), ersteVorher);

        // Scrolling to row 21 must show filled cells there as well.
        grid->SetTopRow(21);
        QCOMPARE(grid->Cells(0, 21).isEmpty(), false);

        welt.Markieren();
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        MainForm->ProjekteFreigebenButton->click();
        const auto log = welt.Protokoll();
        // The release sends a single request, and the back end answers 200.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].Status, 200);
        QVERIFY(MainForm->ProjekteFreigebenButton->isEnabled());
        // Two dialogs more than after the first start, one for each queued confirmation.
        QCOMPARE(Dialoge::Gezeigt().size(), 4);
    }
};

KT_FENSTER_TEST_MAIN(TestDemodaten)
#include "test_demodaten.moc"
