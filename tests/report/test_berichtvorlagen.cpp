// The templates the stand-in back end ships, fetched over HTTPS as the data update does,
// prepared with the data sets in the shape the print preview fills them: a long quote runs
// over several pages with the column header on each and the total on the last.

#include "Berichtshilfe.h"

#include "backend/BackendProzess.h"
#include "report/Aufbereitung.h"
#include "report/Vorlage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Berichtshilfe;

class TestBerichtVorlagen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void langesAngebot_data();
    void langesAngebot();
    void ohnePositionen();

private:
    TSeiten Aufbereiten(const QString& name, const TDatenmenge& positionen);

    QTemporaryDir ordner;
    BackendProzess server;
};

void TestBerichtVorlagen::initTestCase() {
    QVERIFY(ordner.isValid());
    const QString zertifikate = ordner.filePath("zertifikate");
    QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
    QVERIFY2(server.Start(ordner.filePath("daten"), zertifikate, {}, {{"10001", "pw"}}),
             qPrintable(server.Meldung()));
}

TSeiten TestBerichtVorlagen::Aufbereiten(const QString& name, const TDatenmenge& positionen) {
    const QString pfad = ordner.filePath(name);
    if (!Schreiben(pfad, VorlageVomServer(server, name)))
        return {};
    const TDatenmenge kopf = Kopf({{"RgAnschrift", "Muster GmbH\rHauptstraße 1\r12345 Musterstadt"},
                                   {"AdAnschrift", "Baustelle\rAm Hang 3\rA-6020 Innsbruck"},
                                   {"Datum", "05.03.2024"},
                                   {"Dokumenttyp", "Angebot"},
                                   {"SummeEUR", "61.725,00"},
                                   {"Komission", "Neubau Nord"},
                                   {"Sachbearbeiter", "Frau Roth"},
                                   {"Versand", "Paketdienst"}});
    return Bericht::Aufbereiten(Bericht::VorlageLaden(pfad), {kopf, positionen}, QDate(2024, 3, 5));
}

void TestBerichtVorlagen::langesAngebot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("titel");
    QTest::newRow("Angebot") << "angebot.fr3"
                             << "Angebot";
    QTest::newRow("Bestellung") << "bestellung.fr3"
                                << "Bestellung";
}

void TestBerichtVorlagen::langesAngebot() {
    QFETCH(QString, name);
    QFETCH(QString, titel);
    const int anzahl = 500;
    const TSeiten seiten = Aufbereiten(name, Positionen(anzahl));
    QVERIFY(seiten.size() > 5);
    QStringList alle;
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        const QString text = seiten[i].Text();
        const QStringList zeilen = text.split('\n');
        alle += zeilen;
        QCOMPARE(zeilen.count("Bezeichnung"), 1);
        QVERIFY(zeilen.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size())));
        QVERIFY(zeilen.contains("Gedruckt am 05.03.2024"));
        QCOMPARE(text.contains("Summe netto"), i + 1 == seiten.size());
        QCOMPARE(zeilen.contains(titel), i == 0);
    }
    // The head on the first page, every position once, in order, the total last.
    QVERIFY(alle.mid(0, 12).contains("Muster GmbH"));
    QVERIFY(alle.contains("A-6020 Innsbruck"));
    QVERIFY(alle.contains("Neubau Nord"));
    int vorige = -1;
    for (int i = 1; i <= anzahl; ++i) {
        if (i % 50 == 0)
            continue;
        const int stelle = alle.indexOf(QStringLiteral("RL-%1").arg(i, 5, 10, QChar('0')));
        QVERIFY2(stelle > vorige, qPrintable(QString::number(i)));
        vorige = stelle;
    }
    QCOMPARE(alle.count("Zwischensumme"), anzahl / 50);
    QVERIFY(alle.indexOf("61.725,00 EUR") > vorige);
    // The long texts wrap inside their column, the article numbers print bold.
    for (const TSeite& seite : seiten)
        for (const TTextStueck& stueck : seite.Texte) {
            if (stueck.Text.startsWith("RL-"))
                QVERIFY(stueck.Schrift.Fett);
            QVERIFY(stueck.Grundlinie.x() + stueck.Breite <= seite.Groesse.width());
        }
}

// No positions: the head and the total still print, on one page.
void TestBerichtVorlagen::ohnePositionen() {
    const TSeiten seiten = Aufbereiten("angebot.fr3", Artikel());
    QCOMPARE(seiten.size(), 1);
    QVERIFY(seiten[0].Text().contains("Muster GmbH"));
    QVERIFY(seiten[0].Text().contains("61.725,00 EUR"));
    QVERIFY(seiten[0].Text().contains("Seite 1 von 1"));
}

QTEST_MAIN(TestBerichtVorlagen)
#include "test_berichtvorlagen.moc"
