// The project editor's opening against the stand-in back end: head data, edit lock and
// read-only mode, the lock release on closing, answers that cannot be taken, the position
// table as loaded, the pages, the layout, the column widths and the look of the cells.

#include "Beschriftungen.h"
#include "Editorwelt.h"

#include "frame/DatenModul.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Farben.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormDruckvorschauFastReport.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QtTest>

namespace {

using P = TPosition;

const QString Titel = "Kavrion - Tablino - Projekte - ";
const QString Anderer = "10001@ANDERERPC";

QList<bool> alle(bool an) {
    return QList<bool>(17, an);
}

QString vertauscht(QString text) {
    for (QChar& z : text)
        z = z.isUpper() ? z.toLower() : z.toUpper();
    return text;
}

QStringList kopf() {
    const TProjekteEditForm* e = ProjekteEditForm;
    return {e->DokumentenbezeichnungEdit->text(),
            e->DatumEdit->text(),
            e->KomissionEdit->text(),
            e->SachbearbeiterEdit->text(),
            e->LieferartComboBox->currentText(),
            e->BearbeiterEdit->text(),
            e->KundenanschriftMemo->toPlainText(),
            e->AdressanschriftMemo->toPlainText(),
            e->BetragNettoEdit->text()};
}

int benutzteZeilen() {
    return static_cast<int>(TEditorwelt::Spalte(P::Typ).size());
}

QByteArray kopfAntwort(const QString& bearbeiter, const QString& lieferart = "0") {
    return DetailAntwort({{"Fehler", "0"},
                          {"Fehlermeldung", ""},
                          {"KundenID", "1"},
                          {"AdressID", "0"},
                          {"IstAbgeschlossen", "0"},
                          {"Dokumentenbezeichnung", "Angebot"},
                          {"Datum", "01.02.2024"},
                          {"Komission", "Vorgabe"},
                          {"Sachbearbeiter", "Frau Berg"},
                          {"Lieferart", lieferart},
                          {"Bearbeiter", bearbeiter},
                          {"Kundenanschrift", "Firma"},
                          {"Adressanschrift", ""}});
}

TFelder position(const QString& typ) {
    return {{"ID", "1"},       {"Typ", typ},      {"MassArtikel", "0"},
            {"Menge", "1,00"}, {"Text", "Zeile"}, {"BetragNetto", "5,00"}};
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
    }

    void init() { Dialoge::GezeigtLeeren(); }

    // The showcase quote as it opens: its head, the page list with no name chosen on the
    // page "Stammdaten", every position numbered with its prices and the total of the back
    // end; the lock is taken for this workstation and released again on closing.
    void schaustueck() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        welt.Markieren();
        QString titel, seite, sperreOffen;
        QStringList seiten, werte, nummern, typen, einheit;
        int gewaehlt = 0;
        QList<bool> eingaben;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            titel = ProjekteEditForm->windowTitle();
            for (int i = 0; i < ProjekteEditForm->ProjekteListBox->count(); ++i)
                seiten << ProjekteEditForm->ProjekteListBox->item(i)->text();
            gewaehlt = ProjekteEditForm->ProjekteListBox->currentRow();
            seite = ProjekteEditForm->NavNotebook->currentWidget()->objectName();
            werte = kopf();
            eingaben = Eingabezustaende();
            typen = TEditorwelt::Spalte(P::Typ);
            nummern = TEditorwelt::Spalte(P::Nummer);
            einheit = TEditorwelt::Spalte(P::Einheitspreis);
            sperreOffen = welt.Sperre(Projekt::Schaustueck);
        });
        QCOMPARE(titel, Titel + "Angebot");
        QCOMPARE(seiten, QStringList({"Stammdaten", "Adressen", "Positionen", "Druckvorschau"}));
        QCOMPARE(gewaehlt, -1);
        QCOMPARE(seite, QString("Stammdaten"));
        QCOMPARE(werte.mid(0, 6),
                 QStringList({"Angebot", "27.11.2026", "Neubau Musterstraße 12", "Jens Müller",
                              "Paketdienst", TEditorwelt::Kennung()}));
        QVERIFY(werte[6].contains('\n')); // the billing address keeps its lines
        QVERIFY(!werte[7].isEmpty());
        QCOMPARE(werte[8], welt.Gesamt(Projekt::Schaustueck));
        QCOMPARE(eingaben, alle(true));
        QCOMPARE(sperreOffen, TEditorwelt::Kennung());
        QCOMPARE(typen, QStringList({"10", "3", "1", "2", "1", "4", "1", "2", "0", "12", "10", "3",
                                     "3", "1", "4", "12", "1", "13", "11"}));
        QStringList artikel;
        for (int i = 0; i < typen.size(); ++i) {
            if (QStringList({"1", "2", "3", "4"}).contains(typen[i])) {
                artikel << nummern[i];
                QVERIFY2(einheit[i].contains(','), qPrintable(einheit[i]));
            }
        }
        QCOMPARE(artikel, QStringList({"001", "002", "003", "004", "005", "006", "007", "008",
                                       "009", "010", "011", "012"}));
        QCOMPARE(welt.Pfade(),
                 QStringList({Pfad::ProjektDetail, Pfad::Positionen, Pfad::SperreLoesen}));
        QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::ProjektDetail).first()),
                 QStringList({"id=62", "benutzer=10001", "bearbeiter=" + TEditorwelt::Kennung()}));
        QCOMPARE(welt.Anfragen(Pfad::Positionen).first().Query, QString("id=62"));
        QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::SperreLoesen).first()),
                 QStringList({"id=62", "benutzer=10001", "bearbeiter=" + TEditorwelt::Kennung()}));
        QCOMPARE(welt.Sperre(Projekt::Schaustueck), QString());
        QVERIFY(Meldungen().isEmpty());
    }

    // Who may edit, and when closing releases the lock: the holder must be this workstation
    // exactly (a just created project skips that check), and a closed project is never
    // editable; the release goes out whenever the holder is this workstation in any case.
    void sperre_data() {
        QTest::addColumn<int>("projekt");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("bearbeitbar");
        QTest::addColumn<QString>("halter"); // "*" = this workstation
        QTest::addColumn<bool>("freigabe");
        QTest::addColumn<QString>("danach"); // holder in the back end after closing
        QTest::newRow("frei") << Projekt::Bestellbar << 0 << true << "*" << true << "";
        QTest::newRow("von anderem gehalten")
            << Projekt::Gesperrt << 0 << false << Anderer << false << Anderer;
        QTest::newRow("eigene Kennung in anderer Schreibweise")
            << Projekt::AndereSchreibweise << 0 << false << "~" << true << "";
        QTest::newRow("abgeschlossen") << Projekt::Abgeschlossen << 0 << false << "*" << true << "";
        QTest::newRow("bestellt") << Projekt::Bestellt << 0 << false << "*" << true << "";
        QTest::newRow("gerade erstellt, von anderem gehalten")
            << Projekt::Gesperrt << 1 << true << Anderer << false << Anderer;
        QTest::newRow("gerade erstellt, abgeschlossen")
            << Projekt::Abgeschlossen << 1 << false << "*" << true << "";
    }
    void sperre() {
        QFETCH(int, projekt);
        QFETCH(int, modus);
        QFETCH(bool, bearbeitbar);
        QFETCH(QString, halter);
        QFETCH(bool, freigabe);
        QFETCH(QString, danach);
        if (halter == "*")
            halter = TEditorwelt::Kennung();
        else if (halter == "~")
            halter = vertauscht(TEditorwelt::Kennung());
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        welt.Markieren();
        QString gezeigt;
        bool schalter = false;
        QList<bool> eingaben;
        bool zurueck = false, liste = false;
        int zeilen = 0;
        TEditorwelt::Oeffnen(projekt, modus, [&] {
            gezeigt = ProjekteEditForm->BearbeiterEdit->text();
            schalter = ProjekteEditForm->Bearbeitbar;
            eingaben = Eingabezustaende();
            zurueck = ProjekteEditForm->ZurueckButton->isEnabled();
            liste = ProjekteEditForm->ProjekteListBox->isEnabled();
            zeilen = benutzteZeilen();
        });
        QCOMPARE(gezeigt, halter);
        QCOMPARE(schalter, bearbeitbar);
        QCOMPARE(eingaben, alle(bearbeitbar));
        QVERIFY(zurueck && liste);
        QVERIFY(zeilen > 0); // read-only or not, the positions are shown
        QCOMPARE(welt.Anzahl(Pfad::SperreLoesen), freigabe ? 1 : 0);
        QCOMPARE(welt.Sperre(projekt), danach);
        QVERIFY(Meldungen().isEmpty());
    }

    // A head that names no holder: read-only, and closing sends nothing. A delivery code the
    // combo box does not know shows no item.
    void ohneHalter() {
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        szenario.Hinzufuegen({.Pfad = Pfad::ProjektDetail, .Body = kopfAntwort("", "7")})
            .Hinzufuegen({.Pfad = Pfad::Positionen, .Body = ListenAntwort({position("1")})});
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        welt.Markieren();
        bool bearbeitbar = true;
        int lieferart = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            bearbeitbar = ProjekteEditForm->Bearbeitbar;
            lieferart = ProjekteEditForm->LieferartComboBox->currentIndex();
        });
        QVERIFY(!bearbeitbar);
        QCOMPARE(lieferart, -1);
        QCOMPARE(welt.Pfade(), QStringList({Pfad::ProjektDetail, Pfad::Positionen}));
    }

    // Every opening starts afresh: the inputs of a read-only project are enabled again, the
    // read-only cells of the previous rows are gone, and a head the back end refuses leaves
    // nothing of the previous project in view, names the refusal and stays read-only.
    void wiederOeffnen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TEditorwelt::Oeffnen(Projekt::Gesperrt, 0, [] {});
        QList<bool> eingaben;
        QList<bool> zeile2;
        TEditorwelt::Oeffnen(Projekt::Lieferart3, 0, [&] {
            eingaben = Eingabezustaende();
            zeile2 << ProjekteEditForm->PositionenStringGrid->ReadOnly(P::MassX, 2);
        });
        QCOMPARE(eingaben, alle(true));
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            // Row 2 was a piece article (sizes locked); now it is an area article.
            zeile2 << ProjekteEditForm->PositionenStringGrid->ReadOnly(P::MassX, 2)
                   << ProjekteEditForm->PositionenStringGrid->ReadOnly(P::MassY, 2);
        });
        QCOMPARE(zeile2, QList<bool>({true, false, false}));

        welt.Markieren();
        QStringList werte;
        QString titel;
        bool bearbeitbar = true;
        int kunde = -1, zeilen = -1;
        TEditorwelt::Oeffnen(Projekt::Fremd, 0, [&] {
            werte = kopf();
            titel = ProjekteEditForm->windowTitle();
            bearbeitbar = ProjekteEditForm->Bearbeitbar;
            kunde = ProjekteEditForm->KundenID + ProjekteEditForm->AdressID;
            zeilen = benutzteZeilen();
        });
        QCOMPARE(werte, QStringList({"", "", "", "", "", "", "", "", "0,00"}));
        QCOMPARE(titel, Titel);
        QVERIFY(!bearbeitbar);
        QCOMPARE(kunde, 0);
        QCOMPARE(zeilen, 0);
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(!Meldungen().first().isEmpty(), "the refusal is named");
        QCOMPARE(welt.Pfade(), QStringList({Pfad::ProjektDetail, Pfad::Positionen}));
    }

    // Answers the opening cannot take whole: the error is shown once, nothing of the project
    // can be saved, and the rows that arrived stay in view. A head that fails stops the
    // opening before the positions; since its request may have taken the lock all the same
    // (a cut answer: the back end acted), the closing releases it. A refused position list is
    // taken as none.
    void unbrauchbar_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("status"); // -1: the back end acts, its answer is cut
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("zeilen");      // positions in view afterwards
        QTest::addColumn<bool>("kopf");       // the head was taken
        QTest::addColumn<QString>("meldung"); // the message shown, where it is fixed
        QTest::addColumn<QString>("satz");    // how a transfer error's message begins
        const QByteArray kaputt = "<html>";
        const QString geoeffnet = "Das Projekt konnte nicht geöffnet werden.\n\n";
        const QString geladen = "Die Positionen des Projekts konnten nicht geladen werden;";
        QTest::newRow("Kopf: Übertragungsfehler")
            << Pfad::ProjektDetail << 500 << QByteArray() << 0 << false << QString() << geoeffnet;
        QTest::newRow("Kopf: abgeschnitten")
            << Pfad::ProjektDetail << -1 << QByteArray() << 0 << false << QString() << geoeffnet;
        QTest::newRow("Kopf: kein XML")
            << Pfad::ProjektDetail << 0 << kaputt << 0 << false << QString() << QString();
        QTest::newRow("Kopf: Fehler keine Zahl")
            << Pfad::ProjektDetail << 0 << DetailAntwort({{"Fehler", "x"}, {"Komission", "K"}}) << 0
            << false << QString() << QString();
        QTest::newRow("Positionen: Übertragungsfehler")
            << Pfad::Positionen << 500 << QByteArray() << 0 << true << QString() << geladen;
        QTest::newRow("Positionen: kein XML")
            << Pfad::Positionen << 0 << kaputt << 0 << true << QString() << QString();
        QTest::newRow("Positionen: Anzahl keine Zahl")
            << Pfad::Positionen << 0 << ListenAntwort({position("1")}, "eins") << 0 << true
            << QString() << QString();
        QTest::newRow("Positionen: Art keine Zahl")
            << Pfad::Positionen << 0 << ListenAntwort({position("1"), position("A"), position("1")})
            << 2 << true << QString() << QString();
        QTest::newRow("Positionen: zu wenige")
            << Pfad::Positionen << 0 << ListenAntwort({position("1"), position("0")}, "5") << 2
            << true << QString() << QString();
        QTest::newRow("Positionen: vom Server abgelehnt")
            << Pfad::Positionen << 0
            << NurKopf("<Fehler>1</Fehler><Fehlermeldung>Datenbank nicht erreichbar"
                       "</Fehlermeldung><Datensaetze>0</Datensaetze>")
            << 0 << true << QString("Datenbank nicht erreichbar") << QString();
    }
    void unbrauchbar() {
        QFETCH(QString, pfad);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, zeilen);
        QFETCH(bool, kopf);
        QFETCH(QString, meldung);
        QFETCH(QString, satz);
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        // Only the project under test gets the canned answer.
        if (status > 0)
            szenario.Hinzufuegen({.Pfad = pfad, .Status = status, .Feld = "id", .Wert = "62"});
        else if (status < 0)
            szenario.Hinzufuegen({.Pfad = pfad, .Feld = "id", .Wert = "62", .Abbruch = 10});
        else
            szenario.Hinzufuegen({.Pfad = pfad, .Body = body, .Feld = "id", .Wert = "62"});
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        // The previous project's head must not survive a failed opening.
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [] {});
        welt.Markieren();
        Dialoge::GezeigtLeeren();
        QString komission;
        QList<bool> eingaben;
        int gesehen = -1;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            komission = ProjekteEditForm->KomissionEdit->text();
            eingaben = Eingabezustaende();
            gesehen = benutzteZeilen();
        });
        QCOMPARE(komission, kopf ? QString("Neubau Musterstraße 12") : QString());
        QCOMPARE(eingaben, alle(false));
        QCOMPARE(gesehen, zeilen);
        QCOMPARE(Meldungen().size(), 1);
        if (!meldung.isNull())
            QCOMPARE(Meldungen().first(), meldung);
        if (!satz.isNull())
            QVERIFY2(Meldungen().first().startsWith(satz), qPrintable(Meldungen().first()));
        QCOMPARE(welt.Anzahl(Pfad::Positionen), kopf ? (status == 500 ? 3 : 1) : 0);
        QCOMPARE(welt.Anzahl(Pfad::KopfSpeichern), 0);
        // The lock that the head took, or may have taken, is released.
        QCOMPARE(welt.Anzahl(Pfad::SperreLoesen), 1);
        QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::SperreLoesen).first()),
                 QStringList({"id=62", "benutzer=10001", "bearbeiter=" + TEditorwelt::Kennung()}));
        QCOMPARE(welt.Sperre(Projekt::Schaustueck), QString());
    }

    // A release that fails: the editor closes all the same, and the box says that the
    // project stays locked at this workstation and where to free it.
    void freigabeGestoert() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(
            welt.Starten(TSzenarioDatei().Hinzufuegen({.Pfad = Pfad::SperreLoesen, .Status = 500})),
            qPrintable(welt.Meldung()));
        welt.Markieren();
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [] {});
        QVERIFY(!ProjekteEditForm->isVisible());
        QCOMPARE(welt.Anzahl(Pfad::SperreLoesen), 3);
        QCOMPARE(welt.Sperre(Projekt::Schaustueck), TEditorwelt::Kennung());
        QCOMPARE(Meldungen().size(), 1);
        const QString text = Meldungen().first();
        QVERIFY2(text.startsWith("Die Sperre des Projekts konnte nicht aufgehoben werden. Das "
                                 "Projekt bleibt an diesem Arbeitsplatz gesperrt; freigeben können "
                                 "Sie es unter \"Einstellungen\" → \"Projekte \"Bearbeiter\" "
                                 "freigeben\".\n\n"),
                 qPrintable(text));
        QVERIFY2(text.contains("500"), qPrintable(text));
    }

    // A project of more than 999 positions: the first 999 in view, numbered and totalled, the
    // cut named, and no way to save the shortened list.
    void mehrAlsPlatz() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        int zeilen = 0, zeilenzahl = 0;
        QList<bool> eingaben;
        QString letzte, summe;
        TEditorwelt::Oeffnen(Projekt::Positionen1200, 0, [&] {
            zeilen = benutzteZeilen();
            zeilenzahl = ProjekteEditForm->PositionenStringGrid->RowCount();
            eingaben = Eingabezustaende();
            letzte = ProjekteEditForm->PositionenStringGrid->Cells(P::PosIndex, 999);
            summe = ProjekteEditForm->BetragNettoEdit->text();
        });
        QCOMPARE(zeilen, 999);
        QCOMPARE(zeilenzahl, 1000);
        QCOMPARE(letzte, QString("99800"));
        QVERIFY(summe.contains(','));
        QCOMPARE(eingaben, alle(false));
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(Meldungen().first().contains("1200") && Meldungen().first().contains("999"),
                 qPrintable(Meldungen().first()));
    }

    // The loaded table: header texts, hidden inner columns, the cells by kind that cannot be
    // typed into, decoded texts and the stock booking held encoded.
    void tabelle() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList koepfe, lager, texte;
        QList<int> breiten;
        QList<QList<int>> gesperrt;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            const TStringGrid* g = ProjekteEditForm->PositionenStringGrid;
            for (int s = 30; s <= 38; ++s)
                koepfe << g->Cells(s, 0);
            for (int s = 0; s < 30; ++s)
                breiten << (g->isColumnHidden(s) ? -1 : 1);
            lager = TEditorwelt::Spalte(P::Lagerbuchungen);
            texte = TEditorwelt::Spalte(P::Text);
            for (int z : {1, 2, 3, 4, 6, 9, 10, 19}) {
                QList<int> spalten;
                for (int s = 30; s <= 38; ++s) {
                    if (g->ReadOnly(s, z))
                        spalten << s;
                }
                gesperrt << spalten;
            }
        });
        QCOMPARE(koepfe, QStringList({"Pos.", "Artikel", "Bezeichnung", "Menge", "Breite(cm)",
                                      "Höhe(cm)", "Einh.Preis", "Stückpreis", "Netto"}));
        QList<int> erwarteteBreiten(30, -1);
        erwarteteBreiten[0] = 1;
        QCOMPARE(breiten, erwarteteBreiten);
        QVERIFY(lager.contains("LB-2024-17 &amp; 18"));
        QVERIFY(texte.contains("Alle Panzer mit Endleiste & Anschlagstopfen,\r\n"
                               "Montage durch Müller & Söhne Rollladenbau."));
        const QList<int> alleSichtbaren = {30, 31, 32, 33, 34, 35, 36, 37, 38};
        QCOMPARE(gesperrt, QList<QList<int>>({alleSichtbaren,               // heading
                                              {31, 32, 36, 37, 38},         // area
                                              {31, 32, 34, 35, 36, 37, 38}, // piece
                                              {31, 32, 35, 36, 37, 38},     // length
                                              {31, 32, 36, 37, 38},         // piece with sizes
                                              alleSichtbaren,               // text line
                                              alleSichtbaren,               // subtotal
                                              {}}));                        // bold with total
    }

    // The page list switches the pages; "Druckvorschau" opens the preview once and returns
    // to "Stammdaten" with the first item chosen. Building the window opens nothing,
    // although "Druckvorschau" is the page it starts on.
    void seiten() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QCOMPARE(ProjekteEditForm->NavNotebook->currentWidget()->objectName(),
                 QString("Druckvorschau"));
        QStringList gezeigt;
        TFensterWache vorschau(ProjekteEditFormDruckvorschauFastReport,
                               [] { ProjekteEditFormDruckvorschauFastReport->Close(); });
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            QListWidget* liste = ProjekteEditForm->ProjekteListBox;
            for (int i : {2, 1, 3, 0}) {
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualItemRect(liste->item(i)).center());
                gezeigt << ProjekteEditForm->NavNotebook->currentWidget()->objectName() + " " +
                               QString::number(liste->currentRow());
            }
            const auto fenster = QApplication::topLevelWidgets();
            gezeigt << QString::number(std::count_if(fenster.begin(), fenster.end(),
                                                     [](QWidget* w) { return w->isVisible(); }));
        });
        QCOMPARE(gezeigt,
                 QStringList({"Positionen 2", "Adressen 1", "Stammdaten 0", "Stammdaten 0", "1"}));
        QCOMPARE(vorschau.Anzahl(), 1);
    }

    // Every choice in the page list shows its page, a click on the item already current
    // included, by mouse or by keyboard; and whoever changes the page, the list marks the page
    // shown: after "A" it marks "Adressen", after the preview "Stammdaten". Each step gives
    // the page shown | the list's current item | its selected items.
    void seitenliste_data() {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("vorschauen");
        const auto z = [](const QString& seite) { return seite + " | " + seite + " | " + seite; };
        QTest::newRow("A, dann Stammdaten")
            << QStringList{"Stammdaten", "A", "Stammdaten"}
            << QStringList{z("Stammdaten"), z("Adressen"), z("Stammdaten")} << 0;
        QTest::newRow("Druckvorschau, dann wieder")
            << QStringList{"Druckvorschau", "Stammdaten", "Druckvorschau", "Positionen"}
            << QStringList{z("Stammdaten"), z("Stammdaten"), z("Stammdaten"), z("Positionen")} << 2;
        QTest::newRow("Tasten") << QStringList{"Stammdaten", "Down", "Down", "Up", "End", "Down"}
                                << QStringList{z("Stammdaten"), z("Adressen"),   z("Positionen"),
                                               z("Adressen"),   z("Stammdaten"), z("Adressen")}
                                << 1;
    }
    void seitenliste() {
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, erwartet);
        QFETCH(int, vorschauen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList gesehen;
        TFensterWache vorschau(ProjekteEditFormDruckvorschauFastReport,
                               [] { ProjekteEditFormDruckvorschauFastReport->Close(); });
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            QListWidget* liste = ProjekteEditForm->ProjekteListBox;
            const QMap<QString, Qt::Key> tasten = {
                {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"End", Qt::Key_End}};
            for (const QString& schritt : schritte) {
                if (schritt == "A") {
                    ProjekteEditForm->LsAdresseButton->click();
                } else if (tasten.contains(schritt)) {
                    QTest::keyClick(liste, tasten[schritt]);
                } else {
                    const auto eintrag = liste->findItems(schritt, Qt::MatchExactly);
                    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                      liste->visualItemRect(eintrag.first()).center());
                }
                QStringList markiert;
                for (const QListWidgetItem* eintrag : liste->selectedItems())
                    markiert << eintrag->text();
                gesehen << ProjekteEditForm->NavNotebook->currentWidget()->objectName() + " | " +
                               (liste->currentItem() ? liste->currentItem()->text() : "-") + " | " +
                               markiert.join(",");
            }
        });
        QCOMPARE(gesehen, erwartet);
        QCOMPARE(vorschau.Anzahl(), vorschauen);
    }

    // The layout follows the window: the page area fills it beside the page list, the position
    // table is 150 pixels less high than the page area and the bar with the total follows
    // directly below it. The address list and the total's panel take the client area of their
    // group box, the inside within the frame: the list ends 10 pixels before its right edge,
    // the panel ends at its right edge and reaches down to its bottom. At every size the
    // total, caption and field, stays clear of the position buttons and inside the bar:
    // beside them where there is room, below them where the window is narrower.
    void groesse_data() {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<bool>("daneben");
        QTest::newRow("klein") << QSize(900, 600) << false;
        QTest::newRow("maximiert 1024 x 768") << QSize(1024, 749) << false;
        QTest::newRow("Entwurf") << QSize(1095, 811) << true;
        QTest::newRow("maximiert 1280 x 800") << QSize(1280, 781) << true;
        QTest::newRow("groß") << QSize(1600, 1000) << true;
        QTest::newRow("maximiert 1920 x 1200") << QSize(1920, 1181) << true;
    }
    void groesse() {
        QFETCH(QSize, groesse);
        QFETCH(bool, daneben);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QList<int> ist, soll;
        QStringList ueberdeckt;
        bool nebenKnoepfen = false;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TProjekteEditForm* e = ProjekteEditForm;
            e->setWindowState(Qt::WindowNoState);
            e->resize(groesse);
            QTest::qWait(20);
            const int h = e->height();
            const int nav = e->NavNotebook->height();
            const QRect adressen = e->AdressenGroupBox->contentsRect();
            const QRect leiste = e->PositionGroupBox->contentsRect();
            QVERIFY(leiste.width() < e->PositionGroupBox->width());
            QVERIFY(adressen.width() < e->AdressenGroupBox->width());
            ist << e->NavNotebook->x() + e->NavNotebook->width() << e->NavNotebook->y() + nav
                << e->ProjekteListBox->y() + e->ProjekteListBox->height()
                << e->PositionenNotebook->height() << e->PositionGroupBox->y()
                << e->PositionGroupBox->width()
                << e->PositionenPanel->x() + e->PositionenPanel->width()
                << e->PositionenPanel->y() + e->PositionenPanel->height()
                << e->AdressenGroupBox->x() + e->AdressenGroupBox->width()
                << e->AdressenStringGrid->x() + e->AdressenStringGrid->width()
                << e->InfoGroupBox->x();
            soll << e->width() << h << h << nav - 150
                 << e->PositionenNotebook->y() + e->PositionenNotebook->height()
                 << e->NavNotebook->width() << leiste.width() << leiste.height()
                 << e->NavNotebook->width() - 10 << adressen.width() - 10 << 5;
            QCOMPARE(e->size(), groesse);
            const QList<std::pair<QString, QWidget*>> summe = {
                {e->Label18->text(), e->Label18}, {"BetragNettoEdit", e->BetragNettoEdit}};
            for (const auto& [name, teil] : summe) {
                const QRect ort(teil->mapTo(e->PositionGroupBox, QPoint(0, 0)), teil->size());
                for (const TButton* knopf : e->PositionGroupBox->findChildren<TButton*>()) {
                    if (ort.intersects(knopf->geometry()))
                        ueberdeckt << name + " / " + knopf->text();
                }
                if (!leiste.contains(ort))
                    ueberdeckt << name + " / Rand";
            }
            nebenKnoepfen = e->PositionenPanel->y() == 0;
        });
        QCOMPARE(ist, soll);
        QVERIFY2(ueberdeckt.isEmpty(), qPrintable(ueberdeckt.join(", ")));
        QCOMPARE(nebenKnoepfen, daneben);
    }

    // Column widths come from KavrionTabLinoDesign.ini (80 and 200, 200, 50, 50, 50 where it
    // has none) and go back there on closing, the user's changes included.
    void spaltenbreiten() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        welt.DesignEinstellungen("[ProjektePositionen]\r\nSpalte1=40\r\nSpalte3=300\r\n"
                                 "[ProjekteAdressen]\r\nSpalte2=120\r\n");
        QList<int> positionen, adressen;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            for (int s = 30; s <= 38; ++s)
                positionen << ProjekteEditForm->PositionenStringGrid->ColWidths(s);
            for (int s = 0; s <= 5; ++s)
                adressen << ProjekteEditForm->AdressenStringGrid->ColWidths(s);
            ProjekteEditForm->PositionenStringGrid->horizontalHeader()->resizeSection(38, 111);
        });
        QCOMPARE(positionen, QList<int>({40, 80, 300, 80, 80, 80, 80, 80, 80}));
        QCOMPARE(adressen.mid(1), QList<int>({200, 120, 50, 50, 50}));
        QCOMPARE(QString::fromLatin1(welt.Lesen("KavrionTabLinoDesign.ini")),
                 QString("[ProjektePositionen]\r\nSpalte1=40\r\nSpalte3=300\r\nSpalte2=80\r\n"
                         "Spalte4=80\r\nSpalte5=80\r\nSpalte6=80\r\nSpalte7=80\r\nSpalte8=80\r\n"
                         "Spalte9=111\r\n[ProjekteAdressen]\r\nSpalte2=120\r\nSpalte1=200\r\n"
                         "Spalte3=50\r\nSpalte4=50\r\nSpalte5=50\r\n"));
    }

    // Every caption of every page and of the print preview shows whole at its place, in the
    // program's Tahoma.
    void beschriftungenGanz() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList fehler;
        QString familie;
        // The page "Druckvorschau" opens the preview: its captions count as well.
        TFensterWache vorschau(ProjekteEditFormDruckvorschauFastReport, [&] {
            fehler << Beschriftungen::NichtGanz(ProjekteEditFormDruckvorschauFastReport);
            ProjekteEditFormDruckvorschauFastReport->Close();
        });
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            familie = QFontInfo(ProjekteEditForm->font()).family();
            for (int i = 0; i < ProjekteEditForm->NavNotebook->count(); ++i) {
                ProjekteEditForm->NavNotebook->setCurrentIndex(i);
                fehler << Beschriftungen::NichtGanz(ProjekteEditForm);
            }
        });
        QCOMPARE(familie, QString("Tahoma"));
        QCOMPARE(vorschau.Anzahl(), 1);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join("; ")));
    }

    // The look of an article row: text and prices on button face, the columns the kind does
    // not use in silver, the position number, the article code and the prices written on top
    // of the silver; the quantity as the grid draws it.
    void aussehen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QImage bild;
        QMap<int, QRect> zellen;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            ProjekteEditForm->setWindowState(Qt::WindowNoState);
            ProjekteEditForm->resize(1400, 900);
            TEditorwelt::PositionenZeigen();
            QTest::qWait(20);
            TStringGrid* g = ProjekteEditForm->PositionenStringGrid;
            zeile = TEditorwelt::Zeile("ZB100");
            for (int s = 30; s <= 38; ++s)
                zellen[s] = g->visualRect(g->model()->index(zeile - 1, s));
            bild = g->viewport()->grab().toImage();
        });
        QVERIFY(zeile > 0);
        const QColor silber(192, 192, 192);
        const auto farben = [&](int spalte) {
            QSet<QRgb> gesehen;
            const QRect r = zellen[spalte].adjusted(1, 1, -1, -1);
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    gesehen << bild.pixel(x, y);
            return gesehen;
        };
        const auto dunkel = [](const QSet<QRgb>& f) {
            return std::any_of(f.begin(), f.end(), [](QRgb p) { return qGray(p) < 100; });
        };
        for (int s : {30, 31, 36, 37, 38}) {
            QVERIFY2(farben(s).contains(silber.rgb()), qPrintable(QString::number(s)));
            QVERIFY2(dunkel(farben(s)), qPrintable(QString::number(s)));
        }
        for (int s : {34, 35})
            QCOMPARE(farben(s), QSet<QRgb>({silber.rgb()}));
        QVERIFY(!farben(33).contains(silber.rgb()));
        QVERIFY(dunkel(farben(33)));
        QCOMPARE(QColor(bild.pixel(zellen[32].topLeft() + QPoint(1, 1))).rgb(), clBtnFace().rgb());
    }
};

KT_FENSTER_TEST_MAIN(TestEditor)
#include "test_editor.moc"
