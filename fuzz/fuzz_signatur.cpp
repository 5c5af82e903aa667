// The signature trailer of a downloaded program file: any file is checked without a crash
// and passes only when it is the signed form of its payload; a file signed here passes, and
// no change of one byte of it does.

#include "fuzz/Fuzzhilfe.h"
#include "starter/Signatur.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// A fixed key pair, so that the stored corpus keeps its signed files valid.
Signatur::TSchluesselpaar Schluessel() {
    unsigned char roh[32];
    for (int i = 0; i < 32; ++i)
        roh[i] = static_cast<unsigned char>(i * 7 + 1);
    EVP_PKEY* schluessel = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, roh, 32);
    const auto pem = [](auto schreiben) {
        BIO* bio = BIO_new(BIO_s_mem());
        schreiben(bio);
        char* daten = nullptr;
        const long laenge = BIO_get_mem_data(bio, &daten);
        QByteArray text(daten, laenge);
        BIO_free(bio);
        return text;
    };
    Signatur::TSchluesselpaar paar;
    paar.Privat = pem([&](BIO* bio) {
        PEM_write_bio_PrivateKey(bio, schluessel, nullptr, nullptr, 0, nullptr, nullptr);
    });
    paar.Oeffentlich = pem([&](BIO* bio) { PEM_write_bio_PUBKEY(bio, schluessel); });
    EVP_PKEY_free(schluessel);
    return paar;
}

const Signatur::TSchluesselpaar& Paar() {
    static const Signatur::TSchluesselpaar paar = Schluessel();
    return paar;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray datei = Fuzz::Bytes(daten, groesse);
    const Signatur::TPruefung pruefung = Signatur::Pruefen(datei, Paar().Oeffentlich);
    KT_REGEL(pruefung.Gueltig() == pruefung.Grund().isEmpty());
    if (pruefung.Gueltig()) {
        const QByteArray inhalt = datei.left(datei.size() - Signatur::AnhangGroesse);
        KT_REGEL(Signatur::Signieren(inhalt, Paar().Privat) == datei);
    }

    // The input as payload: signed it passes, with any one byte changed it fails.
    const QByteArray signiert = Signatur::Signieren(datei, Paar().Privat);
    KT_REGEL(signiert.size() == datei.size() + Signatur::AnhangGroesse);
    KT_REGEL(Signatur::Pruefen(signiert, Paar().Oeffentlich).Gueltig());
    QByteArray veraendert = signiert;
    const qsizetype stelle =
        datei.isEmpty() ? 0 : static_cast<unsigned char>(datei.at(0)) * signiert.size() / 256;
    veraendert[stelle] = static_cast<char>(veraendert.at(stelle) ^ 0x01);
    KT_REGEL(!Signatur::Pruefen(veraendert, Paar().Oeffentlich).Gueltig());
    KT_REGEL(!Signatur::Pruefen(signiert, "kein Schluessel").Gueltig());
    return 0;
}
