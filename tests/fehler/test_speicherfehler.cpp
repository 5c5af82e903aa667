// The project save when the connection breaks off in the middle of an answer or the server
// stalls past the time-out (short here through the program's own setting "Zeitlimit"): the
// error is shown, nothing passes for a success, the editor stays open with the user's edits,
// and a head that did not get through sends no positions.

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
        QTest::addColumn<int>("abbruch");      // body bytes before the cut, -1 = none
        QTest::addColumn<int>("stocken");      // silence before the cut
        QTest::addColumn<int>("verzoegerung"); // silence before the answer
        QTest::addColumn<QString>("meldung");
        const QString verbindung = "Die Antwort von ";
        const QString zeit = "Zeitüberschreitung bei der Verbindung zu ";
        QTest::newRow("Kopf abgebrochen") << Pfad::KopfSpeichern << 30 << 0 << 0 << verbindung;
        QTest::newRow("Kopf stockt in der Antwort")
            << Pfad::KopfSpeichern << 30 << 3000 << 0 << zeit;
        QTest::newRow("Kopf ohne Antwort") << Pfad::KopfSpeichern << -1 << 0 << 2500 << zeit;
        QTest::newRow("Positionen abgebrochen")
            << Pfad::PositionenSpeichern << 30 << 0 << 0 << verbindung;
        QTest::newRow("Positionen ohne Antwort")
            << Pfad::PositionenSpeichern << -1 << 0 << 2500 << zeit;
    }
    void gestoert() {
        QFETCH(QString, pfad);
        QFETCH(int, abbruch);
        QFETCH(int, stocken);
        QFETCH(int, verzoegerung);
        QFETCH(QString, meldung);
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        szenario.Hinzufuegen(
            {.Pfad = pfad, .Verzoegerung = verzoegerung, .Abbruch = abbruch, .Stocken = stocken});
        QVERIFY2(welt.Starten(szenario, kurzesZeitlimit), qPrintable(welt.Meldung()));
        bool offen = false;
        QString komission;
        QString menge;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("WS401");
            ProjekteEditForm->KomissionEdit->setText("geändert");
            TEditorwelt::ZelleBearbeiten(TPosition::Menge, zeile, "7");
            welt.Markieren();
            ProjekteEditForm->SpeichernZurueckButton->click();
            offen = ProjekteEditForm->isVisible();
            komission = ProjekteEditForm->KomissionEdit->text();
            menge = ProjekteEditForm->PositionenStringGrid->Cells(TPosition::Menge, zeile);
        });

        QVERIFY(offen);
        QCOMPARE(komission, QString("geändert"));
        QCOMPARE(menge, QString("7,00"));
        // The standard error display, once, and no other message.
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel, QCoreApplication::applicationName());
        QVERIFY2(gezeigt[0].Text.startsWith(meldung), qPrintable(gezeigt[0].Text));
        // Three attempts; a stalled one is logged once the server gives its late answer.
        QVERIFY(welt.WartenAuf(pfad, 3));
        QCOMPARE(welt.Anzahl(pfad), 3);
        QCOMPARE(welt.Anzahl(Pfad::KopfSpeichern),
                 3 * (pfad == Pfad::KopfSpeichern) + (pfad != Pfad::KopfSpeichern));
        if (pfad == Pfad::KopfSpeichern)
            QCOMPARE(welt.Anzahl(Pfad::PositionenSpeichern), 0);
        QCOMPARE(welt.Anzahl(Pfad::SperreLoesen), 1); // from "Zurück"
    }
};

KT_FENSTER_TEST_MAIN(TestSpeicherfehler)
#include "test_speicherfehler.moc"
