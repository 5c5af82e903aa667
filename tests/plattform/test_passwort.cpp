/*
 * Exercises the password protection that turns a password into a value made of the prefix "KTLP1:"
 * and base64 data, and reads such values back. In init, each test points XDG_CONFIG_HOME at a
 * fresh temporary folder, so the 32-byte key file that Schuetzen creates on first use lives there
 * and starts out absent. The private helpers locate, read and overwrite that key file, so tests
 * can damage it, replace it or check its permissions. Lesen is checked both ways: stored values
 * without the exact prefix come back unchanged, while tampered protected values yield an empty
 * string.
 */
#include "platform/Fehler.h"
#include "platform/Passwortschutz.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Every test gets its own configuration folder and so its own key.
class TestPasswort : public QObject {
    Q_OBJECT

private slots:
    void init();
    void rundreise_data();
    void rundreise();
    void frischeNonce();
    void leeresPasswort();
    void klartextAlterVersion_data();
    void klartextAlterVersion();
    void nichtZuOeffnen_data();
    void nichtZuOeffnen();
    void schluesselDateiRechte();
    void schluesselBleibt();
    void resteEntfernt();
    void beschaedigterSchluessel();
    void keinSchluesselMoeglich();

private:
    QString schluesselPfad() const;
    QByteArray schluessel() const;
    void schluesselSetzen(const QByteArray& bytes) const;

    std::unique_ptr<QTemporaryDir> tmp;
};

void TestPasswort::init() {
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
    // Set before any call to Passwortschutz so the key path resolves inside the temporary folder;
    // the comparison confirms Qt follows the variable, otherwise a test would touch the real
    // user's key.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp->filePath("config")));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             tmp->filePath("config"));
}

QString TestPasswort::schluesselPfad() const {
    return tmp->filePath("config/KavrionTabLino/passwort.key");
}

QByteArray TestPasswort::schluessel() const {
    QFile f(schluesselPfad());
    // An empty array stands for a key file that cannot be opened, as before the first Schuetzen.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestPasswort::schluesselSetzen(const QByteArray& bytes) const {
    QFile f(schluesselPfad());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Rows cover text beyond Latin-1, surrounding blanks that must be kept, a password equal to the
// prefix itself and a 1000-character value.
void TestPasswort::rundreise_data() {
    QTest::addColumn<QString>("passwort");
    QTest::newRow("einfach") << "geheim";
    QTest::newRow("Umlaute und Euro") << QString::fromUtf8("P\u00e4ssw\u00f6rt\u20ac");
    QTest::newRow("ausserhalb der Codepage") << QString::fromUtf8("\u0151\u6f22");
    QTest::newRow("Blanks") << "  mit Blanks  ";
    QTest::newRow("wie ein Praefix") << "KTLP1:";
    QTest::newRow("lang") << QString(1000, u'x');
}

void TestPasswort::rundreise() {
    QFETCH(QString, passwort);
    const QString geschuetzt = Passwortschutz::Schuetzen(passwort);
    QVERIFY(geschuetzt.startsWith("KTLP1:"));
    // The part after the six-character prefix must not show the password in clear.
    QVERIFY(!geschuetzt.sliced(6).contains(passwort));
    // Stored in the settings file, the value must survive the code page unchanged.
    for (const QChar c : geschuetzt)
        QVERIFY(c.unicode() > 0x20 && c.unicode() < 0x7F);
    QCOMPARE(Passwortschutz::Lesen(geschuetzt), passwort);
}

void TestPasswort::frischeNonce() {
    const QString a = Passwortschutz::Schuetzen("geheim");
    const QString b = Passwortschutz::Schuetzen("geheim");
    QVERIFY(a != b);
    // The first 12 decoded bytes are taken as the nonce; two calls with the same password must
    // differ there, not only somewhere in the output.
    const QByteArray na = QByteArray::fromBase64(a.sliced(6).toLatin1()).first(12);
    const QByteArray nb = QByteArray::fromBase64(b.sliced(6).toLatin1()).first(12);
    QVERIFY(na != nb);
    QCOMPARE(Passwortschutz::Lesen(a), QString("geheim"));
    QCOMPARE(Passwortschutz::Lesen(b), QString("geheim"));
}

void TestPasswort::leeresPasswort() {
    // Empty passes through both ways without creating a key file, as the check below confirms.
    QCOMPARE(Passwortschutz::Schuetzen(QString()), QString());
    QCOMPARE(Passwortschutz::Lesen(QString()), QString());
    QVERIFY(!QFile::exists(schluesselPfad()));
}

// Only the exact upper-case prefix with its colon marks a protected value; anything else, even
// valid base64, is read as clear text saved earlier.
void TestPasswort::klartextAlterVersion_data() {
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("Wort") << "geheim";
    QTest::newRow("Umlaut") << QString::fromUtf8("gr\u00fcn");
    QTest::newRow("klein geschriebener Praefix") << "ktlp1:abc";
    QTest::newRow("Praefix ohne Doppelpunkt") << "KTLP1abc";
    QTest::newRow("base64") << "Z2VoZWlt";
}

void TestPasswort::klartextAlterVersion() {
    QFETCH(QString, gespeichert);
    QCOMPARE(Passwortschutz::Lesen(gespeichert), gespeichert);
}

enum class Verfaelschung {
    Byte,
    Tag,
    Gekuerzt,
    KeinBase64,
    NurPraefix,
    AndererSchluessel,
    OhneSchluessel
};
Q_DECLARE_METATYPE(Verfaelschung)

void TestPasswort::nichtZuOeffnen_data() {
    QTest::addColumn<Verfaelschung>("art");
    QTest::newRow("Byte geaendert") << Verfaelschung::Byte;
    QTest::newRow("Tag geaendert") << Verfaelschung::Tag;
    QTest::newRow("gekuerzt") << Verfaelschung::Gekuerzt;
    QTest::newRow("kein base64") << Verfaelschung::KeinBase64;
    QTest::newRow("nur Praefix") << Verfaelschung::NurPraefix;
    QTest::newRow("anderer Schluessel") << Verfaelschung::AndererSchluessel;
    QTest::newRow("Schluessel fehlt") << Verfaelschung::OhneSchluessel;
}

// Each row breaks one part of a freshly protected value or its key; Lesen must answer with an
// empty string for every one.
void TestPasswort::nichtZuOeffnen() {
    QFETCH(Verfaelschung, art);
    const QString geschuetzt = Passwortschutz::Schuetzen("geheim");
    QByteArray daten = QByteArray::fromBase64(geschuetzt.sliced(6).toLatin1());
    QString wert;
    switch (art) {
    case Verfaelschung::Byte:
        // Index 13 lies after the 12 bytes read as the nonce and before the last byte, so only
        // that middle part is changed.
        daten[13] = static_cast<char>(daten[13] ^ 0x01);
        break;
    case Verfaelschung::Tag:
        // The last byte is treated as the tag; flipping its high bit must be noticed.
        daten[daten.size() - 1] = static_cast<char>(daten[daten.size() - 1] ^ 0x80);
        break;
    case Verfaelschung::Gekuerzt:
        daten.chop(1);
        break;
    case Verfaelschung::KeinBase64:
        wert = "KTLP1:!!kein base64!!";
        break;
    case Verfaelschung::NurPraefix:
        wert = "KTLP1:";
        break;
    case Verfaelschung::AndererSchluessel:
        // A key of the right size but other content, so reading can only fail on the check of the
        // data.
        schluesselSetzen(QByteArray(32, 'k'));
        break;
    case Verfaelschung::OhneSchluessel:
        QVERIFY(QFile::remove(schluesselPfad()));
        break;
    }
    // Rows that altered only the bytes or the key rebuild the value from the data; the two string
    // rows already set it.
    if (wert.isEmpty())
        wert = "KTLP1:" + QString::fromLatin1(daten.toBase64());
    QCOMPARE(Passwortschutz::Lesen(wert), QString());
}

void TestPasswort::schluesselDateiRechte() {
    // Even with an open umask the key and its folder are the user's alone.
    const mode_t alt = ::umask(0);
    const QString geschuetzt = Passwortschutz::Schuetzen("geheim");
    ::umask(alt);
    QVERIFY(!geschuetzt.isEmpty());
    struct stat datei {};
    struct stat ordner {};
    QCOMPARE(::stat(QFile::encodeName(schluesselPfad()).constData(), &datei), 0);
    QCOMPARE(::stat(QFile::encodeName(tmp->filePath("config/KavrionTabLino")).constData(), &ordner),
             0);
    QCOMPARE(datei.st_mode & 07777, mode_t(0600));
    QCOMPARE(ordner.st_mode & 07777, mode_t(0700));
    QCOMPARE(datei.st_size, off_t(32));
    // No temporary file is left behind.
    QCOMPARE(QDir(tmp->filePath("config/KavrionTabLino")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"passwort.key"});
}

void TestPasswort::schluesselBleibt() {
    const QString erstes = Passwortschutz::Schuetzen("eins");
    // The first call made the key; the second must reuse it, or the value protected first could no
    // longer be read.
    const QByteArray schluesselVorher = schluessel();
    QCOMPARE(schluesselVorher.size(), 32);
    const QString zweites = Passwortschutz::Schuetzen("zwei");
    QCOMPARE(schluessel(), schluesselVorher);
    QCOMPARE(Passwortschutz::Lesen(erstes), QString("eins"));
    QCOMPARE(Passwortschutz::Lesen(zweites), QString("zwei"));
}

// A writer of the key that was killed before the key got its name left a temporary file: the
// next one removes it.
void TestPasswort::resteEntfernt() {
    const QString ordner = tmp->filePath("config/KavrionTabLino");
    QVERIFY(QDir().mkpath(ordner));
    // An empty leftover named like a temporary key file; only its presence counts.
    QFile rest(ordner + "/.passwort.key.neu~0123456789ab");
    QVERIFY(rest.open(QIODevice::WriteOnly));
    rest.close();
    QVERIFY(!Passwortschutz::Schuetzen("geheim").isEmpty());
    QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"passwort.key"});
}

void TestPasswort::beschaedigterSchluessel() {
    QVERIFY(QDir().mkpath(tmp->filePath("config/KavrionTabLino")));
    // Four bytes instead of 32: Schuetzen must throw EFehler and leave the file as it was instead
    // of replacing it.
    schluesselSetzen("kurz");
    QVERIFY_THROWS_EXCEPTION(EFehler, Passwortschutz::Schuetzen("geheim"));
    QCOMPARE(schluessel(), QByteArray("kurz"));
}

void TestPasswort::keinSchluesselMoeglich() {
    // A plain file where the configuration folder should be: no key can be made.
    QFile datei(tmp->filePath("datei"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    // The configuration path now runs through a regular file, so the key's folder cannot be
    // created.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp->filePath("datei/config")));
    QVERIFY_THROWS_EXCEPTION(EFehler, Passwortschutz::Schuetzen("geheim"));
}

QTEST_GUILESS_MAIN(TestPasswort)
#include "test_passwort.moc"
