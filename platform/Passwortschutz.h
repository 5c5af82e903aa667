#pragma once

#include <QString>

// Protection of stored passwords, bound to the current user.
//
// A protected value is "KTLP1:" followed by base64(nonce | ciphertext | tag): AES-256-GCM
// over the UTF-8 of the password with a fresh 12-byte nonce and a 16-byte tag, the prefix
// as additional authenticated data. The key is 32 random bytes in the user's file
// <configuration folder>/KavrionTabLino/passwort.key (folder 0700, file 0600), made on the
// first protection; it is never built into the program. The main program and the starter
// share this code, so both read what the other wrote. The prefix never changes.
namespace Passwortschutz {

// The protected form of the password; an empty password gives an empty text. Throws EFehler
// when the key file can neither be read nor made.
QString Schuetzen(const QString& passwort);

// The password of a stored value: a protected value is opened (an empty text when that
// fails, for example under another key or after tampering); any other value is a password
// stored in plain text by an older version and comes back unchanged.
QString Lesen(const QString& gespeichert);

} // namespace Passwortschutz
