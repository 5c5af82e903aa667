#include "starter/Aktualisierung.h"

#include "starter/Herausgeberschluessel.h"

#include <QFile>
#include <QScopeGuard>

#include <csignal>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace Aktualisierung {

QString Basisadresse() {
    QString basis = qEnvironmentVariable("KAVRION_UPDATE_BASIS");
    if (basis.isEmpty())
        basis = QStringLiteral(KT_UPDATE_BASIS);
    // The server paths are appended as they stand, behind the address's own "/".
    if (!basis.endsWith(u'/'))
        basis += u'/';
    return basis;
}

QByteArray Herausgeberschluessel() {
    const QString datei = qEnvironmentVariable("KAVRION_SIGNATUR_SCHLUESSEL");
    if (datei.isEmpty())
        return QByteArray(HerausgeberSchluesselPem);
    QFile pem(datei);
    return pem.open(QIODevice::ReadOnly) ? pem.readAll() : QByteArray();
}

bool ProgrammStarten(const QString& programmDatei, const QString& ordner) {
    const QByteArray programm = QFile::encodeName(programmDatei);
    const QByteArray arbeitsordner = QFile::encodeName(ordner);
    posix_spawn_file_actions_t aktionen;
    posix_spawnattr_t eigenschaften;
    if (posix_spawn_file_actions_init(&aktionen) != 0)
        return false;
    const auto aktionenFrei = qScopeGuard([&] { posix_spawn_file_actions_destroy(&aktionen); });
    if (posix_spawnattr_init(&eigenschaften) != 0)
        return false;
    const auto eigenschaftenFrei = qScopeGuard([&] { posix_spawnattr_destroy(&eigenschaften); });
    // The program gets the standard channels and nothing else of the starter, whatever a
    // library left open without close-on-exec; every signal as the system sets it.
    sigset_t keine;
    sigset_t alle;
    sigemptyset(&keine);
    sigfillset(&alle);
    if (posix_spawn_file_actions_addclosefrom_np(&aktionen, STDERR_FILENO + 1) != 0 ||
        posix_spawn_file_actions_addchdir_np(&aktionen, arbeitsordner.constData()) != 0 ||
        posix_spawnattr_setsigmask(&eigenschaften, &keine) != 0 ||
        posix_spawnattr_setsigdefault(&eigenschaften, &alle) != 0 ||
        posix_spawnattr_setflags(&eigenschaften, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) !=
            0)
        return false;
    char* argumente[] = {const_cast<char*>(programm.constData()), nullptr};
    pid_t kind = 0;
    // Fails when the file cannot be run (missing, no right to run it, no program); the
    // program is not waited for.
    return posix_spawn(&kind, programm.constData(), &aktionen, &eigenschaften, argumente,
                       environ) == 0;
}

} // namespace Aktualisierung
