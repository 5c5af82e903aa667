/*
 * Paints one prepared page in report units onto any QPainter: first the shapes, then the text
 * runs, then the lines, so text and lines lie over fills. SeiteMalen saves and restores the
 * painter, so the transform and clip set by the preview or the PDF export stay in effect and come
 * back unchanged.
 */
#include "report/Seitenmaler.h"

#include "report/Schriftwahl.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

void FlaecheMalen(QPainter& maler, const TFlaeche& flaeche) {
    // An invalid colour means no fill or no outline, and a border width of zero or less also means
    // no outline.
    maler.setBrush(flaeche.Fuellung.isValid() ? QBrush(flaeche.Fuellung) : QBrush(Qt::NoBrush));
    if (flaeche.Rand.isValid() && flaeche.RandBreite > 0)
        maler.setPen(
            QPen(flaeche.Rand, flaeche.RandBreite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        maler.setPen(Qt::NoPen);
    const QRectF& r = flaeche.Rechteck;
    switch (flaeche.Form) {
    case TFigur::Rechteck:
        maler.drawRect(r);
        break;
    case TFigur::RundRechteck: {
        // The corner radius is a quarter of the smallest of width, height and 20: a 100 × 8 box
        // gets radius 2.
        const double radius = std::min({r.width(), r.height(), 20.0}) / 4;
        maler.drawRoundedRect(r, radius, radius);
        break;
    }
    case TFigur::Ellipse:
        maler.drawEllipse(r);
        break;
    case TFigur::Dreieck:
        maler.drawPolygon(
            QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case TFigur::Raute:
        maler.drawPolygon(
            QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                       QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        break;
    case TFigur::Diagonale1:
        maler.drawLine(r.bottomLeft(), r.topRight());
        break;
    case TFigur::Diagonale2:
        maler.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
}

} // namespace

namespace Bericht {

void SeiteMalen(QPainter& maler, const TSeite& seite) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    for (const TFlaeche& flaeche : seite.Flaechen)
        FlaecheMalen(maler, flaeche);

    // A font of `pixel` logical pixels is pixel * 72 / dpi points on this device.
    const int dpi = maler.device() ? maler.device()->logicalDpiY() : 96;
    QHash<QString, QFont> schriften;
    maler.setBrush(Qt::NoBrush);
    for (const TTextStueck& stueck : seite.Texte) {
        // Fonts are cached per name, height and style flags within one call; colour is left out of
        // the key because it goes on the pen.
        const QString schluessel = QStringLiteral("%1/%2/%3%4%5")
                                       .arg(stueck.Schrift.Name)
                                       .arg(stueck.Schrift.Hoehe)
                                       .arg(stueck.Schrift.Fett)
                                       .arg(stueck.Schrift.Kursiv)
                                       .arg(stueck.Schrift.Unterstrichen);
        auto schrift = schriften.find(schluessel);
        if (schrift == schriften.end()) {
            QFont font = QtSchrift(stueck.Schrift);
            // At 96 dpi a 16-pixel height becomes 12 points. Using the device's own dpi keeps text
            // the same size in report units on screen and in the PDF.
            font.setPointSizeF(stueck.Schrift.Hoehe * 72.0 / dpi);
            schrift = schriften.insert(schluessel, font);
        }
        maler.setFont(*schrift);
        maler.setPen(stueck.Schrift.Farbe);
        maler.drawText(stueck.Grundlinie, stueck.Text);
    }

    for (const TLinie& linie : seite.Linien) {
        if (linie.Breite <= 0)
            continue;
        maler.setPen(QPen(linie.Farbe, linie.Breite, Qt::SolidLine, Qt::FlatCap));
        maler.drawLine(linie.Von, linie.Bis);
    }
    maler.restore();
}

} // namespace Bericht
