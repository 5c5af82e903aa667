// The editor's delivery addresses and its print preview against the stand-in back end and
// its demo data: the address list, taking and removing an address, answers that are not
// taken; the preview of the showcase quote over several pages, the PDF file, the order of
// an open "Bestellung" with its refusals and its repeated transfer, and what a read-only
// editor may not do.

#include "Editorwelt.h"

#include "backend/BackendAufruf.h"
#include "frame/DatenModul.h"
#include "frame/FehlermeldungForm.h"
#include "frame/Programmordner.h"
#include "mainwindow/MainForm.h"
#include "platform/IniDatei.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormDruckvorschauFastReport.h"
#include "report/BerichtVorschau.h"
#include "welt/Antworten.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QtTest>

namespace Pfad {
inline const QString Adressen =
    "/programm/funktionen_xml/projekte/projekte_kundenadressen_anzeigen.php";
inline const QString Adresse =
    "/programm/funktionen_xml/projekte/projekte_kundenadressen_anzeigen_detail.php";
inline const QString Bestellen =
    "/programm/funktionen_xml/projekte/projekte_abschliessen_bestellung.php";
} // namespace Pfad

namespace {

TProjekteEditForm* editor() {
    return ProjekteEditForm;
}
TProjekteEditFormDruckvorschauFastReport* vorschau() {
    return ProjekteEditFormDruckvorschauFastReport;
}

QString seite() {
    return editor()->NavNotebook->currentWidget()->objectName();
}

void listeKlicken(int eintrag) {
    QListWidget* liste = editor()->ProjekteListBox;
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(eintrag)).center());
}

// "Druckvorschau" chosen in the page list; the action runs inside the preview, which is
// closed with "Zurück" when the action left it open.
void VorschauZeigen(const std::function<void()>& aktion) {
    ImFenster(vorschau(), [aktion] {
        aktion();
        if (vorschau()->isVisible())
            vorschau()->ZurueckBitBtn->click();
    });
    listeKlicken(3);
}

// A double click on a row of the address list (after a click that makes it current).
void AdresseDoppelklicken(int zeile) {
    TStringGrid* grid = editor()->AdressenStringGrid;
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
}

int AdressZeile(const QString& name) {
    const TStringGrid& grid = *editor()->AdressenStringGrid;
    for (int zeile = 1; zeile < grid.RowCount(); ++zeile)
        if (grid.Cells(1, zeile).startsWith(name))
            return zeile;
    return -1;
}

const QString Oesterreich =
    "Alpenblick Bau GmbH\nBergstraße 7\n\n5020 Salzburg Liefering\nÖsterreich";

// The program folder's templates as the data update stores them: fetched from the stand-in.
void VorlagenAblegen(TTestwelt& welt) {
    for (const QString name : {"angebot.fr3", "bestellung.fr3"}) {
        const TErgebnis ergebnis =
            Holen(welt.Server, "/update/" + name.toUtf8(), TTestwelt::Kunde, TTestwelt::Passwort);
        QCOMPARE(ergebnis.Status, 200);
        welt.Ablegen("Vorlagen/" + name, ergebnis.Body);
    }
}

QString werkzeug(const QString& name, const QStringList& argumente, int* code = nullptr) {
    QProcess prozess;
    prozess.start(name, argumente);
    prozess.waitForFinished(60000);
    if (code)
        *code = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

// The PDF as a viewer sees it: every font embedded, every page rendered and printed on,
// the page count. Empty on success, else what is wrong.
QString PdfPruefen(const QString& datei, int seiten) {
    const QStringList schriften = werkzeug("pdffonts", {datei}).split('\n', Qt::SkipEmptyParts);
    if (schriften.size() < 3)
        return "keine Schrift";
    for (const QString& zeile : schriften.mid(2)) {
        const QStringList spalten = zeile.split(' ', Qt::SkipEmptyParts);
        if (spalten.size() < 7 || spalten[spalten.size() - 5] != "yes")
            return "nicht eingebettet: " + zeile;
    }
    QTemporaryDir bilder;
    int code = -1;
    werkzeug("pdftoppm", {"-r", "20", "-png", datei, bilder.filePath("s")}, &code);
    const QStringList namen = QDir(bilder.path()).entryList({"s-*.png"}, QDir::Files, QDir::Name);
    if (code != 0 || namen.size() != seiten)
        return QString("%1 Seiten gerendert statt %2").arg(namen.size()).arg(seiten);
    for (const QString& name : namen) {
        const QImage bild(bilder.filePath(name));
        bool bedruckt = false;
        for (int y = 0; y < bild.height() && !bedruckt; ++y)
            for (int x = 0; x < bild.width() && !bedruckt; ++x)
                bedruckt = qGray(bild.pixel(x, y)) < 128;
        if (!bedruckt)
            return name + " ist leer";
    }
    return {};
}

QString istAbgeschlossen(const TTestwelt& welt, int projekt) {
    return QString::fromUtf8(welt.Abfrage("SELECT ist_abgeschlossen FROM projekte WHERE id = ?",
                                          QString::number(projekt)));
}
QString bestellungen(const TTestwelt& welt, int projekt) {
    return QString::fromUtf8(welt.Abfrage("SELECT count(*) FROM bestellungen WHERE projekt_id = ?",
                                          QString::number(projekt)));
}

// The subtotals and the total as the pages print them, in order: each label with the
// right-most text on its baseline.
QList<QPair<QString, QString>> SummenGedruckt(const TSeiten& seiten) {
    QList<QPair<QString, QString>> summen;
    for (const TSeite& seite : seiten)
        for (const TTextStueck& titel : seite.Texte) {
            if (titel.Text != u"Zwischensumme" && titel.Text != u"Projekt-Zwischensumme" &&
                titel.Text != u"Summe netto")
                continue;
            const TTextStueck* betrag = &titel;
            for (const TTextStueck& stueck : seite.Texte)
                if (qAbs(stueck.Grundlinie.y() - titel.Grundlinie.y()) < 0.5 &&
                    stueck.Grundlinie.x() > betrag->Grundlinie.x())
                    betrag = &stueck;
            summen << qMakePair(titel.Text, betrag->Text);
        }
    return summen;
}

} // namespace

class TestVorschau : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
    }

    void init() { Dialoge::GezeigtLeeren(); }

    // The way a new user goes, from the main window: the showcase quote with the delivery
    // address in Austria chosen by "A", its preview over several pages and its PDF; then the
    // open order ordered from its preview, after which the list shows it closed.
    void rundgang() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.MitHauptfenster(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        const QString pdf = arbeit.path() + "/rundgang";
        int seiten = 0;
        QString ersteSeite;
        ImFenster(ProjekteEditForm, [&] {
            editor()->LsAdresseButton->click();
            AdresseDoppelklicken(AdressZeile("Alpenblick"));
            VorschauZeigen([&] {
                seiten = static_cast<int>(vorschau()->Seiten.size());
                ersteSeite = seiten ? vorschau()->Seiten.first().Text() : QString();
                Dialoge::NaechsterDateiname(pdf);
                vorschau()->PDFSpeichernButton->click();
            });
            editor()->ZurueckButton->click();
        });
        welt.ProjektDoppelklicken(welt.ProjektZeile(Projekt::Schaustueck));
        QVERIFY(seiten > 1);
        QVERIFY2(ersteSeite.contains("5020 Salzburg Liefering\nÖsterreich"),
                 qPrintable(ersteSeite));
        const QString fehler = PdfPruefen(pdf + ".pdf", seiten);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));

        const int zeile = welt.ProjektZeile(Projekt::Bestellbar);
        const QString farbeVorher = MainForm->ProjekteStringGrid->Cells(3, zeile);
        bool offen = true;
        welt.Markieren();
        ImFenster(ProjekteEditForm, [&] {
            VorschauZeigen([&] {
                Dialoge::NaechsteAntwort(TAntwort::Ja);
                vorschau()->BestellenButton->click();
                offen = vorschau()->isVisible();
            });
        });
        welt.ProjektDoppelklicken(zeile);
        QVERIFY(!offen);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(istAbgeschlossen(welt, Projekt::Bestellbar), QString("1"));
        QVERIFY(welt.Anzahl(Pfad::Projekte) >= 1);
        const int danach = welt.ProjektZeile(Projekt::Bestellbar);
        QVERIFY(danach > 0);
        QVERIFY(MainForm->ProjekteStringGrid->Cells(3, danach) != farbeVorher);
    }

    // "A" shows the customer's delivery addresses; a double click takes one into the memo
    // and AdressID and returns to "Stammdaten"; "L" removes it; the save sends what stands.
    void adressen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList koepfe, namen, ablauf;
        int zeilen = 0, nullbreite = -1;
        QString memo, memoNachL;
        int id = -1, idNachL = -1, gewaehlt = -1;
        QStringList detailFelder;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            welt.Markieren();
            editor()->LsAdresseButton->click();
            ablauf << seite();
            const TStringGrid& grid = *editor()->AdressenStringGrid;
            zeilen = grid.RowCount();
            nullbreite = grid.ColWidths(0);
            for (int s = 1; s < 6; ++s)
                koepfe << grid.Cells(s, 0);
            for (int z = 1; z < grid.RowCount(); ++z)
                namen << grid.Cells(1, z) + "|" + grid.Cells(5, z);
            AdresseDoppelklicken(AdressZeile("Alpenblick"));
            ablauf << seite();
            gewaehlt = editor()->ProjekteListBox->currentRow();
            memo = editor()->AdressanschriftMemo->toPlainText();
            id = editor()->AdressID;
            if (!welt.Anfragen(Pfad::Adresse).isEmpty())
                detailFelder = TTestwelt::Feldtexte(welt.Anfragen(Pfad::Adresse).first());
            editor()->SpeichernButton->click();
            ablauf << QString::fromUtf8(welt.Abfrage("SELECT adress_id FROM projekte WHERE id = ?",
                                                     QString::number(Projekt::Schaustueck)));
            editor()->AdressenanschriftLoeschenButton->click();
            memoNachL = editor()->AdressanschriftMemo->toPlainText();
            idNachL = editor()->AdressID;
            editor()->SpeichernButton->click();
            const auto gesendet = welt.Anfragen(Pfad::KopfSpeichern);
            if (!gesendet.isEmpty())
                ablauf << TTestwelt::Feld(gesendet.last(), "adressid") + "|" +
                              TTestwelt::Feld(gesendet.last(), "adressanschrift");
            ablauf << QString::fromUtf8(welt.Abfrage(
                "SELECT adress_id || '|' || adressanschrift FROM projekte WHERE id = ?",
                QString::number(Projekt::Schaustueck)));
        });
        QCOMPARE(koepfe, QStringList({"Name", "Strasse", "PLZ", "Ort", "Telefon"}));
        QCOMPARE(zeilen, 4);
        QCOMPARE(nullbreite, 0);
        QCOMPARE(namen, QStringList({"Wohnbau Lindner GmbH|0521 987654-0",
                                     "Alpenblick Bau GmbH|+43 662 123456",
                                     "Schulte & Partner Immobilien Baustelle Lindenhof|0521 "
                                     "556677 (Bauleitung & Lager)"}));
        QCOMPARE(memo, Oesterreich);
        QCOMPARE(id, 2);
        QCOMPARE(gewaehlt, 0);
        QCOMPARE(detailFelder,
                 QStringList({"id=2", "benutzer=10001", "bearbeiter=" + TEditorwelt::Kennung()}));
        // An empty field is not sent; the back end stores it empty.
        QCOMPARE(ablauf, QStringList({"Adressen", "Stammdaten", "2", "0|<fehlt>", "0|"}));
        QCOMPARE(memoNachL, QString());
        QCOMPARE(idNachL, 0);
        QVERIFY(Meldungen().isEmpty());
    }

    // A read-only project shows the list, but a double click takes nothing; an empty row
    // takes nothing either.
    void adressenNurLesen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString vorher, nachher;
        int zeilen = 0;
        TEditorwelt::Oeffnen(Projekt::Gesperrt, 0, [&] {
            vorher = editor()->AdressanschriftMemo->toPlainText();
            welt.Markieren();
            listeKlicken(1);
            zeilen = editor()->AdressenStringGrid->RowCount();
            AdresseDoppelklicken(2);
            nachher = editor()->AdressanschriftMemo->toPlainText();
        });
        QCOMPARE(zeilen, 4);
        QCOMPARE(nachher, vorher);
        QCOMPARE(welt.Anzahl(Pfad::Adresse), 0);
    }

    // Address answers that are not taken: a refused list shows one empty row on which a
    // double click does nothing; a detail answer with an error or without an integer ID
    // leaves the previous delivery address.
    void adressenAbgelehnt_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("Liste mit Fehler")
            << Pfad::Adressen
            << DetailAntwort({{"Fehler", "1"}, {"Fehlermeldung", "Keine Adressen"}}) << 2;
        QTest::newRow("Liste leer") << Pfad::Adressen << QByteArray() << 2;
        QTest::newRow("Adresse mit Fehler")
            << Pfad::Adresse
            << DetailAntwort({{"Fehler", "1"}, {"Fehlermeldung", "Adresse gesperrt"}}) << 4;
        QTest::newRow("ID keine Zahl")
            << Pfad::Adresse
            << DetailAntwort(
                   {{"Fehler", "0"}, {"Fehlermeldung", ""}, {"ID", "2a"}, {"Name", "Falsch"}})
            << 4;
        QTest::newRow("ohne ID")
            << Pfad::Adresse
            << DetailAntwort({{"Fehler", "0"}, {"Fehlermeldung", ""}, {"Name", "Falsch"}}) << 4;
    }
    void adressenAbgelehnt() {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, antwort);
        QFETCH(int, zeilen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen(
                     {.Pfad = pfad, .Typ = TSzenarioDatei::Xml, .Body = antwort})),
                 qPrintable(welt.Meldung()));
        TFehlerfenster fehler;
        QString vorher, nachher;
        int vorherId = -1, nachherId = -1, gezeigt = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            vorher = editor()->AdressanschriftMemo->toPlainText();
            vorherId = editor()->AdressID;
            editor()->LsAdresseButton->click();
            gezeigt = editor()->AdressenStringGrid->RowCount();
            AdresseDoppelklicken(1);
            nachher = editor()->AdressanschriftMemo->toPlainText();
            nachherId = editor()->AdressID;
        });
        QCOMPARE(gezeigt, zeilen);
        QVERIFY(!vorher.isEmpty());
        QCOMPARE(nachher, vorher);
        QCOMPARE(nachherId, vorherId);
        QCOMPARE(welt.Anzahl(Pfad::Adresse), pfad == Pfad::Adresse ? 1 : 0);
    }

    void adressenUebertragungsfehler_data() {
        QTest::addColumn<QString>("pfad"); // answered with 500
        QTest::addColumn<QString>("satz");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("Liste")
            << Pfad::Adressen
            << "Die Lieferadressen konnten nicht geladen werden; die Liste bleibt leer." << 2;
        QTest::newRow("Adresse") << Pfad::Adresse
                                 << "Die Lieferadresse \"Wohnbau Lindner GmbH\" konnte nicht "
                                    "geladen werden; die bisherige Lieferanschrift bleibt."
                                 << 4;
    }

    // A failed address request names what failed and what stays before the transfer's own
    // text, and the editor stays as it was.
    void adressenUebertragungsfehler() {
        QFETCH(QString, pfad);
        QFETCH(QString, satz);
        QFETCH(int, zeilen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen({.Pfad = pfad, .Status = 500})),
                 qPrintable(welt.Meldung()));
        QString vorher, nachher;
        int gezeigt = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            vorher = editor()->AdressanschriftMemo->toPlainText();
            editor()->LsAdresseButton->click();
            gezeigt = editor()->AdressenStringGrid->RowCount();
            AdresseDoppelklicken(1);
            nachher = editor()->AdressanschriftMemo->toPlainText();
        });
        QCOMPARE(gezeigt, zeilen);
        QCOMPARE(nachher, vorher);
        const QStringList meldungen = Meldungen();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen[0].startsWith(satz + "\n\n"), qPrintable(meldungen[0]));
        QVERIFY2(meldungen[0].contains("500"), qPrintable(meldungen[0]));
    }

    // The showcase quote in the preview: maximised, the pages of "angebot.fr3" with the
    // head on the first, the column header on every page and the total on the last; no
    // "Bestellen" for a quote; closing returns the editor to "Stammdaten".
    void angebot() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        TSeiten seiten;
        bool maximiert = false, sichtbar = false, bestellen = true, pdf = false;
        QString titel, dokumenttyp, versand, anschrift, gesamt;
        int zeilen = 0, position = 0;
        QString danach;
        int danachGewaehlt = -1;
        QStringList typen;
        QList<QStringList> gedruckt; // Pos, Bezeichnung and GP of each line
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            gesamt = editor()->BetragNettoEdit->text();
            typen = TEditorwelt::Spalte(TPosition::Typ);
            position = static_cast<int>(typen.size());
            VorschauZeigen([&] {
                const TDatenmenge& artikel = vorschau()->Druckdaten.Artikel;
                for (int i = 0; i < artikel.Anzahl(); ++i)
                    gedruckt << QStringList{artikel.Wert(i, "Pos"), artikel.Wert(i, "Bezeichnung"),
                                            artikel.Wert(i, "GP")};
                maximiert = vorschau()->windowState() & Qt::WindowMaximized;
                titel = vorschau()->windowTitle();
                sichtbar = vorschau()->frxPreview1->isVisible();
                bestellen = vorschau()->BestellenButton->isVisible();
                pdf = vorschau()->PDFSpeichernButton->isVisible();
                seiten = vorschau()->Seiten;
                zeilen = vorschau()->Druckdaten.Artikel.Anzahl();
                dokumenttyp = vorschau()->Druckdaten.Dokument.Wert(0, "Dokumenttyp");
                versand = vorschau()->Druckdaten.Dokument.Wert(0, "Versand");
                anschrift = vorschau()->Druckdaten.Dokument.Wert(0, "AdAnschrift");
            });
            danach = seite();
            danachGewaehlt = editor()->ProjekteListBox->currentRow();
        });
        QVERIFY(maximiert);
        QCOMPARE(titel, QString("Druckvorschau - FastReport"));
        QVERIFY(sichtbar);
        QVERIFY(pdf);
        QVERIFY(!bestellen);
        QCOMPARE(zeilen, position);
        QCOMPARE(dokumenttyp, QString("Angebot"));
        QCOMPARE(versand, QString("Paketdienst"));
        QVERIFY2(anschrift.contains('\r') && !anschrift.contains('\n'), qPrintable(anschrift));
        QVERIFY(seiten.size() > 1);
        QVERIFY(seiten.first().Text().contains("Neubau Musterstraße 12"));
        QVERIFY(seiten.first().Text().contains("Bergstraße") ||
                seiten.first().Text().contains("Lieferanschrift"));
        for (int i = 0; i < seiten.size(); ++i) {
            const QStringList zeilen = seiten[i].Text().split('\n');
            QVERIFY(zeilen.contains("Kavrion Rollladen-Großhandel"));
            QCOMPARE(zeilen.count("Bezeichnung"), 1);
            QVERIFY(zeilen.contains(QString("Seite %1 von %2").arg(i + 1).arg(seiten.size())));
            QCOMPARE(zeilen.contains(gesamt + " EUR"), i + 1 == seiten.size());
        }
        // What the customer reads: "Summe netto" adds up the articles' amounts, every other
        // amount is a subtotal or says that it is not in the sum, every size is printed.
        QCOMPARE(gedruckt.size(), typen.size());
        qint64 artikelsumme = 0;
        for (int i = 0; i < gedruckt.size(); ++i) {
            const QString& text = gedruckt[i][1];
            const QString& gp = gedruckt[i][2];
            QVERIFY2(!text.contains("{PosAbmessungen}"), qPrintable(text));
            if (QStringList({"2", "3", "4"}).contains(typen[i]))
                QVERIFY2(text.contains("Maß : ") && text.contains(" cm"), qPrintable(text));
            if (!gedruckt[i][0].isEmpty())
                artikelsumme += qRound64(QLocale().toDouble(gp) * 100);
            else if (!gp.isEmpty())
                QVERIFY2(text.contains("Zwischensumme") || text.contains("nicht in der Summe"),
                         qPrintable(text));
        }
        QCOMPARE(QString::number(artikelsumme / 100.0, 'f', 2).replace('.', ','), gesamt);
        QCOMPARE(danach, QString("Stammdaten"));
        QCOMPARE(danachGewaehlt, 0);
        QVERIFY(Meldungen().isEmpty());
    }

    // A quantity changed in the showcase quote: its subtotals follow at once, in the table
    // and in the preview, where the last "Projekt-Zwischensumme" prints the amount of
    // "Summe netto"; the save sends them as the back end forms them itself.
    void summenNachMengenaenderung() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        QStringList typen, vorher, nachher;
        QString gesamt;
        QList<QPair<QString, QString>> gedruckt;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            vorher = TEditorwelt::Spalte(TPosition::BetragNetto);
            TEditorwelt::PositionenZeigen();
            const int zeile =
                static_cast<int>(TEditorwelt::Spalte(TPosition::Nummer).indexOf("001")) + 1;
            TEditorwelt::ZelleBearbeiten(TPosition::Menge, zeile, "3");
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) == 2; });
            typen = TEditorwelt::Spalte(TPosition::Typ);
            nachher = TEditorwelt::Spalte(TPosition::BetragNetto);
            gesamt = editor()->BetragNettoEdit->text();
            VorschauZeigen([&] { gedruckt = SummenGedruckt(vorschau()->Seiten); });
            editor()->SpeichernButton->click();
        });
        QVERIFY(nachher != vorher);
        QStringList summen, gesendet, gespeichert;
        const QStringList hundertstel = welt.Gespeichert(Projekt::Schaustueck, "betrag_netto");
        QCOMPARE(hundertstel.size(), typen.size());
        const TFelder felder = welt.Felder(Pfad::PositionenSpeichern);
        for (int i = 0; i < typen.size(); ++i) {
            if (typen[i] != u"12" && typen[i] != u"13")
                continue;
            summen << nachher[i];
            const QString name = "betragnetto" + QString::number(i + 1);
            for (const auto& [feld, wert] : felder)
                if (feld == name)
                    gesendet << QString(wert).replace('.', ',');
            gespeichert
                << QString::number(hundertstel[i].toLongLong() / 100.0, 'f', 2).replace('.', ',');
        }
        QVERIFY(summen.size() >= 2);
        QCOMPARE(gesendet, summen);
        QCOMPARE(summen, gespeichert);
        QCOMPARE(welt.Gesamt(Projekt::Schaustueck), gesamt);
        QStringList betraege;
        for (const auto& [titel, betrag] : gedruckt)
            betraege << betrag;
        QCOMPARE(betraege, summen + QStringList({gesamt + " EUR"}));
        QCOMPARE(gedruckt.size(), summen.size() + 1);
        QCOMPARE(gedruckt[gedruckt.size() - 2].first, QString("Projekt-Zwischensumme"));
        QCOMPARE(gedruckt.last().first, QString("Summe netto"));
        QCOMPARE(gedruckt[gedruckt.size() - 2].second, gesamt);
        QVERIFY(Meldungen().isEmpty());
    }

    // "PDF Speichern": the dialog starts in the folder of the settings for the designation
    // and proposes the designation; the file is the chosen name, which ends in ".pdf"
    // already, every font embedded and as many pages as the preview shows. Cancelled: no
    // file.
    void pdfSpeichern() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        const QString ordner = arbeit.path() + "/pdf";
        QDir().mkpath(ordner);
        DatenModul->Ini->WriteString("Einstellungen", "PDFStandardDirAngebot", ordner);
        int seiten = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            VorschauZeigen([&] {
                seiten = static_cast<int>(vorschau()->Seiten.size());
                vorschau()->PDFSpeichernButton->click();
                Dialoge::NaechsterDateiname(ordner + "/neu.pdf");
                vorschau()->PDFSpeichernButton->click();
            });
        });
        const QList<Dialoge::TGezeigt> gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 2);
        QCOMPARE(gezeigt[0].Titel, QString("Speichern unter"));
        QCOMPARE(gezeigt[0].Text, ordner + "/Angebot");
        QCOMPARE(QDir(ordner).entryList(QDir::Files), QStringList({"neu.pdf"}));
        const QString fehler = PdfPruefen(ordner + "/neu.pdf", seiten);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY(werkzeug("pdfinfo", {ordner + "/neu.pdf"}).contains("Kavrion Tablino"));
    }

    // "PDF Speichern" adds ".pdf" only where the chosen name lacks it (in any case of
    // letters), and replaces an existing file, by the name with its suffix, only after the
    // question; its "Nein" goes back to the dialog, where the next name counts, and a cancel
    // there writes nothing.
    void pdfUeberschreiben() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        const QString ordner = arbeit.path() + "/ueberschreiben";
        QDir().mkpath(ordner);
        DatenModul->Ini->WriteString("Einstellungen", "PDFStandardDirAngebot", ordner);
        for (const QString name : {"Angebot.pdf", "Test.pdf"}) {
            QFile alt(ordner + "/" + name);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
        }
        struct TSchritt {
            QStringList Namen; // the names chosen in the dialog, one after the other
            QList<TAntwort> Antworten;
        };
        const QList<TSchritt> schritte{
            {{"Angebot"}, {TAntwort::Nein}},
            {{"Angebot", "Neu"}, {TAntwort::Nein}},
            {{"Test.pdf"}, {TAntwort::Ja}},
            {{"Angebot v1.2"}, {}},
            {{"Klein.PDF"}, {}},
        };
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            VorschauZeigen([&] {
                for (const TSchritt& schritt : schritte) {
                    for (const QString& name : schritt.Namen)
                        Dialoge::NaechsterDateiname(ordner + "/" + name);
                    for (const TAntwort antwort : schritt.Antworten)
                        Dialoge::NaechsteAntwort(antwort);
                    vorschau()->PDFSpeichernButton->click();
                }
            });
        });

        const QString dialog = "Speichern unter|" + ordner + "/Angebot";
        const auto frage = [](const QString& name) {
            return "Speichern unter|Die Datei " + name +
                   " existiert bereits.\nSoll sie überschrieben werden?";
        };
        const QList<Dialoge::TGezeigt> gezeigt = Dialoge::Gezeigt();
        QStringList texte;
        for (const Dialoge::TGezeigt& box : gezeigt)
            texte << box.Titel + "|" + box.Text;
        QCOMPARE(texte, (QStringList{dialog, frage("Angebot.pdf"), dialog, frage("Angebot.pdf"),
                                     dialog, frage("Test.pdf"), dialog, dialog}));
        QVERIFY(gezeigt[1].Knoepfe == TKnoepfe::JaNeinVorgabeNein);
        QCOMPARE(
            QDir(ordner).entryList(QDir::Files, QDir::Name),
            (QStringList{"Angebot v1.2.pdf", "Angebot.pdf", "Klein.PDF", "Neu.pdf", "Test.pdf"}));
        QFile angebot(ordner + "/Angebot.pdf");
        QVERIFY(angebot.open(QIODevice::ReadOnly));
        QCOMPARE(angebot.readAll(), QByteArray("alt"));
        for (const QString name : {"Angebot v1.2.pdf", "Klein.PDF", "Neu.pdf", "Test.pdf"}) {
            QFile pdf(ordner + "/" + name);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY2(pdf.read(5) == "%PDF-", qPrintable(name));
        }
    }

    // Each showing starts empty: with no template for the designation the preview area
    // stays hidden, and "PDF Speichern" writes no file (not the previous project's pages)
    // and says so in a box "Fehler".
    void ohneVorlage() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        QFile::remove(DatenModul->VorlagenPfad + "/bestellung.fr3");
        const QString ordner = arbeit.path() + "/ohne";
        QDir().mkpath(ordner);
        int vorher = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            VorschauZeigen([&] { vorher = static_cast<int>(vorschau()->Seiten.size()); });
        });
        bool sichtbar = true, bestellen = false;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            VorschauZeigen([&] {
                sichtbar = vorschau()->frxPreview1->isVisible();
                bestellen = vorschau()->BestellenButton->isVisible();
                Dialoge::NaechsterDateiname(ordner + "/alt");
                vorschau()->PDFSpeichernButton->click();
            });
        });
        QVERIFY(vorher > 0);
        QVERIFY(!sichtbar);
        QVERIFY(bestellen);
        QVERIFY(QDir(ordner).entryList(QDir::Files).isEmpty());
        const QList<Dialoge::TGezeigt> gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel, QString("Fehler"));
    }

    // A template that tries to reach outside or that the engine cannot lay out leaves the
    // preview empty; a position text with brackets and other tags prints literally.
    void vorlagenFremd() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        welt.Ablegen("Vorlagen/ANGEBOT.FR3",
                     "<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage PaperWidth=\"210\" "
                     "PaperHeight=\"297\"><TfrxScript Text=\"ShowMessage(1)\"/>"
                     "<TfrxPictureView FileLink=\"/etc/passwd\" Width=\"10\" Height=\"10\"/>"
                     "<TfrxMasterData Name=\"M\" Height=\"20\" "
                     "DataSet=\"ArtikelfrxDBDataset1\"><TfrxMemoView Left=\"0\" Top=\"0\" "
                     "Width=\"500\" Height=\"18\" AllowHTMLTags=\"True\" "
                     "Text=\"[ArtikelfrxDBDataset1.&quot;Bezeichnung&quot;]\"/>"
                     "</TfrxMasterData></TfrxReportPage></TfrxReport>");
        QStringList texte;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TStringGrid* grid = editor()->PositionenStringGrid;
            grid->SetCells(TPosition::Text, 9,
                           "[DokumentfrxDBDataset1.\"Komission\"] <i>kursiv</i>");
            VorschauZeigen([&] {
                for (const TSeite& s : vorschau()->Seiten)
                    texte << s.Text();
            });
        });
        QVERIFY(!texte.isEmpty());
        QVERIFY2(texte.join('\n').contains("[DokumentfrxDBDataset1.\"Komission\"] <i>kursiv</i>"),
                 qPrintable(texte.join('\n')));
    }

    // Ordering: No changes nothing; Yes asks for the holder, saves, places the order, closes
    // both windows and reloads the project list; a refused save sends no order; a refused order is
    // shown and leaves both windows open. An empty answer, which the answer check passes over
    // in silence, is told in a box of its own and stops the same way.
    void bestellen_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QString>("abgelehnt");
        QTest::addColumn<bool>("leer"); // the refusing answer is an empty one
        QTest::addColumn<QStringList>("pfade");
        QTest::addColumn<QString>("abgeschlossen");
        const QStringList bisBestellen = {Pfad::ProjektDetail, Pfad::KopfSpeichern,
                                          Pfad::PositionenSpeichern, Pfad::Bestellen};
        QTest::newRow("Nein") << false << QString() << false << QStringList() << "0";
        QTest::newRow("Ja") << true << QString() << false
                            << bisBestellen + QStringList({Pfad::Projekte, Pfad::SperreLoesen})
                            << "1";
        QTest::newRow("Speichern abgelehnt")
            << true << Pfad::KopfSpeichern << false
            << QStringList({Pfad::ProjektDetail, Pfad::KopfSpeichern}) << "0";
        QTest::newRow("Bestellung abgelehnt")
            << true << Pfad::Bestellen << false << bisBestellen << "0";
        QTest::newRow("Speichern leer")
            << true << Pfad::KopfSpeichern << true
            << QStringList({Pfad::ProjektDetail, Pfad::KopfSpeichern}) << "0";
        QTest::newRow("Positionen leer")
            << true << Pfad::PositionenSpeichern << true << bisBestellen.mid(0, 3) << "0";
        // The head read again, which shows the project still open.
        QTest::newRow("Bestellung leer")
            << true << Pfad::Bestellen << true << bisBestellen + QStringList({Pfad::ProjektDetail})
            << "0";
    }
    void bestellen() {
        QFETCH(bool, ja);
        QFETCH(QString, abgelehnt);
        QFETCH(bool, leer);
        QFETCH(QStringList, pfade);
        QFETCH(QString, abgeschlossen);
        TSzenarioDatei szenario;
        if (!abgelehnt.isEmpty())
            szenario.Hinzufuegen(
                {.Pfad = abgelehnt,
                 .Typ = TSzenarioDatei::Xml,
                 .Body = leer ? QByteArray()
                              : DetailAntwort({{"Fehler", "1"}, {"Fehlermeldung", "Abgelehnt"}})});
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        TFehlerfenster fehler;
        bool vorschauOffen = false, editorOffen = false, bestellenAn = false;
        QStringList gesehen;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            VorschauZeigen([&] {
                bestellenAn = vorschau()->BestellenButton->isVisible() &&
                              vorschau()->BestellenButton->isEnabled();
                welt.Markieren();
                Dialoge::NaechsteAntwort(ja ? TAntwort::Ja : TAntwort::Nein);
                vorschau()->BestellenButton->click();
                vorschauOffen = vorschau()->isVisible();
                editorOffen = editor()->isVisible();
            });
        });
        gesehen = welt.Pfade();
        if (editorOffen)
            gesehen.removeAll(Pfad::SperreLoesen);
        QVERIFY(bestellenAn);
        QCOMPARE(gesehen, pfade);
        const bool geschlossen = ja && abgelehnt.isEmpty();
        QCOMPARE(vorschauOffen, !geschlossen);
        QCOMPARE(editorOffen, !geschlossen);
        QCOMPARE(istAbgeschlossen(welt, Projekt::Bestellbar), abgeschlossen);
        QCOMPARE(bestellungen(welt, Projekt::Bestellbar), abgeschlossen);
        const QList<Dialoge::TGezeigt> boxen = Dialoge::Gezeigt();
        QVERIFY(!boxen.isEmpty());
        QCOMPARE(boxen[0].Text, QString("Möchten Sie wirklich kostenpflichtig bestellen ?"));
        QCOMPARE(boxen[0].Titel, QString());
        QCOMPARE(boxen[0].Knoepfe, TKnoepfe::JaNein);
        QCOMPARE(fehler.Texte().size(), abgelehnt.isEmpty() || leer ? 0 : 1);
        if (!abgelehnt.isEmpty() && !leer)
            QVERIFY(fehler.Texte()[0].contains("Abgelehnt"));
        QCOMPARE(boxen.size(), leer ? 2 : 1);
        if (leer)
            QVERIFY2(boxen[1].Text.contains("nicht beantwortet"), qPrintable(boxen[1].Text));
        if (leer && abgelehnt == Pfad::Bestellen)
            QVERIFY2(boxen[1].Text.endsWith("Das Projekt wurde gespeichert, aber nicht bestellt."),
                     qPrintable(boxen[1].Text));
        QCOMPARE(welt.Anzahl(Pfad::Bestellen), pfade.contains(Pfad::Bestellen) ? 1 : 0);
        if (pfade.contains(Pfad::Bestellen))
            QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::Bestellen).first()),
                     QStringList({"id=61"}));
    }

    // The order's answer lost in transfer: the request is repeated, the back end treats
    // the repetition as done, and the project is ordered once.
    void bestellenWiederholt() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen(
                     {.Pfad = Pfad::Bestellen, .Status = 500, .Mal = 1, .Ausfuehren = true})),
                 qPrintable(welt.Meldung()));
        TFehlerfenster fehler;
        bool offen = true;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            VorschauZeigen([&] {
                welt.Markieren();
                Dialoge::NaechsteAntwort(TAntwort::Ja);
                vorschau()->BestellenButton->click();
                offen = vorschau()->isVisible();
            });
        });
        QVERIFY(!offen);
        QCOMPARE(welt.Anzahl(Pfad::Bestellen), 2);
        QCOMPARE(bestellungen(welt, Projekt::Bestellbar), QString("1"));
        QCOMPARE(istAbgeschlossen(welt, Projekt::Bestellbar), QString("1"));
        QVERIFY(fehler.Texte().isEmpty());
    }

    // A read-only editor never orders: a closed order shows "Bestellen" disabled, and even a
    // click by code sends nothing. After a failed opening the preview prints nothing of the
    // project shown before.
    void nurLesen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        bool sichtbar = false, an = true;
        TEditorwelt::Oeffnen(Projekt::Abgeschlossen, 0, [&] {
            VorschauZeigen([&] {
                sichtbar = vorschau()->BestellenButton->isVisible();
                an = vorschau()->BestellenButton->isEnabled();
                welt.Markieren();
                Dialoge::NaechsteAntwort(TAntwort::Ja);
                vorschau()->BestellenButtonClick();
            });
        });
        QVERIFY(sichtbar);
        QVERIFY(!an);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
        QCOMPARE(welt.Anzahl(Pfad::Bestellen), 0);
        QCOMPARE(istAbgeschlossen(welt, Projekt::Abgeschlossen), QString("1"));

        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [] {});
        TFehlerfenster fehler;
        QString komission = "?";
        int zeilen = -1, seiten = -1;
        Dialoge::GezeigtLeeren();
        TEditorwelt::Oeffnen(Projekt::Fremd, 0, [&] {
            VorschauZeigen([&] {
                komission = vorschau()->Druckdaten.Dokument.Anzahl()
                                ? vorschau()->Druckdaten.Dokument.Wert(0, "Komission")
                                : QString();
                zeilen = vorschau()->Druckdaten.Artikel.Anzahl();
                seiten = static_cast<int>(vorschau()->Seiten.size());
                vorschau()->BestellenButtonClick();
            });
        });
        QCOMPARE(komission, QString());
        QCOMPARE(zeilen, 0);
        QCOMPARE(seiten, 0);
        QCOMPARE(welt.Anzahl(Pfad::Bestellen), 0);
    }

    // The order when the server answers with an error status, the connection breaks off in
    // the middle of an answer or the server stalls past the time-out (short through the
    // setting "Zeitlimit"). When the back end has placed the order all the same, the head read
    // again shows the project closed: a box says that the order went in, and everything goes
    // on as after an order answered. Otherwise the error is shown, naming what failed and what
    // was kept, nothing passes for a success (both windows stay open with the user's edits,
    // the list is not reloaded), and a save that did not get through sends no order. The
    // project is ordered at most once however often the request went out. No answer to the
    // question for the holder sends neither the save nor the order.
    void bestellenGestoert_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("status"); // answered alone, 0 = by the script
        QTest::addColumn<int>("abbruch");
        QTest::addColumn<int>("stocken");
        QTest::addColumn<int>("verzoegerung");
        QTest::addColumn<QString>("satz"); // how the error's message begins; empty: ordered
        const QString nicht = "Ihre Änderungen wurden nicht gespeichert, und das Projekt wurde "
                              "nicht bestellt.";
        QTest::newRow("Bestellung abgebrochen")
            << Pfad::Bestellen << 0 << 10 << 0 << 0 << QString();
        QTest::newRow("Bestellung ohne Antwort")
            << Pfad::Bestellen << 0 << 0 << 3000 << 0 << QString();
        QTest::newRow("Bestellung 500")
            << Pfad::Bestellen << 500 << -1 << 0 << 0
            << "Die Bestellung konnte nicht übermittelt werden. Das Projekt wurde gespeichert, "
               "aber nicht bestellt.\n\n";
        QTest::newRow("Speichern abgebrochen")
            << Pfad::PositionenSpeichern << 0 << 10 << 0 << 0
            << "Die Positionen des Projekts konnten nicht gespeichert werden; gespeichert ist "
               "nur der Kopf mit der neuen Gesamtsumme. Das Projekt wurde nicht bestellt. Ein "
               "erneutes \"Speichern\" speichert auch die Positionen.\n\n";
        QTest::newRow("Speichern ohne Antwort")
            << Pfad::KopfSpeichern << 0 << -1 << 0 << 2500
            << "Das Projekt konnte nicht gespeichert werden. Die Positionen wurden nicht "
               "gesendet, und das Projekt wurde nicht bestellt; Ihre Änderungen bleiben im "
               "Editor.\n\n";
        QTest::newRow("Bearbeiter ohne Antwort")
            << Pfad::ProjektDetail << 0 << -1 << 0 << 2500
            << "Der Bearbeiter des Projekts konnte nicht abgefragt werden. " + nicht + "\n\n";
    }
    void bestellenGestoert() {
        QFETCH(QString, pfad);
        QFETCH(int, status);
        QFETCH(int, abbruch);
        QFETCH(int, stocken);
        QFETCH(int, verzoegerung);
        QFETCH(QString, satz);
        const bool eingegangen = satz.isEmpty();
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        // The opening's head request is answered as always; the question before the save is not.
        if (pfad == Pfad::ProjektDetail)
            szenario.Hinzufuegen({.Pfad = pfad, .Status = 200, .Mal = 1, .Ausfuehren = true});
        szenario.Hinzufuegen({.Pfad = pfad,
                              .Status = status,
                              .Verzoegerung = verzoegerung,
                              .Abbruch = abbruch,
                              .Stocken = stocken});
        QVERIFY2(welt.Starten(szenario, "Zeitlimit=500\r\n"), qPrintable(welt.Meldung()));
        VorlagenAblegen(welt);
        bool vorschauOffen = false, editorOffen = false;
        QString komission;
        QStringList pfade;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            editor()->KomissionEdit->setText("geändert");
            VorschauZeigen([&] {
                welt.Markieren();
                Dialoge::NaechsteAntwort(TAntwort::Ja);
                vorschau()->BestellenButton->click();
                vorschauOffen = vorschau()->isVisible();
                editorOffen = editor()->isVisible();
                komission = editor()->KomissionEdit->text();
                welt.WartenAuf(pfad, 3);
                pfade = welt.Pfade();
            });
        });

        QCOMPARE(vorschauOffen, !eingegangen);
        QCOMPARE(editorOffen, !eingegangen);
        QCOMPARE(komission, QString("geändert"));
        const QList<Dialoge::TGezeigt> boxen = Dialoge::Gezeigt();
        QCOMPARE(boxen.size(), 2); // the question, then the outcome
        if (eingegangen) {
            QCOMPARE(boxen[1].Text, QString("Die Antwort auf die Bestellung ist ausgeblieben, die "
                                            "Bestellung ist aber eingegangen: das Projekt ist "
                                            "bestellt und abgeschlossen."));
            // Three attempts, the head read again without taking the lock, then as always:
            // the list reloaded, the lock released by the editor's closing.
            QCOMPARE(pfade.mid(3),
                     QStringList({Pfad::Bestellen, Pfad::Bestellen, Pfad::Bestellen,
                                  Pfad::ProjektDetail, Pfad::Projekte, Pfad::SperreLoesen}));
            QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::ProjektDetail).last()),
                     QStringList({"id=61", "benutzer=10001"}));
            QCOMPARE(welt.Anzahl(Pfad::SperreLoesen), 1);
        } else {
            QCOMPARE(boxen[1].Titel, QCoreApplication::applicationName());
            QVERIFY2(boxen[1].Text.startsWith(satz), qPrintable(boxen[1].Text));
            if (status > 0)
                QVERIFY2(boxen[1].Text.contains(QString::number(status)),
                         qPrintable(boxen[1].Text));
            QCOMPARE(welt.Anzahl(Pfad::Projekte), 0);
        }
        QCOMPARE(welt.Anzahl(Pfad::Bestellen), pfad == Pfad::Bestellen ? 3 : 0);
        if (pfad == Pfad::ProjektDetail)
            QCOMPARE(welt.Anzahl(Pfad::KopfSpeichern), 0);
        const QString bestellt = eingegangen ? "1" : "0";
        QCOMPARE(bestellungen(welt, Projekt::Bestellbar), bestellt);
        QCOMPARE(istAbgeschlossen(welt, Projekt::Bestellbar), bestellt);
    }
};

KT_FENSTER_TEST_MAIN(TestVorschau)

#include "test_vorschau.moc"
