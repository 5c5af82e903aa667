/*
 * Splits a text object's template text into literal and expression parts once, before layout.
 * AusdruckZerlegen finds each bracketed expression with Ende and adds the text around it through
 * the literal lambda. It hands each bracket's body to Teil, which knows three built-in names and
 * the Dataset."Field" form. Feld resolves that form against the data sets, so an unknown name
 * throws EBerichtFehler here instead of during layout.
 */
#include "report/Ausdruck.h"

#include "report/BerichtFehler.h"

#include <QRegularExpression>

namespace {

// The position of the "]" that closes the expression opened at `auf`, or -1.
qsizetype Ende(const QString& text, qsizetype auf) {
    // A double quote toggles the quoted state, so in [A."x]y"] the "]" inside the quotes is passed
    // over and the last one is returned.
    bool zitat = false;
    for (qsizetype i = auf + 1; i < text.size(); ++i) {
        if (text[i] == '"')
            zitat = !zitat;
        else if (text[i] == ']' && !zitat)
            return i;
    }
    return -1;
}

TAusdruckTeil Feld(const QString& menge, const QString& feld, const QList<TDatenmenge>& mengen,
                   const QString& objekt) {
    TAusdruckTeil teil;
    teil.Art = TAusdruckTeil::TArt::Feld;
    teil.Menge = Bericht::MengenIndex(mengen, menge);
    if (teil.Menge < 0)
        throw EBerichtFehler(QStringLiteral("Das Objekt \"%1\" verwendet die unbekannte "
                                            "Datenmenge \"%2\".")
                                 .arg(objekt, menge));
    teil.Feld = mengen[teil.Menge].FeldIndex(feld);
    if (teil.Feld < 0)
        throw EBerichtFehler(QStringLiteral("Das Objekt \"%1\" verwendet das unbekannte Feld "
                                            "\"%2\" der Datenmenge \"%3\".")
                                 .arg(objekt, feld, mengen[teil.Menge].Name()));
    return teil;
}

TAusdruckTeil Teil(const QString& ausdruck, const QList<TDatenmenge>& mengen,
                   const QString& objekt) {
    // Group 1 is the data set name (no dot, quote or bracket, surrounding blanks dropped by the
    // lazy match and \s*), group 2 the field name between the quotes, possibly empty: ` Kopf .
    // "Datum" ` gives Kopf and Datum.
    static const QRegularExpression feldmuster(
        QStringLiteral("^\\s*([^.\"\\[\\]]+?)\\s*\\.\\s*\"([^\"]*)\"\\s*$"));
    const QString name = ausdruck.trimmed();
    TAusdruckTeil teil;
    // The built-in names are compared after trimming and without regard to case; anything else
    // that is not a field reference, such as an empty [], becomes Leer rather than an error.
    if (name.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0)
        teil.Art = TAusdruckTeil::TArt::Seite;
    else if (name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
        teil.Art = TAusdruckTeil::TArt::Seiten;
    else if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
        teil.Art = TAusdruckTeil::TArt::Datum;
    else if (const auto treffer = feldmuster.match(ausdruck); treffer.hasMatch())
        return Feld(treffer.captured(1), treffer.captured(2), mengen, objekt);
    else
        teil.Art = TAusdruckTeil::TArt::Leer;
    return teil;
}

} // namespace

namespace Bericht {

TAusdruck AusdruckZerlegen(const QString& text, const QList<TDatenmenge>& mengen,
                           const QString& objekt) {
    TAusdruck ausdruck;
    auto literal = [&](const QString& stueck) {
        if (stueck.isEmpty())
            return;
        // Extends the last part when it is Text, so no two Text parts sit side by side.
        if (!ausdruck.Teile.isEmpty() && ausdruck.Teile.last().Art == TAusdruckTeil::TArt::Text)
            ausdruck.Teile.last().Text += stueck;
        else
            ausdruck.Teile.append({TAusdruckTeil::TArt::Text, stueck});
    };
    qsizetype von = 0;
    while (von < text.size()) {
        const qsizetype auf = text.indexOf('[', von);
        // A "[" without a matching "]" ends the scan: the rest of the text, that bracket included,
        // stays literal.
        const qsizetype zu = auf < 0 ? -1 : Ende(text, auf);
        if (zu < 0) {
            literal(text.mid(von));
            break;
        }
        literal(text.mid(von, auf - von));
        const TAusdruckTeil teil = Teil(text.mid(auf + 1, zu - auf - 1), mengen, objekt);
        // Seitennummern is set by either page part, Gesamtseiten only by [TotalPages#]; once true,
        // both stay true.
        ausdruck.Seitennummern = ausdruck.Seitennummern || teil.Art == TAusdruckTeil::TArt::Seite ||
                                 teil.Art == TAusdruckTeil::TArt::Seiten;
        ausdruck.Gesamtseiten = ausdruck.Gesamtseiten || teil.Art == TAusdruckTeil::TArt::Seiten;
        ausdruck.Teile.append(teil);
        von = zu + 1;
    }
    return ausdruck;
}

} // namespace Bericht
