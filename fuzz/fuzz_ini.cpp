// The settings reader over any file content, and one write into it: the written key reads
// back, and every other key of every section reads as before. Lines of the input: section
// and key of the write, then the file.

#include "fuzz/Fuzzhilfe.h"
#include "platform/Cp1252.h"
#include "platform/IniDatei.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> ordner;

// The blanks that the settings drop around names and values.
QString Stutzen(const QString& text) {
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
               c == QChar(0x1A);
    };
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && blank(text.at(anfang)))
        ++anfang;
    while (ende > anfang && blank(text.at(ende - 1)))
        --ende;
    return text.mid(anfang, ende - anfang);
}

// Candidate section names: what stands between "[" and the last "]" of a line.
QStringList Abschnitte(const QByteArray& datei) {
    QStringList namen;
    for (const QByteArray& zeile : datei.split('\n')) {
        const QString text = Stutzen(Cp1252::ZuText(zeile));
        const qsizetype zu = text.lastIndexOf(u']');
        if (text.startsWith(u'[') && zu > 0)
            namen << Stutzen(text.mid(1, zu - 1));
    }
    return namen;
}

// A section or key as the settings compare it.
QString Vergleichsname(const QString& name) {
    return Cp1252::Filtern(Stutzen(name)).toLower();
}

using TWerte = QMap<QPair<QString, QString>, QString>;

TWerte AlleWerte(const TIniDatei& ini, const QStringList& abschnitte) {
    TWerte werte;
    for (const QString& abschnitt : abschnitte) {
        for (const QString& schluessel : ini.ReadSection(abschnitt)) {
            // Every key the section lists is found again by its name.
            const QString wert = ini.ReadString(abschnitt, schluessel, QString());
            KT_REGEL(ini.ValueExists(abschnitt, schluessel));
            werte.insert({Vergleichsname(abschnitt), Vergleichsname(schluessel)}, wert);
        }
        KT_REGEL(ini.SectionExists(abschnitt) || ini.ReadSection(abschnitt).isEmpty());
        ini.ReadInteger(abschnitt, QStringLiteral("Version"), 0);
        ini.ReadBool(abschnitt, QStringLiteral("AutoLogin"), false);
    }
    return werte;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files in memory where the system offers it: every write is synced.
    const QString basis =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    ordner = std::make_unique<QTemporaryDir>(basis + QStringLiteral("/kt-fuzz-ini-XXXXXX"));
    return ordner->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QList<QByteArray> felder = Fuzz::Felder(Fuzz::Bytes(daten, groesse), 3);
    const QString pfad = ordner->filePath(QStringLiteral("test.ini"));
    {
        QFile datei(pfad);
        KT_REGEL(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(felder.at(2));
    }
    TIniDatei ini(pfad);
    const QString abschnitt = Cp1252::ZuText(felder.at(0));
    const QString schluessel = Cp1252::ZuText(felder.at(1));
    QStringList abschnitte = Abschnitte(felder.at(2));
    abschnitte << abschnitt;
    const TWerte vorher = AlleWerte(ini, abschnitte);

    try {
        ini.WriteString(abschnitt, schluessel, QStringLiteral("neu"));
    } catch (const EIniFehler&) {
        KT_REGEL(AlleWerte(ini, abschnitte) == vorher);
        return 0;
    }
    KT_REGEL(ini.ReadString(abschnitt, schluessel, QString()) == QStringLiteral("neu"));
    TWerte nachher = AlleWerte(ini, abschnitte);
    TWerte erwartet = vorher;
    const auto geschrieben = qMakePair(Vergleichsname(abschnitt), Vergleichsname(schluessel));
    erwartet.remove(geschrieben);
    nachher.remove(geschrieben);
    KT_REGEL(nachher == erwartet);
    return 0;
}
