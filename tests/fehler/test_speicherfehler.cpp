// The project save when the server answers with an error status, the connection breaks off
// in the middle of an answer or the server stalls past the time-out (short here through the
// program's own setting "Zeitlimit"): the error is shown, naming what failed and what was
// saved, nothing passes for a success, the editor stays open with the user's edits, a head
// that did not get through sends no positions, and "Speichern" again saves everything.

#include "Editorwelt.h"

#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/ProjekteEditForm.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Each attempt is given up after at most about a second.
const QByteArray kurzesZeitlimit = "Zeitlimit=500\r\n";

} // namespace

class TestSpeicherfehler : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
    }

    void init() { Dialoge::GezeigtLeeren(); }

    void gestoert_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("status");       // answered alone, 0 = by the script
        QTest::addColumn<int>("abbruch");      // body bytes before the cut, -1 = none
        QTest::addColumn<int>("stocken");      // silence before the cut
        QTest::addColumn<int>("verzoegerung"); // silence before the answer
        QTest::newRow("Kopf 500") << Pfad::KopfSpeichern << 500 << -1 << 0 << 0;
        QTest::newRow("Kopf abgebrochen") << Pfad::KopfSpeichern << 0 << 30 << 0 << 0;
        QTest::newRow("Kopf stockt in der Antwort") << Pfad::KopfSpeichern << 0 << 30 << 3000 << 0;
        QTest::newRow("Kopf ohne Antwort") << Pfad::KopfSpeichern << 0 << -1 << 0 << 2500;
        QTest::newRow("Positionen 500") << Pfad::PositionenSpeichern << 500 << -1 << 0 << 0;
        QTest::newRow("Positionen abgebrochen") << Pfad::PositionenSpeichern << 0 << 30 << 0 << 0;
        QTest::newRow("Positionen ohne Antwort")
            << Pfad::PositionenSpeichern << 0 << -1 << 0 << 2500;
    }
    void gestoert() {
        QFETCH(QString, pfad);
        QFETCH(int, status);
        QFETCH(int, abbruch);
        QFETCH(int, stocken);
        QFETCH(int, verzoegerung);
        const bool positionen = pfad == Pfad::PositionenSpeichern;
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        // The three attempts of the first save.
        szenario.Hinzufuegen({.Pfad = pfad,
                              .Status = status,
                              .Mal = 3,
                              .Verzoegerung = verzoegerung,
                              .Abbruch = abbruch,
                              .Stocken = stocken});
        QVERIFY2(welt.Starten(szenario, kurzesZeitlimit), qPrintable(welt.Meldung()));
        const QString id = QString::number(Projekt::Schaustueck);
        bool offen = false, danach = true;
        QString komission, menge, komissionGespeichert;
        QStringList mengen;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile("WS401");
            ProjekteEditForm->KomissionEdit->setText("geändert");
            TEditorwelt::ZelleBearbeiten(TPosition::Menge, zeile, "7");
            welt.Markieren();
            ProjekteEditForm->SpeichernZurueckButton->click();
            offen = ProjekteEditForm->isVisible();
            komission = ProjekteEditForm->KomissionEdit->text();
            menge = ProjekteEditForm->PositionenStringGrid->Cells(TPosition::Menge, zeile);
            // Three attempts; a stalled one is logged once the server gives its late answer.
            welt.WartenAuf(pfad, 3);
            komissionGespeichert =
                QString::fromUtf8(welt.Abfrage("SELECT komission FROM projekte WHERE id = ?", id));
            mengen = welt.Gespeichert(Projekt::Schaustueck, "menge");
            // Saved again, everything goes out and the editor closes.
            ProjekteEditForm->SpeichernZurueckButton->click();
            danach = ProjekteEditForm->isVisible();
        });

        QVERIFY(offen);
        QCOMPARE(komission, QString("geändert"));
        QCOMPARE(menge, QString("7,00"));
        // The standard error display, once, and no other message: what failed, what was
        // saved, then the transfer's own text.
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel, QCoreApplication::applicationName());
        const QString satz = positionen
                                 ? "Die Positionen des Projekts konnten nicht gespeichert werden; "
                                   "gespeichert ist nur der Kopf mit der neuen Gesamtsumme. Ein "
                                   "erneutes \"Speichern\" speichert auch die Positionen.\n\n"
                                 : "Das Projekt konnte nicht gespeichert werden. Die Positionen "
                                   "wurden nicht gesendet; Ihre Änderungen bleiben im Editor.\n\n";
        QVERIFY2(gezeigt[0].Text.startsWith(satz), qPrintable(gezeigt[0].Text));
        if (status > 0)
            QVERIFY2(gezeigt[0].Text.contains(QString::number(status)),
                     qPrintable(gezeigt[0].Text));
        QCOMPARE(welt.Anzahl(pfad), 4);
        QCOMPARE(welt.Anzahl(Pfad::KopfSpeichern), positionen ? 2 : 4);
        QCOMPARE(welt.Anzahl(Pfad::PositionenSpeichern), positionen ? 4 : 1);
        // What the back end held after a save refused before its script ran: the head when
        // its save went through, the positions as before.
        if (status > 0) {
            QCOMPARE(komissionGespeichert == "geändert", positionen);
            QVERIFY(mengen.value(zeile - 1) != "700");
        }
        QVERIFY(!danach);
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, "menge").value(zeile - 1), QString("700"));
        QCOMPARE(QString::fromUtf8(welt.Abfrage("SELECT komission FROM projekte WHERE id = ?", id)),
                 QString("geändert"));
        QCOMPARE(welt.Anzahl(Pfad::SperreLoesen), 1); // from the closing
    }
};

KT_FENSTER_TEST_MAIN(TestSpeicherfehler)
#include "test_speicherfehler.moc"
