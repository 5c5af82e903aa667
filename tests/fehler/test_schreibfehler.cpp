// Every kind of file the programs write, by the real writer in a child process: killed with
// SIGKILL at random moments while it writes again and again, the file is always the old
// one or a new one, never a broken one, and what a killed writer leaves beside it is removed
// by the next write; stopped by a file size limit (a full disk), the write fails with a
// message and the old file stays as it was, with nothing left beside it.

#include "Schreibprobe.h"
#include "backend/BackendProzess.h"

#include "starter/Signatur.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using namespace Schreibprobe;

namespace {

constexpr int Groesse = 4 << 20;
const QString Passwort = QStringLiteral("Geheim 7&ü");

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

bool schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

QByteArray einstellungen() {
    QByteArray text = "[Werte]\r\n";
    for (int i = 0; i < Schluessel; ++i)
        text += "K" + QByteArray::number(i) + "=" + Wert(0).toLatin1() + "\r\n";
    return text;
}

} // namespace

class TestSchreibfehler : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    BackendProzess server; // offers version 7 of a file of Groesse bytes as the program file
    QByteArray privat;

    QStringList argumente(const QString& art, const QString& ziel) const {
        QStringList liste{art, ziel};
        if (art == "download")
            liste << server.Webroot() + "/update/tablino.exe"
                  << "10001" << Passwort;
        return liste;
    }

    // The kind's file as it lies before the writer starts.
    bool anlegen(const QString& art, const QString& ziel) {
        if (art == "einstellungen")
            return schreiben(ziel, einstellungen());
        if (art == "programm")
            return schreiben(ziel, Signatur::Signieren(Inhalt(0, Groesse), privat)) &&
                   QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        if (art == "pdf") {
            QProcess kind;
            kind.start(KT_SCHREIBER, argumente(art, ziel) << "einmal");
            return kind.waitForFinished(60000) && kind.exitCode() == 0 && PdfGanz(lesen(ziel));
        }
        return schreiben(ziel, Inhalt(0, Groesse));
    }

    bool ganz(const QString& art, const QString& ziel) {
        const QByteArray datei = lesen(ziel);
        if (art == "einstellungen")
            return EinstellungenGanz(datei);
        if (art == "pdf")
            return PdfGanz(datei);
        if (art == "programm") {
            const int v = Version(datei.left(Groesse), Groesse);
            return v >= 0 && QFileInfo(ziel).isExecutable() &&
                   Signatur::Pruefen(datei, lesen(KT_DEMO_OEFFENTLICH)).Gueltig();
        }
        const int v = Version(datei, Groesse);
        return art == "download" ? v == 0 || v == 7 : v >= 0;
    }

    // aufraeumen: the next write removes what a killed one left (the file layer's writers;
    // the PDF export writes through Qt's own temporary files).
    static void arten() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("aufraeumen");
        QTest::newRow("Einstellungen") << "einstellungen" << true;
        QTest::newRow("Datenindex und Beschreibungen") << "datei" << true;
        QTest::newRow("Vorschaubilder, Vorlagen und Anlagen") << "download" << true;
        QTest::newRow("PDF-Export") << "pdf" << false;
        QTest::newRow("Programmdatei") << "programm" << true;
    }

private slots:
    void initTestCase() {
        QVERIFY(arbeit.isValid());
        const QString zertifikate = arbeit.filePath("zert");
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
        qunsetenv("KAVRION_SIGNATUR_SCHLUESSEL");
        privat = lesen(KT_DEMO_PRIVAT);
        QVERIFY(!privat.isEmpty());
        const QString angebot = arbeit.filePath("angebot");
        QVERIFY(schreiben(angebot, Inhalt(7, Groesse)));
        QVERIFY2(server.Start(arbeit.filePath("daten"), zertifikate,
                              {"--programmdatei", angebot, "--programmversion", "7"},
                              {{"10001", Passwort}}),
                 qPrintable(server.Meldung()));
    }

    // Killed at 12 moments spread over the first quarter second of writing (which holds
    // several whole writes).
    void getoetet_data() { arten(); }
    void getoetet() {
        QFETCH(QString, art);
        QFETCH(bool, aufraeumen);
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath("ziel");
        QVERIFY(anlegen(art, ziel));
        QRandomGenerator zufall(4711);
        int mittendrin = 0;
        qsizetype reste = 0;
        for (int lauf = 0; lauf < 12; ++lauf) {
            QProcess kind;
            kind.start(KT_SCHREIBER, argumente(art, ziel));
            QVERIFY(kind.waitForReadyRead(30000));
            QVERIFY(kind.readLine().startsWith("los"));
            QThread::msleep(zufall.bounded(250));
            kind.kill();
            QVERIFY(kind.waitForFinished(10000));
            QVERIFY2(kind.exitStatus() == QProcess::CrashExit,
                     qPrintable(art + ": " + kind.readAllStandardOutput()));
            QVERIFY2(ganz(art, ziel), qPrintable(QStringLiteral("%1, Lauf %2").arg(art).arg(lauf)));
            const auto liegen = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
            mittendrin += liegen.size() > 1 + (aufraeumen ? 0 : reste);
            reste = liegen.size() - 1;
            // At most the temporary file of the write just killed.
            if (aufraeumen)
                QVERIFY2(reste <= 1, qPrintable(liegen.join(' ')));
        }
        // How many kills met a write half done (its temporary file stays behind).
        qInfo("%s: %d von 12 mitten im Schreiben", qPrintable(art), mittendrin);
        if (!aufraeumen)
            return;
        QProcess kind;
        kind.start(KT_SCHREIBER, argumente(art, ziel) << "einmal");
        QVERIFY(kind.waitForFinished(60000));
        QCOMPARE(kind.exitCode(), 0);
        QVERIFY(ganz(art, ziel));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ziel"});
    }

    // A full disk: the write fails with a message, the old file stays, nothing is left.
    void dateiGrenze_data() { arten(); }
    void dateiGrenze() {
        QFETCH(QString, art);
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath("ziel");
        QVERIFY(anlegen(art, ziel));
        const QByteArray vorher = lesen(ziel);
        QProcess kind;
        kind.start(KT_SCHREIBER, argumente(art, ziel) << "32768");
        QVERIFY(kind.waitForFinished(60000));
        const QByteArray ausgabe = kind.readAllStandardOutput();

        QCOMPARE(kind.exitStatus(), QProcess::NormalExit);
        QVERIFY2(kind.exitCode() == 3, ausgabe.constData());
        const QByteArray meldung = ausgabe.mid(ausgabe.indexOf('\n') + 1).trimmed();
        QVERIFY2(meldung.size() > 20, ausgabe.constData());
        QCOMPARE(lesen(ziel), vorher);
        QCOMPARE(
            QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"ziel"});
    }
};

QTEST_GUILESS_MAIN(TestSchreibfehler)
#include "test_schreibfehler.moc"
