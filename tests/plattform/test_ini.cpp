/*
 * Tests the settings file class TIniDatei against real files. For each test function, init creates
 * a fresh temporary folder. Each test then writes raw bytes with anlegen, builds a TIniDatei on
 * pfad(), and checks both what the class returns and, through inhalt, the exact bytes left on
 * disk. The data-driven pairs run one file or one write per row. The other functions cover
 * deleting, listing sections, missing or unusable paths and failed writes. Several tests build the
 * object before changing the file, or use two objects on one path, so the expected behavior
 * includes reading the current file on each call.
 */
#include "platform/IniDatei.h"

#include "Dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// The settings file class against real files in a temporary folder.
class TestIni : public QObject {
    Q_OBJECT

private slots:
    void init();
    void lesen_data();
    void lesen();
    void zahlen_data();
    void zahlen();
    void schreiben_data();
    void schreiben();
    void zahlenSchreiben();
    void unzulaessigeNamen_data();
    void unzulaessigeNamen();
    void schluesselLoeschen();
    void abschnittLoeschen();
    void abschnittUndSchluessel();
    void fehlendeDatei();
    void nichtsImSpeicher();
    void ordnerIstDatei();
    void schreibgeschuetzterOrdner();
    void abgebrochenesSchreibenLaesstAlteDatei();
    void dateiIstOrdner();
    void unlesbareDateiBleibt();
    void uebrigeTempDatei();

private:
    // Recomputed from the current tmp, so it names a file in the folder that init made for this
    // test function.
    QString pfad() const { return tmp->filePath("KavrionTabLino.ini"); }
    void anlegen(const QByteArray& bytes) const;
    QByteArray inhalt() const;

    // Replaced in init before each test function. The previous QTemporaryDir is destroyed then,
    // which by default removes its folder and files.
    std::unique_ptr<QTemporaryDir> tmp;
};

void TestIni::init() {
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

// Writes the bytes exactly as given, with no line-end conversion, so each row controls the raw
// file the class parses. A failed QVERIFY here returns only from this helper, but QTest still
// marks the test failed.
void TestIni::anlegen(const QByteArray& bytes) const {
    QFile f(pfad());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Yields a null array when the file cannot be opened, for instance when it is absent or
// unreadable, so any comparison with expected bytes then fails.
QByteArray TestIni::inhalt() const {
    QFile f(pfad());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestIni::lesen_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("erwartet");
    // CRLF line ends, as the class itself writes; rows below also try bare LF and a missing final
    // line end.
    const QByteArray einfach = "[Einstellungen]\r\nBenutzer=4711\r\n";
    QTest::newRow("gleiche Schreibweise") << einfach << "Einstellungen"
                                          << "Benutzer"
                                          << "4711";
    QTest::newRow("andere Schreibweise") << einfach << "EINSTELLUNGEN"
                                         << "benutzer"
                                         << "4711";
    // Lookup is expected to ignore blanks around the names asked for.
    QTest::newRow("Namen mit Blanks") << einfach << " Einstellungen "
                                      << " Benutzer"
                                      << "4711";
    QTest::newRow("Abschnitt fehlt") << einfach << "Buecher"
                                     << "Benutzer"
                                     << "def";
    QTest::newRow("Schluessel fehlt") << einfach << "Einstellungen"
                                      << "Passwort"
                                      << "def";
    QTest::newRow("leerer Wert") << QByteArray("[A]\r\nk=\r\n") << "A"
                                 << "k"
                                 << "";
    QTest::newRow("Gleichheitszeichen im Wert")
        << QByteArray("[A]\r\nPasswort=KTLP1:ab+/c==\r\n") << "A"
        << "Passwort"
        << "KTLP1:ab+/c==";
    QTest::newRow("nur LF") << QByteArray("[A]\nk=1\nx=2") << "A"
                            << "x"
                            << "2";
    // k and K count as one key; only the first line's value is read.
    QTest::newRow("erster Schluessel gewinnt") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A"
                                               << "k"
                                               << "1";
    // [a] repeats section A without regard to case. Only the first block is searched, so k from
    // the second block is not found and the default comes back.
    QTest::newRow("erster Abschnitt gewinnt") << QByteArray("[A]\r\nx=1\r\n[a]\r\nk=3\r\n") << "A"
                                              << "k"
                                              << "def";
    QTest::newRow("Blanks und Tabulatoren")
        << QByteArray("[A]\r\n \tk \t= \t Wert mit  Blanks \t\r\n") << "A"
        << "k"
        << "Wert mit  Blanks";
    QTest::newRow("Kopf mit Blanks") << QByteArray("  [ A ]  \r\nk=1\r\n") << "A"
                                     << "k"
                                     << "1";
    // One matching pair of outer quotes, double or single, is stripped and the blanks inside stay.
    // The following rows show that only one pair goes and that unmatched or mixed quotes are kept.
    QTest::newRow("doppelte Anfuehrung") << QByteArray("[A]\r\nk=\" a b \"\r\n") << "A"
                                         << "k"
                                         << " a b ";
    QTest::newRow("einfache Anfuehrung") << QByteArray("[A]\r\nk='x'\r\n") << "A"
                                         << "k"
                                         << "x";
    QTest::newRow("nur ein Paar") << QByteArray("[A]\r\nk=\"\"x\"\"\r\n") << "A"
                                  << "k"
                                  << "\"x\"";
    QTest::newRow("offene Anfuehrung") << QByteArray("[A]\r\nk=\"x\r\n") << "A"
                                       << "k"
                                       << "\"x";
    QTest::newRow("gemischte Anfuehrung") << QByteArray("[A]\r\nk=\"x'\r\n") << "A"
                                          << "k"
                                          << "\"x'";
    // Without a byte-order mark, each byte is expected to be read as one character of the code
    // page.
    QTest::newRow("Codepage") << QByteArray("[A]\r\nk=\xe4\xf6\xfc\xdf \x80\r\n") << "A"
                              << "k" << QString::fromUtf8("\u00e4\u00f6\u00fc\u00df \u20ac");
    QTest::newRow("Umlaute in Namen ohne Gross/klein")
        << QByteArray("[B\xfc"
                      "cher]\r\n\xc4pfel=1\r\n")
        << QString::fromUtf8("B\u00dcCHER") << QString::fromUtf8("\u00e4pfel") << "1";
    // Only blanks and tabs are trimmed; the no-break characters at both ends are kept.
    QTest::newRow("geschuetztes Leerzeichen bleibt") << QByteArray("[A]\r\nk=\xa0x\xa0\r\n") << "A"
                                                     << "k" << QString::fromUtf8("\u00a0x\u00a0");
    QTest::newRow("Kommentar ist kein Schluessel") << QByteArray("[A]\r\n;k=1\r\nk=2\r\n") << "A"
                                                   << "k"
                                                   << "2";
    QTest::newRow("Zeilen vor dem ersten Abschnitt") << QByteArray("k=0\r\n[A]\r\nk=1\r\n") << "A"
                                                     << "k"
                                                     << "1";
    // Lines that are no header, comment or key=value, and lines with an empty key, are skipped
    // without ending the parse.
    QTest::newRow("unlesbare Zeilen")
        << QByteArray("\x01Muell\r\n[A]\r\n=leer\r\nohne Gleich\r\n[kaputt\r\n\x7f\r\nk=1\r\n")
        << "A"
        << "k"
        << "1";
    // A header needs its closing bracket. Here [B starts no section, so section B does not exist.
    QTest::newRow("Kopf ohne Klammer zu ist kein Abschnitt")
        << QByteArray("[A]\r\nk=1\r\n[B\r\nx=2\r\n") << "B"
        << "x"
        << "def";
    // With the UTF-8 byte-order mark at the start, the whole file is read as UTF-8, so multi-byte
    // values and names outside the code page are found.
    QTest::newRow("Byte-Order-Mark") << QByteArray("\xef\xbb\xbf[A]\r\nk=\xc3\xa4\r\n") << "A"
                                     << "k" << QString::fromUtf8("\u00e4");
    QTest::newRow("Byte-Order-Mark: Namen außerhalb der Codepage")
        << QByteArray("\xef\xbb\xbf[\xc5\x81\xc3\xb3"
                      "d\xc5\xba]\r\n\xc5\xbb=1\r\n")
        << QString::fromUtf8("\u0141\u00f3d\u017a") << QString::fromUtf8("\u017b") << "1";
    // The length 12 is passed because QByteArray(const char*) stops at the embedded NUL. The value
    // must keep the NUL and the b after it.
    QTest::newRow("Nullbyte") << QByteArray("[A]\r\nk=a\0b\r\n", 12) << "A"
                              << "k" << QString("a") + QChar(0) + "b";
}

void TestIni::lesen() {
    QFETCH(QByteArray, datei);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, erwartet);
    anlegen(datei);
    const TIniDatei ini(pfad());
    QCOMPARE(ini.ReadString(section, key, "def"), erwartet);
    // ValueExists must agree with ReadString: it is true exactly when the row expects something
    // other than the default. So no row may expect the literal value def, and an empty value still
    // counts as existing.
    QCOMPARE(ini.ValueExists(section, key), erwartet != "def");
}

void TestIni::zahlen_data() {
    QTest::addColumn<QByteArray>("wert");
    QTest::addColumn<int>("zahl");
    QTest::addColumn<bool>("wahrBeiFalsch");
    QTest::addColumn<bool>("wahrBeiWahr");
    // Reads with the defaults 99, false and true.
    QTest::newRow("yes") << QByteArray("yes") << 99 << false << true;
    // A value that parses is true for ReadBool when non-zero, whatever the default; 0 is false
    // with both defaults.
    QTest::newRow("2") << QByteArray("2") << 2 << true << true;
    QTest::newRow("0") << QByteArray("0") << 0 << false << false;
    QTest::newRow("1") << QByteArray("1") << 1 << true << true;
    QTest::newRow("Blanks") << QByteArray(" 7 ") << 7 << true << true;
    QTest::newRow("negativ") << QByteArray("-3") << -3 << true << true;
    QTest::newRow("plus") << QByteArray("+5") << 5 << true << true;
    // Only plain decimals with an optional sign and surrounding blanks parse. These forms are
    // rejected, so all three reads return their defaults, for example 99, false and true.
    QTest::newRow("C-Hex") << QByteArray("0x10") << 99 << false << true;
    QTest::newRow("Pascal-Hex") << QByteArray("$1F") << 99 << false << true;
    QTest::newRow("Komma") << QByteArray("1,5") << 99 << false << true;
    QTest::newRow("Zahl mit Text") << QByteArray("12abc") << 99 << false << true;
    QTest::newRow("zwei Zahlen") << QByteArray("1 2") << 99 << false << true;
    QTest::newRow("leer") << QByteArray("") << 99 << false << true;
    QTest::newRow("nur Vorzeichen") << QByteArray("-") << 99 << false << true;
    // A value beyond int range is rejected rather than wrapped, while INT_MIN itself still parses.
    QTest::newRow("zu gross") << QByteArray("99999999999") << 99 << false << true;
    QTest::newRow("kleinste Zahl") << QByteArray("-2147483648") << INT_MIN << true << true;
    // Quotes are stripped before parsing, as for strings.
    QTest::newRow("in Anfuehrung") << QByteArray("\"12\"") << 12 << true << true;
}

void TestIni::zahlen() {
    QFETCH(QByteArray, wert);
    QFETCH(int, zahl);
    QFETCH(bool, wahrBeiFalsch);
    QFETCH(bool, wahrBeiWahr);
    // Builds the file around the raw value so each row tests only the parsing.
    anlegen("[Einstellungen]\r\nAutoLogin=" + wert + "\r\n");
    const TIniDatei ini(pfad());
    QCOMPARE(ini.ReadInteger("Einstellungen", "AutoLogin", 99), zahl);
    QCOMPARE(ini.ReadBool("Einstellungen", "AutoLogin", false), wahrBeiFalsch);
    QCOMPARE(ini.ReadBool("Einstellungen", "AutoLogin", true), wahrBeiWahr);
}

void TestIni::schreiben_data() {
    QTest::addColumn<QByteArray>("vorher"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("nachher");
    QTest::newRow("erstes Schreiben legt an")
        << QByteArray() << "Einstellungen"
        << "Benutzer"
        << "4711" << QByteArray("[Einstellungen]\r\nBenutzer=4711\r\n");
    // The section a is found without regard to case. The line keeps its existing key spelling K,
    // loses its surrounding blanks and stays at its old position; comments and other lines are
    // untouched.
    QTest::newRow("ersetzt an seiner Stelle")
        << QByteArray("; Kopf\r\n[A]\r\nx=1\r\n K = alt \r\ny=2\r\n") << "a"
        << "k"
        << "neu" << QByteArray("; Kopf\r\n[A]\r\nx=1\r\nK=neu\r\ny=2\r\n");
    // Here the existing spelling k wins over the asked-for K, and the later duplicate stays as it
    // is.
    QTest::newRow("ersetzt nur den ersten") << QByteArray("[A]\r\nk=1\r\nk=2\r\n") << "A"
                                            << "K"
                                            << "3" << QByteArray("[A]\r\nk=3\r\nk=2\r\n");
    // A new key goes right after the section's last key line, ahead of the comment and blank line
    // before the next header.
    QTest::newRow("neuer Schluessel nach dem letzten")
        << QByteArray("[A]\r\nx=1\r\n; Notiz\r\n\r\n[B]\r\ny=2\r\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\nk=v\r\n; Notiz\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("Abschnitt ohne Schluessel")
        << QByteArray("[A]\r\n; Notiz\r\n[B]\r\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nk=v\r\n; Notiz\r\n[B]\r\n");
    // A new section is appended after one blank line, also when the file holds only a comment.
    QTest::newRow("neuer Abschnitt am Ende")
        << QByteArray("[A]\r\nx=1\r\n") << "B"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n");
    QTest::newRow("nur Kommentar") << QByteArray("; nur\r\n") << "A"
                                   << "k"
                                   << "v" << QByteArray("; nur\r\n\r\n[A]\r\nk=v\r\n");
    // A write rewrites every line end as CRLF; the next row shows that a missing final line end is
    // added.
    QTest::newRow("LF wird CRLF") << QByteArray("[A]\nx=1\n") << "A"
                                  << "x"
                                  << "2" << QByteArray("[A]\r\nx=2\r\n");
    QTest::newRow("letzte Zeile ohne Umbruch") << QByteArray("[A]\r\nx=1") << "A"
                                               << "y"
                                               << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
    // Lines the reader skips survive a write byte for byte.
    QTest::newRow("unlesbare Zeilen bleiben")
        << QByteArray("vorne=0\r\nohne Gleich\r\n[A]\r\n=leer\r\n[kaputt\r\n\x01\x7f\r\nx=1\r\n")
        << "A"
        << "x"
        << "2"
        << QByteArray("vorne=0\r\nohne Gleich\r\n[A]\r\n=leer\r\n[kaputt\r\n\x01\x7f\r\nx=2\r\n");
    // No file exists beforehand, so the write creates it. The character the code page lacks is
    // written as ?.
    QTest::newRow("Codepage") << QByteArray() << QString::fromUtf8("B\u00fccher")
                              << QString::fromUtf8("\u00c4pfel")
                              << QString::fromUtf8("\u20ac \u00e4\u00f6\u00fc\u00df \u0151")
                              << QByteArray("[B\xfc"
                                            "cher]\r\n\xc4pfel=\x80 \xe4\xf6\xfc\xdf ?\r\n");
    // A file with the UTF-8 mark keeps it, and new lines are written in UTF-8 too.
    QTest::newRow("Byte-Order-Mark bleibt")
        << QByteArray("\xef\xbb\xbf[A]\r\nx=\xc3\xa4\r\n") << "A"
        << "y" << QString::fromUtf8("\u00fc")
        << QByteArray("\xef\xbb\xbf[A]\r\nx=\xc3\xa4\r\ny=\xc3\xbc\r\n");
    QTest::newRow("Byte-Order-Mark: Name außerhalb der Codepage bleibt")
        << QByteArray("\xef\xbb\xbf[\xc5\x81]\r\nx=1\r\n") << QString::fromUtf8("\u0141")
        << QString::fromUtf8("\u0151") << "2"
        << QByteArray("\xef\xbb\xbf[\xc5\x81]\r\nx=1\r\n\xc5\x91=2\r\n");
    // CRLF, LF and CR inside a value each become one blank, so the value stays on one line.
    QTest::newRow("Zeilenumbruch im Wert wird Blank")
        << QByteArray() << "A"
        << "k"
        << "a\r\nb\nc\rd" << QByteArray("[A]\r\nk=a b c d\r\n");
}

void TestIni::schreiben() {
    QFETCH(QByteArray, vorher);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, nachher);
    // isNull rather than isEmpty: a null vorher leaves the file absent, so the write must create
    // it.
    if (!vorher.isNull())
        anlegen(vorher);
    TIniDatei ini(pfad());
    ini.WriteString(section, key, value);
    QCOMPARE(inhalt(), nachher);
    // The expected read-back follows the written file. Example: a\r\nb\nc\rd gives a b c d because
    // \r\n is replaced first; replacing \r first would leave two blanks. QChar(0x151) becomes ? as
    // in the Codepage row; in the mark rows it appears only in names.
    QCOMPARE(ini.ReadString(section, key, "def"), QString(value)
                                                      .replace("\r\n", " ")
                                                      .replace('\r', ' ')
                                                      .replace('\n', ' ')
                                                      .replace(QChar(0x151), '?'));
}

// Starting with no file: booleans are written as 0 and 1, and each new section follows a blank
// line, in the order of the calls.
void TestIni::zahlenSchreiben() {
    TIniDatei ini(pfad());
    ini.WriteBool("Artikel", "BaumAnsicht", false);
    ini.WriteBool("Buecher", "Hersteller", true);
    ini.WriteInteger("Einstellungen", "Version", -42);
    QCOMPARE(inhalt(), QByteArray("[Artikel]\r\nBaumAnsicht=0\r\n\r\n[Buecher]\r\nHersteller=1\r\n"
                                  "\r\n[Einstellungen]\r\nVersion=-42\r\n"));
    QCOMPARE(ini.ReadBool("Artikel", "BaumAnsicht", true), false);
    QCOMPARE(ini.ReadInteger("Einstellungen", "Version", 0), -42);
}

void TestIni::unzulaessigeNamen_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("Gleich im Schluessel") << "A"
                                          << "a=b";
    QTest::newRow("Klammer im Schluessel") << "A"
                                           << "[x";
    QTest::newRow("Klammer zu im Abschnitt") << "A]"
                                             << "k";
    QTest::newRow("Klammer auf im Abschnitt") << "[A"
                                              << "k";
    QTest::newRow("Gleich im Abschnitt") << "A=B"
                                         << "k";
    QTest::newRow("Umbruch im Schluessel") << "A"
                                           << "a\nb";
    QTest::newRow("Umbruch im Abschnitt") << "A\rB"
                                          << "k";
    QTest::newRow("leerer Schluessel") << "A"
                                       << "";
    QTest::newRow("leerer Abschnitt") << " "
                                      << "k";
    QTest::newRow("Schluessel als Kommentar") << "A"
                                              << ";k";
}

// Names that would change the line structure, are empty after trimming, or would start a comment
// must throw EIniFehler before anything is written, so the file keeps its bytes.
void TestIni::unzulaessigeNamen() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    anlegen("[A]\r\nx=1\r\n");
    TIniDatei ini(pfad());
    QVERIFY_THROWS_EXCEPTION(EIniFehler, ini.WriteString(section, key, "v"));
    QCOMPARE(inhalt(), QByteArray("[A]\r\nx=1\r\n"));
}

// Every line of the key in section A goes without regard to case, both k and K. Comments, other
// keys and the same key in B stay. Deleting a missing key, or from a missing section, leaves the
// file byte-identical.
void TestIni::schluesselLoeschen() {
    anlegen("[A]\r\nk=1\r\n; Notiz\r\nK=2\r\nx=3\r\n[B]\r\nk=4\r\n");
    TIniDatei ini(pfad());
    ini.DeleteKey("a", "k");
    QCOMPARE(inhalt(), QByteArray("[A]\r\n; Notiz\r\nx=3\r\n[B]\r\nk=4\r\n"));
    QVERIFY(!ini.ValueExists("A", "k"));
    QCOMPARE(ini.ReadString("B", "k", "def"), QString("4"));
    ini.DeleteKey("A", "fehlt");
    ini.DeleteKey("C", "k");
    QCOMPARE(inhalt(), QByteArray("[A]\r\n; Notiz\r\nx=3\r\n[B]\r\nk=4\r\n"));
}

// Both the [A] and [a] blocks go, each with all lines up to the next header, including the
// trailing comment. The comment before the first header stays.
void TestIni::abschnittLoeschen() {
    anlegen("; Kopf\r\n[A]\r\nk=1\r\n[B]\r\nx=2\r\n[a]\r\nk=3\r\n; Ende\r\n");
    TIniDatei ini(pfad());
    ini.EraseSection("A");
    QCOMPARE(inhalt(), QByteArray("; Kopf\r\n[B]\r\nx=2\r\n"));
    QVERIFY(!ini.SectionExists("A"));
    QCOMPARE(ini.ReadString("B", "x", "def"), QString("2"));
}

// ReadSection lists key names in file order with their first spelling. It drops the duplicate, the
// comment and the empty-key line, and reads only the first Buecher block, so HerstellerC is
// neither listed nor found. An empty section exists but lists nothing.
void TestIni::abschnittUndSchluessel() {
    anlegen("[Buecher]\r\nHerstellerB=1\r\n; Notiz\r\nherstellerb=0\r\nHerstellerA=0\r\n"
            "=leer\r\n[Leer]\r\n[Buecher]\r\nHerstellerC=1\r\n");
    const TIniDatei ini(pfad());
    QCOMPARE(ini.ReadSection("buecher"), (QStringList{"HerstellerB", "HerstellerA"}));
    QVERIFY(ini.SectionExists("LEER"));
    QVERIFY(ini.ReadSection("Leer").isEmpty());
    QVERIFY(!ini.SectionExists("Fehlt"));
    QVERIFY(ini.ReadSection("Fehlt").isEmpty());
    QVERIFY(ini.ValueExists("Buecher", "HERSTELLERA"));
    QVERIFY(!ini.ValueExists("Buecher", "HerstellerC"));
}

// With no file, every read returns its default and the deletes must not create the file.
void TestIni::fehlendeDatei() {
    TIniDatei ini(pfad());
    QCOMPARE(ini.FileName(), pfad());
    QCOMPARE(ini.ReadString("Einstellungen", "Benutzer", ""), QString());
    QCOMPARE(ini.ReadInteger("Einstellungen", "Version", 0), 0);
    QCOMPARE(ini.ReadBool("Buecher", "X", true), true);
    QVERIFY(!ini.SectionExists("Einstellungen"));
    QVERIFY(!ini.ValueExists("Einstellungen", "Benutzer"));
    QVERIFY(ini.ReadSection("Einstellungen").isEmpty());
    ini.DeleteKey("Einstellungen", "Benutzer");
    ini.EraseSection("Einstellungen");
    QVERIFY(!QFile::exists(pfad()));
}

// Two objects on one path, plus a rewrite from outside. Each call must work on the file as it is
// now, so neither object keeps old content, and the last write builds on the outside change.
void TestIni::nichtsImSpeicher() {
    TIniDatei erste(pfad());
    const TIniDatei zweite(pfad());
    erste.WriteString("Einstellungen", "Benutzer", "1");
    QCOMPARE(zweite.ReadString("Einstellungen", "Benutzer", ""), QString("1"));
    anlegen("[Einstellungen]\r\nBenutzer=2\r\n");
    QCOMPARE(erste.ReadString("Einstellungen", "Benutzer", ""), QString("2"));
    erste.WriteString("Einstellungen", "Passwort", "x");
    QCOMPARE(inhalt(), QByteArray("[Einstellungen]\r\nBenutzer=2\r\nPasswort=x\r\n"));
}

// The path lies under a regular file, so it can neither be read nor created. The error message
// must name the file, and the existing file stays unchanged.
void TestIni::ordnerIstDatei() {
    anlegen("[A]\r\nx=1\r\n");
    TIniDatei ini(pfad() + "/unter.ini");
    QCOMPARE(ini.ReadString("A", "x", "def"), QString("def"));
    try {
        ini.WriteString("A", "x", "2");
        QFAIL("kein Fehler");
    } catch (const EIniFehler& fehler) {
        QVERIFY2(fehler.Message.contains("unter.ini"), qPrintable(fehler.Message));
    }
    QCOMPARE(inhalt(), QByteArray("[A]\r\nx=1\r\n"));
}

void TestIni::schreibgeschuetzterOrdner() {
    if (::geteuid() == 0)
        QSKIP("Als root greifen Dateirechte nicht.");
    anlegen("[A]\r\nx=1\r\n");
    // The owner may list and enter the folder but not create files in it.
    QFile::setPermissions(tmp->path(), QFile::ReadOwner | QFile::ExeOwner);
    TIniDatei ini(pfad());
    bool geworfen = false;
    try {
        ini.WriteString("A", "x", "2");
    } catch (const EIniFehler&) {
        geworfen = true;
    }
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // folder without write permission.
    QFile::setPermissions(tmp->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(geworfen);
    QCOMPARE(inhalt(), QByteArray("[A]\r\nx=1\r\n"));
    // The failed write must not disturb later reads.
    QCOMPARE(ini.ReadString("A", "x", "def"), QString("1"));
}

void TestIni::abgebrochenesSchreibenLaesstAlteDatei() {
    // A file size limit lets the write fail half-way, whoever runs the test.
    anlegen("[A]\r\nx=1\r\n");
    TIniDatei ini(pfad());
    bool geworfen = false;
    {
        // Scoped so the limit object's lifetime ends before the checks below.
        const TDateigroessenGrenze grenze(1024);
        QVERIFY(grenze.ok);
        try {
            ini.WriteString("A", "gross", QString(4096, u'x'));
        } catch (const EIniFehler& fehler) {
            // Counts only when the message names the settings file.
            geworfen = fehler.Message.contains("KavrionTabLino.ini");
        }
    }
    QVERIFY(geworfen);
    QCOMPARE(inhalt(), QByteArray("[A]\r\nx=1\r\n"));
    // Hidden files included: no temporary file may remain beside the settings file after the
    // failure.
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"KavrionTabLino.ini"});
}

// The path itself is a folder: reads fall back to the default, writes throw, and the folder is not
// replaced.
void TestIni::dateiIstOrdner() {
    QVERIFY(QDir().mkpath(pfad()));
    TIniDatei ini(pfad());
    QCOMPARE(ini.ReadInteger("A", "x", 5), 5);
    QVERIFY_THROWS_EXCEPTION(EIniFehler, ini.WriteInteger("A", "x", 1));
    QVERIFY(QFileInfo(pfad()).isDir());
}

void TestIni::unlesbareDateiBleibt() {
    // Reading yields the defaults, but writing must not replace the file by one key.
    if (::geteuid() == 0)
        QSKIP("Als root greifen Dateirechte nicht.");
    anlegen("[A]\r\nx=1\r\n");
    // Write-only for the owner, so the file exists but cannot be read.
    QFile::setPermissions(pfad(), QFile::WriteOwner);
    TIniDatei ini(pfad());
    QCOMPARE(ini.ReadString("A", "x", "def"), QString("def"));
    bool geworfen = false;
    try {
        ini.WriteString("A", "y", "2");
    } catch (const EIniFehler&) {
        geworfen = true;
    }
    // Restored before QVERIFY for the same reason as in schreibgeschuetzterOrdner, and so that
    // inhalt can read the file.
    QFile::setPermissions(pfad(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(geworfen);
    QCOMPARE(inhalt(), QByteArray("[A]\r\nx=1\r\n"));
}

void TestIni::uebrigeTempDatei() {
    // What an interrupted write leaves behind next to the file is not read.
    anlegen("[A]\r\nx=1\r\n");
    // A partial file next to the settings file, named after it with a suffix.
    QFile rest(pfad() + ".aB3xYz");
    QVERIFY(rest.open(QIODevice::WriteOnly));
    rest.write("[A]\r\nx=halb");
    rest.close();
    TIniDatei ini(pfad());
    QCOMPARE(ini.ReadString("A", "x", "def"), QString("1"));
    ini.WriteString("A", "y", "2");
    // The write starts from the settings file's own content, not from the leftover.
    QCOMPARE(inhalt(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

QTEST_GUILESS_MAIN(TestIni)
#include "test_ini.moc"
