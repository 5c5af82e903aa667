// The signature format against another signing tool (the openssl command), the signing tool
// of the build, and the main program file that the build signs for the stand-in back end.

#include "starter/Signatur.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// Exit code of the program; -1 when it did not run to its end.
int ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(30000) || prozess.exitStatus() != QProcess::NormalExit)
        return -1;
    return prozess.exitCode();
}

QByteArray laengeLe(quint64 wert) {
    QByteArray bytes;
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((wert >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

class TestSignatur : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;
    QString Pfad(const QString& name) const { return ordner.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(ordner.isValid());
        QCOMPARE(
            ausfuehren(KT_SIGNIEREN, {"schluessel", Pfad("privat.pem"), Pfad("oeffentlich.pem")}),
            0);
    }

    // The key pair: the private half readable by its owner only, the public half as
    // "openssl pkey -pubout" writes it.
    void schluesselpaar() {
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(Pfad("privat.pem")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(ausfuehren("openssl", {"pkey", "-in", Pfad("privat.pem"), "-pubout", "-out",
                                        Pfad("von-openssl.pem")}),
                 0);
        QCOMPARE(lesen(Pfad("oeffentlich.pem")), lesen(Pfad("von-openssl.pem")));
    }

    // A file assembled from the openssl command's signature passes; the tool's signature
    // verifies with the openssl command.
    void anderesWerkzeug() {
        const QByteArray inhalt = QByteArray("\x7f"
                                             "ELF Programm ") +
                                  QByteArray(5000, '\xa5');
        schreiben(Pfad("programm"), inhalt);
        QCOMPARE(ausfuehren("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", Pfad("privat.pem"),
                                        "-in", Pfad("programm"), "-out", Pfad("signatur")}),
                 0);
        const QByteArray fremd = inhalt + lesen(Pfad("signatur")) +
                                 laengeLe(static_cast<quint64>(inhalt.size())) + "KTSIG001";
        QVERIFY(Signatur::Pruefen(fremd, lesen(Pfad("oeffentlich.pem"))).Gueltig());

        QCOMPARE(ausfuehren(KT_SIGNIEREN,
                            {"signieren", Pfad("privat.pem"), Pfad("programm"), Pfad("signiert")}),
                 0);
        const QByteArray signiert = lesen(Pfad("signiert"));
        QCOMPARE(signiert.size(), inhalt.size() + 80);
        QCOMPARE(signiert.left(inhalt.size()), inhalt);
        QCOMPARE(signiert.right(16), laengeLe(static_cast<quint64>(inhalt.size())) + "KTSIG001");
        schreiben(Pfad("nur-signatur"), signiert.mid(inhalt.size(), 64));
        QCOMPARE(ausfuehren("openssl", {"pkeyutl", "-verify", "-rawin", "-pubin", "-inkey",
                                        Pfad("oeffentlich.pem"), "-in", Pfad("programm"),
                                        "-sigfile", Pfad("nur-signatur")}),
                 0);
    }

    void pruefbefehl_data() {
        QTest::addColumn<int>("stelle"); // the byte changed; -1 none
        QTest::addColumn<int>("code");

        QTest::newRow("unverändert") << -1 << 0;
        QTest::newRow("Inhalt geändert") << 3 << 1;
        QTest::newRow("Signatur geändert") << 120 << 1;
    }

    void pruefbefehl() {
        QFETCH(int, stelle);
        QFETCH(int, code);

        QByteArray datei = Signatur::Signieren(QByteArray(100, 'p'), lesen(Pfad("privat.pem")));
        if (stelle >= 0)
            datei[stelle] = static_cast<char>(datei.at(stelle) ^ 0x20);
        schreiben(Pfad("geprueft"), datei);
        QCOMPARE(ausfuehren(KT_SIGNIEREN, {"pruefen", Pfad("oeffentlich.pem"), Pfad("geprueft")}),
                 code);
    }

    void falscherAufruf() {
        QCOMPARE(ausfuehren(KT_SIGNIEREN, {}), 2);
        QCOMPARE(ausfuehren(KT_SIGNIEREN, {"signieren", Pfad("privat.pem")}), 2);
        QCOMPARE(ausfuehren(KT_SIGNIEREN, {"signieren", Pfad("oeffentlich.pem"), Pfad("programm"),
                                           Pfad("aus-oeffentlichem")}),
                 1);
        QVERIFY(!QFile::exists(Pfad("aus-oeffentlichem")));
    }

    // What the stand-in back end offers: the main program file, signed with the build's demo
    // key, byte for byte.
    void signiertesHauptprogramm() {
        const QByteArray signiert = lesen(KT_SIGNIERTES_PROGRAMM);
        const QByteArray programm = lesen(KT_PROGRAMM);
        QVERIFY(!programm.isEmpty());
        QVERIFY(Signatur::Pruefen(signiert, lesen(KT_DEMO_OEFFENTLICH)).Gueltig());
        QCOMPARE(signiert.chopped(80), programm);
    }
};

QTEST_GUILESS_MAIN(TestSignatur)
#include "test_signatur.moc"
