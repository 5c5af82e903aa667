/*
 * Checks the rule that turns a host name into a computer name of at most 15 characters. The part
 * from the first dot on is dropped first; a name still longer than 15 keeps ten characters and
 * gets a tilde and four more characters that differ for names sharing those ten. An empty result
 * becomes "UNBEKANNT", and a character outside the code page becomes "?". diesesSystem ties
 * Rechnername to the same rule applied to Qt's host name.
 */
#include "platform/Rechnername.h"

#include <QSysInfo>
#include <QTest>

class TestRechnername : public QObject {
    Q_OBJECT

private slots:
    void regel_data();
    void regel();
    void langeNamenBleibenVerschieden();
    void diesesSystem();
};

void TestRechnername::regel_data() {
    QTest::addColumn<QString>("hostname");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("kurz") << "pc1"
                          << "pc1";
    QTest::newRow("Schreibweise bleibt") << "MeinPC"
                                         << "MeinPC";
    QTest::newRow("15 Zeichen ganz") << "ABCDEFGHIJKLMNO"
                                     << "ABCDEFGHIJKLMNO";
    // Sixteen is the first length that is shortened: ten kept, then "~" and four characters, 15 in
    // all.
    QTest::newRow("16 Zeichen gekuerzt") << "ABCDEFGHIJKLMNOP"
                                         << "ABCDEFGHIJ~E7E8";
    QTest::newRow("Domain abgeschnitten") << "werkstatt.firma.example"
                                          << "werkstatt";
    // The domain goes first, leaving 17 characters, which are then shortened.
    QTest::newRow("erst Domain, dann Laenge") << "abcdefghijklmnopq.example"
                                              << "abcdefghij~918A";
    // Cutting the domain leaves exactly 15, so nothing is shortened.
    QTest::newRow("15 Zeichen mit Domain") << "ABCDEFGHIJKLMNO.lan"
                                           << "ABCDEFGHIJKLMNO";
    QTest::newRow("leer") << ""
                          << "UNBEKANNT";
    // Nothing before the first dot counts as an empty name.
    QTest::newRow("nur Domain") << ".local"
                                << "UNBEKANNT";
    QTest::newRow("ausserhalb der Codepage") << QString::fromUtf8("pc\u0151") << "pc?";
    QTest::newRow("Umlaut bleibt")
        << QString::fromUtf8("b\u00fcro") << QString::fromUtf8("b\u00fcro");
}

void TestRechnername::regel() {
    QFETCH(QString, hostname);
    QFETCH(QString, erwartet);
    QCOMPARE(RechnernameAus(hostname), erwartet);
}

void TestRechnername::langeNamenBleibenVerschieden() {
    // Both names share the first ten characters "werkstatt-", so only the suffix keeps them apart.
    const QString nord = RechnernameAus("werkstatt-lager-nord");
    const QString sued = RechnernameAus("werkstatt-lager-sued");
    QCOMPARE(nord, QString("werkstatt-~C4BD"));
    QCOMPARE(sued, QString("werkstatt-~1D0E"));
}

// The host name here is unknown, so the result is checked only against the limits and the rule.
void TestRechnername::diesesSystem() {
    const QString name = Rechnername();
    QVERIFY(!name.isEmpty());
    QVERIFY(name.size() <= 15);
    QVERIFY(!name.contains(u'.'));
    QCOMPARE(name, RechnernameAus(QSysInfo::machineHostName()));
}

QTEST_GUILESS_MAIN(TestRechnername)
#include "test_rechnername.moc"
