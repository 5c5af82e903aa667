/*
 * Runs the backend as a separate server and checks, through HTTP requests like a client's, the
 * data index, its preview and PDF files, the news text and the project scripts for listing,
 * creating, deleting and releasing. Small helpers parse the INI-style index, walk its numbered
 * sections and read SQLite files directly, so each answer can be checked against the database
 * beside the server. `initTestCase` creates one certificate set and two demo servers: `haupt` is
 * only read, so its fixed counts (62 projects of 10001, 65 in all) hold for every test, while
 * `aendern` takes the create and delete tests. Tests that change locks or need bulk data start a
 * server of their own.
 */
#include "backend/BackendAufruf.h"
#include "backend/BackendProzess.h"
#include "backend/XmlAntworten.h"
#include "backend/speicher/Datenbank.h"
#include "backend/skripte/dateien/Datenindex.h"
#include "backend/speicher/Schema.h"

#include <QDate>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Path prefix of the project scripts. It has slashes at both ends, so `Skript` only appends a
// script name.
const QByteArray projekte = "/programm/funktionen_xml/projekte/";

// Forwards to `Testpasswort`, so every request below logs in with the password that belongs to the
// customer number it names.
QString Passwort(const QString& nummer) {
    return Testpasswort(nummer);
}

// ---- The data index ----------------------------------------------------------------------

struct TIni {
    // Section names in file order. `Eintraege` uses this list to find where the numbering ends.
    QStringList Abschnitte; // in file order
    // Keys and values of each section in file order, kept as a list. That lets `datenindex`
    // compare a whole section, order included, and lets duplicates survive.
    QMap<QString, QList<QPair<QString, QString>>> Werte;

    // Returns the value of the first matching key in the section. A missing section or key yields
    // an empty string, which `AlleEintraege` treats as the end of the list.
    QString Wert(const QString& abschnitt, const QString& schluessel) const {
        for (const auto& [name, wert] : Werte.value(abschnitt)) {
            if (name == schluessel)
                return wert;
        }
        return {};
    }
};

// Windows-1252 text; the keys and sections checked here are ASCII, titles compared as bytes.
TIni IniLesen(const QByteArray& bytes) {
    // Lines that come before any section header are stored under the empty section name.
    TIni ini;
    QString abschnitt;
    for (const QByteArray& zeile : bytes.split('\n')) {
        // Latin-1 turns each byte into one character, so Windows-1252 bytes survive as code
        // points. `trimmed` also removes the `\r` left over from CRLF line ends.
        const QString text = QString::fromLatin1(zeile).trimmed();
        if (text.isEmpty() || text.startsWith(';'))
            continue;
        if (text.startsWith('[') && text.endsWith(']')) {
            // Strips the brackets. For example, `[BUECHER]` becomes section `BUECHER`.
            abschnitt = text.mid(1, text.size() - 2);
            ini.Abschnitte << abschnitt;
            continue;
        }
        // For a line without `=`, `indexOf` returns -1. `left(-1)` and `mid(0)` then both return
        // the whole line, so key and value are the same text.
        const qsizetype gleich = text.indexOf('=');
        ini.Werte[abschnitt].append({text.left(gleich), text.mid(gleich + 1)});
    }
    return ini;
}

// One preview item of the index: its section name plus the BILD, URL and VERSION values, which
// stay empty when a key is absent.
struct TEintrag {
    QString Abschnitt;
    QString Bild;
    QString Url;
    QString Version;
};

// The items of a maker and kind, numbered from 1 up to the first missing section.
QList<TEintrag> Eintraege(const TIni& ini, const QString& art, const QString& schluessel) {
    // Section names are kind + maker key + number, for example `KATALOG` + `ARolltec` + 2 gives
    // `KATALOGARolltec2`. The loop stops at the first missing number, so an item after a gap is
    // never seen. This is why the server must renumber without holes.
    QList<TEintrag> liste;
    for (int i = 1; ini.Abschnitte.contains(art + schluessel + QString::number(i)); ++i) {
        const QString abschnitt = art + schluessel + QString::number(i);
        liste.append({abschnitt, ini.Wert(abschnitt, "BILD"), ini.Wert(abschnitt, "URL"),
                      ini.Wert(abschnitt, "VERSION")});
    }
    return liste;
}

// Walks `BUCH1`, `BUCH2` and so on in `[BUECHER]` until a value is empty. For each maker it
// collects its catalogues, then its brochures.
QList<TEintrag> AlleEintraege(const TIni& ini) {
    QList<TEintrag> liste;
    for (int n = 1; !ini.Wert("BUECHER", "BUCH" + QString::number(n)).isEmpty(); ++n) {
        const QString schluessel = ini.Wert("BUECHER", "BUCH" + QString::number(n));
        liste << Eintraege(ini, "KATALOG", schluessel) << Eintraege(ini, "PROSPEKT", schluessel);
    }
    return liste;
}

// Reads the ID field of each record in answer order. A missing or non-numeric ID becomes 0.
QList<qint64> Ids(const TXml& xml) {
    QList<qint64> ids;
    for (const auto& satz : xml.Saetze)
        ids << satz.value("ID").toLongLong();
    return ids;
}

// ---- The database beside the server ---------------------------------------------------------

// One column of every row of a read-only query.
QStringList Spalte(const QString& datenbank, const char* sql, int spalte) {
    // Opens the file read-only, so the query cannot change the database of a running server.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(datenbank).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* anweisung = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &anweisung, nullptr);
    QStringList werte;
    // Collects the text of column `spalte` from each row, in the order the query yields them.
    while (sqlite3_step(anweisung) == SQLITE_ROW) {
        werte << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(anweisung, spalte)));
    }
    sqlite3_finalize(anweisung);
    sqlite3_close(db);
    return werte;
}

// A page object's `/Type /Page` is also a prefix of `/Type /Pages`, so the page-tree nodes are
// subtracted. Example: three pages and one tree node give 4 − 1 = 3.
int Seitenzahl(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

} // namespace

// Qt Test runs the private slots in declaration order. The tests on `aendern` therefore see the
// projects created by earlier rows, which is why their checks compare counts before and after
// rather than fixed totals.
class TestHauptfensterSkripte : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void datenindex();
    void datenindexOhneLuecken();
    void vorschauenUndPdfs();
    void neuigkeiten();

    void projektlisteSeiten_data();
    void projektlisteSeiten();
    void projektlisteReihenfolge();
    void projektlisteInhalt();
    void projektlisteNurEigene_data();
    void projektlisteNurEigene();
    void projektlisteUngueltig_data();
    void projektlisteUngueltig();

    void erstellen_data();
    void erstellen();
    void erstellenAbgelehnt_data();
    void erstellenAbgelehnt();
    void loeschen();
    void loeschenAbgelehnt_data();
    void loeschenAbgelehnt();
    void freigeben();

    void massendaten();
    void aeltereDatenbankAbgewiesen();

private:
    // Each server gets its own subfolder of `ordner` for its data, but all servers share the
    // certificates made in `initTestCase`.
    bool Starten(BackendProzess& server, const QString& name, const QStringList& optionen = {});
    TIni Index() const;
    // Lists projects sorted by date, then by ID, both descending. These are the only
    // `order1`/`order2` values the server accepts, as `projektlisteUngueltig` shows.
    TXml Liste(const BackendProzess& server, const QString& nummer, const QString& limit) const;
    // Posts the form fields to the named project script, logging in as `nummer`, and parses the
    // XML answer.
    TXml Skript(const BackendProzess& server, const QString& nummer, const char* skript,
                const TFelder& felder) const;
    // Counts the projects of every customer straight from the server's database file, not through
    // a script.
    int Projektanzahl(const BackendProzess& server) const;

    // Temporary root for certificates and server data. It is removed with the test object.
    QTemporaryDir ordner;
    QString zertifikate;
    BackendProzess haupt;   // only read
    BackendProzess aendern; // create and delete
};

bool TestHauptfensterSkripte::Starten(BackendProzess& server, const QString& name,
                                      const QStringList& optionen) {
    // Starts a server with the demo customers in the folder `name` below `ordner`.
    return DemokundenStarten(server, ordner.filePath(name), zertifikate, optionen);
}

TIni TestHauptfensterSkripte::Index() const {
    // The index exactly as a client downloads it, fetched as customer 10001.
    return IniLesen(Holen(haupt, "update/tablino.ini", "10001", Passwort("10001")).Body);
}

TXml TestHauptfensterSkripte::Liste(const BackendProzess& server, const QString& nummer,
                                    const QString& limit) const {
    // `limit` is passed unchanged as offset and count, for example `"55,10"`.
    return Skript(server, nummer, "projekte_anzeigen.php",
                  {{"limit", limit}, {"order1", "Datum DESC"}, {"order2", ",ID DESC"}});
}

TXml TestHauptfensterSkripte::Skript(const BackendProzess& server, const QString& nummer,
                                     const char* skript, const TFelder& felder) const {
    // `projekte` ends with a slash, so `skript` must not start with one.
    return XmlLesen(Posten(server, projekte + skript, nummer, Passwort(nummer), felder));
}

int TestHauptfensterSkripte::Projektanzahl(const BackendProzess& server) const {
    return Abfrage(server.Datenbank(), "SELECT COUNT(*) FROM projekte").toInt();
}

// The certificates must exist before either server starts, because both are given them.
void TestHauptfensterSkripte::initTestCase() {
    QVERIFY(ordner.isValid());
    zertifikate = ordner.filePath("zertifikate");
    QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
    QVERIFY(Starten(haupt, "haupt"));
    QVERIFY(Starten(aendern, "aendern"));
}

void TestHauptfensterSkripte::datenindex() {
    const auto ergebnis = Holen(haupt, "update/tablino.ini", "10001", Passwort("10001"));

    QCOMPARE(ergebnis.Status, 200);
    QCOMPARE(ergebnis.Kopfwert("Content-Type"), QStringLiteral("text/plain; charset=windows-1252"));
    const QByteArray& body = ergebnis.Body;
    QVERIFY(body.endsWith("\r\n"));
    // Equal counts of CRLF and LF mean each LF has a CR before it. The next check, with equal
    // counts of CR and LF, rules out stray CRs.
    QCOMPARE(body.count("\r\n"), body.count('\n'));
    QCOMPARE(body.count('\r'), body.count('\n'));
    // The umlaut of the comment line as one Windows-1252 byte, not as UTF-8.
    QVERIFY(body.contains("f\xFCr"));
    QVERIFY(!body.contains("\xC3\xBC"));

    const TIni ini = IniLesen(body);
    QCOMPARE(ini.Wert("Einstellungen", "Version"), QStringLiteral("3"));
    QCOMPARE(ini.Wert("Einstellungen", "AKTUELLEPROGRAMMVERSION"), QStringLiteral("1"));
    // Makers numbered from 1 without gaps, each with key and title, nothing else.
    const QList<QPair<QString, QString>> buecher{
        {"BUCH1", "ARolltec"}, {"BUCH1TITEL", "Rolltec Rollladensysteme"},
        {"BUCH2", "BSonnix"},  {"BUCH2TITEL", "Sonnix Sonnenschutz"},
        {"BUCH3", "CMotora"},  {"BUCH3TITEL", "Motora Antriebe und Steuerungen"}};
    // Compares the whole section in order, so any extra key, such as a `BUCH4`, also fails.
    QCOMPARE(ini.Werte.value("BUECHER"), buecher);
    const QRegularExpression schluesselRegel("^[A-Za-z0-9_-]{2,}$");
    // Expected catalogues and brochures per maker: 5+2, 4+3 and 7+2, which makes 23 items in all.
    // `vorschauenUndPdfs` relies on that total.
    const QMap<QString, QPair<int, int>> anzahlen{
        {"ARolltec", {5, 2}}, {"BSonnix", {4, 3}}, {"CMotora", {7, 2}}};
    for (const auto& [schluessel, anzahl] : anzahlen.asKeyValueRange()) {
        QVERIFY(schluesselRegel.match(schluessel).hasMatch());
        // A key ending in a digit would make section names ambiguous. For example, `CTor9` item 1
        // reads as `KATALOGCTor91`, the same as a key `CTor` with item 91.
        QVERIFY(!schluessel.back().isDigit());
        QCOMPARE(Eintraege(ini, "KATALOG", schluessel).size(), anzahl.first);
        QCOMPARE(Eintraege(ini, "PROSPEKT", schluessel).size(), anzahl.second);
    }
    // Every section belongs to that numbering: none lies beyond a gap.
    const auto eintraege = AlleEintraege(ini);
    // Two fixed sections (Einstellungen, BUECHER) plus one per item. A section that `Eintraege`
    // cannot reach because of a gap would make this count differ.
    QCOMPARE(ini.Abschnitte.size(), 2 + eintraege.size());
    QStringList mitVersion2;
    for (const auto& eintrag : eintraege) {
        QVERIFY2(eintrag.Bild.startsWith("update/") && eintrag.Bild.endsWith(".jpg"),
                 qPrintable(eintrag.Bild));
        QVERIFY2(eintrag.Url.startsWith("update/") && eintrag.Url.endsWith(".pdf"),
                 qPrintable(eintrag.Url));
        QVERIFY(eintrag.Version == "1" || eintrag.Version == "2");
        if (eintrag.Version == "2")
            mitVersion2 << eintrag.Abschnitt;
    }
    QCOMPARE(mitVersion2, QStringList{"KATALOGARolltec2"});
}

void TestHauptfensterSkripte::datenindexOhneLuecken() {
    // Makers with an invalid key or an empty title and items without a preview would be holes
    // at which the clients stop: they are left out and the rest numbered on.
    QTemporaryDir temp;
    // Builds an index database of its own, so the unusual makers never reach the demo servers.
    TDatenbank db(temp.filePath("index.db").toStdString());
    Schema::Anlegen(db);
    db.Ausfuehren(R"SQL(
        INSERT INTO einstellungen VALUES ('Version', '7');
        INSERT INTO hersteller VALUES (1, 'ARolltec', 'Rolltec'), (2, 'BLeer', '  '),
            (3, 'CTor9', 'Ziffer am Ende'), (4, 'DMöller', 'Umlaut im Schlüssel'),
            (5, 'E', 'Zu kurz'), (6, 'F/Tor', 'Schrägstrich'),
            (8, 'GJalousie', 'Möller & Co – € Łódź'), (9, 'HZaun', 'Tore' || char(13, 10) || 'und Zäune');
        INSERT INTO eintraege VALUES (8, 'KATALOG', 1, '/update/g1.jpg', '/update/g1.pdf', 1),
            (8, 'KATALOG', 2, '', 'update/ohne_bild.pdf', 1),
            (8, 'KATALOG', 5, 'update/g5.jpg', 'update/g5.pdf', 4),
            (3, 'KATALOG', 1, 'update/c1.jpg', 'update/c1.pdf', 1);
    )SQL");

    // Generates the index text straight from the database, without a server.
    const QByteArray bytes = QByteArray::fromStdString(Datenindex::Erzeugen(db));

    const TIni ini = IniLesen(bytes);
    // Only maker 8 keeps items. Its items 1 and 5 become sections 1 and 2, and the item without an
    // image is dropped.
    QCOMPARE(ini.Abschnitte,
             QStringList({"Einstellungen", "BUECHER", "KATALOGGJalousie1", "KATALOGGJalousie2"}));
    QCOMPARE(ini.Werte.value("Einstellungen"), (QList<QPair<QString, QString>>{{"Version", "7"}}));
    QCOMPARE(ini.Wert("BUECHER", "BUCH2"), QStringLiteral("GJalousie"));
    QCOMPARE(ini.Wert("BUECHER", "BUCH3"), QStringLiteral("HZaun"));
    // Three makers, each with a key and a title, make six values.
    QCOMPARE(ini.Werte.value("BUECHER").size(), 6);
    // Checked on the raw bytes, because `IniLesen` would show the Windows-1252 encoding only as
    // Latin-1 characters.
    QVERIFY(bytes.contains("BUCH2TITEL=M\xF6ller & Co \x96 \x80 ?\xF3"
                           "d?\r\n"));
    // The CR LF stored inside the title must not split the INI line. In the expected bytes it
    // appears as blanks between the words.
    QVERIFY(bytes.contains("BUCH3TITEL=Tore  und Z\xE4une\r\n"));
    // The leading slash stored for this image has been removed.
    QCOMPARE(ini.Wert("KATALOGGJalousie1", "BILD"), QStringLiteral("update/g1.jpg"));
    QCOMPARE(ini.Wert("KATALOGGJalousie1", "URL"), QStringLiteral("update/g1.pdf"));
    QCOMPARE(ini.Wert("KATALOGGJalousie2", "BILD"), QStringLiteral("update/g5.jpg"));
    // Item 5 keeps its own version, 4, under its new number 2.
    QCOMPARE(ini.Wert("KATALOGGJalousie2", "VERSION"), QStringLiteral("4"));
}

void TestHauptfensterSkripte::vorschauenUndPdfs() {
    const auto eintraege = AlleEintraege(Index());
    // 23 is the sum of the per-maker counts checked in `datenindex`.
    QCOMPARE(eintraege.size(), 23);
    QSet<QByteArray> bilder;
    QSet<QByteArray> pdfs;

    for (const auto& eintrag : eintraege) {
        // As the client asks: base address ("/" at the end) + path.
        const auto bild = Holen(haupt, "/" + eintrag.Bild.toUtf8(), "10001", Passwort("10001"));
        const auto pdf = Holen(haupt, "/" + eintrag.Url.toUtf8(), "10001", Passwort("10001"));

        QCOMPARE(bild.Status, 200);
        QCOMPARE(bild.Kopfwert("Content-Type"), QStringLiteral("image/jpeg"));
        QVERIFY(bild.Body.startsWith("\xFF\xD8\xFF"));
        QImage bitmap;
        // Decodes the JPEG as a whole, so the body must be a complete image and not just carry the
        // right header bytes.
        QVERIFY2(bitmap.loadFromData(bild.Body, "JPG"), qPrintable(eintrag.Bild));
        QCOMPARE(bitmap.size(), QSize(210, 297));
        QCOMPARE(pdf.Status, 200);
        QCOMPARE(pdf.Kopfwert("Content-Type"), QStringLiteral("application/pdf"));
        QVERIFY(pdf.Body.startsWith("%PDF-"));
        QVERIFY(pdf.Body.trimmed().endsWith("%%EOF"));
        const int seiten = Seitenzahl(pdf.Body);
        // Counts pages with `Seitenzahl`, which only finds uncompressed `/Type /Page` markers.
        QVERIFY2(seiten >= 2 && seiten <= 4, qPrintable(eintrag.Url));
        bilder << bild.Body;
        pdfs << pdf.Body;
    }
    // Each item has files of its own.
    QCOMPARE(bilder.size(), eintraege.size());
    QCOMPARE(pdfs.size(), eintraege.size());
    // ARolltec has five catalogues, so a sixth file must not exist.
    QCOMPARE(Holen(haupt, "/update/katalog/ARolltec6.jpg", "10001", Passwort("10001")).Status, 404);
}

void TestHauptfensterSkripte::neuigkeiten() {
    // One slash, as the client asks.
    const auto ergebnis = Holen(haupt, "programm/funktionen_xml/neuigkeiten/neuigkeiten_lesen.php",
                                "10003", Passwort("10003"));

    QCOMPARE(ergebnis.Status, 200);
    QCOMPARE(ergebnis.Kopfwert("Content-Type"), QStringLiteral("text/plain; charset=UTF-8"));
    const QString text = QString::fromUtf8(ergebnis.Body);
    // Decoding and re-encoding gives back the same bytes only if the body is valid UTF-8, because
    // invalid sequences would be replaced.
    QCOMPARE(text.toUtf8(), ergebnis.Body);
    QCOMPARE(ergebnis.Body.count("\r\n"), ergebnis.Body.count('\n'));
    QVERIFY(text.contains(QStringLiteral("€")));
    QVERIFY(text.contains(QRegularExpression("[äöüÄÖÜß]")));
    // Paragraphs are separated by an empty CRLF line, so `"\r\n\r\n"` splits them.
    const QStringList absaetze = text.trimmed().split("\r\n\r\n");
    QCOMPARE(absaetze.size(), 3);
    // Newest first.
    QCOMPARE(absaetze.first().toUtf8(),
             Abfrage(haupt.Datenbank(), "SELECT text FROM neuigkeiten ORDER BY id DESC"));
}

void TestHauptfensterSkripte::projektlisteSeiten_data() {
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("ab");
    QTest::addColumn<int>("anzahl");

    QTest::newRow("erste Seite") << "0,10" << 0 << 10;
    // 10001 has 62 projects, so offset 55 leaves 62 − 55 = 7 records.
    QTest::newRow("letzte Seite, nicht voll") << "55,10" << 55 << 7;
    QTest::newRow("letzter Datensatz") << "61,10" << 61 << 1;
    // An offset equal to the total, or beyond it, gives an empty page rather than an error.
    QTest::newRow("genau hinter dem Ende") << "62,10" << 62 << 0;
    QTest::newRow("weit hinter dem Ende") << "1000,10" << 1000 << 0;
    QTest::newRow("null Datensätze") << "0,0" << 0 << 0;
    // Leading zeros are read as decimal, so `"007"` becomes offset 7.
    QTest::newRow("führende Nullen") << "007,3" << 7 << 3;
    // 1000 is the largest count accepted (`"0,1001"` is rejected), and it returns all 62 projects.
    QTest::newRow("höchstens 1000") << "0,1000" << 0 << 62;
}

void TestHauptfensterSkripte::projektlisteSeiten() {
    QFETCH(QString, limit);
    QFETCH(int, ab);
    QFETCH(int, anzahl);
    // The full list is the reference. Each page must be the matching slice of it.
    const QList<qint64> alle = Ids(Liste(haupt, "10001", "0,1000"));
    QCOMPARE(alle.size(), 62);

    const TXml seite = Liste(haupt, "10001", limit);

    QVERIFY(seite.Gelesen);
    QCOMPARE(seite.KopfNamen,
             QStringList({"Fehler", "Fehlermeldung", "Datensaetze", "DatensaetzeGefiltert"}));
    QCOMPARE(seite.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(seite.Kopf.value("Fehlermeldung"), QString());
    // `Datensaetze` counts the records on this page, while `DatensaetzeGefiltert` always stays at
    // the customer's total.
    QCOMPARE(seite.Zahl("Datensaetze"), anzahl);
    QCOMPARE(seite.Zahl("DatensaetzeGefiltert"), 62);
    // `mid` past the end, or with count 0, yields an empty list. That matches the empty pages.
    QCOMPARE(Ids(seite), alle.mid(ab, anzahl));
}

void TestHauptfensterSkripte::projektlisteReihenfolge() {
    const TXml liste = Liste(haupt, "10001", "0,1000");
    const QStringList inDb = Spalte(haupt.Datenbank(),
                                    "SELECT p.id FROM projekte p JOIN kunden k ON k.id = "
                                    "p.kunden_id WHERE k.nummer = '10001' ORDER BY p.id",
                                    0);

    // Sorted by ID, the list must hold exactly the customer's projects from the database: none
    // missing, none extra, none from another customer.
    QList<qint64> sortiert = Ids(liste);
    std::sort(sortiert.begin(), sortiert.end());
    QCOMPARE(sortiert.size(), inDb.size());
    for (qsizetype i = 0; i < inDb.size(); ++i)
        QCOMPARE(sortiert[i], inDb[i].toLongLong());
    // Newest first, then the higher id; the demo has days with several projects.
    int gleicherTag = 0;
    for (qsizetype i = 1; i < liste.Saetze.size(); ++i) {
        const auto& vorher = liste.Saetze[i - 1];
        const auto& satz = liste.Saetze[i];
        const QDate a = QDate::fromString(vorher.value("Datum"), "dd.MM.yyyy");
        const QDate b = QDate::fromString(satz.value("Datum"), "dd.MM.yyyy");
        QVERIFY(a.isValid() && b.isValid());
        QVERIFY2(a > b ||
                     (a == b && vorher.value("ID").toLongLong() > satz.value("ID").toLongLong()),
                 qPrintable(vorher.value("ID") + " vor " + satz.value("ID")));
        // Counts neighbours on the same day, where the ID decides the order. At least three are
        // needed so that the tie-break is really tested.
        gleicherTag += a == b;
    }
    QVERIFY(gleicherTag >= 3);
    // A list that is neither ascending nor descending by ID shows the order comes from the date
    // and not from the ID alone.
    QVERIFY(Ids(liste) != sortiert &&
            Ids(liste) != QList<qint64>(sortiert.rbegin(), sortiert.rend()));
    const QDate neueste = QDate::fromString(liste.Saetze.first().value("Datum"), "dd.MM.yyyy");
    const QDate aelteste = QDate::fromString(liste.Saetze.last().value("Datum"), "dd.MM.yyyy");
    // The newest and oldest dates are more than 700 days apart, so a day-month-only ordering would
    // fail.
    QVERIFY(aelteste.daysTo(neueste) > 700);
}

void TestHauptfensterSkripte::projektlisteInhalt() {
    const TXml liste = Liste(haupt, "10001", "0,1000");
    const QString anschrift = QString::fromUtf8(
        Abfrage(haupt.Datenbank(), "SELECT anschrift FROM kunden WHERE nummer = ?", "10001"));
    // The stored address contains entity text. The list must return exactly this text, so any
    // decoding or escaping in between would show up as a difference.
    QVERIFY(anschrift.contains("&amp;") && anschrift.contains("&lt;br&gt;"));
    QMap<qint64, QMap<QString, QString>> nachId;
    QSet<QString> bezeichnungen;
    QSet<QString> lieferarten;
    QMap<QString, int> farben;
    int mitUnd = 0;

    for (const auto& satz : liste.Saetze) {
        nachId[satz.value("ID").toLongLong()] = satz;
        bezeichnungen << satz.value("Dokumentenbezeichnung");
        lieferarten << satz.value("Lieferart");
        ++farben[satz.value("FarbeSchrift") + " auf " + satz.value("FarbeHintergrund")];
        // Counts commissions that contain a literal ampersand, which must arrive unescaped.
        mitUnd += satz.value("Komission").contains(" & ");
        QCOMPARE(satz.value("Kundenanschrift"), anschrift);
        QVERIFY(QRegularExpression(R"(^\d\d\.\d\d\.\d{4}$)").match(satz.value("Datum")).hasMatch());
        QVERIFY(QRegularExpression(R"(^\d+,\d\d$)").match(satz.value("BetragNetto")).hasMatch());
    }

    QCOMPARE(bezeichnungen, QSet<QString>({"Angebot", "Bestellung"}));
    QCOMPARE(lieferarten, QSet<QString>({"0", "1", "2"}));
    QVERIFY(mitUnd >= 3);
    // 60 projects have the default background and two have their own: 60, which is locked by
    // another workstation, and 59, which has an order. Together they make all 62.
    QCOMPARE(farben, (QMap<QString, int>{
                         {"0 auf 16777215", 60}, {"0 auf 12648447", 1}, {"0 auf 14737632", 1}}));
    // The newest project, 62, heads the list.
    QCOMPARE(Ids(liste).first(), 62);
    QCOMPARE(nachId[62].value("Komission"), QStringLiteral("Neubau Musterstraße 12"));
    QCOMPARE(nachId[62].value("Dokumentenbezeichnung"), QStringLiteral("Angebot"));
    QCOMPARE(nachId[62].value("Datum"), QStringLiteral("27.11.2026"));
    QCOMPARE(nachId[61].value("Dokumentenbezeichnung"), QStringLiteral("Bestellung"));
    QCOMPARE(nachId[60].value("FarbeHintergrund"), QStringLiteral("12648447"));
    QCOMPARE(nachId[59].value("FarbeHintergrund"), QStringLiteral("14737632"));
    QCOMPARE(nachId[59].value("Komission"), QStringLiteral("Mehrfamilienhaus Köhler & Partner"));
    QCOMPARE(nachId[59].value("BetragNetto"), QStringLiteral("3901,99"));
    QCOMPARE(nachId[59].value("Sachbearbeiter"), QStringLiteral("Jens Müller"));
    // This lock on project 60 explains its background, and `loeschenAbgelehnt` expects its holder
    // in the error message.
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT bearbeiter FROM projekte WHERE id = 60"),
             QByteArray("10001@ANDERERPC"));
    // This one order makes 59 count as ordered, which blocks deleting it.
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM bestellungen WHERE projekt_id = 59"),
             QByteArray("1"));
}

void TestHauptfensterSkripte::projektlisteNurEigene_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<QStringList>("hintergruende");

    // 10002 owns 63 to 65, listed newest first. 64 is locked by another workstation, which gives
    // it the different background.
    QTest::newRow("10002") << "10002" << QList<qint64>{65, 64, 63}
                           << QStringList{"16777215", "12648447", "16777215"};
    QTest::newRow("10003 ohne Projekte") << "10003" << QList<qint64>{} << QStringList{};
}

void TestHauptfensterSkripte::projektlisteNurEigene() {
    QFETCH(QString, nummer);
    QFETCH(QList<qint64>, ids);
    QFETCH(QStringList, hintergruende);

    const TXml liste = Liste(haupt, nummer, "0,100");

    QCOMPARE(liste.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(liste.Zahl("DatensaetzeGefiltert"), ids.size());
    QCOMPARE(liste.Zahl("Datensaetze"), ids.size());
    QCOMPARE(Ids(liste), ids);
    QStringList farben;
    for (const auto& satz : liste.Saetze)
        farben << satz.value("FarbeHintergrund");
    QCOMPARE(farben, hintergruende);
    // The paged form: a page of the list reaches the other customer's projects no more.
    QCOMPARE(Liste(haupt, nummer, "3,10").Saetze.size(), 0);
}

void TestHauptfensterSkripte::projektlisteUngueltig_data() {
    QTest::addColumn<TFelder>("felder");

    const TFelder sortierung{{"order1", "Datum DESC"}, {"order2", ",ID DESC"}};
    // Builds a request with a valid sort and the given limit, so each row varies only the limit.
    const auto mitLimit = [&](const QString& limit) {
        return TFelder{{"limit", limit}} + sortierung;
    };
    QTest::newRow("ohne limit") << sortierung;
    QTest::newRow("eine Zahl") << mitLimit("10");
    QTest::newRow("Buchstaben") << mitLimit("a,b");
    QTest::newRow("negativ") << mitLimit("-1,10");
    QTest::newRow("Anzahl negativ") << mitLimit("1,-10");
    QTest::newRow("Blank") << mitLimit("1, 10");
    QTest::newRow("Blank vorn") << mitLimit(" 1,10");
    QTest::newRow("drei Zahlen") << mitLimit("1,10,3");
    QTest::newRow("mehr als 1000") << mitLimit("0,1001");
    // A number too big for 64 bits must be rejected, not wrapped around.
    QTest::newRow("zu gross") << mitLimit("99999999999999999999,1");
    QTest::newRow("SQL im limit") << mitLimit("0,10; DELETE FROM projekte");
    QTest::newRow("order1 klein") << TFelder{
        {"limit", "0,10"}, {"order1", "datum desc"}, {"order2", ",ID DESC"}};
    QTest::newRow("order1 anders")
        << TFelder{{"limit", "0,10"}, {"order1", "Komission"}, {"order2", ",ID DESC"}};
    QTest::newRow("order1 mit SQL") << TFelder{
        {"limit", "0,10"}, {"order1", "Datum DESC; DROP TABLE projekte"}, {"order2", ",ID DESC"}};
    QTest::newRow("order2 ohne Komma")
        << TFelder{{"limit", "0,10"}, {"order1", "Datum DESC"}, {"order2", "ID DESC"}};
    // A `benutzer` field that names another customer than the logged-in one is refused.
    QTest::newRow("fremder Benutzer") << mitLimit("0,10") + TFelder{{"benutzer", "10002"}};
}

void TestHauptfensterSkripte::projektlisteUngueltig() {
    QFETCH(TFelder, felder);

    const TXml antwort = Skript(haupt, "10001", "projekte_anzeigen.php", felder);

    QVERIFY(antwort.Gelesen);
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(antwort.Kopf.value("Datensaetze"), QStringLiteral("0"));
    QCOMPARE(antwort.Kopf.value("DatensaetzeGefiltert"), QStringLiteral("0"));
    QVERIFY(antwort.Saetze.isEmpty());
    // Still 65 projects (62 + 3): no injected statement changed the data.
    QCOMPARE(Projektanzahl(haupt), 65);
}

void TestHauptfensterSkripte::erstellen_data() {
    QTest::addColumn<TFelder>("felder");
    QTest::addColumn<QString>("bezeichnung");
    QTest::addColumn<QString>("komission");
    QTest::addColumn<QString>("sachbearbeiter");
    QTest::addColumn<QString>("lieferart");

    QTest::newRow("Angebot") << TFelder{{"benutzer", "10001"},
                                        {"dokumentenbezeichnung", "0"},
                                        {"komission", "Dach & Fach <Süd> – \"Ärztehaus\""},
                                        {"sachbearbeiter", "Jörg Weiß"},
                                        {"lieferart", "2"}}
                             << "Angebot"
                             << "Dach & Fach <Süd> – \"Ärztehaus\""
                             << "Jörg Weiß"
                             << "2";
    // An empty commission and clerk are not sent at all.
    QTest::newRow("Bestellung ohne Komission")
        << TFelder{{"benutzer", "10001"}, {"dokumentenbezeichnung", "1"}, {"lieferart", "0"}}
        << "Bestellung"
        << ""
        << ""
        << "0";
}

void TestHauptfensterSkripte::erstellen() {
    QFETCH(TFelder, felder);
    QFETCH(QString, bezeichnung);
    QFETCH(QString, komission);
    QFETCH(QString, sachbearbeiter);
    QFETCH(QString, lieferart);
    // Taking the date before and after the request tolerates a run that crosses midnight.
    const QString vorher = QDate::currentDate().toString("dd.MM.yyyy");

    const TXml antwort = Skript(aendern, "10001", "projekte_erstellen.php", felder);

    const QString nachher = QDate::currentDate().toString("dd.MM.yyyy");
    QVERIFY(antwort.Gelesen);
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(antwort.Kopf.value("Erstellt"), QStringLiteral("1"));
    const qint64 id = antwort.Kopf.value("ErstelltID").toLongLong();
    // The demo has 65 projects, so a new ID must be above them.
    QVERIFY(id > 65);
    // Today's project heads the list, open, with the customer's billing address.
    const TXml liste = Liste(aendern, "10001", "0,5");
    // Dated today and with the highest ID, the new project must come first.
    QCOMPARE(Ids(liste).first(), id);
    const auto& satz = liste.Saetze.first();
    QVERIFY(satz.value("Datum") == vorher || satz.value("Datum") == nachher);
    QCOMPARE(satz.value("Dokumentenbezeichnung"), bezeichnung);
    QCOMPARE(satz.value("Komission"), komission);
    QCOMPARE(satz.value("Sachbearbeiter"), sachbearbeiter);
    QCOMPARE(satz.value("Lieferart"), lieferart);
    QCOMPARE(satz.value("BetragNetto"), QStringLiteral("0,00"));
    QCOMPARE(satz.value("FarbeHintergrund"), QStringLiteral("16777215"));
    QCOMPARE(
        satz.value("Kundenanschrift").toUtf8(),
        Abfrage(aendern.Datenbank(), "SELECT anschrift FROM kunden WHERE nummer = ?", "10001"));
    // A new project is unlocked, has address ID 0 and no delivery address, and is not closed,
    // which joins to `"|0||0"`.
    QCOMPARE(Abfrage(aendern.Datenbank(),
                     "SELECT bearbeiter || '|' || adress_id || '|' || adressanschrift || '|' || "
                     "ist_abgeschlossen FROM projekte WHERE id = ?",
                     QString::number(id)),
             QByteArray("|0||0"));
}

void TestHauptfensterSkripte::erstellenAbgelehnt_data() {
    QTest::addColumn<TFelder>("felder");

    const TFelder rest{{"komission", "Test"}, {"sachbearbeiter", "Jens"}};
    // Adds the document type and delivery type only when they are non-empty, so rows can leave
    // either out. Valid values are 0–1 for the document and 0–2 for the delivery type.
    const auto mit = [&](const QString& dokument, const QString& lieferart) {
        TFelder felder{{"benutzer", "10001"}};
        if (!dokument.isEmpty())
            felder.append({"dokumentenbezeichnung", dokument});
        felder += rest;
        if (!lieferart.isEmpty())
            felder.append({"lieferart", lieferart});
        return felder;
    };
    QTest::newRow("Dokument 2") << mit("2", "0");
    QTest::newRow("Dokument als Text") << mit("Angebot", "0");
    QTest::newRow("ohne Dokument") << mit("", "0");
    QTest::newRow("Lieferart 3") << mit("0", "3");
    QTest::newRow("Lieferart -1") << mit("0", "-1");
    QTest::newRow("ohne Lieferart") << mit("0", "");
    QTest::newRow("fremder Benutzer")
        << TFelder{{"benutzer", "10002"}, {"dokumentenbezeichnung", "0"}, {"lieferart", "0"}};
}

void TestHauptfensterSkripte::erstellenAbgelehnt() {
    QFETCH(TFelder, felder);
    // Counted on each row, because earlier tests on `aendern` have already added projects.
    const int vorher = Projektanzahl(aendern);

    const TXml antwort = Skript(aendern, "10001", "projekte_erstellen.php", felder);

    QVERIFY(antwort.Gelesen);
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(antwort.Kopf.value("Erstellt"), QStringLiteral("0"));
    QVERIFY(!antwort.Kopf.contains("ErstelltID"));
    QCOMPARE(Projektanzahl(aendern), vorher);
}

void TestHauptfensterSkripte::loeschen() {
    // Sent without `benutzer`: the login alone decides the customer.
    const TXml neu = Skript(aendern, "10001", "projekte_erstellen.php",
                            {{"dokumentenbezeichnung", "0"}, {"lieferart", "1"}});
    const QString id = neu.Kopf.value("ErstelltID");
    QVERIFY(!id.isEmpty());
    // Two positions for the new project. They must disappear together with it.
    QVERIFY(
        Schreiben(aendern.Datenbank(), "INSERT INTO positionen (projekt_id, seq, typ) VALUES (" +
                                           id.toUtf8() + ", 1, 1), (" + id.toUtf8() + ", 2, 0)"));
    const int vorher = Projektanzahl(aendern);

    const TXml antwort = Skript(aendern, "10001", "projekte_loeschen.php", {{"id", id}});

    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(antwort.Kopf.value("Fehlermeldung"), QString());
    QCOMPARE(Projektanzahl(aendern), vorher - 1);
    QCOMPARE(Abfrage(aendern.Datenbank(), "SELECT COUNT(*) FROM projekte WHERE id = ?", id),
             QByteArray("0"));
    QCOMPARE(
        Abfrage(aendern.Datenbank(), "SELECT COUNT(*) FROM positionen WHERE projekt_id = ?", id),
        QByteArray("0"));
    // Once more: the project is unknown now.
    const TXml nochmal = Skript(aendern, "10001", "projekte_loeschen.php", {{"id", id}});
    QCOMPARE(nochmal.Kopf.value("Fehler"), QStringLiteral("1"));
}

void TestHauptfensterSkripte::loeschenAbgelehnt_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<TFelder>("felder");
    QTest::addColumn<QString>("meldung"); // part of the "Fehlermeldung"

    // 63 belongs to 10002. The message does not reveal whether a project exists for someone else.
    QTest::newRow("Projekt eines anderen") << "10001" << TFelder{{"id", "63"}} << "nicht gefunden";
    QTest::newRow("anderer Kunde") << "10002" << TFelder{{"id", "62"}} << "nicht gefunden";
    QTest::newRow("unbekannt") << "10001" << TFelder{{"id", "99999"}} << "nicht gefunden";
    QTest::newRow("keine Zahl") << "10001" << TFelder{{"id", "62a"}} << "nicht gefunden";
    QTest::newRow("negativ") << "10001" << TFelder{{"id", "-62"}} << "nicht gefunden";
    QTest::newRow("ohne id") << "10001" << TFelder{} << "nicht gefunden";
    QTest::newRow("bestellt") << "10001" << TFelder{{"id", "59"}} << "bestellt";
    // 60 is locked, and the message names the workstation holding the lock.
    QTest::newRow("gesperrt") << "10001" << TFelder{{"id", "60"}} << "10001@ANDERERPC";
    QTest::newRow("fremder Benutzer")
        << "10001" << TFelder{{"id", "62"}, {"benutzer", "10002"}} << "Anmeldung";
}

void TestHauptfensterSkripte::loeschenAbgelehnt() {
    QFETCH(QString, nummer);
    QFETCH(TFelder, felder);
    QFETCH(QString, meldung);
    const int vorher = Projektanzahl(aendern);

    const TXml antwort = Skript(aendern, nummer, "projekte_loeschen.php", felder);

    QVERIFY(antwort.Gelesen);
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY2(antwort.Kopf.value("Fehlermeldung").contains(meldung),
             qPrintable(antwort.Kopf.value("Fehlermeldung")));
    QCOMPARE(Projektanzahl(aendern), vorher);
}

void TestHauptfensterSkripte::freigeben() {
    // A server of its own, so the released locks do not change the colours that
    // `projektlisteInhalt` expects on `haupt`.
    BackendProzess server;
    QVERIFY(Starten(server, "freigeben"));
    // Adds two locks of 10001 from another workstation name next to the existing lock on 60.
    QVERIFY(Schreiben(server.Datenbank(),
                      "UPDATE projekte SET bearbeiter = '10001@HIERPC' WHERE id IN (59, 61)"));
    // Lists every lock, sorted by ID, as `id=holder`, for comparing the whole state in one value.
    const char* sperren = "SELECT group_concat(id || '=' || bearbeiter, ',') FROM (SELECT id, "
                          "bearbeiter FROM projekte WHERE bearbeiter <> '' ORDER BY id)";
    const QByteArray pfad = projekte + "projekte_freigeben.php";

    // 10002 asks to release 10001's locks through a query parameter. This is refused and leaves
    // all four locks in place.
    const auto fremd = Holen(server, pfad + "?benutzer=10001", "10002", Passwort("10002"));
    QCOMPARE(XmlLesen(fremd.Body).Kopf.value("Fehler"), QStringLiteral("1"));
    QCOMPARE(Abfrage(server.Datenbank(), sperren),
             QByteArray("59=10001@HIERPC,60=10001@ANDERERPC,61=10001@HIERPC,64=10002@KRUEGER-PC"));

    const auto ergebnis = Holen(server, pfad, "10001", Passwort("10001"));

    QCOMPARE(ergebnis.Status, 200);
    const TXml antwort = XmlLesen(ergebnis.Body);
    QVERIFY(antwort.Gelesen);
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    // All of 10001's locks go, whatever the workstation. Only 10002's lock on 64 remains.
    QCOMPARE(Abfrage(server.Datenbank(), sperren), QByteArray("64=10002@KRUEGER-PC"));
    // The closed project stays grey, the others are white again.
    QMap<qint64, QString> farben;
    // The four newest projects of 10001 are 62 down to 59.
    for (const auto& satz : Liste(server, "10001", "0,4").Saetze)
        farben[satz.value("ID").toLongLong()] = satz.value("FarbeHintergrund");
    QCOMPARE(farben, (QMap<qint64, QString>{
                         {59, "14737632"}, {60, "16777215"}, {61, "16777215"}, {62, "16777215"}}));
}

void TestHauptfensterSkripte::massendaten() {
    BackendProzess server;
    // 100000 extra projects and a point as the decimal separator.
    QVERIFY(Starten(server, "massendaten", {"--massendaten", "100000", "--dezimal", "."}));

    const TXml anfang = Liste(server, "10001", "0,10");
    const TXml tief = Liste(server, "10001", "50000,30");
    const TXml ende = Liste(server, "10001", "100000,100");

    // 100000 generated projects plus the 62 of the demo.
    QCOMPARE(anfang.Zahl("DatensaetzeGefiltert"), 100062);
    // Project 62 still comes first, so none of the generated rows is newer or sorts ahead of it.
    QCOMPARE(Ids(anfang).first(), 62);
    QCOMPARE(tief.Saetze.size(), 30);
    // Offset 100000 of 100062 leaves 62 records, even though 100 were asked for.
    QCOMPARE(ende.Saetze.size(), 62);
    // 10002 still sees only its own three projects.
    QCOMPARE(Liste(server, "10002", "0,10").Zahl("DatensaetzeGefiltert"), 3);
    for (qsizetype i = 1; i < tief.Saetze.size(); ++i) {
        const QDate a = QDate::fromString(tief.Saetze[i - 1].value("Datum"), "dd.MM.yyyy");
        const QDate b = QDate::fromString(tief.Saetze[i].value("Datum"), "dd.MM.yyyy");
        QVERIFY(a > b || (a == b && Ids(tief)[i - 1] > Ids(tief)[i]));
        // Amounts now use the point separator set by `--dezimal`.
        QVERIFY(QRegularExpression(R"(^\d+\.\d\d$)")
                    .match(tief.Saetze[i].value("BetragNetto"))
                    .hasMatch());
    }
    // The list's order and offset come from the index, without sorting the customer's rows.
    const QString plan =
        Spalte(server.Datenbank(),
               "EXPLAIN QUERY PLAN SELECT id, komission FROM projekte WHERE kunden_id = 1 "
               "ORDER BY datum DESC, id DESC LIMIT 30 OFFSET 50000",
               3)
            .join(" | ");
    // Requires the `projekte_liste` index and no temporary B-tree, which would mean a separate
    // sort over all of the customer's rows.
    QVERIFY2(plan.contains("projekte_liste") && !plan.contains("TEMP B-TREE"), qPrintable(plan));
}

void TestHauptfensterSkripte::aeltereDatenbankAbgewiesen() {
    QTemporaryDir daten;
    // A database marked with `user_version` 1 stands for an older schema.
    QVERIFY(Schreiben(daten.filePath("tablino.db"),
                      "CREATE TABLE kunden (id INTEGER); PRAGMA user_version = 1;"));
    QProcess prozess;

    // Starts the backend directly, with port 0 and the shared certificates, and expects it to
    // refuse this database.
    prozess.start(QStringLiteral(KT_BACKEND),
                  {"--port", "0", "--daten", daten.path(), "--zertifikat",
                   zertifikate + "/server.pem", "--schluessel", zertifikate + "/server.key"});

    // Waits up to 30 s. A server that started instead of exiting would fail here.
    QVERIFY(prozess.waitForFinished(30000));
    QCOMPARE(prozess.exitCode(), 1);
    QVERIFY(QString::fromUtf8(prozess.readAllStandardError()).contains("ältere Version 1"));
}

// The test runs without a graphical application object.
QTEST_GUILESS_MAIN(TestHauptfensterSkripte)
#include "test_hauptfenster_skripte.moc"
