// The settings tab: every choice in KavrionTabLino.ini as soon as it changes, the
// manufacturer check list, emptying the cache and releasing the edit locks.

#include "Hauptfenster.h"
#include "Testdaten.h"

#include "mainwindow/MainForm.h"
#include "platform/IniDatei.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

// The settings as a program started afterwards would read them.
TIniDatei gespeichert(const THauptfenster& welt) {
    // Opens the settings file from the working folder again on every call, so each check sees what
    // is on disk at that moment and not a copy read earlier.
    return TIniDatei(welt.Ordner.Pfad() + "KavrionTabLino.ini");
}

// Joins each shown dialog's title and text with "|", so a whole sequence of dialogs compares in
// one QCOMPARE; an untitled dialog gives a string that begins with "|".
QStringList texte(const QList<Dialoge::TGezeigt>& gezeigt) {
    QStringList liste;
    for (const auto& box : gezeigt)
        liste << box.Titel + "|" + box.Text;
    return liste;
}

// Title and text of the notice shown whenever the manufacturer list loses focus to another
// control, in the form that texte produces.
const QString exitHinweis = "Update|Das Software muß erst aktualisiert werden, bevor die "
                            "Änderungen übernommen werden !";

} // namespace

// Each test builds its own window, working folder and server through THauptfenster; only the
// certificate folder made in initTestCase is shared between tests.
class TestEinstellungen : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    // Folder of the generated certificates, handed to every THauptfenster; it is empty until
    // initTestCase has run.
    QString zertifikate;

    // Uses an empty scenario, so the only configured answer is the data index that the other
    // overload adds.
    void starten(THauptfenster& welt) {
        TSzenario szenario;
        starten(welt, szenario);
    }

    // Registers the data index answer before the server starts, writes data version 3 and one
    // unticked manufacturer into the settings, caches the same index, then shows the settings tab
    // and waits for the window to become active.
    void starten(THauptfenster& welt, TSzenario& szenario) {
        szenario.Antwort(Pfad::Datenindex, Testdaten::Datenindex(), Testdaten::IniTyp);
        // If the server fails to start, its own message becomes the failure text.
        QVERIFY2(welt.ServerStarten(Testdaten::Dateien(szenario)),
                 qPrintable(welt.Server.Meldung()));
        welt.Einstellungen("Version=3\r\nSachbearbeiter=Frau Berg\r\n",
                           "[Buecher]\r\nSonnix=0\r\n");
        welt.Ablegen("Cache/software.ini", Testdaten::Datenindex());
        QVERIFY(welt.Starten());
        welt.Markieren();
        // Index 5 is the settings tab, by the tab order that test_hauptfenster checks.
        MainForm->PageControl1->setCurrentIndex(5);
        MainForm->activateWindow();
        // The writes tested here are triggered by focus changes, which only happen as expected
        // while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
    }

private slots:
    void initTestCase() {
        // Certificates are generated once per test program.
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        // Points TLS in this process at the generated CA, so the test server's certificate is
        // accepted.
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    // The clerk name is written whenever the field is left for another control, changed or
    // not; the default delivery when the user changes it, not when the program does.
    void sachbearbeiterUndLieferart() {
        THauptfenster welt(zertifikate);
        starten(welt);
        QCOMPARE(MainForm->SachbearbeiterEdit->text(), QString("Frau Berg"));
        auto* feld = MainForm->SachbearbeiterEdit;
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, "Herr Lang");
        // Typing alone writes nothing: the file still holds the value from starten.
        QCOMPARE(gespeichert(welt).ReadString("Einstellungen", "Sachbearbeiter", ""),
                 QString("Frau Berg"));
        // Moving focus to another control is what writes the new name.
        MainForm->LieferartComboBox->setFocus();
        QCOMPARE(gespeichert(welt).ReadString("Einstellungen", "Sachbearbeiter", ""),
                 QString("Herr Lang"));

        // The key is removed on disk and the field is left unchanged; the "-" default below would
        // show a missing write, so this proves the name is written on every focus-out, edited or
        // not.
        gespeichert(welt).DeleteKey("Einstellungen", "Sachbearbeiter");
        feld->setFocus();
        MainForm->LieferartComboBox->setFocus();
        QCOMPARE(gespeichert(welt).ReadString("Einstellungen", "Sachbearbeiter", "-"),
                 QString("Herr Lang"));

        MainForm->LieferartComboBox->setCurrentIndex(2); // by program: not written
        QVERIFY(!gespeichert(welt).ValueExists("Einstellungen", "StandardLieferart"));
        // Key_Up moves the selection from index 2 to 1 as a user action, which is stored as
        // StandardLieferart=1.
        QTest::keyClick(MainForm->LieferartComboBox, Qt::Key_Up);
        QCOMPARE(gespeichert(welt).ReadInteger("Einstellungen", "StandardLieferart", -1), 1);
        // None of these writes shows a dialog.
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // Ticks set at start-up write nothing; one tick by the user writes every entry.
    void herstellerListe() {
        THauptfenster welt(zertifikate);
        starten(welt);
        auto* liste = MainForm->BuchCheckListBox;
        // The four entries come from the test data index.
        QCOMPARE(liste->count(), 4);
        // Before any user action, only the entry from the starting settings is in the file,
        // although the list already shows the others ticked.
        QVERIFY(!gespeichert(welt).ValueExists("Buecher", "Rolltec"));
        QVERIFY(!gespeichert(welt).ValueExists("Buecher", "Motora"));
        liste->setFocus();
        liste->setCurrentRow(0);
        // Space toggles the current first row from ticked to unticked.
        QTest::keyClick(liste, Qt::Key_Space);
        QCOMPARE(liste->item(0)->checkState(), Qt::Unchecked);
        // One user toggle writes all four entries, 0 for unticked and 1 for ticked, including
        // entries the user never touched; the entry whose name contains slashes is stored under
        // exactly that key.
        const TIniDatei ini = gespeichert(welt);
        QCOMPARE(ini.ReadString("Buecher", "Rolltec", ""), QString("0"));
        QCOMPARE(ini.ReadString("Buecher", "Sonnix", ""), QString("0"));
        QCOMPARE(ini.ReadString("Buecher", "Motora", ""), QString("1"));
        QCOMPARE(ini.ReadString("Buecher", "/../../Vorlagen/y", ""), QString("1"));
        // Settings changes send no request to the server.
        QVERIFY(welt.Protokoll().isEmpty());
    }

    // Leaving the list shows the notice every time; switching to another window does not.
    void herstellerListeVerlassen() {
        THauptfenster welt(zertifikate);
        starten(welt);
        auto* liste = MainForm->BuchCheckListBox;
        // Two rounds of entering and leaving the list give two notices, so the notice is not
        // limited to the first time.
        for (int i = 0; i < 2; ++i) {
            liste->setFocus();
            MainForm->SachbearbeiterEdit->setFocus();
        }
        QCOMPARE(texte(Dialoge::Gezeigt()), QStringList({exitHinweis, exitHinweis}));

        liste->setFocus();
        // Activating a separate top-level window takes focus from the list without handing it to
        // another control of the main window; the count stays at 2.
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        QCOMPARE(Dialoge::Gezeigt().size(), 2);
    }

    // Each row sets the answer that the confirmation dialog will receive.
    void cacheLeeren_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(TAntwort::Ja);
        QTest::newRow("Nein") << int(TAntwort::Nein);
    }

    // "Ja" deletes every file and link directly in the cache folder, keeps sub-folders and
    // their files, reports and ends the program; "Nein" keeps everything. The button stays
    // disabled in both cases.
    void cacheLeeren() {
        QFETCH(int, antwort);
        const bool ja = TAntwort(antwort) == TAntwort::Ja;
        THauptfenster welt(zertifikate);
        starten(welt);
        // Files of two kinds, a sub-folder holding a file, and a template outside the cache.
        welt.Ablegen("Cache/KatalogARolltec1.ini", "[GENERAL]\r\nVERSION=2\r\n");
        welt.Ablegen("Cache/4711.htm", "<p>Beschreibung</p>");
        welt.Ablegen("Cache/Unterordner/bleibt.txt", "bleibt");
        welt.Ablegen("Vorlagen/angebot.fr3", "vorlage");
        // A symbolic link inside the cache that points to the templates folder.
        QVERIFY(QFile::link(welt.Ordner.Pfad() + "Vorlagen", welt.Ordner.Pfad() + "Cache/verweis"));
        // Names directly inside the cache that "Ja" must remove; software.ini was placed there by
        // starten.
        const QStringList dateien = {"software.ini", "KatalogARolltec1.ini", "4711.htm", "verweis"};

        // The answer is queued before the click because the question is asked inside the click
        // handler.
        Dialoge::NaechsteAntwort(TAntwort(antwort));
        MainForm->DeleteCacheButton->click();

        // The question has an empty title; on "Ja" a second message, also untitled, follows.
        QStringList erwartet = {
            "|Möchten Sie das Cache Verzeichnis löschen ? Alle heruntergeladenen Daten werden "
            "gelöscht."};
        if (ja)
            erwartet
                << "|Das Cache Verzeichnis wurde geleert. Die Anwendung muß nun beendet werden";
        QCOMPARE(texte(Dialoge::Gezeigt()), erwartet);
        const QDir cache(welt.Ordner.Pfad() + "Cache");
        // isSymLink is checked as well because QFileInfo::exists follows links, so a link is
        // counted as present even when exists would not find its target.
        for (const QString& name : dateien)
            QCOMPARE(QFileInfo(cache.filePath(name)).isSymLink() ||
                         QFileInfo::exists(cache.filePath(name)),
                     !ja);
        // The sub-folder and its file survive.
        QCOMPARE(welt.Lesen("Cache/Unterordner/bleibt.txt"), QByteArray("bleibt"));
        // The link's target keeps its content, so deleting the link did not touch what it points
        // to.
        QCOMPARE(welt.Lesen("Vorlagen/angebot.fr3"), QByteArray("vorlage"));
        QVERIFY(!MainForm->DeleteCacheButton->isEnabled());
        // On "Ja" the window is closed and the application is marked as terminated; on "Nein"
        // neither happens.
        QCOMPARE(MainForm->isVisible(), !ja);
        QCOMPARE(TAnwendung::Terminated(), ja);
    }

    void freigeben_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<bool>("freiNachher");
        // A 200 answer gives one request on "Ja" and none on "Nein"; a 500 answer gives three
        // requests, so the request is tried three times before the release fails.
        QTest::newRow("Ja") << int(TAntwort::Ja) << 200 << 1 << true;
        QTest::newRow("Nein") << int(TAntwort::Nein) << 200 << 0 << true;
        QTest::newRow("Übertragungsfehler") << int(TAntwort::Ja) << 500 << 3 << false;
    }

    // The release asks, sends one GET without fields on "Ja" and is usable again after
    // either answer; a failed transfer leaves it disabled.
    void freigeben() {
        QFETCH(int, antwort);
        QFETCH(int, status);
        QFETCH(int, anfragen);
        QFETCH(bool, freiNachher);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // A non-200 status replaces the body entirely; otherwise the server answers with a small
        // XML document whose Fehler value is 0.
        if (status != 200)
            szenario.Status(Pfad::Freigeben, status);
        else
            szenario.Antwort(Pfad::Freigeben,
                             "<?xml version=\"1.0\"?><A><K><Fehler>0</Fehler></K></A>");
        starten(welt, szenario);
        Dialoge::NaechsteAntwort(TAntwort(antwort));
        // The answer queued just before is consumed by the question shown inside this click.
        MainForm->ProjekteFreigebenButton->click();

        const auto gezeigt = Dialoge::Gezeigt();
        // The question is always the first dialog and has no title.
        QCOMPARE(gezeigt.first().Titel, QString());
        QCOMPARE(gezeigt.first().Text,
                 QString("Möchten Sie alle Ihre Projekte den Bearbeiter freigeben ?"));
        // Only a failed release adds a second dialog.
        QCOMPARE(gezeigt.size(), freiNachher ? 1 : 2);
        // A failed release says so first, then the transfer's own text.
        if (!freiNachher) {
            const QString satz = "Die Bearbeiter-Sperren Ihrer Projekte konnten nicht aufgehoben "
                                 "werden. Die Freigabe ist erst nach einem Neustart wieder "
                                 "möglich.\n\n";
            // The failure text starts with a fixed sentence and a blank line, then carries the
            // transfer's message, which includes the HTTP status.
            QVERIFY2(gezeigt[1].Text.startsWith(satz), qPrintable(gezeigt[1].Text));
            QVERIFY2(gezeigt[1].Text.contains(QString::number(status)),
                     qPrintable(gezeigt[1].Text));
        }
        const auto log = welt.Protokoll();
        // Counts every request to the server: 0 on "Nein", 1 on success, 3 on a 500.
        QCOMPARE(log.size(), anfragen);
        // Every request, repeats included, is a GET on the release path with an empty query.
        for (const auto& zeile : log) {
            QCOMPARE(zeile.Pfad, Pfad::Freigeben);
            QCOMPARE(zeile.Methode, QString("GET"));
            QCOMPARE(zeile.Query, QString());
        }
        QCOMPARE(MainForm->ProjekteFreigebenButton->isEnabled(), freiNachher);
    }
};

KT_FENSTER_TEST_MAIN(TestEinstellungen)
#include "test_einstellungen.moc"
