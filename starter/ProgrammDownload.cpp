#include "starter/ProgrammDownload.h"

#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void schreibfehler(const QString& pfad, int nummer) {
    throw EFehler(
        QStringLiteral("Das heruntergeladene Programm konnte nicht nach \"%1\" "
                       "geschrieben werden: %2")
            .arg(QDir::toNativeSeparators(pfad), QString::fromLocal8Bit(std::strerror(nummer))));
}

} // namespace

TProgrammDownload::TProgrammDownload(QString programmDatei)
    : ziel(std::move(programmDatei)) {}

TProgrammDownload::~TProgrammDownload() {
    Verwerfen();
}

void TProgrammDownload::Schreiben(const QByteArray& inhalt) {
    Verwerfen();
    const QFileInfo info(ziel);
    QByteArray vorlage = QFile::encodeName(info.path() + "/." + info.fileName() + ".neu.XXXXXX");
    fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0)
        schreibfehler(info.path(), errno);
    temp = vorlage;
    errno = 0;
    if (!Dateien::AllesSchreiben(fd, inhalt) || ::fsync(fd) != 0) {
        const int nummer = errno ? errno : ENOSPC;
        Verwerfen();
        schreibfehler(info.path(), nummer);
    }
}

Signatur::TPruefung TProgrammDownload::Pruefen(const QByteArray& oeffentlicherSchluessel) {
    const Signatur::TPruefung pruefung =
        fd < 0 ? Signatur::TPruefung{Signatur::TErgebnis::OhneSignatur}
               : Signatur::Pruefen(Zuruecklesen(), oeffentlicherSchluessel);
    bestanden = pruefung.Gueltig();
    return pruefung;
}

bool TProgrammDownload::Einsetzen() {
    if (!bestanden || fd < 0)
        return false;
    if (::fchmod(fd, 0755) != 0 || ::rename(temp.constData(), QFile::encodeName(ziel)) != 0)
        return false;
    temp.clear();
    Verwerfen();
    return true;
}

void TProgrammDownload::Verwerfen() {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temp.isEmpty())
        ::unlink(temp.constData());
    temp.clear();
    bestanden = false;
}

// What lies on the disk now: a read error gives fewer bytes, which the check refuses.
QByteArray TProgrammDownload::Zuruecklesen() const {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    QByteArray inhalt(static_cast<qsizetype>(info.st_size), '\0');
    qsizetype gelesen = 0;
    while (gelesen < inhalt.size()) {
        const ssize_t n = ::pread(fd, inhalt.data() + gelesen,
                                  static_cast<size_t>(inhalt.size() - gelesen), gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen += n;
    }
    inhalt.truncate(gelesen);
    return inhalt;
}
