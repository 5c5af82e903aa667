/*
 * Tests the HTTPS client, its field list and address encodings, and the file download against
 * local TLS servers. initTestCase runs a script that writes certificates into a temporary
 * directory, makes the client trust the generated CA through SSL_CERT_FILE, clears the proxy
 * variables, then starts one shared TTestServer whose routes RoutenAnlegen registers. Tests that
 * count requests first call Vergessen on that server, since its record is shared by every test.
 * Some tests build their own pieces: a TTestServer with other certificates or TLS limits, a
 * TLauscher that shows whether any connection was attempted, or a plain httplib server acting as a
 * proxy. Failures arrive as EUebertragungsFehler, and the tests compare its German message exactly
 * or by prefix.
 */
#include "platform/FeldListe.h"
#include "platform/Herunterladen.h"
#include "platform/HttpClient.h"
#include "platform/UrlKodierung.h"

#include "https/TestServer.h"

#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace {

// A plain TCP port on the loopback address that accepts nothing: shows whether a client
// tried to connect. Closed, it gives a port that refuses connections.
class TLauscher {
public:
    // Binding to port 0 lets the kernel choose a free loopback port, which getsockname then reads
    // back into adresse. If socket, bind, listen or getsockname fails, port stays 0, so callers
    // check Port() > 0 before relying on it.
    TLauscher() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // laenge is both input and output: bind reads it, getsockname may overwrite it with the
        // real address length.
        socklen_t laenge = sizeof adresse;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse), laenge) == 0 &&
            ::listen(fd, 8) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge) == 0)
            port = ntohs(adresse.sin_port);
    }
    // The socket is closed here unless Schliessen already did it; fd is then -1 and nothing is
    // closed twice.
    ~TLauscher() { Schliessen(); }
    TLauscher(const TLauscher&) = delete;
    TLauscher& operator=(const TLauscher&) = delete;

    int Port() const { return port; }
    // A listening socket turns readable when a connection waits in its accept queue, and nothing
    // here ever accepts. With a time-out of 0, poll returns at once, so a result above 0 means
    // some client has connected. After Schliessen fd is -1; poll ignores a negative descriptor, so
    // HatAnrufer is then false.
    bool HatAnrufer() const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    // Port keeps its number after closing, so a closed TLauscher names a loopback port that
    // nothing listens on and that refuses connections.
    void Schliessen() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

private:
    int fd = -1;
    int port = 0;
};

// Reads the list as name, value, name, value and calls Setzen in that order, so later pairs act on
// earlier ones exactly as the field list rules decide. The loop needs i + 1 < size, so a trailing
// name without a value is dropped: {"a", "1", "b"} sets only "a".
TFeldListe Felder(const QStringList& paare) {
    TFeldListe felder;
    for (qsizetype i = 0; i + 1 < paare.size(); i += 2)
        felder.Setzen(paare.at(i), paare.at(i + 1));
    return felder;
}

// httplib hands over std::string; fromStdString reads the bytes as UTF-8, which is what the
// decoded paths and parameters with umlauts need for QCOMPARE.
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The sockets this process holds apart from those of the test server on `serverPort` (its
// listening and accepted ones), as /proc shows them: "socket:[inode]".
QStringList EigeneSockets(int serverPort) {
    QStringList liste;
    // /proc/self/fd holds one entry per open descriptor of this process, so the check works only
    // on Linux.
    DIR* ordner = ::opendir("/proc/self/fd");
    if (!ordner)
        return liste;
    // The entries "." and ".." fail toInt and are skipped, as is the descriptor of the open
    // directory itself; fstat then keeps only sockets.
    while (const dirent* eintrag = ::readdir(ordner)) {
        bool zahl = false;
        const int fd = QByteArray(eintrag->d_name).toInt(&zahl);
        struct stat info {};
        if (!zahl || fd == ::dirfd(ordner) || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        sockaddr_in adresse{};
        socklen_t laenge = sizeof adresse;
        // The server's listening socket and each socket it accepted all carry the server's port as
        // their local IPv4 port, so skipping that port leaves only the sockets on the client's
        // side.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge) == 0 &&
            adresse.sin_family == AF_INET && ntohs(adresse.sin_port) == serverPort)
            continue;
        // This is the text readlink prints for a socket descriptor under /proc, so nichtsVererbt
        // can look for these strings in a child's listing.
        liste << QStringLiteral("socket:[%1]").arg(info.st_ino);
    }
    ::closedir(ordner);
    return liste;
}

// initTestCase removes all eight so the client connects directly whatever the environment holds.
// proxy() sets only the first six, leaving the two exception lists unset.
const QStringList ProxyVariablen = {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY",
                                    "ALL_PROXY",   "all_proxy",   "no_proxy",   "NO_PROXY"};

} // namespace

// QtTest runs the private slots in the order they are declared, and each slot with a _data twin
// once per row of that twin. The shared server lives from initTestCase to cleanupTestCase.
class TestHttps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void feldListe_data();
    void feldListe();
    void formKodierung_data();
    void formKodierung();
    void adresseKodieren_data();
    void adresseKodieren();
    void kodierteAdresseAmServer();

    void vertrauterServer();
    void zertifikat_data();
    void zertifikat();
    void tlsVersion_data();
    void tlsVersion();
    void status_data();
    void status();
    void weiterleitung_data();
    void weiterleitung();
    void weiterleitungsSchleife();
    void zeichensatz_data();
    void zeichensatz();
    void abgelehnteAdresse_data();
    void abgelehnteAdresse();
    void transportFehler_data();
    void transportFehler();
    void langsamAberEcht_data();
    void langsamAberEcht();
    void nichtsVererbt();
    void proxy();
    void proxyLehntAb();
    void fortschritt_data();
    void fortschritt();
    void ausnahmeImHandler();
    void beschaeftigt();
    void verbindungSchliessen();
    void antwortGrenze_data();
    void antwortGrenze();
    void dateiHerunterladen_data();
    void dateiHerunterladen();

private:
    // Gives the path of a file the certificate script wrote, such as "ca.pem", "server.pem" or
    // "server.key".
    QString Zertifikat(const QString& name) const { return zertifikate.filePath(name); }
    void RoutenAnlegen();

    // Lives as long as the test object, so the certificate files stay readable for every test and
    // for the servers the tests build themselves.
    QTemporaryDir zertifikate;
    // Built only in initTestCase, after the script has written the certificates, because the
    // SSLServer constructor reads the certificate and key files.
    std::unique_ptr<TTestServer> server;
};

void TestHttps::initTestCase() {
    QVERIFY(zertifikate.isValid());
    QProcess skript;
    // KT_CERT_SCRIPT is a path the build supplies; the script gets the temporary directory as its
    // only argument and must finish within 60 s with exit code 0.
    skript.start(QStringLiteral("bash"), {QStringLiteral(KT_CERT_SCRIPT), zertifikate.path()});
    QVERIFY(skript.waitForFinished(60000));
    QCOMPARE(skript.exitCode(), 0);
    // Points the TLS library's default trust file at the generated CA, which the "von der CA" row
    // needs; SSL_CERT_DIR is removed so no directory override from the environment applies.
    qputenv("SSL_CERT_FILE", Zertifikat("ca.pem").toLocal8Bit());
    qunsetenv("SSL_CERT_DIR");
    for (const QString& name : ProxyVariablen)
        qunsetenv(name.toLatin1().constData());

    // Routes are registered before Starten, since serving begins on another thread as soon as
    // Starten succeeds.
    server = std::make_unique<TTestServer>(Zertifikat("server.pem"), Zertifikat("server.key"));
    RoutenAnlegen();
    QVERIFY(server->Starten());
}

// Resetting runs the TTestServer destructor: handlers stalled in Stocken or Warten are released,
// the server stops and its thread is joined.
void TestHttps::cleanupTestCase() {
    server.reset();
}

// The handlers capture a raw pointer to the TTestServer; the server owns the handlers and stops
// before it is destroyed, so the pointer outlives every call.
void TestHttps::RoutenAnlegen() {
    auto& s = server->Server();
    TTestServer* t = server.get();
    // Records the request and answers "OK"; the redirect and status tests count calls to it to see
    // whether a Location was followed.
    const auto echo = [t](const httplib::Request& req, httplib::Response& res) {
        t->Merken(req);
        res.set_content("OK", "text/plain");
    };
    s.Get("/echo", echo);
    s.Post("/echo", echo);
    // A regular expression: every GET path starting with "/ordner" lands here, including the
    // decoded path "/ordner mit blank/ä€.txt".
    s.Get("/ordner.*", echo);
    s.Get(R"(/status/(\d+))", [t](const httplib::Request& req, httplib::Response& res) {
        t->Merken(req);
        res.status = std::stoi(req.matches[1]);
        if (res.status / 100 == 3)
            res.set_header("Location", (t->Basis() + "/echo").toStdString());
        res.set_content("Seite", "text/plain");
    });
    // A redirect with the status "s" (default 302) to "nach" as it stands.
    s.Get("/umleitung", [t](const httplib::Request& req, httplib::Response& res) {
        t->Merken(req);
        // httplib decodes the query, so "nach" arrives as the test wrote it before
        // percent-encoding and becomes the Location exactly, relative or absolute.
        res.status = req.has_param("s") ? std::stoi(req.get_param_value("s")) : 302;
        res.set_header("Location", req.get_param_value("nach"));
        res.set_content("weiter", "text/plain");
    });
    // The POST variant has no default and reads "s" from the query; the tests always pass it.
    s.Post("/umleitung", [t](const httplib::Request& req, httplib::Response& res) {
        t->Merken(req);
        res.status = std::stoi(req.get_param_value("s"));
        res.set_header("Location", req.get_param_value("nach"));
    });
    // The relative Location points back to itself, so a client that follows redirects never
    // reaches an end on its own.
    s.Get("/schleife", [t](const httplib::Request& req, httplib::Response& res) {
        t->Merken(req);
        res.status = 302;
        res.set_header("Location", "/schleife");
    });
    // Answers the bytes given in hex as "body" with "ct" as Content-Type.
    s.Get("/text", [](const httplib::Request& req, httplib::Response& res) {
        res.body = QByteArray::fromHex(QByteArray::fromStdString(req.get_param_value("body")))
                       .toStdString();
        res.set_header("Content-Type", req.get_param_value("ct"));
    });
    // 300,000 bytes sent with a Content-Length; the progress, bound and download tests rely on
    // that exact size.
    s.Get("/gross", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300000, 'x'), "application/octet-stream");
    });
    // The provider is called with the count of bytes written so far: offsets 0 through 40000 each
    // write 10,000 bytes, and at 50000 the body ends, so 50,000 bytes arrive without a
    // Content-Length.
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= 50000)
                                                 sink.done();
                                             else
                                                 sink.write(std::string(10000, 'y').data(), 10000);
                                             return true;
                                         });
    });
    // Stalls before any header is sent, so only the client's read time-out ends the wait; Stocken
    // returns at teardown or after 10 s.
    s.Get("/stockt-kopf", [t](const httplib::Request&, httplib::Response& res) {
        t->Stocken();
        res.set_content("spät", "text/plain");
    });
    // The first call sends 1,000 bytes; the next one stalls and then returns false, which ends the
    // connection without finishing the chunked body. fortschritt expects 1,000 as the last
    // progress value for this route.
    s.Get("/stockt-body", [t](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [t](size_t offset, httplib::DataSink& sink) {
            if (offset == 0)
                return sink.write(std::string(1000, 'a').data(), 1000);
            t->Stocken();
            return false;
        });
    });
    // Trickles: 40 bytes, one every 250 ms, each pause far below the client's read time-out.
    s.Get("/troepfelt", [t](const httplib::Request&, httplib::Response& res) {
        // Each call sends one byte after a 250 ms pause: 40 calls, about 10 s. When Warten reports
        // teardown, the write is skipped and false ends the stream.
        res.set_chunked_content_provider("text/plain", [t](size_t offset, httplib::DataSink& sink) {
            if (offset >= 40) {
                sink.done();
                return true;
            }
            return t->Warten(std::chrono::milliseconds(250)) && sink.write("t", 1);
        });
    });
    // Slow: "denken" ms before the answer, then "bloecke" blocks of "groesse" bytes (100
    // unless given), the first at once, then one every "pause" ms (50 unless given; so 2000
    // bytes a second).
    s.Get("/langsam", [t](const httplib::Request& req, httplib::Response& res) {
        // "denken" and "bloecke" are required; std::stoi and std::stoul throw when they are
        // missing or not numbers.
        const int denken = std::stoi(req.get_param_value("denken"));
        const size_t bloecke = std::stoul(req.get_param_value("bloecke"));
        const size_t groesse =
            req.has_param("groesse") ? std::stoul(req.get_param_value("groesse")) : 100;
        const int pause = req.has_param("pause") ? std::stoi(req.get_param_value("pause")) : 50;
        // Warten returns false only when the server is torn down; the handler then returns without
        // setting any content.
        if (!t->Warten(std::chrono::milliseconds(denken)))
            return;
        res.set_chunked_content_provider(
            "text/plain", [t, bloecke, groesse, pause](size_t offset, httplib::DataSink& sink) {
                // offset counts the bytes already sent. Example: bloecke=4, groesse=1000 writes at
                // offsets 0, 1000, 2000 and 3000 and ends at 4000.
                if (offset >= bloecke * groesse) {
                    sink.done();
                    return true;
                }
                // The first block goes out without a pause; the && skips the write when Warten
                // reports teardown, and false then ends the stream.
                return (offset == 0 || t->Warten(std::chrono::milliseconds(pause))) &&
                       sink.write(std::string(groesse, 'l').data(), groesse);
            });
    });
    // Announces 2 GB and sends a little of it before the connection ends.
    s.Get("/riesig", [](const httplib::Request&, httplib::Response& res) {
        // size_t(2) << 30 is 2,147,483,648 bytes, the announced Content-Length. Calls at 0 through
        // 90000 each write 10,000 bytes, so 100,000 bytes arrive before false ends the connection.
        res.set_content_provider(
            size_t(2) << 30, "application/pdf", [](size_t bisher, size_t, httplib::DataSink& sink) {
                return bisher < 100000 && sink.write(std::string(10000, 'r').data(), 10000);
            });
    });
    // 20,000 bytes of the 50,000 it announces, then the connection ends.
    s.Get("/abbruch", [](const httplib::Request&, httplib::Response& res) {
        // Calls at 0 and 10000 write; at 20000 the provider returns false, which matches the
        // "20000 von 50000 Bytes" that transportFehler expects.
        res.set_content_provider(
            50000, "application/pdf", [](size_t bisher, size_t, httplib::DataSink& sink) {
                return bisher < 20000 && sink.write(std::string(10000, 'a').data(), 10000);
            });
    });
    // A single header line of 130,000 bytes; transportFehler expects the client to refuse it as an
    // over-long line.
    s.Get("/langkopf", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Lang", std::string(130000, 'l'));
        res.set_content("OK", "text/plain");
    });
}

// ---------------------------------------------------------------- field list and encodings

void TestHttps::feldListe_data() {
    // Each row gives pairs to set and the expected Zeilen() as "name=value" in order.
    QTest::addColumn<QStringList>("setzen");
    QTest::addColumn<QStringList>("zeilen");

    // A later value for a name replaces the old one where it stands instead of adding a second
    // entry.
    QTest::newRow("neuer Wert am alten Platz")
        << QStringList{"a", "1", "b", "2", "a", "3"} << QStringList{"a=3", "b=2"};
    // Names compare without regard to case; the entry keeps the spelling of the first Setzen and
    // takes the new value.
    QTest::newRow("Namen ohne Rücksicht auf Groß/klein")
        << QStringList{"Benutzer", "1", "BENUTZER", "2"} << QStringList{"Benutzer=2"};
    QTest::newRow("leerer Wert entfernt")
        << QStringList{"a", "1", "b", "2", "A", ""} << QStringList{"b=2"};
    QTest::newRow("leerer Wert legt nichts an") << QStringList{"a", ""} << QStringList{};
    // After an empty value removes "a", setting it again appends it behind "b".
    QTest::newRow("nach Entfernen wieder hinten")
        << QStringList{"a", "1", "b", "2", "a", "", "a", "4"} << QStringList{"b=2", "a=4"};
    QTest::newRow("Wert mit Gleichheitszeichen") << QStringList{"a", "x=y"} << QStringList{"a=x=y"};
}

// Checks that Zeilen, Count, Name and Wert agree for every row.
void TestHttps::feldListe() {
    QFETCH(QStringList, setzen);
    QFETCH(QStringList, zeilen);

    const TFeldListe felder = Felder(setzen);
    QCOMPARE(felder.Zeilen(), zeilen);
    QCOMPARE(felder.Count(), zeilen.size());
    for (int i = 0; i < felder.Count(); ++i) {
        QCOMPARE(felder.Name(i) + "=" + felder.Wert(i), zeilen.at(i));
        // Looking up the upper-case form of each name must give the same value, which shows that
        // Wert ignores case.
        QCOMPARE(felder.Wert(felder.Name(i).toUpper()), felder.Wert(i));
    }
    // An unknown name gives a null QString, with no exception.
    QCOMPARE(felder.Wert(QStringLiteral("fehlt")), QString());
}

// Expected bodies: blanks become "+", other characters are percent-encoded as UTF-8, and only
// letters, digits and "*-._" stay as they are; "~" is encoded too. Pairs keep the order of first
// setting, empty values are left out, and an empty list gives an empty body.
void TestHttps::formKodierung_data() {
    QTest::addColumn<QStringList>("setzen");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("Blanks, & und €")
        << QStringList{"text", "A & B €"} << QByteArray("text=A+%26+B+%E2%82%AC");
    QTest::newRow("Gleichheitszeichen") << QStringList{"a", "x=y&z"} << QByteArray("a=x%3Dy%26z");
    QTest::newRow("Umlaute") << QStringList{"ort", "Köln Süß"}
                             << QByteArray("ort=K%C3%B6ln+S%C3%BC%C3%9F");
    QTest::newRow("bleibt unverändert")
        << QStringList{"k", "AZaz09*-._"} << QByteArray("k=AZaz09*-._");
    QTest::newRow("Tilde und andere werden kodiert")
        << QStringList{"t", "~+/%?"} << QByteArray("t=%7E%2B%2F%25%3F");
    QTest::newRow("Name wird kodiert")
        << QStringList{"feld name", "1"} << QByteArray("feld+name=1");
    QTest::newRow("eine Zeile") << QStringList{"benutzer", "4711"} << QByteArray("benutzer=4711");
    // "B" updates "b" in place, so "b=3" stays second although it was set last.
    QTest::newRow("Reihenfolge des ersten Setzens")
        << QStringList{"benutzer", "4711", "b", "2", "a", "1", "B", "3"}
        << QByteArray("benutzer=4711&b=3&a=1");
    QTest::newRow("leerer Wert fehlt ganz")
        << QStringList{"a", "1", "b", "", "c", "3"} << QByteArray("a=1&c=3");
    QTest::newRow("leere Liste") << QStringList{} << QByteArray();
}

// Posts through the client and compares the raw body the server received, so the encoding is
// checked byte for byte.
void TestHttps::formKodierung() {
    QFETCH(QStringList, setzen);
    QFETCH(QByteArray, body);

    server->Vergessen();
    THttpClient client;
    QCOMPARE(client.Post(server->Basis() + "/echo", Felder(setzen)).Body, QByteArray("OK"));
    const auto anfragen = server->Anfragen();
    QCOMPARE(anfragen.size(), size_t(1));
    const auto& anfrage = anfragen.front();
    QCOMPARE(Text(anfrage.method), QStringLiteral("POST"));
    QCOMPARE(QByteArray::fromStdString(anfrage.body), body);
    QCOMPARE(Text(anfrage.Kopf("Content-Type")),
             QStringLiteral("application/x-www-form-urlencoded"));
    // The client must send no "Expect" header with the POST.
    QVERIFY(!anfrage.HatKopf("Expect"));
}

// Path and query are percent-encoded as UTF-8 while "?", "&" and "=" keep the query's structure. A
// "%" is always encoded, so "%41" becomes "%2541" instead of being taken as already encoded. "#"
// is encoded as well, so it never starts a fragment, and the host is left as written.
void TestHttps::adresseKodieren_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("kodiert");

    QTest::newRow("Blank im Pfad") << "https://h.example/a b/c.php"
                                   << "https://h.example/a%20b/c.php";
    QTest::newRow("Umlaut und Euro") << "https://h.example/ä€.txt"
                                     << "https://h.example/%C3%A4%E2%82%AC.txt";
    QTest::newRow("Port bleibt") << "https://127.0.0.1:4443/x y"
                                 << "https://127.0.0.1:4443/x%20y";
    QTest::newRow("Abfrage: ? & = bleiben") << "https://h/s.php?a=1&b=x y&c=ü"
                                            << "https://h/s.php?a=1&b=x%20y&c=%C3%BC";
    QTest::newRow("doppelter Schrägstrich") << "https://h//programm/x.php"
                                            << "https://h//programm/x.php";
    QTest::newRow("Prozent wird kodiert") << "https://h/x?w=50%&v=%41"
                                          << "https://h/x?w=50%25&v=%2541";
    QTest::newRow("weitere Zeichen") << "https://h/a+b#c;d:e,f"
                                     << "https://h/a%2Bb%23c%3Bd%3Ae%2Cf";
    QTest::newRow("unreservierte bleiben") << "https://h/~a-b_c.d/X9"
                                           << "https://h/~a-b_c.d/X9";
    QTest::newRow("ohne Pfad") << "https://h.example:8443"
                               << "https://h.example:8443";
    QTest::newRow("Abfrage ohne Pfad") << "https://h?a=b c"
                                       << "https://h?a=b%20c";
    QTest::newRow("Host bleibt wie geschrieben") << "https://bäcker.example/ä"
                                                 << "https://bäcker.example/%C3%A4";
}

void TestHttps::adresseKodieren() {
    QFETCH(QString, adresse);
    QFETCH(QString, kodiert);
    QCOMPARE(AdresseKodieren(adresse), kodiert);
}

// A round trip: httplib decodes what AdresseKodieren encoded, so the server must see the original
// path and parameter values. The "/ordner.*" route catches the path.
void TestHttps::kodierteAdresseAmServer() {
    server->Vergessen();
    THttpClient client;
    client.Get(AdresseKodieren(server->Basis() + "/ordner mit blank/ä€.txt?name=a b&ort=Köln"));
    const auto anfragen = server->Anfragen();
    QCOMPARE(anfragen.size(), size_t(1));
    QCOMPARE(Text(anfragen.front().path), QStringLiteral("/ordner mit blank/ä€.txt"));
    QCOMPARE(Text(anfragen.front().params.find("name")->second), QStringLiteral("a b"));
    QCOMPARE(Text(anfragen.front().params.find("ort")->second), QStringLiteral("Köln"));
}

// ---------------------------------------------------------------- transfers

void TestHttps::vertrauterServer() {
    // The first request goes out before SetBasicAuth and must carry no Authorization header; the
    // second must carry "Basic " and the Base64 of "user:password" in UTF-8. The password itself
    // holds a colon and an umlaut.
    server->Vergessen();
    THttpClient client;
    client.Get(server->Basis() + "/echo");
    client.SetBasicAuth(QStringLiteral("K4711"), QStringLiteral("geheim: ä"));
    const THttpAntwort antwort = client.Get(server->Basis() + "/echo");
    QCOMPARE(antwort.Status, 200);
    QCOMPARE(antwort.Body, QByteArray("OK"));
    QCOMPARE(antwort.Text(), QStringLiteral("OK"));

    const auto anfragen = server->Anfragen();
    QCOMPARE(anfragen.size(), size_t(2));
    QVERIFY(!anfragen.at(0).HatKopf("Authorization"));
    QCOMPARE(QByteArray::fromStdString(anfragen.at(1).Kopf("Authorization")),
             "Basic " + QStringLiteral("K4711:geheim: ä").toUtf8().toBase64());
    // The version, Accept and User-Agent headers are fixed values the client sends with every
    // request, with or without credentials.
    for (const auto& anfrage : anfragen) {
        QCOMPARE(Text(anfrage.version), QStringLiteral("HTTP/1.1"));
        QCOMPARE(Text(anfrage.Kopf("Accept")),
                 QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(Text(anfrage.Kopf("User-Agent")),
                 QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    }
}

// "name" picks a certificate pair the script wrote and "host" the address the server binds to.
// "grund" is the expected text after "Das Zertifikat von <basis>/ ".
void TestHttps::zertifikat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("gelingt");

    QTest::addColumn<QString>("grund"); // after "Das Zertifikat von <server> "

    QTest::newRow("von der CA") << "server"
                                << "127.0.0.1" << true << "";
    QTest::newRow("selbst signiert")
        << "fremd"
        << "127.0.0.1" << false << "stammt von keiner vertrauenswürdigen Stelle";
    QTest::newRow("abgelaufen") << "expired"
                                << "127.0.0.1" << false << "ist abgelaufen";
    QTest::newRow("falscher Name")
        << "server"
        << "127.0.0.2" << false << "gilt nicht für den Namen \"127.0.0.2\"";
}

// Each row starts its own server with the chosen certificate; it stops when tls goes out of scope.
void TestHttps::zertifikat() {
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(bool, gelingt);
    QFETCH(QString, grund);

    TTestServer tls(Zertifikat(name + ".pem"), Zertifikat(name + ".key"));
    tls.Server().Get("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        tls.Merken(req);
        res.set_content("OK", "text/plain");
    });
    if (!tls.Starten(host.toLatin1().constData()))
        QSKIP("cannot bind the test server to this address");
    THttpClient client;
    client.SetBasicAuth(QStringLiteral("K4711"), QStringLiteral("geheim"));
    try {
        // Success must go with gelingt; on failure the catch checks that no HTTP status exists and
        // that no request reached the handler, so the credentials were never sent over an
        // untrusted connection.
        QCOMPARE(client.Get(tls.Basis() + "/echo").Body, QByteArray("OK"));
        QVERIFY(gelingt);
    } catch (const EUebertragungsFehler& fehler) {
        QVERIFY2(!gelingt, qPrintable(fehler.Message));
        QCOMPARE(fehler.Status, 0);
        QVERIFY2(fehler.Message.startsWith("Das Zertifikat von " + tls.Basis() + "/ " + grund +
                                           "; es wurde keine Verbindung aufgebaut ("),
                 qPrintable(fehler.Message));
        QCOMPARE(tls.Anfragen().size(), size_t(0));
    }
}

// The server's lowest and highest TLS versions per row; only the row limited to TLS 1.2 is
// expected to connect.
void TestHttps::tlsVersion_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("gelingt");

    QTest::newRow("nur TLS 1.2") << TLS1_2_VERSION << TLS1_2_VERSION << true;
    QTest::newRow("höchstens TLS 1.1") << TLS1_VERSION << TLS1_1_VERSION << false;
    QTest::newRow("nur TLS 1.3") << TLS1_3_VERSION << TLS1_3_VERSION << false;
}

void TestHttps::tlsVersion() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, gelingt);

    TTestServer tls(Zertifikat("server.pem"), Zertifikat("server.key"));
    // Old protocol versions need the lowest security level on both sides.
    SSL_CTX_set_security_level(tls.Tls(), 0);
    // Both calls return 1 on success; they change the context before Starten, so every handshake
    // uses them.
    QVERIFY(SSL_CTX_set_cipher_list(tls.Tls(), "DEFAULT:@SECLEVEL=0") == 1);
    // The row's limits are applied to the server's context only; the client side stays as the
    // client sets it.
    QVERIFY(SSL_CTX_set_min_proto_version(tls.Tls(), minimum) == 1);
    QVERIFY(SSL_CTX_set_max_proto_version(tls.Tls(), maximum) == 1);
    tls.Server().Get("/echo", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("OK", "text/plain");
    });
    QVERIFY(tls.Starten());
    THttpClient client;
    try {
        QCOMPARE(client.Get(tls.Basis() + "/echo").Body, QByteArray("OK"));
        QVERIFY(gelingt);
    } catch (const EUebertragungsFehler& fehler) {
        QVERIFY2(!gelingt, qPrintable(fehler.Message));
        QVERIFY2(fehler.Message.startsWith("Die sichere Verbindung (TLS 1.2) zu " + tls.Basis() +
                                           "/ ließ sich nicht aufbauen: der Verbindungsaufbau "
                                           "(Handshake) ist gescheitert ("),
                 qPrintable(fehler.Message));
    }
}

// An empty message means the call must return normally. Without SetFolgeRedirects a 3xx is not
// followed and ends in an error naming the status and its reason phrase; for 401 the message adds
// a hint about the customer number and password.
void TestHttps::status_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("200") << 200 << QString();
    QTest::newRow("201") << 201 << QString();
    QTest::newRow("301 wird nicht verfolgt")
        << 301
        << "Der Server hat mit 301 auf eine andere Adresse verwiesen; Weiterleitungen werden "
           "nicht verfolgt (Moved Permanently).";
    QTest::newRow("302 wird nicht verfolgt")
        << 302
        << "Der Server hat mit 302 auf eine andere Adresse verwiesen; Weiterleitungen werden "
           "nicht verfolgt (Found).";
    QTest::newRow("401") << 401
                         << "Der Server hat mit dem Fehler 401 geantwortet (Unauthorized). "
                            "Kundennummer oder Passwort wurden nicht angenommen.";
    QTest::newRow("404") << 404 << "Der Server hat mit dem Fehler 404 geantwortet (Not Found).";
    QTest::newRow("500") << 500
                         << "Der Server hat mit dem Fehler 500 geantwortet (Internal Server "
                            "Error).";
}

// Either path is checked: a normal answer must carry the status and body "Seite"; an exception
// must carry the expected message and the same status.
void TestHttps::status() {
    QFETCH(int, status);
    QFETCH(QString, meldung);

    server->Vergessen();
    THttpClient client;
    const QString adresse = server->Basis() + "/status/" + QString::number(status);
    try {
        const THttpAntwort antwort = client.Get(adresse);
        QVERIFY(meldung.isEmpty());
        QCOMPARE(antwort.Status, status);
        QCOMPARE(antwort.Body, QByteArray("Seite"));
    } catch (const EUebertragungsFehler& fehler) {
        QCOMPARE(fehler.Message, meldung);
        QCOMPARE(fehler.Status, status);
    }
    // The Location that every 3xx names points to /echo, so a count of 0 shows that no redirect
    // was followed.
    QCOMPARE(server->AnzahlFuer("/echo"), 0);
}

// Followed redirects: only to the same https server, which then gets the credentials again;
// any other target is refused before a connection is made to it.
void TestHttps::weiterleitung_data() {
    // Every row goes through /umleitung, which answers with the given status and Location.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("nach"); // %1 = this server's port, %2 = a port that listens
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("methode"); // at the target; "" = refused

    QTest::newRow("derselbe Server, absolut")
        << 302 << "https://127.0.0.1:%1/echo" << false << "GET";
    QTest::newRow("relativ") << 301 << "/echo" << false << "GET";
    QTest::newRow("303 nach POST wird GET") << 303 << "/echo" << true << "GET";
    QTest::newRow("307 bleibt POST") << 307 << "/echo" << true << "POST";
    QTest::newRow("anderer Host-Name") << 302 << "https://localhost:%1/echo" << false << "";
    QTest::newRow("anderer Host ohne Schema") << 302 << "//localhost:%1/echo" << false << "";
    QTest::newRow("anderer Port") << 302 << "https://127.0.0.1:%2/echo" << false << "";
    QTest::newRow("http") << 302 << "http://127.0.0.1:%1/echo" << false << "";
    QTest::newRow("mit Benutzerangabe")
        << 302 << "https://fremd:pw@127.0.0.1:%1/echo" << false << "";
    QTest::newRow("POST zu anderem Port") << 307 << "https://127.0.0.1:%2/echo" << true << "";
}

void TestHttps::weiterleitung() {
    QFETCH(int, status);
    QFETCH(QString, nach);
    QFETCH(bool, post);
    QFETCH(QString, methode);

    // "%2" points to this listener, so an attempt to reach the other port is detected by
    // HatAnrufer.
    TLauscher anderer;
    QVERIFY(anderer.Port() > 0);
    // Fills the placeholders: "%1" with the shared server's port, "%2" with the listener's.
    nach.replace("%1", QString::number(server->Port()))
        .replace("%2", QString::number(anderer.Port()));
    server->Vergessen();
    THttpClient client;
    client.SetFolgeRedirects(true);
    client.SetBasicAuth(QStringLiteral("K4711"), QStringLiteral("geheim"));
    // The target is percent-encoded so its own ":", "/", "?" and "&" stay inside the "nach" value;
    // httplib decodes it again before the handler sets the Location.
    const QString adresse = server->Basis() + "/umleitung?s=" + QString::number(status) +
                            "&nach=" + QString::fromLatin1(QUrl::toPercentEncoding(nach));
    try {
        const THttpAntwort antwort =
            post ? client.Post(adresse, Felder({"a", "1"})) : client.Get(adresse);
        QVERIFY(!methode.isEmpty());
        QCOMPARE(antwort.Body, QByteArray("OK"));
    } catch (const EUebertragungsFehler& fehler) {
        QVERIFY2(methode.isEmpty(), qPrintable(fehler.Message));
        QVERIFY2(fehler.Message.startsWith("Die Weiterleitung von " + server->Basis() + "/ nach "),
                 qPrintable(fehler.Message));
        // The message must not reveal the password from a target with user information.
        QVERIFY2(!fehler.Message.contains("pw"), qPrintable(fehler.Message));
    }
    QVERIFY(!anderer.HatAnrufer());

    const auto anfragen = server->Anfragen();
    // A refused redirect leaves only the /umleitung request; a followed one adds the request to
    // /echo. Every recorded request must carry the same Authorization.
    QCOMPARE(anfragen.size(), size_t(methode.isEmpty() ? 1 : 2));
    const QByteArray anmeldung = "Basic " + QByteArray("K4711:geheim").toBase64();
    for (const auto& anfrage : anfragen)
        QCOMPARE(QByteArray::fromStdString(anfrage.Kopf("Authorization")), anmeldung);
    if (methode.isEmpty())
        return;
    const auto& ziel = anfragen.back();
    QCOMPARE(Text(ziel.path), QStringLiteral("/echo"));
    QCOMPARE(Text(ziel.method), methode);
    // Only with 307 is the form body "a=1" sent again; after 303 the target is fetched with GET
    // and an empty body.
    QCOMPARE(QByteArray::fromStdString(ziel.body), QByteArray(methode == "POST" ? "a=1" : ""));
    // The connection is kept across the redirect.
    QCOMPARE(ziel.remotePort, anfragen.front().remotePort);
}

// The /schleife route redirects to itself until the client gives up.
void TestHttps::weiterleitungsSchleife() {
    server->Vergessen();
    THttpClient client;
    client.SetFolgeRedirects(true);
    try {
        client.Get(server->Basis() + "/schleife");
        QFAIL("the loop was followed without end");
    } catch (const EUebertragungsFehler& fehler) {
        QCOMPARE(fehler.Message, "Zu viele Weiterleitungen bei " + server->Basis() + "/.");
    }
    // Six requests reach /schleife, the first one and five followed redirects, before the client
    // reports too many redirects.
    QCOMPARE(server->AnzahlFuer("/schleife"), 6);
    // After the error the client must no longer count as busy.
    QVERIFY(!client.Beschaeftigt());
}

// Each row gives the Content-Type, the raw bytes and the text Text() must return. A character the
// target code page lacks becomes "?", as "ő" does in the first row. Without a charset the bytes
// are read as in the windows-1252 row.
void TestHttps::zeichensatz_data() {
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("utf-8, Zeichen außerhalb der Codepage")
        << "text/plain; charset=utf-8" << QStringLiteral("€äö ő!").toUtf8()
        << QStringLiteral("€äö ?!");
    QTest::newRow("UTF-8 in Anführungszeichen")
        << "text/html; charset=\"UTF-8\"" << QStringLiteral("Grüße").toUtf8()
        << QStringLiteral("Grüße");
    QTest::newRow("windows-1252") << "text/plain; charset=windows-1252"
                                  << QByteArray("\x80\xe4\xf6\x84") << QStringLiteral("€äö„");
    QTest::newRow("iso-8859-1") << "text/plain;charset=ISO-8859-1" << QByteArray("\xe4\x80")
                                << QStringLiteral("ä?");
    QTest::newRow("us-ascii") << "text/plain; charset=us-ascii" << QByteArray("A\xe4")
                              << QStringLiteral("A?");
    QTest::newRow("ohne charset") << "text/plain" << QByteArray("\x80\xe4") << QStringLiteral("€ä");
}

// The raw body and the Content-Type header must arrive unchanged; only Text() decodes.
void TestHttps::zeichensatz() {
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    const QString adresse = server->Basis() + "/text?body=" + QString::fromLatin1(body.toHex()) +
                            "&ct=" + QString::fromLatin1(QUrl::toPercentEncoding(contentType));
    THttpClient client;
    const THttpAntwort antwort = client.Get(adresse);
    QCOMPARE(antwort.Body, body);
    QCOMPARE(QString::fromLatin1(antwort.ContentType), contentType);
    QCOMPARE(antwort.Text(), text);
}

// Every address is refused before any connection; "%1" is replaced by the port of a listener that
// detects attempts.
void TestHttps::abgelehnteAdresse_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("grund");

    const QString nurHttps = QStringLiteral("nur https-Adressen sind erlaubt.");
    QTest::newRow("http") << "http://127.0.0.1:%1/echo" << nurHttps;
    QTest::newRow("HTTP groß") << "HTTP://127.0.0.1:%1/echo" << nurHttps;
    QTest::newRow("ftp") << "ftp://127.0.0.1:%1/echo" << nurHttps;
    QTest::newRow("ohne Schema") << "127.0.0.1:%1/echo" << nurHttps;
    QTest::newRow("leer") << "" << nurHttps;
    // A raw blank is refused with libcurl's own wording, so such addresses must go through
    // AdresseKodieren first.
    QTest::newRow("Blank im Pfad") << "https://127.0.0.1:%1/a b.jpg"
                                   << "sie ist keine gültige Adresse (URL using bad/illegal "
                                      "format or missing URL).";
}

// The message, the missing status and the untouched listener show together that the address was
// refused before anything was sent.
void TestHttps::abgelehnteAdresse() {
    QFETCH(QString, adresse);
    QFETCH(QString, grund);

    TLauscher lauscher;
    QVERIFY(lauscher.Port() > 0);
    // Only addresses with "%1" take the port; the empty address stays empty.
    adresse = adresse.contains("%1") ? adresse.arg(lauscher.Port()) : adresse;
    THttpClient client;
    client.SetBasicAuth(QStringLiteral("K4711"), QStringLiteral("geheim"));
    try {
        client.Get(adresse);
        QFAIL("the address was accepted");
    } catch (const EUebertragungsFehler& fehler) {
        QCOMPARE(fehler.Message,
                 "Die Adresse \"" + adresse + "\" kann nicht gesendet werden: " + grund);
        QCOMPARE(fehler.Status, 0);
    }
    QVERIFY(!lauscher.HatAnrufer());
}

// An empty path means a closed port, "stumm" a listener that never answers, and "dns" a name that
// cannot resolve; other values are paths on the shared server. In the message "%1" stands for the
// base address with "/" and "%2" for the read time-out in ms.
void TestHttps::transportFehler_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<int>("leseMs");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("Port geschlossen")
        << "" << 1000 << "Keine Verbindung zu %1: die Verbindung wurde abgewiesen (";
    // A port that takes the connection but never answers the TLS greeting.
    QTest::newRow("kein TLS-Gruß")
        << "stumm" << 1000
        << "Zeitüberschreitung beim Verbindungsaufbau zu %1: nach 2000 ms stand noch keine "
           "Verbindung (";
    // The top-level name "invalid" is reserved and never resolves, so the lookup fails on every
    // host.
    QTest::newRow("Servername unbekannt")
        << "dns" << 1000
        << "Keine Verbindung zu %1: der Servername \"gibt-es-nicht.invalid\" "
           "lässt sich nicht auflösen (";
    QTest::newRow("Antwort abgeschnitten")
        << "/abbruch" << 1000
        << "Die Antwort von %1 kam nicht vollständig an: die Verbindung endete nach 20000 von "
           "50000 Bytes (";
    const QString zeit = "Zeitüberschreitung bei der Verbindung zu %1: seit %2 ms keine oder zu "
                         "wenige Daten.";
    QTest::newRow("stockt vor dem Kopf") << "/stockt-kopf" << 1000 << zeit;
    QTest::newRow("stockt im Body") << "/stockt-body" << 1000 << zeit;
    QTest::newRow("vier Bytes je Sekunde") << "/troepfelt" << 1000 << zeit;
    // 250 bytes a second, each pause well within the time-out: every span of 5 s brings 1000
    // bytes, below the 1280 of the lowest rate. libcurl's own limit, which averages over its
    // last seconds, lets this through.
    QTest::newRow("Schübe unter der Mindestrate")
        << "/langsam?denken=0&bloecke=4&groesse=1000&pause=4000" << 5000 << zeit;
    QTest::newRow("Kopfzeile zu lang")
        << "/langkopf" << 1000 << "Der Kopf der Antwort von %1 hat eine zu lange Zeile.";
}

// "%2" is filled in before "%1", because arg replaces the lowest-numbered placeholder left in the
// string.
void TestHttps::transportFehler() {
    QFETCH(QString, pfad);
    QFETCH(int, leseMs);
    QFETCH(QString, meldung);
    meldung.replace("%2", QString::number(leseMs));

    // A listener opened and closed at once gives a port that refuses connections; stumm stays
    // open, so TCP connects but no TLS answer comes, and the 2000 ms connection time-out ends the
    // wait.
    TLauscher geschlossen;
    geschlossen.Schliessen();
    TLauscher stumm;
    QString basis = server->Basis();
    if (pfad.isEmpty())
        basis = QStringLiteral("https://127.0.0.1:%1").arg(geschlossen.Port());
    else if (pfad == "stumm")
        basis = QStringLiteral("https://127.0.0.1:%1").arg(stumm.Port());
    else if (pfad == "dns")
        basis = QStringLiteral("https://gibt-es-nicht.invalid");
    // Rows that only pick another target request "/echo" there.
    if (!pfad.startsWith('/'))
        pfad = "/echo";
    THttpClient client;
    // 2000 ms to connect; the read time-out comes from the row, 5000 ms for the bursts row and
    // 1000 ms elsewhere.
    client.SetTimeouts(2000, leseMs);
    try {
        client.Get(basis + pfad);
        QFAIL("the transfer succeeded");
    } catch (const EUebertragungsFehler& fehler) {
        QVERIFY2(fehler.Message.startsWith(meldung.arg(basis + "/")), qPrintable(fehler.Message));
        // libcurl's own words in parentheses at the end, and nothing English before them.
        if (meldung.endsWith("(")) {
            QVERIFY2(fehler.Message.endsWith(")."), qPrintable(fehler.Message));
            // The text in parentheses must not be empty: the message must be longer than the
            // expected prefix and the closing ")." together.
            QVERIFY(fehler.Message.size() > meldung.arg(basis + "/").size() + 2);
        }
        QCOMPARE(fehler.Status, 0);
    }
    // Every failure must leave the client idle, so it can be used again.
    QVERIFY(!client.Beschaeftigt());
}

// The lowest rate spares a server that thinks before it answers, within the time-out, and a
// slow transfer that lasts longer than the time-out, also one that comes in bursts as long
// as every span of the time-out brings enough of it. The time that the client's own progress
// handler takes (the main program's lets windows run) is not the server's.
void TestHttps::langsamAberEcht_data() {
    // The columns feed the /langsam route; "handler" is how long the first progress call sleeps.
    QTest::addColumn<int>("denken");
    QTest::addColumn<int>("bloecke");
    QTest::addColumn<int>("groesse");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("handler"); // ms the handler takes for the first block

    // Rows with the client's 2000 ms read time-out: waiting 1200 or 1500 ms before the first byte
    // stays within it, and so do pauses of 250 or 1500 ms between blocks.
    QTest::newRow("denkt, dann alles auf einmal") << 1200 << 1 << 100 << 50 << 0;
    QTest::newRow("2000 Bytes je Sekunde über 3 s") << 0 << 60 << 100 << 50 << 0;
    QTest::newRow("denkt, dann langsam") << 500 << 60 << 100 << 50 << 0;
    QTest::newRow("400 Bytes je Sekunde über 3 s") << 0 << 12 << 100 << 250 << 0;
    QTest::newRow("denkt fast bis zum Zeitlimit, dann 400 Bytes je Sekunde")
        << 1500 << 12 << 100 << 250 << 0;
    QTest::newRow("1000 Bytes alle 1,5 s") << 0 << 4 << 1000 << 1500 << 0;
    // The first progress call sleeps 2500 ms, longer than the read time-out, yet the transfer must
    // still succeed.
    QTest::newRow("Handler länger als das Zeitlimit") << 0 << 20 << 100 << 50 << 2500;
}

void TestHttps::langsamAberEcht() {
    QFETCH(int, denken);
    QFETCH(int, bloecke);
    QFETCH(int, groesse);
    QFETCH(int, pause);
    QFETCH(int, handler);

    // 5000 ms to connect and 2000 ms read time-out for every row.
    THttpClient client;
    client.SetTimeouts(5000, 2000);
    bool erster = true;
    // std::exchange returns the old value and stores false, so only the first progress call
    // sleeps.
    client.OnWork = [&](qint64) {
        if (std::exchange(erster, false))
            QThread::msleep(static_cast<unsigned long>(handler));
    };
    const QString adresse = QStringLiteral("%1/langsam?denken=%2&bloecke=%3&groesse=%4&pause=%5")
                                .arg(server->Basis())
                                .arg(denken)
                                .arg(bloecke)
                                .arg(groesse)
                                .arg(pause);
    try {
        // The body must be exactly bloecke * groesse bytes of "l"; any error fails the row with
        // its message.
        QCOMPARE(client.Get(adresse).Body, QByteArray(bloecke * groesse, 'l'));
    } catch (const EUebertragungsFehler& fehler) {
        QFAIL(qPrintable(fehler.Message));
    }
}

// A program that this process starts holds neither the client's connection nor anything
// else the client opened.
void TestHttps::nichtsVererbt() {
    THttpClient client;
    // The snapshot before the request lets the later list keep only the sockets this request
    // opened.
    const QStringList vorher = EigeneSockets(server->Port());
    QCOMPARE(client.Get(server->Basis() + "/echo").Body, QByteArray("OK"));
    QStringList eigene = EigeneSockets(server->Port());
    for (const QString& alt : vorher)
        eigene.removeAll(alt);
    // The new socket is the connection the client keeps for the next request; without it the check
    // below would prove nothing.
    QVERIFY(!eigene.isEmpty()); // the connection stays open for the next request

    QProcess kind;
    // The child shell lists the targets of its own descriptors; $$ is the shell's process id. An
    // inherited socket would show the same "socket:[inode]" text.
    kind.start("/bin/sh", {"-c", "for f in /proc/$$/fd/*; do readlink \"$f\"; done"});
    QVERIFY(kind.waitForFinished(10000));
    const QStringList geerbt = QString::fromLocal8Bit(kind.readAllStandardOutput()).split('\n');
    for (const QString& socket : eigene)
        QVERIFY2(!geerbt.contains(socket), qPrintable(geerbt.join(' ')));
}

void TestHttps::proxy() {
    TLauscher tot;
    // A closed port serves as a proxy that refuses every connection.
    tot.Schliessen();
    const QByteArray totesZiel = "http://127.0.0.1:" + QByteArray::number(tot.Port());
    // The first six proxy variables point at the dead port; the two exception lists are left
    // unset.
    for (const QString& name : ProxyVariablen.mid(0, 6))
        qputenv(name.toLatin1().constData(), totesZiel);
    // The guard unsets every proxy variable when the test leaves, even after a failed check, so
    // later tests are not routed through the dead port.
    const auto aufraeumen = qScopeGuard([] {
        for (const QString& name : ProxyVariablen)
            qunsetenv(name.toLatin1().constData());
    });

    THttpClient client;
    // The first request succeeds although the environment names a proxy, so the client must not
    // take its proxy from the environment.
    QCOMPARE(client.Get(server->Basis() + "/echo").Body, QByteArray("OK"));
    // An explicit proxy is used: the request fails at the dead port, and the message names both
    // the target and the proxy.
    client.SetProxy(QStringLiteral("127.0.0.1"), tot.Port());
    try {
        client.Get(server->Basis() + "/echo");
        QFAIL("the proxy was not used");
    } catch (const EUebertragungsFehler& fehler) {
        const QString erwartet = QStringLiteral("Keine Verbindung zu %1/ (über den Proxy "
                                                "127.0.0.1:%2): die Verbindung wurde abgewiesen (")
                                     .arg(server->Basis())
                                     .arg(tot.Port());
        QVERIFY2(fehler.Message.startsWith(erwartet), qPrintable(fehler.Message));
    }
    // An empty host with port 0 removes the proxy, and the next request goes direct again.
    client.SetProxy(QString(), 0);
    QCOMPARE(client.Get(server->Basis() + "/echo").Body, QByteArray("OK"));
}

// A proxy that refuses the tunnel to the server: the message names the proxy and its answer.
void TestHttps::proxyLehntAb() {
    // No route is registered, so a request ends in the error handler, which answers 407 with a
    // body.
    httplib::Server proxy;
    proxy.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        res.status = 407;
        res.set_content("Anmeldung nötig", "text/plain");
    });
    const int port = proxy.bind_to_any_port("127.0.0.1");
    QVERIFY(port > 0);
    // The proxy serves on its own thread while the client blocks on this one.
    std::thread faden([&] { proxy.listen_after_bind(); });
    // Declared after proxy, the guard runs first when the test leaves: the server stops and the
    // thread is joined before proxy is destroyed.
    const auto stoppen = qScopeGuard([&] {
        proxy.stop();
        faden.join();
    });
    // qWaitFor polls for up to 5 s until the server accepts.
    QVERIFY(QTest::qWaitFor([&] { return proxy.is_running(); }, 5000));

    THttpClient client;
    client.SetProxy(QStringLiteral("127.0.0.1"), port);
    try {
        client.Get(server->Basis() + "/echo");
        QFAIL("the proxy let the request through");
    } catch (const EUebertragungsFehler& fehler) {
        const QString erwartet = QStringLiteral("Der Proxy 127.0.0.1:%1 hat die Verbindung zu %2/ "
                                                "mit dem Fehler ")
                                     .arg(port)
                                     .arg(server->Basis());
        QVERIFY2(fehler.Message.startsWith(erwartet), qPrintable(fehler.Message));
        // The message must state the refusal, with the proxy's own answer in parentheses.
        QVERIFY2(fehler.Message.contains(" abgelehnt ("), qPrintable(fehler.Message));
        // The 407 belongs to the proxy, so the error carries no HTTP status for the target.
        QCOMPARE(fehler.Status, 0);
    }
}

// "erwartet" is the value OnWorkBegin must get, the Content-Length or 0 when none is sent;
// "groesse" is both the body size and the last progress value.
void TestHttps::fortschritt_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<qint64>("erwartet");
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<bool>("gelingt");

    QTest::newRow("mit Content-Length") << "/gross" << qint64(300000) << qint64(300000) << true;
    QTest::newRow("chunked, ohne Größe") << "/chunked" << qint64(0) << qint64(50000) << true;
    // The transfer fails after 1,000 bytes, yet the progress calls must still end with 1000.
    QTest::newRow("Abbruch im Body") << "/stockt-body" << qint64(0) << qint64(1000) << false;
}

void TestHttps::fortschritt() {
    QFETCH(QString, pfad);
    QFETCH(qint64, erwartet);
    QFETCH(qint64, groesse);
    QFETCH(bool, gelingt);

    QStringList ereignisse;
    QList<qint64> staende;
    THttpClient client;
    // A read time-out of 1000 ms ends the /stockt-body transfer long before Stocken's 10 s.
    client.SetTimeouts(2000, 1000);
    client.OnWorkBegin = [&](qint64 n) { ereignisse << "Begin " + QString::number(n); };
    client.OnWork = [&](qint64 n) {
        ereignisse << QStringLiteral("Work");
        staende << n;
    };
    client.OnWorkEnd = [&] { ereignisse << QStringLiteral("End"); };
    try {
        QCOMPARE(client.Get(server->Basis() + pfad).Body.size(), groesse);
        QVERIFY(gelingt);
    } catch (const EUebertragungsFehler& fehler) {
        QVERIFY2(!gelingt, qPrintable(fehler.Message));
    }

    // The events must run Begin, then only Work calls, then End: the count of events is the count
    // of Work calls plus 2.
    QVERIFY(ereignisse.size() >= 3);
    QCOMPARE(ereignisse.first(), "Begin " + QString::number(erwartet));
    QCOMPARE(ereignisse.last(), QStringLiteral("End"));
    QCOMPARE(ereignisse.count(QStringLiteral("Work")), staende.size());
    QCOMPARE(ereignisse.size(), staende.size() + 2);
    // Progress values never go down and end at the full size; a successful transfer reports more
    // than one of them.
    QVERIFY(std::is_sorted(staende.begin(), staende.end()));
    QCOMPARE(staende.last(), groesse);
    if (gelingt)
        QVERIFY(staende.size() > 1);
}

// An exception thrown by the progress handler must reach the caller as it is.
void TestHttps::ausnahmeImHandler() {
    THttpClient client;
    bool ende = false;
    client.OnWork = [](qint64) { throw EFehler(QStringLiteral("abgebrochen")); };
    client.OnWorkEnd = [&] { ende = true; };
    // The transfer error is caught first, so a handler error turned into a transfer error fails
    // the test instead of passing as EFehler.
    try {
        client.Get(server->Basis() + "/gross");
        QFAIL("the transfer succeeded");
    } catch (const EUebertragungsFehler&) {
        QFAIL("the handler's exception was replaced");
    } catch (const EFehler& fehler) {
        QCOMPARE(fehler.Message, QStringLiteral("abgebrochen"));
    }
    // OnWorkEnd still runs and the client is idle afterwards; with the handler removed, the same
    // client works again.
    QVERIFY(ende);
    QVERIFY(!client.Beschaeftigt());
    client.OnWork = nullptr;
    QCOMPARE(client.Get(server->Basis() + "/echo").Body, QByteArray("OK"));
}

// From inside its own progress handler, the busy client must refuse a second request, while
// another client can still send one.
void TestHttps::beschaeftigt() {
    server->Vergessen();
    THttpClient client;
    THttpClient zweiter;
    QString abgewiesen;
    QByteArray vomZweiten;
    bool warBeschaeftigt = false;
    client.OnWork = [&](qint64) {
        // Only the first progress call does this work; later calls return at once because
        // vomZweiten is then filled.
        if (!vomZweiten.isEmpty())
            return;
        warBeschaeftigt = client.Beschaeftigt();
        try {
            client.Get(server->Basis() + "/echo");
        } catch (const EUebertragungsFehler& fehler) {
            abgewiesen = fehler.Message;
        }
        vomZweiten = zweiter.Get(server->Basis() + "/echo").Body;
    };
    QCOMPARE(client.Get(server->Basis() + "/gross").Body.size(), 300000);
    QVERIFY(warBeschaeftigt);
    QCOMPARE(abgewiesen, "Der HTTPS-Client ist noch beschäftigt; die Anfrage an " +
                             server->Basis() + "/ wurde nicht gesendet.");
    QCOMPARE(vomZweiten, QByteArray("OK"));
    // Exactly one /echo request reaches the server, the second client's, so the refused request
    // was never sent.
    QCOMPARE(server->AnzahlFuer("/echo"), 1);
    QVERIFY(!client.Beschaeftigt());
}

// The bound of an answer: one announced larger, or arriving larger, fails the transfer
// before it is taken in, in memory as for a download; exactly at the bound it passes. The
// client works on afterwards.
void TestHttps::antwortGrenze_data() {
    // "grenze" is the bound passed to the client; "datei" picks a download into a sink instead of
    // a body held in memory.
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<qint64>("grenze");
    QTest::addColumn<bool>("datei");
    QTest::addColumn<qint64>("groesse"); // -1: too large
    // The same four size cases run for both paths: exactly at the bound and one byte above it,
    // once with a Content-Length and once chunked.
    for (const bool datei : {false, true}) {
        const char* weg = datei ? "Download" : "Speicher";
        QTest::addRow("%s: angekündigt, genau die Grenze", weg)
            << "/gross" << qint64(300000) << datei << qint64(300000);
        QTest::addRow("%s: angekündigt, ein Byte zu groß", weg)
            << "/gross" << qint64(299999) << datei << qint64(-1);
        QTest::addRow("%s: stückweise, genau die Grenze", weg)
            << "/chunked" << qint64(50000) << datei << qint64(50000);
        QTest::addRow("%s: stückweise, ein Byte zu groß", weg)
            << "/chunked" << qint64(49999) << datei << qint64(-1);
    }
    // /riesig announces 2 GiB, above both built-in bounds, so the announcement alone must fail the
    // transfer.
    QTest::newRow("Speicher: 2 GB angekündigt, Grenze 64 MB")
        << "/riesig" << THttpClient::TextGrenze << false << qint64(-1);
    QTest::newRow("Download: 2 GB angekündigt, Grenze 1 GB")
        << "/riesig" << THttpClient::DateiGrenze << true << qint64(-1);
}

// Counts the bytes that actually arrived, so a failure can show that nothing beyond the bound was
// taken in.
void TestHttps::antwortGrenze() {
    QFETCH(QString, pfad);
    QFETCH(qint64, grenze);
    QFETCH(bool, datei);
    QFETCH(qint64, groesse);

    THttpClient client;
    client.SetTimeouts(5000, 5000);
    qint64 angekommen = 0;
    try {
        if (datei) {
            // The sink only counts bytes; Herunterladen leaves Body empty because the data goes to
            // the sink.
            const TAntwortZiel ziel = [&](const char*, qsizetype n) { angekommen += n; };
            QVERIFY(client.Herunterladen(server->Basis() + pfad, ziel, grenze).Body.isEmpty());
        } else {
            client.SetTextGrenze(grenze);
            angekommen = client.Get(server->Basis() + pfad).Body.size();
        }
        QCOMPARE(angekommen, groesse);
    } catch (const EAntwortZuGross& fehler) {
        QVERIFY2(groesse < 0, qPrintable(fehler.Message));
        QVERIFY2(
            fehler.Message.startsWith("Die Antwort von " + server->Basis() + "/ ist größer als"),
            qPrintable(fehler.Message));
        // Even on failure no more than the bound reached the sink or the body.
        QVERIFY(angekommen <= grenze);
    }
    // The memory bound goes back to its default, and the client must still work after the error.
    client.SetTextGrenze(THttpClient::TextGrenze);
    QCOMPARE(client.Get(server->Basis() + "/echo").Body, QByteArray("OK"));
}

// A download replaces its file only when the whole answer is in and the check accepted it;
// otherwise the old file stays, and no temporary file is left behind. A followed redirect
// brings only the answer's body into the file.
void TestHttps::dateiHerunterladen_data() {
    // "ablehnen" makes the check throw; "erwartet" is the file's content afterwards, either the
    // new body or the old text.
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<qint64>("grenze");
    QTest::addColumn<bool>("ablehnen");
    QTest::addColumn<QByteArray>("erwartet");
    const QByteArray alt = "alte Datei";
    QTest::newRow("ganz angekommen")
        << "/gross" << THttpClient::DateiGrenze << false << QByteArray(300000, 'x');
    // The relative redirect leads to /chunked, so the file must hold the 50,000 bytes of "y" and
    // not the redirect's own body "weiter".
    QTest::newRow("nach einer Weiterleitung")
        << "/umleitung?nach=/chunked" << THttpClient::DateiGrenze << false
        << QByteArray(50000, 'y');
    QTest::newRow("2 GB angekündigt") << "/riesig" << THttpClient::DateiGrenze << false << alt;
    // A chunked body of 50,000 bytes against a bound of 20,000 fails while it arrives.
    QTest::newRow("stückweise zu groß") << "/chunked" << qint64(20000) << false << alt;
    QTest::newRow("Verbindung bricht ab") << "/abbruch" << THttpClient::DateiGrenze << false << alt;
    QTest::newRow("Fehlerstatus") << "/status/404" << THttpClient::DateiGrenze << false << alt;
    QTest::newRow("Prüfung lehnt ab") << "/gross" << THttpClient::DateiGrenze << true << alt;
}

// Each row writes "alte Datei" into a fresh directory before downloading over it.
void TestHttps::dateiHerunterladen() {
    QFETCH(QString, pfad);
    QFETCH(qint64, grenze);
    QFETCH(bool, ablehnen);
    QFETCH(QByteArray, erwartet);

    QTemporaryDir ordner;
    const QString datei = ordner.filePath("katalog.pdf");
    QFile alt(datei);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("alte Datei");
    alt.close();

    THttpClient client;
    client.SetFolgeRedirects(true);
    client.SetTimeouts(5000, 5000);
    qint64 geprueft = -1;
    // The check gets the temporary file's path: it records the size, requires the file to sit in
    // the target's directory, and throws when the row asks for a rejection.
    const auto pruefen = [&](const QString& temp) {
        geprueft = QFileInfo(temp).size();
        QVERIFY(QFileInfo(temp).path() == ordner.path());
        if (ablehnen)
            throw EFehler(QStringLiteral("abgelehnt"));
    };
    try {
        Herunterladen::Datei(client, server->Basis() + pfad, datei, pruefen, grenze);
        // The text "alte Datei" marks rows that must fail; any other expected content must come
        // through without an exception.
        QVERIFY(erwartet != "alte Datei");
    } catch (const EFehler& fehler) {
        QVERIFY2(erwartet == "alte Datei", qPrintable(fehler.Message));
    }
    QVERIFY(alt.open(QIODevice::ReadOnly));
    QCOMPARE(alt.readAll(), erwartet);
    // Hidden files are listed too, so a temporary file left behind would show up next to
    // "katalog.pdf".
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), {"katalog.pdf"});
    // The check must have run exactly when the download completed: on successful rows and on the
    // rejected one, never after a failed transfer.
    QCOMPARE(geprueft >= 0, erwartet != "alte Datei" || ablehnen);
}

// The first two requests share one connection, and after VerbindungSchliessen the third must open
// a new one.
void TestHttps::verbindungSchliessen() {
    server->Vergessen();
    THttpClient client;
    for (int i = 0; i < 2; ++i)
        client.Get(server->Basis() + "/echo");
    client.VerbindungSchliessen();
    client.Get(server->Basis() + "/echo");
    const auto anfragen = server->Anfragen();
    QCOMPARE(anfragen.size(), size_t(3));
    // The same remote port means the same TCP connection; a different one means a new connection.
    QCOMPARE(anfragen.at(1).remotePort, anfragen.at(0).remotePort);
    QVERIFY(anfragen.at(2).remotePort != anfragen.at(1).remotePort);
}

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHttps)
#include "test_https.moc"
