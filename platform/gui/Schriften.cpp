/*
 * Registers the Tahoma files named in dateien with Qt's font database, each from the first folder
 * that holds it as a readable file. A file is kept only when its families include Tahoma. A
 * process-wide set of registered names makes later calls skip those files and return 0 for them. A
 * file that is missing, fails to load or holds another family is not recorded, so a later call
 * tries it again.
 */
#include "platform/gui/Schriften.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

namespace {

const char* const dateien[] = {"tahoma.ttf", "tahomabd.ttf"};

// The files registered in this process, by name.
QSet<QString>& eingerichtet() {
    static QSet<QString> namen;
    return namen;
}

QString finden(const QStringList& ordner, const QString& name) {
    for (const QString& o : ordner) {
        const QFileInfo datei(o + "/" + name);
        if (datei.isFile() && datei.isReadable())
            return datei.filePath();
    }
    return {};
}

} // namespace

QStringList StandardSchriftordner() {
    return {QStringLiteral("/usr/share/wine/fonts")};
}

int SchriftenEinrichten() {
    return SchriftenEinrichten(StandardSchriftordner());
}

int SchriftenEinrichten(const QStringList& ordner) {
    int anzahl = 0;
    for (const char* name : dateien) {
        if (eingerichtet().contains(name))
            continue;
        const QString pfad = finden(ordner, name);
        if (pfad.isEmpty())
            continue;
        // A file of that name that holds another font is not taken.
        const int id = QFontDatabase::addApplicationFont(pfad);
        // A negative id means Qt could not load the file as a font.
        if (id < 0)
            continue;
        if (!QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Tahoma"))) {
            QFontDatabase::removeApplicationFont(id);
            continue;
        }
        eingerichtet().insert(name);
        ++anzahl;
    }
    return anzahl;
}
