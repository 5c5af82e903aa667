// The program's fonts: Tahoma from fonts-wine as an application font, the system's font
// where the files are missing. Runs with a plain application object, so that nothing is
// registered before the test does it.

#include "platform/gui/Schriften.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QFont tahoma(bool fett = false) {
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    schrift.setBold(fett);
    return schrift;
}

} // namespace

class TestSchriften : public QObject {
    Q_OBJECT

private slots:
    // Without the files nothing is registered and "Tahoma" is the system's font; a file of
    // the right name that holds another font is not taken.
    void ohneDateienDieSystemschrift() {
        QTemporaryDir leer;
        QCOMPARE(SchriftenEinrichten({leer.path() + "/fehlt", leer.path()}), 0);
        QTemporaryDir falsch;
        QVERIFY(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            falsch.path() + "/tahoma.ttf"));
        QCOMPARE(SchriftenEinrichten({falsch.path()}), 0);
        QVERIFY(!QFontDatabase::families().contains("Tahoma"));
        QVERIFY(QFontInfo(tahoma()).family() != "Tahoma");
    }

    // With fonts-wine both files are registered once, and the captions that the windows
    // place for Tahoma's metrics fit their room.
    void tahomaAusFontsWine() {
        for (const char* name : {"tahoma.ttf", "tahomabd.ttf"})
            QVERIFY2(QFile::exists(StandardSchriftordner().first() + "/" + name), name);
        QCOMPARE(SchriftenEinrichten(), 2);
        QCOMPARE(SchriftenEinrichten(), 0);
        QCOMPARE(QFontInfo(tahoma()).family(), QString("Tahoma"));
        QCOMPARE(QFontInfo(tahoma(true)).family(), QString("Tahoma"));
        QVERIFY(QFontInfo(tahoma(true)).bold());
        const QFontMetrics mass(tahoma());
        QVERIFY(mass.horizontalAdvance("Hersteller :") <= 55);
        QVERIFY(mass.horizontalAdvance("als Favorit markieren") <= 105);
        QVERIFY(QFontMetrics(tahoma(true)).horizontalAdvance("Hersteller :") >
                mass.horizontalAdvance("Hersteller :"));
    }
};

QTEST_MAIN(TestSchriften)
#include "test_schriften.moc"
