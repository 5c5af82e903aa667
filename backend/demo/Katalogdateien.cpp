/*
 * Draws the demo preview picture and PDF file of a catalogue or brochure item with Qt. Vorschau
 * paints one 210 x 297 image through VorschauMalen and hands it to Jpeg at quality 90. Pdf writes
 * an A4 document at 150 dpi into memory, one page per blatt.Seiten; every page gets Kopf, then
 * Titelseite on page 1 or Inhaltsseite on the others, then Fuss. PDF sizes are derived from the
 * page rectangle, so the layout scales with the writer's resolution. Both entry points call
 * GuiPruefen first.
 */
#include "backend/demo/Katalogdateien.h"
#include "backend/demo/Zeichnen.h"

#include "backend/kern/BackendFehler.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

using namespace Zeichnen;

namespace {

// Preview size in pixels, in the 210:297 proportion of an A4 sheet.
constexpr int bildBreite = 210;
constexpr int bildHoehe = 297;

QString Bezeichnung(const TKatalogblatt& blatt) {
    return Text(blatt.Art) + QStringLiteral(" Nr. %1").arg(blatt.Nummer);
}

// The colour mixed with much white: the paper of the preview.
QColor Papier(const QColor& farbe) {
    // Weighted mean of six parts white to one part colour, e.g. a red of 51 gives (51 + 1530) / 7
    // = 225 with integer division.
    const auto hell = [](int anteil) { return (anteil + 6 * 255) / 7; };
    return QColor(hell(farbe.red()), hell(farbe.green()), hell(farbe.blue()));
}

// A roller shutter as an emblem: a box, slats and a guide rail on either side.
void Rollladen(QPainter& maler, const QRectF& flaeche, const QColor& farbe) {
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe.darker(130));
    // The box takes the top sixth of the area; each rail is a fourteenth of the width and runs the
    // full height.
    maler.drawRect(QRectF(flaeche.left(), flaeche.top(), flaeche.width(), flaeche.height() / 6));
    const double schiene = flaeche.width() / 14;
    maler.drawRect(QRectF(flaeche.left(), flaeche.top(), schiene, flaeche.height()));
    maler.drawRect(QRectF(flaeche.right() - schiene, flaeche.top(), schiene, flaeche.height()));
    const double oben = flaeche.top() + flaeche.height() / 6;
    // Nine slats share the height below the box; each is drawn at 85 % of its step so gaps show,
    // in alternating shades.
    const double hoehe = (flaeche.bottom() - oben) / 9;
    for (int i = 0; i < 9; ++i) {
        maler.setBrush(i % 2 == 0 ? farbe.lighter(150) : farbe.lighter(125));
        maler.drawRect(QRectF(flaeche.left() + schiene, oben + i * hoehe,
                              flaeche.width() - 2 * schiene, hoehe * 0.85));
    }
}

void VorschauMalen(QPainter& maler, const TKatalogblatt& blatt) {
    // Farbe holds only 0xRRGGBB; setting the top byte makes the QRgb opaque.
    const QColor farbe(QRgb(0xFF000000u | blatt.Farbe));
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(0, 0, bildBreite, bildHoehe, Papier(farbe));
    // A 56-pixel coloured band at the top carries the maker's name.
    maler.fillRect(0, 0, bildBreite, 56, farbe);
    maler.setPen(Qt::white);
    maler.setFont(Schrift(13, true));
    maler.drawText(QRect(8, 4, bildBreite - 16, 48), Qt::AlignCenter | Qt::TextWordWrap,
                   Text(blatt.Hersteller));
    Rollladen(maler, QRectF(45, 72, 120, 96), farbe);
    maler.setPen(farbe.darker(180));
    maler.setFont(Schrift(16, true));
    maler.drawText(QRect(8, 176, bildBreite - 16, 62), Qt::AlignCenter | Qt::TextWordWrap,
                   Text(blatt.Titel));
    maler.setFont(Schrift(13));
    maler.drawText(QRect(8, 242, bildBreite - 16, 20), Qt::AlignCenter, Bezeichnung(blatt));
    // The first edition shows no version line.
    if (blatt.Version > 1) {
        maler.setFont(Schrift(11, true));
        maler.drawText(QRect(8, 266, bildBreite - 16, 20), Qt::AlignCenter,
                       QStringLiteral("Ausgabe %1").arg(blatt.Version));
    }
}

void Kopf(QPainter& maler, const QRect& seite, const TKatalogblatt& blatt, const QColor& farbe) {
    // The header band is a twelfth of the page height (about 146 pixels on A4 at 150 dpi); its
    // font is a third of that.
    const int band = seite.height() / 12;
    maler.fillRect(QRect(0, 0, seite.width(), band), farbe);
    maler.setPen(Qt::white);
    maler.setFont(Schrift(band / 3, true));
    maler.drawText(QRect(band / 2, 0, seite.width() - band, band), Qt::AlignVCenter,
                   Text(blatt.Hersteller));
}

void Fuss(QPainter& maler, const QRect& seite, const TKatalogblatt& blatt, int k) {
    // Both footer texts share one row, one margin above the bottom edge, aligned left and right.
    const int rand = seite.width() / 12;
    maler.setPen(Qt::darkGray);
    maler.setFont(Schrift(seite.height() / 80));
    const QRect zeile(rand, seite.height() - 2 * rand, seite.width() - 2 * rand, rand);
    maler.drawText(zeile, Qt::AlignLeft | Qt::AlignVCenter,
                   Text(blatt.Titel) + QStringLiteral(" – ") + Bezeichnung(blatt));
    maler.drawText(zeile, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Seite %1 von %2").arg(k).arg(blatt.Seiten));
}

void Titelseite(QPainter& maler, const QRect& seite, const TKatalogblatt& blatt,
                const QColor& farbe) {
    const int rand = seite.width() / 12;
    Rollladen(maler,
              QRectF(seite.width() * 0.3, seite.height() * 0.16, seite.width() * 0.4,
                     seite.height() * 0.25),
              farbe);
    maler.setPen(farbe.darker(180));
    maler.setFont(Schrift(seite.height() / 28, true));
    maler.drawText(
        QRect(rand, seite.height() * 45 / 100, seite.width() - 2 * rand, seite.height() / 6),
        Qt::AlignCenter | Qt::TextWordWrap, Text(blatt.Titel));
    maler.setFont(Schrift(seite.height() / 50));
    maler.drawText(
        QRect(rand, seite.height() * 63 / 100, seite.width() - 2 * rand, seite.height() / 10),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        Bezeichnung(blatt) + QStringLiteral("\nAusgabe %1").arg(blatt.Version));
}

void Inhaltsseite(QPainter& maler, const QRect& seite, const TKatalogblatt& blatt, int k) {
    const int rand = seite.width() / 12;
    const int zeile = seite.height() / 40;
    maler.setPen(Qt::black);
    maler.setFont(Schrift(seite.height() / 45, true));
    // Page 1 is the title page, so page k numbers its chapter k - 1, e.g. page 3 gets "2." and
    // rows 2.1 to 2.12.
    maler.drawText(QRect(rand, seite.height() / 8, seite.width() - 2 * rand, 2 * zeile),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1. %2").arg(k - 1).arg(Text(blatt.Titel)));
    maler.setFont(Schrift(seite.height() / 70));
    // Twelve rows start three row heights below the heading's top, just under its two-row box.
    for (int i = 0; i < 12; ++i) {
        const QRect rechteck(rand, seite.height() / 8 + (i + 3) * zeile, seite.width() - 2 * rand,
                             zeile);
        maler.drawText(rechteck, Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Artikelgruppe %1.%2 – Maße, Ausführungen und Zubehör")
                           .arg(k - 1)
                           .arg(i + 1));
    }
}

} // namespace

namespace Katalogdateien {

std::string Vorschau(const TKatalogblatt& blatt) {
    GuiPruefen();
    QImage bild(bildBreite, bildHoehe, QImage::Format_RGB32);
    {
        // The scope ends the QPainter before the image is encoded.
        QPainter maler(&bild);
        VorschauMalen(maler, blatt);
    }
    return Jpeg(bild, 90, "Vorschaubild für " + blatt.Titel);
}

std::string Pdf(const TKatalogblatt& blatt) {
    GuiPruefen();
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(150);
        pdf.setTitle(Text(blatt.Titel));
        pdf.setCreator(QStringLiteral("kavrion-backend"));
        const QColor farbe(QRgb(0xFF000000u | blatt.Farbe));
        QPainter maler(&pdf);
        const QRect seite(0, 0, pdf.width(), pdf.height());
        for (int k = 1; k <= blatt.Seiten; ++k) {
            // A new page only between pages, so no blank first page appears.
            if (k > 1)
                pdf.newPage();
            Kopf(maler, seite, blatt, farbe);
            if (k == 1)
                Titelseite(maler, seite, blatt, farbe);
            else
                Inhaltsseite(maler, seite, blatt, k);
            Fuss(maler, seite, blatt, k);
        }
    }
    // Output that does not begin with the PDF header counts as a failed write.
    if (!bytes.startsWith("%PDF-"))
        throw EBackendFehler("PDF-Datei für " + blatt.Titel + " nicht zu schreiben");
    return bytes.toStdString();
}

} // namespace Katalogdateien
