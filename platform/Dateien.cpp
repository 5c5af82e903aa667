#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// Opens a new file next to the target under a random name. The mode 0666 lets the umask
// give the rights a new file would get; an existing file's rights are copied later.
int tempAnlegen(const QString& ziel, QByteArray* name) {
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray kandidat = QFile::encodeName(ziel) + '.';
        for (int i = 0; i < 6; ++i)
            kandidat += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
        const int fd = ::open(kandidat.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *name = kandidat;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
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

void AtomarSchreiben(const QString& pfad, const QByteArray& inhalt) {
    TNeueDatei datei(pfad);
    datei.Schreiben(inhalt);
    datei.Uebernehmen();
}

TNeueDatei::TNeueDatei(QString pfad)
    : pfad(std::move(pfad)) {
    ziel = QFile::encodeName(zielDatei(this->pfad));
    fd = tempAnlegen(QFile::decodeName(ziel), &temp);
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
    const bool ok = rechteUebernehmen(fd, ziel) && ::fsync(fd) == 0;
    const int nummer = errno;
    const int geschlossen = ::close(fd);
    fd = -1;
    if (geschlossen != 0 || !ok) {
        const int grund = ok ? errno : nummer;
        Verwerfen();
        schreibfehler(pfad, systemFehler(grund));
    }
    if (::rename(temp.constData(), ziel.constData()) != 0) {
        const int renameFehler = errno;
        Verwerfen();
        schreibfehler(pfad, systemFehler(renameFehler));
    }
    temp.clear();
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
    return true;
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
