/*
 * Builds the fixtures that the report tests share: data sets in the print preview's shape,
 * templates wrapped around band XML, files written from bytes, templates fetched from the back
 * end, external tool runs and lookups in laid-out pages. Kopf, Artikel and Positionen each start
 * from the data sets of a newly built TDruckDaten.
 */
#include "Berichtshilfe.h"

#include "backend/BackendAufruf.h"
#include "projects/Druckdaten.h"

#include <QFile>
#include <QProcess>

namespace Berichtshilfe {

TDatenmenge Kopf(const QList<QPair<QString, QString>>& werte) {
    TDatenmenge kopf = TDruckDaten().Dokument;
    // Appending with no values adds the single record at index 0 that the loop fills; setting a
    // field the data set lacks throws.
    kopf.Anhaengen();
    for (const auto& [feld, wert] : werte)
        kopf.Setzen(0, feld, wert);
    return kopf;
}

TDatenmenge Artikel() {
    return TDruckDaten().Artikel;
}

TDatenmenge Positionen(int anzahl) {
    TDatenmenge positionen = Artikel();
    for (int i = 1; i <= anzahl; ++i) {
        // Every fiftieth index becomes a bold subtotal row instead of a position, so 100 gives 98
        // numbered positions and 2 subtotals.
        if (i % 50 == 0) {
            positionen.Anhaengen({"", "", "", "<b>12.345,00</b>", "<b>Zwischensumme</b>", "", ""});
            continue;
        }
        // Every seventh index that is not a subtotal gets the long text that wraps.
        const QString text =
            i % 7 == 0 ? QStringLiteral("Rollladen Aluminium, Panzer 37 mm, Farbe nach Wahl, "
                                        "mit Gurtwickler und Endleiste; Maß : 120,00 x 150,00 cm")
                       : QStringLiteral("Rollladen Typ %1").arg(i);
        // The article number is padded to five digits, so 7 gives "RL-00007", and ends with a line
        // feed.
        positionen.Anhaengen({QString::number(i), "2,00", "123,45", "246,90", text,
                              QStringLiteral("<b>RL-%1</b>\n").arg(i, 5, 10, QChar('0')), ""});
    }
    return positionen;
}

QByteArray Vorlage(const QString& baender, const QString& seite) {
    const QString attribute =
        seite.isEmpty() ? QStringLiteral("PaperWidth=\"210\" PaperHeight=\"297\" LeftMargin=\"10\" "
                                         "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\"")
                        : seite;
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<TfrxReport Version=\"6.0\" ReportOptions.Name=\"Test\">\n"
                           "<TfrxReportPage Name=\"Page1\" ") +
            attribute + ">\n" + baender + "\n</TfrxReportPage>\n</TfrxReport>\n")
        .toUtf8();
}

bool Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    // A short write counts as failure, the same as a file that cannot be opened.
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           datei.write(inhalt) == inhalt.size();
}

QByteArray VorlageVomServer(const BackendProzess& server, const QString& name) {
    const TErgebnis ergebnis = Holen(server, "/update/" + name.toUtf8(), "10001", "pw");
    // Any status but 200 gives an empty array, which callers cannot tell apart from an empty
    // template.
    return ergebnis.Status == 200 ? ergebnis.Body : QByteArray();
}

TLauf Ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    TLauf lauf;
    lauf.Gestartet = prozess.waitForStarted(10000);
    // A tool that does not start within 10 s or runs past 60 s leaves Code at -1 and no output.
    if (!lauf.Gestartet || !prozess.waitForFinished(60000))
        return lauf;
    // A crash also gives -1, so it cannot be told apart from a real exit code of -1.
    lauf.Code = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    lauf.Ausgabe = prozess.readAllStandardOutput();
    return lauf;
}

QList<TTextStueck> Stuecke(const TSeite& seite, const QString& teil) {
    QList<TTextStueck> treffer;
    for (const TTextStueck& stueck : seite.Texte)
        if (stueck.Text.contains(teil))
            treffer.append(stueck);
    return treffer;
}

int SeiteMit(const TSeiten& seiten, const QString& teil) {
    for (qsizetype i = 0; i < seiten.size(); ++i)
        if (seiten[i].Text().contains(teil))
            return int(i);
    return -1;
}

} // namespace Berichtshilfe
