/*
 * Finds the folder of the running program and accepts it only when its bytes come back unchanged
 * after a round trip through QString. Otherwise it throws with a message in which lesbar shows the
 * bytes that are not UTF-8.
 */
#include "platform/Programmordner.h"

#include "platform/Fehler.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

namespace {

// The path as far as it reads as UTF-8; every byte that does not is shown as "\xE4".
QString lesbar(const QByteArray& pfad) {
    QString text;
    for (qsizetype i = 0; i < pfad.size();) {
        const auto kopf = static_cast<unsigned char>(pfad.at(i));
        const qsizetype laenge = kopf < 0x80 ? 1 : kopf >= 0xF0 ? 4 : kopf >= 0xE0 ? 3 : 2;
        const QByteArray zeichen = pfad.mid(i, laenge);
        const QString gelesen = QString::fromUtf8(zeichen);
        // Example: the Latin-1 byte E4 starts a 3-byte sequence that does not decode back to the
        // same bytes, so "\xE4" is written and only that one byte is consumed, which lets the
        // following bytes be read again.
        if (kopf >= 0xC2 && kopf <= 0xF4 && gelesen.toUtf8() == zeichen) {
            text += gelesen;
            i += laenge;
        } else if (kopf < 0x80) {
            text += QChar(kopf);
            ++i;
        } else {
            text += "\\x" + QString::number(kopf, 16).toUpper();
            ++i;
        }
    }
    return text;
}

// The running program file as the system names it; "" when it cannot.
QByteArray programmdatei() {
    char ziel[PATH_MAX] = {};
    const ssize_t laenge = ::readlink("/proc/self/exe", ziel, sizeof ziel);
    // readlink adds no terminating NUL, and a result that fills the whole buffer may be cut off,
    // so it is not used.
    if (laenge > 0 && laenge < static_cast<ssize_t>(sizeof ziel))
        return QByteArray(ziel, laenge);
    // Without /proc: what Qt finds from the program's start.
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

} // namespace

QString Programmordner(const QString& vorgabe) {
    if (!vorgabe.isEmpty())
        return vorgabe.endsWith(u'/') ? vorgabe : vorgabe + u'/';
    const QByteArray datei = programmdatei();
    // For "/opt/app/prog" this keeps "/opt/app/"; without any "/" lastIndexOf gives -1 and the
    // folder is empty.
    const QByteArray ordner = datei.left(datei.lastIndexOf('/') + 1);
    // An empty or relative folder cannot be used and ends the program with this error.
    if (!ordner.startsWith('/'))
        throw EFehler(QStringLiteral("Der Ordner des Programms konnte nicht ermittelt werden. "
                                     "Das Programm wird beendet."));
    const QString pfad = QFile::decodeName(ordner);
    if (QFile::encodeName(pfad) != ordner)
        throw EFehler(
            QStringLiteral("Der Programmordner \"%1\" kann nicht verwendet werden: sein Pfad "
                           "enthält Zeichen, die nicht als UTF-8 lesbar sind (als \\xNN "
                           "gezeigt). Bitte benennen Sie den Ordner um oder legen Sie das "
                           "Programm in einen Ordner mit einem anderen Namen. Das Programm wird "
                           "beendet.")
                .arg(lesbar(ordner.chopped(1))));
    return pfad;
}
