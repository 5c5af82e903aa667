#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool istSteuerzeichen(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

[[noreturn]] void schreibfehler(const QString& pfad, const QString& grund) {
    throw EFehler(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                      .arg(QDir::toNativeSeparators(pfad), grund));
}

QString systemFehler(int nummer) {
    return QString::fromLocal8Bit(std::strerror(nummer));
}

constexpr char TempZeichen[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr qsizetype TempZufall = 12;
const QLatin1String TempMarke(".neu~");

QString tempPraefix(const QString& dateiname) {
    return u'.' + dateiname + TempMarke;
}

bool istTempZufall(QStringView teil) {
    if (teil.size() != TempZufall)
        return false;
    for (const QChar c : teil) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

// Removes one leftover, unless a writer still holds its lock (or it is no plain file of this
// user). The lock is taken on the file itself, so the writer that wins it is gone.
void restEntfernen(const QByteArray& pfad) {
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat offen {};
    struct stat jetzt {};
    if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(pfad.constData(), &jetzt) == 0 &&
        jetzt.st_dev == offen.st_dev && jetzt.st_ino == offen.st_ino)
        ::unlink(pfad.constData());
    ::close(fd);
}

void resteEntfernen(const QString& ordner, const QString& dateiname) {
    const QString praefix = tempPraefix(dateiname);
    const QByteArray basis = QFile::encodeName(ordner) + '/';
    DIR* liste = ::opendir(QFile::encodeName(ordner).constData());
    if (!liste)
        return;
    while (const dirent* eintrag = ::readdir(liste)) {
        const QString name = QFile::decodeName(eintrag->d_name);
        if (name.startsWith(praefix) && istTempZufall(QStringView(name).mid(praefix.size())))
            restEntfernen(basis + eintrag->d_name);
    }
    ::closedir(liste);
}

// The lock marks the file as in use. A sweep may have taken the new file in the moment
// between its creation and the lock (and removed it): then it is not used.
bool fuerSichSperren(int fd) {
    struct stat info {};
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// An existing file keeps its rights.
bool rechteUebernehmen(int fd, const QByteArray& ziel) {
    struct stat alt {};
    if (::stat(ziel.constData(), &alt) != 0)
        return errno == ENOENT;
    return ::fchmod(fd, alt.st_mode & 07777) == 0;
}

// Makes the rename itself survive a crash; failures here change nothing for the reader.
void ordnerSyncen(const QByteArray& ziel) {
    const QByteArray ordner = QFile::encodeName(QFileInfo(QFile::decodeName(ziel)).path());
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A symbolic link stays a link; the file it points to is replaced.
QString zielDatei(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString echt = info.isSymLink() ? info.canonicalFilePath() : QString();
    return echt.isEmpty() ? pfad : echt;
}

} // namespace

namespace Dateien {

int TempAnlegen(const QString& ziel, mode_t modus, QByteArray* name) {
    const QFileInfo info(ziel);
    resteEntfernen(info.path(), info.fileName());
    const QString praefix = info.path() + u'/' + tempPraefix(info.fileName());
    for (int versuch = 0; versuch < 100; ++versuch) {
        QString zufall;
        for (qsizetype i = 0; i < TempZufall; ++i)
            zufall += QLatin1Char(
                TempZeichen[QRandomGenerator::global()->bounded(int(sizeof TempZeichen) - 1)]);
        const QByteArray kandidat = QFile::encodeName(praefix + zufall);
        const int fd = ::open(kandidat.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, modus);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        if (fuerSichSperren(fd)) {
            *name = kandidat;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool IstTempName(const QString& name) {
    const qsizetype marke = name.size() - TempZufall - TempMarke.size();
    return marke > 1 && name.startsWith(u'.') &&
           QStringView(name).mid(marke, TempMarke.size()) == TempMarke &&
           istTempZufall(QStringView(name).mid(marke + TempMarke.size()));
}

void AtomarSchreiben(const QString& pfad, const QByteArray& inhalt) {
    TNeueDatei datei(pfad);
    datei.Schreiben(inhalt);
    datei.Uebernehmen();
}

TNeueDatei::TNeueDatei(QString pfad)
    : pfad(std::move(pfad)) {
    ziel = QFile::encodeName(zielDatei(this->pfad));
    // 0666: the umask gives the rights a new file would get; an existing file's rights are
    // copied when it is taken over.
    fd = TempAnlegen(QFile::decodeName(ziel), 0666, &temp);
    if (fd < 0)
        schreibfehler(this->pfad, systemFehler(errno));
}

TNeueDatei::~TNeueDatei() {
    Verwerfen();
}

void TNeueDatei::Schreiben(const char* daten, qsizetype laenge) {
    if (fd < 0)
        schreibfehler(pfad, systemFehler(EBADF));
    errno = 0;
    if (!AllesSchreiben(fd, daten, laenge)) {
        const int nummer = errno ? errno : ENOSPC;
        Verwerfen();
        schreibfehler(pfad, systemFehler(nummer));
    }
}

QString TNeueDatei::TempPfad() const {
    return QFile::decodeName(temp);
}

void TNeueDatei::Uebernehmen() {
    if (fd < 0)
        schreibfehler(pfad, systemFehler(EBADF));
    if (!rechteUebernehmen(fd, ziel) || ::fsync(fd) != 0) {
        const int nummer = errno;
        Verwerfen();
        schreibfehler(pfad, systemFehler(nummer));
    }
    // Renamed while still open and locked, so that no sweep takes it for a leftover.
    if (::rename(temp.constData(), ziel.constData()) != 0) {
        const int renameFehler = errno;
        Verwerfen();
        schreibfehler(pfad, systemFehler(renameFehler));
    }
    temp.clear();
    // The bytes are synced already; closing cannot lose them any more.
    ::close(fd);
    fd = -1;
    ordnerSyncen(ziel);
}

void TNeueDatei::Verwerfen() {
    TempVerwerfen(fd, temp);
}

void TempVerwerfen(int& fd, QByteArray& temp) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temp.isEmpty())
        ::unlink(temp.constData());
    temp.clear();
}

bool AllesSchreiben(int fd, const QByteArray& inhalt) {
    return AllesSchreiben(fd, inhalt.constData(), inhalt.size());
}

bool AllesSchreiben(int fd, const char* daten, qsizetype laenge) {
    qsizetype rest = laenge;
    while (rest > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        daten += n;
        rest -= n;
    }
    return true;
}

bool OrdnerAnlegen(const QString& pfad) {
    if (pfad.isEmpty())
        return false;
    const QFileInfo info(pfad);
    if (info.exists())
        return info.isDir();
    return QDir().mkpath(pfad) && QFileInfo(pfad).isDir();
}

bool SichererName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || istSteuerzeichen(c))
            return false;
    }
    return !IstTempName(name);
}

QString PfadImOrdner(const QString& ordner, const QString& name) {
    if (ordner.isEmpty() || !SichererName(name))
        return {};
    const QString pfad = ordner.endsWith(u'/') ? ordner + name : ordner + u'/' + name;
    QString basis = QDir::cleanPath(QDir(ordner).absolutePath());
    if (!basis.endsWith(u'/'))
        basis += u'/';
    const QString ergebnis = QDir::cleanPath(QDir(ordner).absoluteFilePath(name));
    if (!ergebnis.startsWith(basis) || ergebnis.size() == basis.size())
        return {};
    return pfad;
}

} // namespace Dateien
