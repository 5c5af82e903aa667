/*
 * Shows prepared pages in a vertical strip, each painted scaled to the view's width. Einrichten
 * turns Massstab into the top of each page in `oben` and into the scroll range. It must run again
 * whenever the pages or the viewport size change, which Anzeigen and resizeEvent do, because
 * Seitenrechteck, AktuelleSeite, SeiteZeigen and paintEvent all read `oben`. Scrolling only
 * repaints, since the scroll offset is applied while painting.
 */
#include "report/BerichtVorschau.h"

#include "report/Seitenmaler.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

TBerichtVorschau::TBerichtVorschau(QWidget* owner)
    : QAbstractScrollArea(owner) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Sets up `oben` and the scroll range for no pages before the first Anzeigen.
    Einrichten();
}

void TBerichtVorschau::Anzeigen(const TSeiten& seiten) {
    this->seiten = seiten;
    Einrichten();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TBerichtVorschau::Leeren() {
    Anzeigen({});
}

double TBerichtVorschau::Massstab() const {
    double breiteste = 0;
    for (const TSeite& seite : seiten)
        breiteste = std::max(breiteste, seite.Groesse.width());
    if (breiteste <= 0)
        return 1;
    // Example: a page 794 units wide in an 814-pixel viewport gives (814 - 20) / 794 = 1.0; the
    // width is kept at least 1, so a tiny view still gives a positive scale.
    return std::max(1, viewport()->width() - 2 * Rand) / breiteste;
}

QRect TBerichtVorschau::Seitenrechteck(int seite) const {
    if (seite < 0 || seite >= seiten.size())
        return {};
    const double massstab = Massstab();
    const QSizeF groesse = seiten[seite].Groesse * massstab;
    const int breite = qRound(groesse.width());
    // Centres a page narrower than the view but never lets it start left of Rand.
    const int links = std::max(Rand, (viewport()->width() - breite) / 2);
    return QRect(links, oben[seite], breite, qRound(groesse.height()));
}

int TBerichtVorschau::AktuelleSeite() const {
    const int wert = verticalScrollBar()->value();
    int aktuell = 0;
    // The last page whose top, less Rand, is at or above the scroll value wins; with no pages the
    // result stays 0.
    for (qsizetype i = 0; i < oben.size(); ++i)
        if (oben[i] - Rand <= wert)
            aktuell = int(i);
    return aktuell;
}

void TBerichtVorschau::SeiteZeigen(int seite) {
    if (seite >= 0 && seite < oben.size())
        verticalScrollBar()->setValue(oben[seite] - Rand);
}

void TBerichtVorschau::Einrichten() {
    const double massstab = Massstab();
    oben.clear();
    int y = Rand;
    for (const TSeite& seite : seiten) {
        oben.append(y);
        y += qRound(seite.Groesse.height() * massstab) + Rand;
    }
    gesamtHoehe = y;
    QScrollBar* leiste = verticalScrollBar();
    // The range is the content height beyond one viewport, never negative, so content shorter than
    // the view does not scroll.
    leiste->setRange(0, std::max(0, gesamtHoehe - viewport()->height()));
    leiste->setPageStep(viewport()->height());
    leiste->setSingleStep(20);
}

void TBerichtVorschau::paintEvent(QPaintEvent*) {
    QPainter maler(viewport());
    maler.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const int versatz = verticalScrollBar()->value();
    const double massstab = Massstab();
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        const QRect rechteck = Seitenrechteck(int(i)).translated(0, -versatz);
        // Pages wholly above or below the viewport are not painted.
        if (rechteck.bottom() < 0 || rechteck.top() > viewport()->height())
            continue;
        maler.fillRect(rechteck.translated(3, 3), QColor(0x50, 0x50, 0x50));
        maler.fillRect(rechteck, Qt::white);
        maler.save();
        maler.setClipRect(rechteck);
        // The page is painted in report units: origin at the page's corner, scaled by Massstab and
        // clipped to its rectangle.
        maler.translate(rechteck.topLeft());
        maler.scale(massstab, massstab);
        Bericht::SeiteMalen(maler, seiten[i]);
        maler.restore();
    }
}

void TBerichtVorschau::resizeEvent(QResizeEvent* ereignis) {
    // Keeps the page at the top of the view in place while the scale changes.
    const int seite = AktuelleSeite();
    // How far the view is into the current page, in report units, so the same spot is at the top
    // again once the new scale is set.
    const double anteil =
        oben.isEmpty() ? 0 : double(verticalScrollBar()->value() - oben[seite]) / Massstab();
    QAbstractScrollArea::resizeEvent(ereignis);
    Einrichten();
    if (!oben.isEmpty())
        verticalScrollBar()->setValue(oben[seite] + qRound(anteil * Massstab()));
}

void TBerichtVorschau::keyPressEvent(QKeyEvent* ereignis) {
    QScrollBar* leiste = verticalScrollBar();
    switch (ereignis->key()) {
    case Qt::Key_Home:
        leiste->setValue(0);
        break;
    case Qt::Key_End:
        leiste->setValue(leiste->maximum());
        break;
    case Qt::Key_PageUp:
        leiste->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        leiste->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(ereignis);
    }
}

void TBerichtVorschau::scrollContentsBy(int, int) {
    viewport()->update();
}
