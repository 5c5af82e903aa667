/*
 * Puts a downloaded main program in place of the installed one and checks program files against
 * the publisher's key. A TProgrammDownload is used in the order Beginnen, Anhaengen any number of
 * times, Abschliessen, Pruefen, Einsetzen, and Verwerfen may come at any point; the destructor
 * also calls Verwerfen. Each write failure removes the temporary file and throws EFehler. Both the
 * check of a download and the check of an installed file read the file through a read-only mapping
 * of an open descriptor.
 */
#include "starter/ProgrammDownload.h"

#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

// The check of the file as it lies on the disk, read through a mapping rather than a copy.
Signatur::TPruefung ProgrammdateiPruefen(int fd, const QByteArray& oeffentlicherSchluessel) {
    struct stat info {};
    // An empty or non-regular file counts as unsigned before mmap is tried, since a zero-length
    // mapping cannot be made.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        return {Signatur::TErgebnis::OhneSignatur};
    const auto groesse = static_cast<size_t>(info.st_size);
    void* abbild = ::mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE, fd, 0);
    if (abbild == MAP_FAILED)
        return {Signatur::TErgebnis::OhneSignatur};
    // fromRawData wraps the mapping without copying it, so munmap may only follow once Pruefen has
    // returned.
    const Signatur::TPruefung pruefung = Signatur::Pruefen(
        QByteArray::fromRawData(static_cast<const char*>(abbild), static_cast<qsizetype>(groesse)),
        oeffentlicherSchluessel);
    ::munmap(abbild, groesse);
    return pruefung;
}

Signatur::TPruefung ProgrammdateiPruefen(const QString& programmDatei,
                                         const QByteArray& oeffentlicherSchluessel) {
    // O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then rejects as non-regular;
    // O_CLOEXEC keeps the descriptor out of started programs.
    const int fd =
        ::open(QFile::encodeName(programmDatei).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {Signatur::TErgebnis::OhneSignatur};
    const Signatur::TPruefung pruefung = ProgrammdateiPruefen(fd, oeffentlicherSchluessel);
    ::close(fd);
    return pruefung;
}

bool ProgrammStartbereit(const QString& programmDatei, const QByteArray& oeffentlicherSchluessel) {
    const QByteArray pfad = QFile::encodeName(programmDatei);
    // AT_EACCESS tests the execute right with the effective IDs; the cheap test runs first, so a
    // file that cannot run is never mapped and checked.
    return ::faccessat(AT_FDCWD, pfad.constData(), X_OK, AT_EACCESS) == 0 &&
           ProgrammdateiPruefen(programmDatei, oeffentlicherSchluessel).Gueltig();
}

TProgrammDownload::TProgrammDownload(QString programmDatei)
    : ziel(std::move(programmDatei)) {}

TProgrammDownload::~TProgrammDownload() {
    Verwerfen();
}

void TProgrammDownload::Schreiben(const QByteArray& inhalt) {
    Beginnen();
    Anhaengen(inhalt.constData(), inhalt.size());
    Abschliessen();
}

void TProgrammDownload::Beginnen() {
    // Any earlier temporary file is discarded first, so repeated calls leave at most one behind.
    Verwerfen();
    fd = Dateien::TempAnlegen(ziel, 0600, &temp);
    if (fd < 0)
        schreibfehler(QFileInfo(ziel).path(), errno);
}

void TProgrammDownload::Anhaengen(const char* daten, qsizetype laenge) {
    // errno is cleared so that a failure which sets no error number, or a missing file, is
    // reported as ENOSPC.
    errno = 0;
    if (fd < 0 || !Dateien::AllesSchreiben(fd, daten, laenge))
        Fehlschlag(errno ? errno : ENOSPC);
}

void TProgrammDownload::Abschliessen() {
    errno = 0;
    if (fd < 0 || ::fsync(fd) != 0)
        Fehlschlag(errno ? errno : EBADF);
}

void TProgrammDownload::Fehlschlag(int nummer) {
    Verwerfen();
    schreibfehler(QFileInfo(ziel).path(), nummer);
}

Signatur::TPruefung TProgrammDownload::Pruefen(const QByteArray& oeffentlicherSchluessel) {
    // Cleared first, so a failed or repeated check never leaves a pass from an earlier one.
    bestanden = false;
    if (fd < 0)
        return {Signatur::TErgebnis::OhneSignatur};
    const Signatur::TPruefung pruefung = ProgrammdateiPruefen(fd, oeffentlicherSchluessel);
    bestanden = pruefung.Gueltig();
    return pruefung;
}

bool TProgrammDownload::Einsetzen() {
    if (!bestanden || fd < 0)
        return false;
    // The mode change acts on the checked descriptor; when the rename fails the temporary file
    // stays for Verwerfen to remove.
    if (::fchmod(fd, 0755) != 0 || ::rename(temp.constData(), QFile::encodeName(ziel)) != 0)
        return false;
    // With the path cleared, Verwerfen has no path left to remove, which now names the program
    // file.
    temp.clear();
    Verwerfen();
    return true;
}

void TProgrammDownload::Verwerfen() {
    Dateien::TempVerwerfen(fd, temp);
    bestanden = false;
}
