// The starter against the stand-in back end over HTTPS on 127.0.0.1: the program file the back
// end offers is downloaded, checked against the built-in key, put in place and started; a
// tampered one is refused. And what the back end offers: the main program signed at build time.

#include "Starterordner.h"
#include "backend/BackendProzess.h"
#include "welt/Szenariodatei.h"

#include "platform/HttpClient.h"
#include "platform/IniDatei.h"
#include "platform/gui/Knopf.h"
#include "starter/Form1.h"
#include "starter/Signatur.h"

#include <QFile>
#include <QLineEdit>
#include <QtTest>

using namespace Starterprobe;

class TestStarterBackend : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;
    BackendProzess server;      // offers the signed stand-in as version 7
    BackendProzess manipuliert; // the same, with one byte of the program file changed
    QByteArray signiert;

    bool starten(BackendProzess& b, const QString& name, const QString& programm,
                 const QString& version, const QStringList& weitere = {}) {
        return b.Start(arbeit.filePath(name), zertifikate,
                       QStringList{"--programmdatei", programm, "--programmversion", version} +
                           weitere,
                       {{"10001", Passwort}});
    }

    // The requests since `nach` as "method path customer status".
    QStringList anfragen(const BackendProzess& b, qint64 nach) const {
        QStringList liste;
        for (const auto& zeile : b.Protokoll(nach))
            liste << QStringLiteral("%1 %2 %3 %4")
                         .arg(zeile.Methode, zeile.Pfad, zeile.Kunde)
                         .arg(zeile.Status);
        return liste;
    }

private slots:
    void initTestCase() {
        QVERIFY(arbeit.isValid());
        zertifikate = arbeit.filePath("zert");
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
        // The key built into the starter: the build's demo key.
        qunsetenv("KAVRION_SIGNATUR_SCHLUESSEL");

        signiert = Signatur::Signieren(Lesen(KT_ERSATZPROGRAMM), Lesen(KT_DEMO_PRIVAT));
        const QString datei = arbeit.filePath("ersatz.signiert");
        Schreiben(datei, signiert);
        QVERIFY2(starten(server, "echt", datei, "7"), qPrintable(server.Meldung()));

        QByteArray falsch = signiert;
        falsch[100] = static_cast<char>(falsch.at(100) ^ 0x04);
        TSzenarioDatei szenario;
        szenario.Hinzufuegen(
            {.Pfad = "/update/tablino.exe", .Typ = "application/octet-stream", .Body = falsch});
        Schreiben(arbeit.filePath("manipuliert.xml"), szenario.Inhalt());
        QVERIFY2(starten(manipuliert, "manipuliert", datei, "7",
                         {"--szenario", arbeit.filePath("manipuliert.xml")}),
                 qPrintable(manipuliert.Meldung()));
    }

    // A new user: the program is downloaded, checked, recorded and started. The next "Start"
    // shows the stored values and fetches only the data index.
    void erstinstallationUndNaechsterStart() {
        qputenv("KAVRION_UPDATE_BASIS", server.Webroot().toUtf8());
        TStarterOrdner ordner;
        qint64 vorher = server.LetzteProtokollId();
        ordner.Starten();

        QCOMPARE(Texte(Dialoge::Gezeigt()), QStringList());
        QCOMPARE(Memo(), (QStringList{Laedt, Erfolgreich}));
        QCOMPARE(anfragen(server, vorher), (QStringList{"GET /update/tablino.ini 10001 200",
                                                        "GET /update/tablino.exe 10001 200"}));
        QCOMPARE(TIniDatei(ordner.Datenindex())
                     .ReadInteger("Einstellungen", "AKTUELLEPROGRAMMVERSION", -1),
                 7);
        QCOMPARE(ordner.Version(), 7);
        QCOMPARE(Lesen(ordner.Programm()), signiert);
        QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
        QVERIFY(!Form1->isVisible());

        QVERIFY(QFile::remove(ordner.Pfad() + "gestartet.txt"));
        delete Form1;
        Form1 = new TForm1();
        Form1->show();
        QCOMPARE(Form1->BenutzerEdit->text(), QStringLiteral("10001"));
        QCOMPARE(Form1->PasswortEdit->text(), Passwort);
        vorher = server.LetzteProtokollId();
        QTest::mouseClick(Form1->UpdateButton, Qt::LeftButton);
        QCOMPARE(anfragen(server, vorher), QStringList{"GET /update/tablino.ini 10001 200"});
        QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
        QVERIFY(Memo().isEmpty());
        QVERIFY(!Form1->isVisible());
    }

    void manipuliertesProgramm() {
        qputenv("KAVRION_UPDATE_BASIS", manipuliert.Webroot().toUtf8());
        TStarterOrdner ordner;
        const qint64 vorher = manipuliert.LetzteProtokollId();
        ordner.Starten();

        QCOMPARE(Texte(Dialoge::Gezeigt()),
                 QStringList{"Fehler|Das heruntergeladene Programm hat die Signaturprüfung nicht "
                             "bestanden (die Signatur passt nicht zum Inhalt oder nicht zum "
                             "Herausgeber). Es wurde gelöscht und nicht gestartet."});
        QCOMPARE(anfragen(manipuliert, vorher), (QStringList{"GET /update/tablino.ini 10001 200",
                                                             "GET /update/tablino.exe 10001 200"}));
        QVERIFY(!QFile::exists(ordner.Programm()));
        QCOMPARE(ordner.Version(), -1);
        QVERIFY(Form1->isVisible());
        QVERIFY(ordner.Gestartet(150).isEmpty());
    }

    // The back end's offer for the starter: the main program file signed with the demo key at
    // build time, with its version in the data index, only for an authenticated customer.
    void hauptprogrammAngebot() {
        BackendProzess angebot;
        QVERIFY2(starten(angebot, "angebot", KT_SIGNIERTES_PROGRAMM,
                         QString::number(KT_PROGRAMMVERSION)),
                 qPrintable(angebot.Meldung()));
        THttpClient client;
        try {
            client.Get(angebot.Webroot() + "/update/tablino.exe");
            QFAIL("the program file was served without credentials");
        } catch (const EUebertragungsFehler& fehler) {
            QCOMPARE(fehler.Status, 401);
        }
        client.SetBasicAuth("10001", Passwort);
        QCOMPARE(client.Get(angebot.Webroot() + "/update/tablino.exe").Body,
                 Lesen(KT_SIGNIERTES_PROGRAMM));
        const QByteArray index = client.Get(angebot.Webroot() + "/update/tablino.ini").Body;
        QVERIFY2(index.contains("\r\nAKTUELLEPROGRAMMVERSION=" +
                                QByteArray::number(KT_PROGRAMMVERSION) + "\r\n"),
                 index.constData());
    }

    void programmdateiNurMitVersion() {
        BackendProzess ohne;
        QVERIFY(!ohne.Start(arbeit.filePath("ohne"), zertifikate,
                            {"--programmdatei", KT_SIGNIERTES_PROGRAMM}));
        QVERIFY(
            !ohne.Start(arbeit.filePath("ohne"), zertifikate,
                        {"--programmdatei", arbeit.filePath("fehlt"), "--programmversion", "1"}));
    }
};

QTEST_MAIN(TestStarterBackend)
#include "test_starter_backend.moc"
