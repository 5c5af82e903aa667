// The starter's download of the main program from the stand-in back end when the connection
// breaks off in the middle of the file or the server stalls past the time-out (short here
// through the setting "Zeitlimit"): the error is shown, no version is recorded, no piece of
// the new file is left, and the old program stays whole and still starts.

#include "starter/Starterordner.h"
#include "backend/BackendProzess.h"
#include "welt/Szenariodatei.h"

#include "platform/gui/Knopf.h"
#include "starter/Aktualisierung.h"
#include "starter/Form1.h"
#include "starter/Signatur.h"

#include <QFileInfo>
#include <QtTest>

using namespace Starterprobe;

class TestDownloadfehler : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;
    QString signiert;

private slots:
    void initTestCase() {
        QVERIFY(arbeit.isValid());
        zertifikate = arbeit.filePath("zert");
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
        qunsetenv("KAVRION_SIGNATUR_SCHLUESSEL");
        // Padded behind the program (which still runs so), so that the cut and the stall fall
        // in the middle of the file whatever size the compiler gives the stand-in.
        signiert = arbeit.filePath("ersatz.signiert");
        Schreiben(signiert, Signatur::Signieren(Lesen(KT_ERSATZPROGRAMM) + QByteArray(65536, '\0'),
                                                Lesen(KT_DEMO_PRIVAT)));
    }

    void init() { Dialoge::GezeigtLeeren(); }

    void gestoert_data() {
        QTest::addColumn<int>("abbruch");      // bytes of the file before the cut
        QTest::addColumn<int>("stocken");      // silence before the cut
        QTest::addColumn<int>("verzoegerung"); // silence before the answer
        QTest::addColumn<QString>("meldung");
        // What failed first, then the transfer's own text.
        const QString satz = "Die neue Programmversion konnte nicht heruntergeladen werden; das "
                             "bisherige Programm bleibt, wie es war, und wurde nicht "
                             "gestartet.\n\n";
        const QString zeit = satz + "Zeitüberschreitung bei der Verbindung zu ";
        QTest::newRow("abgebrochen") << 40000 << 0 << 0 << satz + "Die Antwort von ";
        QTest::newRow("stockt mitten in der Datei") << 40000 << 3000 << 0 << zeit;
        QTest::newRow("stockt vor der Antwort") << -1 << 0 << 2500 << zeit;
    }
    void gestoert() {
        QFETCH(int, abbruch);
        QFETCH(int, stocken);
        QFETCH(int, verzoegerung);
        QFETCH(QString, meldung);
        QVERIFY(QFileInfo(signiert).size() > 40000);
        TSzenarioDatei szenario;
        szenario.Hinzufuegen({.Pfad = "/update/tablino.exe",
                              .Verzoegerung = verzoegerung,
                              .Abbruch = abbruch,
                              .Stocken = stocken});
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        Schreiben(arbeit.filePath(name + ".xml"), szenario.Inhalt());
        BackendProzess server;
        QVERIFY2(server.Start(arbeit.filePath(name), zertifikate,
                              {"--programmdatei", signiert, "--programmversion", "7", "--szenario",
                               arbeit.filePath(name + ".xml")},
                              {{"10001", Passwort}}),
                 qPrintable(server.Meldung()));
        qputenv("KAVRION_UPDATE_BASIS", server.Webroot().toUtf8());
        TStarterOrdner ordner;
        ordner.ProgrammAnlegen(Lesen(signiert));
        const QByteArray alt = Lesen(ordner.Programm());
        ordner.Ini("[Einstellungen]\nProgrammVersion=3\nZeitlimit=500\n");
        ordner.Starten();

        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.startsWith(meldung), qPrintable(gezeigt[0].Text));
        QCOMPARE(Memo(), QStringList{Laedt});
        QCOMPARE(ordner.Version(), 3);
        QCOMPARE(Lesen(ordner.Programm()), alt);
        QCOMPARE(ordner.Eintraege(), (QStringList{"Cache", Programmname, "KavrionTabLino.ini"}));
        QVERIFY(ordner.Gestartet(150).isEmpty());
        // The old program still starts as the starter starts it.
        QCOMPARE(Aktualisierung::ProgrammStarten(ordner.Programm(), ordner.Pfad(),
                                                 Aktualisierung::Herausgeberschluessel())
                     .Ergebnis,
                 Aktualisierung::TStartErgebnis::Gestartet);
        QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
    }
};

QTEST_MAIN(TestDownloadfehler)
#include "test_downloadfehler.moc"
