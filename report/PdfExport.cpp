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

constexpr double mmJeEinheit = 25.4 / 96.0;

const QString rdfNs = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString xmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");

QPageLayout Seitenlage(const TSeite& seite) {
    const QSizeF mm = seite.Groesse * mmJeEinheit;
    const bool quer = mm.width() > mm.height();
    const QPageSize groesse(quer ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                            QPageSize::ExactMatch);
    return QPageLayout(groesse, quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void Beschreibung(QXmlStreamWriter& xml, const QString& ns, const QString& praefix) {
    xml.writeStartElement(rdfNs, QStringLiteral("Description"));
    xml.writeNamespace(ns, praefix);
    xml.writeAttribute(rdfNs, QStringLiteral("about"), QString());
}

void Sprachtext(QXmlStreamWriter& xml, const QString& ns, const QString& name,
                const QString& text) {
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
    const QString xmpNs = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    const QString datum =
        zeitpunkt.toOffsetFromUtc(zeitpunkt.offsetFromUtc()).toString(Qt::ISODate);
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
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

    const QString pdfNs = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
    Beschreibung(xml, pdfNs, QStringLiteral("pdf"));
    xml.writeAttribute(pdfNs, QStringLiteral("Producer"),
                       QStringLiteral("Qt ") + QLatin1String(qVersion()));
    xml.writeEndElement();

    Beschreibung(xml, xmpNs, QStringLiteral("xmp"));
    xml.writeAttribute(xmpNs, QStringLiteral("CreatorTool"), angaben.Ersteller);
    xml.writeAttribute(xmpNs, QStringLiteral("CreateDate"), datum);
    xml.writeAttribute(xmpNs, QStringLiteral("ModifyDate"), datum);
    xml.writeAttribute(xmpNs, QStringLiteral("MetadataDate"), datum);
    xml.writeEndElement();

    const QString mmNs = QStringLiteral("http://ns.adobe.com/xap/1.0/mm/");
    Beschreibung(xml, mmNs, QStringLiteral("xmpMM"));
    xml.writeAttribute(mmNs, QStringLiteral("DocumentID"),
                       QStringLiteral("uuid:") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces));
    xml.writeEndElement();

    const QString pdfaNs = QStringLiteral("http://www.aiim.org/pdfa/ns/id/");
    Beschreibung(xml, pdfaNs, QStringLiteral("pdfaid"));
    xml.writeAttribute(pdfaNs, QStringLiteral("part"), QStringLiteral("1"));
    xml.writeAttribute(pdfaNs, QStringLiteral("conformance"), QStringLiteral("B"));
    xml.writeEndElement();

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
        QPdfWriter pdf(&ziel);
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        pdf.setTitle(angaben.Titel);
        pdf.setCreator(angaben.Ersteller);
        pdf.setPageLayout(Seitenlage(seiten.first()));
        pdf.setDocumentXmpMetadata(XmpMetadaten(angaben, Startzeit()));
        const double massstab = pdf.resolution() / 96.0;
        QPainter maler;
        if (!maler.begin(&pdf))
            throw EBerichtFehler(
                QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(datei));
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            if (i > 0) {
                pdf.setPageLayout(Seitenlage(seiten[i]));
                pdf.newPage();
            }
            maler.resetTransform();
            maler.scale(massstab, massstab);
            SeiteMalen(maler, seiten[i]);
        }
        maler.end();
    }
    if (!ziel.commit())
        throw EBerichtFehler(
            QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                .arg(datei, ziel.errorString()));
}

} // namespace Bericht
