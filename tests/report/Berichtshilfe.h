#pragma once

#include "report/Datenmenge.h"
#include "report/Seitenmodell.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class BackendProzess;

// What the report tests and the benchmark share: the two data sets in the shape the print
// preview fills them, template files, the stand-in's shipped templates and the PDF tools.
namespace Berichtshilfe {

constexpr double EinheitenJeMm = 96.0 / 25.4;

// The head data set "DokumentfrxDBDataset1" with all its fields and one record; the named
// values are set, every other field stays empty.
TDatenmenge Kopf(const QList<QPair<QString, QString>>& werte = {});
// The line data set "ArtikelfrxDBDataset1" with `anzahl` positions as the line pass gives
// them: the article number bold with its LF, every seventh position a long text that wraps,
// a subtotal in bold every fiftieth.
TDatenmenge Positionen(int anzahl);
// An empty line data set with its fields.
TDatenmenge Artikel();

// A template of one report page around the given band elements; `seite` replaces the
// page's attributes (default: A4 portrait, 10 mm margins).
QByteArray Vorlage(const QString& baender, const QString& seite = {});
// Writes the bytes to the file (overwriting it); false when that fails.
bool Schreiben(const QString& pfad, const QByteArray& inhalt);

// A template the stand-in back end ships ("angebot.fr3", "bestellung.fr3"), fetched over
// HTTPS as customer 10001 with password "pw".
QByteArray VorlageVomServer(const BackendProzess& server, const QString& name);

struct TLauf {
    bool Gestartet = false;
    int Code = -1;
    QByteArray Ausgabe;
};
// Runs a tool to its end (60 s at most) and keeps its standard output.
TLauf Ausfuehren(const QString& programm, const QStringList& argumente);

// The text runs on a page whose text contains `teil`.
QList<TTextStueck> Stuecke(const TSeite& seite, const QString& teil);
// Index of the first page whose text contains `teil`, -1 when none does.
int SeiteMit(const TSeiten& seiten, const QString& teil);

} // namespace Berichtshilfe
