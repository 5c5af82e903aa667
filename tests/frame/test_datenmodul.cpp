// The data module in a temporary program folder: folders, settings defaults, the answer
// check with its error window, the combo selection.

#include "Programmordner.h"

#include "frame/DatenModul.h"
#include "frame/FehlermeldungForm.h"
#include "frame/LoginForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ClipBoardForm.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"
#include "projects/ProjekteEditFormPositionenMulti.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QtTest>

// Each test makes its own TProgrammOrdner and calls Erzeugen on it; the checks then read the
// global DatenModul and form pointers, the boxes recorded by Dialoge::Gezeigt and whether
// TAnwendung::Terminated was requested.
class TestDatenModul : public QObject {
    Q_OBJECT

private slots:
    void ordnerUndStandardwerte() {
        TProgrammOrdner ordner;
        QDir(ordner.Pfad()).mkdir("Vorlagen"); // an existing folder is no failure
        ordner.Erzeugen();
        // No box was recorded and no termination requested, so the existing Vorlagen folder passed
        // as made.
        QVERIFY(Dialoge::Gezeigt().isEmpty());
        QVERIFY(!TAnwendung::Terminated());
        // Folder and file names below are appended directly to this path.
        QCOMPARE(DatenModul->ProgrammPfad, ordner.Pfad());
        QVERIFY(QFileInfo(ordner.Pfad() + "Cache").isDir());
        QVERIFY(QFileInfo(ordner.Pfad() + "Vorlagen").isDir());
        QCOMPARE(DatenModul->Webroot, StandardWebroot());
        QVERIFY(StandardWebroot().startsWith("https://"));
        QVERIFY(StandardWebroot().endsWith("/"));
        // The computer name must be filled and at most 15 characters long.
        QVERIFY(!DatenModul->Computername.isEmpty());
        QVERIFY(DatenModul->Computername.size() <= 15);
        // No software settings object exists and no settings file is written, yet Ini still
        // answers reads: an unset StandardLieferart returns the given default 0.
        QVERIFY(!DatenModul->SoftwareIni);
        QVERIFY(!QFileInfo::exists(ordner.Pfad() + "KavrionTabLino.ini"));
        QCOMPARE(DatenModul->Ini->ReadInteger("Einstellungen", "StandardLieferart", 0), 0);
        // Bearbeiterkennung is "@" followed by the computer name, e.g. "@PC1" for a computer named
        // PC1.
        QCOMPARE(DatenModul->Bearbeiterkennung(), "@" + DatenModul->Computername);
    }

    // A plain file where a folder belongs: the box, the termination request, and the
    // remaining objects are still created.
    void ordnerNichtAnlegbar() {
        TProgrammOrdner ordner;
        // A plain file named Cache stands where the cache folder belongs, so making that folder
        // fails.
        QFile datei(ordner.Pfad() + "Cache");
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        ordner.Erzeugen();
        // The failure shows exactly one box titled Fehler and requests termination, yet Erzeugen
        // goes on.
        QVERIFY(TAnwendung::Terminated());
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel, QString("Fehler"));
        QVERIFY(gezeigt[0].Text.startsWith("Das Zwischenspeicher-Verzeichnis"));
        // All form pointers are still set, and ClipBoardForm is created hidden.
        QVERIFY(LoginForm && FehlermeldungForm);
        QVERIFY(ProjekteEditForm && ProjekteEditFormPositionenEigenschaften);
        QVERIFY(ProjekteEditFormPositionenMulti && ClipBoardForm && !ClipBoardForm->isVisible());
        // The Vorlagen folder is made even after the cache folder failed.
        QVERIFY(QFileInfo(ordner.Pfad() + "Vorlagen").isDir());
    }

    // Each row gives the answer, the expected return of CheckAnswer and the text the error window
    // must show.
    void checkAnswer_data() {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("unbrauchbar");
        QTest::addColumn<QString>("fenstertext"); // empty: no window
        const QString ohneFehler = "<?xml version=\"1.0\"?><A><K><X>1</X></K></A>";
        // An empty answer counts as unusable but opens no window.
        QTest::newRow("leer") << "" << true << "";
        // An error number of 0 passes: false and no window.
        QTest::newRow("Fehler 0") << "<?xml version=\"1.0\"?><A><K><Fehler>0</Fehler></K></A>"
                                  << false << "";
        // A nonzero number shows the Fehlermeldung text with its entity resolved, "&amp;" becoming
        // "&".
        QTest::newRow("Meldung")
            << "<?xml version=\"1.0\"?><A><K><Fehler>2</Fehler><Fehlermeldung>Kein Zugriff "
               "&amp; Ende</Fehlermeldung></K></A>"
            << true << "Kein Zugriff & Ende";
        // XML without a Fehler element shows "XML Fehler : " followed by the whole answer.
        QTest::newRow("ohne Fehler") << ohneFehler << true << "XML Fehler : " + ohneFehler;
        // An answer that is no XML is shown unchanged.
        QTest::newRow("kein XML") << "OK" << true << "OK";
    }

    // The error window shows the text modally and the check waits until it is closed.
    void checkAnswer() {
        QFETCH(QString, antwort);
        QFETCH(bool, unbrauchbar);
        QFETCH(QString, fenstertext);
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        QString gesehen;
        // The callback runs while FehlermeldungForm is shown, reads the memo and closes with OK;
        // where no window opens gesehen stays empty, as the empty rows expect.
        ImFenster(FehlermeldungForm, [&] {
            gesehen = FehlermeldungForm->FehlermeldungMemo->toPlainText();
            FehlermeldungForm->OKButton->click();
        });
        // CheckAnswer returns only once the window is closed, so gesehen is filled by then.
        QCOMPARE(DatenModul->CheckAnswer(antwort), unbrauchbar);
        QCOMPARE(gesehen, fenstertext);
        QVERIFY(!FehlermeldungForm->isVisible());
    }

    // A second failing check shows its own text, not the one before.
    void zweiteMeldungZeigtEigenenText() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        QStringList gesehen;
        // Neither text is XML, so each check fails and opens the window.
        for (const QString& text : {QString("eins"), QString("zwei")}) {
            ImFenster(FehlermeldungForm, [&] {
                gesehen << FehlermeldungForm->FehlermeldungMemo->toPlainText();
                FehlermeldungForm->close(); // the close box ends the showing too
            });
            QVERIFY(DatenModul->CheckAnswer(text));
        }
        // The second showing replaced the first text rather than keeping or appending it.
        QCOMPARE(gesehen, QStringList({"eins", "zwei"}));
    }

    void selectComboText() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        // In an editable combo an exact text selects its item; a text differing only in case
        // selects nothing, index -1, and stands in the edit field.
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Paketdienst", "Abholung in Tannwerde"});
        DatenModul->SelectComboText(&combo, "Abholung in Tannwerde");
        QCOMPARE(combo.currentIndex(), 1);
        DatenModul->SelectComboText(&combo, "paketdienst");
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString("paketdienst"));

        QComboBox liste; // a list-only combo keeps its selection for an unknown text
        liste.addItems({"Angebot", "Bestellung"});
        liste.setCurrentIndex(1);
        DatenModul->SelectComboText(&liste, "angebot");
        QCOMPARE(liste.currentIndex(), 1);
    }
};

KT_FENSTER_TEST_MAIN(TestDatenModul)
#include "test_datenmodul.moc"
