// The article window against the stand-in back end: the paged list, the search, the picker
// protocol that other windows rely on, the directory grid and the directory tree.

#include "Artikelwelt.h"
#include "Beschriftungen.h"
#include "Tastenarten.h"
#include "Zeilenblick.h"

#include "articles/ArtikelEditForm.h"
#include "articles/ArtikelForm.h"
#include "articles/VerzeichnisBaum.h"
#include "frame/DatenModul.h"
#include "mainwindow/MainForm.h"
#include "platform/IniDatei.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Farben.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Zeitgeber.h"
#include "welt/Systemeingabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include <chrono>
#include <thread>

namespace {

using Zeile = BackendProzess::Protokollzeile;

// The top level, two sub-levels and a level without sub-directories.
const QList<TVerzeichnis> oberste = {
    {"0", "0", "0", "[HAUPTVERZEICHNIS]"}, {"0", "0", "0", "[ALLE ANZEIGEN]"},
    {"0", "0", "0", "[FAVORITEN]"},        {"10", "10", "0", "Rollläden"},
    {"30", "30", "0", "Antriebe"},         {"0", "5", "0", "Sonderposten"}};
const QList<TVerzeichnis> ebene10 = {{"10", "10", "0", ".."},
                                     {"11", "11", "10", "Aluminium-Profile"},
                                     {"12", "12", "10", "Kunststoff-Profile"},
                                     {"13", "13", "10", "Zubehör"}};
const QList<TVerzeichnis> ebene30 = {{"30", "30", "0", ".."}, {"31", "31", "30", "Funkmotoren"}};
const QList<TVerzeichnis> ebene31 = {{"31", "31", "30", ".."}, {"311", "311", "31", "Handsender"}};
// The whole tree, levels mixed, and a directory whose parent list is not in the answer.
const QList<TVerzeichnis> baum = {{"11", "11", "10", "Aluminium-Profile"},
                                  {"10", "10", "0", "Rollläden"},
                                  {"311", "311", "31", "Handsender"},
                                  {"30", "30", "0", "Antriebe"},
                                  {"12", "12", "10", "Kunststoff-Profile"},
                                  {"31", "31", "30", "Funkmotoren"},
                                  {"99", "99", "77", "Verwaist"}};

// Rules every test has below its own: the directories, pages of a list of 100 articles
// whose IDs equal their rows, and 100 articles for any other request.
TRegeln& standard(TRegeln& regeln) {
    regeln.Antwort(Pfad::Detail, NurKopf("<Fehler>1</Fehler><Fehlermeldung>-</Fehlermeldung>"))
        .Antwort(Pfad::Baum, Verzeichnisliste(baum))
        .Antwort(Pfad::Verzeichnis, Verzeichnisliste(oberste), "neueoberlistenid", "0")
        .Antwort(Pfad::Verzeichnis, Verzeichnisliste(ebene10), "neueoberlistenid", "10")
        .Antwort(Pfad::Verzeichnis, Verzeichnisliste({}), "neueoberlistenid", "11")
        .Antwort(Pfad::Verzeichnis, Verzeichnisliste({{"1", "1", "1", "x"}}, "x"),
                 "neueoberlistenid", "13")
        .Antwort(Pfad::Verzeichnis, Verzeichnisliste(ebene30), "neueoberlistenid", "30")
        .Antwort(Pfad::Verzeichnis, Verzeichnisliste(ebene31), "neueoberlistenid", "31");
    for (int erste : {0, 9, 20, 21, 49})
        regeln.Antwort(Pfad::Liste, Artikelliste(100, erste + 1, 15), "limit",
                       QString("%1,15").arg(erste));
    return regeln.Antwort(Pfad::Liste, Artikelliste(100, 1, 15));
}

const QString filter10 = "(WebshopVerzeichnisID LIKE '10') OR (WebshopVerzeichnisID2 LIKE '10' "
                         "AND WebshopVerzeichnisID2 != 0) OR (WebshopVerzeichnisID3 LIKE '10' AND "
                         "WebshopVerzeichnisID3 != 0)";

TStringGrid* liste() {
    return ArtikelForm->ArtikelStringGrid;
}

QPoint zeilenPunkt(TStringGrid* grid, int zeile, int spalte = 4) {
    return grid->visualRect(grid->model()->index(zeile - grid->FixedRows(), spalte)).center();
}

void klicken(int zeile, Qt::KeyboardModifiers tasten = {}) {
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, tasten, zeilenPunkt(liste(), zeile));
}

void doppelklicken(int zeile, Qt::KeyboardModifiers tasten = {}) {
    QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, tasten, zeilenPunkt(liste(), zeile));
}

void verzeichnisDoppelklick(int zeile) {
    auto* grid = ArtikelForm->ArtikelVerzeichnisStringGrid;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zeilenPunkt(grid, zeile, 3));
}

QStringList spalte(TStringGrid* grid, int spalte, int von, int bis) {
    QStringList werte;
    for (int zeile = von; zeile <= bis; ++zeile)
        werte << grid->Cells(spalte, zeile);
    return werte;
}

QStringList zahlen(int von, int bis) {
    QStringList werte;
    for (int i = von; i <= bis; ++i)
        werte << QString::number(i);
    return werte;
}

// The tree as lines "depth:text", depth first.
void baumZeilen(const QTreeWidgetItem* knoten, int tiefe, QStringList& zeilen) {
    zeilen << QString("%1:%2").arg(tiefe).arg(knoten->text(0));
    for (int i = 0; i < knoten->childCount(); ++i)
        baumZeilen(knoten->child(i), tiefe + 1, zeilen);
}

QStringList baumZeilen() {
    QStringList zeilen;
    auto* tree = ArtikelForm->ArtikelVerzeichnisTreeView;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        baumZeilen(tree->topLevelItem(i), 0, zeilen);
    return zeilen;
}

QTreeWidgetItem* knoten(const QString& text) {
    const auto treffer = ArtikelForm->ArtikelVerzeichnisTreeView->findItems(
        text, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

void knotenKlicken(const QString& text) {
    auto* tree = ArtikelForm->ArtikelVerzeichnisTreeView;
    tree->expandAll();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(knoten(text)).center());
}

// feld, begriff and benutzerfilter of a list request.
QStringList suche(const Zeile& zeile) {
    return {TArtikelwelt::Feld(zeile, "feld"), TArtikelwelt::Feld(zeile, "begriff"),
            TArtikelwelt::Feld(zeile, "benutzerfilter")};
}

// "DatensaetzeGefiltert" of the last list answer.
int trefferImDokument() {
    return DatenModul->XMLDocument.DocumentElement()
        .Child(0)
        .ChildText("DatensaetzeGefiltert")
        .toInt();
}

QStringList meldungen() {
    QStringList texte;
    for (const auto& m : Dialoge::Gezeigt())
        texte << m.Text;
    return texte;
}

} // namespace

class TestArtikelForm : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

    // The world with the standard rules below the given ones; the directory grid unless
    // the settings say otherwise.
    void starten(TArtikelwelt& welt, TRegeln regeln = {},
                 const QByteArray& artikel = "BaumAnsicht=0\r\n") {
        QVERIFY2(welt.Starten(standard(regeln), artikel), qPrintable(welt.Server.Meldung()));
    }

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    void init() { Dialoge::GezeigtLeeren(); }

    // The first showing: the tree, the top directory level, then one list request for the
    // rows in view; the row count stands for the whole list, rows in view - 1 are filled.
    void ersteLadung() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        QByteArray seite = Artikelliste(100, 1, 15);
        seite.replace("<Artikelnummer>A1</Artikelnummer><Beschreibung>Artikel 1</Beschreibung>",
                      "<Artikelnummer>RP&amp;amp;1</Artikelnummer><Beschreibung>Zeile 1&amp;lt;br"
                      "&amp;gt;Zeile &amp;quot;2&amp;quot; &amp;euro;</Beschreibung>");
        seite.replace("<FarbeSchrift>0</FarbeSchrift><FarbeHintergrund>16777215",
                      "<FarbeSchrift>8421504</FarbeSchrift><FarbeHintergrund>255");
        regeln.Antwort(Pfad::Liste, seite, "limit", "0,15");
        starten(welt, regeln);
        QCOMPARE(ArtikelForm->windowTitle(), QString("Kavrium - Tablino - Artikel"));
        welt.Zeigen([&] {
            QCOMPARE(welt.Pfade(), QStringList({Pfad::Baum, Pfad::Verzeichnis, Pfad::Liste}));
            const auto anfragen = welt.Anfragen(Pfad::Liste);
            QCOMPARE(anfragen[0].Methode, QString("POST"));
            QCOMPARE(TArtikelwelt::Felder(anfragen[0]),
                     QStringList(
                         {"benutzer=10001", "limit=0,15", "order1=Artikelnummer", "order2=ASC"}));
            auto* grid = liste();
            QCOMPARE(grid->RowCount(), 101);
            QCOMPARE(grid->FixedRows(), 1);
            QCOMPARE(spalte(grid, 4, 0, 0) + spalte(grid, 5, 0, 0),
                     QStringList({"Artikelnummer", "Beschreibung"}));
            QStringList zeile1;
            for (int s = 0; s < 6; ++s)
                zeile1 << grid->Cells(s, 1);
            QCOMPARE(zeile1, QStringList({"1", "", "8421504", "255", "RP&1",
                                          "Zeile 1 Zeile \"2\" \u20ac"}));
            QCOMPARE(spalte(grid, 0, 1, 15), zahlen(1, 14) << "");
            QCOMPARE(ArtikelForm->PageFirstRow, 1);
            QCOMPARE(ArtikelForm->PageLastRow, 16);
            for (int s = 0; s < 4; ++s)
                QVERIFY(grid->isColumnHidden(s));
            QCOMPARE(grid->ColWidths(4), 80);
            QCOMPARE(grid->ColWidths(5), 500);
        });
        QVERIFY(meldungen().isEmpty());
    }

    // Every change of the top row sends exactly one request for the rows then in view;
    // rows filled before keep their texts.
    void blaettern() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        welt.Zeigen([&] {
            welt.Markieren();
            auto* grid = liste();
            grid->SetTopRow(21);
            QCOMPARE(welt.Listenfeld("limit"), QStringList{"20,15"});
            QCOMPARE(spalte(grid, 0, 21, 35), zahlen(21, 34) << "");
            QCOMPARE(spalte(grid, 0, 1, 14), zahlen(1, 14));
            QCOMPARE(ArtikelForm->PageFirstRow, 21);
            QCOMPARE(ArtikelForm->PageLastRow, 36);

            grid->SetTopRow(22);
            QCOMPARE(grid->Cells(0, 21), QString("21"));
            grid->SetTopRow(1);
            QCOMPARE(welt.Listenfeld("limit"), QStringList({"20,15", "21,15", "0,15"}));
            QCOMPARE(grid->RowCount(), 101);
        });
        QVERIFY(meldungen().isEmpty());
    }

    void zeilenImBlick_data() {
        QTest::addColumn<int>("oben");           // top row before the change of size
        QTest::addColumn<QSize>("groesse");      // the window's size after the first load
        QTest::addColumn<QStringList>("limits"); // the list requests the change sends
        QTest::addColumn<int>("bis");            // the last row filled afterwards
        QTest::newRow("höher") << 1 << QSize(1000, 54 + 400) << QStringList{"0,25"} << 24;
        QTest::newRow("höher, geblättert")
            << 21 << QSize(1000, 54 + 400) << QStringList{"20,25"} << 44;
        QTest::newRow("niedriger") << 1 << QSize(1000, 54 + 160) << QStringList{"0,10"} << 14;
        QTest::newRow("höher um eine halbe Zeile")
            << 1 << QSize(1000, 54 + 250) << QStringList{"0,16"} << 15;
        QTest::newRow("höher, ohne neue Zeile im Blick")
            << 1 << QSize(1000, 54 + 241) << QStringList() << 14;
        QTest::newRow("nur breiter") << 1 << QSize(1200, 54 + 240) << QStringList() << 14;
    }

    // The window reaching another height after the first load (a window manager maximising
    // it late): a change of the rows in view loads the rows then in view, so that every row
    // of which any part is in view holds its article; a change that brings no row into view
    // or out of it, or of the width alone, loads nothing.
    void zeilenImBlick() {
        QFETCH(int, oben);
        QFETCH(QSize, groesse);
        QFETCH(QStringList, limits);
        QFETCH(int, bis);
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        for (const auto& [erste, anzahl] : {std::pair{0, 25}, {20, 25}, {0, 10}})
            regeln.Antwort(Pfad::Liste, Artikelliste(100, erste + 1, anzahl), "limit",
                           QString("%1,%2").arg(erste).arg(anzahl));
        starten(welt, regeln);
        welt.Zeigen([&] {
            auto* grid = liste();
            if (oben > 1)
                grid->SetTopRow(oben);
            QCOMPARE(spalte(grid, 0, oben, oben + 13), zahlen(oben, oben + 13));
            welt.Markieren();
            ArtikelForm->resize(groesse);
            QTRY_COMPARE(ArtikelForm->size(), groesse);
            QTRY_COMPARE(welt.Listenfeld("limit"), limits);
            QTest::qWait(50);
            QCOMPARE(welt.Listenfeld("limit"), limits);
            QCOMPARE(ArtikelForm->PageFirstRow, oben);
            QCOMPARE(ArtikelForm->PageLastRow, oben + grid->ZeilenImBlick() + 1);
            QCOMPARE(spalte(grid, 0, oben, bis), zahlen(oben, bis));
            QCOMPARE(LeerImBlick(grid, 0), QStringList());
        });
        QVERIFY(meldungen().isEmpty());
    }

    void teilweiseImBlick_data() {
        QTest::addColumn<int>("hoehe"); // of the list
        QTest::newRow("eine halbe Zeile mehr") << 250;
        QTest::newRow("Entwurf") << 694 - 54;
    }

    // Every row of which any part is in view holds its article: the last one at the top of
    // the list, the row above the top row that shows in part at its end, and after a page
    // up from there.
    void teilweiseImBlick() {
        QFETCH(int, hoehe);
        TArtikelwelt welt(zertifikate);
        QVERIFY2(welt.Starten({}, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        welt.Zeigen(
            [&] {
                auto* grid = liste();
                QCOMPARE(LeerImBlick(grid, 4), QStringList());
                klicken(1);
                QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
                QTRY_COMPARE(LeerImBlick(grid, 4), QStringList());
                QVERIFY(ObenAngeschnitten(grid));
                QCOMPARE(ArtikelForm->PageFirstRow, grid->TopRow() - 1);
                QTest::keyClick(grid, Qt::Key_PageUp);
                QTRY_COMPARE(LeerImBlick(grid, 4), QStringList());
            },
            1000, 54 + hoehe);
        QVERIFY(meldungen().isEmpty());
    }

    // Wheel steps that the user made while a page loaded end in one load of the position
    // they reached, whose rows then hold their articles.
    void radWaehrendLaden() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Hinzufuegen({.Pfad = Pfad::Liste, .Verzoegerung = 800});
        QVERIFY2(welt.Starten(regeln, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        welt.Zeigen([&] {
            auto* grid = liste();
            welt.Markieren();
            const TSystemeingabe rad(grid->viewport(), zeilenPunkt(grid, 2));
            std::jthread nebenher([&rad] { rad.RadAb(5, 300, 50); });
            QTest::qWait(600);
            nebenher.join();
            const auto geladen = [&] {
                const QStringList limits = welt.Listenfeld("limit");
                return !limits.isEmpty() && limits.last() == QString("%1,%2")
                                                                 .arg(grid->ErsteZeileImBlick() - 1)
                                                                 .arg(grid->ZeilenImBlick() + 1);
            };
            QTRY_VERIFY_WITH_TIMEOUT(geladen() && LeerImBlick(grid, 4).isEmpty(), 10000);
            QTest::qWait(1000);
            QCOMPARE(welt.Listenfeld("limit").size(), 2);
            QVERIFY(grid->TopRow() > 10);
        });
        QVERIFY(meldungen().isEmpty());
    }

    void neueListeVonOben_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Suche") << "Suche";
        QTest::newRow("Verzeichnis im Gitter") << "Gitter";
        QTest::newRow("Knoten im Baum") << "Baum";
    }

    // Scrolled far down, a new list (a search, a directory of the grid or of the tree)
    // starts at its first row: each of its requests asks from the first article on.
    void neueListeVonOben() {
        QFETCH(QString, weg);
        TArtikelwelt welt(zertifikate);
        starten(welt, {}, weg == "Baum" ? QByteArray() : QByteArray("BaumAnsicht=0\r\n"));
        welt.Zeigen([&] {
            liste()->SetTopRow(49);
            QCOMPARE(welt.Listenfeld("limit").last(), QString("48,15"));
            welt.Markieren();
            if (weg == "Suche") {
                ArtikelForm->ArtikelSuchEdit->setText("A*");
                QTest::keyClick(ArtikelForm->ArtikelSuchEdit, Qt::Key_Return);
            } else if (weg == "Gitter") {
                verzeichnisDoppelklick(3);
            } else {
                knotenKlicken("00000012|Kunststoff-Profile");
            }
            const QStringList limits = welt.Listenfeld("limit");
            QCOMPARE(limits.size(), weg == "Baum" ? 2 : 1);
            QCOMPARE(limits, QStringList(limits.size(), "0,15"));
            QCOMPARE(liste()->TopRow(), 1);
            QCOMPARE(ArtikelForm->SelectedArticleRow, 1);
            QCOMPARE(spalte(liste(), 0, 1, 14), zahlen(1, 14));
        });
        QVERIFY(meldungen().isEmpty());
    }

    void trefferzahl_data() {
        QTest::addColumn<int>("gesamt");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("feste");
        QTest::newRow("drei") << 3 << 4 << 1;
        QTest::newRow("einer") << 1 << 2 << 1;
        QTest::newRow("keiner") << 0 << 0 << 0;
    }

    // A short result: row count total + 1 with the header; an empty one: no rows, no header,
    // and the next search with results brings the header back.
    void trefferzahl() {
        QFETCH(int, gesamt);
        QFETCH(int, zeilen);
        QFETCH(int, feste);
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Antwort(Pfad::Liste, Artikelliste(gesamt, 501, gesamt), "begriff", "kurz");
        starten(welt, regeln);
        welt.Zeigen([&] {
            welt.Markieren();
            ArtikelForm->ArtikelSuchEdit->setText("kurz");
            ArtikelForm->SuchenBitBtn->click();
            QCOMPARE(welt.Listenfeld("limit"), QStringList{"0,15"});
            QCOMPARE(liste()->RowCount(), zeilen);
            QCOMPARE(liste()->FixedRows(), feste);
            QCOMPARE(spalte(liste(), 0, 1, 4),
                     zahlen(501, 500 + gesamt) + QStringList(3 - gesamt + 1, ""));
            ArtikelForm->ArtikelSuchEdit->setText("alles");
            ArtikelForm->SuchenBitBtn->click();
            QCOMPARE(liste()->RowCount(), 101);
            QCOMPARE(liste()->FixedRows(), 1);
            QCOMPARE(liste()->Cells(4, 0), QString("Artikelnummer"));
            QCOMPARE(liste()->Cells(0, 1), QString("1"));
        });
    }

    void suchbegriffe_data() {
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("begriff");
        const QString beide = "Artikelnummer/Beschreibung";
        QTest::newRow("Stern am Ende") << 0 << "RP*" << false << beide << "RP%";
        QTest::newRow("jeder Stern") << 1 << "*RP**2" << true << "Artikelnummer"
                                     << "%RP%%2";
        QTest::newRow("Beschreibung") << 2 << "Gurt*wickler" << false << "Beschreibung"
                                      << "Gurt%wickler";
        QTest::newRow("Anführungszeichen")
            << 0 << "O'Neil \"7\"" << true << beide << "O'Neil \"7\"";
        QTest::newRow("Prozent und Unterstrich") << 0 << "10%_x" << false << beide << "10%_x";
        QTest::newRow("SQL") << 1 << "x' OR '1'='1'; DROP TABLE artikel; --" << true
                             << "Artikelnummer"
                             << "x' OR '1'='1'; DROP TABLE artikel; --";
        QTest::newRow("Leerzeichen bleiben") << 0 << "  RP 2 " << false << beide << "  RP 2 ";
        QTest::newRow("leer") << 2 << "" << true << "Beschreibung"
                              << "<fehlt>";
    }

    // The search sends the combo's text as "feld" and the edit's text with "%" for every
    // "*" as "begriff", nothing else changed; it empties a directory filter, starts at the
    // top and sends one request. Enter in the edit searches like the button. The back end's
    // own script answers every one of them as an ordinary search.
    void suchbegriffe() {
        QFETCH(int, eintrag);
        QFETCH(QString, text);
        QFETCH(bool, enter);
        QFETCH(QString, feld);
        QFETCH(QString, begriff);
        TArtikelwelt welt(zertifikate);
        QVERIFY2(welt.Starten({}, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        welt.Zeigen([&] {
            verzeichnisDoppelklick(3);
            QCOMPARE(ArtikelForm->UserFilter, filter10);
            liste()->SetTopRow(21);
            klicken(23);
            welt.Markieren();
            ArtikelForm->ArtikelSuchenComboBox->setCurrentIndex(eintrag);
            ArtikelForm->ArtikelSuchEdit->setText(text);
            if (enter)
                QTest::keyClick(ArtikelForm->ArtikelSuchEdit, Qt::Key_Return);
            else
                ArtikelForm->SuchenBitBtn->click();
            const auto anfragen = welt.Anfragen(Pfad::Liste);
            QCOMPARE(anfragen.size(), 1);
            QCOMPARE(suche(anfragen[0]), QStringList({feld, begriff, "<fehlt>"}));
            QCOMPARE(TArtikelwelt::Feld(anfragen[0], "limit"), QString("0,15"));
            QCOMPARE(ArtikelForm->SearchTerm, begriff == "<fehlt>" ? QString() : begriff);
            QCOMPARE(ArtikelForm->SelectedArticleRow, 1);
            if (liste()->RowCount() > 1) {
                QCOMPARE(liste()->TopRow(), 1);
                QVERIFY(liste()->IsRowSelected(1));
            }
            QVERIFY(!liste()->IsRowSelected(23));
            QVERIFY(ArtikelForm->PagingEnabled);
            QVERIFY(ArtikelForm->isVisible());
            QCOMPARE(DatenModul->XMLDocument.DocumentElement().Child(0).ChildText("Fehler"),
                     QString("0"));
        });
        QVERIFY(meldungen().isEmpty());
    }

    // A list shorter than the place it was scrolled to (a picker's search preset on a window
    // left far down): the rows then in view are loaded once more, so no row shows a record
    // of the earlier list.
    void kuerzereListe() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Antwort(Pfad::Liste, Artikelliste(5, 0, 0), "begriff", "10", 1)
            .Antwort(Pfad::Liste, Artikelliste(5, 501, 5), "begriff", "10");
        starten(welt, regeln);
        welt.Zeigen([&] {
            liste()->SetTopRow(50);
            klicken(52);
        });
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 1;
        ArtikelForm->SearchField = "Artikelnummer/Beschreibung";
        ArtikelForm->SearchTerm = "10";
        welt.Markieren();
        welt.Zeigen([&] {
            QCOMPARE(welt.Listenfeld("limit"), QStringList({"49,15", "0,15"}));
            QCOMPARE(welt.Listenfeld("begriff"), QStringList({"10", "10"}));
            QCOMPARE(liste()->RowCount(), 6);
            QCOMPARE(spalte(liste(), 0, 1, 5), zahlen(501, 505));
            QCOMPARE(ArtikelForm->PageFirstRow, 1);
            // The current row moved into the shorter list; choosing it takes its article.
            QVERIFY(liste()->Row() >= 1 && liste()->Row() <= 5);
            doppelklicken(liste()->Row());
        });
        QVERIFY(ArtikelForm->ArticleChosen);
        QCOMPARE(ArtikelForm->ChosenArticleId, 500 + ArtikelForm->SelectedArticleRow);
        QVERIFY(meldungen().isEmpty());
    }

    void unbrauchbareAntwort_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("Fehler vom Server")
            << 200
            << NurKopf("<Fehler>1</Fehler><Fehlermeldung>Suchfeld unbekannt</Fehlermeldung>"
                       "<Datensaetze>0</Datensaetze><DatensaetzeGefiltert>0</DatensaetzeGefiltert>")
            << false;
        QTest::newRow("kein XML") << 200 << QByteArray("<html>Wartung</html") << true;
        QTest::newRow("leer") << 200 << QByteArray() << true;
        QTest::newRow("ohne Trefferzahl") << 200 << NurKopf("<Fehler>0</Fehler>") << true;
        QTest::newRow("Trefferzahl keine Zahl")
            << 200 << NurKopf("<DatensaetzeGefiltert>viele</DatensaetzeGefiltert>") << true;
        QTest::newRow("Trefferzahl größer als jede Tabelle")
            << 200 << NurKopf("<DatensaetzeGefiltert>2147483647</DatensaetzeGefiltert>") << true;
        QTest::newRow("HTTP 500") << 500 << QByteArray() << true;
    }

    // An answer that gives no list leaves the list empty rather than showing the rows of
    // the earlier search; the next search works as usual.
    void unbrauchbareAntwort() {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, meldung);
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        if (status == 200)
            regeln.Antwort(Pfad::Liste, antwort, "begriff", "kaputt");
        else
            regeln.Status(Pfad::Liste, status, "begriff", "kaputt");
        starten(welt, regeln);
        welt.Zeigen([&] {
            klicken(3);
            ArtikelForm->ArtikelSuchEdit->setText("kaputt");
            ArtikelForm->SuchenBitBtn->click();
            QCOMPARE(meldungen().size(), meldung ? 1 : 0);
            // A failed transfer says what failed first.
            if (status != 200) {
                QVERIFY2(meldungen()[0].startsWith("Die Artikelliste konnte nicht geladen "
                                                   "werden und ist deshalb leer.\n\n"),
                         qPrintable(meldungen()[0]));
                QVERIFY2(meldungen()[0].contains("500"), qPrintable(meldungen()[0]));
            }
            QCOMPARE(liste()->RowCount(), 0);
            QCOMPARE(liste()->Cells(0, 1), QString());
            QVERIFY(ArtikelForm->PagingEnabled);
            QCOMPARE(ArtikelForm->SearchTerm, QString("kaputt"));
            QVERIFY(ArtikelForm->isVisible());

            ArtikelForm->ArtikelSuchEdit->setText("RP");
            ArtikelForm->SuchenBitBtn->click();
            QCOMPARE(liste()->RowCount(), 101);
            QCOMPARE(liste()->Cells(0, 14), QString("14"));
        });
    }

    // Records the answer lacks leave their rows empty.
    void fehlendeDatensaetze() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Antwort(Pfad::Liste, Artikelliste(100, 901, 2), "begriff", "wenig");
        starten(welt, regeln);
        welt.Zeigen([&] {
            ArtikelForm->ArtikelSuchEdit->setText("wenig");
            ArtikelForm->SuchenBitBtn->click();
            QCOMPARE(liste()->RowCount(), 101);
            QCOMPARE(spalte(liste(), 0, 1, 4), QStringList({"901", "902", "", ""}));
            QCOMPARE(liste()->Cells(4, 14), QString());
        });
        QVERIFY(meldungen().isEmpty());
    }

    // Widths of the two visible columns from the list-layout file at every showing, back
    // to it at every closing; the first four columns stay hidden.
    void spaltenbreiten() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        welt.DesignEinstellungen("[Artikel]\r\nSpalte1=120\r\nSpalte2=300\r\n");
        welt.Zeigen([&] {
            auto* grid = liste();
            QCOMPARE(grid->ColWidths(4), 120);
            QCOMPARE(grid->ColWidths(5), 300);
            auto* kopf = grid->horizontalHeader();
            const int rand = grid->columnViewportPosition(5) - 1;
            QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, QPoint(rand, 8));
            QTest::mouseMove(kopf->viewport(), QPoint(rand + 40, 8));
            QTest::mouseRelease(kopf->viewport(), Qt::LeftButton, {}, QPoint(rand + 40, 8));
            QCOMPARE(grid->ColWidths(4), 160);
            kopf->resizeSection(2, 50);
            QVERIFY(grid->isColumnHidden(2));
            QCOMPARE(grid->ColWidths(2), 0);
        });
        TIniDatei design(welt.Ordner.Pfad() + "KavrionTabLinoDesign.ini");
        QCOMPARE(design.ReadInteger("Artikel", "Spalte1", 0), 160);
        QCOMPARE(design.ReadInteger("Artikel", "Spalte2", 0), 300);

        // The next showing reads them again, and takes nothing else anew.
        design.WriteInteger("Artikel", "Spalte2", 222);
        welt.Markieren();
        welt.Zeigen([&] {
            QCOMPARE(liste()->ColWidths(5), 222);
            QCOMPARE(welt.Pfade(), QStringList({Pfad::Verzeichnis, Pfad::Liste}));
        });
    }

    void auswahl_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<int>("gewaehlteId");
        QTest::newRow("eins, Doppelklick") << 1 << false << "503" << true << 503;
        QTest::newRow("eins, Enter") << 1 << true << "503" << true << 503;
        QTest::newRow("mehrere, Doppelklick") << 2 << false << "503" << true << 503;
        QTest::newRow("mehrere, Enter") << 2 << true << "503" << true << 503;
        QTest::newRow("eins, Doppelklick, keine Zahl") << 1 << false << "X3" << false << 0;
        QTest::newRow("eins, Enter, keine Zahl") << 1 << true << "X3" << true << 0;
        QTest::newRow("mehrere, Doppelklick, keine Zahl") << 2 << false << "X3" << false << 0;
        QTest::newRow("mehrere, Enter, keine Zahl") << 2 << true << "X3" << false << 0;
    }

    // The picker as its callers use it: presets for the first load, a choice by double
    // click or Enter sets the flag and the ID and closes the window; an ID that is no
    // number fails the choice with the conversion error, except for Enter in mode 1.
    void auswahl() {
        QFETCH(int, modus);
        QFETCH(bool, enter);
        QFETCH(QString, id);
        QFETCH(bool, gewaehlt);
        QFETCH(int, gewaehlteId);
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        QByteArray treffer = Artikelliste(5, 501, 5, "RP");
        treffer.replace("<ID>503</ID>", "<ID>" + id.toUtf8() + "</ID>");
        regeln.Antwort(Pfad::Liste, treffer, "begriff", "RP%");
        starten(welt, regeln);

        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = modus;
        ArtikelForm->SearchField = "Artikelnummer/Beschreibung";
        ArtikelForm->SearchTerm = "RP%";
        ArtikelForm->ArtikelSuchEdit->setText("RP*");
        ArtikelForm->ArtikelSuchenComboBox->setCurrentIndex(0);
        welt.Zeigen([&] {
            QCOMPARE(suche(welt.Anfragen(Pfad::Liste).last()),
                     QStringList({"Artikelnummer/Beschreibung", "RP%", "<fehlt>"}));
            if (enter) {
                klicken(3);
                QTest::keyClick(liste(), Qt::Key_Return);
            } else {
                doppelklicken(3);
            }
            QCOMPARE(ArtikelForm->isVisible(), !gewaehlt);
        });
        QCOMPARE(ArtikelForm->ArticleChosen, gewaehlt);
        if (gewaehlt)
            QCOMPARE(ArtikelForm->ChosenArticleId, gewaehlteId);
        else
            QCOMPARE(meldungen(), QStringList{"'X3' ist kein gültiger Integerwert"});
        QCOMPARE(ArtikelForm->PickMode, modus);
        QCOMPARE(welt.Anfragen(Pfad::Liste).size(), 1);
    }

    // Mode 2: the caller takes the selected rows of the page it last loaded, the
    // double-clicked one included; a row selected before the page moved away is not taken.
    void auswahlMehrerer() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 2;
        welt.Zeigen([&] {
            klicken(2);
            klicken(4, Qt::ControlModifier);
            liste()->SetTopRow(10);
            klicken(12, Qt::ControlModifier);
            klicken(14, Qt::ControlModifier);
            doppelklicken(16, Qt::ControlModifier);
        });
        QVERIFY(ArtikelForm->ArticleChosen);
        QCOMPARE(ArtikelForm->ChosenArticleId, 16);
        QCOMPARE(ArtikelForm->PageFirstRow, 10);
        QCOMPARE(ArtikelForm->PageLastRow, 25);
        QVERIFY(liste()->IsRowSelected(2));
        QCOMPARE(ArtikelForm->GewaehlteZeilen(), QList<int>({16, 14, 12}));
        QStringList ids;
        for (int zeile : ArtikelForm->GewaehlteZeilen())
            ids << liste()->Cells(0, zeile);
        QCOMPARE(ids, QStringList({"16", "14", "12"}));
        ArtikelForm->PickMode = 0;
    }

    void schliessenOhneWahl_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Zurück") << "Zurück";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Schließfeld") << "Schließfeld";
    }

    // Every way of closing leaves the chosen flag false and stores the column widths.
    void schliessenOhneWahl() {
        QFETCH(QString, weg);
        TArtikelwelt welt(zertifikate);
        starten(welt);
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 1;
        welt.Zeigen([&] {
            klicken(3);
            liste()->SetColWidths(5, 345);
            if (weg == "Zurück")
                ArtikelForm->ZurueckButton->click();
            else if (weg == "Escape")
                QTest::keyClick(ArtikelForm, Qt::Key_Escape);
            else
                ArtikelForm->close();
            QVERIFY(!ArtikelForm->isVisible());
        });
        QVERIFY(!ArtikelForm->ArticleChosen);
        QCOMPARE(TIniDatei(welt.Ordner.Pfad() + "KavrionTabLinoDesign.ini")
                     .ReadInteger("Artikel", "Spalte2", 0),
                 345);
    }

    void enterImSuchfeldUndInDerListe_data() { Tastenarten::Enter(); }

    // The keypad's Enter searches in the search field and chooses in the picker's list like
    // Return; Enter with another modifier does neither.
    void enterImSuchfeldUndInDerListe() {
        // Plain variables: the lambdas below capture them (clang 14 captures no structured
        // binding).
        const Tastenarten::TEnterArt taste = Tastenarten::EnterArt();
        const Qt::Key art = taste.Taste;
        const Qt::KeyboardModifiers mit = taste.Modifikatoren;
        const bool enter = taste.IstEnter;
        TArtikelwelt welt(zertifikate);
        starten(welt);
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 1;
        int suchen = -1;
        welt.Zeigen([&] {
            welt.Markieren();
            ArtikelForm->ArtikelSuchEdit->setText("RP*");
            QTest::keyClick(ArtikelForm->ArtikelSuchEdit, art, mit);
            suchen = welt.Anfragen(Pfad::Liste).size();
            klicken(3);
            QTest::keyClick(liste(), art, mit);
            if (ArtikelForm->isVisible())
                ArtikelForm->ZurueckButton->click();
        });
        QCOMPARE(suchen, enter ? 1 : 0);
        QCOMPARE(ArtikelForm->ArtikelSuchEdit->text(), QString("RP*"));
        QCOMPARE(ArtikelForm->ArticleChosen, enter);
        if (enter)
            QCOMPARE(ArtikelForm->ChosenArticleId, 3);
        QVERIFY(meldungen().isEmpty());
    }

    // A double click on the header or on a row without ID chooses nothing.
    void doppelklickOhneArtikel() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        QByteArray treffer = Artikelliste(3, 501, 3);
        treffer.replace("<ID>502</ID>", "");
        regeln.Antwort(Pfad::Liste, treffer, "limit", "0,15");
        starten(welt, regeln);
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 1;
        welt.Zeigen([&] {
            welt.Markieren();
            QTest::mouseDClick(liste()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                               QPoint(liste()->columnViewportPosition(4) + 10, 8));
            doppelklicken(2);
            QTest::keyClick(liste(), Qt::Key_Return);
            QVERIFY(ArtikelForm->isVisible());
            QVERIFY(welt.Pfade().isEmpty());
        });
        QVERIFY(!ArtikelForm->ArticleChosen);
        QVERIFY(meldungen().isEmpty());
    }

    // Browsing after a pick: the last picker's search is shown again; a choice opens the
    // detail window for the row's article and reloads the rows in view after it.
    void blaetternNachAuswahl() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Antwort(Pfad::Liste, Artikelliste(5, 501, 5, "RP"), "begriff", "RP%");
        starten(welt, regeln);
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 1;
        ArtikelForm->SearchField = "Artikelnummer";
        ArtikelForm->SearchTerm = "RP%";
        welt.Zeigen([&] { doppelklicken(2); });
        QVERIFY(ArtikelForm->ArticleChosen);
        QCOMPARE(ArtikelForm->ChosenArticleId, 502);
        ArtikelForm->PickMode = 0;

        welt.Markieren();
        welt.Zeigen([&] {
            QCOMPARE(suche(welt.Anfragen(Pfad::Liste)[0]),
                     QStringList({"Artikelnummer", "RP%", "<fehlt>"}));
            QCOMPARE(liste()->Cells(4, 2), QString("RP502"));
            int detail = 0;
            ImFenster(ArtikelEditForm, [&] {
                detail = ArtikelEditForm->ArticleId;
                ArtikelEditForm->ZurueckButton->click();
            });
            doppelklicken(2);
            QCOMPARE(detail, 502);
            QVERIFY(ArtikelForm->isVisible());
            QCOMPARE(welt.Pfade(),
                     QStringList({Pfad::Verzeichnis, Pfad::Liste, Pfad::Detail, Pfad::Liste}));
            QCOMPARE(suche(welt.Anfragen(Pfad::Liste)[1]),
                     QStringList({"Artikelnummer", "RP%", "<fehlt>"}));
        });
    }

    // A double click on another article while the detail window still waits for its article:
    // the click waits as well, and then finds the article window behind the modal detail
    // window, which keeps its article and shows once; afterwards the catalogue opens the
    // other article as usual.
    void doppelklickWaehrendDetailLaedt() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Hinzufuegen({.Pfad = Pfad::Detail, .Mal = 1, .Verzoegerung = 1500});
        QVERIFY2(welt.Starten(regeln, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        QTest::failOnWarning(QRegularExpression("QDialog"));
        // Each showing of the detail window, once it has loaded and the input that waited has
        // been taken: its caption and the list's selected row; then "Zurück". Showings that
        // hang in one another are ended after a while, level by level (a hidden window's
        // modal loop ends only as it is hidden again).
        QStringList gesehen;
        QElapsedTimer uhr;
        uhr.start();
        QTimer wache;
        wache.setInterval(20);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            if (uhr.elapsed() > 20000) {
                gesehen << "festgefahren";
                if (gesehen.count("festgefahren") > 20)
                    wache.stop();
                ArtikelEditForm->show();
                ArtikelEditForm->done(0);
                return;
            }
            if (!ArtikelEditForm->isVisible() || ArtikelEditForm->Loading)
                return;
            wache.stop();
            QTest::qWait(300);
            gesehen << QString("%1, Zeile %2")
                           .arg(ArtikelEditForm->windowTitle())
                           .arg(ArtikelForm->SelectedArticleRow);
            ArtikelEditForm->ZurueckButton->click();
            wache.start();
        });
        wache.start();
        welt.Zeigen([&] {
            ArtikelForm->ArtikelSuchEdit->setText("rp2*");
            ArtikelForm->SuchenBitBtn->click();
            QCOMPARE(spalte(liste(), 4, 1, 3), QStringList({"RP200", "RP210", "RP220"}));
            const TSystemeingabe zweiter(liste()->viewport(), zeilenPunkt(liste(), 3));
            std::jthread nebenher([&zweiter] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                zweiter.Doppelklick();
            });
            doppelklicken(1);
            nebenher.join();
            QCOMPARE(gesehen, QStringList{"Kavrion - Tablino - Artikel - (RP200), Zeile 1"});
            doppelklicken(3);
            QCOMPARE(gesehen.value(1), QString("Kavrion - Tablino - Artikel - (RP220), Zeile 3"));
        });
        wache.stop();
        QCOMPARE(gesehen.size(), 2);
        QCOMPARE(welt.Anzahl(Pfad::Detail), 2);
        QVERIFY(meldungen().isEmpty());
    }

    // The main window's tab "Artikel" shows the window maximised in the mode it has; the
    // tab "Neuigkeiten" is active again afterwards.
    void ausDemHauptfenster() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        ArtikelForm->setWindowState(Qt::WindowNoState);
        bool gezeigt = false;
        bool maximiert = false;
        bool geladen = false;
        ImFenster(ArtikelForm, [&] {
            gezeigt = true;
            maximiert = ArtikelForm->windowState().testFlag(Qt::WindowMaximized);
            geladen = QTest::qWaitFor([&] { return !welt.Anfragen(Pfad::Liste).isEmpty(); });
            ArtikelForm->ZurueckButton->click();
        });
        MainForm->PageControl1->setCurrentIndex(3);
        QVERIFY(gezeigt);
        QVERIFY(maximiert);
        QVERIFY(geladen);
        QVERIFY(!ArtikelForm->isVisible());
        QCOMPARE(MainForm->PageControl1->currentIndex(), 0);
        QCOMPARE(ArtikelForm->PickMode, 0);
    }

    // Every caption of the window and the list's column titles show whole at their places,
    // in the program's Tahoma.
    void beschriftungenGanz() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        QStringList fehler;
        welt.Zeigen([&] {
            fehler = Beschriftungen::NichtGanz(ArtikelForm);
            const QFontMetrics mass(liste()->font());
            const int rand = liste()->style()->pixelMetric(QStyle::PM_HeaderMargin);
            for (int spalte = 4; spalte <= 5; ++spalte) {
                const QString titel = liste()->Cells(spalte, 0);
                if (mass.horizontalAdvance(titel) + 2 * rand > liste()->ColWidths(spalte))
                    fehler << titel + ": breiter als die Spalte";
            }
        });
        QCOMPARE(QFontInfo(ArtikelForm->font()).family(), QString("Tahoma"));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join("; ")));
    }

    // Opened from the main window, the article window belongs to it, and the detail window
    // to the article window: a window manager keeps each above the window that opened it.
    void fensterGehoerenIhremOeffner() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        MainForm->show();
        MainForm->LoginTimer->SetEnabled(false);
        QWindow* artikelOeffner = nullptr;
        QWindow* detailOeffner = nullptr;
        ImFenster(ArtikelForm, [&] {
            artikelOeffner = ArtikelForm->windowHandle()->transientParent();
            QVERIFY(QTest::qWaitFor([&] { return !welt.Anfragen(Pfad::Liste).isEmpty(); }));
            ImFenster(ArtikelEditForm, [&] {
                detailOeffner = ArtikelEditForm->windowHandle()->transientParent();
                ArtikelEditForm->ZurueckButton->click();
            });
            doppelklicken(2);
            ArtikelForm->ZurueckButton->click();
        });
        MainForm->PageControl1->setCurrentIndex(3);
        MainForm->hide();
        QCOMPARE(artikelOeffner, MainForm->windowHandle());
        QCOMPARE(detailOeffner, ArtikelForm->windowHandle());
        QCOMPARE(ArtikelForm->windowType(), Qt::Dialog);
        QCOMPARE(ArtikelEditForm->windowType(), Qt::Dialog);
    }

    // ---- Directory grid -------------------------------------------------------------

    void verzeichnisGitter_data() {
        QTest::addColumn<QList<int>>("zeilen");
        QTest::addColumn<QStringList>("ebenen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("ersteZeile");
        const auto f = [](const QString& t) { return VerzeichnisFilter(t); };
        QTest::newRow("Hauptverzeichnis")
            << QList<int>{0} << QStringList{"0"}
            << QStringList({"WebshopVerzeichnisID", "0", f("0")}) << "[HAUPTVERZEICHNIS]";
        QTest::newRow("alle") << QList<int>{1} << QStringList{"0"}
                              << QStringList({"WebshopVerzeichnisID", "<fehlt>", "<fehlt>"})
                              << "[HAUPTVERZEICHNIS]";
        QTest::newRow("Favoriten")
            << QList<int>{2} << QStringList{"0"} << QStringList({"Favoriten", "<fehlt>", "<fehlt>"})
            << "[HAUPTVERZEICHNIS]";
        QTest::newRow("Verzeichnis")
            << QList<int>{3} << QStringList{"10"}
            << QStringList({"WebshopVerzeichnisID", "10", filter10}) << "..";
        QTest::newRow("ohne eigene Liste")
            << QList<int>{5} << QStringList{"0"} << QStringList({"<fehlt>", "<fehlt>", "<fehlt>"})
            << "[HAUPTVERZEICHNIS]";
        QTest::newRow("eine Ebene hoch")
            << QList<int>{4, 1, 0} << QStringList({"30", "31", "30"})
            << QStringList({"WebshopVerzeichnisID", "30", f("30")}) << "..";
    }

    // Double clicks in the grid: the special rows by name, a directory by its ID, ".."
    // back to the parent level filtered by the directory of that level's first row.
    void verzeichnisGitter() {
        QFETCH(QList<int>, zeilen);
        QFETCH(QStringList, ebenen);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, ersteZeile);
        TArtikelwelt welt(zertifikate);
        starten(welt);
        welt.Zeigen([&] {
            auto* grid = ArtikelForm->ArtikelVerzeichnisStringGrid;
            QCOMPARE(ArtikelForm->VerzeichnisNotebook->currentIndex(), TArtikelForm::SeiteStandard);
            QCOMPARE(grid->RowCount(), 6);
            QCOMPARE(spalte(grid, 3, 0, 5),
                     QStringList({"[HAUPTVERZEICHNIS]", "[ALLE ANZEIGEN]", "[FAVORITEN]",
                                  "Rollläden", "Antriebe", "Sonderposten"}));
            for (int s = 0; s < 3; ++s)
                QVERIFY(grid->isColumnHidden(s));
            welt.Markieren();
            for (int zeile : zeilen)
                verzeichnisDoppelklick(zeile);
            QStringList schluessel;
            for (const auto& z : welt.Anfragen(Pfad::Verzeichnis))
                schluessel << z.Query;
            QStringList gesucht;
            for (const QString& e : ebenen)
                gesucht << "neueoberlistenid=" + e;
            qDebug() << schluessel << meldungen();
            QCOMPARE(schluessel, gesucht);
            const auto anfragen = welt.Anfragen(Pfad::Liste);
            QCOMPARE(anfragen.size(), zeilen.size());
            QCOMPARE(suche(anfragen.last()), erwartet);
            QCOMPARE(grid->Cells(3, 0), ersteZeile);
        });
        QVERIFY(meldungen().isEmpty());
    }

    // A level without sub-directories keeps the grid as it is and lists the directory's
    // articles; a count that is no number stops the double click with the conversion error.
    void verzeichnisOhneUnterverzeichnisse() {
        TArtikelwelt welt(zertifikate);
        starten(welt);
        welt.Zeigen([&] {
            auto* grid = ArtikelForm->ArtikelVerzeichnisStringGrid;
            verzeichnisDoppelklick(3);
            welt.Markieren();
            verzeichnisDoppelklick(1);
            QCOMPARE(grid->RowCount(), 4);
            QCOMPARE(grid->Cells(3, 1), QString("Aluminium-Profile"));
            QCOMPARE(suche(welt.Anfragen(Pfad::Liste).last()),
                     QStringList({"WebshopVerzeichnisID", "11", VerzeichnisFilter("11")}));

            welt.Markieren();
            verzeichnisDoppelklick(3);
            QCOMPARE(meldungen(), QStringList{"'x' ist kein gültiger Integerwert"});
            QCOMPARE(grid->Cells(3, 3), QString("Zubehör"));
            QVERIFY(welt.Anfragen(Pfad::Liste).isEmpty());
        });
    }

    // A directory level that cannot be fetched leaves the grid as it was and lists no
    // articles; the message says so before the transfer's text.
    void verzeichnisAnfrageFehlgeschlagen() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Status(Pfad::Verzeichnis, 500, "neueoberlistenid", "10");
        starten(welt, regeln);
        welt.Zeigen([&] {
            auto* grid = ArtikelForm->ArtikelVerzeichnisStringGrid;
            welt.Markieren();
            verzeichnisDoppelklick(3);
            QCOMPARE(meldungen().size(), 1);
            QVERIFY2(meldungen()[0].startsWith("Das Artikelverzeichnis konnte nicht geladen "
                                               "werden; die Liste der Verzeichnisse bleibt, wie "
                                               "sie war.\n\n"),
                     qPrintable(meldungen()[0]));
            QVERIFY2(meldungen()[0].contains("500"), qPrintable(meldungen()[0]));
            QCOMPARE(grid->RowCount(), 6);
            QCOMPARE(grid->Cells(3, 3), QString("Rollläden"));
            QVERIFY(welt.Anfragen(Pfad::Liste).isEmpty());
        });
    }

    // ---- Directory tree -------------------------------------------------------------

    // Built once from the tree answer: every directory below its parent whatever the
    // order of the records, children in record order, a directory without parent left out.
    void baumAufbau() {
        TArtikelwelt welt(zertifikate);
        starten(welt, {}, {});
        welt.Zeigen([&] {
            QCOMPARE(welt.Pfade(), QStringList({Pfad::Baum, Pfad::Liste}));
            QVERIFY(ArtikelForm->ArtikelVerzeichnisAnsichtCheckBox->isChecked());
            QCOMPARE(ArtikelForm->VerzeichnisNotebook->currentIndex(), TArtikelForm::SeiteBaum);
            QCOMPARE(baumZeilen(),
                     QStringList({"0:00000000|[HAUPTVERZEICHNIS]", "0:00000000|[FAVORITEN]",
                                  "0:00000010|Rollläden", "1:00000011|Aluminium-Profile",
                                  "1:00000012|Kunststoff-Profile", "0:00000030|Antriebe",
                                  "1:00000031|Funkmotoren", "2:00000311|Handsender"}));
            QVERIFY(!ArtikelForm->TreeBuilding);
            QVERIFY(!ArtikelForm->FirstShow);

            // The tooltip and the drawing show the name without its number.
            auto* tree = ArtikelForm->ArtikelVerzeichnisTreeView;
            tree->expandAll();
            const QRect ort = tree->visualItemRect(knoten("00000012|Kunststoff-Profile"));
            QHelpEvent hilfe(QEvent::ToolTip, ort.center(),
                             tree->viewport()->mapToGlobal(ort.center()));
            QApplication::sendEvent(tree->viewport(), &hilfe);
            QCOMPARE(QToolTip::text(), QString("Kunststoff-Profile"));
        });
        welt.Markieren();
        welt.Zeigen([&] {
            QCOMPARE(welt.Pfade(), QStringList({Pfad::Liste}));
            QCOMPARE(baumZeilen().size(), 8);
        });
    }

    void baumFehlerhafteAntwort_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList wurzeln = {"0:00000000|[HAUPTVERZEICHNIS]", "0:00000000|[FAVORITEN]"};
        // 5 -> 6 -> 5 is a cycle; list 0 would start the top level again.
        QTest::newRow("Kreis") << Verzeichnisliste({{"5", "5", "0", "A"},
                                                    {"6", "6", "5", "B"},
                                                    {"5", "7", "6", "C"},
                                                    {"0", "8", "0", "Null"}})
                               << wurzeln + QStringList({"0:00000005|A", "1:00000006|B",
                                                         "2:00000007|C", "0:00000008|Null"});
        QTest::newRow("eine Liste zweimal")
            << Verzeichnisliste({{"5", "5", "0", "A"}, {"5", "6", "0", "B"}, {"7", "7", "5", "C"}})
            << wurzeln + QStringList({"0:00000005|A", "1:00000007|C", "0:00000006|B"});
        QTest::newRow("Nummer zu lang")
            << Verzeichnisliste({{"5", "123456789", "0", "Lang"}, {"6", "6", "0", "Kurz"}})
            << wurzeln + QStringList({"0:00000006|Kurz"});
        QTest::newRow("Anzahl keine Zahl")
            << Verzeichnisliste({{"5", "5", "0", "A"}}, "viele") << wurzeln;
    }

    // Faulty tree answers end the build: a cycle gets no node below its own ancestor
    // again, no record is placed twice, a number the node text cannot hold is left out.
    void baumFehlerhafteAntwort() {
        QFETCH(QByteArray, antwort);
        QFETCH(QStringList, erwartet);
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Antwort(Pfad::Baum, antwort);
        starten(welt, regeln, {});
        welt.Zeigen([&] { QCOMPARE(baumZeilen(), erwartet); });
        QVERIFY(meldungen().isEmpty());
    }

    // A mouse click selects (one request) and clicks (a second); "[FAVORITEN]" lists the
    // favourites on the click only, so by keyboard it lists the main directory.
    void baumAuswahl() {
        TArtikelwelt welt(zertifikate);
        starten(welt, {}, {});
        welt.Zeigen([&] {
            auto* tree = ArtikelForm->ArtikelVerzeichnisTreeView;
            welt.Markieren();
            knotenKlicken("00000012|Kunststoff-Profile");
            auto anfragen = welt.Anfragen(Pfad::Liste);
            QCOMPARE(anfragen.size(), 2);
            const QStringList zwoelf = {"WebshopVerzeichnisID", "12", VerzeichnisFilter("12")};
            QCOMPARE(suche(anfragen[0]), zwoelf);
            QCOMPARE(suche(anfragen[1]), zwoelf);

            welt.Markieren();
            knotenKlicken("00000000|[FAVORITEN]");
            anfragen = welt.Anfragen(Pfad::Liste);
            QCOMPARE(anfragen.size(), 2);
            QCOMPARE(suche(anfragen[0]),
                     QStringList({"WebshopVerzeichnisID", "0", VerzeichnisFilter("0")}));
            QCOMPARE(suche(anfragen[1]), QStringList({"Favoriten", "<fehlt>", "<fehlt>"}));

            welt.Markieren();
            QTest::keyClick(tree, Qt::Key_Up);
            QTest::keyClick(tree, Qt::Key_Down);
            anfragen = welt.Anfragen(Pfad::Liste);
            QCOMPARE(anfragen.size(), 2);
            QCOMPARE(suche(anfragen[1]),
                     QStringList({"WebshopVerzeichnisID", "0", VerzeichnisFilter("0")}));

            // The selected node is drawn in the caption colour.
            const QRect ort = tree->visualItemRect(tree->currentItem());
            const QImage bild = tree->viewport()->grab().toImage();
            QCOMPARE(bild.pixelColor(ort.right() - 2, ort.bottom() - 1), clActiveCaption());
            const QRect anderer = tree->visualItemRect(knoten("00000010|Rollläden"));
            QCOMPARE(bild.pixelColor(anderer.right() - 2, anderer.bottom() - 1), clWindow());
        });
        QVERIFY(meldungen().isEmpty());
    }

    // Neither showing nor gaining the focus makes a node current, so a picker's preset
    // filter stays in force.
    void baumOhneAktuellenKnoten() {
        TArtikelwelt welt(zertifikate);
        starten(welt, {}, {});
        const QString zubehoer = " (ID = 5 OR ID = 7)";
        ArtikelForm->ArticleChosen = false;
        ArtikelForm->PickMode = 2;
        ArtikelForm->UserFilter = zubehoer;
        welt.Zeigen([&] {
            auto* tree = ArtikelForm->ArtikelVerzeichnisTreeView;
            QVERIFY(!tree->currentItem());
            for (auto grund :
                 {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
                QFocusEvent fokus(QEvent::FocusIn, grund);
                QApplication::sendEvent(tree, &fokus);
            }
            QVERIFY(!tree->currentItem());
            QCOMPARE(welt.Listenfeld("benutzerfilter"), QStringList{zubehoer});
        });
        QCOMPARE(ArtikelForm->UserFilter, zubehoer);
    }

    // A tree request that fails ends the first showing: only the two root nodes, no list
    // request; the next showing builds the tree again.
    void baumAnfrageFehlgeschlagen() {
        TArtikelwelt welt(zertifikate);
        TRegeln regeln;
        regeln.Status(Pfad::Baum, 500, {}, {}, 3);
        starten(welt, regeln, {});
        welt.ZeigenSofort([&] {
            QVERIFY(QTest::qWaitFor([] { return !Dialoge::Gezeigt().isEmpty(); }));
            QVERIFY(!ArtikelForm->UpdateTimerArtikel->Enabled());
            QCOMPARE(baumZeilen().size(), 2);
            QVERIFY(ArtikelForm->FirstShow);
            QVERIFY(ArtikelForm->TreeBuilding);
        });
        QCOMPARE(welt.Pfade(), QStringList({Pfad::Baum, Pfad::Baum, Pfad::Baum}));
        welt.Zeigen([&] {
            QCOMPARE(baumZeilen().size(), 8);
            QVERIFY(!ArtikelForm->TreeBuilding);
        });
        QCOMPARE(meldungen().size(), 1);
        QVERIFY2(meldungen()[0].startsWith("Der Verzeichnisbaum der Artikel konnte nicht geladen "
                                           "werden; Baum und Artikelliste werden beim nächsten "
                                           "Öffnen des Fensters neu geladen.\n\n"),
                 qPrintable(meldungen()[0]));
    }

    // "Baumansicht" switches the page and is stored at once: off shows the grid and loads
    // the top level, on shows the tree without a request.
    void baumAnsicht() {
        TArtikelwelt welt(zertifikate);
        starten(welt, {}, {});
        welt.Zeigen([&] {
            auto* box = ArtikelForm->ArtikelVerzeichnisAnsichtCheckBox;
            welt.Markieren();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            QVERIFY(!box->isChecked());
            QCOMPARE(ArtikelForm->VerzeichnisNotebook->currentIndex(), TArtikelForm::SeiteStandard);
            QCOMPARE(welt.Pfade(), QStringList{Pfad::Verzeichnis});
            QCOMPARE(welt.Anfragen(Pfad::Verzeichnis)[0].Query, QString("neueoberlistenid=0"));
            QCOMPARE(DatenModul->Ini->ReadString("Artikel", "BaumAnsicht", "?"), QString("0"));

            welt.Markieren();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            QCOMPARE(ArtikelForm->VerzeichnisNotebook->currentIndex(), TArtikelForm::SeiteBaum);
            QVERIFY(welt.Pfade().isEmpty());
            QCOMPARE(DatenModul->Ini->ReadString("Artikel", "BaumAnsicht", "?"), QString("1"));
        });
        QVERIFY(welt.Ordner.IniLesen().contains("[Artikel]\r\nBaumAnsicht=1\r\n"));
    }

    // ---- Against the back end's own scripts -----------------------------------------

    // The whole catalogue in the order of the article numbers; pages of neighbouring top
    // rows agree where they overlap.
    void echteListe() {
        TArtikelwelt welt(zertifikate);
        QVERIFY2(welt.Starten({}, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        welt.Zeigen([&] {
            const int gesamt = trefferImDokument();
            QVERIFY(gesamt > 100);
            QCOMPARE(liste()->RowCount(), gesamt + 1);
            const QStringList oben = spalte(liste(), 4, 1, 14);
            liste()->SetTopRow(8);
            const QStringList weiter = spalte(liste(), 4, 8, 21);
            QCOMPARE(weiter.mid(0, 7), oben.mid(7));
            QStringList sortiert = oben + weiter.mid(7);
            std::sort(sortiert.begin(), sortiert.end());
            QCOMPARE(oben + weiter.mid(7), sortiert);
            QVERIFY(!liste()->Cells(0, 21).isEmpty());
        });
        QVERIFY(meldungen().isEmpty());
    }

    void echteSuche_data() {
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("nummern");
        QTest::newRow("Stern") << 1 << "RP2*"
                               << QStringList({"RP200", "RP210", "RP220", "RP230", "RP240"});
        QTest::newRow("Prozent") << 1 << "RP2%"
                                 << QStringList({"RP200", "RP210", "RP220", "RP230", "RP240"});
        QTest::newRow("ganze Nummer, andere Schreibung") << 0 << "zb100" << QStringList{"ZB100"};
        QTest::newRow("Unterstrich ist kein Platzhalter") << 1 << "RP2_0" << QStringList{};
        QTest::newRow("SQL") << 0 << "x' OR '1'='1" << QStringList{};
        QTest::newRow("Anführungszeichen") << 2 << "\"Gurt\"; --" << QStringList{};
    }

    // Search texts reach the script as data: "*" and "%" are the only wildcards, the
    // answers are ordinary answers, never errors.
    void echteSuche() {
        QFETCH(int, eintrag);
        QFETCH(QString, text);
        QFETCH(QStringList, nummern);
        TArtikelwelt welt(zertifikate);
        QVERIFY2(welt.Starten({}, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        welt.Zeigen([&] {
            ArtikelForm->ArtikelSuchenComboBox->setCurrentIndex(eintrag);
            ArtikelForm->ArtikelSuchEdit->setText(text);
            ArtikelForm->SuchenBitBtn->click();
            const TXmlKnoten kopf = DatenModul->XMLDocument.DocumentElement().Child(0);
            QCOMPARE(kopf.ChildText("Fehler"), QString("0"));
            QCOMPARE(trefferImDokument(), nummern.size());
            QCOMPARE(liste()->RowCount(), nummern.isEmpty() ? 0 : nummern.size() + 1);
            QCOMPARE(spalte(liste(), 4, 1, static_cast<int>(nummern.size())), nummern);
        });
        QVERIFY(meldungen().isEmpty());
    }

    // The directory grid against the real directories: favourites, all articles, one
    // directory, its sub-directories and back up.
    void echteVerzeichnisse() {
        TArtikelwelt welt(zertifikate);
        QVERIFY2(welt.Starten({}, "BaumAnsicht=0\r\n"), qPrintable(welt.Server.Meldung()));
        welt.Zeigen([&] {
            auto* grid = ArtikelForm->ArtikelVerzeichnisStringGrid;
            const int alle = trefferImDokument();
            QCOMPARE(spalte(grid, 3, 0, 6),
                     QStringList({"[HAUPTVERZEICHNIS]", "[ALLE ANZEIGEN]", "[FAVORITEN]",
                                  "Rollläden", "Sonnenschutz", "Antriebe", "Steuerungen"}));
            verzeichnisDoppelklick(2);
            QCOMPARE(trefferImDokument(), 3);
            verzeichnisDoppelklick(1);
            QCOMPARE(trefferImDokument(), alle);
            verzeichnisDoppelklick(3);
            QCOMPARE(spalte(grid, 3, 0, 3),
                     QStringList({"..", "Aluminium-Profile", "Kunststoff-Profile", "Zubehör"}));
            const int rolllaeden = trefferImDokument();
            QVERIFY(rolllaeden > 0 && rolllaeden < alle);
            verzeichnisDoppelklick(2);
            QVERIFY(trefferImDokument() > 0);
            for (const QString& nummer : spalte(liste(), 4, 1, 5))
                QVERIFY2(nummer.startsWith("AL"), qPrintable(nummer));
            // ".." of a top directory's level: the top level, filtered by the main directory.
            verzeichnisDoppelklick(0);
            QCOMPARE(grid->Cells(3, 0), QString("[HAUPTVERZEICHNIS]"));
            QCOMPARE(trefferImDokument(), 3);

            verzeichnisDoppelklick(5);
            const int antriebe = trefferImDokument();
            verzeichnisDoppelklick(1);
            QCOMPARE(spalte(grid, 3, 0, 1), QStringList({"..", "Handsender"}));
            verzeichnisDoppelklick(0);
            QCOMPARE(spalte(grid, 3, 0, 2), QStringList({"..", "Funkmotoren", "Kabelmotoren"}));
            QCOMPARE(trefferImDokument(), antriebe);
            QCOMPARE(ArtikelForm->SearchTerm, QString("30"));
        });
        QVERIFY(meldungen().isEmpty());
    }

    // The tree of the real directories; a directory also lists the articles that carry it
    // in their second or third directory column.
    void echterBaum() {
        TArtikelwelt welt(zertifikate);
        QVERIFY2(welt.Starten({}, {}), qPrintable(welt.Server.Meldung()));
        welt.Zeigen([&] {
            QCOMPARE(baumZeilen(),
                     QStringList({"0:00000000|[HAUPTVERZEICHNIS]", "0:00000000|[FAVORITEN]",
                                  "0:00000010|Rollläden", "1:00000011|Aluminium-Profile",
                                  "1:00000012|Kunststoff-Profile", "1:00000013|Zubehör",
                                  "0:00000020|Sonnenschutz", "0:00000030|Antriebe",
                                  "1:00000031|Funkmotoren", "2:00000311|Handsender",
                                  "1:00000032|Kabelmotoren", "0:00000040|Steuerungen"}));
            knotenKlicken("00000040|Steuerungen");
            const int n = trefferImDokument();
            QVERIFY(n > 0);
            bool handsender = false;
            for (const QString& nummer : spalte(liste(), 4, 1, std::min(n, 14)))
                handsender = handsender || nummer.startsWith("HS");
            QVERIFY(handsender);
            knotenKlicken("00000000|[FAVORITEN]");
            QCOMPARE(trefferImDokument(), 3);
        });
        QVERIFY(meldungen().isEmpty());
    }
};

KT_FENSTER_TEST_MAIN(TestArtikelForm)
#include "test_artikelform.moc"
