#pragma once

#include <QByteArray>
#include <QString>

// The signature of a program file, in a form that any signing tool can produce:
//
//   payload | signature (64 bytes) | length (8 bytes) | tag (8 bytes)
//
// The signature is the Ed25519 signature of the payload bytes, the length is the payload's
// size as an unsigned little-endian number, the tag is the ASCII text "KTSIG001". A file is
// valid only when its size is length + 80, the tag matches and the signature verifies under
// the publisher's public key. Keys are PEM texts: the private key as PKCS #8, the public key
// as SubjectPublicKeyInfo (what "openssl pkey -pubout" writes).
namespace Signatur {

inline constexpr qsizetype SignaturGroesse = 64;
inline constexpr qsizetype AnhangGroesse = 80;
inline constexpr char Kennung[] = "KTSIG001";

enum class TErgebnis {
    Gueltig,
    OhneSignatur,          // shorter than the trailer, or no tag at its end
    FalscheLaenge,         // the size is not the recorded length + 80
    Ungueltig,             // the signature does not verify under the key
    SchluesselUnbrauchbar, // the key is no readable Ed25519 public key
};

struct TPruefung {
    TErgebnis Ergebnis = TErgebnis::Ungueltig;
    bool Gueltig() const { return Ergebnis == TErgebnis::Gueltig; }
    // Why the file was refused, in German, for messages; "" when it is valid.
    QString Grund() const;
};

TPruefung Pruefen(const QByteArray& datei, const QByteArray& oeffentlicherSchluessel);

// The payload followed by its trailer. Throws EFehler when the key is no Ed25519 private key.
QByteArray Signieren(const QByteArray& inhalt, const QByteArray& privaterSchluessel);

struct TSchluesselpaar {
    QByteArray Privat;
    QByteArray Oeffentlich;
};
TSchluesselpaar SchluesselpaarErzeugen();

} // namespace Signatur
