// The main window from its first showing: the start-up sequence with and without a local
// data index, the data update, the switch to the article tab, layout and column widths.

#include "Hauptfenster.h"
#include "Testdaten.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/LoginForm.h"
#include "mainwindow/MainForm.h"
#include "platform/IniDatei.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/DrawGrid.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Zeitgeber.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Collects a combo box's item texts in order, so its whole content compares in one QCOMPARE.
QStringList eintraege(const QComboBox* combo) {
    QStringList texte;
    for (int i = 0; i < combo->count(); ++i)
        texte << combo->itemText(i);
    return texte;
}

// Gives each entry of the manufacturer check list as its text plus "+" when checked or "-"
// otherwise, e.g. a ticked entry A and an unticked B give {"A+", "B-"}.
QStringList checkListe() {
    QStringList texte;
    for (int i = 0; i < MainForm->BuchCheckListBox->count(); ++i) {
        const QListWidgetItem* eintrag = MainForm->BuchCheckListBox->item(i);
        texte << eintrag->text() + (eintrag->checkState() == Qt::Checked ? "+" : "-");
    }
    return texte;
}

// Same title|text join as in the settings test, so expected dialogs are written as single strings.
QStringList texte(const QList<Dialoge::TGezeigt>& gezeigt) {
    QStringList liste;
    for (const auto& box : gezeigt)
        liste << box.Titel + "|" + box.Text;
    return liste;
}

// Expected question before an update; the double space after the first word is part of the text
// that is compared.
const QString updateFrage = "Update|Eine  Aktualisierung des Datenbestandes wird benötigt. "
                            "Möchten Sie diesen nun aus dem Internet herunterladen ?";
const QString updateErfolg = "Update|Das Software wurde erfolgreich aktualisiert !";

// Reads one integer from the settings file on disk; -99 stands for a missing key, so an absent
// value can never equal an expected number.
int einstellung(const THauptfenster& welt, const QString& section, const QString& key) {
    return TIniDatei(welt.Ordner.Pfad() + "KavrionTabLino.ini").ReadInteger(section, key, -99);
}

} // namespace

// Each test starts its own window, folder and server; only the certificates made in initTestCase
// are shared.
class TestHauptfenster : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

    // Data index in the cache, the settings and cached previews of manufacturer 1.
    void vorbereiten(THauptfenster& welt, TSzenario& szenario, int lokaleVersion,
                     bool mitIndex = true) {
        QVERIFY2(welt.ServerStarten(Testdaten::Dateien(szenario)),
                 qPrintable(welt.Server.Meldung()));
        // The local data version is set per test; the tests pair 3 with a current index and 0 with
        // an outdated one. The settings also set default delivery 2 and one unticked manufacturer.
        welt.Einstellungen("Version=" + QByteArray::number(lokaleVersion) +
                               "\r\nStandardLieferart=2\r\n",
                           "[Buecher]\r\nSonnix=0\r\n");
        // Without the index, the cache has no software.ini, which the "ohne Datenindex" row relies
        // on.
        if (mitIndex)
            welt.Ablegen("Cache/software.ini", "[Einstellungen]\r\nVersion=1\r\n");
        // Cached previews for catalogues 1 and 2 and brochure 1 of the first manufacturer, so
        // start-up can show them without downloading.
        welt.Ablegen("Cache/KatalogARolltec1.jpg", Testdaten::Vorschau(1));
        welt.Ablegen("Cache/KatalogARolltec2.jpg", Testdaten::Vorschau(2));
        welt.Ablegen("Cache/ProspektARolltec1.jpg", Testdaten::Vorschau(5));
    }

    // With a current data index of version 3: the update run, its question answered "Ja".
    void updateLaufen(THauptfenster& welt, TSzenario& szenario) {
        vorbereiten(welt, szenario, 3);
        QVERIFY(welt.Starten());
        welt.Markieren();
        // The answer is queued before the click because the question is asked during it; callers
        // check results right after this returns, so the update has finished by then.
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        MainForm->UpdateButton->click();
    }

private slots:
    void initTestCase() {
        // Certificates are generated once for the whole program, as in the settings test.
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        // Points TLS in this process at the generated CA, so the test server's certificate is
        // accepted.
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    // With a current local data index: login, data index, news, project list, in this
    // order; lists, combo boxes and previews filled; no update offered.
    void startMitAktuellemDatenindex() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp);
        vorbereiten(welt, szenario, 3);
        QVERIFY(welt.Starten());

        // The exact request order at start; no preview is requested because the previews come from
        // the cache.
        QCOMPARE(welt.Pfade(),
                 QStringList({Pfad::Login, Pfad::Datenindex, Pfad::Neuigkeiten, Pfad::Projekte}));
        // The downloaded index replaced the cached one-line copy from vorbereiten.
        QCOMPARE(welt.Lesen("Cache/software.ini"), Testdaten::Datenindex());
        // All four manufacturers of the index, all ticked except the one set to 0 in the settings.
        QCOMPARE(checkListe(),
                 QStringList({"Rolltec+", "Sonnix-", "Motora+", "/../../Vorlagen/y+"}));
        // Titles up to the first missing one, unwanted manufacturers left out.
        QCOMPARE(eintraege(MainForm->HerstellerComboBox), QStringList{"Rolltec Rollladensysteme"});
        QCOMPARE(eintraege(MainForm->HerstellerComboBox2), QStringList{"Rolltec Rollladensysteme"});
        QCOMPARE(MainForm->HerstellerComboBox->currentIndex(), 0);
        // The news are shown with CRLF line ends turned into LF.
        QCOMPARE(MainForm->NeuigkeitenMemo->toPlainText(),
                 QString::fromUtf8(Testdaten::Neuigkeiten).replace("\r\n", "\n"));
        QCOMPARE(MainForm->AktuellerHersteller, QString("ARolltec"));
        // Catalogue previews 1 and 2 were loaded from the cache; 3 has no file and stays null;
        // brochure 1 is loaded.
        QVERIFY(!MainForm->KatalogBilder[1].isNull());
        QVERIFY(!MainForm->KatalogBilder[2].isNull());
        QVERIFY(MainForm->KatalogBilder[3].isNull());
        QVERIFY(!MainForm->ProspektBilder[1].isNull());
        // The preview grids have one row each.
        QCOMPARE(MainForm->KatalogDrawGrid->RowCount(), 1);
        QCOMPARE(MainForm->ProspektDrawGrid->RowCount(), 1);
        // The clerk field shows "10001", not the value from the settings file.
        QCOMPARE(MainForm->SachbearbeiterEdit->text(), QString("10001"));
        // The default delivery of 2 from the settings is selected.
        QCOMPARE(MainForm->LieferartComboBox->currentIndex(), 2);
        // The selected manufacturer index was written back as 0.
        QCOMPARE(einstellung(welt, "Einstellungen", "HerstellerIndex"), 0);
        QVERIFY(MainForm->ErstesZeichnen);
        // With a current index, neither timer is running, so no update is offered and no project
        // refresh is scheduled.
        QVERIFY(!MainForm->UpdateTimerProjekte->Enabled());
        QVERIFY(!MainForm->UpdateTimer1->Enabled());
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void startMitUpdateAngebot_data() {
        QTest::addColumn<bool>("mitIndex");
        QTest::addColumn<QStringList>("pfade");
        QTest::addColumn<QStringList>("liste");
        // With the index present, the full start sequence runs and the list is filled; without it,
        // only login and project list are requested and the list stays empty.
        QTest::newRow("Datenindex veraltet")
            << true << QStringList{Pfad::Login, Pfad::Datenindex, Pfad::Neuigkeiten, Pfad::Projekte}
            << QStringList{"Rolltec+", "Sonnix-", "Motora+", "/../../Vorlagen/y+"};
        QTest::newRow("ohne Datenindex")
            << false << QStringList{Pfad::Login, Pfad::Projekte} << QStringList{};
    }

    // A missing or outdated local data index: the update is offered a second later; "Nein"
    // changes nothing.
    void startMitUpdateAngebot() {
        QFETCH(bool, mitIndex);
        QFETCH(QStringList, pfade);
        QFETCH(QStringList, liste);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp);
        // Local version 0 is below the index's version, which makes an update due.
        vorbereiten(welt, szenario, 0, mitIndex);
        // Queued now, because the question comes later from the timer and not during Starten.
        Dialoge::NaechsteAntwort(TAntwort::Nein);
        QVERIFY(welt.Starten());

        // The update timer is armed when start-up ends; the question waits for it to fire.
        QVERIFY(MainForm->UpdateTimer1->Enabled());
        QCOMPARE(checkListe(), liste);
        // The manufacturer combo box stays empty while an update is due, even when the check list
        // is filled.
        QVERIFY(MainForm->HerstellerComboBox->count() == 0);
        QCOMPARE(MainForm->NeuigkeitenMemo->toPlainText().isEmpty(), !mitIndex);
        QCOMPARE(MainForm->SachbearbeiterEdit->text(), QString("10001"));
        // The data module holds an index only when one was in the cache.
        QCOMPARE(bool(DatenModul->SoftwareIni), mitIndex);
        // Runs the event loop until the timer has fired and shown the question.
        QVERIFY(THauptfenster::Warten([] { return !Dialoge::Gezeigt().isEmpty(); }));
        QCOMPARE(texte(Dialoge::Gezeigt()), QStringList{updateFrage});
        // The timer stops itself after firing once, so the question is asked only once.
        QVERIFY(!MainForm->UpdateTimer1->Enabled());
        // After "Nein" the update button stays usable.
        QVERIFY(MainForm->UpdateButton->isEnabled());
        QCOMPARE(welt.Pfade(), pfade);
        // The index file exists only if it was there before, since "Nein" downloads nothing.
        QCOMPARE(welt.Vorhanden("Cache/software.ini"), mitIndex);
        // Only the login values were written back; no data version.
        QCOMPARE(einstellung(welt, "Einstellungen", "Version"), 0);
    }

    void datenindexOhneInhalt_data() {
        // Both bodies are served with the INI content type: an empty one and an HTML page.
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("kein INI") << QByteArray("<html><body>Wartungsarbeiten</body></html>");
    }

    // An index without the expected sections replaces the local copy as it came and yields
    // no manufacturers and data version 1.
    void datenindexOhneInhalt() {
        QFETCH(QByteArray, antwort);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, antwort, Testdaten::IniTyp);
        vorbereiten(welt, szenario, 1);
        QVERIFY(welt.Starten());
        // The local copy is replaced byte for byte, even by an empty body.
        QCOMPARE(welt.Lesen("Cache/software.ini"), antwort);
        QCOMPARE(MainForm->BuchCheckListBox->count(), 0);
        QCOMPARE(MainForm->HerstellerComboBox->count(), 0);
        // With local version 1 and an index that yields version 1, no update is offered and no
        // dialog appears.
        QVERIFY(!MainForm->UpdateTimer1->Enabled());
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // A data index request that fails after its repetitions leaves the local copy as it
    // was and ends the sequence.
    void datenindexFehler() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // Every request for the data index answers 503.
        szenario.Status(Pfad::Datenindex, 503);
        vorbereiten(welt, szenario, 0);
        QVERIFY(welt.Starten());
        // Three index requests, so the download is tried three times; the sequence then skips the
        // news and requests only the project list.
        QCOMPARE(welt.Pfade(), QStringList({Pfad::Login, Pfad::Datenindex, Pfad::Datenindex,
                                            Pfad::Datenindex, Pfad::Projekte}));
        // The cached copy keeps the content written by vorbereiten.
        QCOMPARE(welt.Lesen("Cache/software.ini"), QByteArray("[Einstellungen]\r\nVersion=1\r\n"));
        // Exactly one message: a sentence naming what stays empty, a blank line, then the
        // transfer's text with the status code.
        QCOMPARE(Dialoge::Gezeigt().size(), 1);
        const QString text = Dialoge::Gezeigt()[0].Text;
        QVERIFY2(text.startsWith("Der Datenindex konnte nicht vom Server geladen werden; "
                                 "Herstellerliste, Neuigkeiten und Vorschaubilder bleiben "
                                 "leer.\n\n"),
                 qPrintable(text));
        QVERIFY2(text.contains("503"), qPrintable(text));
        QVERIFY(!MainForm->UpdateTimer1->Enabled());
        QCOMPARE(MainForm->BuchCheckListBox->count(), 0);
    }

    // A failed news request ends the sequence: no first picture load, no update offer.
    void neuigkeitenFehlerBeendetStart() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // The index downloads normally; the news answer 500.
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp)
            .Status(Pfad::Neuigkeiten, 500);
        // Local version 0 would arm the update timer, but the failed news end the sequence before
        // that.
        vorbereiten(welt, szenario, 0);
        QVERIFY(welt.Starten());
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.startsWith("Die Neuigkeiten konnten nicht vom Server geladen "
                                            "werden; die Vorschaubilder der Kataloge und "
                                            "Prospekte wurden noch nicht geladen.\n\n"),
                 qPrintable(gezeigt[0].Text));
        QVERIFY2(gezeigt[0].Text.contains("500"), qPrintable(gezeigt[0].Text));
        QVERIFY(!MainForm->UpdateTimer1->Enabled());
        // No preview was loaded, although the check list from the index is already filled.
        QVERIFY(MainForm->KatalogBilder[1].isNull());
        QCOMPARE(MainForm->BuchCheckListBox->count(), 4);
    }

    // Closing the login window without a login closes the main window, which stores the
    // grid's design widths.
    void loginAbgebrochen() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // An empty scenario; the settings hold only the server's web root, and no cache or index
        // is prepared.
        QVERIFY(welt.ServerStarten(szenario));
        welt.Ordner.IniSchreiben("[Einstellungen]\r\nWebroot=" + welt.Server.Webroot().toUtf8() +
                                 "\r\n");
        welt.Ordner.Erzeugen();
        // ImFenster runs the lambda once LoginForm shows, closing it without logging in.
        ImFenster(LoginForm, [] { LoginForm->SchliessenButton->click(); });
        MainForm->show();
        // The main window closes on its own after the cancelled login.
        QVERIFY(THauptfenster::Warten([] { return !MainForm->isVisible(); }));
        QVERIFY(TAnwendung::Terminated());
        // Not a single request reached the server.
        QVERIFY(welt.Protokoll().isEmpty());
        const TIniDatei design(welt.Ordner.Pfad() + "KavrionTabLinoDesign.ini");
        // All six stored widths are 128, since no layout file set them.
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(design.ReadInteger("Projekte", "Spalte" + QString::number(i), 0), 128);
    }

    // The update: data index, wanted previews (catalogues before brochures), templates,
    // news; cached files of the listed items deleted up to each list's end; the data
    // version of the fresh index recorded; the first tab shown.
    void updateLaedtAlles() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // The start-up's index request gets version 3 for one use; later requests during the
        // update get version 4.
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(3), Testdaten::IniTyp, 1)
            .Antwort(Pfad::Datenindex, Testdaten::Datenindex(4), Testdaten::IniTyp);
        vorbereiten(welt, szenario, 3);
        // Cached files before the update: files of items that the index lists, of items past each
        // list's end, of the unticked manufacturer, and two files in the templates folder.
        const QMap<QString, QByteArray> vorher = {
            {"Cache/KatalogARolltec1.pdf", "alt"},
            {"Cache/KatalogARolltec1.ini", "[GENERAL]\r\nVERSION=2\r\n"},
            {"Cache/KatalogARolltec3.jpg", Testdaten::Vorschau(9)},
            {"Cache/KatalogARolltec3.pdf", "alt"},
            {"Cache/KatalogARolltec4.jpg", Testdaten::Vorschau(8)},
            {"Cache/KatalogBSonnix1.jpg", "alt"},
            {"Cache/KatalogBSonnix1.pdf", "alt"},
            {"Cache/KatalogBSonnix2.jpg", "alt2"},
            {"Vorlagen/y1.jpg", "fremd"},
            {"Vorlagen/y1.pdf", "fremd"}};
        for (auto it = vorher.begin(); it != vorher.end(); ++it)
            welt.Ablegen(it.key(), it.value());
        QDir().mkpath(welt.Ordner.Pfad() + "Cache/KatalogX"); // would let "X/../../" resolve
        QVERIFY(welt.Starten());
        welt.Markieren();
        // Tab 5 is shown first, so the switch back to tab 0 after the update can be seen.
        MainForm->PageControl1->setCurrentIndex(5);
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        MainForm->UpdateButton->click();

        // The question and the success message, both titled "Update".
        QCOMPARE(texte(Dialoge::Gezeigt()), QStringList({updateFrage, updateErfolg}));
        // Catalogue previews of the ticked manufacturers come before the brochure preview, cached
        // ones are downloaded again, the unticked manufacturer's previews are not requested, and
        // templates and news come last.
        QCOMPARE(welt.Pfade(),
                 QStringList({Pfad::Datenindex, "/bilder/k-a1.jpg", "/bilder/k-a2.jpg",
                              "/bilder/k-c1.jpg", "/bilder/p-a1.jpg", "/update/angebot.fr3",
                              "/update/bestellung.fr3", Pfad::Neuigkeiten}));
        QCOMPARE(welt.Lesen("Cache/KatalogARolltec1.jpg"), Testdaten::Vorschau(1));
        QCOMPARE(welt.Lesen("Cache/KatalogARolltec2.jpg"), Testdaten::Vorschau(2));
        // The preview from /bilder/k-c1.jpg is stored as the cache file of the third
        // manufacturer's catalogue 1.
        QCOMPARE(welt.Lesen("Cache/KatalogCMotora1.jpg"), Testdaten::Vorschau(4));
        QCOMPARE(welt.Lesen("Cache/ProspektARolltec1.jpg"), Testdaten::Vorschau(5));
        // These files belong to listed items, including those of the unticked manufacturer, and
        // are deleted.
        for (const QString name :
             {"KatalogARolltec1.pdf", "KatalogARolltec3.jpg", "KatalogARolltec3.pdf",
              "KatalogBSonnix1.jpg", "KatalogBSonnix1.pdf"})
            QVERIFY2(!welt.Vorhanden("Cache/" + name), qPrintable(name));
        // These stay as they were: the catalogue's INI, a catalogue past the list's end, the
        // unticked manufacturer's second catalogue, and the files in the templates folder.
        for (const QString name :
             {"Cache/KatalogARolltec1.ini", "Cache/KatalogARolltec4.jpg",
              "Cache/KatalogBSonnix2.jpg", "Vorlagen/y1.jpg", "Vorlagen/y1.pdf"})
            QCOMPARE(welt.Lesen(name), vorher.value(name));
        // Both templates were written from the server's answers, which differ.
        QVERIFY(welt.Lesen("Vorlagen/angebot.fr3").startsWith("<?xml"));
        QVERIFY(welt.Lesen("Vorlagen/bestellung.fr3").startsWith("<?xml"));
        QVERIFY(welt.Lesen("Vorlagen/angebot.fr3") != welt.Lesen("Vorlagen/bestellung.fr3"));
        // The update's own index, version 4, replaces the cache and its version is stored in the
        // settings.
        QCOMPARE(welt.Lesen("Cache/software.ini"), Testdaten::Datenindex(4));
        QCOMPARE(einstellung(welt, "Einstellungen", "Version"), 4);
        QVERIFY(MainForm->UpdateButton->isEnabled());
        QCOMPARE(MainForm->PageControl1->currentIndex(), 0);
        QCOMPARE(eintraege(MainForm->HerstellerComboBox), QStringList{"Rolltec Rollladensysteme"});
        QVERIFY(!MainForm->KatalogBilder[2].isNull());
        // The progress bar followed the last preview download to its end.
        QCOMPARE(MainForm->DownloadProgressBar->maximum(), Testdaten::Vorschau(5).size());
        QCOMPARE(MainForm->DownloadProgressBar->value(), Testdaten::Vorschau(5).size());
        // The wait cursor is taken down once the update ends.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void updateFehlschlag_data() {
        // The HTTP row answers catalogue 2's preview with 500; the other row sends a 200 answer
        // whose body is no JPEG and expects a message that mentions JPEG.
        QTest::addColumn<bool>("http");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("HTTP-Fehler")
            << true
            << "Die Daten-Aktualisierung wurde abgebrochen: das Vorschaubild zu Katalog 2 von "
               "Rolltec Rollladensysteme konnte nicht geladen werden. Die Vorschaubilder davor "
               "sind erneuert, die gespeicherte Datenversion bleibt die alte. Eine neue "
               "Aktualisierung ist erst nach einem Neustart möglich.\n\nDer Server hat mit dem "
               "Fehler 500";
        QTest::newRow("kein JPEG") << false << "JPEG";
    }

    // A failed preview ends the update: what was done stays, the data version is not
    // written and the button stays disabled.
    void updateFehlschlag() {
        QFETCH(bool, http);
        QFETCH(QString, meldung);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(3), Testdaten::IniTyp, 1)
            .Antwort(Pfad::Datenindex, Testdaten::Datenindex(4), Testdaten::IniTyp);
        if (http)
            szenario.Status("/bilder/k-a2.jpg", 500);
        else
            szenario.Antwort("/bilder/k-a2.jpg", "GIF89a kein JPEG", "image/jpeg");
        updateLaufen(welt, szenario);
        // updateLaufen's QVERIFY returns only from updateLaufen, so this check stops the test
        // after such a failure.
        if (QTest::currentTestFailed())
            return;

        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 2);
        QVERIFY2(gezeigt[1].Text.contains(meldung), qPrintable(gezeigt[1].Text));
        // Unlike the success message, the failure is not titled "Update".
        QVERIFY(gezeigt[1].Titel != "Update");
        // Nothing after the failing preview is requested, and in the HTTP row the preview is
        // requested only once.
        QCOMPARE(welt.Pfade(),
                 QStringList({Pfad::Datenindex, "/bilder/k-a1.jpg", "/bilder/k-a2.jpg"}));
        QCOMPARE(welt.Lesen("Cache/KatalogARolltec1.jpg"), Testdaten::Vorschau(1));
        // The failing preview's cached file is removed, not kept from vorbereiten.
        QVERIFY(!welt.Vorhanden("Cache/KatalogARolltec2.jpg"));
        // The stored data version stays at 3.
        QCOMPARE(einstellung(welt, "Einstellungen", "Version"), 3);
        QVERIFY(!MainForm->UpdateButton->isEnabled());
        // The HTTP client is no longer busy after the failure.
        QVERIFY(DatenModul3->IdHTTPOpen.Beschaeftigt() == false);
    }

    void updateSchrittFehlt_data() {
        QTest::addColumn<QString>("pfad"); // answered with 500 during the update
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QStringList>("anfragen");
        // Every expected sentence ends with this note.
        const QString nachNeustart = " Eine neue Aktualisierung ist erst nach einem Neustart "
                                     "möglich.";
        const QStringList vorschauen = {"/bilder/k-a1.jpg", "/bilder/k-a2.jpg", "/bilder/k-c1.jpg",
                                        "/bilder/p-a1.jpg"};
        // The update's index request is tried three times, as at start-up, and nothing else is
        // requested.
        QTest::newRow("Datenindex")
            << Pfad::Datenindex
            << "Die Daten-Aktualisierung wurde abgebrochen: der Datenindex konnte nicht vom "
               "Server geladen werden. Es wurde nichts verändert." +
                   nachNeustart
            << QStringList({Pfad::Datenindex, Pfad::Datenindex, Pfad::Datenindex});
        // All previews and the first template load; the second template fails.
        QTest::newRow("Vorlage")
            << "/update/bestellung.fr3"
            << "Die Daten-Aktualisierung wurde abgebrochen: die Vorlage \"bestellung.fr3\" "
               "konnte nicht geladen werden. Die Vorschaubilder sind erneuert, die bisherige "
               "Vorlage bleibt, die gespeicherte Datenversion bleibt die alte." +
                   nachNeustart
            << QStringList{Pfad::Datenindex} + vorschauen +
                   QStringList({"/update/angebot.fr3", "/update/bestellung.fr3"});
        // Everything before the news succeeds; the update's news request fails.
        QTest::newRow("Neuigkeiten")
            << Pfad::Neuigkeiten
            << "Die Daten-Aktualisierung wurde abgebrochen: die Neuigkeiten konnten nicht "
               "geladen werden. Vorschaubilder und Vorlagen sind erneuert, die gespeicherte "
               "Datenversion bleibt die alte." +
                   nachNeustart
            << QStringList{Pfad::Datenindex} + vorschauen +
                   QStringList(
                       {"/update/angebot.fr3", "/update/bestellung.fr3", Pfad::Neuigkeiten});
    }

    // Whichever download stops the update, its message names that step and what stays,
    // then gives the transfer's own text.
    void updateSchrittFehlt() {
        QFETCH(QString, pfad);
        QFETCH(QString, satz);
        QFETCH(QStringList, anfragen);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // The start-up's own requests of the path still succeed.
        szenario.Hinzufuegen({.Pfad = Pfad::Datenindex,
                              .Typ = Testdaten::IniTyp,
                              .Body = Testdaten::Datenindex(3),
                              .Mal = 1});
        // The start-up's news request answers 200 once.
        szenario.Hinzufuegen(
            {.Pfad = Pfad::Neuigkeiten, .Status = 200, .Mal = 1, .Ausfuehren = true});
        // In the index row this 500 wins over the version 4 answer added next, so that answer is
        // never served and the version stays 3.
        szenario.Status(pfad, 500);
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(4), Testdaten::IniTyp);
        updateLaufen(welt, szenario);
        if (QTest::currentTestFailed())
            return;

        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 2);
        // The step sentence, a blank line, then the transfer's text with the code 500.
        QVERIFY2(gezeigt[1].Text.startsWith(satz + "\n\n"), qPrintable(gezeigt[1].Text));
        QVERIFY2(gezeigt[1].Text.contains("500"), qPrintable(gezeigt[1].Text));
        QCOMPARE(welt.Pfade(), anfragen);
        QCOMPARE(einstellung(welt, "Einstellungen", "Version"), 3);
        QVERIFY(!MainForm->UpdateButton->isEnabled());
    }

    // A second update started while the first downloads (the window's messages run during
    // its previews) is refused by the busy progress client; the first completes.
    void zweitesUpdateWirdAbgewiesen() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(3), Testdaten::IniTyp, 1)
            .Antwort(Pfad::Datenindex, Testdaten::Datenindex(4), Testdaten::IniTyp);
        vorbereiten(welt, szenario, 3);
        QVERIFY(welt.Starten());
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        // Two "Ja" answers, one for each update's question.
        Dialoge::NaechsteAntwort(TAntwort::Ja);
        // Queued on the event loop, so it runs while the first update's downloads let messages
        // through and starts a second update from the timer slot.
        QTimer::singleShot(0, MainForm, [] { MainForm->UpdateTimer1Timer(); });
        MainForm->UpdateButton->click();

        const auto gezeigt = Dialoge::Gezeigt();
        // Four dialogs: the first question, the second question, the busy refusal, then the first
        // update's success.
        QCOMPARE(gezeigt.size(), 4);
        QVERIFY2(gezeigt[2].Text.contains("beschäftigt"), qPrintable(gezeigt[2].Text));
        QCOMPARE(gezeigt[3].Titel + "|" + gezeigt[3].Text, updateErfolg);
        QVERIFY(MainForm->UpdateButton->isEnabled());
        // The first update finished and stored version 4.
        QCOMPARE(einstellung(welt, "Einstellungen", "Version"), 4);
    }

    // Choosing the tab "Artikel" returns to "Neuigkeiten".
    void artikelSeite() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp);
        vorbereiten(welt, szenario, 3);
        QVERIFY(welt.Starten());
        // The page control's tab bar, so tabs can be clicked by position.
        auto* reiter = MainForm->PageControl1->findChild<QTabBar*>();
        QVERIFY(reiter);
        // Clicking tab 4, the projects, simply selects it.
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(4).center());
        QCOMPARE(MainForm->PageControl1->currentIndex(), 4);
        // Whatever window the tab opens modally is closed as soon as it shows.
        QTimer schliesser;
        connect(&schliesser, &QTimer::timeout, [&] {
            if (QWidget* fenster = QApplication::activeModalWidget())
                fenster->close();
        });
        // Polls every 5 ms for a modal window while the next click runs.
        schliesser.start(5);
        // Clicking tab 3, "Artikel", opens a modal window that the timer closes; afterwards tab 0
        // is current.
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(3).center());
        schliesser.stop();
        QCOMPARE(MainForm->PageControl1->currentIndex(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QStringList reiterTexte;
        for (int i = 0; i < reiter->count(); ++i)
            reiterTexte << reiter->tabText(i);
        QCOMPARE(reiterTexte, QStringList({"Neuigkeiten", "Kataloge", "Prospekte", "Artikel",
                                           "Projekte", "Einstellungen", "Hilfe"}));
        // Each help topic heading stands on its own line in the help text.
        const QString hilfe = MainForm->HilfeMemo->toPlainText();
        for (const QString titel :
             {"Einstellungen :", "Neuigkeiten :", "Kataloge :", "Prospekte :", "Artikel :",
              "Projekte :", "Erstellen :", "Löschen :", "Reset :", "Projekte  - Detailansicht :",
              "Lieferanschrift :", "Positionen :", "Druckvorschau :"})
            QVERIFY2(hilfe.contains("\n" + titel + "\n"), qPrintable(titel));
    }

    // Layout on resize; column widths from the layout file at start, stored on close.
    void layoutUndSpaltenbreiten() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp);
        vorbereiten(welt, szenario, 3);
        // Widths for columns 1, 2, 5 and 6; 3 and 4 are left out.
        welt.DesignEinstellungen("[Projekte]\r\nSpalte1=90\r\nSpalte2=210\r\nSpalte5=60\r\n"
                                 "Spalte6=140\r\n");
        // Starts the window at 1003 by 700.
        QVERIFY(welt.Starten(1003, 700));
        // Preview cell sizes for this window size.
        QCOMPARE(MainForm->KatalogDrawGrid->DefaultColWidth(), 192);
        QCOMPARE(MainForm->KatalogDrawGrid->DefaultRowHeight(), 289);
        QCOMPARE(MainForm->ProspektDrawGrid->DefaultRowHeight(), 289);
        QCOMPARE(MainForm->KatalogDrawGrid->width(), 993);
        // The catalogue grid is the page control's 650 height minus 60.
        QCOMPARE(MainForm->KatalogDrawGrid->height(), 650 - 60);
        QCOMPARE(MainForm->PageControl1->height(), 650);
        // The progress bar sits just below the page control, at y 660.
        QCOMPARE(MainForm->DownloadProgressBar->geometry().topLeft(), QPoint(5, 660));
        // The project list takes the client area of its page, also while another page is
        // shown: the page control's area below the tab bar.
        const QRect seite = MainForm->PageControl1->Seitenflaeche();
        QCOMPARE(seite.width(), 1003);
        QCOMPARE(seite.bottom() + 1, 650);
        QVERIFY(seite.top() >= MainForm->PageControl1->tabBar()->sizeHint().height());
        // The grid starts 52 pixels down and keeps a 4-pixel margin on each side.
        QCOMPARE(MainForm->ProjekteStringGrid->geometry(),
                 QRect(4, 52, 1003 - 8, seite.height() - 52));
        QCOMPARE(MainForm->ProjekteGroupBox->width(), 1003 - 8);
        MainForm->PageControl1->setCurrentWidget(MainForm->TabSheet5);
        // QTRY retries until the shown page has its final geometry, which must equal the area
        // computed before the switch.
        QTRY_COMPARE(QRect(MainForm->TabSheet5->mapTo(MainForm->PageControl1, QPoint(0, 0)),
                           MainForm->TabSheet5->size()),
                     seite);
        QCOMPARE(MainForm->BuchCheckListBox->width(), 993);
        QCOMPARE(MainForm->UpdateButton->width(), 993);
        QCOMPARE(MainForm->HerstellerComboBox->width(), 1003 - 63 - 20);

        auto* grid = MainForm->ProjekteStringGrid;
        // Columns 0 to 3 report -1; stored Spalte n maps to grid column n+3: 1 and 2 go to columns
        // 4 and 5, 5 and 6 to columns 8 and 9, the missing 3 and 4 leave 200, and column 10 keeps
        // 128.
        const QList<int> erwartet = {-1, -1, -1, -1, 90, 210, 200, 200, 60, 140, 128};
        for (int spalte = 0; spalte < 11; ++spalte)
            QCOMPARE(grid->ColWidths(spalte), erwartet[spalte]);
        // Column 5, stored as Spalte2, is changed to 222 before closing.
        grid->SetColWidths(5, 222);
        MainForm->close();
        const TIniDatei design(welt.Ordner.Pfad() + "KavrionTabLinoDesign.ini");
        // On close, Spalte1 to Spalte6 are written from columns 4 to 9, including the default 200
        // of the two columns the file did not set.
        const QList<int> gespeichert = {90, 222, 200, 200, 60, 140};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(design.ReadInteger("Projekte", "Spalte" + QString::number(i + 1), 0),
                     gespeichert[i]);
    }
};

KT_FENSTER_TEST_MAIN(TestHauptfenster)
#include "test_hauptfenster.moc"
