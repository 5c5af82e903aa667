#include "backend/kern/BackendFehler.h"
#include "backend/kern/BackendServer.h"
#include "backend/kern/Startoptionen.h"

#include <QGuiApplication>

#include <csignal>
#include <ctime>

#include <atomic>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

namespace {

// SIGTERM and SIGINT are blocked in every thread and taken by one watcher, which stops the
// server from normal code (not from a signal handler).
sigset_t Endesignale() {
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGTERM);
    sigaddset(&signale, SIGINT);
    return signale;
}

void Wachen(const sigset_t& signale, TBackendServer& server, const std::atomic<bool>& fertig) {
    const timespec takt{0, 200 * 1000 * 1000};
    while (!fertig) {
        if (sigtimedwait(&signale, nullptr, &takt) > 0) {
            server.Beenden();
            return;
        }
    }
}

// Qt's own messages go to stderr in the form of ours. The notice about a missing
// XDG_RUNTIME_DIR is left out: the server has no use for that folder.
void QtMeldung(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::cerr << "kavrion-backend: Qt: " << text.toStdString() << "\n";
}

// The demo previews and PDF files are drawn with Qt, whose fonts need a GUI application;
// offscreen, so the server needs no display. It gets no command-line options of ours.
std::unique_ptr<QGuiApplication> ZeichnenEinrichten(char* programm) {
    static int argc = 1;
    static char* argv[] = {programm, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMeldung);
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Ausfuehren(const TStartoptionen& optionen, const sigset_t& signale, char* programm) {
    const auto anwendung = ZeichnenEinrichten(programm);
    TBackendServer server(optionen);
    const int port = server.Binden(optionen.Port);
    std::atomic<bool> fertig = false;
    std::thread waechter(Wachen, std::cref(signale), std::ref(server), std::cref(fertig));
    std::cout << "PORT " << port << std::endl;
    const bool ok = server.Laufen();
    fertig = true;
    waechter.join();
    if (!ok)
        throw EBackendFehler("Server beendet mit Fehler");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const sigset_t signale = Endesignale();
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Ausfuehren(TStartoptionen::Lesen(argc, argv), signale, argv[0]);
    } catch (const std::exception& fehler) {
        std::cerr << "kavrion-backend: " << fehler.what() << "\n";
        return 1;
    }
}
