// The starter's window against real HTTPS update servers on 127.0.0.1 with a throwaway CA, in
// a temporary program folder; the started program is a stand-in that records how it was
// started.

#include "Starterordner.h"
#include "https/TestServer.h"
#include "plattform/Dateigrenze.h"

#include "platform/IniDatei.h"
#include "platform/Passwortschutz.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "starter/Aktualisierung.h"
#include "starter/Form1.h"
#include "starter/Signatur.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Starterprobe;

// The connections this process (the starter) holds open to the port on 127.0.0.1.
int VerbindungenZu(int port) {
    int anzahl = 0;
    DIR* ordner = ::opendir("/proc/self/fd");
    while (const dirent* eintrag = ordner ? ::readdir(ordner) : nullptr) {
        sockaddr_in gegenueber{};
        socklen_t laenge = sizeof gegenueber;
        const int fd = std::atoi(eintrag->d_name);
        if (eintrag->d_name[0] != '.' &&
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&gegenueber), &laenge) == 0 &&
            gegenueber.sin_family == AF_INET && ntohs(gegenueber.sin_port) == port)
            ++anzahl;
    }
    if (ordner)
        ::closedir(ordner);
    return anzahl;
}

// An RSA public key: readable PEM, but no key the check may accept.
QByteArray rsaSchluessel() {
    EVP_PKEY* schluessel = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048));
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, schluessel);
    char* daten = nullptr;
    const long laenge = BIO_get_mem_data(bio, &daten);
    QByteArray pem(daten, laenge);
    BIO_free(bio);
    EVP_PKEY_free(schluessel);
    return pem;
}

// Sets or clears the file's immutable attribute: nobody can then replace, rename, change or
// remove it. False when the file system or the rights do not allow it.
bool Unveraenderlich(const QString& pfad, bool an) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int attribute = 0;
    bool gut = ::ioctl(fd, FS_IOC_GETFLAGS, &attribute) == 0;
    if (gut) {
        attribute = an ? attribute | FS_IMMUTABLE_FL : attribute & ~FS_IMMUTABLE_FL;
        gut = ::ioctl(fd, FS_IOC_SETFLAGS, &attribute) == 0;
    }
    ::close(fd);
    return gut;
}

QByteArray geaendert(QByteArray bytes, qsizetype stelle) {
    bytes[stelle] = static_cast<char>(bytes.at(stelle) ^ 0x01);
    return bytes;
}

// What the update server offers, set by each test before it presses "Start".
struct TAngebot {
    std::string Datenindex;
    int IndexStatus = 200;
    std::string Programm;
    int ProgrammStatus = 200;
    bool ProgrammAbbrechen = false; // the connection breaks in the middle of the program file
    bool ProgrammTroepfeln = false; // the program file comes at one byte a second
    int SchubBytes = 0;             // > 0: the program file starts with four bursts of so
    int SchubPause = 0;             // many bytes, one every so many ms, then comes the rest
    std::string Umleitung;          // "/update/tablino.exe" redirects there
};

} // namespace

class TestStarter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fensterAufbau();
    void gespeicherteWerte_data();
    void gespeicherteWerte();
    void eingabenFehlen_data();
    void eingabenFehlen();
    void datenindexFehlt_data();
    void datenindexFehlt();
    void ohneUpdate_data();
    void ohneUpdate();
    void mitUpdate_data();
    void mitUpdate();
    void anfragen();
    void codeseite();
    void signaturFalsch_data();
    void signaturFalsch();
    void downloadFehlt_data();
    void downloadFehlt();
    void nichtErsetzbar_data();
    void nichtErsetzbar();
    void startFehlschlag_data();
    void startFehlschlag();
    void skript_data();
    void skript();
    void basisadresse_data();
    void basisadresse();

private:
    void Anbieten(const TAngebot& neu) {
        std::lock_guard<std::mutex> sperre(mutex);
        angebot = neu;
    }
    TAngebot Angebot() {
        std::lock_guard<std::mutex> sperre(mutex);
        return angebot;
    }
    QStringList Pfade() const {
        QStringList pfade;
        for (const auto& anfrage : server->Anfragen())
            pfade << QString::fromStdString(anfrage.path);
        return pfade;
    }
    void RoutenAnlegen();
    // A valid update: the signed stand-in with version 5 on the server, version 3 installed.
    TAngebot Update() const {
        TAngebot a;
        a.Datenindex = Datenindex("5").toStdString();
        a.Programm = signiert.toStdString();
        return a;
    }

    QTemporaryDir arbeit;
    std::unique_ptr<TTestServer> server;
    std::mutex mutex;
    TAngebot angebot;
    QByteArray ersatz;               // the stand-in's program file
    QByteArray signiert;             // ... signed with the trusted test key
    QByteArray privat;               // the trusted test key's private half
    Signatur::TSchluesselpaar fremd; // a key nobody trusts
    QString vertraut;                // PEM file of the trusted test key
};

void TestStarter::initTestCase() {
    QVERIFY(arbeit.isValid());
    QProcess skript;
    skript.start("bash", {KT_CERT_SCRIPT, arbeit.filePath("zert")});
    QVERIFY(skript.waitForFinished(60000));
    QCOMPARE(skript.exitCode(), 0);
    qputenv("SSL_CERT_FILE", arbeit.filePath("zert/ca.pem").toUtf8());
    qunsetenv("SSL_CERT_DIR");

    const Signatur::TSchluesselpaar paar = Signatur::SchluesselpaarErzeugen();
    vertraut = arbeit.filePath("vertraut.pem");
    Schreiben(vertraut, paar.Oeffentlich);
    fremd = Signatur::SchluesselpaarErzeugen();
    ersatz = Lesen(KT_ERSATZPROGRAMM);
    QVERIFY(!ersatz.isEmpty());
    signiert = Signatur::Signieren(ersatz, paar.Privat);
    privat = paar.Privat;

    server = std::make_unique<TTestServer>(arbeit.filePath("zert/server.pem"),
                                           arbeit.filePath("zert/server.key"));
    RoutenAnlegen();
    QVERIFY(server->Starten());
}

void TestStarter::init() {
    server->Vergessen();
    Anbieten(Update());
    qputenv("KAVRION_UPDATE_BASIS", (server->Basis() + "/").toUtf8());
    qputenv("KAVRION_SIGNATUR_SCHLUESSEL", vertraut.toUtf8());
}

void TestStarter::RoutenAnlegen() {
    auto& s = server->Server();
    s.Get(R"(/+update/tablino\.ini)", [this](const httplib::Request& req, httplib::Response& res) {
        server->Merken(req);
        const TAngebot a = Angebot();
        res.status = a.IndexStatus;
        res.set_content(a.Datenindex, "text/plain; charset=windows-1252");
    });
    s.Get(R"(/+update/tablino\.exe)", [this](const httplib::Request& req, httplib::Response& res) {
        server->Merken(req);
        const TAngebot a = Angebot();
        if (!a.Umleitung.empty()) {
            res.status = 302;
            res.set_header("Location", a.Umleitung);
            return;
        }
        res.status = a.ProgrammStatus;
        if (a.ProgrammTroepfeln) {
            const std::string programm = a.Programm;
            res.set_chunked_content_provider(
                "application/octet-stream",
                [this, programm](size_t offset, httplib::DataSink& sink) {
                    if (offset >= programm.size() || !server->Warten(std::chrono::seconds(1)))
                        return false;
                    return sink.write(programm.data() + offset, 1);
                });
            return;
        }
        if (a.SchubBytes > 0) {
            const std::string programm = a.Programm;
            const auto bytes = static_cast<size_t>(a.SchubBytes);
            const auto pause = std::chrono::milliseconds(a.SchubPause);
            res.set_chunked_content_provider(
                "application/octet-stream",
                [this, programm, bytes, pause](size_t offset, httplib::DataSink& sink) {
                    if (offset >= programm.size()) {
                        sink.done();
                        return true;
                    }
                    if (offset > 0 && !server->Warten(pause))
                        return false;
                    const size_t block = offset < 4 * bytes ? bytes : programm.size();
                    return sink.write(programm.data() + offset,
                                      std::min(block, programm.size() - offset));
                });
            return;
        }
        if (!a.ProgrammAbbrechen) {
            res.set_content(a.Programm, "application/octet-stream");
            return;
        }
        const std::string programm = a.Programm;
        res.set_content_provider(programm.size(), "application/octet-stream",
                                 [programm](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0)
                                         return false;
                                     return sink.write(programm.data(), programm.size() / 2);
                                 });
    });
    s.Get("/dateien/tablino.exe", [this](const httplib::Request& req, httplib::Response& res) {
        server->Merken(req);
        res.set_content(Angebot().Programm, "application/octet-stream");
    });
}

// ---------------------------------------------------------------- the window

void TestStarter::fensterAufbau() {
    TStarterOrdner ordner;
    Form1->show();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Kavrion TabLino Starter V1.01"));
    QCOMPARE(Form1->size(), QSize(646, 255));
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(Form1->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(Form1->font().pixelSize(), 11);

    QCOMPARE(Form1->GroupBox1->title(), QStringLiteral("Kundennummer"));
    QCOMPARE(Form1->GroupBox1->geometry(), QRect(0, 0, 121, 41));
    QCOMPARE(Form1->BenutzerEdit->parentWidget(), Form1->GroupBox1);
    QCOMPARE(Form1->BenutzerEdit->geometry(), QRect(8, 16, 105, 21));
    QCOMPARE(Form1->GroupBox2->title(), QStringLiteral("Passwort"));
    QCOMPARE(Form1->GroupBox2->geometry(), QRect(127, 0, 514, 42));
    QCOMPARE(Form1->PasswortEdit->parentWidget(), Form1->GroupBox2);
    QCOMPARE(Form1->PasswortEdit->geometry(), QRect(8, 16, 497, 21));
    QCOMPARE(Form1->PasswortEdit->echoMode(), QLineEdit::Password);
    QCOMPARE(Form1->PasswortEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                     Form1->PasswortEdit),
             int('*'));
    QCOMPARE(Form1->UpdateMemo->geometry(), QRect(0, 43, 641, 174));
    QVERIFY(Form1->UpdateMemo->isReadOnly());
    QVERIFY(Form1->UpdateMemo->toPlainText().isEmpty());
    QCOMPARE(Form1->UpdateButton->text(), QStringLiteral("Start"));
    QCOMPARE(Form1->UpdateButton->geometry(), QRect(0, 223, 641, 28));
    QVERIFY(Form1->UpdateButton->isEnabled());
}

// The fields show the stored values; nothing starts by itself.
void TestStarter::gespeicherteWerte_data() {
    QTest::addColumn<bool>("geschuetzt");
    QTest::addColumn<QString>("inhalt"); // %1 = the stored password
    QTest::addColumn<QString>("benutzer");
    QTest::addColumn<QString>("pw");

    QTest::newRow("keine Datei") << false << QString() << ""
                                 << "";
    QTest::newRow("geschützt") << true << "[Einstellungen]\nBenutzer=10001\nPasswort=%1\n"
                               << "10001" << Passwort;
    QTest::newRow("Klartext einer älteren Version")
        << false << "[einstellungen]\nbenutzer=10002\npasswort=alt 1\n"
        << "10002"
        << "alt 1";
}

void TestStarter::gespeicherteWerte() {
    QFETCH(bool, geschuetzt);
    QFETCH(QString, inhalt);
    QFETCH(QString, benutzer);
    QFETCH(QString, pw);

    TStarterOrdner ordner;
    if (!inhalt.isEmpty())
        ordner.Ini(geschuetzt ? inhalt.arg(Passwortschutz::Schuetzen(pw)) : inhalt);
    Form1->show();
    QCOMPARE(Form1->BenutzerEdit->text(), benutzer);
    QCOMPARE(Form1->PasswortEdit->text(), pw);
    QTest::qWait(100);
    QVERIFY(Form1->isVisible());
    QVERIFY(server->Anfragen().empty());
    QVERIFY(Dialoge::Gezeigt().isEmpty());
}

// ---------------------------------------------------------------- "Start"

// All three checks run, each with its own box; then nothing else happens.
void TestStarter::eingabenFehlen_data() {
    QTest::addColumn<QString>("benutzer");
    QTest::addColumn<QString>("pw");
    QTest::addColumn<bool>("cacheVersperrt"); // a plain file "Cache" is in the way
    QTest::addColumn<QStringList>("meldungen");

    const QString nummer = "Fehler|Kundennummer fehlt !";
    const QString kennwort = "Fehler|Passwort fehlt !";
    const QString cache = "Fehler|Das Zwischenspeicher-Verzeichnis konnte nicht erstellt werden. "
                          "Bitte prüfen Sie ob Sie Schreibrechte auf diesem Laufwerk haben.";
    QTest::newRow("beide leer") << ""
                                << "" << false << QStringList{nummer, kennwort};
    QTest::newRow("Kundennummer leer") << "" << Passwort << false << QStringList{nummer};
    QTest::newRow("Passwort leer") << "10001"
                                   << "" << false << QStringList{kennwort};
    QTest::newRow("Cache versperrt") << "10001" << Passwort << true << QStringList{cache};
    QTest::newRow("alles") << ""
                           << "" << true << QStringList{nummer, kennwort, cache};
}

void TestStarter::eingabenFehlen() {
    QFETCH(QString, benutzer);
    QFETCH(QString, pw);
    QFETCH(bool, cacheVersperrt);
    QFETCH(QStringList, meldungen);

    TStarterOrdner ordner;
    if (cacheVersperrt)
        Schreiben(ordner.Pfad() + "Cache", "kein Ordner");
    else
        QVERIFY(QDir().mkpath(ordner.Pfad() + "Cache"));
    ordner.Ini("[Einstellungen]\nBenutzer=alt\n");
    const QByteArray vorher = ordner.Ini();
    Form1->show();
    Form1->UpdateMemo->setPlainText("vorher");
    ordner.Starten(benutzer, pw);

    QCOMPARE(Texte(Dialoge::Gezeigt()), meldungen);
    QVERIFY(server->Anfragen().empty());
    QCOMPARE(ordner.Ini(), vorher);
    QVERIFY(Form1->isVisible());
    QVERIFY(Form1->UpdateButton->isEnabled());
    QCOMPARE(Form1->UpdateMemo->toPlainText(), QStringLiteral("vorher"));
}

// A transfer of the data index that fails: the credentials are stored already, the failure
// is shown, the button stays enabled for another try, and nothing else changes.
void TestStarter::datenindexFehlt_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("meldung"); // the start of the box's text

    // What failed first, then the transfer's own text.
    const QString satz = "Die Versionsangaben konnten nicht vom Server geladen werden; es wurde "
                         "nichts aktualisiert und nichts gestartet.\n\n";
    QTest::newRow("HTTP 500") << "500"
                              << satz + "Der Server hat mit dem Fehler 500 geantwortet (Internal "
                                        "Server Error).";
    QTest::newRow("abgewiesene Anmeldung")
        << "401"
        << satz + "Der Server hat mit dem Fehler 401 geantwortet (Unauthorized). Kundennummer "
                  "oder Passwort wurden nicht angenommen.";
    QTest::newRow("nicht vertrautes Zertifikat") << "fremd" << satz + "Das Zertifikat von ";
    QTest::newRow("abgelaufenes Zertifikat") << "expired" << satz + "Das Zertifikat von ";
    QTest::newRow("kein Server") << "zu" << satz + "Keine Verbindung zu ";
    QTest::newRow("http-Adresse") << "http" << satz + "Die Adresse ";
}

void TestStarter::datenindexFehlt() {
    QFETCH(QString, fall);
    QFETCH(QString, meldung);

    std::unique_ptr<TTestServer> anderer;
    if (fall == "fremd" || fall == "expired") {
        anderer = std::make_unique<TTestServer>(arbeit.filePath("zert/" + fall + ".pem"),
                                                arbeit.filePath("zert/" + fall + ".key"));
        anderer->Server().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            anderer->Merken(req);
            res.set_content(Datenindex("5").toStdString(), "text/plain");
        });
        QVERIFY(anderer->Starten());
        qputenv("KAVRION_UPDATE_BASIS", (anderer->Basis() + "/").toUtf8());
    } else if (fall == "zu") {
        TTestServer weg(arbeit.filePath("zert/server.pem"), arbeit.filePath("zert/server.key"));
        QVERIFY(weg.Starten());
        qputenv("KAVRION_UPDATE_BASIS", (weg.Basis() + "/").toUtf8());
    } else if (fall == "http") {
        qputenv("KAVRION_UPDATE_BASIS",
                QStringLiteral("http://127.0.0.1:%1/").arg(server->Port()).toUtf8());
    } else {
        TAngebot a = Update();
        a.IndexStatus = fall.toInt();
        Anbieten(a);
    }

    TStarterOrdner ordner;
    ordner.ProgrammAnlegen(signiert);
    QDir().mkpath(ordner.Pfad() + "Cache");
    Schreiben(ordner.Datenindex(), Datenindex("2"));
    ordner.Ini("[Einstellungen]\nProgrammVersion=2\n");
    Form1->show();
    Form1->UpdateMemo->setPlainText("vorher");
    ordner.Starten();

    const QString gespeichert =
        TIniDatei(ordner.Pfad() + "KavrionTabLino.ini").ReadString("Einstellungen", "Passwort", "");
    QCOMPARE(Passwortschutz::Lesen(gespeichert), Passwort);
    QVERIFY(gespeichert != Passwort);
    QVERIFY(!ordner.Ini().contains(Passwort.toUtf8()));
    QVERIFY(ordner.Ini().contains("Benutzer=10001\r\n"));

    const auto gezeigt = Dialoge::Gezeigt();
    QCOMPARE(gezeigt.size(), 1);
    QCOMPARE(gezeigt[0].Titel, QCoreApplication::applicationName());
    QVERIFY2(gezeigt[0].Text.startsWith(meldung), qPrintable(gezeigt[0].Text));
    QVERIFY(!gezeigt[0].Text.contains(Passwort));
    if (anderer)
        QVERIFY(anderer->Anfragen().empty());

    QVERIFY(Form1->isVisible());
    QVERIFY(Form1->UpdateButton->isEnabled());
    QCOMPARE(Form1->UpdateMemo->toPlainText(), QStringLiteral("vorher"));
    QCOMPARE(Lesen(ordner.Datenindex()), Datenindex("2"));
    QCOMPARE(ordner.Version(), 2);
    QVERIFY(ordner.Gestartet(200).isEmpty());
}

// No update: only the data index is fetched, the installed program is started by its
// absolute path in the program folder, and the starter ends. The started program holds no
// descriptor of the starter, whose connection to the update server is closed before.
void TestStarter::ohneUpdate_data() {
    QTest::addColumn<QByteArray>("datenindex");
    QTest::addColumn<QString>("einstellungen");

    QTest::newRow("gleiche Versionen") << Datenindex("4") << "[Einstellungen]\nProgrammVersion=4\n";
    QTest::newRow("ohne Programmversion, 0 installiert")
        << Datenindex("") << "[Einstellungen]\nProgrammVersion=0\n";
    QTest::newRow("ohne Programmversion, nichts vermerkt") << Datenindex("") << "";
    QTest::newRow("leerer Datenindex") << QByteArray() << "";
}

void TestStarter::ohneUpdate() {
    QFETCH(QByteArray, datenindex);
    QFETCH(QString, einstellungen);

    TAngebot a = Update();
    a.Datenindex = datenindex.toStdString();
    Anbieten(a);
    TStarterOrdner ordner;
    ordner.ProgrammAnlegen(signiert);
    QVERIFY(QDir().mkpath(ordner.Pfad() + "Cache"));
    Schreiben(ordner.Datenindex(), "alt");
    if (!einstellungen.isEmpty())
        ordner.Ini(einstellungen);
    const int version = ordner.Version();
    // A program of the same name in the current folder is never the one started.
    QTemporaryDir anderswo;
    QVERIFY(QFile::copy(KT_ERSATZPROGRAMM, anderswo.filePath(Programmname)));
    const QString aktuell = QDir::currentPath();
    QDir::setCurrent(anderswo.path());
    const auto zurueck = qScopeGuard([&] { QDir::setCurrent(aktuell); });

    Form1->show();
    Form1->UpdateMemo->setPlainText("vorher");
    ordner.Starten();

    QCOMPARE(Pfade(), QStringList{"//update/tablino.ini"});
    QCOMPARE(Lesen(ordner.Datenindex()), datenindex);
    QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
    QCOMPARE(VerbindungenZu(server->Port()), 0);
    QVERIFY(!QFile::exists(anderswo.filePath("gestartet.txt")));
    QVERIFY(Dialoge::Gezeigt().isEmpty());
    QVERIFY(Form1->UpdateMemo->toPlainText().isEmpty());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(ordner.Version(), version);
    QCOMPARE(Lesen(ordner.Programm()), signiert);
}

// An update: the program file is downloaded, checked, put in place and started; the server's
// version is recorded, also a lower one. An installed file that fails the check, or that
// cannot be run, counts as missing. Temporary files that killed writers left beside the program
// file and the settings file are removed on the way, and nothing else.
void TestStarter::mitUpdate_data() {
    QTest::addColumn<QByteArray>("datenindex");
    QTest::addColumn<QString>("einstellungen");
    QTest::addColumn<QByteArray>("altesProgramm"); // "" = none
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("wie");       // "", "eingebaut": the built-in key, "umleitung",
                                            // "nicht ausführbar": the old program lacks its right
    QTest::addColumn<QStringList>("reste"); // temporary files left behind: all removed
    QTest::addColumn<QStringList>("bleiben"); // files of similar names that stay

    const QString drei = "[Einstellungen]\nProgrammVersion=3\n";
    const QByteArray alt = "alte Version, nicht ausführbar";
    const QStringList keine;
    QTest::newRow("höhere Version") << Datenindex("5") << drei << alt << 5 << "" << keine << keine;
    QTest::newRow("niedrigere Version")
        << Datenindex("2") << drei << alt << 2 << "" << keine << keine;
    QTest::newRow("gleiche Version, keine Datei")
        << Datenindex("3") << drei << QByteArray() << 3 << "" << keine << keine;
    QTest::newRow("ohne Programmversion, keine Datei")
        << Datenindex("") << "" << QByteArray() << 0 << "" << keine << keine;
    QTest::newRow("gleiche Version, Programm beschädigt")
        << Datenindex("3") << drei << geaendert(signiert, ersatz.size() / 2) << 3 << "" << keine
        << keine;
    QTest::newRow("gleiche Version, Programm ohne Signatur")
        << Datenindex("3") << drei << ersatz << 3 << "" << keine << keine;
    QTest::newRow("gleiche Version, Programm nicht ausführbar")
        << Datenindex("3") << drei << signiert << 3 << "nicht ausführbar" << keine << keine;
    QTest::newRow("eingebauter Schlüssel")
        << Datenindex("5") << drei << alt << 5 << "eingebaut" << keine << keine;
    QTest::newRow("Umleitung auf demselben Server")
        << Datenindex("5") << drei << alt << 5 << "umleitung" << keine << keine;
    QTest::newRow("Reste getöteter Schreiber")
        << Datenindex("5") << drei << alt << 5 << ""
        << QStringList{".KavrionTabLino.neu~0123456789ab", ".KavrionTabLino.neu~zz9yy8xx7ww6",
                       ".KavrionTabLino.ini.neu~abcdefghijkl"}
        << QStringList{".KavrionTabLino.neu~kurz", "KavrionTabLino.neu~0123456789ab",
                       ".KavrionTabLino.neu~0123456789AB", "KavrionTabLino.ini.sicher",
                       ".Anderes.neu~0123456789ab"};
}

void TestStarter::mitUpdate() {
    QFETCH(QByteArray, datenindex);
    QFETCH(QString, einstellungen);
    QFETCH(QByteArray, altesProgramm);
    QFETCH(int, version);
    QFETCH(QString, wie);
    QFETCH(QStringList, reste);
    QFETCH(QStringList, bleiben);

    TAngebot a = Update();
    a.Datenindex = datenindex.toStdString();
    QStringList pfade{"//update/tablino.ini", "//update/tablino.exe"};
    if (wie == "eingebaut") {
        qunsetenv("KAVRION_SIGNATUR_SCHLUESSEL");
        a.Programm = Signatur::Signieren(ersatz, Lesen(KT_DEMO_PRIVAT)).toStdString();
    } else if (wie == "umleitung") {
        a.Umleitung = "/dateien/tablino.exe";
        pfade << "/dateien/tablino.exe";
    }
    Anbieten(a);
    TStarterOrdner ordner;
    if (!altesProgramm.isEmpty())
        ordner.ProgrammAnlegen(altesProgramm);
    if (wie == "nicht ausführbar")
        QVERIFY(QFile::setPermissions(ordner.Programm(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (!einstellungen.isEmpty())
        ordner.Ini(einstellungen);
    for (const QString& name : reste + bleiben)
        Schreiben(ordner.Pfad() + name, "übrig");
    ordner.Starten();

    QCOMPARE(Texte(Dialoge::Gezeigt()), QStringList());
    QCOMPARE(Pfade(), pfade);
    QCOMPARE(Lesen(ordner.Datenindex()), datenindex);
    QCOMPARE(Memo(), (QStringList{Laedt, Erfolgreich}));
    QCOMPARE(Lesen(ordner.Programm()), QByteArray::fromStdString(a.Programm));
    struct stat rechte {};
    QCOMPARE(::stat(QFile::encodeName(ordner.Programm()).constData(), &rechte), 0);
    QCOMPARE(rechte.st_mode & 0777, mode_t(0755));
    QCOMPARE(ordner.Version(), version);
    QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
    QCOMPARE(VerbindungenZu(server->Port()), 0);
    QVERIFY(!Form1->isVisible());
    QStringList eintraege = ordner.Eintraege();
    QStringList erwartet =
        QStringList{"Cache", Programmname, "KavrionTabLino.ini", "gestartet.txt"} + bleiben;
    eintraege.sort();
    erwartet.sort();
    QCOMPARE(eintraege, erwartet);
}

// Every request: the doubled slash of base address and path, the headers of the starter's
// client, the credentials sent without being asked for.
void TestStarter::anfragen() {
    TStarterOrdner ordner;
    ordner.Starten();
    QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
    const auto liste = server->Anfragen();
    QCOMPARE(liste.size(), size_t(2));
    const QByteArray anmeldung =
        "Basic " + QStringLiteral("10001:%1").arg(Passwort).toUtf8().toBase64();
    for (const auto& anfrage : liste) {
        QCOMPARE(QString::fromStdString(anfrage.method), QStringLiteral("GET"));
        QCOMPARE(QString::fromStdString(anfrage.version), QStringLiteral("HTTP/1.1"));
        QCOMPARE(QString::fromStdString(anfrage.Kopf("Accept")), QStringLiteral("text/html, */*"));
        QCOMPARE(QString::fromStdString(anfrage.Kopf("User-Agent")),
                 QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(QByteArray::fromStdString(anfrage.Kopf("Authorization")), anmeldung);
    }
    QCOMPARE(QString::fromStdString(liste.at(0).path), QStringLiteral("//update/tablino.ini"));
    QCOMPARE(QString::fromStdString(liste.at(1).path), QStringLiteral("//update/tablino.exe"));
    QVERIFY(!Memo().join('\n').contains(Passwort));
}

// Characters that the code page lacks are "?" the moment they are typed into either field, so
// that the fields show, the settings file keeps and the server receives the same customer
// number and password; values stored by an older version with such characters (a protected
// password, a settings file in UTF-8) show the same way.
void TestStarter::codeseite() {
    const QString pw = QStringLiteral("Geh Łő→ 😀€ä");
    const QString gezeigt = QStringLiteral("Geh ??? ?€ä");
    {
        TStarterOrdner ordner;
        ordner.Starten("10001Ł", pw);
        QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
        QCOMPARE(Form1->BenutzerEdit->text(), QStringLiteral("10001?"));
        QCOMPARE(Form1->PasswortEdit->text(), gezeigt);
        TIniDatei ini(ordner.Pfad() + "KavrionTabLino.ini");
        QCOMPARE(ini.ReadString("Einstellungen", "Benutzer", ""), QStringLiteral("10001?"));
        QCOMPARE(Passwortschutz::Lesen(ini.ReadString("Einstellungen", "Passwort", "")), gezeigt);
        const QByteArray anmeldung = "Basic " + ("10001?:" + gezeigt).toUtf8().toBase64();
        QCOMPARE(server->Anfragen().size(), size_t(2));
        for (const auto& anfrage : server->Anfragen())
            QCOMPARE(QByteArray::fromStdString(anfrage.Kopf("Authorization")), anmeldung);
    }
    TStarterOrdner ordner;
    Schreiben(ordner.Pfad() + "KavrionTabLino.ini",
              "\xEF\xBB\xBF" + Ini("[Einstellungen]\nBenutzer=Łx\nPasswort=" +
                                   Passwortschutz::Schuetzen(pw) + "\n"));
    Form1->show();
    QCOMPARE(Form1->BenutzerEdit->text(), QStringLiteral("?x"));
    QCOMPARE(Form1->PasswortEdit->text(), gezeigt);
}

// A downloaded file that fails the check is removed and never started, the old program stays,
// no version is recorded, and the window stays open with the button disabled.
void TestStarter::signaturFalsch_data() {
    QTest::addColumn<QByteArray>("programm");
    QTest::addColumn<QByteArray>("schluessel"); // "" = the trusted test key
    QTest::addColumn<QString>("grund");

    const QString ohne = "die Datei trägt keine Signatur";
    const QString laenge = "die Länge der Datei passt nicht zu ihrer Signatur";
    const QString ungueltig = "die Signatur passt nicht zum Inhalt oder nicht zum Herausgeber";
    const QString schluessel = "der Schlüssel des Herausgebers ist nicht lesbar";
    const qsizetype n = ersatz.size();
    QByteArray laengeFalsch = signiert;
    laengeFalsch[n + 64] = static_cast<char>(laengeFalsch.at(n + 64) - 1);

    QTest::newRow("unsigniert") << ersatz << QByteArray() << ohne;
    QTest::newRow("leer") << QByteArray() << QByteArray() << ohne;
    QTest::newRow("nur der Anhang") << signiert.right(80) << QByteArray() << laenge;
    QTest::newRow("Anhang gekürzt") << signiert.chopped(1) << QByteArray() << ohne;
    QTest::newRow("ein Byte angehängt") << signiert + "x" << QByteArray() << ohne;
    QTest::newRow("falsche Kennung")
        << geaendert(signiert, signiert.size() - 1) << QByteArray() << ohne;
    QTest::newRow("Länge im Anhang falsch") << laengeFalsch << QByteArray() << laenge;
    QTest::newRow("ein Byte im Programm")
        << geaendert(signiert, n / 2) << QByteArray() << ungueltig;
    QTest::newRow("erstes Byte im Programm") << geaendert(signiert, 0) << QByteArray() << ungueltig;
    QTest::newRow("ein Byte der Signatur")
        << geaendert(signiert, n + 10) << QByteArray() << ungueltig;
    QTest::newRow("anderer Schlüssel")
        << Signatur::Signieren(ersatz, fremd.Privat) << QByteArray() << ungueltig;
    QTest::newRow("Schlüsseldatei fehlt") << signiert << QByteArray("fehlt") << schluessel;
    QTest::newRow("Schlüssel ist kein Ed25519") << signiert << rsaSchluessel() << schluessel;
    QTest::newRow("privater statt öffentlicher Schlüssel")
        << Signatur::Signieren(ersatz, fremd.Privat) << fremd.Privat << schluessel;
}

void TestStarter::signaturFalsch() {
    QFETCH(QByteArray, programm);
    QFETCH(QByteArray, schluessel);
    QFETCH(QString, grund);

    if (schluessel == "fehlt") {
        qputenv("KAVRION_SIGNATUR_SCHLUESSEL", arbeit.filePath("fehlt.pem").toUtf8());
    } else if (!schluessel.isEmpty()) {
        Schreiben(arbeit.filePath("anderer.pem"), schluessel);
        qputenv("KAVRION_SIGNATUR_SCHLUESSEL", arbeit.filePath("anderer.pem").toUtf8());
    }
    TAngebot a = Update();
    a.Programm = programm.toStdString();
    Anbieten(a);
    TStarterOrdner ordner;
    ordner.ProgrammAnlegen(signiert);
    ordner.Ini("[Einstellungen]\nProgrammVersion=3\n");
    ordner.Starten();

    QCOMPARE(Texte(Dialoge::Gezeigt()),
             QStringList{"Fehler|Das heruntergeladene Programm hat die Signaturprüfung nicht "
                         "bestanden (" +
                         grund + "). Es wurde gelöscht und nicht gestartet."});
    QCOMPARE(Memo(), QStringList{Laedt});
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form1->UpdateButton->isEnabled());
    QCOMPARE(ordner.Version(), 3);
    QCOMPARE(Lesen(ordner.Programm()), signiert);
    QCOMPARE(ordner.Eintraege(), (QStringList{"Cache", Programmname, "KavrionTabLino.ini"}));
    QVERIFY(ordner.Gestartet(150).isEmpty());
}

// A download that fails leaves the old program in place and records no version. A server
// that trickles, or sends bursts too thin for the lowest rate, fails like one that stalls.
void TestStarter::downloadFehlt_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("wie");       // "", "abbrechen", "tröpfeln", "schübe"
    QTest::addColumn<QString>("umleitung"); // %1 = the server's port
    QTest::addColumn<int>("grenze");        // a file size limit while it runs; 0 = none
    QTest::addColumn<QString>("meldung");

    // What failed first, then the transfer's own text; a file that cannot be written is no
    // transfer error and says so itself.
    const QString satz = "Die neue Programmversion konnte nicht heruntergeladen werden; das "
                         "bisherige Programm bleibt, wie es war, und wurde nicht gestartet.\n\n";
    QTest::newRow("HTTP 500") << 500 << ""
                              << "" << 0
                              << satz + "Der Server hat mit dem Fehler 500 geantwortet (Internal "
                                        "Server Error).";
    QTest::newRow("HTTP 404") << 404 << ""
                              << "" << 0
                              << satz + "Der Server hat mit dem Fehler 404 geantwortet (Not "
                                        "Found).";
    QTest::newRow("Abbruch mitten in der Datei") << 200 << "abbrechen"
                                                 << "" << 0 << satz + "Die Antwort von ";
    QTest::newRow("ein Byte je Sekunde")
        << 200 << "tröpfeln"
        << "" << 0
        << satz + "Zeitüberschreitung bei der Verbindung zu " + server->Basis() +
               "/: seit 3000 ms keine oder zu wenige Daten.";
    // Each pause within the time-out, but every span of 3 s brings only 700 bytes, below the
    // 768 of the lowest rate; libcurl's own limit, which averages over its last seconds, lets
    // it through.
    QTest::newRow("700 Bytes alle 2,5 s")
        << 200 << "schübe"
        << "" << 0
        << satz + "Zeitüberschreitung bei der Verbindung zu " + server->Basis() +
               "/: seit 3000 ms keine oder zu wenige Daten.";
    QTest::newRow("Umleitung zu einem anderen Host")
        << 200 << ""
        << "https://localhost:%1/dateien/tablino.exe" << 0 << satz + "Die Weiterleitung von ";
    QTest::newRow("Umleitung auf http")
        << 200 << ""
        << "http://127.0.0.1:%1/dateien/tablino.exe" << 0 << satz + "Die Weiterleitung von ";
    QTest::newRow("Datei nicht ganz zu schreiben")
        << 200 << ""
        << "" << 4096 << "Das heruntergeladene Programm konnte nicht nach ";
}

void TestStarter::downloadFehlt() {
    QFETCH(int, status);
    QFETCH(QString, wie);
    QFETCH(QString, umleitung);
    QFETCH(int, grenze);
    QFETCH(QString, meldung);

    TAngebot a = Update();
    a.ProgrammStatus = status;
    a.ProgrammAbbrechen = wie == "abbrechen";
    a.ProgrammTroepfeln = wie == "tröpfeln";
    if (wie == "schübe") {
        a.SchubBytes = 700;
        a.SchubPause = 2500;
    }
    if (!umleitung.isEmpty())
        a.Umleitung = umleitung.arg(server->Port()).toStdString();
    Anbieten(a);
    TStarterOrdner ordner;
    ordner.ProgrammAnlegen(signiert);
    // Longer than the trickle's pauses, so only the lowest rate can end it.
    ordner.Ini("[Einstellungen]\nProgrammVersion=3\nZeitlimit=3000\n");
    {
        std::optional<TDateigroessenGrenze> voll;
        if (grenze > 0) {
            voll.emplace(grenze);
            QVERIFY(voll->ok);
        }
        ordner.Starten();
    }

    const auto gezeigt = Dialoge::Gezeigt();
    QCOMPARE(gezeigt.size(), 1);
    QCOMPARE(gezeigt[0].Titel, QCoreApplication::applicationName());
    QVERIFY2(gezeigt[0].Text.startsWith(meldung), qPrintable(gezeigt[0].Text));
    QCOMPARE(Pfade(), (QStringList{"//update/tablino.ini", "//update/tablino.exe"}));
    QCOMPARE(Memo(), QStringList{Laedt});
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form1->UpdateButton->isEnabled());
    QCOMPARE(ordner.Version(), 3);
    QCOMPARE(Lesen(ordner.Programm()), signiert);
    QVERIFY(QFileInfo(ordner.Programm()).isExecutable());
    QCOMPARE(ordner.Eintraege(), (QStringList{"Cache", Programmname, "KavrionTabLino.ini"}));
    QVERIFY(ordner.Gestartet(150).isEmpty());
}

// The program file cannot be replaced (a folder of that name, or a file that cannot be
// changed, as an immutable one or another user's in a sticky folder): the memo says so and
// no version is recorded. What is there is checked right before the start like any
// download: a file that fails the check is reported and not started, and the window stays
// open; one that passes is started; a failed start is reported before the starter closes.
void TestStarter::nichtErsetzbar_data() {
    QTest::addColumn<QByteArray>("datenindex");
    QTest::addColumn<QByteArray>("altesProgramm"); // "" = a folder in its place
    QTest::addColumn<QString>("meldung");          // %1 = the program file
    QTest::addColumn<bool>("gestartet");

    const qsizetype n = ersatz.size();
    const QString nichtGestartet = "Fehler|Das Hauptprogramm \"%1\" konnte nicht gestartet werden.";
    const QString signatur = "Fehler|Das Hauptprogramm \"%1\" hat die Signaturprüfung nicht "
                             "bestanden (%2). Es wurde nicht gestartet.";
    const QString ungueltig = "die Signatur passt nicht zum Inhalt oder nicht zum Herausgeber";
    QTest::newRow("ein Ordner") << Datenindex("5") << QByteArray() << nichtGestartet << false;
    QTest::newRow("beschädigt, neuere Version")
        << Datenindex("5") << geaendert(signiert, n + 10) << signatur.arg("%1", ungueltig) << false;
    QTest::newRow("beschädigt, gleiche Version")
        << Datenindex("3") << geaendert(signiert, n + 10) << signatur.arg("%1", ungueltig) << false;
    QTest::newRow("ohne Signatur, neuere Version")
        << Datenindex("5") << ersatz << signatur.arg("%1", "die Datei trägt keine Signatur")
        << false;
    QTest::newRow("gültig, neuere Version") << Datenindex("5") << signiert << QString() << true;
}

void TestStarter::nichtErsetzbar() {
    QFETCH(QByteArray, datenindex);
    QFETCH(QByteArray, altesProgramm);
    QFETCH(QString, meldung);
    QFETCH(bool, gestartet);

    TAngebot a = Update();
    a.Datenindex = datenindex.toStdString();
    Anbieten(a);
    TStarterOrdner ordner;
    if (altesProgramm.isEmpty()) {
        QVERIFY(QDir().mkpath(ordner.Programm() + "/belegt"));
    } else {
        ordner.ProgrammAnlegen(altesProgramm);
        if (!Unveraenderlich(ordner.Programm(), true))
            QSKIP("the file system or the rights allow no immutable file here");
    }
    const auto freigeben = qScopeGuard([&] { Unveraenderlich(ordner.Programm(), false); });
    ordner.Ini("[Einstellungen]\nProgrammVersion=3\n");
    ordner.Starten();

    QCOMPARE(Memo(), (QStringList{Laedt, "KavrionTabLino.exe konnte nicht gelöscht werden. "
                                         "Programm evtl. noch offen ?"}));
    QCOMPARE(Texte(Dialoge::Gezeigt()),
             meldung.isEmpty() ? QStringList() : QStringList{meldung.arg(ordner.Programm())});
    QCOMPARE(ordner.Version(), 3);
    if (altesProgramm.isEmpty())
        QVERIFY(QFileInfo(ordner.Programm() + "/belegt").isDir());
    else
        QCOMPARE(Lesen(ordner.Programm()), altesProgramm);
    if (gestartet)
        QCOMPARE(ordner.Gestartet(), ordner.GestartetWie());
    else
        QVERIFY(ordner.Gestartet(150).isEmpty());
    QStringList erwartet{"Cache", Programmname, "KavrionTabLino.ini"};
    if (gestartet)
        erwartet << "gestartet.txt";
    QCOMPARE(ordner.Eintraege(), erwartet);
    // Only a refused check keeps the window open, with the button disabled.
    QCOMPARE(Form1->isVisible(), meldung.contains("Signaturprüfung"));
    QVERIFY(!Form1->UpdateButton->isEnabled());
}

// An installed program that cannot be started is reported before the starter closes. A
// folder in its place carries no signature, and a file without its execute right cannot be
// run: either counts as missing, and here the download cannot replace it.
void TestStarter::startFehlschlag_data() {
    QTest::addColumn<bool>("ordnerStattDatei");

    QTest::newRow("signiert, nicht ausführbar, nicht ersetzbar") << false;
    QTest::newRow("ein Ordner") << true;
}

void TestStarter::startFehlschlag() {
    QFETCH(bool, ordnerStattDatei);

    TAngebot a = Update();
    a.Datenindex = Datenindex("3").toStdString();
    Anbieten(a);
    TStarterOrdner ordner;
    if (ordnerStattDatei) {
        QVERIFY(QDir().mkpath(ordner.Programm()));
    } else {
        Schreiben(ordner.Programm(), signiert);
        if (!Unveraenderlich(ordner.Programm(), true))
            QSKIP("the file system or the rights allow no immutable file here");
    }
    const auto freigeben = qScopeGuard([&] { Unveraenderlich(ordner.Programm(), false); });
    ordner.Ini("[Einstellungen]\nProgrammVersion=3\n");
    ordner.Starten();

    QCOMPARE(Pfade(), (QStringList{"//update/tablino.ini", "//update/tablino.exe"}));
    QCOMPARE(Memo(), (QStringList{Laedt, "KavrionTabLino.exe konnte nicht gelöscht werden. "
                                         "Programm evtl. noch offen ?"}));
    QCOMPARE(Texte(Dialoge::Gezeigt()),
             QStringList{"Fehler|Das Hauptprogramm \"" + ordner.Programm() +
                         "\" konnte nicht gestartet werden."});
    QVERIFY(!Form1->isVisible());
    QVERIFY(ordner.Gestartet(150).isEmpty());
    QCOMPARE(ordner.Version(), 3);
}

// A program file that is a launcher script, signed like any program, installed or
// downloaded: it starts like a binary, by the checked open file, in the program folder and
// without arguments. It hands on to the stand-in beside it, which shows what came through the
// start: the one descriptor of the script's own file that its interpreter reads, nothing else.
// A script whose interpreter is missing is a start that failed.
void TestStarter::skript_data() {
    QTest::addColumn<QByteArray>("interpreter");
    QTest::addColumn<bool>("herunterladen");
    QTest::addColumn<bool>("gestartet");

    QTest::newRow("installiert") << QByteArray("/bin/sh") << false << true;
    QTest::newRow("heruntergeladen") << QByteArray("/bin/sh") << true << true;
    QTest::newRow("Interpreter fehlt") << QByteArray("/nicht/da/sh") << false << false;
}

void TestStarter::skript() {
    QFETCH(QByteArray, interpreter);
    QFETCH(bool, herunterladen);
    QFETCH(bool, gestartet);

    const QByteArray programm =
        Signatur::Signieren("#!" + interpreter +
                                "\n# Sets up the stand-in's surroundings and hands on to it.\n"
                                "exec ./KavrionTabLino.bin \"$@\"\n",
                            privat);
    TAngebot a = Update();
    a.Datenindex = Datenindex(herunterladen ? "5" : "3").toStdString();
    a.Programm = programm.toStdString();
    Anbieten(a);
    TStarterOrdner ordner;
    if (!herunterladen)
        ordner.ProgrammAnlegen(programm);
    ordner.Ini("[Einstellungen]\nProgrammVersion=3\n");
    const QString echtesProgramm = ordner.Pfad() + "KavrionTabLino.bin";
    QVERIFY(QFile::copy(KT_ERSATZPROGRAMM, echtesProgramm));
    ordner.Starten();

    QCOMPARE(Lesen(ordner.Programm()), programm);
    QCOMPARE(Memo(), herunterladen ? (QStringList{Laedt, Erfolgreich}) : QStringList());
    if (!gestartet) {
        QCOMPARE(Texte(Dialoge::Gezeigt()),
                 QStringList{"Fehler|Das Hauptprogramm \"" + ordner.Programm() +
                             "\" konnte nicht gestartet werden."});
        QVERIFY(ordner.Gestartet(150).isEmpty());
        return;
    }
    QCOMPARE(Texte(Dialoge::Gezeigt()), QStringList());
    QStringList wie = ordner.GestartetWie();
    wie[1] = "programm=" + echtesProgramm;
    const QStringList gemeldet = ordner.Gestartet();
    QCOMPARE(gemeldet.mid(0, 3), wie);
    QCOMPARE(gemeldet.size(), 4);
    QVERIFY2(QRegularExpression("^deskriptor=\\d+ " +
                                QRegularExpression::escape(ordner.Programm()) + "$")
                 .match(gemeldet[3])
                 .hasMatch(),
             qPrintable(gemeldet[3]));
    QVERIFY(!Form1->isVisible());
}

void TestStarter::basisadresse_data() {
    QTest::addColumn<QByteArray>("umgebung");
    QTest::addColumn<QString>("basis");

    QTest::newRow("eingebaut") << QByteArray() << "https://tablino.kavrium.example/";
    QTest::newRow("aus der Umgebung")
        << QByteArray("https://127.0.0.1:4443/") << "https://127.0.0.1:4443/";
    QTest::newRow("ohne Schrägstrich")
        << QByteArray("https://127.0.0.1:4443") << "https://127.0.0.1:4443/";
}

void TestStarter::basisadresse() {
    QFETCH(QByteArray, umgebung);
    QFETCH(QString, basis);

    qputenv("KAVRION_UPDATE_BASIS", umgebung);
    QCOMPARE(Aktualisierung::Basisadresse(), basis);
}

QTEST_MAIN(TestStarter)
#include "test_starter.moc"
