// The catalogue and brochure tabs: previews from the cache, the manufacturer choice, and a
// double click that downloads an item's PDF when needed and hands it to the desktop.

#include "Beschriftungen.h"
#include "Hauptfenster.h"
#include "Testdaten.h"

#include "frame/DatenModul.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/IniDatei.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/DrawGrid.h"
#include "platform/gui/Shell.h"

#include <QComboBox>
#include <QFontInfo>
#include <QDir>
#include <QGuiApplication>
#include <QTabWidget>
#include <QtTest>

namespace {

// A double click on the item's cell, as the user makes it.
void zelleDoppelklicken(TDrawGrid* grid, int item) {
    // Items are numbered from 1 and laid out five to a row, so item 7 lands in row (7-1)/5 = 1,
    // column (7-1)%5 = 1, the second cell of the second row; the click goes to the cell's centre
    // in viewport coordinates.
    const int zeile = (item - 1) / 5;
    const int spalte = (item - 1) % 5;
    const QRect zelle = grid->visualRect(grid->model()->index(zeile, spalte));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
}

// Reads VERSION from the GENERAL section of a file in the program's cache folder; -1 is the
// default passed in, which the doppelklick rows use to mean that no version file exists.
int versionsDatei(const THauptfenster& welt, const QString& name) {
    return TIniDatei(welt.Ordner.Pfad() + "Cache/" + name).ReadInteger("GENERAL", "VERSION", -1);
}

// Two manufacturers under one title.
QByteArray gleicheTitel() {
    // BSonnix and CSonnix both carry the title "Gleich", so the combo box shows two equal entries;
    // Version=3 matches the settings version that starten writes.
    return "[Einstellungen]\r\nVersion=3\r\n[BUECHER]\r\nBUCH1=ARolltec\r\nBUCH1TITEL=Rolltec\r\n"
           "BUCH2=BSonnix\r\nBUCH2TITEL=Gleich\r\nBUCH3=CSonnix\r\nBUCH3TITEL=Gleich\r\n";
}

} // namespace

// Each test builds its own THauptfenster and TSzenario, so no server, cache or window state
// carries over between tests; only the certificate folder is shared.
class TestKatalog : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    // Certificate folder inside the temporary directory, created once in initTestCase and handed
    // to every THauptfenster.
    QString zertifikate;

    // The data index answer must be registered before the server starts, and the cache files must
    // be in place before the program starts so that the previews load at start-up. The later
    // checks expect welt.Protokoll to hold only requests made after the closing Markieren.
    void starten(THauptfenster& welt, TSzenario& szenario, const QByteArray& index,
                 const QMap<QString, QByteArray>& dateien) {
        szenario.Antwort(Pfad::Datenindex, index, Testdaten::IniTyp);
        QVERIFY2(welt.ServerStarten(Testdaten::Dateien(szenario)),
                 qPrintable(welt.Server.Meldung()));
        welt.Einstellungen("Version=3\r\n");
        welt.Ablegen("Cache/software.ini", index);
        for (auto it = dateien.begin(); it != dateien.end(); ++it)
            welt.Ablegen(it.key(), it.value());
        QVERIFY(welt.Starten());
        welt.Markieren();
    }

private slots:
    // Certificates are made once for all tests; SSL_CERT_FILE points OpenSSL at the generated CA
    // so the program accepts the test server.
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    // Every caption of the two tabs shows whole at its place, in the program's Tahoma.
    void beschriftungenGanz() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        // The caption check only holds with the font the layout was made for, so the family is
        // compared first.
        QCOMPARE(QFontInfo(MainForm->font()).family(), QString("Tahoma"));
        // Page 1 is the catalogue tab and page 2 the brochure tab.
        for (const int seite : {1, 2}) {
            MainForm->PageControl1->setCurrentIndex(seite);
            const QStringList fehler = Beschriftungen::NichtGanz(MainForm);
            QVERIFY2(fehler.isEmpty(),
                     qPrintable(MainForm->PageControl1->tabText(seite) + ": " + fehler.join("; ")));
        }
        // Back to the first page, so the form is left as the start-up shows it.
        MainForm->PageControl1->setCurrentIndex(0);
    }

    // With 0 previews one cell (the first missing one) gives 1 row; 4 previews plus the missing
    // fifth fill exactly one row of five; 5 previews plus the sixth need 2 rows.
    void zeilen_data() {
        QTest::addColumn<int>("vorschauen");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("keine") << 0 << 1;
        QTest::newRow("vier") << 4 << 1;
        QTest::newRow("fünf") << 5 << 2;
    }

    // The first missing preview counts as a present one for the row count.
    void zeilen() {
        QFETCH(int, vorschauen);
        QFETCH(int, zeilen);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        QMap<QString, QByteArray> dateien;
        // Previews are numbered from 1; ARolltec is the manufacturer loaded at start.
        for (int i = 1; i <= vorschauen; ++i)
            dateien.insert(QString("Cache/KatalogARolltec%1.jpg").arg(i), Testdaten::Vorschau(i));
        starten(welt, szenario, Testdaten::Datenindex(), dateien);
        QCOMPARE(MainForm->KatalogDrawGrid->RowCount(), zeilen);
        // The brochure grid has one row even though no brochure preview is in the cache.
        QCOMPARE(MainForm->ProspektDrawGrid->RowCount(), 1);
        // Index 6 lies one past the largest count, so every image up to the count is loaded and
        // none beyond it.
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(MainForm->KatalogBilder[i].isNull(), i > vorschauen);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // The last of two equal titles wins, whichever entry was chosen; the second combo box
    // follows the first; choosing the loaded manufacturer again does not reload.
    void herstellerWahl() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario, gleicheTitel(),
                {{"Cache/KatalogCSonnix1.jpg", Testdaten::Vorschau(1)},
                 {"Cache/KatalogARolltec1.jpg", Testdaten::Vorschau(2)}});
        // ARolltec is BUCH1, the first entry, and so loaded at start.
        QCOMPARE(MainForm->AktuellerHersteller, QString("ARolltec"));
        MainForm->PageControl1->setCurrentIndex(1);
        auto* combo2 = MainForm->HerstellerComboBox2;
        // Entry 1 is BSonnix's "Gleich", yet CSonnix gets loaded because the last entry with that
        // title wins.
        QTest::keyClick(combo2, Qt::Key_Down); // the first "Gleich"
        QCOMPARE(MainForm->HerstellerComboBox->currentIndex(), 1);
        QCOMPARE(MainForm->AktuellerHersteller, QString("CSonnix"));
        // The saved index is 2, the CSonnix entry, not the 1 that was chosen.
        QCOMPARE(TIniDatei(welt.Ordner.Pfad() + "KavrionTabLino.ini")
                     .ReadInteger("Einstellungen", "HerstellerIndex", -1),
                 2);
        QVERIFY(!MainForm->KatalogBilder[1].isNull());

        // The same manufacturer again: tables kept although the cache changed.
        QFile::remove(welt.Ordner.Pfad() + "Cache/KatalogCSonnix1.jpg");
        DatenModul->Ini->WriteInteger("Einstellungen", "HerstellerIndex", 9);
        // Entry 2 is CSonnix, the manufacturer already loaded; the image stays, yet the ini holds
        // 2 again.
        QTest::keyClick(combo2, Qt::Key_Down); // the second "Gleich"
        QCOMPARE(MainForm->HerstellerComboBox->currentIndex(), 2);
        QVERIFY(!MainForm->KatalogBilder[1].isNull());
        QCOMPARE(DatenModul->Ini->ReadInteger("Einstellungen", "HerstellerIndex", -1), 2);

        MainForm->PageControl1->setCurrentIndex(2);
        // Key_Home on the first combo box goes back to ARolltec, whose cached preview fills image
        // 1.
        QTest::keyClick(MainForm->HerstellerComboBox, Qt::Key_Home);
        QCOMPARE(MainForm->HerstellerComboBox2->currentIndex(), 0);
        QCOMPARE(MainForm->AktuellerHersteller, QString("ARolltec"));
        QVERIFY(!MainForm->KatalogBilder[1].isNull());
        // Every preview in this test came from the cache; no request reached the server.
        QVERIFY(welt.Protokoll().isEmpty()); // previews come from the cache only
    }

    // A cached brochure preview that is no JPEG ends the reload with the exception display;
    // the catalogue table is not reached, and the key counts as loaded.
    void vorschauKeinJpeg() {
        // Same steps as starten, but without its Markieren, and the check of the shown dialogs
        // follows directly.
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp);
        QVERIFY(welt.ServerStarten(Testdaten::Dateien(szenario)));
        welt.Einstellungen("Version=3\r\n");
        welt.Ablegen("Cache/software.ini", Testdaten::Datenindex());
        welt.Ablegen("Cache/KatalogARolltec1.jpg", Testdaten::Vorschau(1));
        // HTML bytes under a .jpg name.
        welt.Ablegen("Cache/ProspektARolltec1.jpg", "<html>kein Bild</html>");
        QVERIFY(welt.Starten());
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.contains("ProspektARolltec1.jpg"), qPrintable(gezeigt[0].Text));
        QVERIFY2(gezeigt[0].Text.contains("JPEG"), qPrintable(gezeigt[0].Text));
        QCOMPARE(MainForm->AktuellerHersteller, QString("ARolltec"));
        // The catalogue preview in the cache is valid but stays unloaded because the brochure
        // failure ends the reload first.
        QVERIFY(MainForm->KatalogBilder[1].isNull());
        // Activating entry 0 again asks for ARolltec, which counts as loaded, so no reload and no
        // second dialog follow.
        emit MainForm->HerstellerComboBox->activated(0);
        QCOMPARE(Dialoge::Gezeigt().size(), 1);
    }

    void doppelklick_data() {
        QTest::addColumn<bool>("prospekt");
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("pdfVorher");     // empty: no cached PDF
        QTest::addColumn<QByteArray>("versionVorher"); // empty: no version file
        QTest::addColumn<QString>("fehler");           // path answered with 500
        QTest::addColumn<QStringList>("anfragen");
        QTest::addColumn<QByteArray>("pdfNachher");
        QTest::addColumn<int>("versionNachher"); // -1: no version file
        QTest::addColumn<bool>("geoeffnet");

        // PDF first, then preview; that order is the expected request list whenever both are
        // downloaded.
        const QStringList beide = {"/pdf/k-a1.pdf", "/bilder/k-a1.jpg"};
        const QByteArray neu = "%PDF-1.4 neu k-a1";
        const QByteArray v2 = "[GENERAL]\r\nVERSION=2\r\n";
        const QByteArray v3 = "[GENERAL]\r\nVERSION=3\r\n";
        // No cached PDF: both files are downloaded and the version file takes the index's version
        // 3.
        QTest::newRow("PDF fehlt")
            << false << 1 << QByteArray() << QByteArray() << "" << beide << neu << 3 << true;
        // The cached version equals the index's, so nothing is requested and the old copy opens.
        QTest::newRow("aktuell") << false << 1 << QByteArray("alt") << v3 << "" << QStringList()
                                 << QByteArray("alt") << 3 << true;
        QTest::newRow("Version veraltet")
            << false << 1 << QByteArray("alt") << v2 << "" << beide << neu << 3 << true;
        // A version that is not a number counts as outdated.
        QTest::newRow("Version keine Zahl")
            << false << 1 << QByteArray("alt") << QByteArray("[GENERAL]\r\nVERSION=neu\r\n") << ""
            << beide << neu << 3 << true;
        // Item 3 has no URL: nothing is requested, written or opened.
        QTest::newRow("ohne URL") << false << 3 << QByteArray() << QByteArray() << ""
                                  << QStringList() << QByteArray() << -1 << false;
        // Item 4 has no preview path, so only the PDF is fetched; its version is 1.
        QTest::newRow("ohne Vorschaupfad")
            << false << 4 << QByteArray() << QByteArray() << "" << QStringList{"/pdf/k-a4.pdf"}
            << QByteArray("%PDF-1.4 neu k-a4") << 1 << true;
        // Item 5 is a cell with no entry behind it.
        QTest::newRow("leere Zelle") << false << 5 << QByteArray() << QByteArray() << ""
                                     << QStringList() << QByteArray() << -1 << false;
        QTest::newRow("Prospekt") << true << 1 << QByteArray() << QByteArray() << ""
                                  << QStringList{"/pdf/p-a1.pdf", "/bilder/p-a1.jpg"}
                                  << QByteArray("%PDF-1.4 neu p-a1") << 1 << true;
        // A failed PDF keeps the old copy usable; a failed preview after a good PDF keeps
        // the old version, so the next double click downloads again.
        QTest::newRow("PDF-Fehler")
            << false << 1 << QByteArray("alt") << v2 << "/pdf/k-a1.pdf"
            << QStringList{"/pdf/k-a1.pdf"} << QByteArray("alt") << 2 << false;
        QTest::newRow("Vorschau-Fehler") << false << 1 << QByteArray("alt") << v2
                                         << "/bilder/k-a1.jpg" << beide << neu << 2 << false;
    }

    void doppelklick() {
        QFETCH(bool, prospekt);
        QFETCH(int, item);
        QFETCH(QByteArray, pdfVorher);
        QFETCH(QByteArray, versionVorher);
        QFETCH(QString, fehler);
        QFETCH(QStringList, anfragen);
        QFETCH(QByteArray, pdfNachher);
        QFETCH(int, versionNachher);
        QFETCH(bool, geoeffnet);

        // For example, prospekt false and item 1 give "KatalogARolltec1", the base name of the
        // .pdf and .ini in the cache.
        const QString name =
            QString(prospekt ? "Prospekt" : "Katalog") + "ARolltec" + QString::number(item);
        // The first preview of each tab is cached, so the first cell of both grids exists.
        QMap<QString, QByteArray> dateien = {
            {"Cache/KatalogARolltec1.jpg", Testdaten::Vorschau(1)},
            {"Cache/ProspektARolltec1.jpg", Testdaten::Vorschau(5)}};
        if (!pdfVorher.isEmpty())
            dateien.insert("Cache/" + name + ".pdf", pdfVorher);
        if (!versionVorher.isEmpty())
            dateien.insert("Cache/" + name + ".ini", versionVorher);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // Only the named path fails with 500; every other request is answered normally.
        if (!fehler.isEmpty())
            szenario.Status(fehler, 500);
        starten(welt, szenario, Testdaten::Datenindex(), dateien);

        MainForm->PageControl1->setCurrentIndex(prospekt ? 2 : 1);
        zelleDoppelklicken(prospekt ? MainForm->ProspektDrawGrid : MainForm->KatalogDrawGrid, item);

        // Exact list and order of requests that the double click made.
        QCOMPARE(welt.Pfade(), anfragen);
        QCOMPARE(welt.Lesen("Cache/" + name + ".pdf"), pdfNachher);
        QCOMPARE(versionsDatei(welt, name + ".ini"), versionNachher);
        const QString pdf = welt.Ordner.Pfad() + "Cache/" + name + ".pdf";
        QCOMPARE(Shell::Geoeffnet(), geoeffnet ? QStringList{pdf} : QStringList{});
        QCOMPARE(Dialoge::Gezeigt().size(), fehler.isEmpty() ? 0 : 1);
        // A failed download names the item first, then gives the transfer's text.
        if (!fehler.isEmpty()) {
            const QString text = Dialoge::Gezeigt()[0].Text;
            // The failed path picks the expected opening sentence: PDF or preview.
            const QString satz =
                fehler.startsWith("/pdf/")
                    ? "Der Katalog 1 von Rolltec Rollladensysteme konnte nicht vom Server "
                      "geladen werden und wird nicht geöffnet.\n\n"
                    : "Das Vorschaubild zu Katalog 1 von Rolltec Rollladensysteme konnte nicht "
                      "vom Server geladen werden; der Katalog wird nicht geöffnet.\n\n";
            QVERIFY2(text.startsWith(satz), qPrintable(text));
            QVERIFY2(text.contains("500"), qPrintable(text));
        }
        // A downloaded preview replaces the cached one, here with the same bytes as Vorschau(1).
        if (anfragen.contains("/bilder/k-a1.jpg") && fehler.isEmpty())
            QCOMPARE(welt.Lesen("Cache/KatalogARolltec1.jpg"), Testdaten::Vorschau(1));
        // No half-written file is left behind.
        const QStringList cache = QDir(welt.Ordner.Pfad() + "Cache").entryList(QDir::Files);
        // Any file with another suffix, such as a partly written download, fails the test.
        for (const QString& datei : cache)
            QVERIFY2(datei.endsWith(".jpg") || datei.endsWith(".pdf") || datei.endsWith(".ini"),
                     qPrintable(datei));
    }

    // A desktop that cannot open the PDF (no viewer; the tests' offscreen platform opens
    // nothing): a box says so and where the file lies, and the file stays in the cache.
    void ohneBetrachter() {
        // On other platforms a real viewer could open the file, and the expected box would not
        // appear.
        if (QGuiApplication::platformName() != u"offscreen")
            QSKIP("only the offscreen platform is sure to open nothing");
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario, Testdaten::Datenindex(),
                {{"Cache/KatalogARolltec1.jpg", Testdaten::Vorschau(1)},
                 {"Cache/KatalogARolltec1.pdf", "%PDF-1.4 alt"},
                 {"Cache/KatalogARolltec1.ini", "[GENERAL]\r\nVERSION=3\r\n"}});
        // With the Shell test mode off, the double click really asks the desktop to open the PDF.
        Shell::TestBetrieb(false);
        MainForm->PageControl1->setCurrentIndex(1);
        zelleDoppelklicken(MainForm->KatalogDrawGrid, 1);
        const QString pdf = welt.Ordner.Pfad() + "Cache/KatalogARolltec1.pdf";
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel, QString("Fehler"));
        // The message ends with the full path of the cached PDF.
        QCOMPARE(gezeigt[0].Text, "Es wurde kein Programm gefunden, das PDF-Dateien anzeigen "
                                  "kann. Die Datei liegt unter:\n" +
                                      pdf);
        // The old PDF is neither deleted nor replaced.
        QCOMPARE(welt.Lesen("Cache/KatalogARolltec1.pdf"), QByteArray("%PDF-1.4 alt"));
    }

    // A maker key that would lead out of the cache folder: no previews, and a double click
    // neither downloads nor opens nor writes anything.
    void schluesselAusserhalb() {
        // The key holds "../" steps; its section name is "KATALOG" plus key plus item number.
        const QByteArray index = "[Einstellungen]\r\nVersion=3\r\n[BUECHER]\r\n"
                                 "BUCH1=X/../../Vorlagen/y\r\nBUCH1TITEL=Boese\r\n"
                                 "[KATALOGX/../../Vorlagen/y1]\r\nBILD=bilder/boese.jpg\r\n"
                                 "URL=pdf/boese.pdf\r\nVERSION=5\r\n";
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // Cache/KatalogX/../../Vorlagen/y1.jpg resolves to this file, so a key used as a path
        // would load it as a preview.
        welt.Ablegen("Vorlagen/y1.jpg", Testdaten::Vorschau(3));
        // The folder is created so that the path with ".." steps resolves on the file system.
        QDir().mkpath(welt.Ordner.Pfad() + "Cache/KatalogX");
        starten(welt, szenario, index, {});
        // The key is still taken as the current manufacturer.
        QCOMPARE(MainForm->AktuellerHersteller, QString("X/../../Vorlagen/y"));
        QVERIFY(MainForm->KatalogBilder[1].isNull());
        QCOMPARE(MainForm->KatalogDrawGrid->RowCount(), 1);
        MainForm->PageControl1->setCurrentIndex(1);
        zelleDoppelklicken(MainForm->KatalogDrawGrid, 1);
        QVERIFY(welt.Protokoll().isEmpty());
        QVERIFY(Shell::Geoeffnet().isEmpty());
        // Neither PDF nor version file may appear where the ".." steps would lead.
        QVERIFY(!welt.Vorhanden("Vorlagen/y1.pdf"));
        QVERIFY(!welt.Vorhanden("Vorlagen/y1.ini"));
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }
};

KT_FENSTER_TEST_MAIN(TestKatalog)
#include "test_katalog.moc"
