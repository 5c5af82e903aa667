/*
 * Protects passwords with AES-256-GCM under a per-user key file. Schuetzen fetches or creates the
 * key through schluesselHolen, encrypts with verschluesseln and puts the prefix before the base64
 * result. Lesen only reads an existing key file and opens the value with entschluesseln. The key
 * sits in a TSchluessel for the length of one call and is wiped when that call ends. A new key
 * file is written under a temporary name and hard-linked into place, so programs that make a key
 * at the same time end up sharing one key.
 */
#include "platform/Passwortschutz.h"
#include "platform/Dateien.h"
#include "platform/Fehler.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Also fed to GCM as additional authenticated data, so a value whose prefix was altered does not
// open.
const QString praefix = QStringLiteral("KTLP1:");
constexpr int schluesselLaenge = 32;
constexpr int nonceLaenge = 12;
constexpr int tagLaenge = 16;

// Key bytes that are wiped when they go out of scope.
class TSchluessel {
public:
    // Starts as 32 zero bytes, which the caller fills by reading or generating the key.
    TSchluessel()
        : bytes(schluesselLaenge, '\0') {}
    ~TSchluessel() { OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size())); }
    // Copying is refused so the key bytes belong to one object and are wiped by its destructor.
    TSchluessel(const TSchluessel&) = delete;
    TSchluessel& operator=(const TSchluessel&) = delete;

    unsigned char* daten() { return reinterpret_cast<unsigned char*>(bytes.data()); }

private:
    QByteArray bytes;
};

using TKontext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The per-user folder under the generic configuration location that holds the key file.
QString ordner() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KavrionTabLino");
}

QString schluesselDatei() {
    return ordner() + QStringLiteral("/passwort.key");
}

// Every key-file failure ends here, with the file's path and the reason in one message form.
[[noreturn]] void schluesselFehler(const QString& grund) {
    throw EFehler(QStringLiteral("Der Schlüssel für gespeicherte Passwörter (\"%1\") ist nicht "
                                 "verfügbar: %2")
                      .arg(schluesselDatei(), grund));
}

QString systemFehler() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Reads exactly the key's length from the file; false when it is missing or has another size.
bool schluesselLesen(const QString& pfad, TSchluessel& schluessel) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // One extra read must return 0 (end of file), so a file longer than 32 bytes fails, as does a
    // shorter one.
    unsigned char rest = 0;
    const bool ok = ::read(fd, schluessel.daten(), schluesselLaenge) == schluesselLaenge &&
                    ::read(fd, &rest, 1) == 0;
    ::close(fd);
    return ok;
}

// Repeats write until every byte is out, because write may take only part of the data; an
// interrupted call is retried, and an error or a write of zero bytes gives false.
bool alleSchreiben(int fd, const unsigned char* daten, int laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(laenge));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        daten += n;
        laenge -= static_cast<int>(n);
    }
    return true;
}

// Writes a new key to a temporary file of mode 0600 and links it to its final name, so no
// other program ever sees a half-written key; false when the final name exists already.
bool schluesselAnlegen(TSchluessel& schluessel) {
    const QString ziel = schluesselDatei();
    QByteArray temp;
    const int fd = Dateien::TempAnlegen(ziel, S_IRUSR | S_IWUSR, &temp);
    if (fd < 0)
        schluesselFehler(systemFehler());
    // The mode is set with fchmod so the file is 0600 regardless of how it was created.
    const bool geschrieben = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                             RAND_bytes(schluessel.daten(), schluesselLaenge) == 1 &&
                             alleSchreiben(fd, schluessel.daten(), schluesselLaenge) &&
                             ::fsync(fd) == 0;
    // The error number is taken now, before link, unlink and close can overwrite the reason for a
    // failed step.
    const QString grund = systemFehler();
    const int verknuepft =
        geschrieben ? ::link(temp.constData(), QFile::encodeName(ziel).constData()) : -1;
    // Saved before unlink and close can change errno.
    const int linkFehler = errno;
    ::unlink(temp.constData());
    // Closed (and so unlocked) only when the temporary name is gone.
    ::close(fd);
    if (!geschrieben)
        schluesselFehler(grund);
    if (verknuepft != 0 && linkFehler != EEXIST)
        schluesselFehler(QString::fromLocal8Bit(std::strerror(linkFehler)));
    // link never replaces an existing name, so when another program linked its key first this
    // returns false and the key already on disk is kept.
    return verknuepft == 0;
}

// Parent folders are made with default modes; only the last folder is made with mkdir, so it gets
// 0700; a folder that already exists is accepted as it is.
void ordnerAnlegen() {
    const QString pfad = ordner();
    QDir().mkpath(QFileInfo(pfad).path());
    if (::mkdir(QFile::encodeName(pfad).constData(), S_IRWXU) != 0 && errno != EEXIST)
        schluesselFehler(systemFehler());
}

// The user's key, made on first use.
void schluesselHolen(TSchluessel& schluessel) {
    if (schluesselLesen(schluesselDatei(), schluessel))
        return;
    // A key file that exists but cannot be read whole is reported rather than replaced, because a
    // new key could not open values stored under the old one.
    if (QFileInfo::exists(schluesselDatei()))
        schluesselFehler(QStringLiteral("Die Datei ist unlesbar oder beschädigt."));
    ordnerAnlegen();
    // Another program may have made the key in the meantime; then that one holds.
    if (!schluesselAnlegen(schluessel) && !schluesselLesen(schluesselDatei(), schluessel))
        schluesselFehler(QStringLiteral("Die Datei ist unlesbar oder beschädigt."));
}

// Example: a 3-byte password gives 12 + 3 + 16 = 31 bytes, which become 44 base64 characters after
// the prefix.
QByteArray verschluesseln(TSchluessel& schluessel, const QByteArray& klartext) {
    QByteArray ergebnis(nonceLaenge + klartext.size() + tagLaenge, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(ergebnis.data());
    unsigned char* geheim = nonce + nonceLaenge;
    const QByteArray aad = praefix.toLatin1();
    TKontext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int laenge = 0;
    int rest = 0;
    const bool ok =
        ctx && RAND_bytes(nonce, nonceLaenge) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, schluessel.daten(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &laenge,
                          reinterpret_cast<const unsigned char*>(aad.constData()),
                          static_cast<int>(aad.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), geheim, &laenge,
                          reinterpret_cast<const unsigned char*>(klartext.constData()),
                          static_cast<int>(klartext.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), geheim + laenge, &rest) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagLaenge, geheim + klartext.size()) ==
            1;
    // Any failed step, including a missing context or no random nonce, throws, so no partial value
    // is returned.
    if (!ok)
        throw EFehler(QStringLiteral("Das Passwort konnte nicht verschlüsselt werden."));
    return ergebnis;
}

// The plaintext, or a null array when the value does not open under this key.
QByteArray entschluesseln(TSchluessel& schluessel, QByteArray daten) {
    // Fewer than 28 bytes leave no room for nonce and tag; exactly 28 bytes open to an empty
    // plaintext.
    if (daten.size() < nonceLaenge + tagLaenge)
        return {};
    auto* nonce = reinterpret_cast<unsigned char*>(daten.data());
    unsigned char* geheim = nonce + nonceLaenge;
    const int geheimLaenge = static_cast<int>(daten.size()) - nonceLaenge - tagLaenge;
    const QByteArray aad = praefix.toLatin1();
    QByteArray klartext(geheimLaenge, '\0');
    auto* klar = reinterpret_cast<unsigned char*>(klartext.data());
    TKontext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int laenge = 0;
    int rest = 0;
    const bool ok =
        ctx &&
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, schluessel.daten(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &laenge,
                          reinterpret_cast<const unsigned char*>(aad.constData()),
                          static_cast<int>(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), klar, &laenge, geheim, geheimLaenge) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagLaenge, geheim + geheimLaenge) ==
            1 &&
        EVP_DecryptFinal_ex(ctx.get(), klar + laenge, &rest) == 1;
    // DecryptFinal fails when the tag set above does not match, as under another key or after any
    // change to nonce, ciphertext, tag or prefix.
    if (!ok)
        return {};
    return klartext;
}

} // namespace

namespace Passwortschutz {

QString Schuetzen(const QString& passwort) {
    // An empty password needs no key, so no key file is created for it.
    if (passwort.isEmpty())
        return {};
    TSchluessel schluessel;
    schluesselHolen(schluessel);
    QByteArray klartext = passwort.toUtf8();
    const QByteArray daten = verschluesseln(schluessel, klartext);
    // The UTF-8 copy of the password is wiped once it has been encrypted.
    OPENSSL_cleanse(klartext.data(), static_cast<size_t>(klartext.size()));
    return praefix + QString::fromLatin1(daten.toBase64());
}

QString Lesen(const QString& gespeichert) {
    // A value without the prefix is a plain-text password and is returned unchanged.
    if (!gespeichert.startsWith(praefix))
        return gespeichert;
    const auto dekodiert = QByteArray::fromBase64Encoding(
        gespeichert.sliced(praefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    TSchluessel schluessel;
    // This only reads the key: a missing key file makes every protected value read as empty
    // instead of creating a new key. Base64 that fails to decode also gives an empty result.
    if (!dekodiert || !schluesselLesen(schluesselDatei(), schluessel))
        return {};
    QByteArray klartext = entschluesseln(schluessel, *dekodiert);
    // A null array from entschluesseln becomes an empty string.
    const QString passwort = QString::fromUtf8(klartext);
    OPENSSL_cleanse(klartext.data(), static_cast<size_t>(klartext.size()));
    return passwort;
}

} // namespace Passwortschutz
