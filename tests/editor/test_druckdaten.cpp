// The print data of the preview without its window: the printed line of each kind of
// position, the zero test in the workstation's number format, values cut to their field
// sizes without leaving a bold open, the template lookup in the folder "Vorlagen", and the
// delivery addresses as the list and the memo show them. German number format.

#include "frame/Zahlen.h"
#include "platform/XmlDokument.h"
#include "platform/gui/StringGrid.h"
#include "projects/Druckdaten.h"
#include "projects/Kundenadresse.h"
#include "projects/Positionen.h"

#include "Positionstabelle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using P = TPosition;

QString zelle(int spalte, const QString& wert) {
    return QString::number(spalte) + "=" + wert;
}

QStringList felder(const TDruckzeile& z) {
    return {z.Pos, z.Bezeichnung, z.Menge, z.EP, z.GP, z.Artikelnummer};
}

TXMLDocument dokument(const QString& xml) {
    TXMLDocument d;
    d.SetXML(xml);
    d.SetActive(true);
    return d;
}

} // namespace

class TestDruckdaten : public QObject {
    Q_OBJECT

private slots:
    // Each kind of position as the line pass prints it: Pos, Bezeichnung, Menge, EP, GP,
    // Artikelnummer.
    void zeilen_data() {
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<QStringList>("erwartet");
        const auto artikel = [](const QString& typ, const QStringList& weitere) {
            return QStringList({zelle(P::Typ, typ), zelle(P::Nummer, "007"), zelle(P::Menge, "2"),
                                zelle(P::Stueckpreis, "12,5"), zelle(P::BetragNetto, "25")}) +
                   weitere;
        };
        QTest::newRow("Textzeile")
            << QStringList({"2=0", "32=Hinweis [Seite] <i>x</i>", "30=9", "38=5,00", "15=AB1"})
            << QStringList({"", "Hinweis [Seite] <i>x</i>", "", "", "", ""});
        QTest::newRow("Überschrift") << QStringList({"2=10", "32=Erdgeschoss", "38=1,00"})
                                     << QStringList({"", "<b>Erdgeschoss</b>", "", "", "", ""});
        QTest::newRow("fett mit Summe")
            << QStringList({"2=11", "32=Montage", "38=450"})
            << QStringList({"", "<b>Montage</b>", "", "", "<b>450,00</b>", ""});
        QTest::newRow("Zwischensumme")
            << QStringList({"2=12", "32=egal", "38=1234,5"})
            << QStringList({"", "<b>Zwischensumme</b>", "", "", "<b>1234,50</b>", ""});
        QTest::newRow("Projektzwischensumme")
            << QStringList({"2=13", "38=0"})
            << QStringList({"", "<b>Projekt-Zwischensumme</b>", "", "", "<b></b>", ""});
        QTest::newRow("Stück mit Artikelnummer")
            << artikel("1", {zelle(P::Text, "Gurt"), zelle(P::Artikelnummer, "GW-1")})
            << QStringList({"007", "Gurt", "2,00", "12,50", "25,00", "<b>GW-1</b>\n"});
        QTest::newRow("Stück ohne Preis")
            << QStringList({"2=1", "30=008", "32=Gratis", "33=1", "37=0", "38=0,00"})
            << QStringList({"008", "Gratis", "1,00", "", "", ""});
        QTest::newRow("Länge, Platzhalter")
            << artikel("2", {zelle(P::Text, "Schiene {PosAbmessungen}"), zelle(P::MassArtikel, "0"),
                             zelle(P::MassX, "120")})
            << QStringList({"007", "Schiene Maß : 120,00 cm", "2,00", "12,50", "25,00", ""});
        QTest::newRow("Länge, Maßartikel")
            << artikel("2", {zelle(P::Text, "Schiene {PosAbmessungen}"), zelle(P::MassArtikel, "1"),
                             zelle(P::MassX, "120")})
            << QStringList({"007", "Maß : 120,00 cm", "2,00", "12,50", "25,00", ""});
        QTest::newRow("Fläche, Maßartikel")
            << artikel("3", {zelle(P::Text, "Rollladen"), zelle(P::MassArtikel, "1"),
                             zelle(P::MassX, "100"), zelle(P::MassY, "150")})
            << QStringList({"007", "Maß : 100,00 x 150,00 cm", "2,00", "12,50", "25,00", ""});
        QTest::newRow("Maßstück ohne Platzhalter")
            << artikel("4", {zelle(P::Text, "Kasten"), zelle(P::MassArtikel, "0"),
                             zelle(P::MassX, "80,5"), zelle(P::MassY, "60")})
            << QStringList({"007", "Kasten", "2,00", "12,50", "25,00", ""});
    }
    void zeilen() {
        QFETCH(QStringList, zellen);
        QFETCH(QStringList, erwartet);
        auto grid = tabelle();
        zeile(*grid, 1, zellen);
        QCOMPARE(felder(Druckzeile(*grid, 1)), erwartet);
    }

    // Zero is recognised in the workstation's own format: with a decimal point "0.00" is
    // zero and prints nothing, while the size lines still use the comma.
    void nullImZahlenformat() {
        const QLocale vorher;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto grid = tabelle();
        zeile(*grid, 1,
              {"2=3", "30=001", "32={PosAbmessungen}", "6=0", "33=1", "34=100.5", "35=20",
               "37=0.00", "38=0"});
        const TDruckzeile druck = Druckzeile(*grid, 1);
        QLocale::setDefault(vorher);
        QCOMPARE(felder(druck),
                 QStringList({"001", "Maß : 100,50 x 20,00 cm", "1.00", "", "", ""}));
    }

    // The line pass takes the used rows in order; a row that does not convert ends it with
    // the conversion error, the rows before it stay.
    void zeilenUebernehmen() {
        auto grid = tabelle();
        zeile(*grid, 1, {"2=0", "32=eins"});
        zeile(*grid, 3, {"2=10", "32=zwei"});
        zeile(*grid, 5, {"2=1", "33=viel", "32=drei"});
        zeile(*grid, 6, {"2=0", "32=vier"});
        TDruckDaten daten;
        QVERIFY_THROWS_EXCEPTION(EKonvertierungsFehler, ZeilenUebernehmen(*grid, daten));
        QCOMPARE(daten.Artikel.Anzahl(), 2);
        QCOMPARE(daten.Artikel.Wert(1, "Bezeichnung"), QString("<b>zwei</b>"));

        for (const char* falsch : {"2=x", "2=2|6=ja|34=1", "2=3|6=0|34=1,5|35=a"}) {
            auto g = tabelle();
            zeile(*g, 1, QString(falsch).split('|'));
            QVERIFY_THROWS_EXCEPTION(EKonvertierungsFehler, Druckzeile(*g, 1));
        }
    }

    // The head record fills the eight fields taken from the editor; all other fields exist,
    // empty. Both data sets have their fields in the fixed order.
    void kopf() {
        TDruckDaten daten;
        daten.KopfAnhaengen({"Firma\rStraße", "Lager", "01.02.2026", "Angebot", "1.234,00", "Kom",
                             "Frau Berg", "Abholung"});
        QCOMPARE(daten.Dokument.Anzahl(), 1);
        QCOMPARE(TDruckDaten::Feldnamen(TDruckDaten::DokumentFelder).size(), 39);
        QCOMPARE(TDruckDaten::Feldnamen(TDruckDaten::ArtikelFelder),
                 QStringList({"Pos", "Menge", "EP", "GP", "Bezeichnung", "Artikelnummer",
                              "Bestellnummer"}));
        QStringList gefuellt;
        for (const QString& name : TDruckDaten::Feldnamen(TDruckDaten::DokumentFelder))
            if (!daten.Dokument.Wert(0, name).isEmpty())
                gefuellt << name + "=" + daten.Dokument.Wert(0, name);
        QCOMPARE(gefuellt,
                 QStringList({"RgAnschrift=Firma\rStraße", "AdAnschrift=Lager", "Datum=01.02.2026",
                              "Dokumenttyp=Angebot", "SummeEUR=1.234,00", "Komission=Kom",
                              "Sachbearbeiter=Frau Berg", "Versand=Abholung"}));
        daten.Leeren();
        QCOMPARE(daten.Dokument.Anzahl(), 0);
        QCOMPARE(daten.Artikel.Anzahl(), 0);
    }

    // A value longer than its field is cut to the field size; a cut that would leave a bold
    // open closes it within that size, and no tag is cut in half.
    void kuerzen_data() {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("passt") << "<b>AB</b>\n" << 50 << "<b>AB</b>\n";
        QTest::newRow("Memo") << QString(5000, 'x') << 0 << QString(5000, 'x');
        QTest::newRow("ohne Tag") << "abcdefghij" << 4 << "abcd";
        QTest::newRow("fett offen") << "<b>abcdefghij</b>\n" << 10 << "<b>abc</b>";
        QTest::newRow("Ende im Tag") << "<b>abcdef</b>xyz" << 11 << "<b>abcd</b>";
        QTest::newRow("zweites fett") << "<b>a</b> <b>bcdefgh</b>" << 14 << "<b>a</b> ";
        QTest::newRow("geschlossen davor") << "<b>ab</b>cdefgh" << 11 << "<b>ab</b>cd";
    }
    void kuerzen() {
        QFETCH(QString, wert);
        QFETCH(int, laenge);
        QFETCH(QString, erwartet);
        const QString gekuerzt = TDruckDaten::Kuerzen(wert, laenge);
        QVERIFY(laenge == 0 || gekuerzt.size() <= laenge);
        QCOMPARE(gekuerzt, erwartet);
    }

    // Values pass through the field sizes when the records are appended.
    void feldgroessen() {
        TDruckDaten daten;
        TDruckzeile z;
        z.Artikelnummer = "<b>" + QString(60, 'A') + "</b>\n";
        z.Menge = QString(30, '9');
        z.Bezeichnung = QString(3000, 'b');
        daten.ZeileAnhaengen(z);
        QCOMPARE(daten.Artikel.Wert(0, "Artikelnummer"), "<b>" + QString(43, 'A') + "</b>");
        QCOMPARE(daten.Artikel.Wert(0, "Menge"), QString(20, '9'));
        QCOMPARE(daten.Artikel.Wert(0, "Bezeichnung").size(), 3000);
        TDruckKopf k;
        k.Dokumenttyp = QString(80, 'D');
        k.Datum = QString(25, '1');
        daten.KopfAnhaengen(k);
        QCOMPARE(daten.Dokument.Wert(0, "Dokumenttyp"), QString(50, 'D'));
        QCOMPARE(daten.Dokument.Wert(0, "Datum"), QString(20, '1'));
    }

    // The template of a designation: its file in "Vorlagen" whatever the letter case, never
    // a path outside, nothing for a name that is no bare file name.
    void vorlage_data() {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Angebot") << "Angebot"
                                 << "angebot.fr3";
        QTest::newRow("Großbuchstaben") << "BESTELLUNG"
                                        << "bestellung.fr3";
        QTest::newRow("genau zuerst") << "Exakt"
                                      << "Exakt.fr3";
        QTest::newRow("Leerzeichen am Ende") << "Angebot "
                                             << "";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("fehlt") << "Rechnung"
                               << "";
        QTest::newRow("Schrägstrich") << "unter/angebot"
                                      << "";
        QTest::newRow("Rückstrich") << "unter\\angebot"
                                    << "";
        QTest::newRow("hinauf") << "../geheim"
                                << "";
        QTest::newRow("Punkte") << ".."
                                << "";
        QTest::newRow("Steuerzeichen") << "Ange\nbot"
                                       << "";
        QTest::newRow("Ordner") << "ordner"
                                << "";
    }
    void vorlage() {
        QFETCH(QString, bezeichnung);
        QFETCH(QString, datei);
        QTemporaryDir wurzel;
        QDir(wurzel.path()).mkpath("Vorlagen/unter");
        QDir(wurzel.path()).mkpath("Vorlagen/ordner.fr3");
        const QString ordner = wurzel.path() + "/Vorlagen";
        for (const char* name : {"angebot.fr3", "bestellung.fr3", "Exakt.fr3", "exakt.fr3",
                                 "unter/angebot.fr3", "Ange\nbot.fr3", "../geheim.fr3"}) {
            QFile f(ordner + "/" + QString(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(VorlagenDatei(ordner, bezeichnung),
                 datei.isEmpty() ? QString() : ordner + "/" + datei);
    }

    // The delivery address text: the decoded name (several lines), street, an empty line,
    // postcode, town and the trimmed district, and the country unless German or empty.
    void anschrift_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("erwartet");
        const QString kopf = "<Kopf><Fehler>0</Fehler><ID>2</ID><Name>M&amp;amp;S&amp;lt;br&amp;gt;"
                             "Lager</Name><Strasse>Weg 1</Strasse><PLZ>5020</PLZ>"
                             "<Ort>Salzburg</Ort>";
        QTest::newRow("Österreich mit Ortsteil")
            << kopf + "<Land>Österreich</Land><Ortsteil>  Liefering  </Ortsteil></Kopf>"
            << "M&S\r\nLager\r\nWeg 1\r\n\r\n5020 Salzburg Liefering\r\nÖsterreich";
        QTest::newRow("Deutschland, Ortsteil leer")
            << kopf + "<Land>Deutschland</Land><Ortsteil>   </Ortsteil></Kopf>"
            << "M&S\r\nLager\r\nWeg 1\r\n\r\n5020 Salzburg";
        QTest::newRow("Land fehlt") << kopf + "</Kopf>"
                                    << "M&S\r\nLager\r\nWeg 1\r\n\r\n5020 Salzburg";
        QTest::newRow("alles fehlt") << "<Kopf><ID>3</ID></Kopf>"
                                     << "\r\n\r\n\r\n ";
    }
    void anschrift() {
        QFETCH(QString, xml);
        QFETCH(QString, erwartet);
        TXMLDocument d = dokument("<?xml version=\"1.0\"?><Antwort>" + xml + "</Antwort>");
        QCOMPARE(Lieferanschrift(AdresseLesen(d.DocumentElement().Child(0))), erwartet);
    }

    // The address list: one row per record up to the announced count, names and telephone
    // numbers in one line; a count of none leaves the grid as it is.
    void adressliste() {
        const auto liste = [](const QString& anzahl) {
            return dokument("<?xml version=\"1.0\"?><Antwort><Kopf><Fehler>0</Fehler>"
                            "<Datensaetze>" +
                            anzahl +
                            "</Datensaetze></Kopf>"
                            "<Datensatz><ID>1</ID><Name>A&amp;amp;B&amp;lt;br&amp;gt;Lager</Name>"
                            "<Strasse>S1</Strasse><PLZ>1</PLZ><Ort>O1</Ort>"
                            "<Telefon>0&lt;br&gt;1</Telefon></Datensatz>"
                            "<Datensatz><ID>2</ID><Name>Zwei</Name></Datensatz></Antwort>");
        };
        TStringGrid grid;
        grid.SetColCount(6);
        grid.SetRowCount(2);
        TXMLDocument zwei = liste("2");
        AdressenEintragen(grid, zwei.DocumentElement());
        QCOMPARE(grid.RowCount(), 3);
        QStringList erste;
        for (int s = 0; s < 6; ++s)
            erste << grid.Cells(s, 1);
        QVERIFY2(!erste[1].contains('\n') && !erste[1].contains('\r'), qPrintable(erste[1]));
        QVERIFY(erste[1].startsWith("A&B"));
        QCOMPARE(erste.mid(2, 3), QStringList({"S1", "1", "O1"}));
        QVERIFY(!erste[5].contains('\n'));
        QCOMPARE(grid.Cells(1, 2), QString("Zwei"));

        TStringGrid mehr;
        mehr.SetColCount(6);
        mehr.SetRowCount(2);
        TXMLDocument zuViele = liste("9");
        AdressenEintragen(mehr, zuViele.DocumentElement());
        QCOMPARE(mehr.RowCount(), 3);

        TStringGrid leer;
        leer.SetColCount(6);
        leer.SetRowCount(2);
        TXMLDocument keine = liste("0");
        AdressenEintragen(leer, keine.DocumentElement());
        QCOMPARE(leer.RowCount(), 2);
        QCOMPARE(leer.Cells(0, 1), QString());
        TXMLDocument falsch = liste("zwei");
        QVERIFY_THROWS_EXCEPTION(EKonvertierungsFehler,
                                 AdressenEintragen(leer, falsch.DocumentElement()));
    }
};

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestDruckdaten test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_druckdaten.moc"
