#include "backend/BackendAufruf.h"
#include "backend/BackendProzess.h"
#include "backend/Rohverbindung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

// The limits of the stand-in back end: what it reads of a request body, and how many
// connections, how slow, may hold it.

namespace {

const QByteArray loginPfad = "/programm/funktionen_html/test_zugriff.php";
const QByteArray artikelPfad = "/programm/funktionen_xml/artikel/artikel_anzeigen.php";
const QByteArray positionenPfad =
    "/programm/funktionen_xml/projekte/projekte_positionen_speichern.php";
const QByteArray formular = "Content-Type: application/x-www-form-urlencoded";
// Body limit in bytes: 16 * 1024 * 1024 = 16777216, so the row "ein Byte zu groß" announces
// 16777217.
constexpr qint64 hoechstens = 16 * 1024 * 1024;
// Form field count that must still pass, while one more is refused with 413.
constexpr int hoechsteFelder = 40000;
// Connections one source address may hold; both per-address tests open exactly this many before
// the one that tests the limit.
constexpr int proAdresse = 32;

// The rule gives /test/warten.php a delay, which keeps the requests in grenzeJeAdresse busy while
// the limit is checked.
const QByteArray szenarioText = "<szenario>\n"
                                "  <regel pfad=\"/test/warten.php\" verzoegerung=\"3000\"/>\n"
                                "</szenario>\n";

QByteArray Anmeldung(const QString& nummer, const QString& passwort) {
    // Basic credentials: "nummer:passwort" in UTF-8, then Base64, as one header line without its
    // CRLF.
    return "Authorization: Basic " + (nummer + ':' + passwort).toUtf8().toBase64();
}

// Builds the request line, a Host line and each given line, each ending in CRLF, then the empty
// line that ends the head; the caller appends any body.
QByteArray Kopf(const QByteArray& methode, const QByteArray& ziel, const QByteArrayList& zeilen) {
    QByteArray kopf = methode + ' ' + ziel + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const QByteArray& zeile : zeilen)
        kopf += zeile + "\r\n";
    return kopf + "\r\n";
}

// A zlib stream, which the library unpacks under "gzip" as under "deflate".
QByteArray Gepackt(const QByteArray& text) {
    // qCompress puts a 4-byte length before the zlib data, and mid(4) drops it so that only the
    // stream is left.
    return qCompress(text).mid(4);
}

QByteArray Stueck(const QByteArray& daten) {
    // One chunk of a chunked body: the size in hex, then the data, each followed by CRLF;
    // "begriff=" becomes "8\r\nbegriff=\r\n".
    return QByteArray::number(daten.size(), 16) + "\r\n" + daten + "\r\n";
}

// Builds `anzahl` empty-valued fields, 3 giving "x&x&x", which is 2 * anzahl - 1 bytes and fits
// the reserved space.
QByteArray Felder(int anzahl) {
    QByteArray body;
    body.reserve(anzahl * 2);
    for (int i = 0; i < anzahl; ++i)
        body += i == 0 ? "x" : "&x";
    return body;
}

} // namespace

class TestGrenzen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void ohneAnmeldungNichtsGelesen_data();
    void ohneAnmeldungNichtsGelesen();
    void inhaltAbgelehnt_data();
    void inhaltAbgelehnt();
    void unvollstaendigerInhaltWirktNicht();
    void feldgrenze_data();
    void feldgrenze();
    void protokollAuszug_data();
    void protokollAuszug();

    void langsameKlientenHaltenNiemandenAuf();
    void halboffeneVerbindungenHaltenNiemandenAuf();
    void fristen();
    void grenzeJeAdresse();
    void wartendeWerdenVerdraengt();

private:
    // A connection with its handshake done.
    std::unique_ptr<TRohverbindung> Verbunden(const char* von = "127.0.0.1");
    // The login over a new connection: "OK" within `ms`.
    bool AngemeldetIn(int ms);

    QTemporaryDir ordner;
    QString zertifikate;
    // The one back-end process that all tests share, started in initTestCase.
    BackendProzess server;
};

void TestGrenzen::initTestCase() {
    QVERIFY(ordner.isValid());
    // The certificates must exist before the server starts, because both the server and
    // Verbunden's handshake rely on them.
    zertifikate = ordner.filePath("zertifikate");
    QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
    // The scenario file is written and closed before it is passed to the server, so the server
    // gets its full text.
    QFile szenario(ordner.filePath("szenario.xml"));
    QVERIFY(szenario.open(QIODevice::WriteOnly));
    szenario.write(szenarioText);
    szenario.close();
    QVERIFY(DemokundenStarten(server, ordner.filePath("daten"), zertifikate,
                              {"--szenario", szenario.fileName()}));
}

std::unique_ptr<TRohverbindung> TestGrenzen::Verbunden(const char* von) {
    auto verbindung = std::make_unique<TRohverbindung>();
    // Returns null when either the TCP connect from `von` or the TLS handshake fails, and every
    // caller checks it with QVERIFY.
    if (!verbindung->Verbinden(server.Port(), von) || !verbindung->Handschlag(server.CaDatei()))
        return nullptr;
    return verbindung;
}

bool TestGrenzen::AngemeldetIn(int ms) {
    QElapsedTimer uhr;
    // The timer covers the whole login, connect included, so a server stalled by other connections
    // fails even when it answers "OK".
    uhr.start();
    const auto ergebnis = Holen(server, loginPfad, "10001", Testpasswort("10001"));
    return ergebnis.Body == "OK" && uhr.elapsed() < ms;
}

void TestGrenzen::ohneAnmeldungNichtsGelesen_data() {
    QTest::addColumn<QByteArrayList>("zeilen");

    const QByteArray falsch = Anmeldung("10001", "falsch");
    // Each row announces or streams a body without valid credentials, either none at all or a
    // wrong password.
    QTest::newRow("100 MB angekündigt") << QByteArrayList{formular, "Content-Length: 104857600"};
    QTest::newRow("100 MB, falsches Passwort")
        << QByteArrayList{formular, "Content-Length: 104857600", falsch};
    QTest::newRow("stückweise") << QByteArrayList{formular, "Transfer-Encoding: chunked"};
    QTest::newRow("gepackt") << QByteArrayList{formular, "Content-Encoding: gzip",
                                               "Content-Length: 1048576"};
}

// The refusal comes at once, without the body, and the log keeps none of it.
void TestGrenzen::ohneAnmeldungNichtsGelesen() {
    QFETCH(QByteArrayList, zeilen);
    const qint64 vorher = server.LetzteProtokollId();
    auto verbindung = Verbunden();
    QVERIFY(verbindung);

    // Only the ten bytes "begriff=RP" follow the head, far fewer than announced, so the 401 must
    // come without waiting for the rest.
    QVERIFY(verbindung->Senden(Kopf("POST", artikelPfad, zeilen) + "begriff=RP"));

    QCOMPARE(verbindung->Status(2000), 401);
    QVERIFY(verbindung->Geschlossen(2000));
    const auto zeilenImProtokoll = server.Protokoll(vorher);
    // Exactly one log line: the refusal, with no customer and no field values.
    QCOMPARE(zeilenImProtokoll.size(), 1);
    QCOMPARE(zeilenImProtokoll[0].Status, 401);
    QCOMPARE(zeilenImProtokoll[0].Kunde, QString());
    QVERIFY(zeilenImProtokoll[0].Felder.isEmpty());
}

void TestGrenzen::inhaltAbgelehnt_data() {
    QTest::addColumn<QByteArrayList>("zeilen");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("strom"); // sent again and again until the answer comes
    QTest::addColumn<int>("status");

    const QByteArray suche = "feld=Artikelnummer&begriff=ZB100&limit=0%2C5";
    const QByteArray gepackt = Gepackt(suche);
    // The length matches the packed body exactly, so the body is complete and the 415 is due to
    // the encoding alone.
    const QByteArray laenge = "Content-Length: " + QByteArray::number(gepackt.size());
    QTest::newRow("gzip") << QByteArrayList{formular, "Content-Encoding: gzip", laenge} << gepackt
                          << QByteArray() << 415;
    QTest::newRow("deflate") << QByteArrayList{formular, "Content-Encoding: deflate", laenge}
                             << gepackt << QByteArray() << 415;
    QTest::newRow("angekündigt ein Byte zu groß")
        << QByteArrayList{formular, "Content-Length: " + QByteArray::number(hoechstens + 1)}
        << QByteArray() << QByteArray() << 413;
    // This length does not fit in 64 bits, and it must still give 413 rather than 400.
    QTest::newRow("angekündigt sehr groß")
        << QByteArrayList{formular, "Content-Length: 99999999999999999999999"} << QByteArray()
        << QByteArray() << 413;
    QTest::newRow("Länge keine Zahl")
        << QByteArrayList{formular, "Content-Length: 12x"} << QByteArray() << QByteArray() << 400;
    const QByteArray megabyte(1024 * 1024, 'a');
    // One small chunk goes with the head, then 1 MiB chunks are streamed until the server answers.
    QTest::newRow("stückweise zu groß") << QByteArrayList{formular, "Transfer-Encoding: chunked"}
                                        << Stueck("begriff=") << Stueck(megabyte) << 413;
    // With no length and no chunking, the body runs until the connection ends, and streaming
    // megabytes must reach the limit.
    QTest::newRow("ohne Längenangabe zu groß")
        << QByteArrayList{formular} << QByteArray("begriff=") << megabyte << 413;
}

void TestGrenzen::inhaltAbgelehnt() {
    QFETCH(QByteArrayList, zeilen);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, strom);
    QFETCH(int, status);
    const qint64 vorher = server.LetzteProtokollId();
    auto verbindung = Verbunden();
    QVERIFY(verbindung);
    // Valid credentials get past the login, so the status shown comes from the body check and the
    // log names customer 10001.
    zeilen << Anmeldung("10001", Testpasswort("10001"));

    QVERIFY(verbindung->Senden(Kopf("POST", artikelPfad, zeilen) + body));
    // Up to 3 times the limit; the answer has to come before.
    for (qint64 gesendet = 0; !strom.isEmpty() && gesendet < 3 * hoechstens;
         gesendet += strom.size()) {
        // Stops as soon as an answer is waiting or a send fails, which happens once the server has
        // closed.
        if (verbindung->Lesbar() || !verbindung->Senden(strom))
            break;
    }

    QCOMPARE(verbindung->Status(2000), status);
    QVERIFY(verbindung->Geschlossen(2000));
    const auto zeilenImProtokoll = server.Protokoll(vorher);
    QCOMPARE(zeilenImProtokoll.size(), 1);
    QCOMPARE(zeilenImProtokoll[0].Status, status);
    QCOMPARE(zeilenImProtokoll[0].Kunde, QStringLiteral("10001"));
    QVERIFY(zeilenImProtokoll[0].Felder.isEmpty());
}

// A save whose body stops half-way changes nothing: the script never sees the part.
void TestGrenzen::unvollstaendigerInhaltWirktNicht() {
    const QString db = server.Datenbank();
    const char* anzahl = "SELECT COUNT(*) FROM positionen WHERE projekt_id = ?";
    const QByteArray vorherAnzahl = Abfrage(db, anzahl, "5");
    // At least two positions, so a save holding the single position in `teil` would change the
    // count.
    QVERIFY(vorherAnzahl.toInt() > 1);
    const qint64 vorher = server.LetzteProtokollId();
    auto verbindung = Verbunden();
    QVERIFY(verbindung);
    const QByteArray teil = "id=5&benutzer=10001&typ1=0&text1=Rest";

    // Announces 100000 bytes but sends only the 36 bytes of `teil`, then ends the connection.
    QVERIFY(verbindung->Senden(
        Kopf("POST", positionenPfad,
             {formular, "Content-Length: 100000", Anmeldung("10001", Testpasswort("10001"))}) +
        teil));
    verbindung->Beenden();

    // The log line appears only after the server notices the end, so the test polls for up to 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(server.Protokoll(vorher).size(), 1, 5000);
    QCOMPARE(server.Protokoll(vorher)[0].Status, 400);
    QCOMPARE(Abfrage(db, anzahl, "5"), vorherAnzahl);
}

void TestGrenzen::feldgrenze_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("status");

    QTest::newRow("höchstens") << hoechsteFelder << 200;
    QTest::newRow("eines zu viel") << hoechsteFelder + 1 << 413;
}

void TestGrenzen::feldgrenze() {
    QFETCH(int, anzahl);
    QFETCH(int, status);

    const auto ergebnis = Senden(server, {"POST",
                                          artikelPfad,
                                          "10001",
                                          Testpasswort("10001"),
                                          Felder(anzahl),
                                          "application/x-www-form-urlencoded",
                                          {}});

    QCOMPARE(ergebnis.Status, status);
}

void TestGrenzen::protokollAuszug_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("geloggt");

    // 255 'a' plus 'b' is exactly 256 characters, so "kurz" is logged whole.
    const QString a255(255, 'a');
    QTest::newRow("kurz") << a255 + 'b' << a255 + 'b';
    // Of 255 + 100000 characters, the first 256 are kept and "…" is added.
    QTest::newRow("lang") << a255 + QString(100000, 'b') << a255 + "b…";
    // Each "ü" is 2 bytes in UTF-8: 255 + 2 = 257 exceeds 256, so the cut falls before the first
    // "ü".
    QTest::newRow("Umlaut an der Grenze") << a255 + "üüü" << a255 + "…";
}

// The log keeps at most 256 bytes of a value, never a part of a character.
void TestGrenzen::protokollAuszug() {
    QFETCH(QString, wert);
    QFETCH(QString, geloggt);
    const qint64 vorher = server.LetzteProtokollId();
    // The 300-character name shows that field names are cut like values: to 256 'n' plus "…".
    const QString name = QString(300, 'n');

    const auto ergebnis = Posten(server, artikelPfad, "10001", Testpasswort("10001"),
                                 {{"feld", "Artikelnummer"}, {"begriff", wert}, {name, "1"}});

    QCOMPARE(ergebnis.Status, 200);
    const auto zeilen = server.Protokoll(vorher);
    QCOMPARE(zeilen.size(), 1);
    // The log keeps the fields in sent order: index 1 is begriff and index 2 is the long name.
    QCOMPARE(zeilen[0].Felder.size(), 3);
    QCOMPARE(zeilen[0].Felder[1].second, geloggt);
    QCOMPARE(zeilen[0].Felder[2].first, QString(256, 'n') + "…");
}

// Eight clients each hold a request head half-sent; a ninth logs in as if they were not
// there.
void TestGrenzen::langsameKlientenHaltenNiemandenAuf() {
    std::vector<std::unique_ptr<TRohverbindung>> langsam;
    for (int i = 0; i < 8; ++i) {
        langsam.push_back(Verbunden());
        QVERIFY(langsam.back());
        // A request line with no line end, so each connection waits in the middle of its head.
        QVERIFY(langsam.back()->Senden("GET /programm/"));
    }
    // Time for the server to accept all eight before the timed login begins.
    QThread::msleep(200);

    QVERIFY(AngemeldetIn(1000));
    // Each slow connection must still be open after the login, so a send on it succeeds.
    for (const auto& verbindung : langsam)
        QVERIFY(verbindung->Senden("f"));
}

// Fifty connections that never begin TLS hold off nobody.
void TestGrenzen::halboffeneVerbindungenHaltenNiemandenAuf() {
    std::vector<std::unique_ptr<TRohverbindung>> halboffen;
    for (int i = 0; i < 50; ++i) {
        halboffen.push_back(std::make_unique<TRohverbindung>());
        // TCP only: no ClientHello is ever sent on these.
        QVERIFY(halboffen.back()->Verbinden(server.Port()));
    }
    QThread::msleep(200);

    QVERIFY(AngemeldetIn(1000));
}

// A handshake and a request head are closed when they are not done 5 s after they began,
// however steadily their bytes trickle in: in the request line as in the header lines.
void TestGrenzen::fristen() {
    struct TLangsam {
        std::unique_ptr<TRohverbindung> Verbindung;
        QByteArray Rest; // sent one byte at a time
        qint64 Zu = 0;   // milliseconds until the server closed it
    };
    const QByteArray anfrage = Kopf("GET", loginPfad, {Anmeldung("10001", Testpasswort("10001"))});
    // Offset just past the first CRLF: left(zeile) is the request line and mid(zeile) holds the
    // header lines.
    const qsizetype zeile = anfrage.indexOf("\r\n") + 2;
    std::vector<TLangsam> langsam;
    // Three slow cases: a raw ClientHello before any handshake, a whole request after the
    // handshake, and the header lines after the request line was sent at once.
    langsam.push_back({std::make_unique<TRohverbindung>(), TRohverbindung::ClientHello()});
    QVERIFY(langsam.back().Verbindung->Verbinden(server.Port()));
    // At one byte per 250 ms, more than 100 bytes take over 25 s, so the handshake cannot finish
    // within the 5 s window.
    QVERIFY(langsam.back().Rest.size() > 100);
    langsam.push_back({Verbunden(), anfrage});
    QVERIFY(langsam.back().Verbindung);
    auto kopfzeilen = Verbunden();
    QVERIFY(kopfzeilen && kopfzeilen->Senden(anfrage.left(zeile)));
    langsam.push_back({std::move(kopfzeilen), anfrage.mid(zeile)});

    QElapsedTimer uhr;
    uhr.start();
    // Each round sends byte i of every open connection, then sleeps 250 ms, until all are closed
    // or 9 s have passed.
    for (int i = 0; uhr.elapsed() < 9000; ++i) {
        bool offen = false;
        for (auto& l : langsam) {
            // Zu stays 0 while a connection is open, and the first answer or failed send records
            // the time it closed.
            if (l.Zu == 0 && (l.Verbindung->Lesbar() || !l.Verbindung->Senden(l.Rest.mid(i, 1))))
                l.Zu = uhr.elapsed();
            offen = offen || l.Zu == 0;
        }
        if (!offen)
            break;
        QThread::msleep(250);
    }

    for (const auto& l : langsam) {
        // A 5 s deadline counted from the start should close each one between 4 s and 7 s; the
        // printed value shows any miss.
        QVERIFY2(l.Zu > 4000 && l.Zu < 7000, qPrintable(QString::number(l.Zu)));
        QVERIFY(l.Verbindung->Geschlossen(1000));
    }
}

// One address busy with as many requests as it may have: a further connection of it is
// refused at once, another address is served at once.
void TestGrenzen::grenzeJeAdresse() {
    const QByteArray warten =
        Kopf("GET", "/test/warten.php", {Anmeldung("10001", Testpasswort("10001"))});
    std::vector<std::unique_ptr<TRohverbindung>> belegt;
    for (int i = 0; i < proAdresse; ++i) {
        belegt.push_back(Verbunden("127.0.0.4"));
        QVERIFY(belegt.back());
        QVERIFY(belegt.back()->Senden(warten));
    }
    // Time for the server to take up their heads: then all of them are busy.
    QThread::msleep(1000);

    TRohverbindung weitere;
    QVERIFY(weitere.Verbinden(server.Port(), "127.0.0.4"));
    // The 33rd connection from the same address is closed within 1 s, with no handshake or answer.
    QVERIFY(weitere.Geschlossen(1000));
    auto andere = Verbunden("127.0.0.5");
    QVERIFY(andere);
    QVERIFY(andere->Senden(Kopf("GET", loginPfad, {Anmeldung("10001", Testpasswort("10001"))})));
    QCOMPARE(andere->Status(1000), 200);
    for (const auto& verbindung : belegt)
        QCOMPARE(verbindung->Status(5000), 404);
}

// When an address has all its connections, the oldest idle one of them makes room.
void TestGrenzen::wartendeWerdenVerdraengt() {
    std::vector<std::unique_ptr<TRohverbindung>> offen;
    for (int i = 0; i < proAdresse; ++i) {
        offen.push_back(Verbunden("127.0.0.6"));
        QVERIFY(offen.back());
    }

    // The 33rd from the same address must succeed, by pushing out the oldest idle one.
    auto neue = Verbunden("127.0.0.6");

    QVERIFY(neue);
    QVERIFY(offen.front()->Geschlossen(1000));
    // Only the first connection is closed, and the others have nothing to read.
    for (std::size_t i = 1; i < offen.size(); ++i)
        QVERIFY(!offen[i]->Lesbar());
    // The new connection is fully usable: a login over it gives 200.
    QVERIFY(neue->Senden(Kopf("GET", loginPfad, {Anmeldung("10001", Testpasswort("10001"))})));
    QCOMPARE(neue->Status(1000), 200);
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestGrenzen)
#include "test_grenzen.moc"
