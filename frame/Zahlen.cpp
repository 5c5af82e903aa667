#include "frame/Zahlen.h"

#include <QLocale>
#include <QStringView>

#include <cmath>

namespace {

// A number as decimal digits: integer part, fractional part, sign.
struct Dezimalzahl {
    bool negativ = false;
    QString ganz;
    QString bruch;
};

struct Muster {
    int vorkomma = 0;
    int nachkomma = 0;
};

// The finite value with 15 significant digits, as exact digit strings.
Dezimalzahl zerlegen(double wert) {
    if (!std::isfinite(wert))
        throw EKonvertierungsFehler(QStringLiteral("Ungültiger Gleitkommawert"));
    const QString e = QString::number(std::fabs(wert), 'e', 14); // "d.dddddddddddddde+XX"
    const qsizetype epos = e.indexOf(u'e');
    const QString ziffern = e.left(1) + e.mid(2, epos - 2);
    const int exponent = e.mid(epos + 1).toInt();
    Dezimalzahl zahl;
    zahl.negativ = std::signbit(wert);
    // The exponent places the point: 2.675 splits into "2" and "67500000000000"; 0.0125 (exponent
    // -2) into "0" and "0125000000000000"; for 1e20 the 15 digits are padded with zeros to 21
    // integer digits.
    if (exponent >= 0) {
        zahl.ganz = ziffern.left(exponent + 1).leftJustified(exponent + 1, u'0');
        zahl.bruch = ziffern.mid(exponent + 1);
    } else {
        zahl.ganz = QStringLiteral("0");
        zahl.bruch = QString(-exponent - 1, u'0') + ziffern;
    }
    return zahl;
}

bool nurNullen(const QString& ziffern) {
    for (QChar c : ziffern) {
        if (c != u'0')
            return false;
    }
    return true;
}

QString ohneFuehrendeNullen(const QString& ziffern) {
    qsizetype i = 0;
    while (i < ziffern.size() && ziffern.at(i) == u'0')
        ++i;
    return ziffern.mid(i);
}

QString ohneEndNullen(const QString& ziffern) {
    qsizetype n = ziffern.size();
    while (n > 0 && ziffern.at(n - 1) == u'0')
        --n;
    return ziffern.left(n);
}

// Adds one to a string of decimal digits.
QString plusEins(QString ziffern) {
    // Carries from the right: "199" becomes "200", and "999" becomes "000" and then "1000".
    qsizetype i = ziffern.size() - 1;
    while (i >= 0 && ziffern.at(i) == u'9')
        ziffern[i--] = u'0';
    if (i < 0)
        return QLatin1Char('1') + ziffern;
    ziffern[i] = QChar(ziffern.at(i).unicode() + 1);
    return ziffern;
}

// Cuts the fraction to the given number of digits, halves away from zero.
void runden(Dezimalzahl& zahl, int stellen) {
    // Only the first cut digit decides. For 0.125 to two places it is the '5' at index 2, so "0"
    // plus "12" becomes "013", split into "0" and "13"; 9.995 gives "999" to "1000", split into
    // "10" and "00".
    const bool aufrunden = zahl.bruch.size() > stellen && zahl.bruch.at(stellen) >= u'5';
    zahl.bruch = zahl.bruch.left(stellen).leftJustified(stellen, u'0');
    if (!aufrunden)
        return;
    const QString alle = plusEins(zahl.ganz + zahl.bruch);
    zahl.ganz = alle.left(alle.size() - stellen);
    zahl.bruch = alle.right(stellen);
}

// Counts the "0" before and after the point: "0.00" gives 1 and 2. A second ".", any other
// character, or no "0" at all (as in ".") throws.
Muster musterLesen(const QString& pattern) {
    Muster muster;
    bool punkt = false;
    for (QChar c : pattern) {
        if (c == u'0')
            ++(punkt ? muster.nachkomma : muster.vorkomma);
        else if (c == u'.' && !punkt)
            punkt = true;
        else
            throw EKonvertierungsFehler(
                QStringLiteral("Ungültiges Zahlenformat '%1'").arg(pattern));
    }
    if (muster.vorkomma + muster.nachkomma == 0)
        throw EKonvertierungsFehler(QStringLiteral("Ungültiges Zahlenformat '%1'").arg(pattern));
    return muster;
}

QString zusammensetzen(bool negativ, const QString& ganz, const QString& bruch) {
    // No sign when every digit is zero: -0.001 with "0.00" is written "0,00" on a comma
    // workstation, not "-0,00".
    QString text =
        negativ && !(nurNullen(ganz) && nurNullen(bruch)) ? QStringLiteral("-") : QString();
    text += ganz;
    if (!bruch.isEmpty())
        text += QLocale().decimalPoint() + bruch;
    return text;
}

bool vorsatzAbschneiden(QStringView& rest, const QString& vorsatz) {
    // startsWith with an empty prefix is always true, so an empty prefix is treated as no match.
    if (vorsatz.isEmpty() || !rest.startsWith(vorsatz))
        return false;
    rest = rest.mid(vorsatz.size());
    return true;
}

QStringView ohneRandBlanks(QStringView text) {
    while (text.startsWith(u' '))
        text = text.mid(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Splits digits and one decimal separator; false for anything else.
bool ziffernLesen(QStringView rest, QString& ganz, QString& bruch) {
    // The separator is a string, so it is matched with vorsatzAbschneiden; a second separator
    // fails like any other character, and ",5" or "5," both read while "," alone fails at the
    // final check.
    const QString trenner = QLocale().decimalPoint();
    bool trennerGesehen = false;
    while (!rest.isEmpty()) {
        if (ziffer(rest.front())) {
            (trennerGesehen ? bruch : ganz) += rest.front();
            rest = rest.mid(1);
        } else if (!trennerGesehen && vorsatzAbschneiden(rest, trenner)) {
            trennerGesehen = true;
        } else {
            return false;
        }
    }
    return !ganz.isEmpty() || !bruch.isEmpty();
}

bool ganzzahlLesen(const QString& text, int& wert) {
    // Own digit check before toInt, so blanks and any non-digit are refused; a lone sign fails at
    // the size check, and toInt still refuses values outside int, leaving wert unchanged.
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (!ziffer(text.at(i)))
            return false;
    }
    bool ok = false;
    const int gelesen = text.toInt(&ok, 10);
    if (ok)
        wert = gelesen;
    return ok;
}

long double zehnHoch(int n) {
    long double faktor = 1.0L;
    for (int i = 0; i < n; ++i)
        faktor *= 10.0L;
    return faktor; // exact: powers of ten up to 10^27 fit the 64-bit mantissa
}

} // namespace

QString ZahlFormatieren(const QString& pattern, double wert) {
    const Muster muster = musterLesen(pattern);
    Dezimalzahl zahl = zerlegen(wert);
    runden(zahl, muster.nachkomma);
    const QString ganz = ohneFuehrendeNullen(zahl.ganz).rightJustified(muster.vorkomma, u'0');
    return zusammensetzen(zahl.negativ, ganz, zahl.bruch);
}

bool TextZuZahl(const QString& text, double& wert) {
    const QLocale ort;
    QStringView rest = ohneRandBlanks(text);
    bool negativ = false;
    // The ASCII "-" is tried before the locale's sign and only one sign is taken, so "--5" fails
    // at the second "-".
    if (vorsatzAbschneiden(rest, QStringLiteral("-")) ||
        vorsatzAbschneiden(rest, ort.negativeSign()))
        negativ = true;
    else if (!vorsatzAbschneiden(rest, QStringLiteral("+")))
        vorsatzAbschneiden(rest, ort.positiveSign());
    QString ganz;
    QString bruch;
    if (!ziffernLesen(rest, ganz, bruch))
        return false;
    // Empty parts become "0", so ",5" is read as "0.5" and "5," as "5.0".
    const QString cText = (negativ ? QStringLiteral("-") : QString()) +
                          (ganz.isEmpty() ? QStringLiteral("0") : ganz) + u'.' +
                          (bruch.isEmpty() ? QStringLiteral("0") : bruch);
    bool ok = false;
    const double gelesen = QLocale::c().toDouble(cText, &ok);
    if (!ok || !std::isfinite(gelesen))
        return false;
    wert = gelesen;
    return true;
}

double StrToFloat(const QString& text) {
    double wert = 0;
    if (!TextZuZahl(text, wert))
        throw EKonvertierungsFehler(
            QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    return wert;
}

int StrToInt(const QString& text) {
    int wert = 0;
    if (!ganzzahlLesen(text, wert))
        throw EKonvertierungsFehler(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return wert;
}

int StrToIntDef(const QString& text, int def) {
    int wert = def;
    return ganzzahlLesen(text, wert) ? wert : def;
}

int PositiveGanzzahl(const QString& text) {
    // The digit loop refuses the signs StrToIntDef would accept; an empty text or a value beyond
    // the range of int gives 0 from StrToIntDef.
    for (const QChar zeichen : text) {
        if (zeichen < u'0' || zeichen > u'9')
            return 0;
    }
    return qMax(StrToIntDef(text, 0), 0);
}

QString FloatZuText(double wert) {
    const Dezimalzahl zahl = zerlegen(wert);
    QString ganz = ohneFuehrendeNullen(zahl.ganz);
    if (ganz.isEmpty())
        ganz = QStringLiteral("0");
    return zusammensetzen(zahl.negativ, ganz, ohneEndNullen(zahl.bruch));
}

QString FormatNumberOr(const QString& pattern, const QString& text, const QString& fallback) {
    double wert = 0;
    if (!TextZuZahl(text, wert))
        return fallback;
    try {
        return ZahlFormatieren(pattern, wert);
    } catch (const EFehler&) {
        return fallback;
    }
}

QString FormatNumberForServer(const QString& pattern, const QString& text) {
    // Works because the written number has no thousands separator: "1,5" with "0.00" gives "1,50"
    // and then "1.50".
    return FormatNumberOr(pattern, text, QStringLiteral("0")).replace(u',', u'.');
}

double RoundValue(double value, int digit) {
    if (digit < -20 || digit > 20)
        throw ERangeError(QStringLiteral("Fehler bei Bereichsprüfung"));
    // Scaled by an exact power of ten: multiplying by 10^-n equals dividing by 10^n.
    const long double faktor = zehnHoch(std::abs(digit));
    const long double wert = value;
    // rintl rounds in the default mode, to nearest with ties to even: digit 0 turns 2.5 into 2,
    // digit 2 turns 1250 into 12.5, then 12, then 1200.
    if (digit <= 0)
        return static_cast<double>(rintl(wert * faktor) / faktor);
    return static_cast<double>(rintl(wert / faktor) * faktor);
}

QString DateToIso(const QString& text) {
    if (text.size() != 10)
        return {};
    return text.mid(6, 4) + u'-' + text.mid(3, 2) + u'-' + text.left(2);
}

QString SafeFileName(const QString& text) {
    QString name = text;
    return name.replace(u':', u'_').replace(u'"', u'_').replace(u'/', u'_');
}

QString RemoveLineFeeds(const QString& text) {
    // Trimmen also removes a CR at either end: "a\r\n" becomes "a\r" and then "a".
    return Trimmen(QString(text).remove(u'\n'));
}

QString Trimmen(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    // Compares UTF-16 code units, so tab, CR, LF and the other control characters count as blanks
    // as well.
    while (anfang < ende && text.at(anfang).unicode() <= u' ')
        ++anfang;
    while (ende > anfang && text.at(ende - 1).unicode() <= u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}
