#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The contents the writer under test writes, each version recognisable as whole.
namespace Schreibprobe {

// Version v of a file of `groesse` bytes: a first line with the version, lines of filler
// that depend on it, a last line with the version again.
inline QByteArray Inhalt(int v, int groesse) {
    const QByteArray kopf = "Version " + QByteArray::number(v) + "\n";
    const QByteArray fuss = "Ende " + QByteArray::number(v) + "\n";
    QByteArray zeile(63, char('a' + v % 26));
    zeile += '\n';
    QByteArray text = kopf;
    while (text.size() + zeile.size() + fuss.size() <= groesse)
        text += zeile;
    text += QByteArray(groesse - text.size() - fuss.size(), '.');
    return text + fuss;
}

// The version of a whole file of that size; -1 when it is none.
inline int Version(const QByteArray& datei, int groesse) {
    if (!datei.startsWith("Version "))
        return -1;
    bool ok = false;
    const int v = datei.mid(8, datei.indexOf('\n') - 8).toInt(&ok);
    return ok && v >= 0 && datei == Inhalt(v, groesse) ? v : -1;
}

// A value of the settings file in version v.
inline QString Wert(int v) {
    return QString::number(v) + ':' + QString(200, QChar('a' + v % 26));
}

constexpr int Schluessel = 2000;

// The settings file as the writer leaves it: one section, every key once with a whole
// value of some version, in the order they were first written.
inline bool EinstellungenGanz(const QByteArray& datei) {
    const QList<QByteArray> zeilen = datei.split('\n');
    if (zeilen.size() != Schluessel + 2 || zeilen.first() != "[Werte]\r" ||
        !zeilen.last().isEmpty())
        return false;
    for (int i = 0; i < Schluessel; ++i) {
        const QByteArray& zeile = zeilen[i + 1];
        const QByteArray name = "K" + QByteArray::number(i) + "=";
        if (!zeile.startsWith(name) || !zeile.endsWith('\r'))
            return false;
        const QString wert =
            QString::fromLatin1(zeile.mid(name.size(), zeile.size() - name.size() - 1));
        if (wert != Wert(wert.section(':', 0, 0).toInt()))
            return false;
    }
    return true;
}

// A PDF file that ends as a whole one does: its last cross-reference offset points at the
// table, and the end mark follows.
inline bool PdfGanz(const QByteArray& datei) {
    if (!datei.startsWith("%PDF-") || !datei.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype start = datei.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool ok = false;
    const qint64 versatz =
        datei.mid(start + 9, datei.lastIndexOf("%%EOF") - start - 9).trimmed().toLongLong(&ok);
    return ok && versatz > 0 && versatz < start && datei.mid(versatz, 4) == "xref";
}

} // namespace Schreibprobe
