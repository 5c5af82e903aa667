// The project editor at work against the stand-in back end: a quantity or size typed into
// the position table is priced anew and the total follows, the option dialog asks for the
// options of a position that has none yet, and both saves send the project field by field,
// with their answers checked, once the editor has made sure that it still holds the lock:
// a workstation whose lock another one has taken meanwhile saves and orders nothing.

#include "Editorwelt.h"

#include "backend/BackendAufruf.h"
#include "frame/DatenModul.h"
#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormDruckvorschauFastReport.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"
#include "projects/ProjekteEditFormPositionenText.h"
#include "projects/Projektfelder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

namespace Pfad {
inline const QString Bestellen =
    "/programm/funktionen_xml/projekte/projekte_abschliessen_bestellung.php";
} // namespace Pfad

namespace {

using P = TPosition;

QString zelle(int spalte, int zeile) {
    return ProjekteEditForm->PositionenStringGrid->Cells(spalte, zeile);
}

void setzen(int spalte, int zeile, const QString& text) {
    ProjekteEditForm->PositionenStringGrid->SetCells(spalte, zeile, text);
}

QString betrag(double wert) {
    return ZahlFormatieren("0.00", wert);
}

// The sum of the article positions' net amounts as the table shows them.
QString tabellensumme() {
    double summe = 0;
    const QStringList typen = TEditorwelt::Spalte(P::Typ);
    const QStringList netto = TEditorwelt::Spalte(P::BetragNetto);
    for (int i = 0; i < typen.size(); ++i) {
        if (QStringList({"1", "2", "3", "4"}).contains(typen[i]))
            summe += StrToFloat(netto[i]);
    }
    return betrag(RoundValue(summe, -2));
}

QStringList preisfelder(const TTestwelt& welt) {
    QStringList felder;
    for (const auto& anfrage : welt.Anfragen(Pfad::Preis))
        felder << TTestwelt::Feldtexte(anfrage).join('|');
    return felder;
}

QStringList namen(const TFelder& felder) {
    QStringList liste;
    for (const auto& [name, wert] : felder)
        liste << name;
    return liste;
}

QString feld(const TFelder& felder, const QString& name) {
    for (const auto& [n, wert] : felder) {
        if (n == name)
            return wert;
    }
    return "<fehlt>";
}

QString istAbgeschlossen(const TTestwelt& welt, int projekt) {
    return QString::fromUtf8(welt.Abfrage("SELECT ist_abgeschlossen FROM projekte WHERE id = ?",
                                          QString::number(projekt)));
}

TFelder alsFelder(const TFeldListe& liste) {
    TFelder felder;
    for (int i = 0; i < liste.Count(); ++i)
        felder.append({liste.Name(i), liste.Wert(i)});
    return felder;
}

// The row of the first article position.
int ersterArtikel() {
    const QStringList typen = TEditorwelt::Spalte(P::Typ);
    for (int i = 0; i < typen.size(); ++i) {
        if (QStringList({"1", "2", "3", "4"}).contains(typen[i]))
            return i + 1;
    }
    return 0;
}

// Another workstation of the same customer, "10001@PLATZB", beside the editor: it releases
// the customer's locks as the settings tab does, and opens and saves the project with the
// fields its own editor sends: the project as stored, with its own commission and one
// quantity changed.
struct TPlatzB {
    static inline const QString Kennung = "10001@PLATZB";
    TFelder Kopf;
    TFelder Positionen;

    // Taken from the editor while it shows the project as stored.
    TPlatzB(const QString& komission, int zeile, const QString& menge) {
        const TProjekteEditForm* e = ProjekteEditForm;
        TProjektKopfWerte kopf;
        kopf.ProjektID = e->ProjektID;
        kopf.Benutzer = DatenModul->Benutzer;
        kopf.KundenID = e->KundenID;
        kopf.AdressID = e->AdressID;
        kopf.Dokumentenbezeichnung = e->DokumentenbezeichnungEdit->text();
        kopf.Komission = komission;
        kopf.Sachbearbeiter = e->SachbearbeiterEdit->text();
        kopf.Datum = e->DatumEdit->text();
        kopf.Lieferart = e->LieferartComboBox->currentIndex();
        kopf.GeladeneLieferart = e->GeladeneLieferart;
        kopf.Kundenanschrift = e->KundenanschriftMemo->toPlainText();
        kopf.Adressanschrift = e->AdressanschriftMemo->toPlainText();
        kopf.BetragNetto = e->BetragNettoEdit->text();
        Kopf = alsFelder(KopfFelder(kopf));
        TFeldListe positionen =
            PositionsFelder(*e->PositionenStringGrid, e->ProjektID, DatenModul->Benutzer);
        positionen.Setzen("menge" + QString::number(zeile), menge);
        Positionen = alsFelder(positionen);
    }

    static int Freigeben(const TTestwelt& welt) {
        return Holen(welt.Server, Pfad::Freigeben.toUtf8(), TTestwelt::Kunde, TTestwelt::Passwort)
            .Status;
    }
    static int Senden(const TTestwelt& welt, const QString& pfad, const TFelder& felder) {
        return Posten(welt.Server, pfad.toUtf8(), TTestwelt::Kunde, TTestwelt::Passwort, felder)
            .Status;
    }
    // Nothing (`was` empty), or opens the project (taking its lock) and then: "halten" keeps
    // it; "speichern" saves head and positions, "kopf" the head, "positionen" the positions,
    // and closes it (releasing the lock). The HTTP status of each request.
    QList<int> Handeln(const TTestwelt& welt, int projekt, const QString& was) const {
        if (was.isEmpty())
            return {};
        const TFelder sperre = {{"id", QString::number(projekt)},
                                {"benutzer", TTestwelt::Kunde},
                                {"bearbeiter", Kennung}};
        QList<int> status = {Senden(welt, Pfad::ProjektDetail, sperre)};
        if (was == "halten")
            return status;
        if (was != "positionen")
            status << Senden(welt, Pfad::KopfSpeichern, Kopf);
        if (was != "kopf")
            status << Senden(welt, Pfad::PositionenSpeichern, Positionen);
        return status << Senden(welt, Pfad::SperreLoesen, sperre);
    }
};

// "Druckvorschau" chosen in the page list; the action runs inside the preview, which is
// closed with "Zurück" when the action left it open.
void vorschauZeigen(const std::function<void()>& aktion) {
    TProjekteEditFormDruckvorschauFastReport* vorschau = ProjekteEditFormDruckvorschauFastReport;
    ImFenster(vorschau, [vorschau, aktion] {
        aktion();
        if (vorschau->isVisible())
            vorschau->ZurueckBitBtn->click();
    });
    QListWidget* liste = ProjekteEditForm->ProjekteListBox;
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(3)).center());
}

} // namespace

class TestEditorBearbeiten : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
    }

    void init() { Dialoge::GezeigtLeeren(); }

    // As a user: the showcase quote opened from the project list, one quantity changed, the
    // row repriced and the total following, saved, closed; reopened it shows the same. The
    // request log shows the whole way: lock, positions, two prices, both saves, release.
    void vonDerListe() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.MitHauptfenster(), qPrintable(welt.Meldung()));
        const int listenzeile = welt.ProjektZeile(Projekt::Schaustueck);
        QVERIFY(listenzeile > 0);
        const QString gespeichertVorher = welt.Gesamt(Projekt::Schaustueck);
        welt.Markieren();
        int zeile = 0;
        QString stueck, summeVorher, menge, netto, summe, tabelle;
        ImFenster(ProjekteEditForm, [&] {
            summeVorher = ProjekteEditForm->BetragNettoEdit->text();
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile("ZB100");
            stueck = zelle(P::Stueckpreis, zeile);
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "3");
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) == 2; });
            menge = zelle(P::Menge, zeile);
            netto = zelle(P::BetragNetto, zeile);
            summe = ProjekteEditForm->BetragNettoEdit->text();
            tabelle = tabellensumme();
            ProjekteEditForm->SpeichernButton->click();
            ProjekteEditForm->ZurueckButton->click();
        });
        welt.ProjektDoppelklicken(listenzeile);
        QCOMPARE(summeVorher, gespeichertVorher);
        QCOMPARE(menge, QString("3,00"));
        QCOMPARE(netto, betrag(3 * StrToFloat(stueck)));
        QCOMPARE(summe, betrag(StrToFloat(summeVorher) + StrToFloat(stueck)));
        QCOMPARE(summe, tabelle);
        QCOMPARE(welt.Pfade(),
                 QStringList({Pfad::ProjektDetail, Pfad::Positionen, Pfad::Preis, Pfad::Preis,
                              Pfad::ProjektDetail, Pfad::KopfSpeichern, Pfad::PositionenSpeichern,
                              Pfad::SperreLoesen, Pfad::Projekte}));
        QCOMPARE(feld(welt.Felder(Pfad::KopfSpeichern), "betragnetto"),
                 QString(summe).replace(',', '.'));
        QCOMPARE(welt.Gesamt(Projekt::Schaustueck), summe);
        QCOMPARE(welt.Sperre(Projekt::Schaustueck), QString());

        welt.Markieren();
        QString mengeDanach, summeDanach;
        ImFenster(ProjekteEditForm, [&] {
            mengeDanach = zelle(P::Menge, zeile);
            summeDanach = ProjekteEditForm->BetragNettoEdit->text();
            ProjekteEditForm->ZurueckButton->click();
        });
        welt.ProjektDoppelklicken(welt.ProjektZeile(Projekt::Schaustueck));
        QCOMPARE(mengeDanach, menge);
        QCOMPARE(summeDanach, summe);
        QCOMPARE(welt.Pfade(), QStringList({Pfad::ProjektDetail, Pfad::Positionen,
                                            Pfad::SperreLoesen, Pfad::Projekte}));
        QVERIFY(Meldungen().isEmpty());
    }

    // What a typed quantity becomes, priced before and after it is brought into form; the
    // row's amount is the server's price per item times the quantity. (The number editor
    // takes no letters; a pasted text that is no number is handled with the paste.)
    void mengeTippen_data() {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("ersteAnzahl"); // the price request before the form
        QTest::newRow("ganze Zahl") << "3"
                                    << "3,00"
                                    << "3.00";
        QTest::newRow("Dezimalkomma") << "2,5"
                                      << "2,50"
                                      << "2.50";
        QTest::newRow("negativ") << "-2"
                                 << "1"
                                 << "-2.00";
        QTest::newRow("null") << "0"
                              << "0,00"
                              << "0.00";
    }
    void mengeTippen() {
        QFETCH(QString, getippt);
        QFETCH(QString, menge);
        QFETCH(QString, ersteAnzahl);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFehlerfenster fehler; // whatever the server says to the first price request
        QString stueck, netto, summe, tabelle, gezeigt;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("ZB100");
            stueck = zelle(P::Stueckpreis, zeile);
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, getippt);
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) == 2; });
            gezeigt = zelle(P::Menge, zeile);
            netto = zelle(P::BetragNetto, zeile);
            summe = ProjekteEditForm->BetragNettoEdit->text();
            tabelle = tabellensumme();
        });
        QCOMPARE(gezeigt, menge);
        QCOMPARE(netto, betrag(StrToFloat(menge) * StrToFloat(stueck)));
        QCOMPARE(summe, tabelle);
        const QStringList preise = preisfelder(welt);
        QCOMPARE(preise.size(), 2);
        QVERIFY2(preise[0].contains("|anzahl=" + ersteAnzahl + "|"), qPrintable(preise[0]));
        QVERIFY2(preise[1].contains("|anzahl=" + FormatNumberForServer("0.00", menge) +
                                    "|massx=100.00|"),
                 qPrintable(preise[1]));
        QVERIFY(Meldungen().isEmpty());
    }

    // A point typed into a number cell is the decimal comma, as the keypad's decimal key is:
    // the cell shows the number typed, and the back end stores it (in hundredths).
    void dezimalpunkt_data() {
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("quantity 2.5") << "ZB100" << int(P::Menge) << "2.5"
                                      << "2,50"
                                      << "250";
        QTest::newRow("quantity 1.25") << "ZB100" << int(P::Menge) << "1.25"
                                       << "1,25"
                                       << "125";
        QTest::newRow("width 120.5") << "FS120" << int(P::MassX) << "120.5"
                                     << "120,50"
                                     << "12050";
        QTest::newRow("quantity 2,5") << "ZB100" << int(P::Menge) << "2,5"
                                      << "2,50"
                                      << "250";
    }
    void dezimalpunkt() {
        QFETCH(QString, artikel);
        QFETCH(int, spalte);
        QFETCH(QString, getippt);
        QFETCH(QString, gezeigt);
        QFETCH(QString, gespeichert);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString zelleVorher, zelleWieder;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile(artikel);
            TEditorwelt::ZelleBearbeiten(spalte, zeile, getippt);
            TTestwelt::Warten([&] { return zelle(spalte, zeile) == gezeigt; }, 5000);
            zelleVorher = zelle(spalte, zeile);
            ProjekteEditForm->SpeichernButton->click();
        });
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zelleWieder = zelle(spalte, zeile);
        });
        QCOMPARE(zelleVorher, gezeigt);
        const QString name = spalte == P::Menge ? "menge" : "massx";
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, name).value(zeile - 1), gespeichert);
        QCOMPARE(zelleWieder, gezeigt);
        QVERIFY(Meldungen().isEmpty());
    }

    // A character that the code page lacks is "?" from the moment it is typed, into a head
    // field, a text position (the text dialog) and a cell; what the clerk sees is what is
    // sent (the texts entity-encoded) and what the reopened project shows. The code page's
    // own characters stay as typed.
    void codeseite_data() {
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("L with stroke") << "Ł"
                                       << "?";
        QTest::newRow("arrow") << "→"
                               << "?";
        QTest::newRow("o with double acute") << "ő"
                                             << "?";
        QTest::newRow("emoji") << "😀"
                               << "?";
        QTest::newRow("euro") << "€"
                              << "€";
        QTest::newRow("a umlaut") << "ä"
                                  << "ä";
    }
    void codeseite() {
        QFETCH(QString, zeichen);
        QFETCH(QString, gezeigt);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* textdialog = ProjekteEditFormPositionenText;
        TFensterWache wache(textdialog, [&] {
            textdialog->ZellentextMemo->selectAll();
            TEditorwelt::Tippen(textdialog->ZellentextMemo, "Text " + zeichen);
            textdialog->OKButton->click();
        });
        const int textzeile = 9;
        int neu = 0;
        auto lesen = [&] {
            return QStringList{ProjekteEditForm->KomissionEdit->text(), zelle(P::Text, textzeile),
                               zelle(P::Text, neu)};
        };
        QStringList vorher, wieder;
        QString typ;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            ProjekteEditForm->KomissionEdit->selectAll();
            TEditorwelt::Tippen(ProjekteEditForm->KomissionEdit, "Kom " + zeichen);
            TEditorwelt::PositionenZeigen();
            neu = TEditorwelt::Spalte(P::Typ).size() + 1;
            TStringGrid* grid = ProjekteEditForm->PositionenStringGrid;
            const QRect r = grid->visualRect(grid->model()->index(textzeile - 1, P::Text));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
            ProjekteEditForm->BearbeitenBitBtn->click();
            TEditorwelt::ZelleBearbeiten(P::Text, neu, "Zeile " + zeichen);
            typ = zelle(P::Typ, neu);
            vorher = lesen();
            welt.Markieren();
            ProjekteEditForm->SpeichernButton->click();
        });
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            wieder = lesen();
        });
        QCOMPARE(wache.Anzahl(), 1);
        QCOMPARE(typ, QString("0"));
        QCOMPARE(vorher, QStringList({"Kom " + gezeigt, "Text " + gezeigt, "Zeile " + gezeigt}));
        const TFelder positionen = welt.Felder(Pfad::PositionenSpeichern);
        QCOMPARE(QStringList({feld(welt.Felder(Pfad::KopfSpeichern), "komission"),
                              feld(positionen, "text" + QString::number(textzeile)),
                              feld(positionen, "text" + QString::number(neu))}),
                 QStringList({vorher[0], EncodeEntities(vorher[1]), EncodeEntities(vorher[2])}));
        QCOMPARE(wieder, vorher);
    }

    // A length typed into a length article: the server prices the metre, the editor derives
    // the price per item and the price per metre from the new amount.
    void laengeTippen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList preise;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("FS120");
            TEditorwelt::ZelleBearbeiten(P::MassX, zeile, "150");
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) == 2; });
            for (int s : {P::Menge, P::MassX, P::Einheitspreis, P::Stueckpreis, P::BetragNetto})
                preise << zelle(s, zeile);
        });
        QCOMPARE(preise, QStringList({"4,00", "150,00", "8,40", "12,60", "50,40"}));
    }

    // A row with its price locked is not priced; it is still recalculated.
    void preisFest() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString nettoVorher, summeVorher, netto, summe, menge;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("ZB100");
            setzen(P::PreisFest, zeile, "1");
            nettoVorher = zelle(P::BetragNetto, zeile);
            summeVorher = ProjekteEditForm->BetragNettoEdit->text();
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "5");
            TTestwelt::Warten([&] { return zelle(P::Menge, zeile) == "5,00"; }, 5000);
            menge = zelle(P::Menge, zeile);
            netto = zelle(P::BetragNetto, zeile);
            summe = ProjekteEditForm->BetragNettoEdit->text();
        });
        QCOMPARE(menge, QString("5,00"));
        QCOMPARE(netto, nettoVorher);
        QCOMPARE(summe, summeVorher);
        QCOMPARE(welt.Anzahl(Pfad::Preis), 0);
    }

    // A position with option definitions and no chosen values asks once, whichever way the
    // dialog is left: every named option becomes a line, only those with a value are sent,
    // and the second pricing takes the stored lines without asking again. The dialog's table
    // holds nothing of an earlier article.
    void optionen_data() {
        QTest::addColumn<QString>("schliessen");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Abbrechnen") << "abbrechen";
        QTest::newRow("Escape") << "escape";
    }
    void optionen() {
        QFETCH(QString, schliessen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* dialog = ProjekteEditFormPositionenEigenschaften;
        dialog->ArtikelEigenschaftenStringGrid->SetCells(1, 150, "Altlast");
        QStringList zeilen;
        QString alt, titel;
        bool ok = false;
        TFensterWache wache(dialog, [&] {
            titel = dialog->windowTitle();
            for (int k = 0; k < dialog->Zeilenzahl(); ++k)
                zeilen << dialog->PropertyLabels[k]->text() + ":" +
                              dialog->PropertyCombos[k]->currentText();
            alt = dialog->ArtikelEigenschaftenStringGrid->Cells(1, 150);
            dialog->PropertyCombos[0]->setCurrentIndex(
                dialog->PropertyCombos[0]->findText("anthrazit"));
            dialog->PropertyCombos[1]->setCurrentIndex(
                dialog->PropertyCombos[1]->findText("Motor"));
            if (schliessen == "ok")
                dialog->OKButton->click();
            else if (schliessen == "abbrechen")
                dialog->AbbrechenButton->click();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
            ok = dialog->OkPressed;
        });
        QString werte, text;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("RP210");
            setzen(P::EigenschaftenWerte, zeile, QString());
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "1");
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) == 2; });
            werte = zelle(P::EigenschaftenWerte, zeile);
            text = zelle(P::Text, zeile);
        });
        QCOMPARE(wache.Anzahl(), 1);
        QCOMPARE(titel, QString("Artikeleigenschaften"));
        QCOMPARE(zeilen, QStringList({"Farbe:weiß", "Antrieb:Gurt", "Beschriftung:"}));
        QCOMPARE(alt, QString());
        QCOMPARE(ok, schliessen == "ok");
        QCOMPARE(werte, QString("farbe\tanthrazit\r\nantrieb\tMotor\r\nbeschriftung\t\r\n"));
        QVERIFY2(text.contains("anthrazit"), qPrintable(text));
        const QStringList preise = preisfelder(welt);
        QCOMPARE(preise.size(), 2);
        QVERIFY2(preise[0].startsWith("farbe=anthrazit|antrieb=Motor|id="), qPrintable(preise[0]));
        QCOMPARE(preise[1], preise[0]);
    }

    // Definitions whose first line has no name ask nothing and send no option.
    void optionenOhneNamen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        const QString liste = QString::fromUtf8(
            welt.Abfrage("SELECT listencode FROM artikel WHERE artikelnummer = ?", "IS510"));
        QVERIFY(!liste.isEmpty());
        TFensterWache wache(ProjekteEditFormPositionenEigenschaften,
                            [] { ProjekteEditFormPositionenEigenschaften->OKButton->click(); });
        QString werte;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("ZB100");
            setzen(P::Eigenschaften, zeile, liste);
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "2");
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) == 2; });
            werte = zelle(P::EigenschaftenWerte, zeile);
        });
        QCOMPARE(wache.Anzahl(), 0);
        QCOMPARE(werte, QString());
        for (const QString& felder : preisfelder(welt))
            QVERIFY2(felder.startsWith("id="), qPrintable(felder));
    }

    // A combination the server has no price for: its message in the error window, then a
    // box that the change was not taken; the row keeps its quantity and amount, and nothing
    // is asked a second time.
    void ohnePreis() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFehlerfenster fehler;
        QString nettoVorher, mengeVorher, netto, menge;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("RP210");
            setzen(P::EigenschaftenWerte, zeile, "farbe\tgold\r\nantrieb\tGurt\r\n");
            nettoVorher = zelle(P::BetragNetto, zeile);
            mengeVorher = zelle(P::Menge, zeile);
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "4");
            TTestwelt::Warten([&] { return fehler.Texte().size() == 1; });
            netto = zelle(P::BetragNetto, zeile);
            menge = zelle(P::Menge, zeile);
        });
        QCOMPARE(fehler.Texte().size(), 1);
        QVERIFY2(fehler.Texte()[0].contains("Preiswert nicht definiert"),
                 qPrintable(fehler.Texte()[0]));
        QCOMPARE(welt.Anzahl(Pfad::Preis), 1);
        QCOMPARE(netto, nettoVorher);
        QCOMPARE(menge, mengeVorher);
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(Meldungen()[0].contains("Die Änderung wurde nicht übernommen"),
                 qPrintable(Meldungen()[0]));
    }

    // A pricing that fails takes nothing: a quantity or a width typed into RP210, or another
    // colour chosen with Ctrl+K, while every price request fails with HTTP 500, is refused or
    // gets an empty answer, leaves the row with its quantity, sizes, options, text and prices
    // as before, and the total too; one box says that the price of the position could not be
    // fetched and the change was not taken. "Speichern" stores the position as it was.
    void preisFehlt_data() {
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("aktion");
        for (const char* fehler : {"500", "abgelehnt", "leer"}) {
            for (const char* aktion : {"Menge", "Breite", "Konfigurieren"})
                QTest::addRow("%s, %s", aktion, fehler) << QString(fehler) << QString(aktion);
        }
    }
    void preisFehlt() {
        QFETCH(QString, fehler);
        QFETCH(QString, aktion);
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        if (fehler == "500")
            szenario.Hinzufuegen({.Pfad = Pfad::Preis, .Status = 500});
        else
            szenario.Hinzufuegen(
                {.Pfad = Pfad::Preis,
                 .Body = fehler == "leer"
                             ? QByteArray()
                             : DetailAntwort({{"Fehler", "2"}, {"Fehlermeldung", "Gestört."}})});
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        TFehlerfenster fenster;
        auto* dialog = ProjekteEditFormPositionenEigenschaften;
        TFensterWache optionen(dialog, [dialog] {
            dialog->PropertyCombos[0]->setCurrentIndex(
                dialog->PropertyCombos[0]->findText("anthrazit"));
            dialog->OKButton->click();
        });
        const QStringList gespeichert = {"menge", "massx",       "massy", "eigenschaftenwerte",
                                         "text",  "betrag_netto"};
        const auto ablage = [&](int zeile) {
            QStringList werte;
            for (const QString& spalte : gespeichert)
                werte << welt.Gespeichert(Projekt::Schaustueck, spalte).value(zeile - 1);
            return werte;
        };
        QStringList vorher, nachher, abgelegtVorher;
        QString nummer, summeVorher, summe;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile("RP210");
            abgelegtVorher = ablage(zeile);
            nummer = zelle(P::Nummer, zeile);
            const QList<int> spalten = {
                P::Menge, P::MassX,         P::MassY,       P::EigenschaftenWerte,
                P::Text,  P::Einheitspreis, P::Stueckpreis, P::BetragNetto};
            for (int s : spalten)
                vorher << zelle(s, zeile);
            summeVorher = ProjekteEditForm->BetragNettoEdit->text();
            if (aktion == "Menge") {
                TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "3");
            } else if (aktion == "Breite") {
                TEditorwelt::ZelleBearbeiten(P::MassX, zeile, "150");
            } else {
                TStringGrid* grid = ProjekteEditForm->PositionenStringGrid;
                const QRect rechteck = grid->visualRect(grid->model()->index(zeile - 1, P::Menge));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rechteck.center());
                QTest::keyClick(grid, Qt::Key_K, Qt::ControlModifier);
            }
            for (int s : spalten)
                nachher << zelle(s, zeile);
            summe = ProjekteEditForm->BetragNettoEdit->text();
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(optionen.Anzahl(), aktion == "Konfigurieren" ? 1 : 0);
        QCOMPARE(nachher, vorher);
        QCOMPARE(summe, summeVorher);
        QCOMPARE(Meldungen().size(), 1);
        const QString meldung = Meldungen().first();
        QVERIFY2(meldung.startsWith("Der Preis der Position " + nummer), qPrintable(meldung));
        QVERIFY2(meldung.contains(aktion == "Konfigurieren" ? "Die Konfiguration wurde nicht "
                                                              "übernommen"
                                                            : "Die Änderung wurde nicht "
                                                              "übernommen"),
                 qPrintable(meldung));
        if (fehler == "500")
            QVERIFY2(meldung.contains("500"), qPrintable(meldung));
        // The server's own message: in the error window for a pricing, in the box when
        // configuring.
        QCOMPARE(fenster.Texte(), fehler == "abgelehnt" && aktion != "Konfigurieren"
                                      ? QStringList({"Gestört."})
                                      : QStringList());
        if (fehler == "abgelehnt" && aktion == "Konfigurieren")
            QVERIFY2(meldung.endsWith("Gestört."), qPrintable(meldung));
        QCOMPARE(ablage(zeile), abgelegtVorher);
        QCOMPARE(welt.Anzahl(Pfad::PositionenSpeichern), 1);
    }

    // "Speichern" asks for the holder, then sends the head and every position, field by field; a
    // quantity still being typed is taken and priced first. The editor stays open; the back end
    // holds what was sent.
    void speichern() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        bool offen = false;
        QString summe;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            ProjekteEditForm->KomissionEdit->setText("Bau & Söhne");
            ProjekteEditForm->SachbearbeiterEdit->clear();
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile("WS401");
            const QRect r = ProjekteEditForm->PositionenStringGrid->visualRect(
                ProjekteEditForm->PositionenStringGrid->model()->index(zeile - 1, P::Menge));
            QTest::mouseClick(ProjekteEditForm->PositionenStringGrid->viewport(), Qt::LeftButton,
                              {}, r.center());
            QTest::keyClicks(ProjekteEditForm->PositionenStringGrid, "4");
            welt.Markieren();
            QTest::mouseClick(ProjekteEditForm->SpeichernButton, Qt::LeftButton);
            offen = ProjekteEditForm->isVisible();
            summe = ProjekteEditForm->BetragNettoEdit->text();
        });
        QVERIFY(offen);
        // The holder asked first, without taking the lock; then the save as before.
        QCOMPARE(welt.Pfade().mid(0, 5),
                 QStringList({Pfad::Preis, Pfad::Preis, Pfad::ProjektDetail, Pfad::KopfSpeichern,
                              Pfad::PositionenSpeichern}));
        QCOMPARE(TTestwelt::Feldtexte(welt.Anfragen(Pfad::ProjektDetail).first()),
                 QStringList({"id=62", "benutzer=10001"}));
        const TFelder kopf = welt.Felder(Pfad::KopfSpeichern);
        QCOMPARE(namen(kopf),
                 QStringList({"id", "benutzer", "kundenid", "adressid", "dokumentenbezeichnung",
                              "komission", "datum", "lieferart", "kundenanschrift",
                              "adressanschrift", "betragnetto"}));
        QCOMPARE(feld(kopf, "komission"), QString("Bau & Söhne"));
        QCOMPARE(feld(kopf, "datum"), QString("2026-11-27"));
        QCOMPARE(feld(kopf, "betragnetto"), QString(summe).replace(',', '.'));
        QVERIFY(!feld(kopf, "kundenanschrift").contains('\n'));

        const TFelder positionen = welt.Felder(Pfad::PositionenSpeichern);
        QCOMPARE(namen(positionen).mid(0, 2), QStringList({"id", "benutzer"}));
        QCOMPARE(feld(positionen, "posindex19"), QString("19"));
        QCOMPARE(feld(positionen, "typ20"), QString("<fehlt>"));
        QCOMPARE(feld(positionen, "menge" + QString::number(zeile)), QString("4.00"));
        QCOMPARE(feld(positionen, "typ9"), QString("0")); // the text line
        QCOMPARE(feld(positionen, "matchcode9"), QString("<fehlt>"));
        QCOMPARE(feld(positionen, "menge9"), QString("0.00")); // as loaded
        // The fields of one position in their order; empty ones are left out.
        const QStringList reihe = {"typ",
                                   "format",
                                   "posindex",
                                   "textoriginal",
                                   "massartikel",
                                   "eigenschaften",
                                   "artikelid",
                                   "eigenschaftenwerte",
                                   "lagerbuchungen",
                                   "nummer",
                                   "matchcode",
                                   "text",
                                   "menge",
                                   "massx",
                                   "massy",
                                   "betragnetto"};
        for (const QString& j : {QString("2"), QString("6")}) {
            QStringList gesendet, erwartet;
            for (const auto& [name, wert] : positionen) {
                if (name.endsWith(j) && reihe.contains(name.chopped(1)) && !name.endsWith("1" + j))
                    gesendet << name.chopped(1);
            }
            for (const QString& name : reihe) {
                if (gesendet.contains(name))
                    erwartet << name;
            }
            QCOMPARE(gesendet, erwartet);
            for (const char* immer : {"typ", "posindex", "menge", "massx", "massy", "betragnetto",
                                      "artikelid", "nummer", "text"})
                QVERIFY2(gesendet.contains(immer), qPrintable(immer + j));
        }
        QCOMPARE(feld(positionen, "lagerbuchungen6"), QString("LB-2024-17 &amp; 18"));
        QCOMPARE(feld(positionen, "eigenschaftenwerte2"),
                 QString("farbe\tbraun\r\nantrieb\tMotor\r\n"));

        QCOMPARE(welt.Abfrage("SELECT komission FROM projekte WHERE id = ?", "62"),
                 QByteArray("Bau & Söhne"));
        QCOMPARE(welt.Abfrage("SELECT sachbearbeiter FROM projekte WHERE id = ?", "62"),
                 QByteArray());
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, "menge").value(zeile - 1), QString("400"));
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, "lagerbuchungen").value(5),
                 QString("LB-2024-17 & 18"));
        QCOMPARE(welt.Gesamt(Projekt::Schaustueck), summe);
    }

    // "Speichern && Zurück" closes only when both saves were taken; a refusal or an answer
    // that cannot be read is shown, the editor stays open and editable with the user's edits,
    // and after a refused head no position is sent. The same for the question for the
    // holder before the save (the opening's answer is the back end's own): nothing is sent
    // after it. An empty answer, which the answer check passes over in silence, is told in a
    // box of its own, for the question and both saves alike.
    void abgelehnt_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("gezeigt"); // "" = no window
        QTest::addColumn<QString>("box");     // "" = no message box
        QTest::addColumn<QStringList>("pfade");
        const QByteArray nein =
            DetailAntwort({{"Fehler", "1"}, {"Fehlermeldung", "Das Projekt ist abgeschlossen."}});
        const QStringList nurBearbeiter = {Pfad::ProjektDetail};
        const QStringList nurKopf = {Pfad::ProjektDetail, Pfad::KopfSpeichern};
        const QStringList beide = {Pfad::ProjektDetail, Pfad::KopfSpeichern,
                                   Pfad::PositionenSpeichern};
        QTest::newRow("Bearbeiter abgelehnt")
            << Pfad::ProjektDetail << nein << "Das Projekt ist abgeschlossen."
            << "" << nurBearbeiter;
        QTest::newRow("Bearbeiter kein XML")
            << Pfad::ProjektDetail << QByteArray("Fatal error") << "Fatal error"
            << "" << nurBearbeiter;
        QTest::newRow("Bearbeiter leer") << Pfad::ProjektDetail << QByteArray() << ""
                                         << "nicht gespeichert" << nurBearbeiter;
        QTest::newRow("Kopf abgelehnt")
            << Pfad::KopfSpeichern << nein << "Das Projekt ist abgeschlossen."
            << "" << nurKopf;
        QTest::newRow("Kopf kein XML")
            << Pfad::KopfSpeichern << QByteArray("Fatal error") << "Fatal error"
            << "" << nurKopf;
        QTest::newRow("Kopf leer") << Pfad::KopfSpeichern << QByteArray() << ""
                                   << "nicht gespeichert" << nurKopf;
        QTest::newRow("Positionen abgelehnt")
            << Pfad::PositionenSpeichern << nein << "Das Projekt ist abgeschlossen."
            << "" << beide;
        QTest::newRow("Positionen leer") << Pfad::PositionenSpeichern << QByteArray() << ""
                                         << "nicht gespeichert" << beide;
        QTest::newRow("Positionen ohne Fehler")
            << Pfad::PositionenSpeichern << NurKopf("<Fehlermeldung/>") << "XML Fehler : "
            << "" << beide;
    }
    void abgelehnt() {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, gezeigt);
        QFETCH(QString, box);
        QFETCH(QStringList, pfade);
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        if (pfad == Pfad::ProjektDetail)
            szenario.Hinzufuegen({.Pfad = pfad, .Status = 200, .Mal = 1, .Ausfuehren = true});
        szenario.Hinzufuegen({.Pfad = pfad, .Body = antwort});
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        TFehlerfenster fehler;
        bool offen = false;
        QString komission;
        QList<bool> eingaben;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            ProjekteEditForm->KomissionEdit->setText("geändert");
            welt.Markieren();
            ProjekteEditForm->SpeichernZurueckButton->click();
            offen = ProjekteEditForm->isVisible();
            komission = ProjekteEditForm->KomissionEdit->text();
            eingaben = Eingabezustaende();
        });
        QVERIFY(offen);
        QCOMPARE(komission, QString("geändert"));
        QCOMPARE(eingaben, QList<bool>(17, true));
        QCOMPARE(Meldungen().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY2(Meldungen()[0].contains(box), qPrintable(Meldungen()[0]));
        QCOMPARE(welt.Pfade().mid(0, pfade.size()), pfade);
        QCOMPARE(welt.Pfade().value(pfade.size()), Pfad::SperreLoesen); // from "Zurück"
        if (gezeigt.isEmpty()) {
            QCOMPARE(fehler.Texte(), QStringList());
        } else {
            QCOMPARE(fehler.Texte().size(), 1);
            QVERIFY2(fehler.Texte()[0].startsWith(gezeigt), qPrintable(fehler.Texte()[0]));
        }
    }

    // Both saves taken: "Speichern && Zurück" closes, and the closing releases the lock.
    void speichernZurueck() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        bool offen = true;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            welt.Markieren();
            ProjekteEditForm->SpeichernZurueckButton->click();
            offen = ProjekteEditForm->isVisible();
        });
        QVERIFY(!offen);
        QCOMPARE(welt.Pfade(), QStringList({Pfad::ProjektDetail, Pfad::KopfSpeichern,
                                            Pfad::PositionenSpeichern, Pfad::SperreLoesen}));
        QCOMPARE(welt.Sperre(Projekt::Bestellbar), QString());
    }

    // Two workstations of customer 10001: this one, PLATZA, opens the project (and holds it)
    // and edits without saving; the customer's locks are released in the settings. The save,
    // "Speichern && Zurück" and the order from the preview of PLATZA each ask for the holder
    // first, without taking the lock. When PLATZB holds the project now, or has opened and
    // saved it (its commission, a quantity, or both) and closed it again, nothing is sent:
    // the back end keeps what PLATZB saved, a box says why nothing was saved, and the editor
    // (and the preview with it) stays open, read-only, with the edits in view; closing it
    // releases nothing. When nobody changed the project, also after a save of PLATZA's own,
    // the opening's request takes the lock back and the save or the order goes through.
    void sperreVerloren_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("platzB"); // what PLATZB does after the release
        QTest::addColumn<bool>("vorher");    // PLATZA saved once before the release
        for (const char* weg : {"Speichern", "Zurueck", "Bestellen"}) {
            QTest::addRow("%s: B hält es", weg) << QString(weg) << "halten" << false;
            QTest::addRow("%s: B speichert und schließt", weg)
                << QString(weg) << "speichern" << false;
            QTest::addRow("%s: nur freigegeben", weg) << QString(weg) << "" << false;
        }
        QTest::newRow("Speichern: B speichert nur den Kopf") << "Speichern"
                                                             << "kopf" << false;
        QTest::newRow("Speichern: B speichert nur die Positionen") << "Speichern"
                                                                   << "positionen" << false;
        QTest::newRow("Speichern: A hatte gespeichert, nur freigegeben") << "Speichern"
                                                                         << "" << true;
        QTest::newRow("Bestellen: A hatte gespeichert, nur freigegeben") << "Bestellen"
                                                                         << "" << true;
    }
    void sperreVerloren() {
        QFETCH(QString, weg);
        QFETCH(QString, platzB);
        QFETCH(bool, vorher);
        const bool bestellen = weg == "Bestellen";
        const bool geaendert = !platzB.isEmpty() && platzB != "halten";
        const bool abgewiesen = !platzB.isEmpty();
        const int projekt = bestellen ? Projekt::Bestellbar : Projekt::Schaustueck;
        const QString id = QString::number(projekt);
        const QString platzA = "10001@PLATZA";
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        DatenModul->Computername = "PLATZA";
        TFehlerfenster fehler;
        int zeile = 0, freigabe = 0;
        QList<int> vonB;
        QString sperreOffen, sperreDanach, komission, menge, bearbeiter, komissionB;
        QStringList mengenB, detail;
        QList<bool> eingaben;
        bool offen = false, vorschauOffen = false, bestellenAn = true;
        const QString komissionVorher =
            QString::fromUtf8(welt.Abfrage("SELECT komission FROM projekte WHERE id = ?", id));
        TEditorwelt::Oeffnen(projekt, 0, [&] {
            sperreOffen = welt.Sperre(projekt);
            zeile = ersterArtikel();
            const TPlatzB b("Von Platz B", zeile, "9.00");
            ProjekteEditForm->KomissionEdit->setText("Von Platz A");
            setzen(P::Menge, zeile, "7");
            if (vorher)
                ProjekteEditForm->SpeichernButton->click();
            freigabe = TPlatzB::Freigeben(welt);
            vonB = b.Handeln(welt, projekt, platzB);
            komissionB =
                QString::fromUtf8(welt.Abfrage("SELECT komission FROM projekte WHERE id = ?", id));
            mengenB = welt.Gespeichert(projekt, "menge");
            welt.Markieren();
            Dialoge::GezeigtLeeren();
            if (bestellen) {
                vorschauZeigen([&] {
                    Dialoge::NaechsteAntwort(TAntwort::Ja);
                    ProjekteEditFormDruckvorschauFastReport->BestellenButton->click();
                    vorschauOffen = ProjekteEditFormDruckvorschauFastReport->isVisible();
                });
            } else {
                (weg == "Zurueck" ? ProjekteEditForm->SpeichernZurueckButton
                                  : ProjekteEditForm->SpeichernButton)
                    ->click();
                sperreDanach = welt.Sperre(projekt);
            }
            offen = ProjekteEditForm->isVisible();
            bestellenAn = ProjekteEditFormDruckvorschauFastReport->BestellenButton->isEnabled();
            eingaben = Eingabezustaende();
            komission = ProjekteEditForm->KomissionEdit->text();
            menge = zelle(P::Menge, zeile);
            bearbeiter = ProjekteEditForm->BearbeiterEdit->text();
            for (const auto& anfrage : welt.Anfragen(Pfad::ProjektDetail))
                detail << TTestwelt::Feldtexte(anfrage).join('&');
        });
        QCOMPARE(sperreOffen, platzA);
        QVERIFY(zeile > 0);
        QCOMPARE(freigabe, 200);
        QCOMPARE(vonB, QList<int>(vonB.size(), 200));
        QCOMPARE(fehler.Texte(), QStringList());
        // The question takes no lock; only the opening's request, sent again, takes it back.
        const QString frage = "id=" + id + "&benutzer=10001";
        QCOMPARE(detail, abgewiesen ? QStringList({frage})
                                    : QStringList({frage, frage + "&bearbeiter=" + platzA}));
        const QString gespeichertKomission =
            QString::fromUtf8(welt.Abfrage("SELECT komission FROM projekte WHERE id = ?", id));
        const QList<Dialoge::TGezeigt> boxen = Dialoge::Gezeigt();
        const qsizetype frageBox = bestellen ? 1 : 0;
        if (bestellen) {
            QVERIFY(!boxen.isEmpty());
            QCOMPARE(boxen[0].Text, QString("Möchten Sie wirklich kostenpflichtig bestellen ?"));
        }
        if (abgewiesen) {
            const bool kopfB = platzB == "speichern" || platzB == "kopf";
            const bool positionenB = platzB == "speichern" || platzB == "positionen";
            QCOMPARE(komissionB, kopfB ? QString("Von Platz B") : komissionVorher);
            QCOMPARE(mengenB.value(zeile - 1) == "900", positionenB);
            // Nothing sent but the question for the holder (and, when nobody holds the
            // project, for its positions); closing released nothing.
            QCOMPARE(welt.Pfade(), geaendert ? QStringList({Pfad::ProjektDetail, Pfad::Positionen})
                                             : QStringList({Pfad::ProjektDetail}));
            QCOMPARE(gespeichertKomission, komissionB);
            QCOMPARE(welt.Gespeichert(projekt, "menge"), mengenB);
            QCOMPARE(welt.Sperre(projekt), geaendert ? QString() : TPlatzB::Kennung);
            QCOMPARE(istAbgeschlossen(welt, projekt), QString("0"));
            QCOMPARE(boxen.size(), frageBox + 1);
            const QString text = boxen[frageBox].Text;
            QVERIFY2(text.contains("nicht gespeichert"), qPrintable(text));
            QVERIFY2(text.contains(geaendert ? "an einem anderen Arbeitsplatz geändert"
                                             : TPlatzB::Kennung),
                     qPrintable(text));
            QCOMPARE(text.contains("nicht bestellt"), bestellen);
            QVERIFY(offen);
            QCOMPARE(vorschauOffen, bestellen);
            QVERIFY(!bestellenAn);
            QCOMPARE(eingaben, QList<bool>(17, false));
            QCOMPARE(komission, QString("Von Platz A"));
            QCOMPARE(menge, QString("7"));
            QCOMPARE(bearbeiter, geaendert ? QString() : TPlatzB::Kennung);
        } else {
            // The project read and found as this editor left it, the released lock taken
            // back, then everything goes out as always: for the order, the list is reloaded
            // and the closing releases the lock.
            QStringList pfade = {Pfad::ProjektDetail, Pfad::Positionen, Pfad::ProjektDetail,
                                 Pfad::KopfSpeichern, Pfad::PositionenSpeichern};
            if (bestellen)
                pfade << Pfad::Bestellen << Pfad::Projekte;
            if (weg == "Speichern")
                QCOMPARE(sperreDanach, platzA);
            QCOMPARE(welt.Pfade(), pfade << Pfad::SperreLoesen);
            QCOMPARE(gespeichertKomission, QString("Von Platz A"));
            QCOMPARE(welt.Gespeichert(projekt, "menge").value(zeile - 1), QString("700"));
            QCOMPARE(boxen.size(), frageBox);
            QCOMPARE(offen, !bestellen && weg != "Zurueck");
            QCOMPARE(istAbgeschlossen(welt, projekt), bestellen ? "1" : "0");
            QCOMPARE(welt.Sperre(projekt), QString());
            if (offen)
                QCOMPARE(eingaben, QList<bool>(17, true));
        }
    }

    // A stored delivery code the combo box cannot show goes back as it was read.
    void lieferartUnbekannt() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        int index = 0;
        TEditorwelt::Oeffnen(Projekt::Lieferart3, 0, [&] {
            index = ProjekteEditForm->LieferartComboBox->currentIndex();
            welt.Markieren();
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(index, -1);
        QCOMPARE(feld(welt.Felder(Pfad::KopfSpeichern), "lieferart"), QString("3"));
        QCOMPARE(welt.Abfrage("SELECT lieferart FROM projekte WHERE id = ?", "9002"),
                 QByteArray("3"));
    }
};

KT_FENSTER_TEST_MAIN(TestEditorBearbeiten)
#include "test_editorbearbeiten.moc"
