/*
 * Writes prepared pages to a PDF/A-1b file through QPdfWriter on a QSaveFile, so the target is
 * replaced only on commit. XmpMetadaten builds the metadata packet with QXmlStreamWriter, using
 * small helpers for RDF descriptions and language alternatives. PdfSchreiben embeds that packet
 * with dates taken from Startzeit. Page sizes are converted from report units at 96 per inch to
 * millimetres. Before each page is painted by SeiteMalen, the painter is scaled from those units
 * to the writer's resolution.
 */
#include "report/PdfExport.h"

#include "report/BerichtFehler.h"
#include "report/Seitenmaler.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThread>
#include <QUuid>
#include <QXmlStreamWriter>

namespace {

// One report unit is 1/96 inch, so 96 units are 25.4 mm.
constexpr double mmJeEinheit = 25.4 / 96.0;

const QString rdfNs = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString xmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");

QPageLayout Seitenlage(const TSeite& seite) {
    const QSizeF mm = seite.Groesse * mmJeEinheit;
    // QPageSize gets portrait dimensions and the orientation carries the rest: a 1123 × 794 unit
    // page becomes about 210 × 297 mm, Landscape.
    const bool quer = mm.width() > mm.height();
    const QPageSize groesse(quer ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                            QPageSize::ExactMatch);
    return QPageLayout(groesse, quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Opens an rdf:Description with an empty rdf:about and declares the namespace on it; the caller
// closes the element.
void Beschreibung(QXmlStreamWriter& xml, const QString& ns, const QString& praefix) {
    xml.writeStartElement(rdfNs, QStringLiteral("Description"));
    xml.writeNamespace(ns, praefix);
    xml.writeAttribute(rdfNs, QStringLiteral("about"), QString());
}

// A description holding simple properties as attributes.
void Eigenschaften(QXmlStreamWriter& xml, const QString& ns, const QString& praefix,
                   const QList<QPair<QString, QString>>& werte) {
    Beschreibung(xml, ns, praefix);
    for (const auto& [name, wert] : werte)
        xml.writeAttribute(ns, name, wert);
    xml.writeEndElement();
}

void Sprachtext(QXmlStreamWriter& xml, const QString& ns, const QString& name,
                const QString& text) {
    // Writes the property as an rdf:Alt with one x-default entry, the XMP form for
    // language-dependent text such as title and description.
    xml.writeStartElement(ns, name);
    xml.writeStartElement(rdfNs, QStringLiteral("Alt"));
    xml.writeStartElement(rdfNs, QStringLiteral("li"));
    xml.writeAttribute(xmlNs, QStringLiteral("lang"), QStringLiteral("x-default"));
    xml.writeCharacters(text);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// The information dictionary's dates are whole seconds: the XMP dates must equal them, so
// the export does not start in the last moments of a second.
QDateTime Startzeit() {
    QDateTime jetzt = QDateTime::currentDateTime();
    const int ms = jetzt.time().msec();
    // Past 900 ms it sleeps until at least 5 ms into the next second: at 950 ms it sleeps 55 ms.
    if (ms > 900) {
        QThread::msleep(1005 - ms);
        jetzt = QDateTime::currentDateTime();
    }
    return jetzt;
}

} // namespace

namespace Bericht {

QByteArray XmpMetadaten(const TPdfAngaben& angaben, const QDateTime& zeitpunkt) {
    const QString dcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
    // Expressed with a fixed UTC offset, so the ISO string shows that offset.
    const QString datum =
        zeitpunkt.toOffsetFromUtc(zeitpunkt.offsetFromUtc()).toString(Qt::ISODate);
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    // The packet header is written straight into the buffer before the XML writer starts. No
    // writeStartDocument call follows, so no XML declaration comes between them.
    puffer.write("<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n");
    QXmlStreamWriter xml(&puffer);
    xml.setAutoFormatting(true);
    const QString metaNs = QStringLiteral("adobe:ns:meta/");
    xml.writeNamespace(metaNs, QStringLiteral("x"));
    xml.writeNamespace(rdfNs, QStringLiteral("rdf"));
    xml.writeStartElement(metaNs, QStringLiteral("xmpmeta"));
    xml.writeStartElement(rdfNs, QStringLiteral("RDF"));

    Beschreibung(xml, dcNs, QStringLiteral("dc"));
    Sprachtext(xml, dcNs, QStringLiteral("title"), angaben.Titel);
    xml.writeStartElement(dcNs, QStringLiteral("creator"));
    xml.writeStartElement(rdfNs, QStringLiteral("Seq"));
    xml.writeTextElement(rdfNs, QStringLiteral("li"), angaben.Autor);
    xml.writeEndElement();
    xml.writeEndElement();
    Sprachtext(xml, dcNs, QStringLiteral("description"), angaben.Thema);
    xml.writeEndElement();

    Eigenschaften(xml, QStringLiteral("http://ns.adobe.com/pdf/1.3/"), QStringLiteral("pdf"),
                  {{"Producer", QStringLiteral("Qt ") + QLatin1String(qVersion())}});
    Eigenschaften(xml, QStringLiteral("http://ns.adobe.com/xap/1.0/"), QStringLiteral("xmp"),
                  {{"CreatorTool", angaben.Ersteller},
                   {"CreateDate", datum},
                   {"ModifyDate", datum},
                   {"MetadataDate", datum}});
    Eigenschaften(xml, QStringLiteral("http://ns.adobe.com/xap/1.0/mm/"), QStringLiteral("xmpMM"),
                  {{"DocumentID",
                    QStringLiteral("uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces)}});
    // Declares PDF/A part 1, conformance level B, matching the version set on the writer.
    Eigenschaften(xml, QStringLiteral("http://www.aiim.org/pdfa/ns/id/"), QStringLiteral("pdfaid"),
                  {{"part", "1"}, {"conformance", "B"}});

    xml.writeEndElement(); // RDF
    xml.writeEndElement(); // xmpmeta
    puffer.write("\n<?xpacket end='w'?>");
    return inhalt;
}

void PdfSchreiben(const TSeiten& seiten, const QString& datei, const TPdfAngaben& angaben) {
    if (seiten.isEmpty())
        throw EBerichtFehler(QStringLiteral("Es sind keine Seiten vorbereitet, die als PDF "
                                            "gespeichert werden könnten."));
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        throw EBerichtFehler(
            QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                .arg(datei, ziel.errorString()));
    {
        // The writer lives in its own block, so it is destroyed and has finished the PDF before
        // commit.
        QPdfWriter pdf(&ziel);
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        pdf.setTitle(angaben.Titel);
        pdf.setCreator(angaben.Ersteller);
        pdf.setPageLayout(Seitenlage(seiten.first()));
        pdf.setDocumentXmpMetadata(XmpMetadaten(angaben, Startzeit()));
        // At the writer's default 1200 dpi, one report unit is 12.5 device pixels.
        const double massstab = pdf.resolution() / 96.0;
        QPainter maler;
        if (!maler.begin(&pdf))
            throw EBerichtFehler(
                QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(datei));
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            if (i > 0) {
                // The next page's layout is set before newPage, so that page opens in its own size
                // and orientation.
                pdf.setPageLayout(Seitenlage(seiten[i]));
                pdf.newPage();
            }
            // Resetting before scaling keeps the scale from compounding from page to page.
            maler.resetTransform();
            maler.scale(massstab, massstab);
            SeiteMalen(maler, seiten[i]);
        }
        maler.end();
    }
    // A QSaveFile destroyed without a successful commit, including after any exception above,
    // discards its temporary file, so an existing file stays as it was.
    if (!ziel.commit())
        throw EBerichtFehler(
            QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                .arg(datei, ziel.errorString()));
}

} // namespace Bericht
