/*
 * Implements the signed trailer format with OpenSSL's EVP interface. Pruefen reads the trailer
 * from the end of the given bytes and verifies the Ed25519 signature over the payload before it.
 * Signieren builds that trailer, and SchluesselpaarErzeugen writes a new key pair as PEM texts.
 * Every OpenSSL object is held by a unique_ptr whose deleter frees it with the matching function.
 */
#include "starter/Signatur.h"

#include "platform/Fehler.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <functional>
#include <memory>

namespace {

// One overloaded deleter serves all three pointer types; overload resolution picks the free
// function for each.
struct TFreigabe {
    void operator()(EVP_PKEY* schluessel) const { EVP_PKEY_free(schluessel); }
    void operator()(EVP_MD_CTX* kontext) const { EVP_MD_CTX_free(kontext); }
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using TSchluessel = std::unique_ptr<EVP_PKEY, TFreigabe>;
using TKontext = std::unique_ptr<EVP_MD_CTX, TFreigabe>;
using TBio = std::unique_ptr<BIO, TFreigabe>;

// The memory BIO reads the QByteArray's own bytes, so it must not outlive pem.
TBio Lesequelle(const QByteArray& pem) {
    return TBio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
}

// An Ed25519 key from PEM text; empty for anything else.
TSchluessel Ed25519(EVP_PKEY* schluessel) {
    // Ownership is taken first, so a key of another type is freed when the empty result is
    // returned.
    TSchluessel ergebnis(schluessel);
    if (!ergebnis || EVP_PKEY_get_id(ergebnis.get()) != EVP_PKEY_ED25519)
        return {};
    return ergebnis;
}

TSchluessel OeffentlicherSchluessel(const QByteArray& pem) {
    const TBio bio = Lesequelle(pem);
    // An empty or unreadable PEM makes the read return null, which Ed25519 turns into an empty
    // key.
    return bio ? Ed25519(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr)) : nullptr;
}

TSchluessel PrivaterSchluessel(const QByteArray& pem) {
    const TBio bio = Lesequelle(pem);
    return bio ? Ed25519(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)) : nullptr;
}

// Little-endian: byte i holds bits 8i to 8i+7; 300 becomes 2C 01 00 00 00 00 00 00.
QByteArray Laenge(quint64 wert) {
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
    return bytes;
}

// Reads from the last byte down, shifting each in: 2C 01 00 … 00 gives 0x012C, which is 300.
quint64 Laenge(const char* bytes) {
    quint64 wert = 0;
    for (int i = 7; i >= 0; --i)
        wert = (wert << 8) | static_cast<unsigned char>(bytes[i]);
    return wert;
}

QByteArray Pem(const std::function<int(BIO*)>& schreiben) {
    const TBio bio(BIO_new(BIO_s_mem()));
    if (!bio || schreiben(bio.get()) != 1)
        throw EFehler(QStringLiteral("Der Schlüssel lässt sich nicht schreiben."));
    char* daten = nullptr;
    // The pointer refers to the BIO's own buffer, so the bytes are copied into the QByteArray
    // before the BIO is freed.
    const long laenge = BIO_get_mem_data(bio.get(), &daten);
    return QByteArray(daten, laenge);
}

} // namespace

namespace Signatur {

QString TPruefung::Grund() const {
    switch (Ergebnis) {
    case TErgebnis::Gueltig:
        return {};
    case TErgebnis::OhneSignatur:
        return QStringLiteral("die Datei trägt keine Signatur");
    case TErgebnis::FalscheLaenge:
        return QStringLiteral("die Länge der Datei passt nicht zu ihrer Signatur");
    case TErgebnis::Ungueltig:
        return QStringLiteral("die Signatur passt nicht zum Inhalt oder nicht zum Herausgeber");
    case TErgebnis::SchluesselUnbrauchbar:
        return QStringLiteral("der Schlüssel des Herausgebers ist nicht lesbar");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

TPruefung Pruefen(const QByteArray& datei, const QByteArray& oeffentlicherSchluessel) {
    // The key is checked first, so an unusable key is reported even for an unsigned file.
    const TSchluessel schluessel = OeffentlicherSchluessel(oeffentlicherSchluessel);
    if (!schluessel)
        return {TErgebnis::SchluesselUnbrauchbar};
    // sizeof counts the terminating NUL, so one less gives the tag's 8 bytes.
    const qsizetype kennung = sizeof Kennung - 1;
    if (datei.size() < AnhangGroesse || !datei.endsWith(QByteArray(Kennung, kennung)))
        return {TErgebnis::OhneSignatur};
    // For a 1000-byte file: payload 920 bytes, signature at 920 to 983, length at 984 to 991, tag
    // at 992 to 999.
    const auto inhalt = static_cast<quint64>(datei.size() - AnhangGroesse);
    if (Laenge(datei.constData() + datei.size() - kennung - 8) != inhalt)
        return {TErgebnis::FalscheLaenge};

    const TKontext kontext(EVP_MD_CTX_new());
    const auto* signatur = reinterpret_cast<const unsigned char*>(datei.constData() + inhalt);
    const auto* daten = reinterpret_cast<const unsigned char*>(datei.constData());
    // Ed25519 is verified in one call: the digest passed to Init is null and no update steps are
    // made.
    const bool gueltig =
        kontext &&
        EVP_DigestVerifyInit(kontext.get(), nullptr, nullptr, nullptr, schluessel.get()) == 1 &&
        EVP_DigestVerify(kontext.get(), signatur, SignaturGroesse, daten, inhalt) == 1;
    return {gueltig ? TErgebnis::Gueltig : TErgebnis::Ungueltig};
}

QByteArray Signieren(const QByteArray& inhalt, const QByteArray& privaterSchluessel) {
    const TSchluessel schluessel = PrivaterSchluessel(privaterSchluessel);
    if (!schluessel)
        throw EFehler(QStringLiteral("Der private Schlüssel ist kein lesbarer Ed25519-Schlüssel."));
    // groesse goes in as the buffer size and comes back as the written length; anything but 64
    // bytes is refused.
    QByteArray signatur(SignaturGroesse, '\0');
    size_t groesse = static_cast<size_t>(signatur.size());
    const TKontext kontext(EVP_MD_CTX_new());
    const bool signiert =
        kontext &&
        EVP_DigestSignInit(kontext.get(), nullptr, nullptr, nullptr, schluessel.get()) == 1 &&
        EVP_DigestSign(kontext.get(), reinterpret_cast<unsigned char*>(signatur.data()), &groesse,
                       reinterpret_cast<const unsigned char*>(inhalt.constData()),
                       static_cast<size_t>(inhalt.size())) == 1;
    if (!signiert || groesse != static_cast<size_t>(SignaturGroesse))
        throw EFehler(QStringLiteral("Die Datei lässt sich nicht signieren."));
    // Kennung is appended up to its NUL, so the trailer adds exactly 80 bytes.
    return inhalt + signatur + Laenge(static_cast<quint64>(inhalt.size())) + Kennung;
}

TSchluesselpaar SchluesselpaarErzeugen() {
    const TSchluessel schluessel(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!schluessel)
        throw EFehler(QStringLiteral("Es lässt sich kein Schlüsselpaar erzeugen."));
    // The raw pointer stays valid because schluessel lives until both Pem calls have returned.
    EVP_PKEY* k = schluessel.get();
    return {Pem([k](BIO* bio) {
                return PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
            }),
            Pem([k](BIO* bio) { return PEM_write_bio_PUBKEY(bio, k); })};
}

} // namespace Signatur
