// The preview widget as a user meets it: pages as wide as the view, scrolling through
// them, and the page model painted where it belongs.

#include "Berichtshilfe.h"

#include "report/BerichtVorschau.h"

#include <QScrollBar>
#include <QtTest>

using namespace Berichtshilfe;

namespace {

// Pages of A4 with a black box in the top left quarter.
TSeiten Seiten(int anzahl) {
    TSeiten seiten;
    for (int i = 0; i < anzahl; ++i) {
        TSeite seite;
        seite.Groesse = QSizeF(210, 297) * EinheitenJeMm;
        seite.Flaechen.append({QRectF(0, 0, seite.Groesse.width() / 2, seite.Groesse.height() / 2),
                               TFigur::Rechteck,
                               Qt::black,
                               {},
                               0});
        seiten.append(seite);
    }
    return seiten;
}

QColor Farbe(TBerichtVorschau& vorschau, const QPoint& punkt) {
    return vorschau.viewport()->grab().toImage().pixelColor(punkt);
}

} // namespace

class TestBerichtVorschau : public QObject {
    Q_OBJECT

private slots:
    void zoomAufBreite();
    void blaettern();
    void malen();
};

void TestBerichtVorschau::zoomAufBreite() {
    TBerichtVorschau vorschau;
    vorschau.resize(600, 400);
    vorschau.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
    vorschau.Anzeigen(Seiten(3));
    for (const int breite : {600, 900, 350}) {
        vorschau.resize(breite, 400);
        QCoreApplication::processEvents();
        const int innen = vorschau.viewport()->width();
        const QRect erste = vorschau.Seitenrechteck(0);
        QVERIFY(qAbs(erste.width() - (innen - 2 * TBerichtVorschau::Rand)) <= 1);
        QCOMPARE(erste.left(), TBerichtVorschau::Rand);
        QVERIFY(qAbs(erste.height() - erste.width() * 297.0 / 210) <= 1);
        const QRect letzte = vorschau.Seitenrechteck(2);
        QCOMPARE(vorschau.verticalScrollBar()->maximum(),
                 letzte.bottom() + 1 + TBerichtVorschau::Rand - vorschau.viewport()->height());
    }
}

void TestBerichtVorschau::blaettern() {
    TBerichtVorschau vorschau;
    vorschau.resize(500, 400);
    vorschau.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
    vorschau.Anzeigen(Seiten(4));
    QCOMPARE(vorschau.AktuelleSeite(), 0);
    vorschau.SeiteZeigen(2);
    QCOMPARE(vorschau.AktuelleSeite(), 2);
    QTest::keyClick(&vorschau, Qt::Key_End);
    QCOMPARE(vorschau.AktuelleSeite(), 3);
    QTest::keyClick(&vorschau, Qt::Key_Home);
    QCOMPARE(vorschau.verticalScrollBar()->value(), 0);
    QTest::keyClick(&vorschau, Qt::Key_PageDown);
    QCOMPARE(vorschau.verticalScrollBar()->value(), vorschau.viewport()->height());
    // A wider window keeps the page in view that was at the top.
    vorschau.SeiteZeigen(1);
    vorschau.resize(800, 400);
    QCoreApplication::processEvents();
    QCOMPARE(vorschau.AktuelleSeite(), 1);
    // New pages start at the top; none leave an empty grey view.
    vorschau.Anzeigen(Seiten(2));
    QCOMPARE(vorschau.verticalScrollBar()->value(), 0);
    vorschau.Leeren();
    QCOMPARE(vorschau.verticalScrollBar()->maximum(), 0);
    QCOMPARE(vorschau.AktuelleSeite(), 0);
}

// The page is white with the model's box painted in black, the space around it grey.
void TestBerichtVorschau::malen() {
    TBerichtVorschau vorschau;
    vorschau.resize(500, 700);
    vorschau.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
    vorschau.Anzeigen(Seiten(2));
    QCoreApplication::processEvents();
    const QRect seite = vorschau.Seitenrechteck(0);
    QCOMPARE(Farbe(vorschau, seite.topLeft() + QPoint(seite.width() / 4, seite.height() / 4)),
             QColor(Qt::black));
    QCOMPARE(Farbe(vorschau, seite.topLeft() + QPoint(seite.width() * 3 / 4, seite.height() / 4)),
             QColor(Qt::white));
    QCOMPARE(Farbe(vorschau, QPoint(2, 2)), QColor(0x80, 0x80, 0x80));
    vorschau.Leeren();
    QCoreApplication::processEvents();
    QCOMPARE(Farbe(vorschau, seite.topLeft() + QPoint(seite.width() / 4, seite.height() / 4)),
             QColor(0x80, 0x80, 0x80));
}

QTEST_MAIN(TestBerichtVorschau)
#include "test_berichtvorschau.moc"
