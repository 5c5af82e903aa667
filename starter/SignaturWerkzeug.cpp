// kavrion-signieren: makes key pairs, signs program files and checks them.
//
//   kavrion-signieren schluessel PRIVAT.pem OEFFENTLICH.pem
//   kavrion-signieren signieren PRIVAT.pem DATEI SIGNIERTE-DATEI
//   kavrion-signieren pruefen OEFFENTLICH.pem SIGNIERTE-DATEI
//
// The private key file is written readable by its owner only. Exit code 0 on success, 1
// when a check fails or something cannot be done, 2 for a wrong command line.

#include "platform/Dateien.h"
#include "platform/Fehler.h"
#include "starter/Signatur.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw EFehler(
            QStringLiteral("\"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
    return datei.readAll();
}

void privatSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    if (datei.exists() && !datei.remove())
        throw EFehler(QStringLiteral("\"%1\" kann nicht ersetzt werden.").arg(pfad));
    const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly, rechte) ||
        datei.write(inhalt) != inhalt.size() || !datei.flush())
        throw EFehler(QStringLiteral("\"%1\" kann nicht geschrieben werden.").arg(pfad));
}

int ausfuehren(const QStringList& argumente) {
    const QString befehl = argumente.value(0);
    if (befehl == "schluessel" && argumente.size() == 3) {
        const Signatur::TSchluesselpaar paar = Signatur::SchluesselpaarErzeugen();
        privatSchreiben(argumente.at(1), paar.Privat);
        Dateien::AtomarSchreiben(argumente.at(2), paar.Oeffentlich);
        return 0;
    }
    if (befehl == "signieren" && argumente.size() == 4) {
        Dateien::AtomarSchreiben(
            argumente.at(3), Signatur::Signieren(lesen(argumente.at(2)), lesen(argumente.at(1))));
        return 0;
    }
    if (befehl == "pruefen" && argumente.size() == 3) {
        const Signatur::TPruefung pruefung =
            Signatur::Pruefen(lesen(argumente.at(2)), lesen(argumente.at(1)));
        if (pruefung.Gueltig())
            return 0;
        std::fprintf(stderr, "Nicht gültig: %s\n", pruefung.Grund().toUtf8().constData());
        return 1;
    }
    std::fprintf(stderr, "Aufruf:\n"
                         "  kavrion-signieren schluessel PRIVAT.pem OEFFENTLICH.pem\n"
                         "  kavrion-signieren signieren PRIVAT.pem DATEI SIGNIERTE-DATEI\n"
                         "  kavrion-signieren pruefen OEFFENTLICH.pem SIGNIERTE-DATEI\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    try {
        return ausfuehren(argumente);
    } catch (const EFehler& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
