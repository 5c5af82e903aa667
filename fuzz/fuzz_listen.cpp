// The list readers of the program's windows over any answer: the project list of the main
// window, the article list, the directory list and the directory tree of the article
// window. The answer comes over HTTPS from a server on 127.0.0.1 (a throwaway CA), the
// program's objects live in a temporary program folder; what a reader throws ends in the
// handler guard as a message box, as in the running program.

#include "articles/ArtikelForm.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Programmordner.h"
#include "frame/Zahlen.h"
#include "fuzz/Fuzzhilfe.h"
#include "platform/Cp1252.h"
#include "https/TestServer.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/StringGrid.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <mutex>

namespace {

// All of it lives until the process ends (Qt's own statics go before any destructor of ours
// would run); only the temporary folders are removed at the end.
TAnwendung* anwendung = nullptr;
QTemporaryDir* zertifikate = nullptr;
TTestServer* server = nullptr;
TProgrammOrdner* ordner = nullptr;

void Aufraeumen() {
    zertifikate->remove();
    QDir(ordner->Pfad()).removeRecursively();
}

std::mutex antwortSperre;
std::string antwort;

bool ServerStarten() {
    zertifikate = new QTemporaryDir();
    QProcess skript;
    skript.start(QStringLiteral("bash"), {QStringLiteral(KT_CERT_SCRIPT), zertifikate->path()});
    if (!skript.waitForFinished(60000) || skript.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", skript.readAllStandardError().constData());
        return false;
    }
    qputenv("SSL_CERT_FILE", zertifikate->filePath("ca.pem").toLocal8Bit());
    server =
        new TTestServer(zertifikate->filePath("server.pem"), zertifikate->filePath("server.key"));
    const auto beantworten = [](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> sperre(antwortSperre);
        res.set_content(antwort, "text/xml; charset=windows-1252");
    };
    // Without it each answer waits for the delayed acknowledgement of the one before.
    server->Server().set_tcp_nodelay(true);
    server->Server().Get(".*", beantworten);
    server->Server().Post(".*", beantworten);
    return server->Starten();
}

void Anmelden() {
    DatenModul->Webroot = server->Basis() + "/";
    DatenModul->Benutzer = QStringLiteral("10001");
    DatenModul3->IdHTTP.SetBasicAuth(QStringLiteral("10001"), QStringLiteral("geheim"));
    // One attempt is enough here: the server answers every request.
    DatenModul3->IdHTTP.SetTimeouts(5000, 5000);
}

// The directory tree as the article window builds it from its answer.
void BaumAufbauen(const QString& text) {
    ArtikelForm->XMLDocumentArtikelVerzeichnis.LoadFromText(text);
    const TXmlKnoten wurzel = ArtikelForm->XMLDocumentArtikelVerzeichnis.DocumentElement();
    ArtikelForm->BuildDirectoryTree(nullptr, 0,
                                    StrToIntDef(wurzel.Child(0).ChildText("Datensaetze"), 0));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    anwendung = new TAnwendung(*argc, *argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!ServerStarten()) {
        std::fprintf(stderr, "Der Testserver lässt sich nicht starten.\n");
        std::abort();
    }
    ordner = new TProgrammOrdner();
    std::atexit(Aufraeumen);
    ordner->IniSchreiben("[Einstellungen]\r\nWebroot=" + server->Basis().toUtf8() + "/\r\n");
    ordner->Erzeugen();
    Anmelden();
    MainForm->ProjekteStringGrid->resize(600, 300);
    ArtikelForm->ArtikelStringGrid->resize(600, 300);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    {
        std::lock_guard<std::mutex> sperre(antwortSperre);
        antwort.assign(reinterpret_cast<const char*>(daten), groesse);
    }
    Schutz([] { MainForm->ProjekteLaden(true); });
    Schutz([] { ArtikelForm->LoadArticlePage(QString(), QString()); });
    Schutz([] { ArtikelForm->LoadDirectoryList(QStringLiteral("0")); });
    const QString text = Cp1252::ZuText(Fuzz::Bytes(daten, groesse));
    Schutz([&] { BaumAufbauen(text); });
    // KT_FUZZ_MELDUNGEN=1 shows what the readers reported, for the study of one input.
    static const bool zeigen = qEnvironmentVariableIsSet("KT_FUZZ_MELDUNGEN");
    for (const auto& meldung : Dialoge::Gezeigt()) {
        if (zeigen)
            std::fprintf(stderr, "Meldung: %s\n", qPrintable(meldung.Text));
    }
    Dialoge::GezeigtLeeren();
    return 0;
}
