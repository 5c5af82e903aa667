#include "platform/IniDatei.h"
#include "platform/Cp1252.h"
#include "platform/Dateien.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <functional>
#include <utility>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

// The lines of a file; utf8 marks a file that began with a UTF-8 byte-order mark.
struct Inhalt {
    bool utf8 = false;
    QStringList zeilen;
};

// Lines [kopf, ende) of a section, kopf being its header line; kopf < 0 when it is missing.
struct Bereich {
    qsizetype kopf = -1;
    qsizetype ende = -1;
};

struct Eintrag {
    QString name;
    QString wert;
};

bool istLeerraum(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f' ||
           u == 0x1A;
}

// Blanks are dropped as Windows does; not QString::trimmed, which would also eat the
// code page's no-break space.
QString stutzen(QStringView text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istLeerraum(text[anfang]))
        ++anfang;
    while (ende > anfang && istLeerraum(text[ende - 1]))
        --ende;
    return text.sliced(anfang, ende - anfang).toString();
}

QString ohneAnfuehrung(const QString& wert) {
    if (wert.size() >= 2 && (wert.front() == u'"' || wert.front() == u'\'') &&
        wert.back() == wert.front())
        return wert.sliced(1, wert.size() - 2);
    return wert;
}

// A name as the file would hold it after writing, for comparisons: a file in the code page
// holds only its characters, a UTF-8 file any.
QString suchName(const QString& name, const Inhalt& inhalt) {
    return inhalt.utf8 ? stutzen(name) : Cp1252::Filtern(stutzen(name));
}

bool gleich(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a section header line, or a null text for any other line.
QString abschnittName(const QString& zeile) {
    const QString text = stutzen(zeile);
    const qsizetype zu = text.lastIndexOf(u']');
    if (!text.startsWith(u'[') || zu < 0)
        return {};
    return stutzen(QStringView(text).sliced(1, zu - 1));
}

// Reads a key line; false for headers, comments and lines without a name or "=".
bool eintragLesen(const QString& zeile, Eintrag* eintrag) {
    const QString text = stutzen(zeile);
    const qsizetype gleichheit = text.indexOf(u'=');
    if (gleichheit <= 0 || text.startsWith(u'[') || text.startsWith(u';'))
        return false;
    eintrag->name = stutzen(QStringView(text).first(gleichheit));
    eintrag->wert = ohneAnfuehrung(stutzen(QStringView(text).sliced(gleichheit + 1)));
    return !eintrag->name.isEmpty();
}

bool istEintrag(const QString& zeile, const QString& name, Eintrag* eintrag) {
    return eintragLesen(zeile, eintrag) && gleich(eintrag->name, name);
}

QString zuText(const QByteArray& bytes, bool* utf8) {
    *utf8 = bytes.startsWith(utf8Bom);
    if (!*utf8)
        return Cp1252::ZuText(bytes);
    const QByteArray rest = bytes.sliced(utf8Bom.size());
    QStringDecoder dekodierer(QStringDecoder::Utf8);
    const QString text = dekodierer.decode(rest);
    // Not valid UTF-8 after all: keep the bytes through the code page so nothing is lost.
    return dekodierer.hasError() ? Cp1252::ZuText(rest) : text;
}

Inhalt zerlegen(const QByteArray& bytes) {
    Inhalt inhalt;
    const QString text = zuText(bytes, &inhalt.utf8);
    inhalt.zeilen = text.split(u'\n');
    if (inhalt.zeilen.back().isEmpty())
        inhalt.zeilen.removeLast();
    for (QString& zeile : inhalt.zeilen) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
    }
    return inhalt;
}

// The file's lines; a missing or unreadable file counts as empty.
Inhalt lesen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return zerlegen(f.readAll());
}

// The file's lines before a change: a file that exists but cannot be read must not be
// replaced by the few lines of the change.
Inhalt lesenZumAendern(const QString& datei) {
    QFile f(datei);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw EIniFehler(
            QStringLiteral("Die Einstellungsdatei \"%1\" konnte nicht gelesen werden: %2")
                .arg(QDir::toNativeSeparators(datei), f.errorString()));
    return zerlegen(f.readAll());
}

QByteArray zuBytes(const Inhalt& inhalt) {
    QString text;
    for (const QString& zeile : inhalt.zeilen)
        text += zeile + QStringLiteral("\r\n");
    return inhalt.utf8 ? utf8Bom + text.toUtf8() : Cp1252::ZuBytes(text);
}

void schreiben(const QString& datei, const Inhalt& inhalt) {
    try {
        Dateien::AtomarSchreiben(datei, zuBytes(inhalt));
    } catch (const EFehler& fehler) {
        throw EIniFehler(fehler.Message);
    }
}

// Reads the file, lets the change work on its lines and writes it back if anything changed.
void aendern(const QString& datei, const std::function<bool(Inhalt&)>& aenderung) {
    Inhalt inhalt = lesenZumAendern(datei);
    if (aenderung(inhalt))
        schreiben(datei, inhalt);
}

Bereich abschnittAb(const QStringList& zeilen, qsizetype ab, const QString& section) {
    Bereich bereich;
    for (qsizetype i = ab; i < zeilen.size(); ++i) {
        const QString name = abschnittName(zeilen[i]);
        if (bereich.kopf >= 0 && !name.isNull()) {
            bereich.ende = i;
            return bereich;
        }
        if (!name.isNull() && gleich(name, section))
            bereich.kopf = i;
    }
    bereich.ende = zeilen.size();
    return bereich;
}

Bereich abschnitt(const QStringList& zeilen, const QString& section) {
    return abschnittAb(zeilen, 0, section);
}

// The line of the first entry of the key in the section, or -1.
qsizetype eintragZeile(const QStringList& zeilen, const Bereich& bereich, const QString& key,
                       Eintrag* eintrag) {
    if (bereich.kopf < 0)
        return -1;
    for (qsizetype i = bereich.kopf + 1; i < bereich.ende; ++i) {
        if (istEintrag(zeilen[i], key, eintrag))
            return i;
    }
    return -1;
}

// Where a new key goes: after the last key line of the section, else after its header.
qsizetype neueZeile(const QStringList& zeilen, const Bereich& bereich) {
    qsizetype stelle = bereich.kopf + 1;
    Eintrag eintrag;
    for (qsizetype i = bereich.kopf + 1; i < bereich.ende; ++i) {
        if (eintragLesen(zeilen[i], &eintrag))
            stelle = i + 1;
    }
    return stelle;
}

void namePruefen(const QString& name, bool istSchluessel, const QString& datei) {
    static const QRegularExpression verboten(QStringLiteral("[=\\[\\]\\r\\n]"));
    const QString n = stutzen(name);
    if (n.isEmpty() || n.contains(verboten) || (istSchluessel && n.startsWith(u';')))
        throw EIniFehler(
            QStringLiteral("Der Name \"%1\" ist in der Einstellungsdatei \"%2\" nicht zulässig.")
                .arg(name, QDir::toNativeSeparators(datei)));
}

// A line break would split the entry in two lines; it becomes a blank.
QString einzeilig(QString wert) {
    wert.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    wert.replace(u'\r', u' ');
    wert.replace(u'\n', u' ');
    return wert;
}

bool eintragSetzen(Inhalt& inhalt, const QString& section, const QString& key,
                   const QString& wert) {
    QStringList& zeilen = inhalt.zeilen;
    const Bereich bereich = abschnitt(zeilen, suchName(section, inhalt));
    Eintrag alt;
    const qsizetype zeile = eintragZeile(zeilen, bereich, suchName(key, inhalt), &alt);
    if (zeile >= 0) {
        zeilen[zeile] = alt.name + u'=' + wert;
    } else if (bereich.kopf >= 0) {
        zeilen.insert(neueZeile(zeilen, bereich), stutzen(key) + u'=' + wert);
    } else {
        if (!zeilen.isEmpty() && !stutzen(zeilen.back()).isEmpty())
            zeilen.append(QString());
        zeilen.append(u'[' + stutzen(section) + u']');
        zeilen.append(stutzen(key) + u'=' + wert);
    }
    return true;
}

bool istGanzzahl(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^[+-]?[0-9]+$"));
    return muster.match(text).hasMatch();
}

} // namespace

TIniDatei::TIniDatei(QString dateiName)
    : datei(std::move(dateiName)) {}

const QString& TIniDatei::FileName() const {
    return datei;
}

QString TIniDatei::ReadString(const QString& section, const QString& key,
                              const QString& def) const {
    const Inhalt inhalt = lesen(datei);
    Eintrag eintrag;
    const Bereich bereich = abschnitt(inhalt.zeilen, suchName(section, inhalt));
    if (eintragZeile(inhalt.zeilen, bereich, suchName(key, inhalt), &eintrag) < 0)
        return def;
    return eintrag.wert;
}

int TIniDatei::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString text = stutzen(ReadString(section, key, QString()));
    bool ok = false;
    const int wert = istGanzzahl(text) ? text.toInt(&ok, 10) : 0;
    return ok ? wert : def;
}

bool TIniDatei::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniDatei::WriteString(const QString& section, const QString& key, const QString& value) {
    namePruefen(section, false, datei);
    namePruefen(key, true, datei);
    const QString wert = einzeilig(value);
    aendern(datei, [&](Inhalt& inhalt) { return eintragSetzen(inhalt, section, key, wert); });
}

void TIniDatei::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniDatei::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniDatei::SectionExists(const QString& section) const {
    const Inhalt inhalt = lesen(datei);
    return abschnitt(inhalt.zeilen, suchName(section, inhalt)).kopf >= 0;
}

bool TIniDatei::ValueExists(const QString& section, const QString& key) const {
    const Inhalt inhalt = lesen(datei);
    Eintrag eintrag;
    const Bereich bereich = abschnitt(inhalt.zeilen, suchName(section, inhalt));
    return eintragZeile(inhalt.zeilen, bereich, suchName(key, inhalt), &eintrag) >= 0;
}

QStringList TIniDatei::ReadSection(const QString& section) const {
    const Inhalt inhalt = lesen(datei);
    const Bereich bereich = abschnitt(inhalt.zeilen, suchName(section, inhalt));
    QStringList namen;
    Eintrag eintrag;
    for (qsizetype i = bereich.kopf + 1; bereich.kopf >= 0 && i < bereich.ende; ++i) {
        if (eintragLesen(inhalt.zeilen[i], &eintrag) &&
            !namen.contains(eintrag.name, Qt::CaseInsensitive))
            namen.append(eintrag.name);
    }
    return namen;
}

void TIniDatei::EraseSection(const QString& section) {
    aendern(datei, [&](Inhalt& inhalt) {
        const QString name = suchName(section, inhalt);
        bool geaendert = false;
        for (Bereich b = abschnitt(inhalt.zeilen, name); b.kopf >= 0;
             b = abschnittAb(inhalt.zeilen, b.kopf, name)) {
            inhalt.zeilen.remove(b.kopf, b.ende - b.kopf);
            geaendert = true;
        }
        return geaendert;
    });
}

void TIniDatei::DeleteKey(const QString& section, const QString& key) {
    aendern(datei, [&](Inhalt& inhalt) {
        const QString sName = suchName(section, inhalt);
        const QString kName = suchName(key, inhalt);
        Bereich bereich = abschnitt(inhalt.zeilen, sName);
        Eintrag eintrag;
        bool geaendert = false;
        for (qsizetype zeile; (zeile = eintragZeile(inhalt.zeilen, bereich, kName, &eintrag)) >= 0;
             --bereich.ende) {
            inhalt.zeilen.removeAt(zeile);
            geaendert = true;
        }
        return geaendert;
    });
}
