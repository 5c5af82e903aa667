// The project list as a paged view of the back end's list, its buttons, and the
// create-project dialog.

#include "Hauptfenster.h"
#include "Tastenarten.h"
#include "Testdaten.h"
#include "Zeilenblick.h"

#include "mainwindow/MainForm.h"
#include "platform/gui/Anwendung.h"
#include "mainwindow/ProjekteErstellenForm.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Farben.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/ProjekteEditForm.h"
#include "welt/Systemeingabe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <chrono>
#include <thread>

namespace {

// Grid height 160 px at row height 16: 10 rows in view, 9 data rows below the header.
constexpr int listenHoehe = 160;

QString feld(const BackendProzess::Protokollzeile& zeile, const QString& name) {
    for (const auto& [n, wert] : zeile.Felder) {
        if (n == name)
            return wert;
    }
    return "<fehlt>";
}

QStringList limits(const THauptfenster& welt) {
    QStringList werte;
    for (const auto& zeile : welt.Protokoll()) {
        if (zeile.Pfad == Pfad::Projekte)
            werte << feld(zeile, "limit");
    }
    return werte;
}

QStringList feldNamen(const BackendProzess::Protokollzeile& zeile) {
    QStringList namen;
    for (const auto& paar : zeile.Felder)
        namen << paar.first + "=" + paar.second;
    return namen;
}

void zeileAnklicken(int zeile) {
    auto* grid = MainForm->ProjekteStringGrid;
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - grid->FixedRows(), 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
}

QByteArray kopf(const QByteArray& innen) {
    return "<?xml version=\"1.0\"?><Antwort><Kopf><Fehler>0</Fehler>" + innen + "</Kopf></Antwort>";
}

} // namespace

class TestProjektliste : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    QString zertifikate;

    // A current data index without manufacturers; the list answers by window.
    void starten(THauptfenster& welt, TSzenario& szenario) {
        const QByteArray index = "[Einstellungen]\r\nVersion=1\r\n";
        szenario.Antwort(Pfad::Datenindex, index, Testdaten::IniTyp)
            .Antwort(Pfad::Neuigkeiten, "Neu", Testdaten::TextTyp);
        for (int erste : {0, 20, 48})
            szenario.Antwort(Pfad::Projekte, Projektliste(100, erste + 1, 10), TSzenario::Xml, 0,
                             "limit", QString("%1,10").arg(erste));
        szenario.Antwort(Pfad::Loeschen, kopf("")).Antwort(Pfad::Freigeben, kopf(""));
        QVERIFY2(welt.ServerStarten(szenario), qPrintable(welt.Server.Meldung()));
        welt.Einstellungen("Version=1\r\nStandardLieferart=1\r\n");
        welt.Ablegen("Cache/software.ini", index);
        QVERIFY(welt.MitListeStarten(1042, listenHoehe));
        welt.Markieren();
    }

private slots:
    void initTestCase() {
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    // The first load: one request for the window in view, the whole list's row count,
    // the header texts, and records 1 to n - 1 of the answer in rows 1 to n - 1.
    void ersteLadung() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario);
        const auto log = welt.Server.Protokoll();
        QCOMPARE(log.last().Pfad, Pfad::Projekte);
        QCOMPARE(log.last().Methode, QString("POST"));
        QCOMPARE(feldNamen(log.last()),
                 QStringList({"limit=0,10", "order1=Datum DESC", "order2=,ID DESC"}));
        auto* grid = MainForm->ProjekteStringGrid;
        QCOMPARE(grid->RowCount(), 101);
        QCOMPARE(grid->FixedRows(), 1);
        QStringList koepfe;
        for (int spalte = 0; spalte < 11; ++spalte)
            koepfe << grid->Cells(spalte, 0);
        QCOMPARE(koepfe, QStringList({"", "", "", "", "Dokument", "Datum", "Kundenanschrift",
                                      "Komission", "Netto", "Sachb.", "Lieferart"}));
        QStringList zeile1;
        for (int spalte = 0; spalte < 11; ++spalte)
            zeile1 << grid->Cells(spalte, 1);
        QCOMPARE(zeile1, QStringList({"1", "", "0", "16777215", "Angebot", "01.02.2024", "Kunde 1",
                                      "Kom 1", "12,50", "Frau Berg", "Abholung in Tannwerde"}));
        QCOMPARE(grid->Cells(0, 9), QString("9"));
        QCOMPARE(grid->Cells(0, 10), QString()); // the window's last record is not shown
        QCOMPARE(MainForm->LoadedFirstRow, 1);

        // The first paint finds this window loaded and requests nothing.
        QVERIFY(MainForm->ErstesZeichnen);
        MainForm->PageControl1->setCurrentIndex(4);
        QVERIFY(THauptfenster::Warten([] { return !MainForm->ErstesZeichnen; }));
        QVERIFY(welt.Protokoll().isEmpty());
    }

    // Every change of the top row sends exactly one request for the window now in view,
    // also back to a window loaded before; rows outside it keep what they hold.
    void blaettern() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        grid->SetTopRow(21);
        QCOMPARE(limits(welt), QStringList{"20,10"});
        QCOMPARE(grid->Cells(0, 21), QString("21"));
        QCOMPARE(grid->Cells(0, 29), QString("29"));
        QCOMPARE(grid->Cells(0, 30), QString());
        QCOMPARE(grid->Cells(0, 5), QString("5"));
        QCOMPARE(MainForm->PageFirstRow, 21);
        QCOMPARE(MainForm->PageLastRow, 31);

        grid->SetTopRow(49);
        grid->SetTopRow(1);
        QCOMPARE(limits(welt), QStringList({"20,10", "48,10", "0,10"}));
        QCOMPARE(grid->Cells(0, 57), QString("57"));
        QCOMPARE(grid->RowCount(), 101);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // "Reset": one load for the window in view, then one from the top after the scroll.
    void reset() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        MainForm->ProjekteStringGrid->SetTopRow(21);
        welt.Markieren();
        MainForm->ResetBitBtn->click();
        QCOMPARE(limits(welt), QStringList({"20,10", "0,10"}));
        QCOMPARE(MainForm->ProjekteStringGrid->TopRow(), 1);
        QCOMPARE(MainForm->Order1, QString("Datum DESC"));
        QCOMPARE(MainForm->Order2, QString(",ID DESC"));
    }

    // Colours of a row from its hidden cells: background and text as platform colour values,
    // the selected row in the caption colour.
    void farben() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        QByteArray liste = Projektliste(2, 1, 2);
        liste.replace("<FarbeSchrift>0</FarbeSchrift><FarbeHintergrund>16777215",
                      "<FarbeSchrift>255</FarbeSchrift><FarbeHintergrund>12648447");
        szenario.Antwort(Pfad::Projekte, liste, TSzenario::Xml, 0, "limit", "0,10");
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        QCOMPARE(grid->RowCount(), 3);
        zeileAnklicken(2);
        QCOMPARE(MainForm->SelectedProjectRow, 2);
        const QImage bild = grid->viewport()->grab().toImage();
        const auto punkt = [&](int zeile) {
            const QRect zelle = grid->visualRect(grid->model()->index(zeile - 1, 6));
            return bild.pixelColor(zelle.right() - 2, zelle.bottom() - 2);
        };
        QCOMPARE(punkt(1), QColor(255, 255, 192));
        QCOMPARE(punkt(2), clActiveCaption());
        QCOMPARE(PlattformFarbe(255), QColor(255, 0, 0));
    }

    void listeImBlick_data() {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<QSize>("danach"); // the window's size after the first load, if any
        const QSize entwurf(1042, 694);
        const QSize maximiert(1280, 781); // maximised on a screen of 1280 x 800
        QTest::newRow("Entwurf") << entwurf << QSize();
        QTest::newRow("maximiert 1280 x 800") << maximiert << QSize();
        QTest::newRow("Entwurf, dann maximiert") << entwurf << maximiert;
        QTest::newRow("maximiert, dann Entwurf") << maximiert << entwurf;
    }

    // The list takes the client area of its tab page below the buttons, at the design size
    // and maximised, and after the window changed its size: every row in view lies on the
    // page and every row of which any part is in view holds its project. Scrolled to its end
    // by the keyboard, the list shows its last project, the oldest, whole on the page, the
    // row above that shows in part holds its project too, and "Löschen" asks about the last.
    void listeImBlick() {
        QFETCH(QSize, groesse);
        QFETCH(QSize, danach);
        THauptfenster welt(zertifikate);
        TSzenario szenario; // the projects from the back end's own list
        const QByteArray index = "[Einstellungen]\r\nVersion=1\r\n";
        szenario.Antwort(Pfad::Datenindex, index, Testdaten::IniTyp)
            .Antwort(Pfad::Neuigkeiten, "Neu", Testdaten::TextTyp);
        QVERIFY2(welt.ServerStarten(szenario), qPrintable(welt.Server.Meldung()));
        welt.Einstellungen("Version=1\r\n");
        welt.Ablegen("Cache/software.ini", index);
        QVERIFY(welt.Starten(groesse.width(), groesse.height()));
        QWidget* seite = MainForm->TabSheet5;
        MainForm->PageControl1->setCurrentWidget(seite);
        if (danach.isValid())
            MainForm->resize(danach);
        QVERIFY(THauptfenster::Warten([] { return !MainForm->ErstesZeichnen; }));
        const QSize fenster = danach.isValid() ? danach : groesse;
        QCOMPARE(MainForm->size(), fenster);

        auto* grid = MainForm->ProjekteStringGrid;
        QTRY_COMPARE(seite->mapTo(MainForm, QPoint(0, seite->height())).y(), fenster.height() - 50);
        QCOMPARE(seite->width(), fenster.width());
        QCOMPARE(grid->geometry(), QRect(4, 52, seite->width() - 8, seite->height() - 52));
        QCOMPARE(MainForm->ProjekteGroupBox->width(), seite->width() - 8);
        const int gesamt = grid->RowCount() - 1;
        QVERIFY(gesamt > grid->height() / grid->DefaultRowHeight());

        // The rows whole in the grid's view: each lies on the page and holds its project.
        const auto imBlick = [&] {
            QStringList fehler;
            const QRect ansicht = grid->viewport()->rect();
            int ganze = 0;
            for (int zeile = grid->TopRow(); zeile <= gesamt; ++zeile) {
                const QRect zelle = grid->visualRect(grid->model()->index(zeile - 1, 5));
                if (!ansicht.contains(zelle))
                    break;
                ++ganze;
                const QRect aufSeite(grid->viewport()->mapTo(seite, zelle.topLeft()), zelle.size());
                if (!seite->rect().contains(aufSeite))
                    fehler << QString("Zeile %1 nicht auf der Seite").arg(zeile);
                if (grid->Cells(0, zeile).isEmpty())
                    fehler << QString("Zeile %1 leer").arg(zeile);
            }
            if (ganze < grid->height() / grid->DefaultRowHeight() - 2)
                fehler << QString("nur %1 Zeilen ganz zu sehen").arg(ganze);
            return fehler;
        };
        QStringList fehler = imBlick();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(", ")));
        QCOMPARE(LeerImBlick(grid, 0), QStringList());

        zeileAnklicken(1);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(MainForm->SelectedProjectRow, gesamt);
        QTRY_COMPARE(LeerImBlick(grid, 0), QStringList());
        fehler = imBlick();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(", ")));
        const QRect letzte = grid->visualRect(grid->model()->index(gesamt - 1, 5));
        QVERIFY(grid->viewport()->rect().contains(letzte));
        const QByteArray aelteste = welt.Abfrage(
            "SELECT id FROM projekte WHERE kunden_id = (SELECT id FROM kunden WHERE nummer = ?) "
            "ORDER BY datum, id LIMIT 1",
            TTestwelt::Kunde);
        QCOMPARE(grid->Cells(0, gesamt), QString::fromUtf8(aelteste));

        Dialoge::NaechsteAntwort(TAntwort::Nein);
        MainForm->ProjekteLoeschenBitBtn->click();
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel,
                 "Projekt : " + grid->Cells(4, gesamt) + " " + grid->Cells(5, gesamt));
    }

    // Wheel steps that the user made while a window of projects loaded end in one load of
    // the position they reached, whose rows then hold their projects.
    void radWaehrendLaden() {
        THauptfenster welt(zertifikate);
        TSzenario szenario; // the projects from the back end's own list, slowly
        const QByteArray index = "[Einstellungen]\r\nVersion=1\r\n";
        szenario.Antwort(Pfad::Datenindex, index, Testdaten::IniTyp)
            .Antwort(Pfad::Neuigkeiten, "Neu", Testdaten::TextTyp)
            .Hinzufuegen({.Pfad = Pfad::Projekte, .Verzoegerung = 800});
        QVERIFY2(welt.ServerStarten(szenario), qPrintable(welt.Server.Meldung()));
        welt.Einstellungen("Version=1\r\n");
        welt.Ablegen("Cache/software.ini", index);
        QVERIFY(welt.MitListeStarten(1042, listenHoehe));
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        QVERIFY(THauptfenster::Warten([] { return !MainForm->ErstesZeichnen; }));
        QTRY_COMPARE(LeerImBlick(grid, 0), QStringList());
        QVERIFY(grid->RowCount() > 30);
        welt.Markieren();

        const TSystemeingabe rad(grid->viewport(), grid->viewport()->rect().center());
        std::jthread nebenher([&rad] { rad.RadAb(5, 300, 50); });
        QTest::qWait(600);
        nebenher.join();
        const auto geladen = [&] {
            const QStringList werte = limits(welt);
            return !werte.isEmpty() && werte.last() == QString("%1,%2")
                                                           .arg(grid->ErsteZeileImBlick() - 1)
                                                           .arg(grid->ZeilenImBlick() + 1);
        };
        QTRY_VERIFY_WITH_TIMEOUT(geladen() && LeerImBlick(grid, 0).isEmpty(), 10000);
        QTest::qWait(1000);
        QCOMPARE(limits(welt).size(), 2);
        QVERIFY(grid->TopRow() > 10);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void leereListe() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Projekte, Projektliste(0, 1, 0));
        starten(welt, szenario);
        QCOMPARE(MainForm->ProjekteStringGrid->RowCount(), 0);
        QCOMPARE(MainForm->ProjekteStringGrid->FixedRows(), 0);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void unbrauchbareAntwort_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QStringList>("ids"); // ID cells of rows 21 to 23 afterwards
        const QStringList leer = {"", "", ""};
        QTest::newRow("Gesamtzahl leer")
            << kopf("<DatensaetzeGefiltert></DatensaetzeGefiltert>") << "Integer" << leer;
        QTest::newRow("Gesamtzahl keine Zahl")
            << kopf("<DatensaetzeGefiltert>viele</DatensaetzeGefiltert>") << "viele" << leer;
        QTest::newRow("Gesamtzahl fehlt") << kopf("") << "Integer" << leer;
        QTest::newRow("ohne Kopf")
            << QByteArray("<?xml version=\"1.0\"?><Antwort/>") << "Integer" << leer;
        QTest::newRow("kein XML") << QByteArray("Fatal error in line 3") << "" << leer;
        QTest::newRow("Gesamtzahl größer als jede Tabelle")
            << kopf("<DatensaetzeGefiltert>2147483647</DatensaetzeGefiltert>")
            << "keine 2147483648 Zeilen" << leer;
        QTest::newRow("Gesamtzahl eine Zeile über der Grenze der Tabelle")
            << kopf("<DatensaetzeGefiltert>10000000</DatensaetzeGefiltert>")
            << "keine 10000001 Zeilen" << leer;
        QTest::newRow("zu wenige Datensätze")
            << Projektliste(100, 21, 3) << "Datensatz 4" << QStringList({"21", "22", "23"});
    }

    // An unusable answer is shown by the exception display; the grid keeps what it had (or
    // what was written before the fault) and the window does not count as loaded.
    void unbrauchbareAntwort() {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        QFETCH(QStringList, ids);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Projekte, antwort, TSzenario::Xml, 0, "limit", "20,10");
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        grid->SetTopRow(21);
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].Text.contains(meldung), qPrintable(gezeigt[0].Text));
        QCOMPARE(QStringList({grid->Cells(0, 21), grid->Cells(0, 22), grid->Cells(0, 23)}), ids);
        QCOMPARE(grid->Cells(0, 1), QString("1"));
        QCOMPARE(grid->RowCount(), 101);
        QCOMPARE(MainForm->LoadedFirstRow, 1);
        grid->SetTopRow(1); // the list stays usable
        QCOMPARE(limits(welt), QStringList({"20,10", "0,10"}));
        QCOMPARE(MainForm->LoadedFirstRow, 1);
    }

    void loeschen_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("anfragen");
        QTest::newRow("Ja") << 2 << int(TAntwort::Ja)
                            << QStringList({Pfad::Loeschen, Pfad::Projekte});
        QTest::newRow("Nein") << 2 << int(TAntwort::Nein) << QStringList({Pfad::Projekte});
        QTest::newRow("ohne Auswahl") << 0 << int(TAntwort::Ja) << QStringList();
    }

    // "Löschen" asks with the project in the caption, deletes on "Ja" and reloads after
    // either answer.
    void loeschen() {
        QFETCH(int, zeile);
        QFETCH(int, antwort);
        QFETCH(QStringList, anfragen);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        if (zeile > 0)
            zeileAnklicken(zeile);
        Dialoge::NaechsteAntwort(TAntwort(antwort));
        MainForm->ProjekteLoeschenBitBtn->click();

        QCOMPARE(welt.Pfade(), anfragen);
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), zeile > 0 ? 1 : 0);
        if (zeile == 0)
            return;
        QCOMPARE(gezeigt[0].Titel, QString("Projekt : Angebot 01.02.2024"));
        QCOMPARE(gezeigt[0].Text, QString("Möchten Sie dieses Projekt wirklich Löschen ?"));
        QCOMPARE(gezeigt[0].Knoepfe, TKnoepfe::JaNein);
        if (anfragen.size() == 2)
            QCOMPARE(feldNamen(welt.Protokoll().first()), QStringList{"id=2"});
    }

    void uebertragungsfehler_data() {
        QTest::addColumn<QString>("pfad"); // answered with 500
        QTest::addColumn<QString>("satz");
        QTest::newRow("Liste") << Pfad::Projekte
                               << "Die Projektliste konnte nicht geladen werden; sie zeigt weiter "
                                  "den bisherigen Stand.";
        QTest::newRow("Löschen") << Pfad::Loeschen
                                 << "Das Projekt \"Angebot 01.02.2024\" konnte nicht gelöscht "
                                    "werden; die Liste bleibt, wie sie war.";
        QTest::newRow("Erstellen") << Pfad::Erstellen
                                   << "Das neue Projekt (Angebot) konnte nicht erstellt werden; "
                                      "Ihre Eingaben bleiben im Dialog stehen.";
    }

    // A request of the list or of its buttons that fails after its repetitions names what
    // failed and what stays, then gives the transfer's text; nothing is reloaded.
    void uebertragungsfehler() {
        QFETCH(QString, pfad);
        QFETCH(QString, satz);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        // The list fails only for the window scrolled to below.
        szenario.Hinzufuegen({.Pfad = pfad,
                              .Status = 500,
                              .Feld = pfad == Pfad::Projekte ? "limit" : "",
                              .Wert = "20,10"});
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        if (pfad == Pfad::Projekte) {
            grid->SetTopRow(21);
        } else if (pfad == Pfad::Loeschen) {
            zeileAnklicken(2);
            Dialoge::NaechsteAntwort(TAntwort::Ja);
            MainForm->ProjekteLoeschenBitBtn->click();
        } else {
            auto* dialog = ProjekteErstellenForm;
            bool offen = false;
            ImFenster(dialog, [&] {
                dialog->KomissionEdit->setText("Neubau");
                dialog->OKButton->click();
                offen = dialog->isVisible() && dialog->KomissionEdit->text() == "Neubau";
                dialog->AbbrechenButton->click();
            });
            MainForm->ProjekteErstellenBitBtn->click();
            QVERIFY(offen);
        }
        const auto gezeigt = Dialoge::Gezeigt();
        QVERIFY(!gezeigt.isEmpty());
        const QString text = gezeigt.last().Text;
        QVERIFY2(text.startsWith(satz + "\n\n"), qPrintable(text));
        QVERIFY2(text.contains("500"), qPrintable(text));
        QCOMPARE(welt.Pfade(), QStringList({pfad, pfad, pfad}));
        QCOMPARE(grid->Cells(0, 2), QString("2"));
        QCOMPARE(grid->Cells(0, 21), QString());
    }

    // A double click on a project row opens it and reloads the list afterwards; outside
    // the rows nothing happens.
    void doppelklick() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario);
        MainForm->PageControl1->setCurrentIndex(4);
        auto* grid = MainForm->ProjekteStringGrid;
        MainForm->ProjekteStringGridDblClick(); // nothing selected yet
        QVERIFY(welt.Protokoll().isEmpty());
        const QRect zelle = grid->visualRect(grid->model()->index(2, 5));
        // The editor opens for the row's project as an existing one; once it is closed, the
        // list loads again.
        QList<int> geoeffnet;
        ImFenster(ProjekteEditForm, [&] {
            geoeffnet << ProjekteEditForm->ProjektID << ProjekteEditForm->Modus;
            ProjekteEditForm->ZurueckButton->click();
        });
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
        QCOMPARE(MainForm->SelectedProjectRow, 3);
        QCOMPARE(geoeffnet, QList<int>({3, 0}));
        QCOMPARE(welt.Pfade().last(), Pfad::Projekte);
        QCOMPARE(limits(welt), QStringList{"0,10"});
    }

    void erstellen_data() {
        QTest::addColumn<int>("projekt");
        QTest::addColumn<QString>("komission");
        QTest::addColumn<int>("lieferart"); // -1: as the dialog starts
        QTest::addColumn<QString>("sachbearbeiter");
        QTest::addColumn<QStringList>("felder");
        QTest::newRow("Bestellung")
            << 1 << "Halle 3 & Süd" << 2 << "Frau Berg"
            << QStringList({"benutzer=10001", "dokumentenbezeichnung=1", "komission=Halle 3 & Süd",
                            "sachbearbeiter=Frau Berg", "lieferart=2"});
        // Characters the code page lacks are "?" in the fields already, and so in the request.
        QTest::newRow("Zeichen außerhalb der Codeseite")
            << 0 << "Kom Łódź → €" << 0 << "Łukasz 😀"
            << QStringList({"benutzer=10001", "dokumentenbezeichnung=0", "komission=Kom ?ód? ? €",
                            "sachbearbeiter=?ukasz ?", "lieferart=0"});
        // Empty values are not sent at all; the delivery starts from the default.
        QTest::newRow("ohne Komission und Sachbearbeiter")
            << 0 << "" << -1 << ""
            << QStringList({"benutzer=10001", "dokumentenbezeichnung=0", "lieferart=1"});
    }

    // The dialog starts from the defaults, sends its fields and the clerk of the settings
    // tab, reloads the list and closes.
    void erstellen() {
        QFETCH(int, projekt);
        QFETCH(QString, komission);
        QFETCH(int, lieferart);
        QFETCH(QString, sachbearbeiter);
        QFETCH(QStringList, felder);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Erstellen, kopf("<Erstellt>1</Erstellt><ErstelltID>77</ErstelltID>"))
            .Antwort(Pfad::ProjektDetail, DetailAntwort({{"Fehler", "0"},
                                                         {"Dokumentenbezeichnung", "Bestellung"},
                                                         {"Bearbeiter", "10001@ANDERERPC"}}))
            .Antwort(Pfad::Positionen, ListenAntwort({}));
        starten(welt, szenario);
        MainForm->SachbearbeiterEdit->setText(sachbearbeiter);
        auto* dialog = ProjekteErstellenForm;
        QStringList anfang;
        ImFenster(dialog, [&] {
            anfang << dialog->windowTitle() << dialog->ProjektComboBox->currentText()
                   << dialog->KomissionEdit->text() << dialog->LieferartComboBox->currentText();
            dialog->ProjektComboBox->setCurrentIndex(projekt);
            dialog->KomissionEdit->insert(komission);
            if (lieferart >= 0)
                dialog->LieferartComboBox->setCurrentIndex(lieferart);
            dialog->OKButton->click();
        });
        // The new project opens at once, editable whoever holds it; the dialog waits.
        QList<int> geoeffnet;
        ImFenster(ProjekteEditForm, [&] {
            geoeffnet << ProjekteEditForm->ProjektID << ProjekteEditForm->Modus
                      << ProjekteEditForm->Bearbeitbar << dialog->isVisible();
            ProjekteEditForm->ZurueckButton->click();
        });
        MainForm->ProjekteErstellenBitBtn->click();

        QCOMPARE(geoeffnet, QList<int>({77, 1, 1, 1}));
        QCOMPARE(anfang,
                 QStringList({"Projekt erstellen ", "Angebot", "", "Abholung in Tannwerde"}));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(welt.Pfade(), QStringList({Pfad::Erstellen, Pfad::ProjektDetail, Pfad::Positionen,
                                            Pfad::Projekte}));
        QCOMPARE(feldNamen(welt.Protokoll().first()), felder);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void erstellenAntworten_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("offen"); // the dialog stays open after the exception display
        QTest::newRow("nicht erstellt") << kopf("<Erstellt>0</Erstellt>") << false;
        QTest::newRow("ohne ID") << kopf("<Erstellt>1</Erstellt>") << false;
        QTest::newRow("ohne Kopf") << QByteArray("<?xml version=\"1.0\"?><Antwort/>") << false;
        QTest::newRow("ID keine Zahl")
            << kopf("<Erstellt>1</Erstellt><ErstelltID>7a</ErstelltID>") << true;
        QTest::newRow("kein XML") << QByteArray("<html>") << true;
    }

    // No answer makes the dialog fail; an unreadable one is shown, the dialog stays open
    // and the list is not reloaded.
    void erstellenAntworten() {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, offen);
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Erstellen, antwort);
        starten(welt, szenario);
        auto* dialog = ProjekteErstellenForm;
        bool nachOk = false;
        ImFenster(dialog, [&] {
            dialog->OKButton->click();
            nachOk = dialog->isVisible();
            if (nachOk)
                dialog->AbbrechenButton->click();
        });
        MainForm->ProjekteErstellenBitBtn->click();
        QCOMPARE(nachOk, offen);
        QCOMPARE(Dialoge::Gezeigt().size(), offen ? 1 : 0);
        QCOMPARE(welt.Pfade(), offen ? QStringList{Pfad::Erstellen}
                                     : QStringList({Pfad::Erstellen, Pfad::Projekte}));
    }

    void erstellenMitTasten_data() { Tastenarten::Enter(); }

    // Enter in the commission field creates no project: the dialog has no default button.
    // Enter on the focused "&OK" presses it.
    void erstellenMitTasten() {
        // Plain variables: the lambdas below capture them (clang 14 captures no structured
        // binding).
        const Tastenarten::TEnterArt taste = Tastenarten::EnterArt();
        const Qt::Key art = taste.Taste;
        const Qt::KeyboardModifiers mit = taste.Modifikatoren;
        const bool enter = taste.IstEnter;
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        szenario.Antwort(Pfad::Erstellen, kopf("<Erstellt>0</Erstellt>"));
        starten(welt, szenario);
        auto* dialog = ProjekteErstellenForm;
        qsizetype nachFeld = -1;
        bool offenNachFeld = false;
        ImFenster(dialog, [&] {
            dialog->KomissionEdit->setFocus();
            QTest::keyClick(dialog->KomissionEdit, art, mit);
            nachFeld = welt.Protokoll().size();
            offenNachFeld = dialog->isVisible();
            dialog->OKButton->setFocus();
            QTest::keyClick(dialog->OKButton, art, mit);
            if (dialog->isVisible())
                dialog->AbbrechenButton->click();
        });
        MainForm->ProjekteErstellenBitBtn->click();
        QCOMPARE(nachFeld, 0);
        QVERIFY(offenNachFeld);
        QCOMPARE(welt.Pfade(),
                 enter ? QStringList({Pfad::Erstellen, Pfad::Projekte}) : QStringList());
    }

    // "Abbrechen" and the close box send nothing and leave the list as it was.
    void erstellenAbbrechen() {
        THauptfenster welt(zertifikate);
        TSzenario szenario;
        starten(welt, szenario);
        auto* dialog = ProjekteErstellenForm;
        ImFenster(dialog, [&] { dialog->AbbrechenButton->click(); });
        MainForm->ProjekteErstellenBitBtn->click();
        ImFenster(dialog, [&] { dialog->close(); });
        MainForm->ProjekteErstellenBitBtn->click();
        QVERIFY(welt.Protokoll().isEmpty());
    }
};

KT_FENSTER_TEST_MAIN(TestProjektliste)
#include "test_projektliste.moc"
