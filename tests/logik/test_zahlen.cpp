/*
 * Qt Test cases for the number and text helpers of Zahlen.h: formatting text or doubles against a
 * pattern, parsing German-locale text into doubles and ints, writing doubles back as text,
 * rounding to a power of ten, reordering a date string and cleaning strings. Each name_data slot
 * fills rows that QtTest hands to the matching slot through QFETCH. The default locale is set to
 * German before every test because the helpers take the decimal separator from it. Only englisch
 * switches it to US English, and init puts German back afterwards. Doubles are compared through
 * genau so that even a last-bit difference fails.
 */
#include "frame/Zahlen.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

// Data-driven test class: for each name_data slot, QtTest runs the slot of the same name once per
// row that the data slot added.
class TestZahlen : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the data slots already see the German locale.
    void initTestCase();
    // Runs before every test function, so a locale left behind by an earlier test cannot leak into
    // the next one.
    void init();

    void formatNumberOr_data();
    void formatNumberOr();
    void formatNumberForServer_data();
    void formatNumberForServer();
    void zahlFormatieren_data();
    void zahlFormatieren();
    void zahlFormatierenFehler_data();
    void zahlFormatierenFehler();
    void textZuZahl_data();
    void textZuZahl();
    void strToInt_data();
    void strToInt();
    void floatZuText_data();
    void floatZuText();
    void floatZuTextFehler();
    void englisch_data();
    void englisch();
    void roundValue_data();
    void roundValue();
    void roundValueBereich();
    void dateToIso_data();
    void dateToIso();
    void textFunktionen_data();
    void textFunktionen();
};

namespace {

// German locale: the decimal separator is ',' and the group separator is '.'.
const QLocale deutsch(QLocale::German, QLocale::Germany);

// Seventeen significant digits tell any two distinct doubles apart; QCOMPARE on doubles would use
// a fuzzy comparison instead. For example, 0.1 + 0.2 gives "0.30000000000000004" and 0.3 gives
// "0.29999999999999999". QString::number ignores the locale, so the point is always '.'.
QString genau(double wert) {
    return QString::number(wert, 'g', 17);
}

} // namespace

void TestZahlen::initTestCase() {
    QLocale::setDefault(deutsch);
}

void TestZahlen::init() {
    // Resets what englisch set, whatever order the tests run in.
    QLocale::setDefault(deutsch);
}

// Columns are pattern, input text and expected result; every unreadable input or pattern must
// yield the fallback passed in by formatNumberOr.
void TestZahlen::formatNumberOr_data() {
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");
    // fallback is "1,x" throughout: it must come back unchanged, unformatted
    QTest::newRow("ganze Zahl") << "0.00"
                                << "3"
                                << "3,00";
    // The German comma is read as the decimal separator.
    QTest::newRow("Komma") << "0.00"
                           << "2,5"
                           << "2,50";
    // Empty text is not zero; it counts as unreadable.
    QTest::newRow("leer") << "0.00"
                          << ""
                          << "1,x";
    QTest::newRow("Buchstaben") << "0.00"
                                << "abc"
                                << "1,x";
    // Under the German locale a point is neither a decimal separator nor an accepted group
    // separator, so "1.5" and "1.500" are both rejected.
    QTest::newRow("Punkt ist kein Dezimaltrenner") << "0.00"
                                                   << "1.5"
                                                   << "1,x";
    QTest::newRow("Tausenderpunkt") << "0.00"
                                    << "1.500"
                                    << "1,x";
    QTest::newRow("Tausenderpunkt mit Komma") << "0.00"
                                              << "1.500,25"
                                              << "1,x";
    // Exact halves round away from zero on the decimal digits: 0,125 becomes 0,13 and -0,125
    // becomes -0,13.
    QTest::newRow("Haelfte weg von null") << "0.00"
                                          << "0,125"
                                          << "0,13";
    QTest::newRow("Haelfte negativ") << "0.00"
                                     << "-0,125"
                                     << "-0,13";
    // Because the input is text, 2,675 rounds as the decimal it shows and gives 2,68.
    QTest::newRow("2,675 dezimal gerundet") << "0.00"
                                            << "2,675"
                                            << "2,68";
    // 0,12499 has 4 as its third decimal, so it rounds down to 0,12.
    QTest::newRow("unter der Haelfte") << "0.00"
                                       << "0,12499"
                                       << "0,12";
    // The carry ripples into a new integer digit: 9,995 becomes 10,00.
    QTest::newRow("Uebertrag") << "0.00"
                               << "9,995"
                               << "10,00";
    // A negative value that rounds to zero loses its sign.
    QTest::newRow("negativ auf null ohne Vorzeichen") << "0.00"
                                                      << "-0,001"
                                                      << "0,00";
    // Halves go away from zero here too, not to even: 0,5 gives 1 and 2,5 gives 3. RoundValue
    // below behaves differently.
    QTest::newRow("0,5 ohne Stellen") << "0"
                                      << "0,5"
                                      << "1";
    QTest::newRow("2,5 ohne Stellen nicht gerade") << "0"
                                                   << "2,5"
                                                   << "3";
    // Zeros in the pattern pad the integer part to at least that width. A longer value (1234) is
    // kept whole, never cut.
    QTest::newRow("fuehrende Nullen") << "000"
                                      << "7"
                                      << "007";
    QTest::newRow("mehr Stellen als Muster") << "000"
                                             << "1234"
                                             << "1234";
    // Rounding happens before padding: 99,5 becomes 100, which already fills three places.
    QTest::newRow("000 rundet auf") << "000"
                                    << "99,5"
                                    << "100";
    QTest::newRow("Verzeichnis-ID") << "00000000"
                                    << "42"
                                    << "00000042";
    // Four decimals: 1,23456 is cut after 1,2345 and the following 6 rounds it up to 1,2346.
    QTest::newRow("vier Stellen") << "0.0000"
                                  << "1,23456"
                                  << "1,2346";
    // Blanks around the number are dropped; a blank inside it makes the text unreadable.
    QTest::newRow("Blanks aussen") << "0.00"
                                   << "  3 "
                                   << "3,00";
    QTest::newRow("Blank innen") << "0.00"
                                 << "3 ,5"
                                 << "1,x";
    // Exponent notation is not accepted.
    QTest::newRow("Exponent") << "0.00"
                              << "1e3"
                              << "1,x";
    // A bare leading or trailing comma is still a number (0,5 and 5), but a comma alone is not.
    QTest::newRow("Komma vorn") << "0.00"
                                << ",5"
                                << "0,50";
    QTest::newRow("Komma hinten") << "0.00"
                                  << "5,"
                                  << "5,00";
    QTest::newRow("nur Komma") << "0.00"
                               << ","
                               << "1,x";
    // A leading plus is accepted; a minus with no digits is not.
    QTest::newRow("Pluszeichen") << "0.00"
                                 << "+3"
                                 << "3,00";
    QTest::newRow("nur Minus") << "0.00"
                               << "-"
                               << "1,x";
    // Malformed patterns give the fallback rather than an exception, unlike ZahlFormatieren.
    QTest::newRow("Muster mit zwei Punkten") << "0.0.0"
                                             << "3"
                                             << "1,x";
    QTest::newRow("Muster mit Raute") << "#.00"
                                      << "3"
                                      << "1,x";
    QTest::newRow("leeres Muster") << ""
                                   << "3"
                                   << "1,x";
    // "1" followed by 400 zeros is beyond the range of double and falls back.
    QTest::newRow("zu gross") << "0.00"
                              << "1" + QString(400, u'0') << "1,x";
}

void TestZahlen::formatNumberOr() {
    QFETCH(QString, muster);
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    // "1,x" is not a number, so getting it back shows the fallback was returned unchanged.
    QCOMPARE(FormatNumberOr(muster, text, QStringLiteral("1,x")), erwartet);
}

// The server form always uses '.' as the decimal separator, and anything unreadable becomes "0"
// instead of a fallback.
void TestZahlen::formatNumberForServer_data() {
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Komma wird Punkt") << "0.00"
                                      << "12,5"
                                      << "12.50";
    QTest::newRow("negativ") << "0.00"
                             << "-3"
                             << "-3.00";
    // 0,00005 at four decimals is an exact half and rounds up to 0.0001.
    QTest::newRow("vier Stellen") << "0.0000"
                                  << "0,00005"
                                  << "0.0001";
    QTest::newRow("ganzzahlig") << "000"
                                << "7"
                                << "007";
    // Empty text, letters and a German-locale point all produce "0".
    QTest::newRow("leer") << "0.00"
                          << ""
                          << "0";
    QTest::newRow("Buchstaben") << "0.00"
                                << "x"
                                << "0";
    QTest::newRow("Punkt") << "0.00"
                           << "1.5"
                           << "0";
    // "0,00" is rejected as a pattern because patterns use '.', so even the readable text "1,5"
    // gives "0".
    QTest::newRow("falsches Muster") << "0,00"
                                     << "1,5"
                                     << "0";
}

void TestZahlen::formatNumberForServer() {
    QFETCH(QString, muster);
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    QCOMPARE(FormatNumberForServer(muster, text), erwartet);
}

// Same patterns applied to a double rather than to text.
void TestZahlen::zahlFormatieren_data() {
    QTest::addColumn<QString>("muster");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("erwartet");
    // Rounding follows the decimal value, not the binary one below it.
    QTest::newRow("0.125") << "0.00" << 0.125 << "0,13";
    QTest::newRow("2.675") << "0.00" << 2.675 << "2,68";
    // 1.005 and 2.675 are stored slightly below their decimal value, yet they round up as the
    // decimal literal would.
    QTest::newRow("1.005") << "0.00" << 1.005 << "1,01";
    QTest::newRow("0.1+0.2") << "0.00" << 0.1 + 0.2 << "0,30";
    QTest::newRow("null") << "0.00" << 0.0 << "0,00";
    // Negative zero prints without a sign.
    QTest::newRow("minus null") << "0.00" << -0.0 << "0,00";
    QTest::newRow("winzig") << "0.00" << 1e-20 << "0,00";
    // Large values are written out in full, with no exponent and no group separators.
    QTest::newRow("gross") << "0.00" << 1e20 << "100000000000000000000,00";
    // 123456789.125 is exactly representable, so this is a true half and it rounds up to ,13.
    QTest::newRow("15 Stellen") << "0.00" << 123456789.125 << "123456789,13";
    // A pattern without integer zeros leaves the integer part empty: 0.5 becomes ",50".
    QTest::newRow("ohne ganze Stellen") << ".00" << 0.5 << ",50";
    // A trailing point with no decimal zeros gives an integer with no separator: 2.5 becomes 3.
    QTest::newRow("Punkt ohne Nachkomma") << "0." << 2.5 << "3";
    // The sign goes in front of the zero padding: -7 with "000" becomes "-007".
    QTest::newRow("negativ 000") << "000" << -7.0 << "-007";
}

void TestZahlen::zahlFormatieren() {
    QFETCH(QString, muster);
    QFETCH(double, wert);
    QFETCH(QString, erwartet);
    QCOMPARE(ZahlFormatieren(muster, wert), erwartet);
}

// Inputs that must throw: non-finite values, and patterns that are empty, are only a point, use
// '#' or ',', or have two points.
void TestZahlen::zahlFormatierenFehler_data() {
    QTest::addColumn<QString>("muster");
    QTest::addColumn<double>("wert");
    // Infinity and NaN cannot be formatted.
    QTest::newRow("unendlich") << "0.00" << std::numeric_limits<double>::infinity();
    QTest::newRow("minus unendlich") << "0.00" << -std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << "0.00" << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("leeres Muster") << "" << 1.0;
    QTest::newRow("nur Punkt") << "." << 1.0;
    QTest::newRow("Tausendertrenner") << "#,##0.00" << 1.0;
    QTest::newRow("zwei Punkte") << "0..0" << 1.0;
}

void TestZahlen::zahlFormatierenFehler() {
    QFETCH(QString, muster);
    QFETCH(double, wert);
    // Passes when EFehler or a type derived from it is thrown.
    QVERIFY_THROWS_EXCEPTION(EFehler, ZahlFormatieren(muster, wert));
}

// lesbar says whether the text parses; wert is what it parses to, and is ignored when lesbar is
// false.
void TestZahlen::textZuZahl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lesbar");
    QTest::addColumn<double>("wert");
    QTest::newRow("ganz") << "3" << true << 3.0;
    QTest::newRow("Komma") << "2,5" << true << 2.5;
    // Only blanks are trimmed: a leading tab makes the text unreadable.
    QTest::newRow("Blanks aussen") << " 2,5  " << true << 2.5;
    QTest::newRow("Minus") << "-2,5" << true << -2.5;
    QTest::newRow("Plus") << "+2,5" << true << 2.5;
    QTest::newRow("Komma vorn") << ",5" << true << 0.5;
    QTest::newRow("Komma hinten") << "5," << true << 5.0;
    QTest::newRow("fuehrende Nullen") << "007" << true << 7.0;
    QTest::newRow("null") << "0,0" << true << 0.0;
    // Digits without group separators are fine; 1500,25 reads as 1500.25.
    QTest::newRow("Tausender ohne Trenner") << "1500,25" << true << 1500.25;
    QTest::newRow("leer") << "" << false << 0.0;
    QTest::newRow("Blank") << " " << false << 0.0;
    QTest::newRow("nur Komma") << "," << false << 0.0;
    // A point is rejected in every position, as a decimal separator or as a group separator.
    QTest::newRow("Punkt") << "1.5" << false << 0.0;
    QTest::newRow("Tausenderpunkt") << "1.500" << false << 0.0;
    QTest::newRow("zwei Kommas") << "1,2,3" << false << 0.0;
    // Exponents are rejected in either case of the letter.
    QTest::newRow("Exponent") << "2,5e3" << false << 0.0;
    QTest::newRow("Exponent gross") << "1E3" << false << 0.0;
    QTest::newRow("Blank innen") << "2 5" << false << 0.0;
    // The sign must be a single leading character placed directly before the digits.
    QTest::newRow("Blank nach Vorzeichen") << "- 5" << false << 0.0;
    QTest::newRow("zwei Vorzeichen") << "--5" << false << 0.0;
    QTest::newRow("Vorzeichen hinten") << "5-" << false << 0.0;
    QTest::newRow("Tabulator") << "\t5" << false << 0.0;
    // Neither the "$" nor the "0x" hexadecimal form is read.
    QTest::newRow("hexadezimal") << "$1F" << false << 0.0;
    QTest::newRow("0x") << "0x10" << false << 0.0;
    // The words inf and nan are not numbers here.
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("ausserhalb double") << "1" + QString(400, u'0') << false << 0.0;
    // Only ASCII digits count; an Arabic-Indic digit is rejected.
    QTest::newRow("arabische Ziffer") << "\u0661" << false << 0.0;
}

void TestZahlen::textZuZahl() {
    QFETCH(QString, text);
    QFETCH(bool, lesbar);
    QFETCH(double, wert);
    // -99 is a sentinel that shows whether TextZuZahl wrote to its output.
    double gelesen = -99.0;
    QCOMPARE(TextZuZahl(text, gelesen), lesbar);
    QCOMPARE(genau(gelesen), genau(lesbar ? wert : -99.0)); // untouched when unreadable
    if (lesbar) {
        // StrToFloat must agree with TextZuZahl on every readable text.
        QCOMPARE(genau(StrToFloat(text)), genau(wert));
        return;
    }
    // On unreadable text StrToFloat must throw EKonvertierungsFehler, and the message quotes the
    // raw input as it was passed in.
    try {
        StrToFloat(text);
        // Reached only if StrToFloat returned normally.
        QFAIL("StrToFloat hat nicht geworfen");
    } catch (const EKonvertierungsFehler& e) {
        QCOMPARE(e.Message, QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    }
}

// Unlike the double parser, the int parser trims nothing: a blank on either side makes the text
// unreadable.
void TestZahlen::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lesbar");
    QTest::addColumn<int>("wert");
    QTest::newRow("null") << "0" << true << 0;
    QTest::newRow("minus null") << "-0" << true << 0;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("fuehrende Nullen") << "007" << true << 7;
    // The full 32-bit int range is accepted; one past the maximum is an overflow and is rejected.
    QTest::newRow("kleinster") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("groesster") << "2147483647" << true << std::numeric_limits<int>::max();
    QTest::newRow("Ueberlauf") << "2147483648" << false << 0;
    QTest::newRow("leer") << "" << false << 0;
    QTest::newRow("nur Plus") << "+" << false << 0;
    QTest::newRow("nur Minus") << "-" << false << 0;
    QTest::newRow("Blank vorn") << " 1" << false << 0;
    QTest::newRow("Blank hinten") << "1 " << false << 0;
    // Hexadecimal, comma and exponent forms are rejected.
    QTest::newRow("Dollar-Hex") << "$1F" << false << 0;
    QTest::newRow("0x-Hex") << "0x1F" << false << 0;
    QTest::newRow("Komma") << "1,0" << false << 0;
    QTest::newRow("Exponent") << "1e2" << false << 0;
    QTest::newRow("Buchstabe") << "A" << false << 0;
    QTest::newRow("arabische Ziffer") << "\u0661" << false << 0;
}

void TestZahlen::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, lesbar);
    QFETCH(int, wert);
    // StrToIntDef returns the given default (-99) instead of throwing.
    QCOMPARE(StrToIntDef(text, -99), lesbar ? wert : -99);
    if (lesbar) {
        QCOMPARE(StrToInt(text), wert);
        return;
    }
    try {
        StrToInt(text);
        QFAIL("StrToInt hat nicht geworfen");
    } catch (const EKonvertierungsFehler& e) {
        QCOMPARE(e.Message, QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    }
}

// FloatZuText writes at most 15 significant digits, never an exponent, and uses the locale's
// separator.
void TestZahlen::floatZuText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("2,5") << 2.5 << "2,5";
    QTest::newRow("ganz") << 50.0 << "50";
    QTest::newRow("negativ") << -2.5 << "-2,5";
    QTest::newRow("null") << 0.0 << "0";
    QTest::newRow("minus null") << -0.0 << "0";
    QTest::newRow("ein Zehntel") << 0.1 << "0,1";
    // At 15 significant digits the binary error of 0.1 + 0.2 disappears and the result prints as
    // 0,3.
    QTest::newRow("0.1+0.2 mit 15 Stellen") << 0.1 + 0.2 << "0,3";
    QTest::newRow("Drittel") << 1.0 / 3.0 << "0,333333333333333";
    // The fifteenth digit is rounded: 0.6666… becomes …667.
    QTest::newRow("zwei Drittel gerundet") << 2.0 / 3.0 << "0,666666666666667";
    QTest::newRow("ungerundeter Preis") << 37.5 / 3.0 << "12,5";
    QTest::newRow("1e15 ohne Exponent") << 1e15 << "1000000000000000";
    // Beyond 15 significant digits the value is rounded there and filled with zeros:
    // 123456789012345678 becomes 123456789012346000.
    QTest::newRow("gross ueber 15 Stellen") << 123456789012345678.0 << "123456789012346000";
    // Small values are written as plain decimals: 1e-7 becomes 0,0000001.
    QTest::newRow("klein ohne Exponent") << 1e-7 << "0,0000001";
}

void TestZahlen::floatZuText() {
    QFETCH(double, wert);
    QFETCH(QString, erwartet);
    const QString text = FloatZuText(wert);
    QCOMPARE(text, erwartet);
    double zurueck = 0;
    QVERIFY2(TextZuZahl(text, zurueck), qPrintable(text)); // every text written reads back
}

// Infinity and NaN have no text form and throw EFehler.
void TestZahlen::floatZuTextFehler() {
    QVERIFY_THROWS_EXCEPTION(EFehler, FloatZuText(std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(EFehler, FloatZuText(std::numeric_limits<double>::quiet_NaN()));
}

// The separator follows the locale: on an English workstation "." reads and ","
// is a group separator, which is rejected.
void TestZahlen::englisch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatiert");
    QTest::addColumn<QString>("fuerServer");
    QTest::newRow("Punkt") << "2.5"
                           << "2.50"
                           << "2.50";
    QTest::newRow("Haelfte") << "0.125"
                             << "0.13"
                             << "0.13";
    // Under US English a comma is a group separator, and group separators are rejected, so this
    // gives the fallback and "0".
    QTest::newRow("Komma") << "2,5"
                           << "fallback"
                           << "0";
    QTest::newRow("Tausenderkomma") << "1,500"
                                    << "fallback"
                                    << "0";
    QTest::newRow("ganz") << "12"
                          << "12.00"
                          << "12.00";
}

void TestZahlen::englisch() {
    QFETCH(QString, text);
    QFETCH(QString, formatiert);
    QFETCH(QString, fuerServer);
    // Changes only the default locale; init restores German before the next test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(FormatNumberOr(QStringLiteral("0.00"), text, QStringLiteral("fallback")), formatiert);
    QCOMPARE(FormatNumberForServer(QStringLiteral("0.00"), text), fuerServer);
    // FloatZuText follows the locale as well and writes a point here.
    QCOMPARE(FloatZuText(2.5), QStringLiteral("2.5"));
}

// stelle is the power of ten to round to: -2 means hundredths, 0 whole numbers, 1 tens. Ties go to
// the even digit, and a tie is judged on the stored binary value.
void TestZahlen::roundValue_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("stelle");
    QTest::addColumn<double>("erwartet");
    // 0.125 and 0.375 are exact in binary, so they are true ties: they go to the even digit,
    // giving 0.12 and 0.38.
    QTest::newRow("0.125 Haelfte zur geraden") << 0.125 << -2 << 0.12;
    QTest::newRow("0.375 Haelfte zur geraden") << 0.375 << -2 << 0.38;
    // 2.675 and 1.005 are stored just below the half, so they round down to 2.67 and 1.0.
    QTest::newRow("2.675 liegt darunter") << 2.675 << -2 << 2.67;
    QTest::newRow("1.005 liegt darunter") << 1.005 << -2 << 1.0;
    QTest::newRow("negativ") << -0.125 << -2 << -0.12;
    // 37.499999 becomes 37.50, which is compared as the double 37.5.
    QTest::newRow("Betrag") << 37.499999 << -2 << 37.5;
    // Whole-number ties go to even: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
    QTest::newRow("0.5 auf ganz") << 0.5 << 0 << 0.0;
    QTest::newRow("1.5 auf ganz") << 1.5 << 0 << 2.0;
    QTest::newRow("2.5 auf ganz") << 2.5 << 0 << 2.0;
    // 1234.5 rounded to tens gives 1230. At hundreds, 1250 goes to the even 1200 and 1350 goes to
    // 1400.
    QTest::newRow("auf Zehner") << 1234.5 << 1 << 1230.0;
    QTest::newRow("1250 auf Hunderter") << 1250.0 << 2 << 1200.0;
    QTest::newRow("1350 auf Hunderter") << 1350.0 << 2 << 1400.0;
    // -20 and 20 are the accepted limits; at those limits these values come back unchanged.
    QTest::newRow("Grenze -20") << 1.0 / 3.0 << -20 << 1.0 / 3.0;
    QTest::newRow("Grenze 20") << 1e21 << 20 << 1e21;
}

void TestZahlen::roundValue() {
    QFETCH(double, wert);
    QFETCH(int, stelle);
    QFETCH(double, erwartet);
    QCOMPARE(genau(RoundValue(wert, stelle)), genau(erwartet));
}

// One step beyond either limit raises ERangeError.
void TestZahlen::roundValueBereich() {
    QVERIFY_THROWS_EXCEPTION(ERangeError, RoundValue(1.0, -21));
    QVERIFY_THROWS_EXCEPTION(ERangeError, RoundValue(1.0, 21));
}

// Only input of exactly ten characters is rearranged, and those characters are not checked; any
// other length gives an empty string.
void TestZahlen::dateToIso_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("zehn Zeichen") << "24.12.2021"
                                  << "2021-12-24";
    QTest::newRow("acht Zeichen") << "1.2.2021"
                                  << "";
    QTest::newRow("leer") << ""
                          << "";
    QTest::newRow("elf Zeichen") << "24.12.20211"
                                 << "";
    // Characters 7 to 10, 4 to 5 and 1 to 2 are joined with dashes, so "abcdefghij" gives
    // "ghij-de-ab".
    QTest::newRow("Zeichen ungeprueft") << "abcdefghij"
                                        << "ghij-de-ab";
}

void TestZahlen::dateToIso() {
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    QCOMPARE(DateToIso(text), erwartet);
}

// funktion picks the helper under test; each row checks one text.
void TestZahlen::textFunktionen_data() {
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");
    // '/', ':' and '"' become '_'; backslash, '*', '?', '<', '>' and '|' are kept.
    QTest::newRow("Dateiname") << "SafeFileName"
                               << "A/B: C"
                               << "A_B_ C";
    QTest::newRow("Dateiname Anfuehrung") << "SafeFileName"
                                          << "\"x\""
                                          << "_x_";
    QTest::newRow("Dateiname Rest bleibt") << "SafeFileName"
                                           << "a\\b*?<>|"
                                           << "a\\b*?<>|";
    // Line feeds are removed and carriage returns inside the text stay. The trailing CR is trimmed
    // along with the other control characters at the edges.
    QTest::newRow("Zeilen CR LF") << "RemoveLineFeeds"
                                  << "Zeile 1\r\nZeile 2\r\n"
                                  << "Zeile 1\rZeile 2";
    QTest::newRow("Zeilen LF") << "RemoveLineFeeds"
                               << "a\nb"
                               << "ab";
    QTest::newRow("Zeilen Rand") << "RemoveLineFeeds"
                                 << " \t\x01x y\r\n"
                                 << "x y";
    QTest::newRow("Zeilen leer") << "RemoveLineFeeds"
                                 << ""
                                 << "";
    // Trimmen strips blanks and control characters at both ends only; those inside stay, and so
    // does a non-breaking space at the edge.
    QTest::newRow("Trimmen Steuerzeichen") << "Trimmen"
                                           << "\r\n\t x \x1f"
                                           << "x";
    QTest::newRow("Trimmen innen bleibt") << "Trimmen"
                                          << " a \r\n b "
                                          << "a \r\n b";
    QTest::newRow("Trimmen geschuetztes Blank bleibt") << "Trimmen"
                                                       << "\u00A0x"
                                                       << "\u00A0x";
}

void TestZahlen::textFunktionen() {
    QFETCH(QString, funktion);
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    // Any funktion other than the first two falls through to Trimmen.
    if (funktion == QLatin1String("SafeFileName"))
        QCOMPARE(SafeFileName(text), erwartet);
    else if (funktion == QLatin1String("RemoveLineFeeds"))
        QCOMPARE(RemoveLineFeeds(text), erwartet);
    else
        QCOMPARE(Trimmen(text), erwartet);
}

// Builds main() on QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestZahlen)
#include "test_zahlen.moc"
