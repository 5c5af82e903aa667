// The number and date conversions of texts from outside: workstation-format reads, strict
// integer reads, pattern formatting, the general float form, rounding and the small text
// helpers. Lines of the input: the text, a format pattern, a rounding digit; the first byte
// picks the workstation's locale.

#include "frame/Zahlen.h"
#include "fuzz/Fuzzhilfe.h"

#include <QLocale>

#include <cmath>

namespace {

const QLocale gebietsschemata[] = {QLocale(QLocale::German, QLocale::Germany),
                                   QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::French, QLocale::Switzerland)};

// The general form reads back as the same value, up to its 15 significant digits.
void AllgemeineForm(double wert) {
    const QString text = FloatZuText(wert);
    double zurueck = 0;
    KT_REGEL(TextZuZahl(text, zurueck));
    KT_REGEL(!text.contains(u'e') && !text.contains(u'E'));
    KT_REGEL(std::fabs(zurueck - wert) <= std::fabs(wert) * 1e-14);
}

void Formatieren(const QString& muster, double wert) {
    QString text;
    try {
        text = ZahlFormatieren(muster, wert);
    } catch (const EKonvertierungsFehler&) {
        return;
    }
    double zurueck = 0;
    KT_REGEL(TextZuZahl(text, zurueck));
}

void Runden(double wert, int stelle) {
    try {
        const double gerundet = RoundValue(wert, stelle);
        KT_REGEL(std::isfinite(gerundet));
    } catch (const ERangeError&) {
        KT_REGEL(stelle < -20 || stelle > 20);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray eingabe = Fuzz::Bytes(daten, groesse);
    QLocale::setDefault(gebietsschemata[Fuzz::Wahl(eingabe, std::size(gebietsschemata))]);
    const QList<QByteArray> felder = Fuzz::Felder(eingabe.mid(1), 3);
    const QString text = QString::fromUtf8(felder.at(0));
    // Patterns are the program's own and short; the fuzzer may still vary them.
    const QString muster = QString::fromUtf8(felder.at(1).left(40));
    const int stelle = felder.at(2).isEmpty() ? 2 : static_cast<signed char>(felder.at(2).at(0));

    double wert = 0;
    const bool gelesen = TextZuZahl(text, wert);
    try {
        const double nochmal = StrToFloat(text);
        KT_REGEL(gelesen && nochmal == wert);
    } catch (const EKonvertierungsFehler&) {
        KT_REGEL(!gelesen);
    }
    if (gelesen) {
        KT_REGEL(std::isfinite(wert));
        AllgemeineForm(wert);
        Formatieren(muster, wert);
        Formatieren(QStringLiteral("0.00"), wert);
        Runden(wert, stelle);
    }
    try {
        const int ganz = StrToInt(text);
        KT_REGEL(StrToInt(QString::number(ganz)) == ganz);
        KT_REGEL(StrToIntDef(text, ganz == 0 ? 1 : 0) == ganz);
    } catch (const EKonvertierungsFehler&) {
        KT_REGEL(StrToIntDef(text, 7) == 7 && StrToIntDef(text, -7) == -7);
    }
    FormatNumberOr(muster, text, QStringLiteral("-"));
    const QString server = FormatNumberForServer(QStringLiteral("0.00"), text);
    KT_REGEL(!server.contains(u','));
    const QString iso = DateToIso(text);
    KT_REGEL(iso.isEmpty() || iso.size() == 10);
    const QString datei = SafeFileName(text);
    KT_REGEL(!datei.contains(u'/') && !datei.contains(u':') && !datei.contains(u'"'));
    KT_REGEL(!RemoveLineFeeds(text).contains(u'\n'));
    const QString getrimmt = Trimmen(text);
    KT_REGEL(getrimmt.isEmpty() || (getrimmt.front() > u' ' && getrimmt.back() > u' '));
    return 0;
}
