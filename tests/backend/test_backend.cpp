/*
 * Runs a backend server end to end over HTTPS and checks its answers. initTestCase generates
 * certificates in a temporary folder and starts two server processes with them: a plain one
 * (haupt) and one driven by the XML rules in szenarioText (mitSzenario). Most slots remember
 * LetzteProtokollId, send requests through Senden or Holen, and compare status, headers and body
 * with the log entries written after that id. Other slots read the server's SQLite database with
 * Abfrage, parse delivered report templates with VorlageLesen, drive TXmlAntwort directly, or
 * launch the executable with bad options. Both servers live for the whole run, so a rule with a
 * use count (mal) must first be hit by the slot that checks it.
 */
#include "backend/BackendAufruf.h"
#include "backend/BackendProzess.h"
#include "backend/kern/XmlAntwort.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <climits>

namespace {

// Given to customer 10001 at both servers' start. It holds non-ASCII letters, '&', ':' and a
// space, so it tests encoding and the split of Basic credentials. The "falsches Passwort" row
// drops only the trailing " 1", so a matching prefix must not be accepted.
const QString testPasswort = QStringLiteral("Tür&Tor:Geheim 1");
// Login check script. Accepted credentials get "OK" as text/plain; the scenario server's rule with
// mal="2" also targets this path.
const QString loginPfad = QStringLiteral("/programm/funktionen_html/test_zugriff.php");

// Yields an empty array when the file cannot be opened, so a missing file reads like an empty one;
// passwoerterNurAlsHash relies on this for database side files that may not exist.
QByteArray DateiLesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// True only if the file opened and every byte was written; a short write counts as failure.
bool DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

// The scenario of the second server. Bodies in <body> keep their CR bytes.
const QByteArray szenarioText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<szenario>\n"
    "  <regel pfad=\"/programm/funktionen_html/test_zugriff.php\" mal=\"2\" status=\"500\"/>\n"
    "  <regel pfad=\"/test/umleitung.php\" status=\"302\" ort=\"https://127.0.0.1:1/\"/>\n"
    "  <regel pfad=\"/test/zeilenumbruch.php\" status=\"200\" typ=\"text/plain; charset=UTF-8\"\n"
    "         body=\"OK&#13;&#10;\"/>\n"
    "  <regel pfad=\"test//antwort1.php\"><body><![CDATA[<?xml version=\"1.0\" "
    "encoding=\"UTF-8\"?>\r\n"
    "<Antwort><Kopf><Fehler>0</Fehler><Text>Łódź – 日本 "
    "€</Text></Kopf></Antwort>]]></body></regel>\n"
    "  <regel pfad=\"/test/kaputt.php\"\n"
    "         body=\"&lt;?xml version=&quot;1.0&quot;?&gt;&lt;Antwort&gt;&lt;Kopf&gt;\"/>\n"
    "  <regel pfad=\"/test/leer.php\" body=\"\"/>\n"
    "  <regel pfad=\"/test/fehlt.php\" status=\"404\"/>\n"
    "  <regel pfad=\"/test/abgelehnt.php\" status=\"401\"/>\n"
    "  <regel pfad=\"/test/bild.php\" typ=\"image/jpeg\" body_base64=\"AAEC/w==\"/>\n"
    "  <regel pfad=\"/test/formular.php\" methode=\"POST\" feld=\"ID\" wert=\"7\"\n"
    "         typ=\"text/plain; charset=UTF-8\" body=\"sieben\"/>\n"
    "  <regel pfad=\"/test/formular.php\" methode=\"POST\" typ=\"text/plain; charset=UTF-8\"\n"
    "         body=\"angenommen\"/>\n"
    "  <regel pfad=\"/test/offen.php\" vor_anmeldung=\"1\" typ=\"text/plain; charset=UTF-8\" "
    "body=\"offen\"/>\n"
    "  <regel pfad=\"/update/angebot.fr3\" mal=\"1\" status=\"503\" ausfuehren=\"1\"/>\n"
    "  <regel pfad=\"/update/bestellung.fr3\" verzoegerung=\"300\"/>\n"
    "  <regel pfad=\"/update/tablino.ini\" abbruch=\"20\" stocken=\"300\"/>\n"
    "  <regel pfad=\"/test/halb.php\" body=\"0123456789\" abbruch=\"100\"/>\n"
    "</szenario>\n";

// Field names of the two report data sets a template may use.
const QSet<QString> dokumentFelder{
    "RgAnschrift",   "AdAnschrift", "Datum",     "Dokumenttyp",  "Dokumentnummer", "Kundennummer",
    "Betreff",       "SummeEUR",    "GesamtEUR", "MwStEUR",      "MwSt",           "Projekttext",
    "Kopftext",      "Fusstext",    "Anrede",    "Komission",    "Sachbearbeiter", "Aussendienst",
    "Lieferung",     "Notizen",     "RgTelefon", "Versand",      "AdTelefon",      "IndText1",
    "IndText2",      "IndText3",    "IndText4",  "IndText5",     "Termin",         "RgMatchcode",
    "RgName",        "BeAnschrift", "Anzahlung", "AdAnschriftL", "RgAnschriftL",   "BeAnschriftL",
    "AdAnschriftLB", "RgEMail",     "EUUstID"};
// Fields of the article data set ArtikelfrxDBDataset1; vorlagen checks every reference to that set
// against this list and every DokumentfrxDBDataset1 reference against dokumentFelder.
const QSet<QString> artikelFelder{"Pos",         "Menge",         "EP",           "GP",
                                  "Bezeichnung", "Artikelnummer", "Bestellnummer"};

// Facts about one report template, filled element by element by VorlageElement while the XML is
// streamed, then compared in vorlagen.
struct TVorlage {
    // Name of the first start element, overwritten with "Fehler: " plus the parser message on
    // malformed XML, so comparing it with TfrxReport also catches parse errors.
    QString Wurzel;
    // Band element names in document order, duplicates kept, so the comparison in vorlagen checks
    // order and count.
    QStringList Baender;
    // Text attribute of every memo view in order; a memo without Text adds an empty string.
    QStringList Texte;
    // Every attribute name of every element, used only to assert that none contains "Script".
    QStringList Attributnamen;
    // "PaperWidth x PaperHeight" of the last report page seen, e.g. "210x297".
    QString Papier;
    QString MasterDataSet;
    QString KopfWiederholt;
    QString BezeichnungHtml;
};

// Called once per start element. Single-valued fields are overwritten, so with several matching
// elements the last one wins; lists only grow.
void VorlageElement(QXmlStreamReader& leser, TVorlage& vorlage) {
    const QString name = leser.name().toString();
    const auto attribute = leser.attributes();
    if (vorlage.Wurzel.isEmpty())
        vorlage.Wurzel = name;
    for (const auto& attribut : attribute)
        vorlage.Attributnamen << attribut.name().toString();
    if (name == "TfrxReportPage")
        vorlage.Papier = attribute.value("PaperWidth").toString() + "x" +
                         attribute.value("PaperHeight").toString();
    // Every element starting with Tfrx counts as a band unless it is a view or one of the three
    // container types, e.g. TfrxMasterData and TfrxHeader count, TfrxMemoView and TfrxReportPage
    // do not.
    if (name.startsWith("Tfrx") && !name.endsWith("View") && name != "TfrxReport" &&
        name != "TfrxReportPage" && name != "TfrxDataPage")
        vorlage.Baender << name;
    if (name == "TfrxMasterData")
        vorlage.MasterDataSet = attribute.value("DataSetName").toString();
    if (name == "TfrxHeader")
        vorlage.KopfWiederholt = attribute.value("ReprintOnNewPage").toString();
    // Memo views feed the text list; the one named Bezeichnung also records whether HTML tags are
    // allowed in it.
    if (name == "TfrxMemoView") {
        vorlage.Texte << attribute.value("Text").toString();
        if (attribute.value("Name") == QLatin1String("Bezeichnung"))
            vorlage.BezeichnungHtml = attribute.value("AllowHTMLTags").toString();
    }
}

// Streams the whole document; atEnd also turns true after a parse error, so the loop ends on
// broken input too.
TVorlage VorlageLesen(const QByteArray& bytes) {
    TVorlage vorlage;
    QXmlStreamReader leser(bytes);
    while (!leser.atEnd()) {
        if (leser.readNext() == QXmlStreamReader::StartElement)
            VorlageElement(leser, vorlage);
    }
    // An error replaces the root name, so a template that breaks after a valid TfrxReport start
    // still fails the root check.
    if (leser.hasError())
        vorlage.Wurzel = "Fehler: " + leser.errorString();
    return vorlage;
}

// What the log keeps of fields: at most 256 bytes of a value (the long values here are ASCII).
TFelder ImProtokoll(TFelder felder) {
    // Example: the 4 MB field of felderInSendeReihenfolge_data becomes 256 'x' plus "…"; values of
    // 256 or fewer characters stay unchanged. The copy taken by value is changed, not the caller's
    // list.
    for (auto& feld : felder) {
        if (feld.second.size() > 256)
            feld.second = feld.second.left(256) + "…";
    }
    return felder;
}

} // namespace

// Qt Test case: the private slots run in declaration order, and each X_data slot supplies the rows
// for X. The temporary folder is declared before the server objects, so it is destroyed after
// them.
class TestBackend : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot; a failure here aborts the whole test case.
    void initTestCase();

    void anmeldung_data();
    void anmeldung();
    void ohneAnmeldungKeinHinweisAufPfade();
    void passwoerterNurAlsHash();
    void demodaten();

    void pfadNormalisierung_data();
    void pfadNormalisierung();
    void nichtGefunden_data();
    void nichtGefunden();
    void falscheMethode_data();
    void falscheMethode();

    void vorlagen_data();
    void vorlagen();

    void felderInSendeReihenfolge_data();
    void felderInSendeReihenfolge();
    void queryUndFormular();

    void szenarioAntworten_data();
    void szenarioAntworten();
    void szenarioZweimalDannNormal();
    void szenarioVorDerAnmeldung();
    void szenarioNormaleAntwortMitStatus();
    void szenarioVerzoegerung();
    void szenarioAbbruch();

    void xmlAntwort();
    void xmlAntwortEingerueckt();
    void xmlFehlerAntwort();
    void betrag_data();
    void betrag();

    void startFehler_data();
    void startFehler();
    void neustartBehaeltDaten();

private:
    // Holds certificates, the scenario file and both servers' data folders; removed when the test
    // object is destroyed.
    QTemporaryDir ordner;
    QString zertifikate;
    // Server without scenario; its log and database are shared by all slots that use it.
    BackendProzess haupt;
    // Server started with --szenario; rules with a use count keep their state between slots.
    BackendProzess mitSzenario;
};

// Certificates are generated first because both Start calls take the folder. Start receives the
// data folder, the certificate folder, extra command-line options and the preset accesses; on
// failure Meldung is printed.
void TestBackend::initTestCase() {
    QVERIFY(ordner.isValid());
    zertifikate = ordner.filePath("zertifikate");
    QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
    QVERIFY2(haupt.Start(ordner.filePath("haupt"), zertifikate, {}, {{"10001", testPasswort}}),
             qPrintable(haupt.Meldung()));
    const QString szenario = ordner.filePath("szenario.xml");
    QVERIFY(DateiSchreiben(szenario, szenarioText));
    QVERIFY2(mitSzenario.Start(ordner.filePath("szenario"), zertifikate, {"--szenario", szenario},
                               {{"10001", testPasswort}}),
             qPrintable(mitSzenario.Meldung()));
    QCOMPARE(haupt.Webroot(), QStringLiteral("https://127.0.0.1:%1/").arg(haupt.Port()));
}

// Rows with an empty number send no credentials of their own; the authorization column, when set,
// is sent as a raw Authorization header instead.
void TestBackend::anmeldung_data() {
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("passwort"); // "*" = the one chosen at the first start
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<bool>("angenommen");

    QTest::newRow("vorgegebenes Passwort") << "10001" << testPasswort << QByteArray() << true;
    // 10002 gets no preset password, so the row uses the one the server generated at the first
    // start.
    QTest::newRow("gewürfeltes Passwort") << "10002"
                                          << "*" << QByteArray() << true;
    QTest::newRow("falsches Passwort") << "10001"
                                       << "Tür&Tor:Geheim" << QByteArray() << false;
    // The generated password of 10002 sent for 10001 must be refused: passwords belong to one
    // account.
    QTest::newRow("Passwort eines anderen") << "10001"
                                            << "*10002" << QByteArray() << false;
    QTest::newRow("unbekannte Nummer") << "99999" << testPasswort << QByteArray() << false;
    QTest::newRow("ohne Anmeldung") << ""
                                    << "" << QByteArray() << false;
    // Three malformed or foreign Authorization headers; each must end in the same 401 as sending
    // none.
    QTest::newRow("kein Base64") << ""
                                 << "" << QByteArray("Basic !!!!") << false;
    QTest::newRow("ohne Doppelpunkt") << ""
                                      << "" << QByteArray("Basic MTAwMDE=") << false;
    QTest::newRow("anderes Verfahren") << ""
                                       << "" << QByteArray("Bearer MTAwMDE6eA==") << false;
}

// Each row checks the answer and then that exactly one log entry describes the request.
void TestBackend::anmeldung() {
    QFETCH(QString, nummer);
    QFETCH(QString, passwort);
    QFETCH(QByteArray, authorization);
    QFETCH(bool, angenommen);
    // "*" alone resolves to the row's own number's password, "*10002" to that of 10002; e.g. the
    // row for 10001 with "*10002" sends 10002's password.
    if (passwort.startsWith('*'))
        passwort = haupt.Passwort(passwort.size() > 1 ? passwort.mid(1) : nummer);
    // Protokoll(vorher) then reads only entries written after this id, so earlier slots do not
    // disturb the count.
    const qint64 vorher = haupt.LetzteProtokollId();

    // The request is given as method, target, number, password, body, content type and raw
    // Authorization header.
    const auto ergebnis =
        Senden(haupt, {"GET", loginPfad.toUtf8(), nummer, passwort, {}, {}, authorization});

    // Even a refused login must arrive as an HTTP answer, not a dropped connection.
    QVERIFY(ergebnis.Verbunden);
    if (angenommen) {
        QCOMPARE(ergebnis.Status, 200);
        QCOMPARE(ergebnis.Body, QByteArray("OK"));
        QCOMPARE(ergebnis.Kopfwert("Content-Type"), QStringLiteral("text/plain; charset=UTF-8"));
    } else {
        QCOMPARE(ergebnis.Status, 401);
        // A refusal carries the Basic challenge with the fixed realm.
        QCOMPARE(ergebnis.Kopfwert("WWW-Authenticate"), QStringLiteral("Basic realm=\"Tablino\""));
    }
    const auto zeilen = haupt.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 1);
    QCOMPARE(zeilen[0].Pfad, loginPfad);
    QCOMPARE(zeilen[0].Methode, QStringLiteral("GET"));
    QCOMPARE(zeilen[0].Status, ergebnis.Status);
    // Only an accepted login records the customer; every refused one logs an empty customer.
    QCOMPARE(zeilen[0].Kunde, angenommen ? nummer : QString());
}

// The list includes an existing template and a dot-segment path, so neither existence nor path
// handling shows before authentication.
void TestBackend::ohneAnmeldungKeinHinweisAufPfade() {
    // Without credentials, unknown paths and files look alike: 401, never 404.
    for (const QByteArray ziel : {"/gibt/es/nicht.php", "/update/angebot.fr3", "/update/../x"})
        QCOMPARE(Holen(haupt, ziel, {}, {}).Status, 401);
}

// Checks that no password is stored readably anywhere and that the accesses file is private.
void TestBackend::passwoerterNurAlsHash() {
    const QString gewuerfelt = haupt.Passwort("10002");
    // Generated passwords are exactly 16 ASCII letters and digits.
    QCOMPARE(gewuerfelt.size(), 16);
    QVERIFY(QRegularExpression("^[A-Za-z0-9]{16}$").match(gewuerfelt).hasMatch());
    QCOMPARE(Holen(haupt, loginPfad.toUtf8(), "10002", gewuerfelt).Status, 200);

    // Concatenates the database with its write-ahead log and shared-memory files, so a password
    // not yet checkpointed into the main file is also found; missing side files add nothing.
    QByteArray bytes;
    for (const char* endung : {"", "-wal", "-shm"})
        bytes += DateiLesen(haupt.Datenbank() + endung);
    // Without this, an unreadable database would let every absence check below pass.
    QVERIFY(bytes.size() > 0);
    // Searches for each password in plain UTF-8 and in Base64, the form a Basic header would
    // carry.
    for (const QString& passwort : {testPasswort, gewuerfelt, haupt.Passwort("10003")}) {
        QVERIFY(!bytes.contains(passwort.toUtf8()));
        QVERIFY(!bytes.contains(passwort.toUtf8().toBase64()));
    }
    // The stored value must be a PBKDF2-SHA256 record with the fixed prefix shown, not the
    // password.
    QVERIFY(Abfrage(haupt.Datenbank(), "SELECT pw_hash FROM kunden WHERE nummer = ?", "10001")
                .startsWith("pbkdf2_sha256$100000$"));

    // The accesses file must be readable by its owner and grant no permission bits to group or
    // others.
    const auto rechte = QFileInfo(haupt.DatenOrdner() + "/zugaenge.ini").permissions();
    QVERIFY(rechte & QFile::ReadOwner);
    QVERIFY(!(rechte & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther)));
}

void TestBackend::demodaten() {
    const QString db = haupt.Datenbank();
    // Exactly the three demo customers, sorted by number before concatenation so the text is
    // stable.
    QCOMPARE(Abfrage(db, "SELECT group_concat(nummer, ',') FROM (SELECT nummer FROM kunden "
                         "ORDER BY nummer)"),
             QByteArray("10001,10002,10003"));
    // Entity-encoded as the client decodes it: "&" first, line breaks as "&lt;br&gt;".
    QCOMPARE(Abfrage(db, "SELECT anschrift FROM kunden WHERE nummer = ?", "10001"),
             QByteArray("Müller &amp; Söhne Rollladenbau GmbH&lt;br&gt;z. Hd. Herrn Jens "
                        "Müller&lt;br&gt;Industriestraße 14&lt;br&gt;33602 Bielefeld"));
    QCOMPARE(Abfrage(db, "SELECT wert FROM einstellungen WHERE schluessel = 'Version'"),
             QByteArray("3"));
    // COUNT counts each listed name once, so 18 means none of the 18 tables is missing.
    QCOMPARE(Abfrage(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                         "('kunden', 'adressen', 'hersteller', 'eintraege', 'einstellungen', "
                         "'dateien', 'verzeichnisse', 'artikel', 'preisbaender', "
                         "'optionspreise', 'favoriten', 'zubehoer', 'anlagen', 'projekte', "
                         "'positionen', 'bestellungen', 'neuigkeiten', 'protokoll')"),
             QByteArray("18"));
    // Earlier slots have already made requests, so the log is not empty; the newest timestamp must
    // be UTC with milliseconds and a Z suffix.
    const auto zeilen = haupt.Protokoll();
    QVERIFY(!zeilen.isEmpty());
    QVERIFY2(QRegularExpression(R"re(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)re")
                 .match(zeilen.last().Zeit)
                 .hasMatch(),
             qPrintable(zeilen.last().Zeit));
}

// Each target must resolve to the canonical path in the second column: repeated slashes collapse,
// a missing leading slash is added, percent escapes are decoded once and the query is dropped.
void TestBackend::pfadNormalisierung_data() {
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<QString>("pfad");

    const QString angebot = QStringLiteral("/update/angebot.fr3");
    QTest::newRow("doppelter Schrägstrich")
        << QByteArray("//programm/funktionen_html/test_zugriff.php") << loginPfad;
    QTest::newRow("mehrfache Schrägstriche")
        << QByteArray("/programm///funktionen_html//test_zugriff.php") << loginPfad;
    QTest::newRow("ohne führenden Schrägstrich") << QByteArray("update/angebot.fr3") << angebot;
    QTest::newRow("Vorlage mit //") << QByteArray("//update/angebot.fr3") << angebot;
    QTest::newRow("kodierter Buchstabe")
        << QByteArray("/%70rogramm/funktionen_html/test_zugriff.php") << loginPfad;
    // Example: "/%2Fupdate%2fangebot.fr3" decodes (either case of the escape) to
    // "//update/angebot.fr3", which then collapses to "/update/angebot.fr3".
    QTest::newRow("kodierter Schrägstrich") << QByteArray("/%2Fupdate%2fangebot.fr3") << angebot;
    QTest::newRow("mit Query") << QByteArray("//update/angebot.fr3?v=1") << angebot;
}

// The log must hold the canonical path, not the target as sent.
void TestBackend::pfadNormalisierung() {
    QFETCH(QByteArray, ziel);
    QFETCH(QString, pfad);
    const qint64 vorher = haupt.LetzteProtokollId();

    const auto ergebnis = Holen(haupt, ziel, "10001", testPasswort);

    QCOMPARE(ergebnis.Status, 200);
    // The login check answers "OK"; every other row here fetches a template, which is XML.
    if (pfad == loginPfad)
        QCOMPARE(ergebnis.Body, QByteArray("OK"));
    else
        QVERIFY(ergebnis.Body.startsWith("<?xml"));
    const auto zeilen = haupt.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 1);
    QCOMPARE(zeilen[0].Pfad, pfad);
}

// Targets that must not reach any file although they resemble valid ones. Names are case
// sensitive, escapes are decoded only once, an encoded '?' does not start a query, and dot
// segments are refused even when they would lead back to an existing file.
void TestBackend::nichtGefunden_data() {
    QTest::addColumn<QByteArray>("ziel");

    QTest::newRow("unbekanntes Skript") << QByteArray("/programm/funktionen_xml/gibtsnicht.php");
    QTest::newRow("Ordner") << QByteArray("/update/");
    QTest::newRow("Wurzel") << QByteArray("/");
    QTest::newRow("Schrägstrich am Ende")
        << QByteArray("/programm/funktionen_html/test_zugriff.php/");
    QTest::newRow("andere Schreibung") << QByteArray("/Programm/funktionen_html/test_zugriff.php");
    // "%2561" decodes once to "%61", not to 'a', so the name stays unknown.
    QTest::newRow("einmal dekodiert") << QByteArray("/update/%2561ngebot.fr3");
    QTest::newRow("kodiertes Fragezeichen")
        << QByteArray("/programm/funktionen_html/test_zugriff.php%3F");
    QTest::newRow("..") << QByteArray("/update/../update/angebot.fr3");
    QTest::newRow("%2e%2e") << QByteArray("/update/%2e%2e/update/angebot.fr3");
    QTest::newRow("%2E%2E%2F") << QByteArray("/x/%2E%2E%2Fupdate%2Fangebot.fr3");
    QTest::newRow("Backslash") << QByteArray("/update\\angebot.fr3");
    QTest::newRow("%5C") << QByteArray("/update%5Cangebot.fr3");
    QTest::newRow("NUL") << QByteArray("/update/angebot.fr3%00");
    QTest::newRow("Zeilenumbruch") << QByteArray("/update/angebot.fr3%0A");
    QTest::newRow("kein UTF-8") << QByteArray("/update/angebot%FF.fr3");
}

// A 404 must not carry an XML document, and the log records the authenticated customer, so
// authentication happens before path lookup.
void TestBackend::nichtGefunden() {
    QFETCH(QByteArray, ziel);
    const qint64 vorher = haupt.LetzteProtokollId();

    const auto ergebnis = Holen(haupt, ziel, "10001", testPasswort);

    QCOMPARE(ergebnis.Status, 404);
    QVERIFY(!ergebnis.Body.contains("<?xml"));
    const auto zeilen = haupt.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 1);
    QCOMPARE(zeilen[0].Status, 404);
    QCOMPARE(zeilen[0].Kunde, QStringLiteral("10001"));
}

// Every known path accepts only its allowed method; 405 carries an Allow header.
void TestBackend::falscheMethode_data() {
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<int>("status");

    QTest::newRow("POST auf den Login-Test") << QByteArray("POST") << loginPfad.toUtf8() << 405;
    QTest::newRow("PUT auf den Login-Test") << QByteArray("PUT") << loginPfad.toUtf8() << 405;
    QTest::newRow("POST auf eine Vorlage")
        << QByteArray("POST") << QByteArray("//update/angebot.fr3") << 405;
    QTest::newRow("DELETE auf eine Vorlage")
        << QByteArray("DELETE") << QByteArray("/update/bestellung.fr3") << 405;
    QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << loginPfad.toUtf8() << 405;
    // On an unknown path the answer stays 404 even for POST, so the path is checked before the
    // method.
    QTest::newRow("POST auf Unbekanntes")
        << QByteArray("POST") << QByteArray("/gibt/es/nicht") << 404;
}

void TestBackend::falscheMethode() {
    QFETCH(QByteArray, methode);
    QFETCH(QByteArray, ziel);
    QFETCH(int, status);
    const qint64 vorher = haupt.LetzteProtokollId();

    // Every row sends the same form body so that the presence of a body cannot change the outcome.
    const auto ergebnis = Senden(
        haupt,
        {methode, ziel, "10001", testPasswort, "a=1", "application/x-www-form-urlencoded", {}});

    QCOMPARE(ergebnis.Status, status);
    if (status == 405)
        QVERIFY(ergebnis.Kopfwert("Allow").contains("GET"));
    const auto zeilen = haupt.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 1);
    // The method is logged as sent, including those that were refused.
    QCOMPARE(zeilen[0].Methode, QString::fromLatin1(methode));
    QCOMPARE(zeilen[0].Status, status);
}

// titel must be one memo text exactly; hinweis must only occur somewhere in the joined texts.
void TestBackend::vorlagen_data() {
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("hinweis");

    // The offer template takes its title from a data field, the order template uses fixed text.
    QTest::newRow("angebot.fr3") << QByteArray("//update/angebot.fr3")
                                 << "[DokumentfrxDBDataset1.\"Dokumenttyp\"]"
                                 << "Angebot";
    QTest::newRow("bestellung.fr3") << QByteArray("//update/bestellung.fr3") << "Bestellung"
                                    << "verbindlich";
}

void TestBackend::vorlagen() {
    QFETCH(QByteArray, ziel);
    QFETCH(QString, titel);
    QFETCH(QString, hinweis);

    // Two fetches must give identical bytes, so the template is delivered unchanged each time.
    const auto erste = Holen(haupt, ziel, "10001", testPasswort);
    const auto zweite = Holen(haupt, ziel, "10001", testPasswort);

    QCOMPARE(erste.Status, 200);
    QCOMPARE(erste.Kopfwert("Content-Type"), QStringLiteral("application/octet-stream"));
    QCOMPARE(zweite.Body, erste.Body);
    // The database key is the target without its first character: "//update/angebot.fr3".mid(1)
    // gives "/update/angebot.fr3".
    QCOMPARE(erste.Body, Abfrage(haupt.Datenbank(), "SELECT inhalt FROM dateien WHERE pfad = ?",
                                 QString::fromUtf8(ziel.mid(1))));
    QVERIFY(erste.Body.startsWith("<?xml"));

    const TVorlage vorlage = VorlageLesen(erste.Body);
    QCOMPARE(vorlage.Wurzel, QStringLiteral("TfrxReport"));
    QCOMPARE(vorlage.Papier, QStringLiteral("210x297"));
    // Exact band sequence; an extra, missing or reordered band fails.
    QCOMPARE(vorlage.Baender,
             QStringList({"TfrxPageHeader", "TfrxReportTitle", "TfrxHeader", "TfrxMasterData",
                          "TfrxFooter", "TfrxReportSummary", "TfrxPageFooter"}));
    QCOMPARE(vorlage.MasterDataSet, QStringLiteral("ArtikelfrxDBDataset1"));
    QCOMPARE(vorlage.KopfWiederholt, QStringLiteral("True"));
    QCOMPARE(vorlage.BezeichnungHtml, QStringLiteral("True"));
    // The row's title and the fixed address, sum, page and article texts must each appear verbatim
    // as one memo text.
    for (const QString& text :
         {titel, QStringLiteral("[DokumentfrxDBDataset1.\"RgAnschrift\"]"),
          QStringLiteral("[DokumentfrxDBDataset1.\"AdAnschrift\"]"), QStringLiteral("Summe netto"),
          QStringLiteral("[DokumentfrxDBDataset1.\"SummeEUR\"] EUR"),
          QStringLiteral("Seite [Page#] von [TotalPages#]"),
          QStringLiteral(
              "[ArtikelfrxDBDataset1.\"Artikelnummer\"][ArtikelfrxDBDataset1.\"Bezeichnung\"]")})
        QVERIFY2(vorlage.Texte.contains(text), qPrintable(text));
    QVERIFY(vorlage.Texte.join('\n').contains(hinweis));
    // No attribute name may contain "Script", so the templates carry no script parts.
    for (const QString& name : vorlage.Attributnamen)
        QVERIFY2(!name.contains("Script"), qPrintable(name));

    // Every field named exists in its data set, or the engine refuses to prepare the report.
    const QRegularExpression feld(R"re(\[(\w+)\."(\w+)"\])re");
    // The pattern matches references such as [ArtikelfrxDBDataset1."Bezeichnung"], capturing the
    // set and the field; [Page#] has no dot and quotes and is not checked.
    for (const QString& text : vorlage.Texte) {
        for (const auto& treffer : feld.globalMatch(text)) {
            const QString satz = treffer.captured(1);
            // Any set other than the document set picks the article list, but the next check then
            // rejects unknown set names anyway.
            const auto& felder = satz == "DokumentfrxDBDataset1" ? dokumentFelder : artikelFelder;
            QVERIFY2(satz == "DokumentfrxDBDataset1" || satz == "ArtikelfrxDBDataset1",
                     qPrintable(satz));
            QVERIFY2(felder.contains(treffer.captured(2)), qPrintable(treffer.captured(0)));
        }
    }
}

// All rows post to the scenario server's catch-all form rule; none sends id=7, so each gets
// "angenommen".
void TestBackend::felderInSendeReihenfolge_data() {
    QTest::addColumn<TFelder>("felder");

    // Two fixed fields first, then 1000 rounds of the 16 names below suffixed with the round,
    // giving 2 + 16000 = 16002 fields.
    TFelder positionen{{"id", "17"}, {"benutzer", "10001"}};
    const QStringList namen{"typ",
                            "format",
                            "posindex",
                            "textoriginal",
                            "massartikel",
                            "eigenschaften",
                            "artikelid",
                            "eigenschaftenwerte",
                            "lagerbuchungen",
                            "nummer",
                            "matchcode",
                            "text",
                            "menge",
                            "massx",
                            "massy",
                            "betragnetto"};
    // Values that need escaping in a form body: '&', '=', '+', '%', CR LF, tab, characters outside
    // Latin-1 and entity text.
    const QStringList werte{"3",           "a&b=c+d", "100%", "Zeile 1\r\nZeile 2",
                            "äöü €",       "x y z",   "Łódź", "farbe\tbraun\r\n",
                            "LB-1 &amp; 2"};
    // The value index (j + k) % 9 cycles through the list, e.g. j = 1, k = 0 gives "a&b=c+d".
    for (int j = 1; j <= 1000; ++j) {
        for (int k = 0; k < namen.size(); ++k)
            positionen.append({namen[k] + QString::number(j), werte[(j + k) % werte.size()]});
    }
    QTest::newRow("16002 Felder") << positionen;
    // One value far above the log limit, expected back cut to 256 characters plus "…".
    QTest::newRow("4 MB in einem Feld")
        << TFelder{{"id", "1"}, {"text1", QString(4 * 1024 * 1024, 'x')}};
    // Repeated and case-differing names must stay separate entries in send order.
    QTest::newRow("gleiche Namen") << TFelder{{"a", "1"}, {"A", "2"}, {"a", "3"}};
}

// Encodes the fields as a form body and expects the log to reproduce them in the same order and
// count.
void TestBackend::felderInSendeReihenfolge() {
    QFETCH(TFelder, felder);
    const qint64 vorher = mitSzenario.LetzteProtokollId();

    const auto ergebnis = Senden(mitSzenario, {"POST",
                                               "/test/formular.php",
                                               "10001",
                                               testPasswort,
                                               Formular(felder),
                                               "application/x-www-form-urlencoded",
                                               {}});

    QCOMPARE(ergebnis.Status, 200);
    QCOMPARE(ergebnis.Body, QByteArray("angenommen"));
    const auto zeilen = mitSzenario.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 1);
    QCOMPARE(zeilen[0].Methode, QStringLiteral("POST"));
    QCOMPARE(zeilen[0].Kunde, QStringLiteral("10001"));
    QCOMPARE(zeilen[0].Felder.size(), felder.size());
    // Values longer than 256 characters are compared in their cut form.
    QVERIFY(zeilen[0].Felder == ImProtokoll(felder));
}

void TestBackend::queryUndFormular() {
    // The query stays raw in its column; its fields count for the rule, the form fields are
    // logged on their own. A body of another type is no form.
    const qint64 vorher = mitSzenario.LetzteProtokollId();

    // The query holds Id=7, which satisfies the ID rule with its case-insensitive name, so the
    // answer is "sieben" although the body has no id.
    const auto mitQuery = Senden(mitSzenario, {"POST",
                                               "/test/formular.php?Id=7&x=%C3%A4+b",
                                               "10001",
                                               testPasswort,
                                               "text=a+b",
                                               "application/x-www-form-urlencoded",
                                               {}});
    // The same id=7 in a text/plain body is not read as a form, so only the catch-all rule
    // applies.
    const auto keinFormular =
        Senden(mitSzenario,
               {"POST", "/test/formular.php", "10001", testPasswort, "id=7", "text/plain", {}});

    QCOMPARE(mitQuery.Body, QByteArray("sieben"));
    QCOMPARE(keinFormular.Body, QByteArray("angenommen"));
    const auto zeilen = mitSzenario.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 2);
    // The query is logged as sent, still percent-encoded, while the form value below is decoded
    // with '+' as a space.
    QCOMPARE(zeilen[0].Query, QStringLiteral("Id=7&x=%C3%A4+b"));
    QVERIFY((zeilen[0].Felder == TFelder{{"text", "a b"}}));
    QVERIFY(zeilen[1].Felder.isEmpty());
}

// Each row pairs a rule of szenarioText with the answer it must produce. Rules without typ answer
// text/xml with UTF-8.
void TestBackend::szenarioAntworten_data() {
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<QString>("kopfzeile"); // "Name: Wert", checked when not empty

    const QString xml = QStringLiteral("text/xml; charset=UTF-8");
    QTest::newRow("302 mit Location")
        << QByteArray("GET") << QByteArray("/test/umleitung.php") << QByteArray() << 302 << xml
        << QByteArray() << "Location: https://127.0.0.1:1/";
    QTest::newRow("OK mit Zeilenumbruch")
        << QByteArray("GET") << QByteArray("/test/zeilenumbruch.php") << QByteArray() << 200
        << "text/plain; charset=UTF-8" << QByteArray("OK\r\n") << "";
    // The CDATA body keeps its CR LF and characters outside Windows-1252 unchanged; the doubled
    // slash still finds the rule.
    QTest::newRow("UTF-8 ausserhalb Windows-1252")
        << QByteArray("GET") << QByteArray("//test/antwort1.php") << QByteArray() << 200 << xml
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Antwort><Kopf><Fehler>0</Fehler>"
               "<Text>Łódź – 日本 €</Text></Kopf></Antwort>")
        << "";
    // Broken XML from the rule is sent verbatim; only the entities of the attribute are decoded.
    QTest::newRow("kaputtes XML") << QByteArray("GET") << QByteArray("/test/kaputt.php")
                                  << QByteArray() << 200 << xml
                                  << QByteArray("<?xml version=\"1.0\"?><Antwort><Kopf>") << "";
    QTest::newRow("leerer Body") << QByteArray("GET") << QByteArray("/test/leer.php")
                                 << QByteArray() << 200 << xml << QByteArray() << "";
    QTest::newRow("404") << QByteArray("GET") << QByteArray("/test/fehlt.php") << QByteArray()
                         << 404 << xml << QByteArray() << "";
    QTest::newRow("401") << QByteArray("GET") << QByteArray("/test/abgelehnt.php") << QByteArray()
                         << 401 << xml << QByteArray()
                         << "WWW-Authenticate: Basic realm=\"Tablino\"";
    QTest::newRow("Bytes aus Base64")
        << QByteArray("GET") << QByteArray("/test/bild.php") << QByteArray() << 200 << "image/jpeg"
        << QByteArray("\x00\x01\x02\xff", 4) << "";
    QTest::newRow("Feldwert passt") << QByteArray("POST") << QByteArray("/test/formular.php")
                                    << QByteArray("benutzer=10001&id=7") << 200
                                    << "text/plain; charset=UTF-8" << QByteArray("sieben") << "";
    // The field name matches without regard to case, e.g. "iD=7" satisfies the ID rule.
    QTest::newRow("Feldname ohne Rücksicht auf Schreibung")
        << QByteArray("POST") << QByteArray("/test/formular.php") << QByteArray("iD=7") << 200
        << "text/plain; charset=UTF-8" << QByteArray("sieben") << "";
    // The value must match exactly: "70" is not "7", so the later catch-all rule answers.
    QTest::newRow("Feldwert passt nicht")
        << QByteArray("POST") << QByteArray("/test/formular.php") << QByteArray("id=70") << 200
        << "text/plain; charset=UTF-8" << QByteArray("angenommen") << "";
    // Both form rules require POST, so a GET falls through to the normal 404 text answer.
    QTest::newRow("andere Methode: normale Antwort")
        << QByteArray("GET") << QByteArray("/test/formular.php") << QByteArray() << 404
        << "text/plain; charset=UTF-8" << QByteArray("Nicht gefunden") << "";
}

void TestBackend::szenarioAntworten() {
    QFETCH(QByteArray, methode);
    QFETCH(QByteArray, ziel);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, typ);
    QFETCH(QByteArray, antwort);
    QFETCH(QString, kopfzeile);
    const qint64 vorher = mitSzenario.LetzteProtokollId();

    // Every row sends its body with the form content type, even a GET with an empty body.
    const auto ergebnis = Senden(
        mitSzenario,
        {methode, ziel, "10001", testPasswort, body, "application/x-www-form-urlencoded", {}});

    QCOMPARE(ergebnis.Status, status);
    QCOMPARE(ergebnis.Kopfwert("Content-Type"), typ);
    QCOMPARE(ergebnis.Body, antwort);
    if (!kopfzeile.isEmpty()) {
        // Splits at the first ": "; section from 1 keeps any later ": " in the value.
        const QString name = kopfzeile.section(": ", 0, 0);
        QCOMPARE(ergebnis.Kopfwert(name.toLatin1().constData()), kopfzeile.section(": ", 1));
    }
    const auto zeilen = mitSzenario.Protokoll(vorher);
    // Exactly one log entry, whose status equals the rule's status.
    QCOMPARE(zeilen.size(), 1);
    QCOMPARE(zeilen[0].Status, status);
}

void TestBackend::szenarioZweimalDannNormal() {
    const qint64 vorher = mitSzenario.LetzteProtokollId();

    // A refused request does not use up the rule, which applies after the authentication.
    QCOMPARE(Holen(mitSzenario, loginPfad.toUtf8(), "10001", "falsch").Status, 401);
    // These two authenticated requests use up the rule's count of two.
    QCOMPARE(Holen(mitSzenario, loginPfad.toUtf8(), "10001", testPasswort).Status, 500);
    QCOMPARE(Holen(mitSzenario, loginPfad.toUtf8(), "10001", testPasswort).Status, 500);
    // After the count is used, the regular login answer returns.
    const auto dritte = Holen(mitSzenario, loginPfad.toUtf8(), "10001", testPasswort);
    QCOMPARE(dritte.Status, 200);
    QCOMPARE(dritte.Body, QByteArray("OK"));
    QCOMPARE(Holen(mitSzenario, loginPfad.toUtf8(), "10001", testPasswort).Status, 200);

    QList<int> status;
    for (const auto& zeile : mitSzenario.Protokoll(vorher))
        status << zeile.Status;
    QCOMPARE(status, QList<int>({401, 500, 500, 200, 200}));
}

// A rule marked vor_anmeldung answers without credentials; a rule without it is preceded by the
// normal 401.
void TestBackend::szenarioVorDerAnmeldung() {
    const qint64 vorher = mitSzenario.LetzteProtokollId();

    const auto offen = Holen(mitSzenario, "/test/offen.php", {}, {});
    const auto umleitung = Holen(mitSzenario, "/test/umleitung.php", {}, {});

    QCOMPARE(offen.Status, 200);
    QCOMPARE(offen.Body, QByteArray("offen"));
    QCOMPARE(umleitung.Status, 401);
    const auto zeilen = mitSzenario.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 2);
    // The open answer logs an empty customer because no one authenticated.
    QCOMPARE(zeilen[0].Kunde, QString());
    QCOMPARE(zeilen[0].Status, 200);
}

// The rule with status 503 and ausfuehren must yield the regular body under its own status; after
// its single use the plain answer with 200 follows.
void TestBackend::szenarioNormaleAntwortMitStatus() {
    const auto normal = Holen(haupt, "/update/angebot.fr3", "10001", testPasswort);

    const auto erste = Holen(mitSzenario, "/update/angebot.fr3", "10001", testPasswort);
    const auto zweite = Holen(mitSzenario, "/update/angebot.fr3", "10001", testPasswort);

    QCOMPARE(erste.Status, 503);
    QCOMPARE(erste.Body, normal.Body);
    QCOMPARE(zweite.Status, 200);
    QCOMPARE(zweite.Body, normal.Body);
}

// The plain server's answer is fetched before the timer starts, so only the delayed request is
// timed.
void TestBackend::szenarioVerzoegerung() {
    const auto normal = Holen(haupt, "/update/bestellung.fr3", "10001", testPasswort);
    QElapsedTimer uhr;
    uhr.start();

    const auto verzoegert = Holen(mitSzenario, "/update/bestellung.fr3", "10001", testPasswort);

    // The rule delays by 300, and the wait must be at least that in milliseconds; the body is
    // unchanged.
    QVERIFY(uhr.elapsed() >= 300);
    QCOMPARE(verzoegert.Status, 200);
    QCOMPARE(verzoegert.Body, normal.Body);
}

// The length is announced in full, the connection ends short of it: an answer cut in the
// middle, after a silence where one is given. The script has acted all the same.
void TestBackend::szenarioAbbruch() {
    // The plain file must be longer than the rule's abbruch value of 20, else an answer ending
    // there would not be cut.
    const auto normal = Holen(haupt, "/update/tablino.ini", "10001", testPasswort);
    QVERIFY(normal.Body.size() > 20);
    const qint64 vorher = mitSzenario.LetzteProtokollId();
    QElapsedTimer uhr;
    uhr.start();

    const auto gestockt = Holen(mitSzenario, "/update/tablino.ini", "10001", testPasswort);
    // Taken before the second request, so only the stalled answer is timed.
    const qint64 dauer = uhr.elapsed();
    const auto halb = Holen(mitSzenario, "/test/halb.php", "10001", testPasswort);

    // A cut answer counts as failed, so Verbunden is false for both.
    QVERIFY(!gestockt.Verbunden);
    QVERIFY(dauer >= 300);
    QVERIFY(!halb.Verbunden);
    const auto zeilen = mitSzenario.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 2);
    QCOMPARE(zeilen[0].Status, 200);

    // A direct SSL client with a content receiver shows which bytes arrived before the cut; it
    // trusts the generated CA and sends the same credentials.
    httplib::SSLClient client("127.0.0.1", mitSzenario.Port());
    client.set_ca_cert_path((zertifikate + "/ca.pem").toStdString());
    client.set_basic_auth("10001", testPasswort.toStdString());
    std::string angekommen;
    const auto ergebnis = client.Get("/test/halb.php", [&](const char* daten, size_t laenge) {
        angekommen.append(daten, laenge);
        return true;
    });
    QVERIFY(!ergebnis);
    // Exactly the first nine bytes of the rule's ten-byte body arrive before the connection ends,
    // and the call still fails.
    QCOMPARE(QByteArray::fromStdString(angekommen), QByteArray("012345678"));
}

// Builds an answer with comma decimals and no indentation and compares the exact bytes.
void TestBackend::xmlAntwort() {
    TXmlAntwort antwort(TAusgabeformat{',', false});
    // Text escapes '&' again, so entity text the client decodes itself arrives intact: "&amp;" is
    // sent as "&amp;amp;".
    TXmlAntwort::Text(antwort.Kopf(), "Kundenanschrift", "A &amp; B&lt;br&gt;C");
    TXmlAntwort::Ganzzahl(antwort.Kopf(), "Datensaetze", 1);
    const auto satz = antwort.Datensatz();
    TXmlAntwort::Ganzzahl(satz, "ID", 7);
    // Amounts are hundredths: 123456 becomes "1234,56".
    antwort.Betrag(satz, "BetragNetto", 123456);
    // In the expected output CR becomes "&#13;", LF stays, '<', '>' and '&' are escaped, quotes
    // are not, and the control byte is dropped.
    TXmlAntwort::Text(satz, "Text", "Zeile 1\r\nZeile <b>2</b> & \"Ü\"\x01");

    const TAntwort http = antwort.Antwort();

    QCOMPARE(http.Status, 200);
    QCOMPARE(QString::fromStdString(http.Typ), QStringLiteral("text/xml; charset=UTF-8"));
    // The head always starts with Fehler 0 and an empty Fehlermeldung before any added fields.
    QCOMPARE(
        QByteArray::fromStdString(http.Body),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>0</Fehler>"
                   "<Fehlermeldung></Fehlermeldung>"
                   "<Kundenanschrift>A &amp;amp; B&amp;lt;br&amp;gt;C</Kundenanschrift>"
                   "<Datensaetze>1</Datensaetze></Kopf><Datensatz><ID>7</ID>"
                   "<BetragNetto>1234,56</BetragNetto>"
                   "<Text>Zeile 1&#13;\nZeile &lt;b&gt;2&lt;/b&gt; &amp; \"Ü\"</Text>"
                   "</Datensatz></Antwort>"));
}

// Indented output is checked by parsing rather than by exact bytes; only the declaration line is
// compared literally.
void TestBackend::xmlAntwortEingerueckt() {
    TXmlAntwort antwort(TAusgabeformat{'.', true});
    antwort.Fehler(2, "Preiswert nicht definiert");
    // With '.' as separator, 3000 hundredths become "30.00".
    antwort.Betrag(antwort.Kopf(), "PreisVKStueck", 3000);
    // CR LF must survive a parse, which XML only allows when CR is written as a character
    // reference.
    TXmlAntwort::Text(antwort.Kopf(), "Beschreibung", "a\r\nb");

    const QByteArray body = QByteArray::fromStdString(antwort.Dokument());

    QVERIFY(body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Antwort>"));
    QXmlStreamReader leser(body);
    QMap<QString, QString> werte;
    // Collects each element's text except the two containers; readElementText moves to the
    // element's end, so the next readNext goes on after it.
    while (!leser.atEnd()) {
        leser.readNext();
        if (leser.isStartElement() && leser.name() != QLatin1String("Antwort") &&
            leser.name() != QLatin1String("Kopf"))
            werte[leser.name().toString()] = leser.readElementText();
    }
    QVERIFY2(!leser.hasError(), qPrintable(leser.errorString()));
    QCOMPARE(werte.value("Fehler"), QStringLiteral("2"));
    QCOMPARE(werte.value("Fehlermeldung"), QStringLiteral("Preiswert nicht definiert"));
    QCOMPARE(werte.value("PreisVKStueck"), QStringLiteral("30.00"));
    QCOMPARE(werte.value("Beschreibung"), QStringLiteral("a\r\nb"));
}

// Builds a complete error answer from a message and the count fields to report as zero.
void TestBackend::xmlFehlerAntwort() {
    const TAntwort antwort = TXmlAntwort::FehlerAntwort(TAusgabeformat{}, "Projekt nicht gefunden",
                                                        {"Datensaetze", "DatensaetzeGefiltert"});

    // The error is reported inside the body with Fehler 1; the HTTP status stays 200.
    QCOMPARE(antwort.Status, 200);
    QCOMPARE(
        QByteArray::fromStdString(antwort.Body),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>1</Fehler>"
                   "<Fehlermeldung>Projekt nicht gefunden</Fehlermeldung>"
                   "<Datensaetze>0</Datensaetze><DatensaetzeGefiltert>0</DatensaetzeGefiltert>"
                   "</Kopf></Antwort>"));
}

// Hundredths, decimal separator and the exact expected text.
void TestBackend::betrag_data() {
    QTest::addColumn<qlonglong>("hundertstel");
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("text");

    QTest::newRow("Komma") << 123456LL << ',' << "1234,56";
    QTest::newRow("Punkt") << 123456LL << '.' << "1234.56";
    QTest::newRow("null") << 0LL << ',' << "0,00";
    QTest::newRow("ein Cent") << 1LL << ',' << "0,01";
    // The sign stays although the integer part is zero: -5 becomes "-0,05".
    QTest::newRow("negativ unter eins") << -5LL << ',' << "-0,05";
    QTest::newRow("ganze Zahl") << 100LL << '.' << "1.00";
    // The smallest long long, whose magnitude does not fit in long long, must still print every
    // digit.
    QTest::newRow("kleinster Wert")
        << static_cast<qlonglong>(LLONG_MIN) << ',' << "-92233720368547758,08";
}

void TestBackend::betrag() {
    QFETCH(qlonglong, hundertstel);
    QFETCH(char, dezimal);
    QFETCH(QString, text);
    // Builds a fresh answer for each row with the row's separator and no indentation.
    TXmlAntwort antwort(TAusgabeformat{dezimal, false});

    antwort.Betrag(antwort.Kopf(), "BetragNetto", hundertstel);

    // Reads the element's text straight from the head node, without rendering the whole document.
    QCOMPARE(QString::fromUtf8(antwort.Kopf().child("BetragNetto").text().get()), text);
}

// Each row must make the executable refuse to start. "@" stands for a fresh data folder; a
// non-empty scenario is written to a file and passed with --szenario.
void TestBackend::startFehler_data() {
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QByteArray>("szenario"); // written to a file and named when not empty

    // The certificates of initTestCase, so only the row's own fault makes the start fail.
    const QString zert = ordner.filePath("zertifikate");
    const QStringList tls{"--zertifikat", zert + "/server.pem", "--schluessel",
                          zert + "/server.key"};
    QTest::newRow("ohne --daten") << (QStringList{"--port", "0"} + tls) << QByteArray();
    QTest::newRow("ohne Port") << (QStringList{"--daten", "@"} + tls) << QByteArray();
    // A port above the 16-bit range.
    QTest::newRow("Port zu gross")
        << (QStringList{"--port", "70000", "--daten", "@"} + tls) << QByteArray();
    QTest::newRow("Dezimalzeichen")
        << (QStringList{"--port", "0", "--daten", "@", "--dezimal", ";"} + tls) << QByteArray();
    QTest::newRow("unbekannte Option")
        << (QStringList{"--port", "0", "--daten", "@", "--laut", "1"} + tls) << QByteArray();
    QTest::newRow("Zugang ohne =")
        << (QStringList{"--port", "0", "--daten", "@", "--zugang", "10001"} + tls) << QByteArray();
    QTest::newRow("Massendaten negativ")
        << (QStringList{"--port", "0", "--daten", "@", "--massendaten", "-1"} + tls)
        << QByteArray();
    QTest::newRow("Massendaten keine Zahl")
        << (QStringList{"--port", "0", "--daten", "@", "--massendaten", "viele"} + tls)
        << QByteArray();
    QTest::newRow("Großprojekt ohne Positionen")
        << (QStringList{"--port", "0", "--daten", "@", "--grossprojekt", "0"} + tls)
        << QByteArray();
    QTest::newRow("Großprojekt zu groß")
        << (QStringList{"--port", "0", "--daten", "@", "--grossprojekt", "100001"} + tls)
        << QByteArray();
    QTest::newRow("Testprojekte: Kennung ohne Buchstaben")
        << (QStringList{"--port", "0", "--daten", "@", "--testprojekte", "10001@123"} + tls)
        << QByteArray();
    // --testprojekte is the last argument and so has no value.
    QTest::newRow("Testprojekte ohne Kennung")
        << (QStringList{"--port", "0", "--daten", "@"} + tls + QStringList{"--testprojekte"})
        << QByteArray();
    QTest::newRow("kein Zertifikat") << QStringList{"--port",       "0",
                                                    "--daten",      "@",
                                                    "--zertifikat", zert + "/fehlt.pem",
                                                    "--schluessel", zert + "/server.key"}
                                     << QByteArray();
    QTest::newRow("Schlüssel passt nicht") << QStringList{"--port",       "0",
                                                          "--daten",      "@",
                                                          "--zertifikat", zert + "/server.pem",
                                                          "--schluessel", zert + "/fremd.key"}
                                           << QByteArray();
    // The plain server's port is already taken.
    QTest::newRow("Port belegt")
        << (QStringList{"--port", QString::number(haupt.Port()), "--daten", "@"} + tls)
        << QByteArray();
    // Scenario faults: unparseable XML, a misspelled attribute, a rule with no effect and a status
    // below the allowed range.
    QTest::newRow("Szenario kein XML") << (QStringList{"--port", "0", "--daten", "@"} + tls)
                                       << QByteArray("<szenario><regel pfad=");
    QTest::newRow("Szenario Tippfehler")
        << (QStringList{"--port", "0", "--daten", "@"} + tls)
        << QByteArray("<szenario><regel pfad=\"/x\" stauts=\"500\"/></szenario>");
    QTest::newRow("Regel ohne Wirkung") << (QStringList{"--port", "0", "--daten", "@"} + tls)
                                        << QByteArray("<szenario><regel pfad=\"/x\"/></szenario>");
    QTest::newRow("Status ausserhalb")
        << (QStringList{"--port", "0", "--daten", "@"} + tls)
        << QByteArray("<szenario><regel pfad=\"/x\" status=\"99\"/></szenario>");
}

void TestBackend::startFehler() {
    QFETCH(QStringList, optionen);
    QFETCH(QByteArray, szenario);
    QTemporaryDir daten;
    // Only an argument that is exactly "@" is replaced, with a path inside this row's temporary
    // folder.
    optionen.replaceInStrings(QRegularExpression("^@$"), daten.filePath("d"));
    if (!szenario.isEmpty()) {
        QVERIFY(DateiSchreiben(daten.filePath("szenario.xml"), szenario));
        optionen << "--szenario" << daten.filePath("szenario.xml");
    }
    QProcess prozess;

    // KT_BACKEND names the backend executable.
    prozess.start(QStringLiteral(KT_BACKEND), optionen);

    // A process that never exits fails here after 30 seconds instead of hanging the run.
    QVERIFY(prozess.waitForFinished(30000));
    QCOMPARE(prozess.exitStatus(), QProcess::NormalExit);
    QCOMPARE(prozess.exitCode(), 1);
    // On refusal, standard output must not contain PORT, and the message on standard error must
    // begin with the program's prefix.
    QVERIFY(!prozess.readAllStandardOutput().contains("PORT"));
    QVERIFY(prozess.readAllStandardError().startsWith("kavrion-backend: "));
}

// Starts a server, stops it and starts it again on the same folder with another preset password,
// expecting all stored data kept.
void TestBackend::neustartBehaeltDaten() {
    QTemporaryDir daten;
    BackendProzess server;
    QVERIFY2(server.Start(daten.path(), zertifikate, {}, {{"10003", "Erstes-Passwort"}}),
             qPrintable(server.Meldung()));
    // The accesses file after the first start, compared with the file after the restart.
    const QByteArray zugaenge = DateiLesen(daten.filePath("zugaenge.ini"));
    const QString passwort = server.Passwort("10001");
    QCOMPARE(Holen(server, loginPfad.toUtf8(), "10001", passwort).Status, 200);
    // A clean stop returns exit code 0; the template is read from the database while the server is
    // down.
    QCOMPARE(server.Stop(), 0);
    const QByteArray angebot = Abfrage(
        server.Datenbank(), "SELECT inhalt FROM dateien WHERE pfad = '/update/angebot.fr3'");

    QVERIFY2(server.Start(daten.path(), zertifikate, {}, {{"10003", "Anderes-Passwort"}}),
             qPrintable(server.Meldung()));

    // The restart must not rewrite the accesses file, and the generated password of 10001 stays
    // valid.
    QCOMPARE(DateiLesen(daten.filePath("zugaenge.ini")), zugaenge);
    QCOMPARE(Holen(server, loginPfad.toUtf8(), "10001", passwort).Status, 200);
    // The password from the first start wins; the preset from the restart is refused.
    QCOMPARE(Holen(server, loginPfad.toUtf8(), "10003", "Erstes-Passwort").Status, 200);
    QCOMPARE(Holen(server, loginPfad.toUtf8(), "10003", "Anderes-Passwort").Status, 401);
    // Still three customers, each number once, so the restart added no duplicates.
    QCOMPARE(
        Abfrage(server.Datenbank(), "SELECT COUNT(*) || '/' || COUNT(DISTINCT nummer) FROM kunden"),
        QByteArray("3/3"));
    QCOMPARE(Holen(server, "/update/angebot.fr3", "10001", passwort).Body, angebot);
    // The log spans both runs: the first run's login, then 200, 200, 401 and 200 from the second.
    QList<int> status;
    for (const auto& zeile : server.Protokoll())
        status << zeile.Status;
    QCOMPARE(status, QList<int>({200, 200, 200, 401, 200}));
}

// Creates a core application without GUI and runs every slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBackend)
#include "test_backend.moc"
