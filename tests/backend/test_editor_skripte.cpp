/*
 * Exercises the project editor's server scripts end to end. Two backend processes run on temporary
 * data, and requests go out under a customer's login; the XML answers and the database are then
 * checked. Helpers in the anonymous namespace build request field lists and convert between comma
 * amounts, hundredths and the dot notation sent to the server. The test class wraps each script
 * call and reads JSON snapshots of a project head and its positions straight from the database, so
 * refused or failing calls can be shown to change nothing. The groups cover the head and edit
 * lock, positions, head saves, ordering, delivery addresses, article lookups and prices, fixtures
 * and HTTP methods.
 */
#include "backend/BackendAufruf.h"
#include "backend/BackendProzess.h"
#include "backend/XmlAntworten.h"
#include "frame/Entitaeten.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Folder prefixes of the two script groups. Skript puts `projekte` in front of a bare script name.
// Article scripts are passed with `artikel` already in front, and their leading '/' stops Skript
// from adding the project prefix.
const QByteArray projekte = "/programm/funktionen_xml/projekte/";
const QByteArray artikel = "/programm/funktionen_xml/artikel/";
// The workstation identity of this test's client; the fixtures are made for it.
const QString kennung = "10001@KT-Test";

// The demo's showcase quote, open order, locked and closed project, and the fixtures.
constexpr int idMuster = 62;
constexpr int idOffeneBestellung = 61;
constexpr int idGesperrt = 60;
constexpr int idBestellt = 59;
constexpr int idFremd = 63; // of "10002"
constexpr int idFremdeBestellung = 64;
constexpr int idAndereSchreibweise = 9001;
constexpr int idLieferart3 = 9002;
constexpr int idAbgeschlossen = 9003;
constexpr int id1200 = 9004;
// Also used as a cut-off: demoprojekteMitPositionen skips every listed project whose id is at
// least this value. That leaves out the big project and the fixture ids 9001 to 9004.
constexpr int idGross = 9000;

// The elements of a position record, in the order the load reads them.
const QStringList positionsfelder{"ID",
                                  "Typ",
                                  "Format",
                                  "PosIndex",
                                  "TextOriginal",
                                  "MassArtikel",
                                  "Eigenschaften",
                                  "ArtikelID",
                                  "EigenschaftenWerte",
                                  "Lagerbuchungen",
                                  "Artikelnummer",
                                  "Bestellnummer",
                                  "Nummer",
                                  "Matchcode",
                                  "Text",
                                  "Menge",
                                  "MassX",
                                  "MassY",
                                  "BetragNetto"};

// Each request authenticates with the password of the customer number it is sent for; Skript,
// Positionen and the direct calls all get it here.
QString Passwort(const QString& nummer) {
    return Testpasswort(nummer);
}

// Kinds 1 to 4 are the article kinds. Only they count in Artikelsumme, only they get an
// "artikelid" in Kurzliste, and only they must have a positive amount in the showcase.
bool IstArtikel(const TSatz& position) {
    const int typ = position.value("Typ").toInt();
    return typ >= 1 && typ <= 4;
}

// "1234,56" (or with ".") as hundredths.
qint64 Cent(QString betrag) {
    // Both separators are removed and the digits are read, so "1234,56" gives 123456 and "-5,00"
    // gives -500. The amount must carry exactly two decimals, as the list cells do; "12,9" would
    // read as 129.
    return betrag.remove(',').remove('.').toLongLong();
}

// The sign is taken off, formatted separately and written in front, and the cents are padded to
// two digits. So -505 gives "-5,05", and 123450 with '.' gives "1234.50", the form of the second
// server.
QString Betrag(qint64 cent, QChar dezimal = ',') {
    const qint64 betrag = cent < 0 ? -cent : cent;
    return QString("%1%2%3%4")
        .arg(cent < 0 ? "-" : "")
        .arg(betrag / 100)
        .arg(dezimal)
        .arg(betrag % 100, 2, 10, QChar('0'));
}

// Mirrors the total rule the tests expect of the server: text, heading, fee and subtotal rows add
// nothing. Example: rows 10,00 (kind 1), 450,00 (kind 11) and 10,00 (kind 12) give 1000.
qint64 Artikelsumme(const QList<TSatz>& positionen) {
    qint64 summe = 0;
    for (const auto& position : positionen) {
        if (IstArtikel(position))
            summe += Cent(position.value("BetragNetto"));
    }
    return summe;
}

// A number cell as the editor formats it for the server: two decimals with ".".
QString FuerServer(const QString& zahl) {
    // Works on a copy, so the loaded record keeps its comma form. "450,00" becomes "450.00"; only
    // the decimal comma is swapped.
    return QString(zahl).replace(',', '.');
}

// The fields that the editor's save sends for loaded positions, as it holds them after the
// load (texts decoded, "Lagerbuchungen" encoded once more); empty values are not sent.
TFelder Positionsfelder(int projekt, const QList<TSatz>& positionen) {
    // Every position field carries the position's 1-based number as a suffix, e.g. "typ1" or
    // "betragnetto10", after the two fields naming the project and the customer.
    TFelder felder{{"id", QString::number(projekt)}, {"benutzer", "10001"}};
    int j = 0;
    for (const auto& p : positionen) {
        // Counts the records as given, so "posindex" is renumbered 1..N instead of copying the
        // loaded PosIndex. The same n suffixes every field of that position.
        const QString n = QString::number(++j);
        // Text fields are decoded and encoded again so they leave in the entity form of the load.
        // Number cells pass through FuerServer. ID, Artikelnummer and Bestellnummer of the load
        // are never sent, which leaves 16 fields per position.
        const QList<QPair<QString, QString>> werte{
            {"typ", p.value("Typ")},
            {"format", p.value("Format")},
            {"posindex", n},
            {"textoriginal", EncodeEntities(DecodeEntities(p.value("TextOriginal")))},
            {"massartikel", p.value("MassArtikel")},
            {"eigenschaften", p.value("Eigenschaften").trimmed()},
            {"artikelid", p.value("ArtikelID")},
            {"eigenschaftenwerte", p.value("EigenschaftenWerte")},
            {"lagerbuchungen", EncodeEntities(p.value("Lagerbuchungen"))},
            {"nummer", p.value("Nummer")},
            {"matchcode", EncodeEntities(DecodeEntities(p.value("Matchcode")))},
            {"text", EncodeEntities(DecodeEntities(p.value("Text")))},
            {"menge", FuerServer(p.value("Menge"))},
            {"massx", FuerServer(p.value("MassX"))},
            {"massy", FuerServer(p.value("MassY"))},
            {"betragnetto", FuerServer(p.value("BetragNetto"))}};
        // A field the load left empty is absent from the request rather than sent blank.
        // "posindex" is never empty, so each position sends at least that field.
        for (const auto& [name, wert] : werte) {
            if (!wert.isEmpty())
                felder.push_back({name + n, wert});
        }
    }
    return felder;
}

// A position list of kinds and amounts only; article rows name the article 1.
TFelder Kurzliste(int projekt, const QList<QPair<int, QString>>& zeilen) {
    // Builds a valid save for zwischensummen and bestellen from (kind, amount) pairs. Each row
    // gets the project and customer in front, a kind, a running "posindex", a quantity and the
    // posted amount.
    TFelder felder{{"id", QString::number(projekt)}, {"benutzer", "10001"}};
    int j = 0;
    for (const auto& [typ, betrag] : zeilen) {
        const QString n = QString::number(++j);
        felder.push_back({"typ" + n, QString::number(typ)});
        felder.push_back({"posindex" + n, n});
        // Only article kinds name an article. Every row sends quantity "1.00" and its amount as
        // given, so the stored value shows whether the server kept the posted amount or computed
        // its own.
        if (typ >= 1 && typ <= 4)
            felder.push_back({"artikelid" + n, "1"});
        felder.push_back({"menge" + n, "1.00"});
        felder.push_back({"betragnetto" + n, betrag});
    }
    return felder;
}

// Overwrites the first field with that name, so it keeps its place in the sending order. A new
// field is appended only when none matches. Tests use it to plant one stale or bad value into an
// otherwise valid request.
void FeldSetzen(TFelder& felder, const QString& name, const QString& wert) {
    for (auto& feld : felder) {
        if (feld.first == name) {
            feld.second = wert;
            return;
        }
    }
    felder.push_back({name, wert});
}

} // namespace

// Qt Test runs the private slots in declaration order against the same two servers, and there is
// no cleanup between tests. Detail calls take edit locks, and saves rewrite projects. Each test
// therefore works on its own project ids, resets what it needs with Schreiben, or compares
// snapshots taken before and after its request.
class TestEditorSkripte : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void testprojekte();

    void detailKopf();
    void detailSperre_data();
    void detailSperre();
    void sperreAblauf();
    void detailAbgelehnt_data();
    void detailAbgelehnt();

    void positionenFelder();
    void musterstrasse();
    void musterstrassePreiseEcht();
    void demoprojekteMitPositionen();
    void positionenAbgelehnt_data();
    void positionenAbgelehnt();

    void kopfSpeichern_data();
    void kopfSpeichern();
    void kopfSpeichernAbgelehnt_data();
    void kopfSpeichernAbgelehnt();

    void positionenRundreise();
    void zwischensummen_data();
    void zwischensummen();
    void artikelnummerNachId_data();
    void artikelnummerNachId();
    void positionenVollesProjekt();
    void positionenLeerOderBisZurLuecke();
    void positionenSpeichernAbgelehnt_data();
    void positionenSpeichernAbgelehnt();
    void positionenSpeichernDatenbankfehler();

    void bestellen();
    void bestellenAbgelehnt_data();
    void bestellenAbgelehnt();

    void adressen();
    void adressenJeKunde_data();
    void adressenJeKunde();
    void adressdetail_data();
    void adressdetail();

    void artikelsucheDesEditors_data();
    void artikelsucheDesEditors();
    void preisanfragenDesEditors_data();
    void preisanfragenDesEditors();

    void grossprojekt();
    void methoden_data();
    void methoden();

private:
    // Starts one backend in its own subdirectory of the temporary folder with the shared
    // certificates; optionen are passed through to DemokundenStarten.
    bool Starten(BackendProzess& server, const QString& name, const QStringList& optionen);
    // Sends the fields to a script with the login of `nummer`. A path with a leading '/' is used
    // as it is; otherwise the name is looked up in the project folder.
    TXml Skript(const QByteArray& skript, const TFelder& felder, const QString& nummer = "10001",
                const BackendProzess* server = nullptr) const;
    TXml Detail(int projekt, const QString& bearbeiter = kennung,
                const QString& nummer = "10001") const;
    TXml Positionen(int projekt, const QString& nummer = "10001",
                    const BackendProzess* server = nullptr) const;
    TXml Projektliste(const QString& nummer = "10001",
                      const BackendProzess* server = nullptr) const;
    // Runs a one-parameter SQL query against the main server's database and returns the raw bytes;
    // Projektstand and Positionsstand build on it.
    QByteArray Stand(const char* sql, int projekt) const;
    QByteArray Projektstand(int projekt) const;
    QByteArray Positionsstand(int projekt) const;

    // Holds the certificates and each server's directory for the lifetime of the test object, so
    // all data goes when the run ends.
    QTemporaryDir ordner;
    QString zertifikate;
    BackendProzess haupt;   // demo data and the fixtures for `kennung`
    BackendProzess zweiter; // the benchmark project, "." as decimal separator
};

// The name only picks the subdirectory; both servers share the certificates created in
// initTestCase.
bool TestEditorSkripte::Starten(BackendProzess& server, const QString& name,
                                const QStringList& optionen) {
    return DemokundenStarten(server, ordner.filePath(name), zertifikate, optionen);
}

TXml TestEditorSkripte::Skript(const QByteArray& skript, const TFelder& felder,
                               const QString& nummer, const BackendProzess* server) const {
    // Without an explicit server the request goes to `haupt`. Only grossprojekt and the list
    // helper pass `zweiter`.
    const QByteArray pfad = skript.startsWith('/') ? skript : projekte + skript;
    // The password is chosen for the same number that is sent as the login, so a row logging in as
    // "10002" authenticates as that customer.
    return XmlLesen(Posten(server ? *server : haupt, pfad, nummer, Passwort(nummer), felder));
}

TXml TestEditorSkripte::Detail(int projekt, const QString& bearbeiter,
                               const QString& nummer) const {
    // Here "benutzer" always equals the login; rows testing a mismatch build their fields by hand.
    TFelder felder{{"id", QString::number(projekt)}, {"benutzer", nummer}};
    // With an empty identity "bearbeiter" is left out entirely. Tests use this to read a head
    // without taking its lock.
    if (!bearbeiter.isEmpty())
        felder.push_back({"bearbeiter", bearbeiter});
    return Skript("projekte_anzeigen_detail.php", felder, nummer);
}

TXml TestEditorSkripte::Positionen(int projekt, const QString& nummer,
                                   const BackendProzess* server) const {
    // The positions are fetched with the id in the query string, not posted; methoden expects a
    // POST to this script to be refused.
    return XmlLesen(
        Holen(server ? *server : haupt,
              projekte + "projekte_positionen_anzeigen.php?id=" + QByteArray::number(projekt),
              nummer, Passwort(nummer)));
}

TXml TestEditorSkripte::Projektliste(const QString& nummer, const BackendProzess* server) const {
    // Asks for up to 1000 rows, sorted by date and then id, both descending. testprojekte relies
    // on the fixtures coming last under this order.
    return Skript("projekte_anzeigen.php",
                  {{"limit", "0,1000"}, {"order1", "Datum DESC"}, {"order2", ",ID DESC"}}, nummer,
                  server);
}

QByteArray TestEditorSkripte::Stand(const char* sql, int projekt) const {
    // The project id is bound as the query's single parameter. Results are bytes, so callers
    // compare against QByteArray or convert from UTF-8.
    return Abfrage(haupt.Datenbank(), sql, QString::number(projekt));
}

// Everything the head scripts may change, and the order rows.
QByteArray TestEditorSkripte::Projektstand(int projekt) const {
    // One JSON array serves as a comparable snapshot: any change to these head columns, or any
    // added order row, makes the bytes differ. The lock holder is included, so a refused read that
    // took the lock would show.
    return Stand("SELECT json_array(p.dokumentenbezeichnung, p.datum, p.komission, "
                 "p.sachbearbeiter, p.lieferart, p.adress_id, p.kundenanschrift, "
                 "p.adressanschrift, p.betrag_netto, p.ist_abgeschlossen, p.bearbeiter, "
                 "(SELECT json_group_array(json_array(b.zeit, b.betrag_netto)) FROM bestellungen "
                 "b WHERE b.projekt_id = p.id)) FROM projekte p WHERE p.id = ?",
                 projekt);
}

// The stored positions with their ids, in order.
QByteArray TestEditorSkripte::Positionsstand(int projekt) const {
    // The row ids are included and the rows are ordered by seq. A save that rewrites the positions
    // with identical content still changes the snapshot, because each save stores new ids, as
    // positionenRundreise shows.
    return Stand("SELECT json_group_array(json_array(id, seq, typ, format, posindex, "
                 "textoriginal, massartikel, eigenschaften, artikel_id, eigenschaftenwerte, "
                 "lagerbuchungen, nummer, matchcode, text, menge, massx, massy, betrag_netto)) "
                 "FROM (SELECT * FROM positionen WHERE projekt_id = ? ORDER BY seq)",
                 projekt);
}

void TestEditorSkripte::initTestCase() {
    // Every later step needs the temporary folder and the certificates; a failing QVERIFY here
    // stops the whole run.
    QVERIFY(ordner.isValid());
    zertifikate = ordner.filePath("zertifikate");
    QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
    // The main server gets the demo data plus the fixtures for `kennung`.
    QVERIFY(Starten(haupt, "haupt", {"--testprojekte", kennung}));
    // The second server holds a 500-position project and answers with '.' decimals. It is started
    // without --testprojekte, which grossprojekt checks by finding no fixture ids.
    QVERIFY(Starten(zweiter, "zweiter", {"--grossprojekt", "500", "--dezimal", "."}));
}

// ---- The head and the edit lock ------------------------------------------------------------

void TestEditorSkripte::detailKopf() {
    // Read with `kennung` as the identity, so this call also takes or confirms the showcase's
    // lock.
    const TXml kopf = Detail(idMuster);

    QVERIFY(kopf.Gelesen);
    // The names are compared as a list, so their order counts as well as their presence.
    QCOMPARE(kopf.KopfNamen,
             (QStringList{"Fehler", "Fehlermeldung", "KundenID", "AdressID", "IstAbgeschlossen",
                          "Dokumentenbezeichnung", "Datum", "Komission", "Sachbearbeiter",
                          "Lieferart", "Bearbeiter", "Kundenanschrift", "Adressanschrift"}));
    QCOMPARE(kopf.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(kopf.Kopf.value("Fehlermeldung"), QString());
    // The customer id is looked up rather than fixed, because it is whatever id the database gave
    // customer 10001.
    QCOMPARE(kopf.Kopf.value("KundenID"),
             QString::fromUtf8(
                 Abfrage(haupt.Datenbank(), "SELECT id FROM kunden WHERE nummer = ?", "10001")));
    QCOMPARE(kopf.Kopf.value("AdressID"), QStringLiteral("1"));
    QCOMPARE(kopf.Kopf.value("IstAbgeschlossen"), QStringLiteral("0"));
    QCOMPARE(kopf.Kopf.value("Dokumentenbezeichnung"), QStringLiteral("Angebot"));
    QCOMPARE(kopf.Kopf.value("Datum"), QStringLiteral("27.11.2026"));
    QCOMPARE(kopf.Kopf.value("Komission"), QStringLiteral("Neubau Musterstraße 12"));
    QCOMPARE(kopf.Kopf.value("Sachbearbeiter"), QStringLiteral("Jens Müller"));
    QCOMPARE(kopf.Kopf.value("Lieferart"), QStringLiteral("0"));
    QCOMPARE(kopf.Kopf.value("Bearbeiter"), kennung);
    // Both addresses travel entity-encoded; the editor decodes them into its memos.
    QCOMPARE(DecodeEntities(kopf.Kopf.value("Kundenanschrift")),
             QStringLiteral("Müller & Söhne Rollladenbau GmbH\r\nz. Hd. Herrn Jens Müller\r\n"
                            "Industriestraße 14\r\n33602 Bielefeld"));
    QCOMPARE(DecodeEntities(kopf.Kopf.value("Adressanschrift")),
             QStringLiteral("Wohnbau Lindner GmbH\r\nMusterstraße 12\r\n\r\n33602 Bielefeld"));
}

void TestEditorSkripte::detailSperre_data() {
    QTest::addColumn<int>("projekt");
    QTest::addColumn<QString>("bearbeiter"); // as sent; empty = field absent
    QTest::addColumn<QString>("halter");     // "Bearbeiter" of the answer and in the database
    QTest::addColumn<QString>("geschlossen");

    // Each row uses its own project, so the locks taken here don't interfere. The "halter" column
    // is checked both in the answer and in the stored row.
    QTest::newRow("frei: genommen") << 20 << kennung << kennung << "0";
    QTest::newRow("genau wie gesendet") << 22 << "10001@Büro PC-2"
                                        << "10001@Büro PC-2"
                                        << "0";
    QTest::newRow("ohne Kennung keine Sperre") << 21 << ""
                                               << ""
                                               << "0";
    QTest::newRow("von anderem gehalten") << idGesperrt << kennung << "10001@ANDERERPC"
                                          << "0";
    // The stored holder differs from `kennung` only in case, and the detail script keeps it. The
    // release in sperreAblauf ignores case.
    QTest::newRow("andere Schreibweise nicht übernommen")
        << idAndereSchreibweise << kennung << "10001@kt-tEST"
        << "0";
    // The lock is taken even though the project is closed; the answer then reports
    // IstAbgeschlossen "1".
    QTest::newRow("auch ein abgeschlossenes Projekt") << idBestellt << kennung << kennung << "1";
}

void TestEditorSkripte::detailSperre() {
    QFETCH(int, projekt);
    QFETCH(QString, bearbeiter);
    QFETCH(QString, halter);
    QFETCH(QString, geschlossen);

    const TXml kopf = Detail(projekt, bearbeiter);

    QCOMPARE(kopf.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(kopf.Kopf.value("Bearbeiter"), halter);
    QCOMPARE(kopf.Kopf.value("IstAbgeschlossen"), geschlossen);
    // The holder is read from the database, not from the answer. If the first call took no lock
    // (empty holder), the next request with an identity takes it, so its expected holder is that
    // identity; otherwise the first holder stays.
    QCOMPARE(QString::fromUtf8(Stand("SELECT bearbeiter FROM projekte WHERE id = ?", projekt)),
             halter);
    // Asking again changes nothing.
    QCOMPARE(Detail(projekt, "10001@NOCHEINER").Kopf.value("Bearbeiter"),
             halter.isEmpty() ? QStringLiteral("10001@NOCHEINER") : halter);
}

void TestEditorSkripte::sperreAblauf() {
    // Project 23 is used only here, so the sequence starts from a free lock.
    const int projekt = 23;
    const QString a = "10001@PC-A";
    const QString b = "10001@PC-B";
    // Reads the database directly, so it adds nothing to the request log checked at the end.
    const auto halter = [&] {
        return QString::fromUtf8(Stand("SELECT bearbeiter FROM projekte WHERE id = ?", projekt));
    };
    // Sends the release with or without an identity, the same way Detail treats an empty one.
    const auto freigeben = [&](const QString& bearbeiter) {
        TFelder felder{{"id", QString::number(projekt)}, {"benutzer", "10001"}};
        if (!bearbeiter.isEmpty())
            felder.push_back({"bearbeiter", bearbeiter});
        return Skript("projekte_bearbeiter_loeschen.php", felder);
    };
    // Taking the last log id before the first request limits the entries compared below to this
    // test's seven calls.
    const qint64 vorher = haupt.LetzteProtokollId();

    // A takes the free lock. B's read then reports A and does not take the lock.
    QCOMPARE(Detail(projekt, a).Kopf.value("Bearbeiter"), a);
    QCOMPARE(Detail(projekt, b).Kopf.value("Bearbeiter"), a);
    // A release by a non-holder answers without error but leaves the lock. The release without an
    // identity that follows behaves the same.
    const TXml fremd = freigeben(b);
    QCOMPARE(fremd.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(halter(), a);
    QCOMPARE(freigeben("").Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(halter(), a);
    // The client releases when the holder equals its identity without regard to case.
    QCOMPARE(freigeben("10001@pc-a").Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(halter(), QString());
    // Releasing a lock that is already free also succeeds. B can take it afterwards.
    QCOMPARE(freigeben(a).Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(Detail(projekt, b).Kopf.value("Bearbeiter"), b);
    QCOMPARE(halter(), b);

    // The log holds the sequence with the fields in sending order.
    const auto protokoll = haupt.Protokoll(vorher);
    // Only the script name, the last path segment, is compared.
    QStringList pfade;
    for (const auto& zeile : protokoll)
        pfade << zeile.Pfad.section('/', -1);
    QCOMPARE(pfade,
             (QStringList{"projekte_anzeigen_detail.php", "projekte_anzeigen_detail.php",
                          "projekte_bearbeiter_loeschen.php", "projekte_bearbeiter_loeschen.php",
                          "projekte_bearbeiter_loeschen.php", "projekte_bearbeiter_loeschen.php",
                          "projekte_anzeigen_detail.php"}));
    // The first entry keeps the fields in the order Detail appended them, and the customer is the
    // login number.
    QCOMPARE(
        protokoll.first().Felder,
        (QList<QPair<QString, QString>>{{"id", "23"}, {"benutzer", "10001"}, {"bearbeiter", a}}));
    QCOMPARE(protokoll.first().Kunde, QStringLiteral("10001"));
}

void TestEditorSkripte::detailAbgelehnt_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("benutzer");
    QTest::addColumn<QString>("bearbeiter");
    QTest::addColumn<int>("projekt"); // whose lock must stay as it was

    const QString fremd = QString::number(idFremd);
    // The projekt column names a project whose snapshot must stay unchanged. For an unknown id or
    // a malformed one, the foreign project 63 is checked.
    QTest::newRow("unbekannt") << "10001"
                               << "99999"
                               << "10001" << kennung << idFremd;
    QTest::newRow("Projekt eines anderen Kunden")
        << "10001" << fremd << "10001" << kennung << idFremd;
    QTest::newRow("eigenes Projekt, fremde Anmeldung")
        << "10002" << QString::number(idMuster) << "10002"
        << "10002@PC" << idMuster;
    QTest::newRow("benutzer eines anderen") << "10001"
                                            << "24"
                                            << "10002" << kennung << 24;
    // The id with appended SQL text must be refused as not a number, not read as 63.
    QTest::newRow("ID keine Zahl") << "10001" << fremd + " OR 1=1"
                                   << "10001" << kennung << idFremd;
    QTest::newRow("ohne ID") << "10001"
                             << ""
                             << "10001" << kennung << 24;
    // An identity containing a tab is refused, and the project's lock stays as it was.
    QTest::newRow("Kennung mit Steuerzeichen") << "10001"
                                               << "24"
                                               << "10001"
                                               << "10001@PC\tX" << 24;
}

void TestEditorSkripte::detailAbgelehnt() {
    QFETCH(QString, nummer);
    QFETCH(QString, id);
    QFETCH(QString, benutzer);
    QFETCH(QString, bearbeiter);
    QFETCH(int, projekt);
    const QByteArray vorher = Projektstand(projekt);
    TFelder felder{{"benutzer", benutzer}, {"bearbeiter", bearbeiter}};
    // Put in front of the other fields when present; the "ohne ID" row sends none.
    if (!id.isEmpty())
        felder.prepend({"id", id});

    const TXml antwort = Skript("projekte_anzeigen_detail.php", felder, nummer);

    QVERIFY(antwort.Gelesen);
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    // A refusal carries only the two error elements and no head fields.
    QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    // The snapshot includes the lock holder, so a refused read must not have taken the lock.
    QCOMPARE(Projektstand(projekt), vorher);
}

// ---- The positions -------------------------------------------------------------------------

void TestEditorSkripte::positionenFelder() {
    const TXml liste = Positionen(idMuster);

    QVERIFY(liste.Gelesen);
    QCOMPARE(liste.KopfNamen, (QStringList{"Fehler", "Fehlermeldung", "Datensaetze"}));
    QCOMPARE(liste.Kopf.value("Fehler"), QStringLiteral("0"));
    // The count element must match the records actually delivered.
    QCOMPARE(liste.Zahl("Datensaetze"), liste.Saetze.size());
    // Number cells must use a comma with exactly two decimals and an optional minus.
    const QRegularExpression zahl(R"(^-?\d+,\d\d$)");
    QSet<QString> ids;
    for (const auto& position : liste.Saetze) {
        // Every record carries all 19 elements of `positionsfelder`, empty or not.
        QCOMPARE(position.keys().size(), positionsfelder.size());
        for (const char* name : {"Menge", "MassX", "MassY", "BetragNetto"})
            QVERIFY2(zahl.match(position.value(name)).hasMatch(), qPrintable(position.value(name)));
        QVERIFY(QRegularExpression(R"(^\d+$)").match(position.value("Typ")).hasMatch());
        QVERIFY(position.value("MassArtikel") == "0" || position.value("MassArtikel") == "1");
        ids << position.value("ID");
        // The article number comes from the article, for every article row.
        QCOMPARE(position.value("Artikelnummer").isEmpty(), position.value("ArtikelID").isEmpty());
        // The order number is "K-" in front of the article number, and empty when there is no
        // article number.
        QCOMPARE(position.value("Bestellnummer"), position.value("Artikelnummer").isEmpty()
                                                      ? QString()
                                                      : "K-" + position.value("Artikelnummer"));
    }
    // Position ids are unique within the project.
    QCOMPARE(ids.size(), liste.Saetze.size());

    // The elements stand in the order the client reads them.
    const TErgebnis roh = Holen(haupt, projekte + "projekte_positionen_anzeigen.php?id=62", "10001",
                                Passwort("10001"));
    const QString body = QString::fromUtf8(roh.Body);
    // The scan begins at the first record's opening tag, and each element must be found after the
    // one before it.
    qsizetype pos = body.indexOf("<Datensatz>");
    for (const QString& name : positionsfelder) {
        const qsizetype naechste = body.indexOf("<" + name + ">", pos);
        QVERIFY2(naechste > pos, qPrintable(name));
        pos = naechste;
    }
}

void TestEditorSkripte::musterstrasse() {
    const TXml liste = Positionen(idMuster);
    const QList<TSatz>& p = liste.Saetze;

    QStringList typen;
    for (const auto& position : p)
        typen << position.value("Typ");
    // The kinds of the 19 showcase rows in order. The fixed indices used below (1 to 9, 15 to 18)
    // refer to this layout.
    QCOMPARE(typen, (QStringList{"10", "3", "1", "2", "1", "4", "1", "2", "0", "12", "10", "3", "3",
                                 "1", "4", "12", "1", "13", "11"}));
    // A real, numbered quote.
    QStringList nummern;
    // Article rows carry consecutive three-digit numbers, and every article amount is positive.
    for (const auto& position : p) {
        if (IstArtikel(position))
            nummern << position.value("Nummer");
        QVERIFY(!IstArtikel(position) || Cent(position.value("BetragNetto")) > 0);
    }
    QCOMPARE(nummern, (QStringList{"001", "002", "003", "004", "005", "006", "007", "008", "009",
                                   "010", "011", "012"}));
    QCOMPARE(DecodeEntities(p[0].value("Text")), QStringLiteral("Erdgeschoss"));

    // The configured RP210 with its accessories below it.
    QCOMPARE(p[1].value("Artikelnummer"), QStringLiteral("RP210"));
    // One "key\tvalue" line per option, each ending in CRLF; musterstrassePreiseEcht turns these
    // lines into price fields.
    QCOMPARE(p[1].value("EigenschaftenWerte"),
             QStringLiteral("farbe\tbraun\r\nantrieb\tMotor\r\n"));
    QVERIFY(DecodeEntities(p[1].value("Eigenschaften")).startsWith("0,Farbe,\"FESTE LISTE\""));
    QVERIFY(DecodeEntities(p[1].value("Text")).endsWith("\r\nFarbe: braun\r\nAntrieb: Motor"));
    QCOMPARE((QStringList{p[2].value("Artikelnummer"), p[3].value("Artikelnummer"),
                          p[4].value("Artikelnummer")}),
             (QStringList{"MO310", "FS120", "ZB100"}));
    // The texts of the articles with sizes carry the place of the size, before the options.
    for (const auto& position : p) {
        const int typ = position.value("Typ").toInt();
        // Exactly kinds 2 to 4 carry the size placeholder, once each. Kind 1 and all other rows
        // carry none.
        QCOMPARE(DecodeEntities(position.value("Text")).count("\r\n{PosAbmessungen}"),
                 typ >= 2 && typ <= 4 ? 1 : 0);
    }
    QVERIFY(DecodeEntities(p[3].value("Text")).endsWith("\r\n{PosAbmessungen}"));
    QVERIFY(DecodeEntities(p[1].value("Text"))
                .endsWith("\r\n{PosAbmessungen}\r\nFarbe: braun\r\nAntrieb: Motor"));
    // This field arrives with a plain ampersand, decoded, unlike the text fields, which are
    // compared through DecodeEntities.
    QCOMPARE(p[5].value("Lagerbuchungen"), QStringLiteral("LB-2024-17 & 18"));
    QCOMPARE(p[7].value("MassArtikel"), QStringLiteral("1"));
    QCOMPARE(DecodeEntities(p[8].value("Text")),
             QStringLiteral("Alle Panzer mit Endleiste & Anschlagstopfen,\r\n"
                            "Montage durch Müller & Söhne Rollladenbau."));
    // The fee is an article position; the bold line with an amount is counted by no total.
    QCOMPARE(p[16].value("Artikelnummer"), QStringLiteral("MT100"));
    QVERIFY(DecodeEntities(p[16].value("Text")).startsWith("Montagepauschale\r\n"));
    QCOMPARE(p[16].value("Menge"), QStringLiteral("1,00"));
    QCOMPARE(p[16].value("BetragNetto"), QStringLiteral("450,00"));
    QCOMPARE(DecodeEntities(p[18].value("Text")),
             QStringLiteral("Wartung der Antriebe je Jahr, nicht in der Summe enthalten"));
    QCOMPARE(p[18].value("BetragNetto"), QStringLiteral("95,00"));

    // Subtotals and the head total follow the article amounts.
    QCOMPARE(Cent(p[9].value("BetragNetto")), Artikelsumme(p.mid(0, 9)));
    QCOMPARE(Cent(p[15].value("BetragNetto")), Artikelsumme(p.mid(10, 5)));
    QCOMPARE(Cent(p[17].value("BetragNetto")), Artikelsumme(p));
    const TXml projektliste = Projektliste();
    // Under the date-then-id descending order the showcase leads customer 10001's list, and its
    // head total is the article sum.
    QCOMPARE(projektliste.Saetze.first().value("ID"), QString::number(idMuster));
    QCOMPARE(projektliste.Saetze.first().value("BetragNetto"), Betrag(Artikelsumme(p)));
}

// Every article row of the showcase, priced again as the editor prices it, gives the stored
// amount: repricing a row after opening changes nothing but what the user changed.
void TestEditorSkripte::musterstrassePreiseEcht() {
    const TXml liste = Positionen(idMuster);
    for (const auto& position : liste.Saetze) {
        if (!IstArtikel(position))
            continue;
        TFelder felder;
        // Each "name\tvalue" line becomes a field; lines without a tab, such as the empty tail
        // after the last CRLF, are skipped. Options are sent before the id and sizes, as in the
        // first row of preisanfragenDesEditors.
        for (const QString& zeile : position.value("EigenschaftenWerte").split("\r\n")) {
            if (zeile.contains('\t'))
                felder.push_back({zeile.section('\t', 0, 0), zeile.section('\t', 1)});
        }
        felder << TFelder{{"id", position.value("ArtikelID")},
                          {"anzahl", FuerServer(position.value("Menge"))},
                          {"massx", FuerServer(position.value("MassX"))},
                          {"massy", FuerServer(position.value("MassY"))}};

        const TXml preis = Skript(artikel + "artikel_preisberechnen.php", felder);

        QCOMPARE(preis.Kopf.value("Fehler"), QStringLiteral("0"));
        // The price answer uses the same comma notation as the position list, so the strings
        // compare directly.
        QCOMPARE(preis.Kopf.value("PreisVKNetto"), position.value("BetragNetto"));
        // The description of the price answer is the stored text, but for an added line.
        QVERIFY(position.value("Text").startsWith(preis.Kopf.value("Beschreibung")));
    }
}

void TestEditorSkripte::demoprojekteMitPositionen() {
    QSet<QString> arten;
    int mitPositionen = 0;
    // Each customer's list is read with that customer's own login, because the positions are
    // refused to anyone else.
    for (const QString nummer : {"10001", "10002"}) {
        const TXml liste = Projektliste(nummer);
        for (const auto& projekt : liste.Saetze) {
            const int id = projekt.value("ID").toInt();
            if (id >= idGross)
                continue;
            const TXml positionen = Positionen(id, nummer);
            QCOMPARE(positionen.Kopf.value("Fehler"), QStringLiteral("0"));
            QVERIFY2(!positionen.Saetze.isEmpty(), qPrintable(projekt.value("ID")));
            // Every demo head total equals the article sum computed here from its positions.
            QCOMPARE(projekt.value("BetragNetto"), Betrag(Artikelsumme(positionen.Saetze)));
            mitPositionen += 1;
            for (const auto& position : positionen.Saetze)
                arten << position.value("Typ");
        }
    }
    // All 65 demo projects of both customers have positions, and together they use each of these
    // nine kinds.
    QCOMPARE(mitPositionen, 65);
    QCOMPARE(arten, (QSet<QString>{"0", "1", "2", "3", "4", "10", "11", "12", "13"}));
    // Some history projects hold no article and total 0.
    QVERIFY(Stand("SELECT COUNT(*) FROM projekte WHERE betrag_netto = 0 AND id < ?", 59).toInt() >
            5);
}

void TestEditorSkripte::positionenAbgelehnt_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QByteArray>("ziel");

    // The id travels in the query string; the rows vary the id and the login.
    const QByteArray skript = projekte + "projekte_positionen_anzeigen.php";
    QTest::newRow("Projekt eines anderen Kunden") << "10001" << skript + "?id=63";
    QTest::newRow("eigenes Projekt, fremde Anmeldung") << "10002" << skript + "?id=62";
    QTest::newRow("unbekannt") << "10001" << skript + "?id=99999";
    QTest::newRow("ID keine Zahl") << "10001" << skript + "?id=62abc";
    QTest::newRow("ohne ID") << "10001" << skript;
    // An extra "benutzer" parameter naming another customer is refused as well.
    QTest::newRow("benutzer eines anderen") << "10001" << skript + "?id=62&benutzer=10002";
}

void TestEditorSkripte::positionenAbgelehnt() {
    QFETCH(QString, nummer);
    QFETCH(QByteArray, ziel);

    const TXml liste = XmlLesen(Holen(haupt, ziel, nummer, Passwort(nummer)));

    QVERIFY(liste.Gelesen);
    QCOMPARE(liste.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!liste.Kopf.value("Fehlermeldung").isEmpty());
    // Even a refusal reports "0" for the count element.
    QCOMPARE(liste.Kopf.value("Datensaetze"), QStringLiteral("0"));
    QVERIFY(liste.Saetze.isEmpty());
}

// ---- Saving the head -----------------------------------------------------------------------

void TestEditorSkripte::kopfSpeichern_data() {
    QTest::addColumn<int>("projekt");
    QTest::addColumn<TFelder>("felder"); // beyond "id", "benutzer", "dokumentenbezeichnung"
    QTest::addColumn<TSatz>("erwartet"); // the head afterwards; "BetragNetto" from the list

    // The addresses are sent already entity-encoded and must come back unchanged in that form.
    const QString anschrift = "Müller &amp; Söhne&lt;br&gt;Werk 2";
    const QString lieferanschrift = "Alpenblick Bau GmbH&lt;br&gt;Bergstraße 7";
    // Project 30 is reset before each row, so the rows don't depend on each other. The date is
    // sent in ISO form and comes back in German form; "1234.50" comes back as "1234,50".
    QTest::newRow("alle Felder") << 30
                                 << TFelder{{"kundenid", "1"},
                                            {"adressid", "2"},
                                            {"komission", "Neu & anders"},
                                            {"sachbearbeiter", "Anna Schäfer"},
                                            {"datum", "2026-02-28"},
                                            {"lieferart", "2"},
                                            {"kundenanschrift", anschrift},
                                            {"adressanschrift", lieferanschrift},
                                            {"betragnetto", "1234.50"}}
                                 << TSatz{{"AdressID", "2"},
                                          {"Komission", "Neu & anders"},
                                          {"Sachbearbeiter", "Anna Schäfer"},
                                          {"Datum", "28.02.2026"},
                                          {"Lieferart", "2"},
                                          {"Kundenanschrift", anschrift},
                                          {"Adressanschrift", lieferanschrift},
                                          {"BetragNetto", "1234,50"}};
    // Texts left out of the request are cleared, but a missing date keeps the one the reset
    // stored.
    QTest::newRow("fehlende Texte sind leer, fehlendes Datum bleibt")
        << 30 << TFelder{{"adressid", "0"}, {"lieferart", "1"}, {"betragnetto", "0"}}
        << TSatz{{"AdressID", "0"},       {"Komission", ""},      {"Sachbearbeiter", ""},
                 {"Datum", "01.06.2025"}, {"Lieferart", "1"},     {"Kundenanschrift", ""},
                 {"Adressanschrift", ""}, {"BetragNetto", "0,00"}};
    // A value of -1, a 3 and a non-number all leave the fixture's stored code 3.
    QTest::newRow("Lieferart -1 behält den Code")
        << idLieferart3 << TFelder{{"adressid", "0"}, {"lieferart", "-1"}, {"betragnetto", "5.00"}}
        << TSatz{{"Lieferart", "3"}, {"BetragNetto", "5,00"}};
    // With no "betragnetto" sent, the total stays at the 33664 hundredths the reset stored, listed
    // as "336,64".
    QTest::newRow("Lieferart 3 behält den Code")
        << idLieferart3 << TFelder{{"adressid", "0"}, {"lieferart", "3"}}
        << TSatz{{"Lieferart", "3"}, {"BetragNetto", "336,64"}};
    QTest::newRow("Lieferart keine Zahl behält den Code")
        << idLieferart3 << TFelder{{"lieferart", "Paketdienst"}} << TSatz{{"Lieferart", "3"}};
    // The head save cannot move a project to another customer; KundenID stays "1".
    QTest::newRow("kundenid wird übergangen")
        << 30 << TFelder{{"kundenid", "2"}, {"komission", "bleibt beim Kunden"}}
        << TSatz{{"KundenID", "1"}, {"Komission", "bleibt beim Kunden"}};
    // A comma amount is accepted and rounded to hundredths: 99,995 becomes 100,00.
    QTest::newRow("Betrag mit Komma und gerundet")
        << 30 << TFelder{{"betragnetto", "99,995"}} << TSatz{{"BetragNetto", "100,00"}};
}

void TestEditorSkripte::kopfSpeichern() {
    QFETCH(int, projekt);
    QFETCH(TFelder, felder);
    QFETCH(TSatz, erwartet);
    // A known head before each row: no delivery address, a date, the stored total.
    QVERIFY(Schreiben(haupt.Datenbank(),
                      "UPDATE projekte SET datum = '2025-06-01', adress_id = 1, lieferart = "
                      "CASE WHEN id = 9002 THEN 3 ELSE 0 END, betrag_netto = 33664 WHERE id = " +
                          QByteArray::number(projekt)));
    // The document name is read and sent back unchanged, because a different name is refused.
    const QString bezeichnung = QString::fromUtf8(
        Stand("SELECT dokumentenbezeichnung FROM projekte WHERE id = ?", projekt));
    // The three prepends run in reverse order, so the request begins with id, benutzer and
    // dokumentenbezeichnung, followed by the row's fields.
    felder.prepend({"dokumentenbezeichnung", bezeichnung});
    felder.prepend({"benutzer", "10001"});
    felder.prepend({"id", QString::number(projekt)});

    const TXml antwort = Skript("projekte_speichern.php", felder);

    QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    // Reading the head through Detail also takes `kennung`'s lock on the project.
    const TXml kopf = Detail(projekt);
    QCOMPARE(kopf.Kopf.value("Dokumentenbezeichnung"), bezeichnung);
    QCOMPARE(kopf.Kopf.value("IstAbgeschlossen"), QStringLiteral("0"));
    // BetragNetto is not part of the detail head, so it is taken from the project list.
    TSatz imListe;
    for (const auto& satz : Projektliste().Saetze) {
        if (satz.value("ID") == QString::number(projekt))
            imListe = satz;
    }
    // Only the keys named in the row are checked; the rest of the head is free.
    for (auto feld = erwartet.cbegin(); feld != erwartet.cend(); ++feld) {
        const QString ist =
            feld.key() == "BetragNetto" ? imListe.value(feld.key()) : kopf.Kopf.value(feld.key());
        QVERIFY2(ist == feld.value(), qPrintable(feld.key() + ": " + ist));
    }
}

void TestEditorSkripte::kopfSpeichernAbgelehnt_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("projekt");
    QTest::addColumn<TFelder>("felder");
    QTest::addColumn<QString>("fehler");

    // A valid request that the rows vary one field at a time. `mit` copies it and replaces or
    // appends a single field.
    const TFelder gut{{"benutzer", "10001"}, {"dokumentenbezeichnung", "Angebot"},
                      {"adressid", "0"},     {"komission", "überschrieben"},
                      {"lieferart", "1"},    {"betragnetto", "1.00"}};
    const auto mit = [&](const QString& name, const QString& wert) {
        TFelder felder = gut;
        FeldSetzen(felder, name, wert);
        return felder;
    };
    // Index 1 is "dokumentenbezeichnung", so this variant lacks it.
    TFelder ohneBezeichnung = gut;
    ohneBezeichnung.removeAt(1);
    QTest::newRow("abgeschlossen")
        << "10001" << idBestellt << mit("dokumentenbezeichnung", "Bestellung") << "1";
    QTest::newRow("Projekt eines anderen Kunden") << "10001" << idFremd << gut << "1";
    QTest::newRow("unbekannt") << "10001" << 99999 << gut << "1";
    QTest::newRow("benutzer eines anderen") << "10001" << 37 << mit("benutzer", "10002") << "1";
    QTest::newRow("andere Bezeichnung")
        << "10001" << 37 << mit("dokumentenbezeichnung", "Bestellung") << "1";
    QTest::newRow("ohne Bezeichnung") << "10001" << 37 << ohneBezeichnung << "1";
    QTest::newRow("Adresse eines anderen Kunden") << "10001" << 37 << mit("adressid", "4") << "1";
    QTest::newRow("Adresse unbekannt") << "10001" << 37 << mit("adressid", "999") << "1";
    QTest::newRow("Adresse keine Zahl") << "10001" << 37 << mit("adressid", "1 OR 1=1") << "1";
    QTest::newRow("Datum kein Tag") << "10001" << 37 << mit("datum", "2026-02-30") << "1";
    QTest::newRow("Datum deutsch") << "10001" << 37 << mit("datum", "27.11.2026") << "1";
    // Only the malformed amount, written with a thousands point, gives error code 2; every other
    // refusal is 1. Dates must be valid ISO days.
    QTest::newRow("Betrag keine Zahl") << "10001" << 37 << mit("betragnetto", "1.234,50") << "2";
}

void TestEditorSkripte::kopfSpeichernAbgelehnt() {
    QFETCH(QString, nummer);
    QFETCH(int, projekt);
    QFETCH(TFelder, felder);
    QFETCH(QString, fehler);
    felder.prepend({"id", QString::number(projekt)});
    // The foreign project's snapshot is taken too, to show that a refused save touches neither
    // project.
    const QByteArray vorher = Projektstand(projekt);
    const QByteArray fremd = Projektstand(idFremd);

    const TXml antwort = Skript("projekte_speichern.php", felder, nummer);

    QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    QCOMPARE(antwort.Kopf.value("Fehler"), fehler);
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(Projektstand(projekt), vorher);
    QCOMPARE(Projektstand(idFremd), fremd);
}

// ---- Saving the positions ------------------------------------------------------------------

// The showcase saved into another project as the editor sends it, twice: every field comes
// back as it was, "Lagerbuchungen" too, and posted subtotals are computed anew.
void TestEditorSkripte::positionenRundreise() {
    // Project 31 receives the copies. Each round sends what the previous round loaded, so the
    // second round shows that the loaded form saves back to itself.
    const int ziel = 31;
    const QList<TSatz> quelle = Positionen(idMuster).Saetze;
    QList<TSatz> geladen = quelle;
    for (int runde = 1; runde <= 2; ++runde) {
        TFelder felder = Positionsfelder(ziel, geladen);
        // The subtotals as a stale client holds them.
        FeldSetzen(felder, "betragnetto10", "999.99");
        FeldSetzen(felder, "betragnetto18", "0.00");

        const TXml antwort = Skript("projekte_positionen_speichern.php", felder);

        QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
        QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
        geladen = Positionen(ziel).Saetze;
        QCOMPARE(geladen.size(), quelle.size());
        for (int i = 0; i < quelle.size(); ++i) {
            TSatz erwartet = quelle[i];
            TSatz ist = geladen[i];
            // Each save stores new position rows, so the ids must differ; they are removed before
            // the other fields are compared.
            QVERIFY(ist.value("ID") != erwartet.value("ID"));
            erwartet.remove("ID");
            ist.remove("ID");
            QCOMPARE(ist, erwartet);
        }
    }
    // The sixth stored position keeps the decoded ampersand in the database, even after two rounds
    // of encoding on the way out.
    QCOMPARE(Stand("SELECT lagerbuchungen FROM positionen WHERE projekt_id = ? AND seq = 6", ziel),
             QByteArray("LB-2024-17 & 18"));
    // The head total is stored in hundredths and equals the source's article sum.
    QCOMPARE(Stand("SELECT betrag_netto FROM projekte WHERE id = ?", ziel),
             QByteArray::number(Artikelsumme(quelle)));
}

void TestEditorSkripte::zwischensummen_data() {
    using TZeilen = QList<QPair<int, QString>>;
    QTest::addColumn<TZeilen>("zeilen");       // kind and posted amount
    QTest::addColumn<QStringList>("betraege"); // stored amounts
    QTest::addColumn<QString>("summe");

    // A kind 12 sums the article rows since the last 12 or 13; a kind 13 sums those since the last
    // 13; the head sums all article rows. Example "zwei Abschnitte": 10.00, subtotal 10,00, then
    // 5.00, and the subtotal posted as 77.00 is stored as 5,00; total 15,00.
    QTest::newRow("Zwischensumme nach Artikeln")
        << TZeilen{{1, "10.00"}, {2, "20.00"}, {3, "0.50"}, {4, "1.00"}, {12, "0"}}
        << QStringList{"10,00", "20,00", "0,50", "1,00", "31,50"} << "31,50";
    QTest::newRow("zwei Abschnitte") << TZeilen{{1, "10.00"}, {12, "0"}, {3, "5.00"}, {12, "77.00"}}
                                     << QStringList{"10,00", "10,00", "5,00", "5,00"} << "15,00";
    QTest::newRow("Projekt-Zwischensumme über Abschnitte")
        << TZeilen{{1, "10.00"}, {12, "0"}, {1, "5.00"}, {12, "0"}, {1, "2.00"}, {13, "0"}}
        << QStringList{"10,00", "10,00", "5,00", "5,00", "2,00", "17,00"} << "17,00";
    // After a kind 13, both running sums restart, so the last rows give 7,00 twice while the head
    // total is still 17,00.
    QTest::newRow("nach einer Projekt-Zwischensumme neu")
        << TZeilen{{1, "10.00"}, {13, "0"}, {1, "7.00"}, {12, "0"}, {13, "0"}}
        << QStringList{"10,00", "10,00", "7,00", "7,00", "7,00"} << "17,00";
    // A kind 11 keeps its posted 450,00 but is counted neither in the subtotal nor in the head.
    QTest::newRow("Pauschale behält ihren Betrag und zählt nicht")
        << TZeilen{{1, "10.00"}, {11, "450.00"}, {12, "0"}}
        << QStringList{"10,00", "450,00", "10,00"} << "10,00";
    QTest::newRow("Text und Überschrift zählen nicht")
        << TZeilen{{10, "0"}, {0, "0"}, {1, "3.00"}, {12, "0"}}
        << QStringList{"0,00", "0,00", "3,00", "3,00"} << "3,00";
    // Subtotals with no article before them store 0,00 whatever was posted.
    QTest::newRow("Zwischensumme ohne Artikel")
        << TZeilen{{12, "5.00"}, {13, "5.00"}} << QStringList{"0,00", "0,00"} << "0,00";
    // Negative article amounts count too: -5 + 10 = 5.
    QTest::newRow("Gutschrift") << TZeilen{{1, "-5.00"}, {4, "10.00"}, {12, "0"}}
                                << QStringList{"-5,00", "10,00", "5,00"} << "5,00";
}

void TestEditorSkripte::zwischensummen() {
    using TZeilen = QList<QPair<int, QString>>;
    QFETCH(TZeilen, zeilen);
    QFETCH(QStringList, betraege);
    QFETCH(QString, summe);
    // Each row's save replaces project 32's positions, so the rows don't depend on each other.
    const int projekt = 32;

    const TXml antwort = Skript("projekte_positionen_speichern.php", Kurzliste(projekt, zeilen));

    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    // The stored amounts are compared column-wise in row order.
    QCOMPARE(Positionen(projekt).Spalte("BetragNetto"), betraege);
    for (const auto& satz : Projektliste().Saetze) {
        if (satz.value("ID") == QString::number(projekt))
            QCOMPARE(satz.value("BetragNetto"), summe);
    }
}

void TestEditorSkripte::artikelnummerNachId_data() {
    QTest::addColumn<QString>("artikelid");
    QTest::addColumn<QString>("massartikel");
    QTest::addColumn<QString>("artikelnummer");

    // The article number is found only for an id written exactly as a number. "05", "5 " and a
    // text id are stored as sent but find no article.
    QTest::newRow("Artikel") << "5"
                             << "0"
                             << "RP210";
    QTest::newRow("Maßartikel auch") << "5"
                                     << "1"
                                     << "RP210";
    QTest::newRow("führende Null") << "05"
                                   << "0" << QString();
    QTest::newRow("Leerzeichen") << "5 "
                                 << "0" << QString();
    QTest::newRow("keine Zahl") << "RP210"
                                << "0" << QString();
    QTest::newRow("unbekannt") << "99999"
                               << "0" << QString();
}

void TestEditorSkripte::artikelnummerNachId() {
    QFETCH(QString, artikelid);
    QFETCH(QString, massartikel);
    QFETCH(QString, artikelnummer);
    const int projekt = 36;

    // Only the id and one kind 3 position are sent, without "benutzer", and the save still
    // succeeds.
    const TXml antwort =
        Skript("projekte_positionen_speichern.php", {{"id", QString::number(projekt)},
                                                     {"typ1", "3"},
                                                     {"massartikel1", massartikel},
                                                     {"artikelid1", artikelid}});

    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    const TXml liste = Positionen(projekt);
    QCOMPARE(liste.Saetze.size(), 1);
    QCOMPARE(liste.Saetze.first().value("ArtikelID"), artikelid);
    QCOMPARE(liste.Saetze.first().value("MassArtikel"), massartikel);
    QCOMPARE(liste.Saetze.first().value("Artikelnummer"), artikelnummer);
    QCOMPARE(liste.Saetze.first().value("Bestellnummer"),
             artikelnummer.isEmpty() ? QString() : "K-" + artikelnummer);
}

// 999 positions with all sixteen fields each: 2 + 16 x 999 fields in one request, all stored,
// all logged in sending order.
void TestEditorSkripte::positionenVollesProjekt() {
    const int projekt = 34;
    TFelder felder{{"id", QString::number(projekt)}, {"benutzer", "10001"}};
    for (int j = 1; j <= 999; ++j) {
        const QString n = QString::number(j);
        // Every position fills all 16 fields with values built from j, so the last record can be
        // recognised by its values.
        felder << TFelder{{"typ" + n, "1"},
                          {"format" + n, "F" + n},
                          {"posindex" + n, n},
                          {"textoriginal" + n, "Original " + n},
                          {"massartikel" + n, "0"},
                          {"eigenschaften" + n, "0,Farbe,TEXT,,,"},
                          {"artikelid" + n, "1"},
                          {"eigenschaftenwerte" + n, "farbe\t" + n + "\r\n"},
                          {"lagerbuchungen" + n, "LB-" + n + " &amp; mehr"},
                          {"nummer" + n, QString("%1").arg(j, 3, 10, QChar('0'))},
                          {"matchcode" + n, "ZB100"},
                          {"text" + n, "Zeile " + n + "&lt;br&gt;zweite &amp; letzte"},
                          {"menge" + n, "1.00"},
                          {"massx" + n, "100.00"},
                          {"massy" + n, "100.00"},
                          {"betragnetto" + n, "12.90"}};
    }
    const qint64 vorher = haupt.LetzteProtokollId();

    const TXml antwort = Skript("projekte_positionen_speichern.php", felder);
    const auto protokoll = haupt.Protokoll(vorher);

    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(protokoll.size(), 1);
    // The log holds this one request with every one of the 2 + 16 × 999 fields in sending order.
    QCOMPARE(protokoll.first().Felder, felder);
    const TXml liste = Positionen(projekt);
    QCOMPARE(liste.Zahl("Datensaetze"), 999);
    QCOMPARE(liste.Saetze.size(), 999);
    const TSatz letzte = liste.Saetze.last();
    QCOMPARE(letzte.value("Format"), QStringLiteral("F999"));
    QCOMPARE(letzte.value("PosIndex"), QStringLiteral("999"));
    QCOMPARE(letzte.value("EigenschaftenWerte"), QStringLiteral("farbe\t999\r\n"));
    QCOMPARE(letzte.value("Lagerbuchungen"), QStringLiteral("LB-999 & mehr"));
    // The text comes back entity-encoded as sent, while Lagerbuchungen comes back decoded.
    QCOMPARE(letzte.value("Text"), QStringLiteral("Zeile 999&lt;br&gt;zweite &amp; letzte"));
    // 999 × 12.90 = 12887.10, stored as 1288710 hundredths.
    QCOMPARE(Stand("SELECT betrag_netto FROM projekte WHERE id = ?", projekt),
             QByteArray("1288710"));
}

void TestEditorSkripte::positionenLeerOderBisZurLuecke() {
    const int projekt = 35;
    // The list ends where "typ"j is missing; fields behind the gap are no positions.
    const TXml luecke =
        Skript("projekte_positionen_speichern.php", {{"id", QString::number(projekt)},
                                                     {"typ1", "0"},
                                                     {"text1", "eins"},
                                                     {"typ2", "10"},
                                                     {"text2", "zwei"},
                                                     {"typ4", "1"},
                                                     {"text4", "hinter der Lücke"}});
    QCOMPARE(luecke.Kopf.value("Fehler"), QStringLiteral("0"));
    // Position 3 is absent, so position 4 is ignored and only two texts remain.
    QCOMPARE(Positionen(projekt).Spalte("Text"), (QStringList{"eins", "zwei"}));

    // A request with no positions clears them all and sets the stored total to 0.
    const TXml leer = Skript("projekte_positionen_speichern.php",
                             {{"id", QString::number(projekt)}, {"benutzer", "10001"}});
    QCOMPARE(leer.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(Positionen(projekt).Zahl("Datensaetze"), 0);
    QCOMPARE(Stand("SELECT betrag_netto FROM projekte WHERE id = ?", projekt), QByteArray("0"));
}

void TestEditorSkripte::positionenSpeichernAbgelehnt_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("projekt");
    QTest::addColumn<TFelder>("felder");
    QTest::addColumn<QString>("fehler");

    // Builds `anzahl` kind 1 positions, each 2.00 pieces at 25.80.
    const auto liste = [](int projekt, int anzahl) {
        TFelder felder{{"id", QString::number(projekt)}, {"benutzer", "10001"}};
        for (int j = 1; j <= anzahl; ++j) {
            const QString n = QString::number(j);
            felder << TFelder{{"typ" + n, "1"},
                              {"artikelid" + n, "1"},
                              {"menge" + n, "2.00"},
                              {"betragnetto" + n, "25.80"}};
        }
        return felder;
    };
    // Plants one bad value into an otherwise valid list.
    const auto mit = [&](int projekt, int anzahl, const QString& name, const QString& wert) {
        TFelder felder = liste(projekt, anzahl);
        FeldSetzen(felder, name, wert);
        return felder;
    };
    QTest::newRow("abgeschlossen") << "10001" << idBestellt << liste(idBestellt, 2) << "1";
    QTest::newRow("Projekt eines anderen Kunden") << "10001" << idFremd << liste(idFremd, 2) << "1";
    QTest::newRow("eigenes Projekt, fremde Anmeldung")
        << "10002" << 33 << mit(33, 2, "benutzer", "10002") << "1";
    QTest::newRow("benutzer eines anderen")
        << "10001" << 33 << mit(33, 2, "benutzer", "10002") << "1";
    // 1000 positions exceed the limit; positionenVollesProjekt shows that 999 pass.
    QTest::newRow("mehr als 999") << "10001" << 33 << liste(33, 1000) << "1";
    // The bad value sits at position 500 of 600, and in a later row at the last of 300. The
    // snapshots show that nothing was changed before the check reached it.
    QTest::newRow("Art keine Zahl an Position 500")
        << "10001" << 33 << mit(33, 600, "typ500", "1 OR 1=1") << "1";
    QTest::newRow("Art negativ") << "10001" << 33 << mit(33, 3, "typ3", "-1") << "1";
    QTest::newRow("Maßartikel 2") << "10001" << 33 << mit(33, 3, "massartikel2", "2") << "1";
    // Format errors in a quantity or an amount give code 2; the other refusals give 1.
    QTest::newRow("Menge keine Zahl an der letzten Position")
        << "10001" << 33 << mit(33, 300, "menge300", "1,2,3") << "2";
    QTest::newRow("Betrag mit Tausenderpunkt")
        << "10001" << 33 << mit(33, 3, "betragnetto1", "1.234,00") << "2";
}

// A refused save leaves the positions (with their ids) and the total as they were.
void TestEditorSkripte::positionenSpeichernAbgelehnt() {
    QFETCH(QString, nummer);
    QFETCH(int, projekt);
    QFETCH(TFelder, felder);
    QFETCH(QString, fehler);
    const QByteArray positionen = Positionsstand(projekt);
    const QByteArray kopf = Projektstand(projekt);
    // Project 33 must hold positions beforehand; otherwise a refusal that cleared them would go
    // unnoticed.
    QVERIFY(positionen != "[]");

    const TXml antwort = Skript("projekte_positionen_speichern.php", felder, nummer);

    QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    QCOMPARE(antwort.Kopf.value("Fehler"), fehler);
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(Positionsstand(projekt), positionen);
    QCOMPARE(Projektstand(projekt), kopf);
}

// The database fails in the middle of the save: the transaction takes everything back, and
// the answer still carries a header that the editor can show.
void TestEditorSkripte::positionenSpeichernDatenbankfehler() {
    const int projekt = 33;
    const QByteArray positionen = Positionsstand(projekt);
    const QByteArray kopf = Projektstand(projekt);
    // The trigger aborts the insert of project 33's third position, so the save fails partway
    // through its inserts.
    QVERIFY(Schreiben(haupt.Datenbank(),
                      "CREATE TRIGGER testfehler BEFORE INSERT ON positionen WHEN NEW.projekt_id "
                      "= 33 AND NEW.seq = 3 BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    // The showcase's 19 positions serve as a valid request for project 33.
    TFelder felder = Positionsfelder(projekt, Positionen(idMuster).Saetze);

    // Posten is called directly so the raw answer exists before the trigger is dropped.
    const TErgebnis ergebnis = Posten(haupt, projekte + "projekte_positionen_speichern.php",
                                      "10001", Passwort("10001"), felder);
    // The trigger is dropped right after the request and before any check that could end the test,
    // so later tests on project 33 don't meet it.
    QVERIFY(Schreiben(haupt.Datenbank(), "DROP TRIGGER testfehler"));

    const TXml antwort = XmlLesen(ergebnis);
    QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(Positionsstand(projekt), positionen);
    QCOMPARE(Projektstand(projekt), kopf);
    // Without the fault the same request goes through.
    QCOMPARE(Skript("projekte_positionen_speichern.php", felder).Kopf.value("Fehler"),
             QStringLiteral("0"));
    // 19 is the showcase's position count.
    QCOMPARE(Positionen(projekt).Saetze.size(), 19);
}

// ---- Ordering ------------------------------------------------------------------------------

void TestEditorSkripte::bestellen() {
    const int projekt = idOffeneBestellung;
    const TFelder id{{"id", QString::number(projekt)}};
    // Reading the head first makes `kennung` the holder, which the later check expects to survive
    // the order.
    QCOMPARE(Detail(projekt).Kopf.value("Bearbeiter"), kennung);
    const QByteArray summe = Stand("SELECT betrag_netto FROM projekte WHERE id = ?", projekt);
    QVERIFY(summe.toLongLong() > 0);

    // Only the id is sent, without "benutzer".
    const TXml erste = Skript("projekte_abschliessen_bestellung.php", id);

    QCOMPARE(erste.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    QCOMPARE(erste.Kopf.value("Fehler"), QStringLiteral("0"));
    // Exactly one order row is written, carrying the project total at that moment; the query joins
    // count and amount as "count amount".
    QCOMPARE(Stand("SELECT COUNT(*) || ' ' || MIN(betrag_netto) FROM bestellungen WHERE "
                   "projekt_id = ?",
                   projekt),
             "1 " + summe);
    const QByteArray stand = Projektstand(projekt);
    // The snapshot's order time must be ISO 8601 UTC with milliseconds.
    QVERIFY(QRegularExpression(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")
                .match(QString::fromUtf8(stand))
                .hasMatch());

    // A repeated order (the transfer sent again) is done already: nothing new.
    const TXml zweite = Skript("projekte_abschliessen_bestellung.php", id);
    QCOMPARE(zweite.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(Projektstand(projekt), stand);

    // Closed now, with the lock kept until the editor releases it; no save changes it.
    const TXml kopf = Detail(projekt);
    QCOMPARE(kopf.Kopf.value("IstAbgeschlossen"), QStringLiteral("1"));
    QCOMPARE(kopf.Kopf.value("Bearbeiter"), kennung);
    const QByteArray positionen = Positionsstand(projekt);
    // The closed project refuses a head save, even one sending its own document name.
    QCOMPARE(Skript("projekte_speichern.php", {{"id", QString::number(projekt)},
                                               {"benutzer", "10001"},
                                               {"dokumentenbezeichnung", "Bestellung"},
                                               {"komission", "danach"}})
                 .Kopf.value("Fehler"),
             QStringLiteral("1"));
    // It also refuses a position save; Kurzliste gives a single article row.
    QCOMPARE(Skript("projekte_positionen_speichern.php", Kurzliste(projekt, {{1, "1.00"}}))
                 .Kopf.value("Fehler"),
             QStringLiteral("1"));
    QCOMPARE(Projektstand(projekt), stand);
    QCOMPARE(Positionsstand(projekt), positionen);
}

void TestEditorSkripte::bestellenAbgelehnt_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("projekt");
    QTest::addColumn<TFelder>("felder");

    // Each row pairs a request with the project whose snapshot must stay unchanged.
    QTest::newRow("Angebot") << "10001" << idMuster << TFelder{{"id", "62"}};
    QTest::newRow("Bestellung eines anderen Kunden")
        << "10001" << idFremdeBestellung << TFelder{{"id", "64"}};
    QTest::newRow("eigene Bestellung, fremde Anmeldung") << "10002" << 3 << TFelder{{"id", "3"}};
    QTest::newRow("abgeschlossen ohne Bestellung") << "10001" << 6 << TFelder{{"id", "6"}};
    QTest::newRow("unbekannt") << "10001" << 99999 << TFelder{{"id", "99999"}};
    QTest::newRow("ID keine Zahl") << "10001" << 3 << TFelder{{"id", "3 OR 1=1"}};
    QTest::newRow("ohne ID") << "10001" << 3 << TFelder{};
}

void TestEditorSkripte::bestellenAbgelehnt() {
    QFETCH(QString, nummer);
    QFETCH(int, projekt);
    QFETCH(TFelder, felder);
    // Project 6 is a "Bestellung" closed without an order, as no order script closes one.
    QVERIFY(Schreiben(haupt.Datenbank(), "UPDATE projekte SET ist_abgeschlossen = 1 WHERE id = 6"));
    const QByteArray vorher = Projektstand(projekt);
    // The order count across all projects must not grow on a refusal.
    const QByteArray bestellungen = Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM bestellungen");

    const TXml antwort = Skript("projekte_abschliessen_bestellung.php", felder, nummer);

    QCOMPARE(antwort.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
    QCOMPARE(antwort.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!antwort.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(Projektstand(projekt), vorher);
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM bestellungen"), bestellungen);
}

// ---- Delivery addresses --------------------------------------------------------------------

void TestEditorSkripte::adressen() {
    const TXml liste = Skript("projekte_kundenadressen_anzeigen.php", {{"benutzer", "10001"}});

    QVERIFY(liste.Gelesen);
    QCOMPARE(liste.KopfNamen, (QStringList{"Fehler", "Fehlermeldung", "Datensaetze"}));
    QCOMPARE(liste.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(liste.Zahl("Datensaetze"), 3);
    QCOMPARE(liste.Spalte("ID"), (QStringList{"1", "2", "3"}));
    QCOMPARE(liste.Saetze.first().keys(),
             (QStringList{"ID", "Name", "Ort", "PLZ", "Strasse", "Telefon"}));
    // The list delivers names still entity-encoded, with the line break as an encoded tag.
    QCOMPARE(liste.Spalte("Name"),
             (QStringList{"Wohnbau Lindner GmbH", "Alpenblick Bau GmbH",
                          "Schulte &amp; Partner Immobilien&lt;br&gt;Baustelle Lindenhof"}));
    // DecodeEntitiesOneLine turns the encoded break into a space.
    QCOMPARE(DecodeEntitiesOneLine(liste.Saetze[2].value("Name")),
             QStringLiteral("Schulte & Partner Immobilien Baustelle Lindenhof"));
    QCOMPARE(DecodeEntities(liste.Saetze[2].value("Telefon")),
             QStringLiteral("0521 556677 (Bauleitung & Lager)"));
    QCOMPARE(liste.Spalte("Ort"), (QStringList{"Bielefeld", "Salzburg", "Bielefeld"}));
    QCOMPARE(liste.Spalte("PLZ"), (QStringList{"33602", "5020", "33619"}));
}

void TestEditorSkripte::adressenJeKunde_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("benutzer");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QStringList>("namen");

    QTest::newRow("10002") << "10002"
                           << "10002"
                           << "0" << QStringList{"Hafenkante Projekt GmbH"};
    QTest::newRow("10003 ohne Adressen") << "10003"
                                         << "10003"
                                         << "0" << QStringList{};
    // A "benutzer" naming another customer than the login is refused, with no records.
    QTest::newRow("benutzer eines anderen") << "10003"
                                            << "10001"
                                            << "1" << QStringList{};
}

void TestEditorSkripte::adressenJeKunde() {
    QFETCH(QString, nummer);
    QFETCH(QString, benutzer);
    QFETCH(QString, fehler);
    QFETCH(QStringList, namen);

    const TXml liste =
        Skript("projekte_kundenadressen_anzeigen.php", {{"benutzer", benutzer}}, nummer);

    QCOMPARE(liste.Kopf.value("Fehler"), fehler);
    // Fehlermeldung is empty exactly when Fehler is "0".
    QCOMPARE(liste.Kopf.value("Fehlermeldung").isEmpty(), fehler == "0");
    QCOMPARE(liste.Zahl("Datensaetze"), namen.size());
    QCOMPARE(liste.Spalte("Name"), namen);
}

void TestEditorSkripte::adressdetail_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("id");
    QTest::addColumn<TSatz>("erwartet"); // the whole header; only "Fehler" for a refusal

    // The spaces around Ortsteil are kept as stored. Land appears in the detail, not in the list.
    QTest::newRow("Österreich mit Ortsteil") << "10001"
                                             << "2"
                                             << TSatz{{"Fehler", "0"},
                                                      {"Fehlermeldung", ""},
                                                      {"ID", "2"},
                                                      {"Name", "Alpenblick Bau GmbH"},
                                                      {"Strasse", "Bergstraße 7"},
                                                      {"PLZ", "5020"},
                                                      {"Ort", "Salzburg"},
                                                      {"Land", "Österreich"},
                                                      {"Ortsteil", "  Liefering  "}};
    QTest::newRow("zweizeiliger Name")
        << "10001"
        << "3"
        << TSatz{{"Fehler", "0"},
                 {"Fehlermeldung", ""},
                 {"ID", "3"},
                 {"Name", "Schulte &amp; Partner Immobilien&lt;br&gt;Baustelle Lindenhof"},
                 {"Strasse", "Lindenhof 3"},
                 {"PLZ", "33619"},
                 {"Ort", "Bielefeld"},
                 {"Land", "Deutschland"},
                 {"Ortsteil", "Schildesche"}};
    QTest::newRow("Adresse eines anderen Kunden") << "10001"
                                                  << "4" << TSatz{{"Fehler", "1"}};
    QTest::newRow("eigene Adresse, fremde Anmeldung") << "10002"
                                                      << "1" << TSatz{{"Fehler", "1"}};
    QTest::newRow("unbekannt") << "10001"
                               << "99" << TSatz{{"Fehler", "1"}};
    QTest::newRow("keine Zahl") << "10001"
                                << "1 OR 1=1" << TSatz{{"Fehler", "1"}};
}

void TestEditorSkripte::adressdetail() {
    QFETCH(QString, nummer);
    QFETCH(QString, id);
    QFETCH(TSatz, erwartet);

    // "bearbeiter" is built from the login number.
    const TXml detail =
        Skript("projekte_kundenadressen_anzeigen_detail.php",
               {{"id", id}, {"benutzer", nummer}, {"bearbeiter", nummer + "@PC"}}, nummer);

    QVERIFY(detail.Gelesen);
    if (erwartet.value("Fehler") == "1") {
        // No "ID": the client's integer read fails and the previous address stays.
        QCOMPARE(detail.KopfNamen, (QStringList{"Fehler", "Fehlermeldung"}));
        QCOMPARE(detail.Kopf.value("Fehler"), QStringLiteral("1"));
        QVERIFY(!detail.Kopf.value("Fehlermeldung").isEmpty());
        return;
    }
    // The whole head is compared, so any extra or missing element fails.
    QCOMPARE(detail.Kopf, erwartet);
}

// ---- The editor's article lookups and prices -----------------------------------------------

void TestEditorSkripte::artikelsucheDesEditors_data() {
    QTest::addColumn<QString>("begriff");
    QTest::addColumn<QString>("gesperrteartikel"); // empty = not sent
    QTest::addColumn<int>("treffer");
    QTest::addColumn<QStringList>("nummern");

    // The five numbers of this prefix found when blocked articles are left out.
    const QStringList rp{"RP200", "RP210", "RP220", "RP230", "RP240"};
    QTest::newRow("getippte Nummer, ein Treffer") << "RP210"
                                                  << "" << 1 << QStringList{"RP210"};
    QTest::newRow("gesperrt nicht in der Tabelle") << "RP999"
                                                   << "" << 0 << QStringList{};
    // Only the value "1" brings in the blocked article; "0" or text behave as if the field were
    // not sent.
    QTest::newRow("gesperrt in der Mehrfacheingabe") << "RP999"
                                                     << "1" << 1 << QStringList{"RP999"};
    QTest::newRow("gesperrt mit anderem Wert") << "RP999"
                                               << "0" << 0 << QStringList{};
    QTest::newRow("gesperrt mit Text") << "RP999"
                                       << "ja" << 0 << QStringList{};
    QTest::newRow("Stern als Prozent, höchstens fünf") << "RP%"
                                                       << "" << 5 << rp;
    // With blocked articles six match, but limit "0,5" returns five rows; DatensaetzeGefiltert
    // still counts all six.
    QTest::newRow("mit gesperrtem, fünf von sechs") << "RP%"
                                                    << "1" << 6 << rp;
    // A search by description with '%' wildcards on both sides.
    QTest::newRow("Beschreibung") << "%Funkmotor 10 Nm%"
                                  << "" << 1 << QStringList{"MO310"};
}

// The lookups of the position table and the multi-entry: no order fields, "limit" "0,5".
void TestEditorSkripte::artikelsucheDesEditors() {
    QFETCH(QString, begriff);
    QFETCH(QString, gesperrteartikel);
    QFETCH(int, treffer);
    QFETCH(QStringList, nummern);
    TFelder felder{{"benutzer", "10001"},
                   {"feld", "Artikelnummer/Beschreibung"},
                   {"begriff", begriff},
                   {"limit", "0,5"}};
    if (!gesperrteartikel.isEmpty())
        felder.push_back({"gesperrteartikel", gesperrteartikel});

    const TXml liste = Skript(artikel + "artikel_anzeigen.php", felder);

    QCOMPARE(liste.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(liste.Zahl("DatensaetzeGefiltert"), treffer);
    QCOMPARE(liste.Spalte("Artikelnummer"), nummern);
    if (treffer != 1)
        return;
    // One match fills the row from the position detail of its id.
    const TXml detail = Skript("projekte_positionen_anzeigen_detail.php",
                               {{"id", liste.Saetze.first().value("ID")}});
    // The position detail is asked for with the article id from the search answer.
    QCOMPARE(detail.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(detail.Kopf.value("Artikelnummer"), nummern.first());
}

void TestEditorSkripte::preisanfragenDesEditors_data() {
    QTest::addColumn<TFelder>("felder");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("stueck");
    QTest::addColumn<QString>("netto");

    // Example: 279,90 per piece × 2 = 559,80.
    QTest::newRow("Position: Optionen zuerst, zwei Stellen")
        << TFelder{{"farbe", "braun"}, {"antrieb", "Motor"}, {"id", "5"},
                   {"anzahl", "2.00"}, {"massx", "120.00"},  {"massy", "150.00"}}
        << "0"
        << "279,90"
        << "559,80";
    // Four-decimal inputs are accepted: 80,80 × 2.5 = 202,00.
    QTest::newRow("Konfigurieren: vier Stellen")
        << TFelder{{"farbe", "anthrazit"},       {"antrieb", "Kurbel"},
                   {"beschriftung", "Bad & WC"}, {"id", "5"},
                   {"anzahl", "2.5000"},         {"massx", "100.0000"},
                   {"massy", "100.0000"}}
        << "0"
        << "80,80"
        << "202,00";
    QTest::newRow("Konfigurieren: Preisband")
        << TFelder{{"id", "4"}, {"anzahl", "1.0000"}, {"massx", "120.5000"}, {"massy", "99.9999"}}
        << "0"
        << "186,25"
        << "186,25";
    // Sizes of 0 give a price of 0 without an error.
    QTest::newRow("keine Zahl wird als 0 gesendet")
        << TFelder{{"id", "2"}, {"anzahl", "3.00"}, {"massx", "0"}, {"massy", "0"}} << "0"
        << "0,00"
        << "0,00";
    // An option value that has no price gives Fehler 1 and empty price elements.
    QTest::newRow("Wert ohne Preis")
        << TFelder{{"farbe", "gold"}, {"id", "5"}, {"anzahl", "1.0000"}} << "1"
        << ""
        << "";
}

void TestEditorSkripte::preisanfragenDesEditors() {
    QFETCH(TFelder, felder);
    QFETCH(QString, fehler);
    QFETCH(QString, stueck);
    QFETCH(QString, netto);

    const TXml preis = Skript(artikel + "artikel_preisberechnen.php", felder);

    QCOMPARE(preis.Kopf.value("Fehler"), fehler);
    QCOMPARE(preis.Kopf.value("PreisVKStueck"), stueck);
    QCOMPARE(preis.Kopf.value("PreisVKNetto"), netto);
    if (fehler == "1")
        QCOMPARE(preis.Kopf.value("Fehlermeldung"), QStringLiteral("Preiswert nicht definiert"));
}

// ---- Fixtures, methods ---------------------------------------------------------------------

void TestEditorSkripte::testprojekte() {
    // Fixtures stand at the end of the list, behind the demo projects.
    const QStringList ids = Projektliste().Spalte("ID");
    // Under the list order the last four ids are the fixtures.
    QCOMPARE(ids.mid(ids.size() - 4), (QStringList{"9001", "9002", "9003", "9004"}));

    QCOMPARE(Stand("SELECT bearbeiter FROM projekte WHERE id = ?", idAndereSchreibweise),
             QByteArray("10001@kt-tEST"));
    QCOMPARE(Stand("SELECT lieferart FROM projekte WHERE id = ?", idLieferart3), QByteArray("3"));
    // With an empty identity, no lock is taken on the closed fixture.
    const TXml geschlossen = Detail(idAbgeschlossen, "");
    QCOMPARE(geschlossen.Kopf.value("IstAbgeschlossen"), QStringLiteral("1"));
    QCOMPARE(geschlossen.Kopf.value("Dokumentenbezeichnung"), QStringLiteral("Bestellung"));
    // Ordering the closed fixture again is accepted with Fehler "0".
    QCOMPARE(Skript("projekte_abschliessen_bestellung.php", {{"id", "9003"}}).Kopf.value("Fehler"),
             QStringLiteral("0"));

    // More positions than a save keeps: the load sends them all, so the client's cut shows.
    const TXml viele = Positionen(id1200);
    // 1200 positions exceed the 999 that a save accepts.
    QCOMPARE(viele.Zahl("Datensaetze"), 1200);
    QCOMPARE(viele.Saetze.size(), 1200);
    // The 1200-position fixture stands last in the list, and its total is its article sum.
    QCOMPARE(Projektliste().Saetze.last().value("BetragNetto"), Betrag(Artikelsumme(viele.Saetze)));
    QSet<QString> arten;
    for (const auto& position : viele.Saetze)
        arten << position.value("Typ");
    QCOMPARE(arten, (QSet<QString>{"0", "1", "2", "3", "4", "10", "12"}));
}

void TestEditorSkripte::grossprojekt() {
    // Read from the second server, which was started with '.' decimals.
    const TXml liste = Positionen(idGross, "10001", &zweiter);

    QCOMPARE(liste.Zahl("Datensaetze"), 500);
    QCOMPARE(liste.Saetze.size(), 500);
    // Every amount of this server uses a dot with two decimals.
    for (const auto& position : liste.Saetze)
        QVERIFY(
            QRegularExpression(R"(^-?\d+\.\d\d$)").match(position.value("BetragNetto")).hasMatch());
    const TXml projekte = Projektliste("10001", &zweiter);
    TSatz kopf;
    for (const auto& satz : projekte.Saetze) {
        if (satz.value("ID") == "9000")
            kopf = satz;
    }
    QCOMPARE(kopf.value("Komission"), QStringLiteral("Großprojekt mit 500 Positionen"));
    // Betrag formats with '.' here to match this server.
    QCOMPARE(kopf.value("BetragNetto"), Betrag(Artikelsumme(liste.Saetze), '.'));
    // Without --testprojekte there are no fixtures.
    QVERIFY(Abfrage(zweiter.Datenbank(), "SELECT COUNT(*) FROM projekte WHERE id > 9000") == "0");
}

void TestEditorSkripte::methoden_data() {
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QByteArray>("skript");

    // The position list accepts only GET, so POST is refused; every other script here is posted,
    // so GET is refused.
    QTest::newRow("Positionen mit POST")
        << QByteArray("POST") << QByteArray("projekte_positionen_anzeigen.php");
    for (const char* skript :
         {"projekte_anzeigen_detail.php", "projekte_bearbeiter_loeschen.php",
          "projekte_speichern.php", "projekte_positionen_speichern.php",
          "projekte_kundenadressen_anzeigen.php", "projekte_kundenadressen_anzeigen_detail.php",
          "projekte_abschliessen_bestellung.php"})
        QTest::newRow(skript) << QByteArray("GET") << QByteArray(skript);
}

void TestEditorSkripte::methoden() {
    QFETCH(QByteArray, methode);
    QFETCH(QByteArray, skript);

    // The request is built directly so the HTTP method can be chosen; the body carries "id=61".
    const TErgebnis ergebnis =
        Senden(haupt, {methode, projekte + skript, "10001", Passwort("10001"), "id=61", {}, {}});

    // 405 is the HTTP status Method Not Allowed.
    QCOMPARE(ergebnis.Status, 405);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs the slots. The moc include supplies the
// meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(TestEditorSkripte)
#include "test_editor_skripte.moc"
