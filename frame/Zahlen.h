#pragma once

#include "platform/Fehler.h"

#include <QString>

// Numbers, dates and small text helpers. The workstation number format is that of
// QLocale(): its decimal separator, no thousands separators, ASCII digits.

// A text that does not read as the number asked for.
class EKonvertierungsFehler : public EFehler {
public:
    using EFehler::EFehler;
};

// An argument outside its permitted range.
class ERangeError : public EFehler {
public:
    using EFehler::EFehler;
};

// Format patterns: "0" digit places with at most one "." for the decimal point, e.g.
// "0.00", "000". The number gets at least as many integer digits as there are "0" before
// the point (leading zeros), exactly as many decimals as there are "0" after it, the
// locale's decimal separator and no thousands separator. Rounding works on the decimal
// value as written with 15 significant digits, halves away from zero: 0.125 -> "0,13",
// 2.675 -> "2,68". A result that rounds to zero carries no sign. Throws
// EKonvertierungsFehler for a pattern without "0" or with other characters, and for
// infinity and NaN.
QString ZahlFormatieren(const QString& pattern, double wert);

// Reads a number in the workstation format. Accepted: optional blanks (U+0020) around the
// number; an optional sign ("+", "-" or the locale's signs); ASCII digits with at most one
// decimal separator, which may stand first or last (",5" and "5," read) as long as there
// is a digit. Not accepted: blanks inside, thousands separators, an exponent, a result
// outside the range of double. On a comma workstation "1.5" and "1.500" fail.
bool TextZuZahl(const QString& text, double& wert);
// The same; throws EKonvertierungsFehler "'<text>' ist kein gültiger Gleitkommawert".
double StrToFloat(const QString& text);
// The whole text a decimal integer in the range of int with an optional "+" or "-": no
// blanks, no hexadecimal forms. Else EKonvertierungsFehler
// "'<text>' ist kein gültiger Integerwert".
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int def);
// The text as a server ID: only ASCII digits (no sign, no blanks) giving a positive value in
// the range of int; else 0.
int PositiveGanzzahl(const QString& text);
// General form: up to 15 significant digits, no trailing zeros, the locale's decimal
// separator ("2,5"), never an exponent, so that every text it writes reads back with
// TextZuZahl. Throws EKonvertierungsFehler for infinity and NaN.
QString FloatZuText(double wert);

// The text read in the workstation format and written with the pattern; the fallback,
// unchanged, when either fails.
QString FormatNumberOr(const QString& pattern, const QString& text, const QString& fallback);
// The same with "." as decimal separator for the server; "0" when either step fails.
QString FormatNumberForServer(const QString& pattern, const QString& text);
// Rounds to a multiple of 10^digit with halves to even; the scaling and the rounding run
// in extended precision. digit outside -20..20 throws ERangeError.
double RoundValue(double value, int digit);

// "dd.mm.yyyy" -> "yyyy-mm-dd" by character positions; any text that is not exactly ten
// characters long gives "".
QString DateToIso(const QString& text);
// ":", double quote and "/" each become "_".
QString SafeFileName(const QString& text);
// Removes every LF, then trims; CR inside the text stays.
QString RemoveLineFeeds(const QString& text);
// Removes leading and trailing characters at or below the blank (control characters
// included).
QString Trimmen(const QString& text);
