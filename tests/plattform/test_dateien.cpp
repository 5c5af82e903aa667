/*
 * Qt Test suite for the Dateien helpers: name checks with SichererName, path joining with
 * PfadImOrdner, folder creation with OrdnerAnlegen and replacing files with AtomarSchreiben. Each
 * slot with a _data partner runs once per row added there, reading the columns with QFETCH. Every
 * test works inside its own QTemporaryDir, which is deleted with its contents at the end of the
 * test. Several tests list the folder with hidden files included to prove that AtomarSchreiben
 * leaves no temporary file behind, on success or on failure.
 */
#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include "Dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void resteEntfernen_data();
    void resteEntfernen();

private:
    static void dateiAnlegen(const QString& pfad, const QByteArray& inhalt);
    static QByteArray inhalt(const QString& pfad);
};

// A failed QVERIFY or QCOMPARE here records the failure and returns from this helper only, so the
// calling test goes on and usually fails at a later check.
void TestDateien::dateiAnlegen(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A missing or unreadable file yields an empty array, so callers compare against non-empty
// expected bytes to tell a missing file from an empty one.
QByteArray TestDateien::inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows cover path separators of both systems, the names "." and "..", control characters, and
// the name pattern of a writer's temporary file (leading dot, target name, ".neu~", then 12
// characters). A near miss with a shorter tail, names of three dots and names with inner dots are
// all accepted.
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
    // Built from parts because a NUL inside a string literal would end the literal's text at the
    // NUL.
    QTest::newRow("Nullzeichen") << QString("a") + QChar(0) + "b" << false;
    QTest::newRow("Name einer temporären Datei") << ".Katalog1.jpg.neu~0123456789ab" << false;
    QTest::newRow("fast wie eine temporäre Datei") << ".Katalog1.jpg.neu~kurz" << true;
}

void TestDateien::sichererName() {
    QFETCH(QString, name);
    QFETCH(bool, sicher);
    QCOMPARE(Dateien::SichererName(name), sicher);
}

// A trailing slash on the folder is not doubled, and a relative folder stays relative. The result
// is empty for an empty folder and for each name that SichererName refuses.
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

// Nested folders are made in one call, a second call on an existing folder still succeeds, and an
// empty path fails.
void TestDateien::ordnerAnlegen() {
    QTemporaryDir tmp;
    const QString neu = tmp.filePath("Anlagen/Artikel");
    QVERIFY(Dateien::OrdnerAnlegen(neu));
    QVERIFY(QFileInfo(neu).isDir());
    QVERIFY(Dateien::OrdnerAnlegen(neu));
    QVERIFY(!Dateien::OrdnerAnlegen(QString()));
}

// A regular file at the path makes creation fail, both at the path itself and below it, and the
// file keeps its bytes.
void TestDateien::ordnerAnlegenDateiImWeg() {
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("Cache");
    dateiAnlegen(datei, "kein Ordner");
    QVERIFY(!Dateien::OrdnerAnlegen(datei));
    QVERIFY(!Dateien::OrdnerAnlegen(datei + "/unter"));
    QCOMPARE(inhalt(datei), QByteArray("kein Ordner"));
}

// The second write replaces the first; the 0x80 byte and the CRLF come back unchanged, so no text
// conversion takes place. The listing shows that no dot-prefixed temporary file is left.
void TestDateien::atomarSchreiben() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("software.ini");
    Dateien::AtomarSchreiben(pfad, "alt\r\n");
    Dateien::AtomarSchreiben(pfad, QByteArray("neu\x80\r\n"));
    QCOMPARE(inhalt(pfad), QByteArray("neu\x80\r\n"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"software.ini"});
}

// The target's parent is a regular file, so the write cannot start; the error message must name
// the target file, and the blocking file keeps its content.
void TestDateien::atomarSchreibenFehler() {
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("datei");
    dateiAnlegen(datei, "x");
    try {
        Dateien::AtomarSchreiben(datei + "/software.ini", "inhalt");
        // Reached only if AtomarSchreiben returned without throwing.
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
        // The 1024-byte limit is below the 4096 bytes written, so the write is cut short; with
        // SIGXFSZ ignored the process is not killed. The inner block lifts the limit again before
        // the checks below run.
        const TDateigroessenGrenze grenze(1024);
        // False if getrlimit or setrlimit failed; without the limit the write would succeed and
        // the test would prove nothing.
        QVERIFY(grenze.ok);
        try {
            Dateien::AtomarSchreiben(pfad, QByteArray(4096, 'x'));
        } catch (const EFehler&) {
            geworfen = true;
        }
    }
    QVERIFY(geworfen);
    // The old file must survive whole, and the listing shows that the partly written temporary
    // file was removed.
    QCOMPARE(inhalt(pfad), QByteArray("alt"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"software.ini"});
}

// A new file gets the usual mode for a new file: with umask 022 that is 0666 & ~022 = 0644. An
// existing file keeps its own mode 0640 after being replaced. The previous umask is put back right
// after the two writes.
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
    // The mask 07777 drops the file-type bits and keeps permissions plus setuid, setgid and
    // sticky.
    QCOMPARE(info.st_mode & 07777, mode_t(0644));
    QCOMPARE(::stat(QFile::encodeName(alt).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(inhalt(alt), QByteArray("neu"));
}

// The next write of a file removes the temporary files that killed writers of that file left
// behind, and nothing else: no file of another name, no file a writer still works on, no link
// (nor what it points to), no folder.
void TestDateien::resteEntfernen_data() {
    QTest::addColumn<QString>("name"); // beside "software.ini"
    QTest::addColumn<QString>("art");  // "datei", "gesperrt" (a writer at work), "link", "ordner"
    QTest::addColumn<bool>("entfernt");

    // Each rejecting row below changes one part of this name: the target, the leading dot, tail
    // length 11 or 13, or upper case.
    const QString rest = ".software.ini.neu~0123456789ab";
    QTest::newRow("Rest") << rest << "datei" << true;
    QTest::newRow("Rest, nur Ziffern") << ".software.ini.neu~000000000000"
                                       << "datei" << true;
    QTest::newRow("Schreiber noch am Werk") << rest << "gesperrt" << false;
    QTest::newRow("symbolischer Link") << rest << "link" << false;
    QTest::newRow("Ordner") << rest << "ordner" << false;
    QTest::newRow("Rest einer anderen Datei") << ".Katalog1.jpg.neu~0123456789ab"
                                              << "datei" << false;
    QTest::newRow("Rest einer Datei mit längerem Namen") << ".software.ini.alt.neu~0123456789ab"
                                                         << "datei" << false;
    QTest::newRow("ohne Punkt am Anfang") << "software.ini.neu~0123456789ab"
                                          << "datei" << false;
    QTest::newRow("Zufall zu kurz") << ".software.ini.neu~0123456789a"
                                    << "datei" << false;
    QTest::newRow("Zufall zu lang") << ".software.ini.neu~0123456789abc"
                                    << "datei" << false;
    QTest::newRow("Großbuchstaben") << ".software.ini.neu~0123456789AB"
                                    << "datei" << false;
    QTest::newRow("Name mit sechs Zeichen dahinter") << "software.ini.backup"
                                                     << "datei" << false;
}

void TestDateien::resteEntfernen() {
    QFETCH(QString, name);
    QFETCH(QString, art);
    QFETCH(bool, entfernt);

    QTemporaryDir tmp;
    const QString ziel = tmp.filePath("software.ini");
    const QString pfad = tmp.filePath(name);
    const QString anderswo = tmp.filePath("anderswo");
    dateiAnlegen(ziel, "alt");
    // Stays -1 unless the row is "gesperrt"; only then is a descriptor opened and later closed.
    int schreiber = -1;
    if (art == "ordner") {
        QVERIFY(QDir().mkpath(pfad));
    } else if (art == "link") {
        dateiAnlegen(anderswo, "Ziel des Links");
        QVERIFY(QFile::link(anderswo, pfad));
    } else {
        dateiAnlegen(pfad, "halb geschrieben");
    }
    if (art == "gesperrt") {
        // An exclusive flock on the leftover stands for a writer still at work; the lock is held
        // across the AtomarSchreiben call and released by close.
        schreiber = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(schreiber >= 0);
        QCOMPARE(::flock(schreiber, LOCK_EX | LOCK_NB), 0);
    }

    Dateien::AtomarSchreiben(ziel, "neu");
    if (schreiber >= 0)
        ::close(schreiber);

    QCOMPARE(inhalt(ziel), QByteArray("neu"));
    // exists() follows links, so isSymLink() is needed to see the link entry itself.
    QCOMPARE(QFileInfo(pfad).exists() || QFileInfo(pfad).isSymLink(), !entfernt);
    if (art == "link")
        QCOMPARE(inhalt(anderswo), QByteArray("Ziel des Links"));
    // The expected listing is the target, the extra entry unless it should be gone, and the link's
    // target; both lists are sorted because entryList order is not relied on.
    QStringList erwartet{"software.ini", name};
    if (art == "link")
        erwartet << "anderswo";
    if (entfernt)
        erwartet.removeAll(name);
    QStringList liegen =
        QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    liegen.sort();
    erwartet.sort();
    QCOMPARE(liegen, erwartet);
}

// Runs the tests under a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDateien)
#include "test_dateien.moc"
