// The shared world of the window tests, as the tests of every window use it: the program's
// own start against canned answers, the project list reached by a real double click, the
// request log and the back end's database, and a server stopped while the program is
// connected.

#include "welt/Testwelt.h"

#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/ProjekteEditForm.h"

#include <QtTest>

namespace {

// Grid height 160 px at row height 16: 10 rows in view.
constexpr int listenHoehe = 160;

} // namespace

class TestTestwelt : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
    }

    void hauptfensterUndProjektliste() {
        TTestwelt welt(zertifikate);
        const QByteArray index = "[Einstellungen]\r\nVersion=1\r\n";
        TSzenarioDatei szenario;
        szenario.Hinzufuegen({.Pfad = Pfad::Datenindex, .Typ = "text/plain", .Body = index})
            .Hinzufuegen({.Pfad = Pfad::Neuigkeiten, .Typ = "text/plain", .Body = "Neu"});
        for (int erste : {0, 24})
            szenario.Hinzufuegen({.Pfad = Pfad::Projekte,
                                  .Body = Projektliste(100, erste + 1, 10),
                                  .Feld = "limit",
                                  .Wert = QString("%1,10").arg(erste)});
        QVERIFY2(welt.ServerStarten(szenario), qPrintable(welt.Meldung()));
        welt.Einstellungen(TTestwelt::AutoLogin + "Version=1\r\n",
                           "[Artikel]\r\nBaumAnsicht=0\r\n");
        welt.Ablegen("Cache/software.ini", index);
        QVERIFY(welt.Lesen("KavrionTabLino.ini")
                    .startsWith("[Einstellungen]\r\nWebroot=" + welt.Server.Webroot().toUtf8() +
                                "\r\nBenutzer=10001\r\nPasswort=geheim\r\nAutoLogin=1\r\n"
                                "Version=1\r\n[Artikel]\r\n"));

        QVERIFY(welt.HauptfensterMitListeStarten(1042, listenHoehe));
        QCOMPARE(welt.Pfade(),
                 QStringList({Pfad::Login, Pfad::Datenindex, Pfad::Neuigkeiten, Pfad::Projekte}));
        QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::Projekte).last()),
                 QStringList({"limit=0,10", "order1=Datum DESC", "order2=,ID DESC"}));
        QCOMPARE(welt.Felder(Pfad::Projekte).value(0),
                 qMakePair(QString("limit"), QString("0,10")));
        QCOMPARE(welt.Felder(Pfad::Loeschen), TFelder());
        QCOMPARE(welt.ProjektZeile(3), 3);
        QCOMPARE(welt.ProjektZeile(25), -1); // not loaded yet

        // A row in view is double-clicked where it is; a row out of view is scrolled to
        // first, which loads its window.
        welt.Markieren();
        const auto schliessen = [] {
            ImFenster(ProjekteEditForm, [] { ProjekteEditForm->ZurueckButton->click(); });
        };
        schliessen();
        welt.ProjektDoppelklicken(3);
        QCOMPARE(ProjekteEditForm->ProjektID, 3);
        QCOMPARE(MainForm->SelectedProjectRow, 3);
        schliessen();
        welt.ProjektDoppelklicken(25);
        QCOMPARE(ProjekteEditForm->ProjektID, 25);
        QCOMPARE(MainForm->SelectedProjectRow, 25);
        QCOMPARE(MainForm->ProjekteStringGrid->Cells(0, 25), QString("25"));
        QStringList limits;
        for (const auto& zeile : welt.Anfragen(Pfad::Projekte))
            limits << TTestwelt::Feld(zeile, "limit");
        QCOMPARE(limits, QStringList({"0,10", "24,10", "24,10"}));
        QCOMPARE(TTestwelt::Feld(welt.Anfragen(Pfad::Projekte).last(), "benutzer"),
                 QString("<fehlt>"));
    }

    // The program logged in without its login window; the server's database beside it; a
    // stop while the program holds a connection ends the server by itself.
    void anmeldenAbfrageStoppen() {
        TTestwelt welt(zertifikate);
        QVERIFY2(welt.ServerStarten(), qPrintable(welt.Meldung()));
        welt.Einstellungen();
        welt.ObjekteErzeugen();
        welt.Anmelden();
        welt.Markieren();
        QVERIFY(welt.Protokoll().isEmpty());
        MainForm->ProjekteLaden(true);
        QVERIFY(welt.WartenAuf(Pfad::Projekte));
        QCOMPARE(welt.Protokoll().last().Kunde, QString("10001"));
        QCOMPARE(welt.Protokoll().last().Status, 200);
        QCOMPARE(welt.Abfrage("SELECT nummer FROM kunden WHERE nummer = ?", "10001"),
                 QByteArray("10001"));
        QCOMPARE(welt.Abfrage("SELECT nummer FROM kunden WHERE nummer = ?", "99999"), QByteArray());
        QCOMPARE(welt.ServerStoppen(), 0);
    }
};

KT_FENSTER_TEST_MAIN(TestTestwelt)
#include "test_testwelt.moc"
