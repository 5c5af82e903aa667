// Editing the positions of the showcase quote against the stand-in back end: articles and
// accessories inserted through the article window, an article number typed into the table,
// configuring, text positions, deleting, the shortcuts and keys of the table, and a pasted
// column of quantities; the request log shows what went to the server, and in which order.
#include "Editorwelt.h"
#include "Zeichentasten.h"
#include "welt/Systemeingabe.h"

#include "articles/ArtikelForm.h"
#include "frame/DatenModul3.h"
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
#include "projects/ProjekteEditFormPositionenText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <chrono>
#include <thread>

namespace {

using P = TPosition;

const QString Detail = "/programm/funktionen_xml/projekte/projekte_positionen_anzeigen_detail.php";
const QString Liste = "/programm/funktionen_xml/artikel/artikel_anzeigen.php";
const QString Zubehoer = "/programm/funktionen_xml/artikel/artikel_zubehoer_anzeigen.php";

TStringGrid* tabelle() {
    return ProjekteEditForm->PositionenStringGrid;
}

QString zelle(int spalte, int zeile) {
    return tabelle()->Cells(spalte, zeile);
}

int benutzt() {
    return static_cast<int>(TEditorwelt::Spalte(P::Typ).size());
}

// A click on the cell, as the user selects it.
void waehlen(int spalte, int zeile) {
    TStringGrid* grid = tabelle();
    static_cast<QAbstractItemView*>(grid)->scrollTo(grid->model()->index(zeile - 1, spalte));
    const QRect rechteck = grid->visualRect(grid->model()->index(zeile - 1, spalte));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rechteck.center());
}

// A shortcut as the user presses it: to the table or to its open cell editor.
void strg(int taste) {
    QWidget* ziel = tabelle();
    for (QLineEdit* editor : tabelle()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            ziel = editor;
    }
    QTest::keyClick(ziel, static_cast<Qt::Key>(taste), Qt::ControlModifier);
}

// Typed at the current cell, as the user types without clicking first: the first character
// opens the cell editor; Return commits unless the editor is to stay open.
void tippen(const QString& text, bool bestaetigen = true) {
    QTest::keyClicks(tabelle(), text.left(1));
    for (QLineEdit* editor : tabelle()->findChildren<QLineEdit*>()) {
        if (editor->isVisible()) {
            QTest::keyClicks(editor, text.mid(1));
            if (bestaetigen)
                QTest::keyClick(editor, Qt::Key_Return);
        }
    }
}

// The editor's control with the keyboard focus (the one that gets the keys while the
// editor is the active window).
QWidget* fokus() {
    return ProjekteEditForm->focusWidget();
}

// Typed as the user types, into whatever has the keyboard focus, and Enter.
void tippenImFokus(const QString& text) {
    for (QChar zeichen : text)
        QTest::keyClick(fokus(), zeichen.toLatin1());
    QTest::keyClick(fokus(), Qt::Key_Return);
}

// A click with Shift held: the selection reaches from the current row to this cell.
void bisWaehlen(int spalte, int zeile) {
    TStringGrid* grid = tabelle();
    const QRect rechteck = grid->visualRect(grid->model()->index(zeile - 1, spalte));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, rechteck.center());
}

// The row `von` dragged by its fixed cell onto the row `nach`, whose place it takes.
void ziehen(int von, int nach) {
    TStringGrid* grid = tabelle();
    const auto punkt = [&](int zeile) {
        return grid->visualRect(grid->model()->index(zeile - 1, 0)).center();
    };
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, punkt(von));
    QTest::mouseMove(grid->viewport(), punkt(von) + QPoint(0, 4));
    QTest::mouseMove(grid->viewport(), punkt(nach));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, punkt(nach));
}

// The one highlighted (selected) row of the table; 0 when none or several are.
int hervorgehoben() {
    int gefunden = 0;
    for (int zeile = 1; zeile < tabelle()->RowCount(); ++zeile) {
        if (!tabelle()->IsRowSelected(zeile))
            continue;
        if (gefunden)
            return 0;
        gefunden = zeile;
    }
    return gefunden;
}

// A row as the user tells it: its article code, or the first line of its text; an empty
// row by the row above it.
QString kennung(int zeile) {
    if (zeile < 1)
        return "keine";
    if (zelle(P::Typ, zeile).isEmpty())
        return zeile > 1 && !zelle(P::Typ, zeile - 1).isEmpty() ? "leer nach " + kennung(zeile - 1)
                                                                : "leer";
    if (!zelle(P::Matchcode, zeile).isEmpty())
        return zelle(P::Matchcode, zeile);
    return zelle(P::Text, zeile).section("\r\n", 0, 0);
}

// The used rows in table order, each with the cells that belong to it alone: what the user
// entered and the article's own amount (not the numbering, order index and subtotals, which
// follow the other rows).
QStringList stand() {
    QStringList zeilen;
    for (int zeile = 1; zeile < tabelle()->RowCount(); ++zeile) {
        if (zelle(P::Typ, zeile).isEmpty())
            continue;
        QStringList zellen;
        for (int spalte : {P::Typ, P::ArtikelID, P::Eigenschaften, P::EigenschaftenWerte,
                           P::Matchcode, P::Text, P::Menge, P::MassX, P::MassY})
            zellen << zelle(spalte, zeile);
        if (IstArtikel(*tabelle(), zeile))
            zellen << zelle(P::BetragNetto, zeile);
        zeilen << zellen.join('|');
    }
    return zeilen;
}

// How many used rows stand above the row.
qsizetype davor(int zeile) {
    qsizetype anzahl = 0;
    for (int z = 1; z < zeile; ++z)
        anzahl += zelle(P::Typ, z).isEmpty() ? 0 : 1;
    return anzahl;
}

// The paths of the editing requests (detail, list, accessories, price) in the log's order,
// short: "detail", "liste", "zubehoer", "preis".
QStringList folge(const TTestwelt& welt) {
    QStringList kurz;
    for (const QString& pfad : welt.Pfade()) {
        if (pfad == Detail)
            kurz << "detail";
        else if (pfad == Liste)
            kurz << "liste";
        else if (pfad == Zubehoer)
            kurz << "zubehoer";
        else if (pfad == Pfad::Preis)
            kurz << "preis";
    }
    return kurz;
}

TStringGrid* artikelliste() {
    return ArtikelForm->ArtikelStringGrid;
}

int listenzeile(const QString& code) {
    for (int zeile = 1; zeile < artikelliste()->RowCount(); ++zeile) {
        if (artikelliste()->Cells(4, zeile) == code)
            return zeile;
    }
    return -1;
}

// The codes the article window lists (column 4 of its rows in view).
QStringList gelistet() {
    QStringList codes;
    for (int zeile = 1; zeile < artikelliste()->RowCount(); ++zeile) {
        if (!artikelliste()->Cells(4, zeile).isEmpty())
            codes << artikelliste()->Cells(4, zeile);
    }
    return codes;
}

// Inside the article window: waits for its list to show the articles, selects them with
// Ctrl held and chooses by a double click on the last one.
void artikelWaehlen(const QStringList& codes, const QString& suche = "*") {
    const auto gezeigt = [&] {
        for (const QString& code : codes) {
            if (listenzeile(code) < 0)
                return false;
        }
        return true;
    };
    if (!TTestwelt::Warten(gezeigt, 1000)) {
        // Not on the page the window opened with: the user searches for them.
        ArtikelForm->ArtikelSuchEdit->setText(suche);
        ArtikelForm->SuchenBitBtn->click();
        TTestwelt::Warten(gezeigt, 5000);
    }
    TStringGrid* liste = artikelliste();
    if (listenzeile(codes.last()) < 0) {
        ArtikelForm->Close();
        return;
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const int zeile = listenzeile(codes[i]);
        if (zeile < 0)
            return;
        const QPoint punkt =
            liste->visualRect(liste->model()->index(zeile - liste->FixedRows(), 4)).center();
        const Qt::KeyboardModifiers tasten = i == 0 ? Qt::NoModifier : Qt::ControlModifier;
        if (i + 1 < codes.size())
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, tasten, punkt);
        else
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, tasten, punkt);
    }
}

void optionenBestaetigen() {
    ProjekteEditFormPositionenEigenschaften->OKButton->click();
}

// Inside the multi-entry dialog: ZB100 typed, one line of quantity 2, OK.
void zweiZB100Eingeben() {
    auto* dialog = ProjekteEditFormPositionenMulti;
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("Multi-Eingabe nicht aktiv");
    dialog->ArtikelnummerEdit->setFocus();
    QTest::keyClicks(dialog->ArtikelnummerEdit, "ZB100");
    QTest::keyClick(dialog->ArtikelnummerEdit, Qt::Key_Tab);
    dialog->MassStringGrid->SetCells(0, 1, "2");
    dialog->OKButton->click();
}

} // namespace

class TestPositionenBearbeiten : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;
    QHash<QString, QString> ids;

private slots:
    void initTestCase() {
        QVERIFY(arbeit.isValid());
        zertifikate = arbeit.filePath("zertifikate");
        QVERIFY(TTestwelt::ZertifikateEinrichten(zertifikate));
        // The demo data's IDs are the same in every run; the scenarios name them before a
        // back end runs.
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        for (const char* nummer : {"HS311", "WS401", "MO310"})
            ids[nummer] = QString::fromUtf8(
                welt.Abfrage("SELECT id FROM artikel WHERE artikelnummer = ?", nummer));
    }
    void init() { Dialoge::GezeigtLeeren(); }

    // Ctrl+A: two articles picked in the article window come out at the current row in the
    // order of the list, each with its detail request and two pricings; the row that was
    // current follows them, and the window is left browsing and unfiltered.
    void artikelEinfuegen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        ArtikelForm->UserFilter = " (ID = 1)"; // left behind by an earlier use
        TFensterWache picker(ArtikelForm, [] { artikelWaehlen({"HS311", "HS315"}, "HS3*"); });
        QStringList codes, netto, folgeText;
        int zeile = 0, vorher = 0;
        bool gesperrt = false, mengeFrei = false;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = benutzt();
            zeile = TEditorwelt::Zeile("HS311");
            waehlen(P::Menge, zeile);
            welt.Markieren();
            strg(Qt::Key_A);
            codes = TEditorwelt::Spalte(P::Artikelnummer).mid(zeile - 1, 3);
            netto = TEditorwelt::Spalte(P::BetragNetto).mid(zeile - 1, 3);
            gesperrt = tabelle()->ReadOnly(P::Text, zeile);
            mengeFrei = !tabelle()->ReadOnly(P::Menge, zeile);
            folgeText = folge(welt);
            codes << QString::number(benutzt() - vorher);
        });
        QCOMPARE(picker.Anzahl(), 1);
        QCOMPARE(codes, QStringList({"HS311", "HS315", "HS311", "2"}));
        QCOMPARE(netto.mid(0, 2), QStringList({"39,00", "59,00"}));
        QVERIFY(gesperrt);
        QVERIFY(mengeFrei);
        QCOMPARE(folgeText.mid(folgeText.indexOf("detail")),
                 QStringList({"detail", "preis", "preis", "detail", "preis", "preis"}));
        QCOMPARE(ArtikelForm->PickMode, 0);
        QCOMPARE(ArtikelForm->UserFilter, QString());
        QVERIFY(Meldungen().isEmpty());
    }

    // The inserted rows carry the article numbers in the order of the list; read from the
    // saved project after "Speichern" and a new opening.
    void einfuegenSpeichernWiederoeffnen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache picker(ArtikelForm, [] { artikelWaehlen({"HS311", "HS315"}, "HS3*"); });
        QStringList nachher, wieder;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            waehlen(P::Menge, TEditorwelt::Zeile("HS311"));
            strg(Qt::Key_A);
            nachher = TEditorwelt::Spalte(P::Artikelnummer);
            ProjekteEditForm->SpeichernButton->click();
        });
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0,
                             [&] { wieder = TEditorwelt::Spalte(P::Artikelnummer); });
        const qsizetype i = nachher.indexOf("HS315") - 1;
        QVERIFY(i > 0);
        QCOMPARE(nachher.mid(i, 3), QStringList({"HS311", "HS315", "HS311"}));
        QCOMPARE(wieder, nachher);
    }

    // Each insert at the current row leaves the inserted position's cell current: the
    // quantity of the new article, the text line, the first row of a multi-entry or pasted
    // block, in the column that was current. AktuelleZeile, AktuelleSpalte and the table's
    // current cell agree, so a quantity typed next lands in the inserted position (a text
    // line keeps its quantity cell read-only) and no other row changes.
    void eingefuegtIstAktuell_data() {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<QString>("menge"); // of the inserted position, after typing 5
        QTest::newRow("Strg+A") << "artikel"
                                << "5,00";
        QTest::newRow("Strg+T") << "text"
                                << "";
        QTest::newRow("Multi") << "multi"
                               << "5,00";
        QTest::newRow("Einfügen") << "einfuegen"
                                  << "5,00";
    }
    void eingefuegtIstAktuell() {
        QFETCH(QString, wie);
        QFETCH(QString, menge);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache picker(ArtikelForm, [] { artikelWaehlen({"HS315"}, "HS3*"); });
        TFensterWache text(ProjekteEditFormPositionenText, [] {
            ProjekteEditFormPositionenText->ZellentextMemo->setPlainText("Hinweis");
            ProjekteEditFormPositionenText->OKButton->click();
        });
        TFensterWache multi(ProjekteEditFormPositionenMulti, zweiZB100Eingeben);
        QStringList mengen, netto, nachher, nettoNachher, typen;
        QList<QPoint> stellen;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            if (wie == "einfuegen") {
                const int zb = TEditorwelt::Zeile("ZB100");
                tabelle()->SetSelection(P::Nummer, zb, P::BetragNetto, zb);
                ProjekteEditForm->KopierenButton->click();
            }
            zeile = TEditorwelt::Zeile("HS311");
            waehlen(P::Menge, zeile);
            mengen = TEditorwelt::Spalte(P::Menge);
            netto = TEditorwelt::Spalte(P::BetragNetto);
            if (wie == "artikel")
                strg(Qt::Key_A);
            else if (wie == "text")
                strg(Qt::Key_T);
            else if (wie == "multi")
                ProjekteEditForm->MultiBitBtn->click();
            else
                ProjekteEditForm->EinfuegenButton->click();
            stellen << QPoint(ProjekteEditForm->AktuelleSpalte, ProjekteEditForm->AktuelleZeile)
                    << QPoint(tabelle()->Col(), tabelle()->Row());
            tippen("5");
            TTestwelt::Warten([&] { return zelle(P::Menge, zeile) == menge; }, 5000);
            nachher = TEditorwelt::Spalte(P::Menge);
            nettoNachher = TEditorwelt::Spalte(P::BetragNetto);
            typen = TEditorwelt::Spalte(P::Typ);
        });
        QCOMPARE(picker.Anzahl(), wie == "artikel" ? 1 : 0);
        QCOMPARE(text.Anzahl(), wie == "text" ? 1 : 0);
        QCOMPARE(multi.Anzahl(), wie == "multi" ? 1 : 0);
        QCOMPARE(stellen, QList<QPoint>(2, QPoint(P::Menge, zeile)));
        QCOMPARE(nachher.size(), mengen.size() + 1);
        QCOMPARE(nachher.takeAt(zeile - 1), menge);
        QCOMPARE(nachher, mengen);
        nettoNachher.removeAt(zeile - 1);
        typen.removeAt(zeile - 1);
        // The subtotals take the inserted position in; every other amount stays.
        for (qsizetype i = typen.size() - 1; i >= 0; --i)
            if (typen[i] == "12" || typen[i] == "13") {
                nettoNachher.removeAt(i);
                netto.removeAt(i);
            }
        QCOMPARE(nettoNachher, netto);
    }

    // After rows are deleted, tidied up or dragged, the highlighted row is the table's current
    // row and the one AktuelleZeile names, in the column AktuelleSpalte names: a deleted row's
    // place goes to the row after it (at most the row after the last position), a row that
    // stays keeps the highlight wherever it moves. A typed number, Ctrl+K, Ctrl+B and Ctrl+T
    // then each act on the highlighted row, and no other row changes.
    void stelleNachZeilenaenderung_data() {
        QTest::addColumn<QString>("folge");
        QTest::addColumn<int>("spalte");      // the column clicked first
        QTest::addColumn<QString>("hervor");  // the highlighted row afterwards
        QTest::addColumn<QString>("getippt"); // its cell after "3" typed
        const QString text = "Alle Panzer mit Endleiste & Anschlagstopfen,";
        QTest::newRow("Strg+D an der aktuellen Zeile") << "WS401" << P::Menge << "RK410"
                                                       << "3,00";
        QTest::newRow("Strg+D an der aktuellen Zeile, Höhe") << "WS401" << P::MassY << "RK410"
                                                             << "3,00";
        QTest::newRow("Strg+D auf einen Bereich über der aktuellen Zeile")
            << "RP200 bis WS401" << P::Menge << "RK410"
            << "3,00";
        QTest::newRow("Strg+D auf einen Bereich unter der aktuellen Zeile")
            << "WS401 bis RP200" << P::Menge << "RK410"
            << "3,00";
        QTest::newRow("Strg+D über einer Textzeile") << "AL1002" << P::Menge << text << "0,00";
        QTest::newRow("Strg+D auf eine neue Textzeile über einer Zwischensumme, Höhe")
            << "Text vor Zwischensumme" << P::MassY << "Zwischensumme Obergeschoss"
            << "0,00";
        QTest::newRow("Strg+D auf die letzten Positionen: die Zeile danach")
            << "die letzten zwei" << P::Menge << "leer nach MT100"
            << "3,00";
        QTest::newRow("Leerzeilen über der aktuellen Zeile aufgeräumt")
            << "Leerzeilen darüber" << P::Menge << "RK410"
            << "3,00";
        QTest::newRow("eine Zeile nach unten über die aktuelle gezogen")
            << "RP210 unter RK400" << P::Menge << "RK400"
            << "3,00";
        QTest::newRow("eine Zeile nach oben über die aktuelle gezogen")
            << "HS311 über RP210" << P::Menge << "RP210"
            << "3,00";
        QTest::newRow("die aktuelle Zeile gezogen") << "RK410 nach oben" << P::Menge << "RK410"
                                                    << "3,00";
    }
    void stelleNachZeilenaenderung() {
        QFETCH(QString, folge);
        QFETCH(int, spalte);
        QFETCH(QString, hervor);
        QFETCH(QString, getippt);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* optionen = ProjekteEditFormPositionenEigenschaften;
        TFensterWache optionenfenster(optionen, [&] {
            QComboBox* farbe = optionen->PropertyCombos[0];
            farbe->setCurrentIndex(farbe->findText("anthrazit"));
            optionen->OKButton->click();
        });
        bool neuerText = false;
        auto* textdialog = ProjekteEditFormPositionenText;
        TFensterWache textfenster(textdialog, [&] {
            if (neuerText)
                textdialog->ZellentextMemo->setPlainText("Hinweis");
            else
                textdialog->ZellentextMemo->appendPlainText("neu");
            textdialog->OKButton->click();
        });
        // Per step: the highlighted row, and where the table's current cell and AktuelleZeile
        // and AktuelleSpalte stand when they differ from it.
        const auto stelle = [](const QString& schritt) {
            const int zeile = hervorgehoben();
            QString befund = schritt + ": " + kennung(zeile);
            const TStringGrid* grid = tabelle();
            const QPoint tabellenStelle(grid->Col(), grid->Row());
            const QPoint aktuelle(ProjekteEditForm->AktuelleSpalte,
                                  ProjekteEditForm->AktuelleZeile);
            if (tabellenStelle != QPoint(grid->Col(), zeile) || aktuelle != tabellenStelle)
                befund += QString(" (Tabelle %1/%2, AktuelleZeile %3/%4, hervorgehoben %5)")
                              .arg(tabellenStelle.y())
                              .arg(tabellenStelle.x())
                              .arg(aktuelle.y())
                              .arg(aktuelle.x())
                              .arg(zeile);
            return befund;
        };
        // The rows other than the highlighted one as they were; `eingefuegt`: one row more, at
        // the highlighted place.
        const auto andereGleich = [](const QStringList& vorher, qsizetype ort, bool eingefuegt) {
            QStringList nachher = stand();
            if (eingefuegt && ort < nachher.size())
                nachher.removeAt(ort);
            if (nachher.size() != vorher.size())
                return false;
            for (qsizetype i = 0; i < vorher.size(); ++i) {
                if (i != ort && nachher[i] != vorher[i])
                    return false;
            }
            return true;
        };
        QStringList befunde;
        QString zelleGetippt;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const auto zeile = [](const QString& code) { return TEditorwelt::Zeile(code); };
            if (folge == "WS401" || folge == "AL1002") {
                waehlen(spalte, zeile(folge));
                strg(Qt::Key_D);
            } else if (folge == "RP200 bis WS401" || folge == "WS401 bis RP200") {
                const QStringList enden = folge.split(" bis ");
                waehlen(spalte, zeile(enden[0]));
                bisWaehlen(spalte, zeile(enden[1]));
                strg(Qt::Key_D);
            } else if (folge == "Text vor Zwischensumme") {
                // The text line inserted above the subtotal and deleted again.
                neuerText = true;
                waehlen(spalte, zeile("RK410") + 1);
                strg(Qt::Key_T);
                neuerText = false;
                strg(Qt::Key_D);
            } else if (folge == "die letzten zwei") {
                waehlen(spalte, benutzt() - 1);
                bisWaehlen(spalte, benutzt());
                strg(Qt::Key_D);
            } else if (folge == "Leerzeilen darüber") {
                // Rows emptied above the current one; the next recalculation removes them.
                waehlen(spalte, zeile("RK410"));
                tabelle()->ZeilenLeeren(zeile("RP200"), 2);
            } else if (folge == "RP210 unter RK400") {
                waehlen(spalte, zeile("RK400"));
                ziehen(zeile("RP210"), zeile("RK400"));
            } else if (folge == "HS311 über RP210") {
                waehlen(spalte, zeile("RP210"));
                ziehen(zeile("HS311"), zeile("RP210"));
            } else if (folge == "RK410 nach oben") {
                waehlen(spalte, zeile("RK410"));
                ziehen(zeile("RK410"), zeile("RP200"));
            }
            befunde << stelle("danach");

            // Before each step: the rows, and the place of the highlighted one among them.
            QStringList vorher;
            qsizetype ort = 0;
            const auto merken = [&] {
                vorher = stand();
                ort = davor(hervorgehoben());
            };
            const auto andere = [&](bool eingefuegt) {
                return andereGleich(vorher, ort, eingefuegt) ? "" : " +andere";
            };
            merken();
            tippen("3");
            TTestwelt::Warten([&] { return zelle(spalte, hervorgehoben()) == getippt; }, 5000);
            zelleGetippt = zelle(spalte, hervorgehoben());
            befunde << stelle("getippt") + andere(false);

            merken();
            const int optionenVorher = optionenfenster.Anzahl();
            strg(Qt::Key_K);
            const bool konfiguriert =
                zelle(P::EigenschaftenWerte, hervorgehoben()).contains("anthrazit");
            befunde << stelle("Strg+K") +
                           QString(" %1").arg(optionenfenster.Anzahl() - optionenVorher) +
                           (konfiguriert ? " anthrazit" : "") + andere(false);

            merken();
            const int textVorher = textfenster.Anzahl();
            strg(Qt::Key_B);
            const bool bearbeitet = zelle(P::Text, hervorgehoben()).endsWith("\r\nneu");
            befunde << stelle("Strg+B") + QString(" %1").arg(textfenster.Anzahl() - textVorher) +
                           (bearbeitet ? " neu" : "") + andere(false);

            merken();
            neuerText = true;
            strg(Qt::Key_T);
            befunde << stelle("Strg+T") + ", darunter " + kennung(hervorgehoben() + 1) +
                           andere(true);
        });
        const bool konfigurierbar = hervor == "RK410" || hervor == "RP210";
        const bool textzeile = hervor.startsWith("Alle Panzer");
        // The text line goes in at the highlighted row, which follows it.
        const QString darunter = hervor.startsWith("leer") ? "leer nach Hinweis" : hervor;
        QCOMPARE(befunde, QStringList({
                              "danach: " + hervor,
                              "getippt: " + hervor,
                              "Strg+K: " + hervor + (konfigurierbar ? " 1 anthrazit" : " 0"),
                              "Strg+B: " + hervor + (textzeile ? " 1 neu" : " 0"),
                              "Strg+T: Hinweis, darunter " + darunter,
                          }));
        QCOMPARE(zelleGetippt, getippt);
    }

    // Right after an opening, also one that follows a project whose current row lies beyond
    // the new table (an empty row low down in the showcase quote, then a project of three
    // rows), the first row is the table's current row, alone highlighted, and the one
    // AktuelleZeile names, in the column AktuelleSpalte names. Each command acts on it, the
    // heading "Fenster Erdgeschoss", and "Speichern" stores just that.
    void stelleNachOeffnen_data() {
        QTest::addColumn<bool>("davor"); // the showcase quote was open before
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("wirkung"); // on the stored rows: the first gone, one more
                                              // above it, or none
        for (const bool davor : {false, true}) {
            const char* wie = davor ? "nach einem längeren Projekt" : "beim ersten Öffnen";
            QTest::addRow("%s: Löschen", wie) << davor << "Löschen"
                                              << "weg";
            QTest::addRow("%s: 4 getippt", wie) << davor << "4"
                                                << "keine";
            QTest::addRow("%s: Strg+T", wie) << davor << "Strg+T"
                                             << "Hinweis";
            QTest::addRow("%s: Strg+K", wie) << davor << "Strg+K"
                                             << "keine";
            QTest::addRow("%s: Strg+B", wie) << davor << "Strg+B"
                                             << "keine";
            QTest::addRow("%s: Kopieren, Einfügen", wie) << davor << "Kopieren"
                                                         << "Kopie";
        }
    }
    void stelleNachOeffnen() {
        QFETCH(bool, davor);
        QFETCH(QString, befehl);
        QFETCH(QString, wirkung);
        constexpr int projekt = 5; // "Fenster Erdgeschoss", AL1003, ZS410
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache text(ProjekteEditFormPositionenText, [] {
            ProjekteEditFormPositionenText->ZellentextMemo->setPlainText("Hinweis");
            ProjekteEditFormPositionenText->OKButton->click();
        });
        TFensterWache optionen(ProjekteEditFormPositionenEigenschaften, optionenBestaetigen);
        const QString zeilen = "typ || '|' || matchcode || '|' || text || '|' || menge";
        const QStringList vorher = welt.Gespeichert(projekt, zeilen);
        QCOMPARE(vorher.size(), 3);
        if (davor) {
            TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [] {
                TEditorwelt::PositionenZeigen();
                waehlen(P::Menge, 40);
            });
        }
        QList<int> stelle;
        TEditorwelt::Oeffnen(projekt, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const TStringGrid* grid = tabelle();
            stelle << hervorgehoben() << grid->Row() << ProjekteEditForm->AktuelleZeile
                   << ProjekteEditForm->AktuelleSpalte - grid->Col();
            if (befehl == "Löschen") {
                ProjekteEditForm->LoeschenBitBtn->click();
            } else if (befehl == "4") {
                tabelle()->setFocus();
                tippenImFokus("4");
            } else if (befehl == "Kopieren") {
                ProjekteEditForm->KopierenButton->click();
                ProjekteEditForm->EinfuegenButton->click();
            } else {
                tabelle()->setFocus();
                strg(befehl == "Strg+T" ? Qt::Key_T : befehl == "Strg+K" ? Qt::Key_K : Qt::Key_B);
            }
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(stelle, QList<int>({1, 1, 1, 0}));
        QStringList erwartet = vorher;
        if (wirkung == "weg")
            erwartet.removeFirst();
        else if (wirkung == "Kopie")
            erwartet.prepend(vorher.first());
        QStringList gespeichert = welt.Gespeichert(projekt, zeilen);
        if (wirkung == "Hinweis") {
            QVERIFY(!gespeichert.isEmpty());
            QVERIFY2(gespeichert.first().startsWith("0||Hinweis|"),
                     qPrintable(gespeichert.first()));
            gespeichert.removeFirst();
        }
        QCOMPARE(gespeichert, erwartet);
        QCOMPARE(text.Anzahl(), befehl == "Strg+T" ? 1 : 0);
        QCOMPARE(optionen.Anzahl(), 0);
        QVERIFY(Meldungen().isEmpty());
    }

    // A click on a position button leaves the keyboard focus with the table, whatever the
    // action did: a quantity typed next and Enter go into the highlighted cell, and Enter does
    // not press the button again.
    void knopfGibtFokusZurueck_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("zeile"); // the position whose quantity is clicked first
        QTest::addColumn<QString>("menge"); // the highlighted row's quantity afterwards
        const QString text = "Alle Panzer mit Endleiste & Anschlagstopfen,";
        QTest::newRow("Artikel, ohne Wahl") << "ArtikelBitBtn"
                                            << "HS311"
                                            << "3,00";
        QTest::newRow("Text") << "TextBitBtn"
                              << "HS311"
                              << "";
        QTest::newRow("Multi") << "MultiBitBtn"
                               << "HS311"
                               << "3,00";
        QTest::newRow("Löschen") << "LoeschenBitBtn"
                                 << "WS401"
                                 << "3,00";
        QTest::newRow("Text bearbeiten") << "BearbeitenBitBtn" << text << "0,00";
        QTest::newRow("Konfigurieren") << "KonfigBitBtn"
                                       << "RK410"
                                       << "3,00";
        QTest::newRow("Kompatible Artikel, ohne Wahl") << "KompatibelBitBtn"
                                                       << "MO310"
                                                       << "3,00";
        QTest::newRow("Kopieren") << "KopierenButton"
                                  << "ZB100"
                                  << "3,00";
        QTest::newRow("Einfügen") << "EinfuegenButton"
                                  << "ZB100"
                                  << "3,00";
    }
    void knopfGibtFokusZurueck() {
        QFETCH(QString, knopf);
        QFETCH(QString, zeile);
        QFETCH(QString, menge);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache picker(ArtikelForm, [] { ArtikelForm->Close(); });
        TFensterWache text(ProjekteEditFormPositionenText, [] {
            ProjekteEditFormPositionenText->ZellentextMemo->appendPlainText("neu");
            ProjekteEditFormPositionenText->OKButton->click();
        });
        TFensterWache multi(ProjekteEditFormPositionenMulti, zweiZB100Eingeben);
        auto* optionen = ProjekteEditFormPositionenEigenschaften;
        TFensterWache optionenfenster(optionen, [&] {
            QComboBox* farbe = optionen->PropertyCombos[0];
            farbe->setCurrentIndex(farbe->findText("anthrazit"));
            optionen->OKButton->click();
        });
        const auto fenster = [&] {
            return picker.Anzahl() + text.Anzahl() + multi.Anzahl() + optionenfenster.Anzahl();
        };
        bool imFokus = false, andereGleich = false;
        int gezeigt = 0, gezeigtDanach = 0;
        QString getippt;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            if (knopf == "EinfuegenButton") {
                const int zb = TEditorwelt::Zeile("ZB100");
                tabelle()->SetSelection(P::Nummer, zb, P::BetragNetto, zb);
                ProjekteEditForm->KopierenButtonClick();
            }
            int ort = TEditorwelt::Zeile(zeile);
            for (int z = 1; ort == 0 && z <= benutzt(); ++z) {
                if (zelle(P::Text, z).startsWith(zeile))
                    ort = z;
            }
            waehlen(P::Menge, ort);
            auto* button = ProjekteEditForm->findChild<QPushButton*>(knopf);
            QTest::mouseClick(button, Qt::LeftButton);
            gezeigt = fenster();
            imFokus = fokus() == tabelle();
            const QStringList vorher = stand();
            const int hier = hervorgehoben();
            const qsizetype platz = davor(hier);
            tippenImFokus("3");
            TTestwelt::Warten([&] { return zelle(P::Menge, hier) == menge; }, 5000);
            getippt = zelle(P::Menge, hier);
            gezeigtDanach = fenster();
            QStringList nachher = stand();
            andereGleich = nachher.size() == vorher.size();
            for (qsizetype i = 0; andereGleich && i < vorher.size(); ++i)
                andereGleich = i == platz || nachher[i] == vorher[i];
        });
        QCOMPARE(getippt, menge);
        QCOMPARE(gezeigtDanach, gezeigt);
        QVERIFY(andereGleich);
        QVERIFY(imFokus);
        QVERIFY(Meldungen().isEmpty());
    }

    // A click on a position button while a typed quantity is being priced (the price answer
    // slow) waits until the pricing has ended and then acts on the priced row: "Kopieren"
    // holds the row with its new quantity and amount.
    void knopfWaehrendPreisanfrage() {
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        szenario.Hinzufuegen({.Pfad = Pfad::Preis, .Verzoegerung = 1500});
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        QString alt;
        QStringList gepreist, abgelegt;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("MO310");
            alt = zelle(P::BetragNetto, zeile);
            const TSystemeingabe kopieren(ProjekteEditForm->KopierenButton,
                                          ProjekteEditForm->KopierenButton->rect().center());
            waehlen(P::Menge, zeile);
            welt.Markieren();
            tippen("3");
            std::jthread nebenher([&kopieren] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                kopieren.Klick();
            });
            const TStringGrid* ablage = ClipBoardForm->PositionenStringGrid;
            QTRY_COMPARE_WITH_TIMEOUT(ablage->Cells(P::Matchcode, 1), QString("MO310"), 10000);
            nebenher.join();
            QTest::qWait(100);
            for (int spalte : {P::Matchcode, P::Menge, P::BetragNetto}) {
                gepreist << zelle(spalte, zeile);
                abgelegt << ablage->Cells(spalte, 1);
            }
            abgelegt << QString::number(ablage->RowCount());
        });
        QVERIFY(welt.Anzahl(Pfad::Preis) > 0);
        QCOMPARE(gepreist.value(1), QString("3,00"));
        QVERIFY(gepreist.value(2) != alt);
        QCOMPARE(abgelegt, gepreist << "2");
        QVERIFY(Meldungen().isEmpty());
    }

    // "Kompatible Artikel" on MO310: the article window lists only its accessories, and the
    // picked ones come out directly below it in the list's order, with their order numbers;
    // the current row stays on MO310 and the window shows everything again afterwards.
    void zubehoerEinfuegen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString filter;
        QStringList angeboten;
        TFensterWache picker(ArtikelForm, [&] {
            filter = ArtikelForm->UserFilter;
            artikelWaehlen({"HS311", "WS401"});
            angeboten = gelistet();
        });
        QStringList codes, bestell, felder;
        int zeile = 0, aktuell = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile("MO310");
            waehlen(P::Menge, zeile);
            welt.Markieren();
            ProjekteEditForm->KompatibelBitBtn->click();
            codes = TEditorwelt::Spalte(P::Matchcode).mid(zeile - 1, 3);
            bestell = TEditorwelt::Spalte(P::Artikelnummer).mid(zeile - 1, 3);
            bestell << zelle(P::Bestellnummer, zeile + 1);
            aktuell = ProjekteEditForm->AktuelleZeile;
            felder = TTestwelt::Feldtexte(welt.Anfragen(Zubehoer).value(0));
        });
        QCOMPARE(picker.Anzahl(), 1);
        QVERIFY2(filter.startsWith(" (ID = ") && filter.contains(" OR ID = "), qPrintable(filter));
        QCOMPARE(angeboten, QStringList({"HS311", "WS401"}));
        QCOMPARE(bestell.mid(0, 3), QStringList({"MO310", "HS311", "WS401"}));
        QVERIFY(!bestell[3].isEmpty());
        QCOMPARE(aktuell, zeile);
        QCOMPARE(felder.value(1), "bearbeiter=" + TEditorwelt::Kennung());
        QVERIFY(felder.value(0).startsWith("id="));
        QCOMPARE(ArtikelForm->PickMode, 0);
        QCOMPARE(ArtikelForm->UserFilter, QString());
    }

    // Accessories HS311 and WS401 picked for MO310 while the price request of one of them
    // fails: the article window's rows go in from the last upwards, so WS401 is tried
    // first. A transfer error (HTTP 500 on every attempt) ends the insert, a refusal only
    // that article's: the article that could not be priced is not inserted, and the box names
    // it. Every article position is numbered in order, and "Speichern" stores no position
    // without a number.
    void zubehoerFehlt_data() {
        QTest::addColumn<QString>("fehlt");
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QStringList>("darunter"); // the rows below MO310 afterwards
        QTest::addColumn<QString>("satz");
        QTest::newRow("HS311 500") << "HS311" << false << QStringList({"WS401"})
                                   << "Der Preis von HS311 konnte nicht ermittelt werden. "
                                      "Nicht eingefügt: HS311.";
        QTest::newRow("WS401 500") << "WS401" << false << QStringList()
                                   << "Der Preis von WS401 konnte nicht ermittelt werden. "
                                      "Nicht eingefügt: HS311 und WS401.";
        QTest::newRow("WS401 abgelehnt")
            << "WS401" << true << QStringList({"HS311"})
            << "Nicht eingefügt, weil die Artikeldaten oder der Preis nicht ermittelt werden "
               "konnten: WS401.";
    }
    void zubehoerFehlt() {
        QFETCH(QString, fehlt);
        QFETCH(bool, abgelehnt);
        QFETCH(QStringList, darunter);
        QFETCH(QString, satz);
        TEditorwelt welt(zertifikate);
        const QString id = ids.value(fehlt);
        QVERIFY(!id.isEmpty());
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen(PreisFehler(abgelehnt, "id", id))),
                 qPrintable(welt.Meldung()));
        TFehlerfenster fenster;
        TFensterWache picker(ArtikelForm, [&] { artikelWaehlen({"HS311", "WS401"}); });
        QStringList codes, nummern, folgen;
        int mo310 = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            mo310 = TEditorwelt::Zeile("MO310");
            const QStringList vorher = TEditorwelt::Spalte(P::Artikelnummer);
            waehlen(P::Menge, mo310);
            ProjekteEditForm->KompatibelBitBtn->click();
            const QStringList alle = TEditorwelt::Spalte(P::Artikelnummer);
            codes = alle.mid(mo310, alle.size() - vorher.size());
            for (int zeile = 1; zeile <= benutzt(); ++zeile) {
                if (IstArtikel(*tabelle(), zeile))
                    nummern << zelle(P::Nummer, zeile);
            }
            ProjekteEditForm->SpeichernButton->click();
        });
        QCOMPARE(picker.Anzahl(), 1);
        QCOMPARE(codes, darunter);
        for (int i = 0; i < nummern.size(); ++i)
            QCOMPARE(nummern[i], QString("%1").arg(i + 1, 3, 10, QChar('0')));
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(Meldungen()[0].startsWith(satz), qPrintable(Meldungen()[0]));
        QCOMPARE(fenster.Texte(), abgelehnt ? QStringList({"Kein Preis."}) : QStringList());
        const QStringList typen = welt.Gespeichert(Projekt::Schaustueck, "typ");
        const QStringList gespeichert = welt.Gespeichert(Projekt::Schaustueck, "nummer");
        QCOMPARE(gespeichert.size(), typen.size());
        for (int i = 0; i < typen.size(); ++i) {
            if (QStringList({"1", "2", "3", "4"}).contains(typen[i]))
                QVERIFY2(!gespeichert[i].isEmpty(), qPrintable(QString::number(i)));
        }
    }

    // On a text line, an empty row or an article without accessories nothing is asked and
    // no window opens.
    void zubehoerKeins_data() {
        QTest::addColumn<QString>("wo");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("Textzeile") << "text" << 0;
        QTest::newRow("leere Zeile") << "leer" << 0;
        QTest::newRow("ohne Zubehör") << "ZB100" << 1;
    }
    void zubehoerKeins() {
        QFETCH(QString, wo);
        QFETCH(int, anfragen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache picker(ArtikelForm, [] { ArtikelForm->Close(); });
        int gezaehlt = -1;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            int zeile = benutzt() + 1;
            if (wo == "text")
                zeile = static_cast<int>(TEditorwelt::Spalte(P::Typ).indexOf("0")) + 1;
            else if (wo != "leer")
                zeile = TEditorwelt::Zeile(wo);
            waehlen(P::Menge, zeile);
            welt.Markieren();
            strg(Qt::Key_F1);
            gezaehlt = static_cast<int>(welt.Anzahl(Zubehoer));
        });
        QCOMPARE(gezaehlt, anfragen);
        QCOMPARE(picker.Anzahl(), 0);
    }

    // An article number typed into a free row with one match fills that row (also when the
    // row lies further down, it comes up below the last position), asks the options, prices
    // it and moves to the quantity; no other row changes.
    void artikelnummerTippen_data() {
        QTest::addColumn<int>("abstand"); // rows below the last position
        QTest::newRow("erste freie Zeile") << 1;
        QTest::newRow("weiter unten") << 4;
    }
    void artikelnummerTippen() {
        QFETCH(int, abstand);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache optionen(ProjekteEditFormPositionenEigenschaften, optionenBestaetigen);
        QStringList vorher, nachher, folgeText, zeilenwerte, felder;
        int zeile = 0, aktuell = 0, spalte = 0;
        bool gesperrt = false;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Artikelnummer);
            zeile = benutzt() + 1;
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Matchcode, zeile - 1 + abstand, "RP210");
            nachher = TEditorwelt::Spalte(P::Artikelnummer);
            for (int s : {P::Typ, P::Matchcode, P::Menge, P::MassX, P::MassY})
                zeilenwerte << zelle(s, zeile);
            zeilenwerte << QString::number(!zelle(P::Text, zeile).isEmpty())
                        << QString::number(StrToFloat(zelle(P::BetragNetto, zeile)) > 0);
            aktuell = ProjekteEditForm->AktuelleZeile;
            spalte = tabelle()->Col();
            gesperrt = tabelle()->ReadOnly(P::Text, zeile);
            folgeText = folge(welt);
            felder = TTestwelt::Feldtexte(welt.Anfragen(Liste).value(0));
        });
        QCOMPARE(optionen.Anzahl(), 1);
        QCOMPARE(nachher.mid(0, vorher.size()), vorher);
        QCOMPARE(nachher.size(), vorher.size() + 1);
        QCOMPARE(nachher.last(), QString("RP210"));
        QCOMPARE(zeilenwerte, QStringList({"3", "RP210", "1", "100", "100", "1", "1"}));
        QCOMPARE(aktuell, zeile);
        QCOMPARE(spalte, int(P::Menge));
        QVERIFY(gesperrt);
        // The free row holds no article: nothing is priced before the lookup.
        QCOMPARE(folgeText, QStringList({"liste", "detail", "preis"}));
        QCOMPARE(felder, QStringList({"benutzer=10001", "feld=Artikelnummer/Beschreibung",
                                      "begriff=RP210", "limit=0,5"}));
        QVERIFY(Meldungen().isEmpty());
    }

    // An article number typed into a free row while a request of its lookup fails (HTTP 500
    // on every attempt, or an empty answer): the row, which holds no article, is not priced
    // first; the lookup, the detail or the price of the article found fails; a box says so,
    // the row keeps the typed number and nothing else, and Return in the cell once the server
    // answers again fills it.
    void artikelnummerFehlt_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("leer");
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QStringList>("anfragen");
        QTest::newRow("Preis 500") << Pfad::Preis << false << "Der Preis von MO310"
                                   << QStringList({"liste", "detail", "preis", "preis", "preis"});
        QTest::newRow("Preis leer") << Pfad::Preis << true << "Nicht eingefügt, weil"
                                    << QStringList({"liste", "detail", "preis"});
        QTest::newRow("Liste 500") << Liste << false << "Die Artikelnummer \"MO310\""
                                   << QStringList({"liste", "liste", "liste"});
        QTest::newRow("Liste leer")
            << Liste << true << "Die Artikelnummer \"MO310\"" << QStringList({"liste"});
        QTest::newRow("Detail leer")
            << Detail << true << "Nicht eingefügt, weil" << QStringList({"liste", "detail"});
    }
    void artikelnummerFehlt() {
        QFETCH(QString, pfad);
        QFETCH(bool, leer);
        QFETCH(QString, satz);
        QFETCH(QStringList, anfragen);
        TEditorwelt welt(zertifikate);
        TSzenarioDatei szenario;
        if (leer)
            szenario.Hinzufuegen({.Pfad = pfad, .Body = QByteArray(), .Mal = 1});
        else
            szenario.Hinzufuegen({.Pfad = pfad, .Status = 500, .Mal = TDatenModul3::Versuche});
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        QStringList folgeText, zeileDanach, meldungen;
        QString typ, nummer;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = benutzt() + 1;
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Matchcode, zeile, "MO310");
            folgeText = folge(welt);
            meldungen = Meldungen();
            for (int s : {P::Typ, P::Matchcode, P::ArtikelID, P::Artikelnummer, P::Text, P::Menge,
                          P::BetragNetto})
                zeileDanach << zelle(s, zeile);
            zeileDanach << QString::number(tabelle()->ReadOnly(P::Matchcode, zeile));
            TEditorwelt::ZelleBearbeiten(P::Matchcode, zeile, "MO310");
            typ = zelle(P::Typ, zeile);
            nummer = zelle(P::Artikelnummer, zeile);
        });
        QCOMPARE(folgeText, anfragen);
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen[0].startsWith(satz), qPrintable(meldungen[0]));
        QVERIFY2(meldungen[0].contains("Die Artikelnummer bleibt für einen neuen Versuch"),
                 qPrintable(meldungen[0]));
        QCOMPARE(zeileDanach, QStringList({"", "MO310", "", "", "", "", "", "0"}));
        QCOMPARE(typ, QString("1"));
        QCOMPARE(nummer, QString("MO310"));
    }

    // A search text with several matches opens the article window preset with it; the picked
    // articles fill the typed row and rows below it in the order of the list, each priced
    // twice; without a choice the row stays as typed.
    void mehrereTreffer_data() {
        QTest::addColumn<bool>("waehlen");
        QTest::newRow("zwei gewählt") << true;
        QTest::newRow("ohne Wahl") << false;
    }
    void mehrereTreffer() {
        QFETCH(bool, waehlen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString begriff, suchtext, feld;
        TFensterWache picker(ArtikelForm, [&] {
            begriff = ArtikelForm->SearchTerm;
            feld = ArtikelForm->SearchField;
            suchtext = ArtikelForm->ArtikelSuchEdit->text();
            if (waehlen)
                artikelWaehlen({"RP220", "RP230"});
            else
                ArtikelForm->Close();
        });
        QStringList codes, folgeText;
        QString typ;
        int zeile = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zeile = benutzt() + 1;
            welt.Markieren();
            TEditorwelt::ZelleBearbeiten(P::Matchcode, zeile, "RP2*");
            codes = TEditorwelt::Spalte(P::Artikelnummer).mid(zeile - 1);
            typ = zelle(P::Typ, zeile);
            folgeText = folge(welt);
        });
        QCOMPARE(picker.Anzahl(), 1);
        QCOMPARE(begriff, QString("RP2%"));
        QCOMPARE(suchtext, QString("RP2*"));
        QCOMPARE(feld, QString("Artikelnummer/Beschreibung"));
        QCOMPARE(ArtikelForm->PickMode, 0);
        QCOMPARE(ArtikelForm->UserFilter, QString());
        if (!waehlen) {
            QCOMPARE(codes, QStringList());
            QCOMPARE(typ, QString());
            return;
        }
        QCOMPARE(codes, QStringList({"RP220", "RP230"}));
        const QStringList nachWahl = folgeText.mid(folgeText.indexOf("detail"));
        QCOMPARE(nachWahl, QStringList({"detail", "preis", "preis", "detail", "preis", "preis"}));
    }

    // "Konfigurieren": the dialog shows the saved options, the changed ones are priced with
    // four decimals and replace options, text and price; cancel changes nothing, a
    // combination without price says so and keeps the position.
    void konfigurieren_data() {
        QTest::addColumn<QString>("farbe");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("anthrazit") << "anthrazit" << true << "";
        QTest::newRow("abgebrochen") << "anthrazit" << false << "";
        QTest::newRow("ohne Preis") << "gold" << true << "Preiswert nicht definiert !";
    }
    void konfigurieren() {
        QFETCH(QString, farbe);
        QFETCH(bool, ok);
        QFETCH(QString, meldung);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* dialog = ProjekteEditFormPositionenEigenschaften;
        QStringList gezeigt;
        TFensterWache optionen(dialog, [&] {
            for (int k = 0; k < dialog->Zeilenzahl(); ++k)
                gezeigt << dialog->PropertyCombos[k]->currentText();
            dialog->PropertyCombos[0]->setCurrentIndex(dialog->PropertyCombos[0]->findText(farbe));
            (ok ? dialog->OKButton : dialog->AbbrechenButton)->click();
        });
        QString werteVorher, werte, nettoVorher, netto, text;
        QStringList preise;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("RP210");
            waehlen(P::Menge, zeile);
            werteVorher = zelle(P::EigenschaftenWerte, zeile);
            nettoVorher = zelle(P::BetragNetto, zeile);
            welt.Markieren();
            strg(Qt::Key_K);
            werte = zelle(P::EigenschaftenWerte, zeile);
            netto = zelle(P::BetragNetto, zeile);
            text = zelle(P::Text, zeile);
            for (const auto& anfrage : welt.Anfragen(Pfad::Preis))
                preise << TTestwelt::Feldtexte(anfrage).join('|');
        });
        QCOMPARE(optionen.Anzahl(), 1);
        QCOMPARE(gezeigt.mid(0, 2), QStringList({"braun", "Motor"}));
        QCOMPARE(Meldungen(), meldung.isEmpty() ? QStringList() : QStringList({meldung}));
        if (!ok) {
            QCOMPARE(preise.size(), 0);
            QCOMPARE(werte, werteVorher);
            return;
        }
        QCOMPARE(preise.size(), 1);
        QVERIFY2(preise[0].startsWith("farbe=" + farbe + "|antrieb=Motor|id="),
                 qPrintable(preise[0]));
        QVERIFY2(preise[0].endsWith("|anzahl=2.0000|massx=120.0000|massy=150.0000"),
                 qPrintable(preise[0]));
        if (!meldung.isEmpty()) {
            QCOMPARE(werte, werteVorher);
            QCOMPARE(netto, nettoVorher);
            return;
        }
        QVERIFY2(werte.startsWith("farbe\tanthrazit\r\nantrieb\tMotor\r\n"), qPrintable(werte));
        QVERIFY(netto != nettoVorher);
        QVERIFY2(text.contains("anthrazit"), qPrintable(text));
    }

    // Ctrl+T adds the typed text as a text line at the current row; cancel adds nothing.
    void textEinfuegen_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void textEinfuegen() {
        QFETCH(bool, ok);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* dialog = ProjekteEditFormPositionenText;
        dialog->ZellentextMemo->setPlainText("alt");
        QString leer;
        TFensterWache textfenster(dialog, [&] {
            leer = dialog->ZellentextMemo->toPlainText();
            dialog->ZellentextMemo->setPlainText("Zeile 1 & mehr\nZeile 2");
            (ok ? dialog->OKButton : dialog->AbbrechenButton)->click();
        });
        QStringList typen, texte;
        int zeile = 0, vorher = 0, nachher = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            zeile = TEditorwelt::Zeile("ZB100");
            vorher = benutzt();
            waehlen(P::Menge, zeile);
            strg(Qt::Key_T);
            nachher = benutzt();
            typen = TEditorwelt::Spalte(P::Typ).mid(zeile - 1, 2);
            texte = TEditorwelt::Spalte(P::Text).mid(zeile - 1, 1);
            texte << zelle(P::Matchcode, zeile + 1);
        });
        QCOMPARE(textfenster.Anzahl(), 1);
        QCOMPARE(leer, QString());
        if (!ok) {
            QCOMPARE(nachher, vorher);
            return;
        }
        QCOMPARE(nachher, vorher + 1);
        QCOMPARE(typen[0], QString("0"));
        QCOMPARE(texte, QStringList({"Zeile 1 & mehr\r\nZeile 2", "ZB100"}));
    }

    // "Text Löschen" gives the memo the keyboard focus back: typed on and Enter, the text
    // goes into the memo, and the button is not pressed again.
    void textLoeschenGibtFokus() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* dialog = ProjekteEditFormPositionenText;
        QString memo;
        bool imMemo = false;
        TFensterWache textfenster(dialog, [&] {
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("Textdialog nicht aktiv");
            ZeichenTippen(nullptr, "abc");
            QTest::mouseClick(dialog->LoeschenButton, Qt::LeftButton);
            imMemo = QApplication::focusWidget() == dialog->ZellentextMemo;
            ZeichenTippen(nullptr, "neu");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ZeichenTippen(nullptr, "x");
            memo = dialog->ZellentextMemo->toPlainText();
            dialog->OKButton->click();
        });
        QString text;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("ZB100");
            waehlen(P::Menge, zeile);
            strg(Qt::Key_T);
            text = zelle(P::Text, zeile);
        });
        QCOMPARE(textfenster.Anzahl(), 1);
        QVERIFY(imMemo);
        QCOMPARE(memo, QString("neu\nx"));
        QCOMPARE(text, QString("neu\r\nx"));
    }

    // "Text bearbeiten" shows the text as it stands (a typed "&amp;" stays one) and takes the
    // edit; on an article row it does nothing.
    void textBearbeiten() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        auto* dialog = ProjekteEditFormPositionenText;
        QStringList gezeigt;
        TFensterWache textfenster(dialog, [&] {
            gezeigt << dialog->ZellentextMemo->toPlainText();
            dialog->ZellentextMemo->appendPlainText("neu");
            dialog->OKButton->click();
        });
        QString text;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            waehlen(P::Menge, TEditorwelt::Zeile("ZB100"));
            strg(Qt::Key_B);
            const int zeile = static_cast<int>(TEditorwelt::Spalte(P::Typ).indexOf("0")) + 1;
            tabelle()->SetCells(P::Text, zeile, "A &amp; B");
            waehlen(P::Menge, zeile);
            strg(Qt::Key_B);
            text = zelle(P::Text, zeile);
        });
        QCOMPARE(textfenster.Anzahl(), 1);
        QCOMPARE(gezeigt, QStringList({"A &amp; B"}));
        QCOMPARE(text, QString("A &amp; B\r\nneu"));
    }

    // Ctrl+D empties the selected rows, the table closes up, numbers and total follow.
    void loeschen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList codes, nummern;
        QString summeVorher, summe;
        int vorher = 0, nachher = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = benutzt();
            summeVorher = ProjekteEditForm->BetragNettoEdit->text();
            const int mo = TEditorwelt::Zeile("MO310");
            waehlen(P::Menge, mo);
            tabelle()->SetSelection(P::Nummer, mo, P::BetragNetto, mo + 1);
            strg(Qt::Key_D);
            nachher = benutzt();
            codes = TEditorwelt::Spalte(P::Matchcode).mid(mo - 2, 2);
            nummern = TEditorwelt::Spalte(P::Nummer).mid(mo - 2, 2);
            summe = ProjekteEditForm->BetragNettoEdit->text();
        });
        QCOMPARE(nachher, vorher - 2);
        QCOMPARE(codes, QStringList({"RP210", "ZB100"}));
        QCOMPARE(nummern, QStringList({"001", "002"}));
        QVERIFY(summe != summeVorher);
        QVERIFY(Meldungen().isEmpty());
    }

    // Typing is swallowed in the cells a kind keeps for itself; the quantity takes it.
    void tastenNachArt() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString text, vorher, menge;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("ZB100");
            vorher = zelle(P::Text, zeile);
            tabelle()->SetReadOnly(P::Text, zeile, false);
            TEditorwelt::ZelleBearbeiten(P::Text, zeile, "x");
            text = zelle(P::Text, zeile);
            TEditorwelt::ZelleBearbeiten(P::Menge, zeile, "3,5x");
            menge = zelle(P::Menge, zeile);
        });
        QCOMPARE(text, vorher);
        QCOMPARE(menge, QString("3,50"));
    }

    // A shortcut while a cell editor is open: the pending edit goes into its row first.
    void kuerzelMitOffenemEditor() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache textfenster(ProjekteEditFormPositionenText, [] {
            ProjekteEditFormPositionenText->ZellentextMemo->setPlainText("Hinweis");
            ProjekteEditFormPositionenText->OKButton->click();
        });
        QString menge, text;
        qsizetype preise = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("ZB100");
            waehlen(P::Menge, zeile);
            welt.Markieren();
            QTest::keyClicks(tabelle(), "7");
            QVERIFY(tabelle()->EditorMode());
            strg(Qt::Key_T);
            preise = welt.Anzahl(Pfad::Preis);
            text = zelle(P::Text, zeile);
            menge = zelle(P::Menge, zeile + 1);
        });
        QCOMPARE(textfenster.Anzahl(), 1);
        QCOMPARE(preise, 2);
        QCOMPARE(menge, QString("7,00"));
        QCOMPARE(text, QString("Hinweis"));
    }

    // A search text still in the cell editor when Ctrl+A, Ctrl+F1 or Ctrl+M is pressed: the
    // commit's lookup opens the picker and fills the row with the picked article (one with
    // accessories); the shortcut then opens no second picker (nor the multi-entry dialog),
    // so the article comes in once.
    void kuerzelNachSuche_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Strg+A") << int(Qt::Key_A);
        QTest::newRow("Strg+F1") << int(Qt::Key_F1);
        QTest::newRow("Strg+M") << int(Qt::Key_M);
    }
    void kuerzelNachSuche() {
        QFETCH(int, taste);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString begriff;
        TFensterWache picker(ArtikelForm, [&] {
            if (!begriff.isEmpty()) {
                ArtikelForm->Close();
                return;
            }
            begriff = ArtikelForm->SearchTerm;
            artikelWaehlen({"RP210"});
        });
        TFensterWache optionen(ProjekteEditFormPositionenEigenschaften, optionenBestaetigen);
        TFensterWache multi(ProjekteEditFormPositionenMulti,
                            [] { ProjekteEditFormPositionenMulti->AbbrechenButton->click(); });
        QStringList vorher, nachher;
        int zeile = 0, aktuell = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Artikelnummer);
            zeile = benutzt() + 1;
            waehlen(P::Matchcode, zeile);
            tippen("RP2*", false);
            QVERIFY(tabelle()->EditorMode());
            strg(taste);
            nachher = TEditorwelt::Spalte(P::Artikelnummer);
            aktuell = ProjekteEditForm->AktuelleZeile;
        });
        QCOMPARE(begriff, QString("RP2%"));
        QCOMPARE(picker.Anzahl(), 1);
        QCOMPARE(multi.Anzahl(), 0);
        QCOMPARE(nachher, vorher + QStringList{"RP210"});
        QCOMPARE(aktuell, zeile);
    }

    // A column of quantities pasted over three article rows (RP210, MO310, FS120): all cells are
    // written, then each row is priced once with its quantity in form; a text that is no number
    // becomes 1. A point is the decimal comma, as when it is typed.
    void mengenEinfuegen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("mengen");
        QTest::addColumn<QStringList>("anzahlen");
        QTest::newRow("ganze Zahlen, keine Zahl")
            << "2\r\n3\r\nabc\r\n"
            << QStringList({"2,00", "3,00", "1"}) << QStringList({"2.00", "3.00", "1.00"});
        QTest::newRow("Punkt und Komma")
            << "2.5\r\n1,25\r\n120.5\r\n"
            << QStringList({"2,50", "1,25", "120,50"}) << QStringList({"2.50", "1.25", "120.50"});
        QTest::newRow("zwei Trenner, negativ")
            << "1.234,5\r\n-2.5\r\n.5\r\n"
            << QStringList({"1", "1", "0,50"}) << QStringList({"1.00", "1.00", "0.50"});
    }
    void mengenEinfuegen() {
        QFETCH(QString, text);
        QFETCH(QStringList, mengen);
        QFETCH(QStringList, anzahlen);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList gezeigt, gesendet;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("RP210");
            waehlen(P::Menge, zeile);
            QApplication::clipboard()->setText(text);
            welt.Markieren();
            QTest::keyClick(tabelle(), Qt::Key_V, Qt::ControlModifier);
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) >= 3; });
            gezeigt = TEditorwelt::Spalte(P::Menge).mid(zeile - 1, 3);
            for (const auto& anfrage : welt.Anfragen(Pfad::Preis))
                gesendet << TTestwelt::Feld(anfrage, "anzahl");
        });
        QCOMPARE(gezeigt, mengen);
        QCOMPARE(gesendet, anzahlen);
    }

    // Three quantities pasted over a range of three highlighted rows, made by Shift with the
    // arrow keys or by Shift+click, downwards or upwards: they go into the range from its top
    // row, and neither the row above nor the rows below it change, in the table or as saved.
    void mengenInBereich_data() {
        QTest::addColumn<bool>("maus");
        QTest::addColumn<bool>("aufwaerts");
        QTest::newRow("Umschalt+Pfeil abwärts") << false << false;
        QTest::newRow("Umschalt+Pfeil aufwärts") << false << true;
        QTest::newRow("Umschalt+Klick abwärts") << true << false;
        QTest::newRow("Umschalt+Klick aufwärts") << true << true;
    }
    void mengenInBereich() {
        QFETCH(bool, maus);
        QFETCH(bool, aufwaerts);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        const QStringList gespeichertVorher = welt.Gespeichert(Projekt::Schaustueck, "menge");
        QStringList vorher, nachher;
        int oben = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            oben = TEditorwelt::Zeile("MO310");
            const int unten = oben + 2;
            waehlen(P::Menge, aufwaerts ? unten : oben);
            if (maus) {
                bisWaehlen(P::Menge, aufwaerts ? oben : unten);
            } else {
                for (int i = 0; i < 2; ++i)
                    QTest::keyClick(tabelle(), aufwaerts ? Qt::Key_Up : Qt::Key_Down,
                                    Qt::ShiftModifier);
            }
            vorher = TEditorwelt::Spalte(P::Menge);
            QApplication::clipboard()->setText("7\r\n8\r\n9\r\n");
            welt.Markieren();
            QTest::keyClick(tabelle(), Qt::Key_V, Qt::ControlModifier);
            TTestwelt::Warten([&] { return welt.Anzahl(Pfad::Preis) >= 3; });
            nachher = TEditorwelt::Spalte(P::Menge);
            ProjekteEditForm->SpeichernButton->click();
        });
        QVERIFY(oben > 1);
        QStringList erwartet = vorher;
        for (int i = 0; i < 3; ++i)
            erwartet[oben - 1 + i] = QString::number(7 + i) + ",00";
        QCOMPARE(nachher, erwartet);
        QStringList gespeichert = gespeichertVorher;
        for (int i = 0; i < 3; ++i)
            gespeichert[oben - 1 + i] = QString::number(7 + i) + "00";
        QCOMPARE(welt.Gespeichert(Projekt::Schaustueck, "menge"), gespeichert);
    }

    // Quantities 5, 6 and 7 pasted over RP210, MO310 and FS120 while the price request of
    // MO310 fails. Refused: MO310 alone keeps its quantity and amount, and one box names it.
    // A transfer error (HTTP 500 on every attempt) ends the paste's pricing: FS120, not
    // priced yet, keeps its quantity too, and the message names both. RP210, priced before,
    // takes its new quantity either way.
    void mengenEinfuegenFehlt_data() {
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QString>("satz");
        QTest::newRow("abgelehnt") << true
                                   << "Die Preise konnten nicht ermittelt werden. Die "
                                      "eingefügten Werte wurden nicht übernommen für: 002.";
        QTest::newRow("500") << false
                             << "Der Preis der Position 002 konnte nicht ermittelt werden. Die "
                                "eingefügten Werte wurden nicht übernommen für: 002 und 003.";
    }
    void mengenEinfuegenFehlt() {
        QFETCH(bool, abgelehnt);
        QFETCH(QString, satz);
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(TSzenarioDatei().Hinzufuegen(
                     PreisFehler(abgelehnt, "id", ids.value("MO310")))),
                 qPrintable(welt.Meldung()));
        TFehlerfenster fenster;
        QStringList mengenVorher, nettoVorher, mengen, netto, nummern;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zeile = TEditorwelt::Zeile("RP210");
            QCOMPARE(TEditorwelt::Zeile("FS120"), zeile + 2);
            mengenVorher = TEditorwelt::Spalte(P::Menge).mid(zeile - 1, 3);
            nettoVorher = TEditorwelt::Spalte(P::BetragNetto).mid(zeile - 1, 3);
            nummern = TEditorwelt::Spalte(P::Nummer).mid(zeile - 1, 3);
            waehlen(P::Menge, zeile);
            QApplication::clipboard()->setText("5\r\n6\r\n7\r\n");
            QTest::keyClick(tabelle(), Qt::Key_V, Qt::ControlModifier);
            mengen = TEditorwelt::Spalte(P::Menge).mid(zeile - 1, 3);
            netto = TEditorwelt::Spalte(P::BetragNetto).mid(zeile - 1, 3);
        });
        QCOMPARE(nummern, QStringList({"001", "002", "003"}));
        QCOMPARE(mengen[0], QString("5,00"));
        QVERIFY(netto[0] != nettoVorher[0]);
        QCOMPARE(mengen[1], mengenVorher[1]);
        QCOMPARE(netto[1], nettoVorher[1]);
        QCOMPARE(mengen[2], abgelehnt ? QString("7,00") : mengenVorher[2]);
        QCOMPARE(netto[2] == nettoVorher[2], !abgelehnt);
        QCOMPARE(Meldungen().size(), 1);
        QVERIFY2(Meldungen()[0].startsWith(satz), qPrintable(Meldungen()[0]));
        QCOMPARE(fenster.Texte(), abgelehnt ? QStringList({"Kein Preis."}) : QStringList());
    }

    // Article numbers pasted into free rows: each row is looked up and filled where it stands
    // (one match each), and no existing position is touched.
    void artikelnummernEinfuegen() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QStringList vorher, nachher, folgeText;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            vorher = TEditorwelt::Spalte(P::Artikelnummer);
            waehlen(P::Matchcode, benutzt() + 1);
            QApplication::clipboard()->setText("ZB100\r\nWS401\r\n");
            welt.Markieren();
            QTest::keyClick(tabelle(), Qt::Key_V, Qt::ControlModifier);
            nachher = TEditorwelt::Spalte(P::Artikelnummer);
            folgeText = folge(welt);
        });
        QCOMPARE(nachher, vorher + QStringList({"ZB100", "WS401"}));
        QCOMPARE(folgeText, QStringList({"liste", "detail", "preis", "liste", "detail", "preis"}));
    }

    // No insert takes the table beyond 999 positions.
    void volleTabelle() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        TFensterWache textfenster(ProjekteEditFormPositionenText,
                                  [] { ProjekteEditFormPositionenText->OKButton->click(); });
        TFensterWache picker(ArtikelForm, [] { ArtikelForm->Close(); });
        int nachher = 0;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            for (int zeile = benutzt() + 1; zeile <= 999; ++zeile) {
                tabelle()->SetCells(P::Typ, zeile, "0");
                tabelle()->SetCells(P::Text, zeile, "Zeile");
            }
            waehlen(P::Menge, 1);
            strg(Qt::Key_T);
            strg(Qt::Key_A);
            nachher = benutzt();
        });
        QCOMPARE(nachher, 999);
        QCOMPARE(textfenster.Anzahl(), 0);
        QCOMPARE(picker.Anzahl(), 0);
        QCOMPARE(Meldungen().size(), 2);
    }

    // A row dragged elsewhere: the numbering follows.
    void zeileVerschoben() {
        TEditorwelt welt(zertifikate);
        QVERIFY2(welt.Starten(), qPrintable(welt.Meldung()));
        QString nummer;
        TEditorwelt::Oeffnen(Projekt::Schaustueck, 0, [&] {
            TEditorwelt::PositionenZeigen();
            const int zb = TEditorwelt::Zeile("ZB100");
            tabelle()->MoveRow(zb, 2);
            tabelle()->OnRowMoved(zb, 2);
            nummer = zelle(P::Nummer, 2);
        });
        QCOMPARE(nummer, QString("001"));
    }
};

KT_FENSTER_TEST_MAIN(TestPositionenBearbeiten)
#include "test_positionenbearbeiten.moc"
