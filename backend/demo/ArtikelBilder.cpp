/*
 * Draws the demo catalogue's files with Qt. Produktbild paints a motif, a title and a subtitle on
 * a 400 x 300 image and encodes it as JPEG. Vorschaubild decodes such a JPEG and scales it down.
 * Dokument splits paragraphs into pages of an A4 PDF written into memory. Motiv and Lamellen draw
 * the shapes, and Seite and Seitenfuss lay out one PDF page. Each public function first calls
 * GuiPruefen.
 */
#include "backend/demo/ArtikelBilder.h"
#include "backend/demo/Zeichnen.h"

#include "backend/kern/BackendFehler.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

using namespace Zeichnen;

namespace {

constexpr int breite = 400;
constexpr int hoehe = 300;
// Seite and Dokument both derive page ranges from this value, so changing it changes the page
// count and the split together.
constexpr int absaetzeJeSeite = 18;

// Divides the area into anzahl equal bands. Each slat fills 85% of its band, leaving a gap, and
// alternates between two lighter shades. Example: 150 high with 10 slats gives 15 per band and
// 12.75 drawn.
void Lamellen(QPainter& maler, const QRectF& flaeche, const QColor& farbe, int anzahl) {
    const double hoch = flaeche.height() / anzahl;
    for (int i = 0; i < anzahl; ++i) {
        maler.setBrush(i % 2 == 0 ? farbe.lighter(140) : farbe.lighter(115));
        maler.drawRect(
            QRectF(flaeche.left(), flaeche.top() + i * hoch, flaeche.width(), hoch * 0.85));
    }
}

// The coordinates fit the top band of Produktbild, 400 wide and 210 high. The pen is switched off
// so the shapes have no outline. Some cases change the brush part-way to draw lighter detail
// parts.
void Motiv(QPainter& maler, TMotiv motiv, const QColor& farbe) {
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe.darker(125));
    switch (motiv) {
    case TMotiv::Panzer:
        Lamellen(maler, QRectF(110, 30, 180, 150), farbe, 10);
        break;
    case TMotiv::Schiene:
        maler.drawRect(QRectF(150, 25, 24, 165));
        maler.drawRect(QRectF(226, 25, 24, 165));
        break;
    case TMotiv::Kasten:
        maler.drawRoundedRect(QRectF(90, 30, 220, 60), 10, 10);
        Lamellen(maler, QRectF(105, 92, 190, 95), farbe, 6);
        break;
    case TMotiv::Motor:
        maler.drawRoundedRect(QRectF(70, 90, 260, 44), 22, 22);
        maler.setBrush(farbe.lighter(150));
        maler.drawEllipse(QRectF(290, 82, 60, 60));
        break;
    case TMotiv::Sender:
        maler.drawRoundedRect(QRectF(160, 30, 80, 160), 18, 18);
        maler.setBrush(farbe.lighter(170));
        for (int i = 0; i < 3; ++i)
            maler.drawEllipse(QRectF(185, 60 + i * 40, 30, 30));
        break;
    case TMotiv::Wickler:
        maler.drawRoundedRect(QRectF(140, 40, 120, 150), 12, 12);
        maler.setBrush(farbe.lighter(160));
        maler.drawEllipse(QRectF(165, 70, 70, 70));
        break;
    case TMotiv::Markise:
        maler.drawRect(QRectF(80, 40, 240, 20));
        Lamellen(maler, QRectF(90, 60, 220, 110), farbe, 5);
        break;
    case TMotiv::Allgemein:
        maler.drawEllipse(QRectF(140, 40, 120, 120));
        break;
    }
}

// Right-aligned in a band one margin high, ending one margin above the page bottom. The margin is
// a twelfth of the page width.
void Seitenfuss(QPainter& maler, const QRect& seite, int k, int n) {
    const int rand = seite.width() / 12;
    maler.setPen(Qt::darkGray);
    maler.setFont(Schrift(seite.height() / 80));
    maler.drawText(QRect(rand, seite.height() - 2 * rand, seite.width() - 2 * rand, rand),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Seite %1 von %2").arg(k).arg(n));
}

void Seite(QPainter& maler, const QRect& seite, const std::string& titel,
           const std::vector<std::string>& absaetze, int k) {
    const int rand = seite.width() / 12;
    const int zeile = seite.height() / 24;
    int oben = rand;
    // Only the first page carries the title, which pushes its paragraphs down by three line
    // heights.
    if (k == 1) {
        maler.setPen(QColor(0x1F, 0x5F, 0x8B));
        maler.setFont(Schrift(seite.height() / 30, true));
        maler.drawText(QRect(rand, oben, seite.width() - 2 * rand, 2 * zeile),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Text(titel));
        oben += 3 * zeile;
    }
    maler.setPen(Qt::black);
    maler.setFont(Schrift(seite.height() / 70));
    // Page k shows paragraphs (k - 1) * 18 up to 18 further ones. Page 2 starts at index 18.
    const std::size_t ab = static_cast<std::size_t>((k - 1) * absaetzeJeSeite);
    for (std::size_t i = ab; i < absaetze.size() && i < ab + absaetzeJeSeite; ++i) {
        maler.drawText(QRect(rand, oben, seite.width() - 2 * rand, zeile),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Text(absaetze[i]));
        oben += zeile;
    }
}

} // namespace

namespace ArtikelBilder {

std::string Produktbild(TMotiv motiv, unsigned farbe, const std::string& titel,
                        const std::string& untertitel) {
    GuiPruefen();
    // OR-ing in 0xFF000000 gives the 0xRRGGBB value full alpha, so the colour is opaque.
    const QColor grund(QRgb(0xFF000000u | farbe));
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.fillRect(0, 0, breite, 210, grund.lighter(190));
        Motiv(maler, motiv, grund);
        maler.setPen(grund.darker(170));
        maler.setFont(Schrift(20, true));
        maler.drawText(QRect(10, 214, breite - 20, 40), Qt::AlignCenter, Text(titel));
        maler.setFont(Schrift(14));
        maler.drawText(QRect(10, 252, breite - 20, 40), Qt::AlignCenter | Qt::TextWordWrap,
                       Text(untertitel));
    }
    return Jpeg(bild, 88, "Produktbild");
}

std::string Vorschaubild(const std::string& jpeg) {
    GuiPruefen();
    QImage bild;
    // Input that cannot be decoded as JPEG throws instead of producing an empty thumbnail.
    if (!bild.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()),
                           static_cast<int>(jpeg.size()), "JPG"))
        throw EBackendFehler("Produktbild für die Vorschau nicht zu lesen");
    // KeepAspectRatio fits the picture inside 160 x 120. A 400 x 300 source is also 4:3, so it
    // comes out at exactly 160 x 120.
    return Jpeg(bild.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation), 88,
                "Vorschaubild");
}

std::string Dokument(const std::string& titel, const std::vector<std::string>& absaetze) {
    GuiPruefen();
    // Rounds up, with at least one page: 24 paragraphs give (24 + 17) / 18 = 2 pages. An empty
    // list still gives one page, with the title and the footer.
    const int seiten =
        std::max(1, static_cast<int>((absaetze.size() + absaetzeJeSeite - 1) / absaetzeJeSeite));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 150 dpi, width() and height() are the A4 size in device pixels, and the page
        // rectangle and all layout sizes derive from them.
        pdf.setResolution(150);
        pdf.setTitle(Text(titel));
        pdf.setCreator(QStringLiteral("kavrion-backend"));
        QPainter maler(&pdf);
        const QRect seite(0, 0, pdf.width(), pdf.height());
        for (int k = 1; k <= seiten; ++k) {
            if (k > 1)
                pdf.newPage();
            Seite(maler, seite, titel, absaetze, k);
            Seitenfuss(maler, seite, k, seiten);
        }
    }
    // A missing "%PDF-" header is taken as a failed write.
    if (!bytes.startsWith("%PDF-"))
        throw EBackendFehler("PDF-Datei " + titel + " nicht zu schreiben");
    return bytes.toStdString();
}

} // namespace ArtikelBilder
