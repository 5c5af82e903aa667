#pragma once

#include "report/Seitenmodell.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The document information of an exported PDF. Title and creator go into the file's
// information dictionary and its XMP metadata, author and subject into the XMP metadata
// only (Qt offers no setter for them).
struct TPdfAngaben {
    QString Titel = QStringLiteral("Kavrion Tablino");
    QString Ersteller = QStringLiteral("FastReport");
    QString Autor = QStringLiteral("FastReport");
    QString Thema = QStringLiteral("FastReport PDF export");
};

namespace Bericht {

// Writes the pages as a PDF/A-1b file (every font embedded, as subsets), each page in its
// own size and orientation, painted by SeiteMalen. An existing file is replaced only once
// the new one is complete. No pages, or a file that cannot be written, throw
// EBerichtFehler and leave no file behind (an existing one stays as it was).
void PdfSchreiben(const TSeiten& seiten, const QString& datei, const TPdfAngaben& angaben = {});

// The XMP metadata PdfSchreiben embeds: the PDF/A identification (part 1, conformance B),
// title, author, subject, creator tool and producer, dates as of `zeitpunkt`.
QByteArray XmpMetadaten(const TPdfAngaben& angaben, const QDateTime& zeitpunkt);

} // namespace Bericht
