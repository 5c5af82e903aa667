// The multi-entry dialog and the position clipboard in the project editor, against the
// stand-in back end and its demo data: one article in several quantities and sizes, with its
// options asked once; positions copied in one project and pasted into another; both kept by
// save and reopen. The request log shows one price request per inserted position.

#include "Editorwelt.h"
#include "Zeichentasten.h"
#include "welt/Antworten.h"

#include "articles/ArtikelForm.h"
#include "frame/Programmordner.h"
#include "frame/Zahlen.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/ClipBoardForm.h"
#include "projects/Positionen.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"
#include "projects/ProjekteEditFormPositionenMulti.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

using P = TPosition;

const QString Liste = QStringLiteral("/programm/funktionen_xml/artikel/artikel_anzeigen.php");
const QString Detail =
    QStringLiteral("/programm/funktionen_xml/projekte/projekte_positionen_anzeigen_detail.php");
const QString Rp210Werte = QStringLiteral("farbe\tbraun\r\nantrieb\tMotor\r\nbeschriftung\t\r\n");

QString zelle(int spalte, int zeile) {
    return ProjekteEditForm->PositionenStringGrid->Cells(spalte, zeile);
}

QStringList spalte(int s, int von, int bis) {
    QStringList werte;
    for (int z = von; z <= bis; ++z)
        werte << zelle(s, z);
    return werte;
}

// A click on the cell of the dialog's size grid, the text typed, Return.
void masseTippen(int spalte, int zeile, const QString& text) {
    TStringGrid* grid = ProjekteEditFormPositionenMulti->MassStringGrid;
    const QRect rechteck = grid->visualRect(grid->model()->index(zeile - 1, spalte));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rechteck.center());
    QTest::keyClicks(grid, text.left(1));
    for (QLineEdit* feld : grid->findChildren<QLineEdit*>()) {
        if (feld->isVisible()) {
            QTest::keyClicks(feld, text.mid(1));
            QTest::keyClick(feld, Qt::Key_Return);
        }
    }
}

// Lines of quantity, width or length, height.
void zeilenTippen(const QList<QStringList>& zeilen) {
    for (int z = 0; z < zeilen.size(); ++z) {
        for (int s = 0; s < zeilen[z].size(); ++s) {
            if (!zeilen[z][s].isEmpty())
                masseTippen(s, z + 1, zeilen[z][s]);
        }
    }
}

// The dialog, opened with "Multi" at the current row `zeile`; the action runs inside it once.
void multiEingabe(int zeile, const std::function<void()>& aktion) {
    ProjekteEditForm->AktuelleZeile = zeile;
    bool erledigt = false;
    TFensterWache wache(ProjekteEditFormPositionenMulti, [&] {
        if (erledigt)
            return;
        erledigt = true;
        // Keys reach the dialog's fields only once it is the active window.
        if (!QTest::qWaitForWindowActive(ProjekteEditFormPositionenMulti))
            qWarning("Multi-Eingabe nicht aktiv");
        aktion();
        if (ProjekteEditFormPositionenMulti->isVisible())
            ProjekteEditFormPositionenMulti->AbbrechenButton->click();
    });
    ProjekteEditForm->MultiBitBtn->click();
}

// The article window as a picker: records its search edit and chooses the article.
class TWahl {
public:
    explicit TWahl(int artikel)
        : Artikel(artikel)
        , wache(ArtikelForm, [this] {
            suchtext << ArtikelForm->ArtikelSuchEdit->text();
            ArtikelForm->ArticleChosen = Artikel > 0;
            ArtikelForm->ChosenArticleId = Artikel;
            ArtikelForm->Close();
        }) {}
    int Artikel;
    QStringList suchtext;
    TFensterWache wache;
};

// The option dialog: records its presets, then chooses braun and Motor (when offered) and
// leaves with OK or Abbrechnen.
class TOptionen {
public:
    explicit TOptionen(bool ok = true)
        : Ok(ok)
        , wache(ProjekteEditFormPositionenEigenschaften, [this] {
            auto* dialog = ProjekteEditFormPositionenEigenschaften;
            QStringList texte;
            for (int k = 0; k < dialog->Zeilenzahl(); ++k)
                texte << dialog->PropertyCombos[k]->currentText();
            vorgaben << texte.join('|');
            for (int k = 0; k < dialog->Zeilenzahl(); ++k) {
                for (const char* wert : {"braun", "Motor"}) {
                    const int i = dialog->PropertyCombos[k]->findText(wert);
                    if (i >= 0)
                        dialog->PropertyCombos[k]->setCurrentIndex(i);
                }
            }
            (Ok ? dialog->OKButton : dialog->AbbrechenButton)->click();
        }) {}
    int Anzahl() const { return wache.Anzahl(); }
    bool Ok;
    QStringList vorgaben;
    TFensterWache wache;
};

void artikelTippen(const QString& text, Qt::Key taste) {
    QLineEdit* edit = ProjekteEditFormPositionenMulti->ArtikelnummerEdit;
    edit->setFocus();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, taste);
}

} // namespace

class TestEditorMulti : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;
    QString fs120;

    static int artikelId(const TEditorwelt& welt, const QString& nummer) {
        return welt.Abfrage("SELECT id FROM artikel WHERE artikelnummer = ?", nummer).toInt();
    }

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
        // The demo data's IDs are the same in every run; a scenario names them before its
        // back end runs.
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        fs120 = QString::number(artikelId(welt, "FS120"));
    }

    void init() { Dialoge::GezeigtLeeren(); }

    // "FS120" typed and left with Tab: the one match is taken without the article window,
    // the grid shows quantity and length, five lines give five priced positions from the
    // current row on in the order typed; the article number only on the first. Saved and
    // reopened, they are still there.
    void laengen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(0);
        const QList<QStringList> zeilen = {
            {"1", "100"}, {"2", "150"}, {"3", "200"}, {"4", "250,5"}, {"5", "300"}};
        int spalten = 0, vorher = 0, gesamt = 0;
        QString verschoben;
        QStringList mengen, laengen, hoehen, typen, nummern, texte, netto, pos;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Typ).size();
            verschoben = zelle(P::Matchcode, 5);
            welt.Markieren();
            multiEingabe(5, [&] {
                artikelTippen("FS120", Qt::Key_Tab);
                spalten = ProjekteEditFormPositionenMulti->MassStringGrid->ColCount();
                zeilenTippen(zeilen);
                ProjekteEditFormPositionenMulti->OKButton->click();
            });
            gesamt = TEditorwelt::Spalte(P::Typ).size();
            mengen = spalte(P::Menge, 5, 9);
            laengen = spalte(P::MassX, 5, 9);
            hoehen = spalte(P::MassY, 5, 9);
            typen = spalte(P::Typ, 5, 9);
            nummern = spalte(P::Artikelnummer, 5, 9);
            texte = spalte(P::Text, 5, 9);
            netto = spalte(P::BetragNetto, 5, 9);
            pos = spalte(P::Nummer, 5, 9);
            QCOMPARE(zelle(P::Matchcode, 10), verschoben);
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(wahl.wache.Anzahl(), 0);
        QCOMPARE(spalten, 2);
        QCOMPARE(gesamt, vorher + 5);
        QCOMPARE(typen, QStringList(5, "2"));
        QCOMPARE(mengen, QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(laengen, QStringList({"100", "150", "200", "250,5", "300"}));
        QCOMPARE(hoehen, QStringList(5, "100"));
        QCOMPARE(nummern, QStringList({"FS120", "", "", "", ""}));
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(texte[i].startsWith("Führungsschiene"), qPrintable(texte[i]));
            QVERIFY2(netto[i] != "0,00", qPrintable(netto[i]));
            QVERIFY2(!pos[i].isEmpty(), qPrintable(pos[i]));
        }
        // One lookup among blocked articles too, one detail, the first position priced twice.
        QCOMPARE(welt.Anzahl(Liste), 1);
        QCOMPARE(TTestwelt::Feld(welt.Anfragen(Liste).first(), "gesperrteartikel"), QString("1"));
        QCOMPARE(welt.Anzahl(Detail), 1);
        QCOMPARE(welt.Anzahl(Pfad::Preis), 6);
        QStringList gespeichert = welt.Gespeichert(Projekt::Schaustueck, "massx");
        QCOMPARE(gespeichert.mid(4, 5), QStringList({"10000", "15000", "20000", "25050", "30000"}));

        QStringList wieder;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] { wieder = spalte(P::MassX, 5, 9); });
        QCOMPARE(wieder, QStringList({"100,00", "150,00", "200,00", "250,50", "300,00"}));
    }

    // A point typed into a quantity or length of the size grid is the decimal comma, as in the
    // position table: the positions and the back end hold the numbers typed.
    void dezimalpunkt() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(0);
        QStringList gitter, mengen, laengen;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            multiEingabe(1, [&] {
                artikelTippen("FS120", Qt::Key_Tab);
                zeilenTippen({{"2.5", "120.5"}, {"1.25", "100"}, {"2,5", "80.25"}});
                for (int zeile = 1; zeile <= 3; ++zeile) {
                    for (int s = 0; s < 2; ++s)
                        gitter << ProjekteEditFormPositionenMulti->MassStringGrid->Cells(s, zeile);
                }
                ProjekteEditFormPositionenMulti->OKButton->click();
            });
            mengen = spalte(P::Menge, 1, 3);
            laengen = spalte(P::MassX, 1, 3);
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(gitter, QStringList({"2,50", "120,50", "1,25", "100,00", "2,50", "80,25"}));
        QCOMPARE(mengen, QStringList({"2,5", "1,25", "2,5"}));
        QCOMPARE(laengen, QStringList({"120,5", "100", "80,25"}));
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, "menge").mid(0, 3),
                 QStringList({"250", "125", "250"}));
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, "massx").mid(0, 3),
                 QStringList({"12050", "10000", "8025"}));
    }

    // RP210 with options: chosen through Enter and the article window (whose search shows
    // the typed text), the options asked at once; or typed exactly, the options asked by the
    // first position's pricing. Either way the option dialog comes once and every position
    // carries the chosen values.
    void optionen_data() {
        QTest::addColumn<bool>("fenster");
        QTest::newRow("Fenster") << true;
        QTest::newRow("getippt") << false;
    }
    void optionen() {
        QFETCH(bool, fenster);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(artikelId(welt, "RP210"));
        TOptionen optionen;
        QStringList werte, breiten;
        QString edit;
        int spalten = 0, optionenVorOk = -1;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            welt.Markieren();
            multiEingabe(1, [&] {
                artikelTippen(fenster ? "RP2*" : "RP210", fenster ? Qt::Key_Return : Qt::Key_Tab);
                edit = ProjekteEditFormPositionenMulti->ArtikelnummerEdit->text();
                spalten = ProjekteEditFormPositionenMulti->MassStringGrid->ColCount();
                optionenVorOk = optionen.Anzahl();
                zeilenTippen({{"1", "120", "140"}, {"2", "80", "100"}, {"1", "100,5", "99"}});
                ProjekteEditFormPositionenMulti->OKButton->click();
            });
            werte = spalte(P::EigenschaftenWerte, 1, 3);
            breiten = spalte(P::MassX, 1, 3);
        });
        QCOMPARE(wahl.suchtext, fenster ? QStringList{"RP2*"} : QStringList{});
        QCOMPARE(edit, QString("RP210"));
        QCOMPARE(spalten, 3);
        QCOMPARE(optionenVorOk, fenster ? 1 : 0);
        QCOMPARE(optionen.Anzahl(), 1);
        QCOMPARE(werte, QStringList(3, Rp210Werte));
        QCOMPARE(breiten, QStringList({"120", "80", "100,5"}));
        for (const auto& anfrage : welt.Anfragen(Pfad::Preis))
            QVERIFY2(
                TTestwelt::Feldtexte(anfrage).join('|').startsWith("farbe=braun|antrieb=Motor"),
                qPrintable(TTestwelt::Feldtexte(anfrage).join('|')));
        QCOMPARE(welt.Anzahl(Pfad::Preis), 4);
    }

    // "E" opens the options preset with the earlier choice; another article chosen through
    // "..." drops that choice, so its positions never carry the first article's options.
    void anderesArtikel() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(artikelId(welt, "RP210"));
        TOptionen optionen;
        QStringList werte;
        QString typ;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            multiEingabe(1, [&] {
                auto* multi = ProjekteEditFormPositionenMulti;
                multi->ArtikelButton->click();
                optionen.Ok = false;
                multi->KonfigButton->click();
                wahl.Artikel = artikelId(welt, "RK410");
                multi->ArtikelButton->click();
                optionen.Ok = true;
                zeilenTippen({{"1", "100", "100"}, {"2", "100", "100"}});
                multi->OKButton->click();
            });
            werte = spalte(P::EigenschaftenWerte, 1, 2);
            typ = zelle(P::Typ, 1);
        });
        // RP210 asked, then preset with braun and Motor and left with Abbrechnen;
        // RK410 asked without a preset from RP210 and left with Abbrechnen; its first
        // position's pricing asks once more.
        QCOMPARE(optionen.vorgaben,
                 QStringList({"weiß|Gurt|", "braun|Motor|", "weiß|Gurt", "weiß|Gurt"}));
        QCOMPARE(typ, QString("4"));
        QCOMPARE(werte, QStringList(2, "farbe\tweiß\r\nbedienung\tMotor\r\n"));
    }

    // When the action of "E" or "..." ends, also cancelled, the focus is where the user
    // types next: a quantity and Enter go into the grid and do not press the button again;
    // before an article is chosen, a typed article number goes into the number edit.
    void fokusNachKnopf_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("artikel"); // RP210 typed and taken first
        QTest::newRow("E, abgebrochen") << "E" << true;
        QTest::newRow("..., nichts gewählt") << "..." << true;
        QTest::newRow("..., nichts gewählt, noch kein Artikel") << "..." << false;
        QTest::newRow("E, noch kein Artikel") << "E" << false;
    }
    void fokusNachKnopf() {
        QFETCH(QString, knopf);
        QFETCH(bool, artikel);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(0);
        TOptionen optionen(false);
        QString menge, id;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            multiEingabe(1, [&] {
                auto* multi = ProjekteEditFormPositionenMulti;
                if (artikel)
                    artikelTippen("RP210", Qt::Key_Tab);
                QTest::mouseClick(knopf == "E" ? multi->KonfigButton : multi->ArtikelButton,
                                  Qt::LeftButton);
                // Back from the window the button opened, as the window manager does it.
                multi->activateWindow();
                if (!TTestwelt::Warten(
                        [&] {
                            return QApplication::focusWidget() &&
                                   QApplication::focusWidget()->window() == multi;
                        },
                        2000))
                    qWarning("Multi-Eingabe nicht aktiv");
                ZeichenTippen(nullptr, artikel ? "3" : "ZB100");
                QTest::keyClick(QApplication::focusWidget(),
                                artikel ? Qt::Key_Return : Qt::Key_Tab);
                menge = multi->MassStringGrid->Cells(0, 1);
                id = multi->ArticleId;
            });
        });
        QCOMPARE(optionen.Anzahl(), knopf == "E" && artikel ? 1 : 0);
        QCOMPARE(wahl.wache.Anzahl(), knopf == "..." ? 1 : 0);
        QCOMPARE(menge, artikel ? "3,00" : "");
        QCOMPARE(id, QString::number(artikelId(welt, artikel ? "RP210" : "ZB100")));
    }

    // Ctrl+M in the table opens the dialog as "Multi" does; the table is renumbered after it.
    void strgM() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        int gezeigt = 0;
        QString titel;
        TFensterWache wache(ProjekteEditFormPositionenMulti, [&] {
            ++gezeigt;
            titel = ProjekteEditFormPositionenMulti->windowTitle();
            ProjekteEditFormPositionenMulti->AbbrechenButton->click();
        });
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            TStringGrid* grid = ProjekteEditForm->PositionenStringGrid;
            const QRect zelle = grid->visualRect(grid->model()->index(0, P::Menge));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
            QTest::keyClick(grid, Qt::Key_M, Qt::ControlModifier);
        });
        QCOMPARE(gezeigt, 1);
        QCOMPARE(titel, QString("Multi-Eingabe"));
    }

    // Leaving the edit empty looks nothing up and opens no window; the blocked article
    // "RP999" is found by the typed number; OK before any choice and Abbrechen insert nothing.
    void verlassen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("suchen");
        QTest::addColumn<int>("spalten");
        QTest::newRow("leer") << "" << 0 << 3;
        QTest::newRow("nur Leerzeichen") << "   " << 0 << 3;
        QTest::newRow("gesperrt") << "RP999" << 1 << 3;
        QTest::newRow("Stückartikel") << "ZB100" << 1 << 1;
    }
    void verlassen() {
        QFETCH(QString, text);
        QFETCH(int, suchen);
        QFETCH(int, spalten);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(0);
        QString id;
        int spaltenNachher = 0, vorher = 0, nachher = 0;
        bool gitter = true;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Typ).size();
            welt.Markieren();
            multiEingabe(1, [&] {
                artikelTippen(text, Qt::Key_Tab);
                id = ProjekteEditFormPositionenMulti->ArticleId;
                gitter = ProjekteEditFormPositionenMulti->MassStringGrid->Enabled();
                spaltenNachher = ProjekteEditFormPositionenMulti->MassStringGrid->ColCount();
                if (suchen == 0) {
                    ProjekteEditFormPositionenMulti->OKButton->click();
                } else {
                    masseTippen(0, 1, "2");
                    ProjekteEditFormPositionenMulti->AbbrechenButton->click();
                }
            });
            nachher = TEditorwelt::Spalte(P::Typ).size();
        });
        QCOMPARE(wahl.wache.Anzahl(), 0);
        QCOMPARE(welt.Anzahl(Liste), suchen);
        QCOMPARE(gitter, suchen > 0);
        QCOMPARE(id, suchen > 0 ? QString::number(artikelId(welt, text)) : QString("0"));
        if (suchen > 0)
            QCOMPARE(spaltenNachher, spalten);
        QCOMPARE(nachher, vorher);
        QCOMPARE(welt.Anzahl(Pfad::Preis), 0);
    }

    // Three positions copied in the showcase quote (one of them with stock bookings) and
    // pasted into another project: in their order from the current row on, numbered and
    // priced with one request each, without server IDs or stock bookings; kept by save and
    // reopen. The copies stay for a second paste.
    void kopierenEinfuegen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList kopiert;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int rk400 = TEditorwelt::Zeile("RK400");
            QVERIFY(!zelle(P::Lagerbuchungen, rk400).isEmpty());
            ProjekteEditForm->PositionenStringGrid->SetSelection(30, rk400 - 2, 38, rk400);
            kopiert = spalte(P::Matchcode, rk400 - 2, rk400);
            ProjekteEditForm->KopierenButton->click();
        });
        QCOMPARE(kopiert, QStringList({"FS120", "ZB100", "RK400"}));
        QCOMPARE(ClipBoardForm->PositionenStringGrid->RowCount(), 4);
        QVERIFY(!ClipBoardForm->isVisible());

        QStringList codes, ids, lager, nummern, netto, danach;
        QString verschoben;
        int vorher = 0;
        welt.Markieren();
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Typ).size();
            verschoben = zelle(P::Matchcode, 2);
            ProjekteEditForm->AktuelleZeile = 2;
            ProjekteEditForm->EinfuegenButton->click();
            codes = spalte(P::Matchcode, 2, 4);
            ids = spalte(P::ID, 2, 4);
            lager = spalte(P::Lagerbuchungen, 2, 4);
            nummern = spalte(P::Nummer, 1, 5);
            netto = spalte(P::BetragNetto, 2, 4);
            danach = spalte(P::Matchcode, 5, 5);
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(codes, kopiert);
        QCOMPARE(ids, QStringList(3, ""));
        QCOMPARE(lager, QStringList(3, ""));
        QCOMPARE(danach, QStringList{verschoben});
        QCOMPARE(nummern, QStringList({"", "001", "002", "003", "004"}));
        for (const QString& betrag : netto)
            QVERIFY2(betrag != "0,00", qPrintable(betrag));
        QCOMPARE(welt.Anzahl(Pfad::Preis), 3);
        const QStringList gespeichert = welt.Gespeichert(Projekt::Bestellbar, "matchcode");
        QCOMPARE(gespeichert.size(), vorher + 3);
        QCOMPARE(gespeichert.mid(1, 3), kopiert);

        QStringList wieder;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            wieder = spalte(P::Matchcode, 2, 4);
            ProjekteEditForm->AktuelleZeile = 1;
            ProjekteEditForm->EinfuegenButton->click();
            wieder << spalte(P::Matchcode, 1, 3);
        });
        QCOMPARE(wieder, kopiert + kopiert);
    }

    // The paste of MO310, FS120 and ZB100 and a multi-entry of ZB100 in the quantities 1, 2
    // and 3 while the price request of FS120, or of the quantity 2, fails. The paste goes in
    // from its last row upwards, the multi-entry from its first line on. A transfer error
    // (HTTP 500 on every attempt) ends the insert, a refusal only that position's: the
    // position that could not be priced is not inserted, and the box names it with those not
    // tried. What was inserted stands in its order, numbered and totalled; "Speichern"
    // stores it so. The multi-entry dialog is closed by it, so that a second OK cannot insert
    // its lines again.
    void uebertragungsfehler_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QStringList>("eingefuegt"); // article numbers, or quantities (multi)
        QTest::addColumn<QString>("satz");
        QTest::newRow("Einfügen 500")
            << false << false << QStringList({"ZB100"})
            << "Der Preis von FS120 konnte nicht ermittelt werden. Nicht eingefügt: MO310 und "
               "FS120.";
        QTest::newRow("Einfügen abgelehnt")
            << false << true << QStringList({"MO310", "ZB100"})
            << "Nicht eingefügt, weil die Artikeldaten oder der Preis nicht ermittelt werden "
               "konnten: FS120.";
        QTest::newRow("Multi 500")
            << true << false << QStringList({"1"})
            << "Der Preis von ZB100 (Menge 2) konnte nicht ermittelt werden. Nicht eingefügt: "
               "ZB100 (Menge 2) und ZB100 (Menge 3).";
        QTest::newRow("Multi abgelehnt")
            << true << true << QStringList({"1", "3"})
            << "Nicht eingefügt, weil die Artikeldaten oder der Preis nicht ermittelt werden "
               "konnten: ZB100 (Menge 2).";
    }
    void uebertragungsfehler() {
        QFETCH(bool, multi);
        QFETCH(bool, abgelehnt);
        QFETCH(QStringList, eingefuegt);
        QFETCH(QString, satz);
        TEditorwelt welt(zertifikate);
        const TSzenarioRegel regel =
            multi ? PreisFehler(abgelehnt, "anzahl", "2.00") : PreisFehler(abgelehnt, "id", fs120);
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen(regel)), qPrintable(welt.Meldung()));
        TFehlerfenster fenster;
        if (!multi) {
            TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
                TEditorwelt::PositionenZeigen();
                const int zb100 = TEditorwelt::Zeile("ZB100");
                ProjekteEditForm->PositionenStringGrid->SetSelection(30, zb100 - 2, 38, zb100);
                ProjekteEditForm->KopierenButton->click();
            });
        }
        QStringList neu, nummern, alleNummern;
        QString summe, tabelle;
        bool offen = false;
        int vorher = 0;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = static_cast<int>(TEditorwelt::Spalte(P::Typ).size());
            const int n = static_cast<int>(eingefuegt.size());
            if (multi) {
                multiEingabe(2, [&] {
                    artikelTippen("ZB100", Qt::Key_Tab);
                    zeilenTippen({{"1"}, {"2"}, {"3"}});
                    ProjekteEditFormPositionenMulti->OKButton->click();
                    offen = ProjekteEditFormPositionenMulti->isVisible();
                    // A user tries again while the dialog stands open.
                    if (offen)
                        ProjekteEditFormPositionenMulti->OKButton->click();
                });
                neu = spalte(P::Menge, 2, 1 + n);
            } else {
                ProjekteEditForm->AktuelleZeile = 2;
                ProjekteEditForm->EinfuegenButton->click();
                neu = spalte(P::Artikelnummer, 2, 1 + n);
            }
            nummern = spalte(P::Nummer, 2, 1 + n);
            alleNummern = TEditorwelt::Spalte(P::Nummer);
            summe = ProjekteEditForm->BetragNettoEdit->text();
            double netto = 0;
            for (int z = 1; z <= TEditorwelt::Spalte(P::Typ).size(); ++z) {
                if (IstArtikel(*ProjekteEditForm->PositionenStringGrid, z))
                    netto += StrToFloat(zelle(P::BetragNetto, z));
            }
            tabelle = ZahlFormatieren("0.00", RoundValue(netto, -2));
            ProjekteEditForm->SpeichernButton->click();
        });
        QVERIFY(!offen);
        QCOMPARE(neu, eingefuegt);
        QStringList folge;
        for (int i = 1; i <= eingefuegt.size(); ++i)
            folge << QString("%1").arg(i, 3, 10, QChar('0'));
        QCOMPARE(nummern, folge);
        QCOMPARE(alleNummern.size(), vorher + eingefuegt.size());
        QCOMPARE(summe, tabelle);
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(Meldungen()[0].startsWith(satz), qPrintable(Meldungen()[0]));
        QCOMPARE(fenster.Texte(), abgelehnt ? QStringList({"Kein Preis."}) : QStringList());
        const QStringList gespeichert = welt.Gespeichert(Projekt::Bestellbar, "nummer");
        QCOMPARE(gespeichert, alleNummern);
    }

    // A quantity or size below 0 typed into the size grid becomes 1, as in the position
    // table: the grid shows it, the position takes it, and no price comes out below 0.
    void negativ() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TWahl wahl(0);
        QStringList gitter, mengen, breiten, hoehen, preise;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            multiEingabe(1, [&] {
                artikelTippen("RP200", Qt::Key_Tab);
                zeilenTippen({{"3,5", "2,5", "-2"}, {"-3", "-120", "140"}});
                for (int zeile = 1; zeile <= 2; ++zeile) {
                    for (int s = 0; s < 3; ++s)
                        gitter << ProjekteEditFormPositionenMulti->MassStringGrid->Cells(s, zeile);
                }
                ProjekteEditFormPositionenMulti->OKButton->click();
            });
            mengen = spalte(P::Menge, 1, 2);
            breiten = spalte(P::MassX, 1, 2);
            hoehen = spalte(P::MassY, 1, 2);
            for (int zeile = 1; zeile <= 2; ++zeile) {
                for (int s : {P::Einheitspreis, P::Stueckpreis, P::BetragNetto})
                    preise << zelle(s, zeile);
            }
        });
        QCOMPARE(gitter, QStringList({"3,50", "2,50", "1", "1", "1", "140,00"}));
        QCOMPARE(mengen, QStringList({"3,5", "1"}));
        QCOMPARE(breiten, QStringList({"2,5", "1"}));
        QCOMPARE(hoehen, QStringList({"1", "140"}));
        for (const QString& preis : preise)
            QVERIFY2(StrToFloat(preis) >= 0, qPrintable(preis));
    }

    // The detail of the typed article comes back empty or refused: a box says that no
    // article was taken, with the reason; the dialog keeps no article, and OK after sizes
    // were typed inserts nothing and prices nothing.
    void detailUnbrauchbar_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("grund");
        QTest::newRow("leer") << QByteArray() << "Die Antwort des Servers war leer.";
        QTest::newRow("abgelehnt")
            << DetailAntwort({{"Fehler", "1"}, {"Fehlermeldung", "Artikel nicht lieferbar."}})
            << "Artikel nicht lieferbar.";
        QTest::newRow("ohne Preisart") << DetailAntwort({{"Fehler", "0"}, {"ID", "17"}}) << "";
    }
    void detailUnbrauchbar() {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, grund);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen({.Pfad = Detail, .Body = antwort})),
                 qPrintable(welt.Meldung()));
        QString id;
        int vorher = 0, nachher = 0;
        TEditorwelt::Oeffnen(Projekt::Bestellbar, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = static_cast<int>(TEditorwelt::Spalte(P::Typ).size());
            multiEingabe(1, [&] {
                artikelTippen("RP200", Qt::Key_Tab);
                id = ProjekteEditFormPositionenMulti->ArticleId;
                masseTippen(0, 1, "2");
                ProjekteEditFormPositionenMulti->OKButton->click();
            });
            nachher = static_cast<int>(TEditorwelt::Spalte(P::Typ).size());
        });
        QCOMPARE(welt.Anzahl(Detail), 1);
        QCOMPARE(id, QString("0"));
        QCOMPARE(nachher, vorher);
        QCOMPARE(welt.Anzahl(Pfad::Preis), 0);
        const QString satz = "Die Artikeldaten des gewählten Artikels konnten nicht geladen "
                             "werden. Es wurde kein Artikel übernommen.";
        QCOMPARE(Meldungen(), QStringList({grund.isEmpty() ? satz : satz + "\n\n" + grund}));
    }

    // The paste's start: row 0 becomes row 1, a row far below the positions becomes the row
    // after the last one, with the block in its order; before any copy nothing is inserted.
    void einfuegezeile_data() {
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<bool>("kopieren");
        QTest::newRow("Kopfzeile") << 0 << true;
        QTest::newRow("weit darunter") << 600 << true;
        QTest::newRow("nichts kopiert") << 3 << false;
    }
    void einfuegezeile() {
        QFETCH(int, aktuell);
        QFETCH(bool, kopieren);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList oben, unten, alle, vorher;
        int anzahl = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Matchcode);
            anzahl = vorher.size();
            if (kopieren) {
                ProjekteEditForm->PositionenStringGrid->SetSelection(30, 2, 38, 4);
                ProjekteEditForm->KopierenButton->click();
            }
            welt.Markieren();
            ProjekteEditForm->AktuelleZeile = aktuell;
            ProjekteEditForm->EinfuegenButton->click();
            alle = TEditorwelt::Spalte(P::Matchcode);
        });
        if (!kopieren) {
            QCOMPARE(alle, vorher);
            QCOMPARE(welt.Anzahl(Pfad::Preis), 0);
            return;
        }
        const QStringList block = vorher.mid(1, 3);
        QCOMPARE(alle.size(), anzahl + 3);
        QCOMPARE(aktuell == 0 ? alle.mid(0, 3) : alle.mid(anzahl, 3), block);
        QCOMPARE(welt.Anzahl(Pfad::Preis), 3);
    }

    // A block that would take the project beyond 999 positions is refused before anything is
    // inserted, by the multi-entry and by the paste alike.
    void voll_data() {
        QTest::addColumn<bool>("multi");
        QTest::newRow("Multi") << true;
        QTest::newRow("Einfügen") << false;
    }
    void voll() {
        QFETCH(bool, multi);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        int vorher = 0, nachher = 0;
        bool offen = false;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            ProjekteEditForm->PositionenStringGrid->SetSelection(30, 1, 38, 3);
            ProjekteEditForm->KopierenButton->click();
            TStringGrid& grid = *ProjekteEditForm->PositionenStringGrid;
            grid.SetRowCount(Positionstabelle::Zeilen);
            for (int zeile = TEditorwelt::Spalte(P::Typ).size() + 1; zeile <= 997; ++zeile) {
                grid.SetCells(P::Typ, zeile, "0");
                grid.SetCells(P::Text, zeile, "Zeile");
            }
            vorher = TEditorwelt::Spalte(P::Typ).size();
            welt.Markieren();
            if (multi) {
                multiEingabe(1, [&] {
                    artikelTippen("ZB100", Qt::Key_Tab);
                    zeilenTippen({{"1"}, {"2"}, {"3"}});
                    ProjekteEditFormPositionenMulti->OKButton->click();
                    offen = ProjekteEditFormPositionenMulti->isVisible();
                });
            } else {
                ProjekteEditForm->EinfuegenButton->click();
            }
            nachher = TEditorwelt::Spalte(P::Typ).size();
        });
        QCOMPARE(vorher, 997);
        QCOMPARE(nachher, 997);
        QCOMPARE(offen, multi);
        QCOMPARE(welt.Anzahl(Pfad::Preis), 0);
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(Meldungen().first().contains("999"), qPrintable(Meldungen().first()));
    }
};

KT_FENSTER_TEST_MAIN(TestEditorMulti)

#include "test_editormulti.moc"
