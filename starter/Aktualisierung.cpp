#include "starter/Aktualisierung.h"

#include "starter/Herausgeberschluessel.h"
#include "starter/ProgrammDownload.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Kernels before 5.11, which know no close-on-exec range: every descriptor beyond the
// standard channels but the two closed now.
bool allesAndereSchliessen(int programm, int melden) {
    const auto a = static_cast<unsigned>(std::min(programm, melden));
    const auto b = static_cast<unsigned>(std::max(programm, melden));
    const auto schliessen = [](unsigned von, unsigned bis) {
        return von > bis || ::close_range(von, bis, 0) == 0;
    };
    return schliessen(3, std::max(a, 3U) - 1) && schliessen(std::max(a + 1, 3U), b - 1) &&
           schliessen(std::max(b + 1, 3U), ~0U);
}

// In the child: every descriptor beyond the standard channels closes when the program
// starts. The program file's and the report pipe's are close-on-exec already and stay open
// until then. A script's file alone stays open across the start: the system hands its
// interpreter that descriptor's name ("/dev/fd/N") to read the script from.
bool beimStartSchliessen(int programm, int melden, bool skript) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0 && !allesAndereSchliessen(programm, melden))
        return false;
    return !skript || ::fcntl(programm, F_SETFD, 0) == 0;
}

// The child between fork and the start: only what is safe there, nothing that allocates or
// locks. Every signal as the system sets it, the working folder, the descriptors, then the
// checked file itself; what fails goes back through the pipe.
[[noreturn]] void kindStarten(int programm, bool skript, const char* ordner,
                              char* const argumente[], int melden, const sigset_t& keine) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int nummer = 1; nummer < NSIG; ++nummer)
        ::sigaction(nummer, &standard, nullptr);
    int fehler = 0;
    if (::chdir(ordner) != 0 || !beimStartSchliessen(programm, melden, skript) ||
        ::sigprocmask(SIG_SETMASK, &keine, nullptr) != 0) {
        fehler = errno;
    } else {
        ::fexecve(programm, argumente, environ);
        fehler = errno;
    }
    while (::write(melden, &fehler, sizeof fehler) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// Whether the file open on the descriptor is a script: it starts with "#!".
bool istSkript(int programm) {
    char anfang[2] = {};
    ssize_t gelesen = 0;
    do
        gelesen = ::pread(programm, anfang, sizeof anfang, 0);
    while (gelesen < 0 && errno == EINTR);
    return gelesen == 2 && anfang[0] == '#' && anfang[1] == '!';
}

// Runs the file open on the descriptor, not waiting for it. False when it could not be run
// (no right to run it, no program, no process).
bool ausfuehren(int programm, const QByteArray& pfad, const QByteArray& ordner) {
    const bool skript = istSkript(programm);
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return false;
    char* argumente[] = {const_cast<char*>(pfad.constData()), nullptr};
    sigset_t alle;
    sigset_t keine;
    sigset_t vorher;
    sigfillset(&alle);
    sigemptyset(&keine);
    // No handler of this process may run in the child before the signals are reset.
    ::pthread_sigmask(SIG_SETMASK, &alle, &vorher);
    const pid_t kind = ::fork();
    if (kind == 0)
        kindStarten(programm, skript, ordner.constData(), argumente, rohr[1], keine);
    ::pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
    ::close(rohr[1]);
    int fehler = 0;
    ssize_t gelesen = 0;
    if (kind > 0) {
        // The pipe closes without a word when the program has started.
        do
            gelesen = ::read(rohr[0], &fehler, sizeof fehler);
        while (gelesen < 0 && errno == EINTR);
    }
    ::close(rohr[0]);
    if (kind < 0)
        return false;
    if (gelesen == 0)
        return true;
    while (::waitpid(kind, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
}

} // namespace

namespace Aktualisierung {

QString Basisadresse() {
    QString basis = qEnvironmentVariable("KAVRION_UPDATE_BASIS");
    if (basis.isEmpty())
        basis = QStringLiteral(KT_UPDATE_BASIS);
    // The server paths are appended as they stand, behind the address's own "/".
    if (!basis.endsWith(u'/'))
        basis += u'/';
    return basis;
}

QByteArray Herausgeberschluessel() {
    const QString datei = qEnvironmentVariable("KAVRION_SIGNATUR_SCHLUESSEL");
    if (datei.isEmpty())
        return QByteArray(HerausgeberSchluesselPem);
    QFile pem(datei);
    return pem.open(QIODevice::ReadOnly) ? pem.readAll() : QByteArray();
}

TStart ProgrammStarten(const QString& programmDatei, const QString& ordner,
                       const QByteArray& oeffentlicherSchluessel) {
    const QByteArray pfad = QFile::encodeName(programmDatei);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    TStart start;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        start.Pruefung = ProgrammdateiPruefen(fd, oeffentlicherSchluessel);
        if (!start.Pruefung.Gueltig())
            start.Ergebnis = TStartErgebnis::Abgelehnt;
        else if (ausfuehren(fd, pfad, QFile::encodeName(ordner)))
            start.Ergebnis = TStartErgebnis::Gestartet;
    }
    ::close(fd);
    return start;
}

} // namespace Aktualisierung
