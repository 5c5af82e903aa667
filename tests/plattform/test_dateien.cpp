#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include "Dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

class TestDateien : public QObject {
    Q_OBJECT

private slots:
    void sichererName_data();
    void sichererName();
    void pfadImOrdner_data();
    void pfadImOrdner();
    void ordnerAnlegen();
    void ordnerAnlegenDateiImWeg();
    void atomarSchreiben();
    void atomarSchreibenFehler();
    void atomarSchreibenKurzesSchreiben();
    void atomarSchreibenRechte();

private:
    static void dateiAnlegen(const QString& pfad, const QByteArray& inhalt);
    static QByteArray inhalt(const QString& pfad);
};

void TestDateien::dateiAnlegen(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray TestDateien::inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestDateien::sichererName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sicher");
    QTest::newRow("Bild") << "Katalog1.jpg" << true;
    QTest::newRow("Umlaut") << QString::fromUtf8("B\u00fccher") << true;
    QTest::newRow("Blank am Ende") << "angebot .fr3" << true;
    QTest::newRow("versteckt") << ".profil" << true;
    QTest::newRow("Punkte im Namen") << "a..b" << true;
    QTest::newRow("drei Punkte") << "..." << true;
    QTest::newRow("leer") << "" << false;
    QTest::newRow("Punkt") << "." << false;
    QTest::newRow("zwei Punkte") << ".." << false;
    QTest::newRow("Schraegstrich") << "a/b" << false;
    QTest::newRow("Rueckstrich") << "a\\b" << false;
    QTest::newRow("hinauf") << "../x" << false;
    QTest::newRow("hinauf Windows") << "..\\x" << false;
    QTest::newRow("absolut") << "/etc/passwd" << false;
    QTest::newRow("Zeilenumbruch") << "a\nb" << false;
    QTest::newRow("Tabulator") << "a\tb" << false;
    QTest::newRow("DEL") << "a\x7f" << false;
    QTest::newRow("Nullzeichen") << QString("a") + QChar(0) + "b" << false;
}

void TestDateien::sichererName() {
    QFETCH(QString, name);
    QFETCH(bool, sicher);
    QCOMPARE(Dateien::SichererName(name), sicher);
}

void TestDateien::pfadImOrdner_data() {
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("einfach") << "/opt/kt/Cache"
                             << "a.jpg"
                             << "/opt/kt/Cache/a.jpg";
    QTest::newRow("Ordner mit /") << "/opt/kt/"
                                  << "a.jpg"
                                  << "/opt/kt/a.jpg";
    QTest::newRow("relativ") << "Cache"
                             << "software.ini"
                             << "Cache/software.ini";
    QTest::newRow("hinauf") << "/opt/kt/Cache"
                            << "../a"
                            << "";
    QTest::newRow("zwei Punkte") << "/opt/kt/Cache"
                                 << ".."
                                 << "";
    QTest::newRow("Punkt") << "/opt/kt/Cache"
                           << "."
                           << "";
    QTest::newRow("absolut") << "/opt/kt/Cache"
                             << "/etc/passwd"
                             << "";
    QTest::newRow("leerer Name") << "/opt/kt/Cache"
                                 << ""
                                 << "";
    QTest::newRow("leerer Ordner") << ""
                                   << "a.jpg"
                                   << "";
}

void TestDateien::pfadImOrdner() {
    QFETCH(QString, ordner);
    QFETCH(QString, name);
    QFETCH(QString, erwartet);
    QCOMPARE(Dateien::PfadImOrdner(ordner, name), erwartet);
}

void TestDateien::ordnerAnlegen() {
    QTemporaryDir tmp;
    const QString neu = tmp.filePath("Anlagen/Artikel");
    QVERIFY(Dateien::OrdnerAnlegen(neu));
    QVERIFY(QFileInfo(neu).isDir());
    QVERIFY(Dateien::OrdnerAnlegen(neu));
    QVERIFY(!Dateien::OrdnerAnlegen(QString()));
}

void TestDateien::ordnerAnlegenDateiImWeg() {
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("Cache");
    dateiAnlegen(datei, "kein Ordner");
    QVERIFY(!Dateien::OrdnerAnlegen(datei));
    QVERIFY(!Dateien::OrdnerAnlegen(datei + "/unter"));
    QCOMPARE(inhalt(datei), QByteArray("kein Ordner"));
}

void TestDateien::atomarSchreiben() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("software.ini");
    Dateien::AtomarSchreiben(pfad, "alt\r\n");
    Dateien::AtomarSchreiben(pfad, QByteArray("neu\x80\r\n"));
    QCOMPARE(inhalt(pfad), QByteArray("neu\x80\r\n"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"software.ini"});
}

void TestDateien::atomarSchreibenFehler() {
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("datei");
    dateiAnlegen(datei, "x");
    try {
        Dateien::AtomarSchreiben(datei + "/software.ini", "inhalt");
        QFAIL("kein Fehler");
    } catch (const EFehler& fehler) {
        QVERIFY2(fehler.Message.contains("software.ini"), qPrintable(fehler.Message));
    }
    QCOMPARE(inhalt(datei), QByteArray("x"));
}

void TestDateien::atomarSchreibenKurzesSchreiben() {
    // Under a file size limit the system writes only part of the bytes: that must fail and
    // must not replace the old file by the part.
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("software.ini");
    dateiAnlegen(pfad, "alt");
    bool geworfen = false;
    {
        const TDateigroessenGrenze grenze(1024);
        QVERIFY(grenze.ok);
        try {
            Dateien::AtomarSchreiben(pfad, QByteArray(4096, 'x'));
        } catch (const EFehler&) {
            geworfen = true;
        }
    }
    QVERIFY(geworfen);
    QCOMPARE(inhalt(pfad), QByteArray("alt"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"software.ini"});
}

void TestDateien::atomarSchreibenRechte() {
    QTemporaryDir tmp;
    const QString neu = tmp.filePath("neu.ini");
    const QString alt = tmp.filePath("alt.ini");
    dateiAnlegen(alt, "alt");
    QVERIFY(::chmod(QFile::encodeName(alt).constData(), 0640) == 0);
    const mode_t maske = ::umask(022);
    Dateien::AtomarSchreiben(neu, "neu");
    Dateien::AtomarSchreiben(alt, "neu");
    ::umask(maske);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(neu).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0644));
    QCOMPARE(::stat(QFile::encodeName(alt).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(inhalt(alt), QByteArray("neu"));
}

QTEST_GUILESS_MAIN(TestDateien)
#include "test_dateien.moc"
