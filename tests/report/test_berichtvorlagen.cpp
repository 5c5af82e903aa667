// The templates the stand-in back end ships, fetched over HTTPS as the data update does,
// prepared with the data sets in the shape the print preview fills them: a long quote runs
// over several pages with the column header on each and the total on the last; a position
// taller than a page continues over the pages, in the prepared pages and in the PDF alike.

#include "Berichtshilfe.h"

#include "backend/BackendProzess.h"
#include "report/Aufbereitung.h"
#include "report/PdfExport.h"
#include "report/Vorlage.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Berichtshilfe;

class TestBerichtVorlagen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void langesAngebot_data();
    void langesAngebot();
    void langeTextposition_data();
    void langeTextposition();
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

void TestBerichtVorlagen::langeTextposition_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("vorher"); // article positions before the text
    QTest::newRow("Angebot, Text zuerst") << "angebot.fr3" << 0;
    QTest::newRow("Angebot, nach Artikeln") << "angebot.fr3" << 3;
    QTest::newRow("Bestellung, Text zuerst") << "bestellung.fr3" << 0;
}

// A text position of 90 lines, taller than a page, first or after article positions: its
// lines are split between the pages, below the reprinted column header, each line once and
// in order; every page up to the last position holds one, and nothing lies in or below the
// page footer. The PDF has the same lines on the same pages.
void TestBerichtVorlagen::langeTextposition() {
    QFETCH(QString, name);
    QFETCH(int, vorher);
    TDatenmenge positionen = Positionen(vorher);
    QStringList erwartet;
    for (int i = 1; i <= vorher; ++i)
        erwartet << QStringLiteral("RL-%1").arg(i, 5, 10, QChar('0'));
    QStringList zeilen;
    for (int i = 1; i <= 90; ++i)
        zeilen << QStringLiteral("Textzeile %1").arg(i);
    positionen.Anhaengen({"", "", "", "", zeilen.join('\n')});
    positionen.Anhaengen(
        {"99", "2,00", "123,45", "246,90", "Rollladen Typ 99", "<b>RL-00099</b>\n", ""});
    erwartet << zeilen << "RL-00099";
    const TSeiten seiten = Aufbereiten(name, positionen);
    QVERIFY(seiten.size() >= 3);

    const QRegularExpression eintrag("^(Textzeile \\d+|RL-\\d+)$");
    const QRegularExpression imText("\\b(Textzeile \\d+|RL-\\d+)\\b");
    const QString datei = ordner.filePath(name + ".pdf");
    Bericht::PdfSchreiben(seiten, datei);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext fehlt: poppler-utils installieren");
    QStringList gedruckt;
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        const TSeite& seite = seiten[i];
        const QStringList text = seite.Text().split('\n');
        const QStringList eintraege = text.filter(eintrag);
        // Only the list's end and the total may follow on a page of their own.
        if (gedruckt.size() < erwartet.size()) {
            QVERIFY2(!eintraege.isEmpty(), qPrintable(seite.Text()));
            QCOMPARE(text.count("Bezeichnung"), 1);
        }
        gedruckt += eintraege;
        const double fuss = seite.Groesse.height() - 10 * EinheitenJeMm - 24;
        for (const TTextStueck& stueck : seite.Texte)
            if (!stueck.Text.startsWith("Seite ") && !stueck.Text.startsWith("Gedruckt am "))
                QVERIFY2(stueck.Grundlinie.y() <= fuss, qPrintable(stueck.Text));
        for (const TFlaeche& flaeche : seite.Flaechen)
            QVERIFY(flaeche.Rechteck.bottom() <= fuss + 0.01);
        for (const TLinie& linie : seite.Linien)
            QVERIFY(std::max(linie.Von.y(), linie.Bis.y()) <= fuss + 0.01);

        const QString seitennummer = QString::number(i + 1);
        const TLauf lauf =
            Ausfuehren(pdftotext, {"-f", seitennummer, "-l", seitennummer, datei, "-"});
        QCOMPARE(lauf.Code, 0);
        QStringList imPdf;
        for (const auto& treffer : imText.globalMatch(QString::fromUtf8(lauf.Ausgabe)))
            imPdf << treffer.captured();
        QCOMPARE(imPdf, eintraege);
    }
    QCOMPARE(gedruckt, erwartet);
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
