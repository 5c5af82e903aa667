// The article detail window against the stand-in back end: the article's fields and its
// description file, the favourite flag, pictures and attachments with their previews,
// downloads and save dialog, the option dialog and the price calculation.

#include "Artikelwelt.h"
#include "Beschriftungen.h"

#include "articles/ArtikelEditForm.h"
#include "articles/ArtikelEditFormEigenschaften.h"
#include "articles/BeschreibungsAnsicht.h"
#include "articles/VorschauCache.h"
#include "frame/DatenModul.h"
#include "frame/FehlermeldungForm.h"
#include "platform/Cp1252.h"
#include "platform/Fehler.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Shell.h"
#include "platform/gui/StringGrid.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Fixed start of the window title. The article number and a closing parenthesis follow, so a
// window without an article shows just this prefix plus ")".
const QString Titel = "Kavrion - Tablino - Artikel - (";

// The option list of an article as the server stores it: entity-encoded, lines joined by
// "&lt;br&gt;".
QString listenCode(const QString& zeilen) {
    // Ampersands are replaced first. Replacing them later would encode again the & of every entity
    // the later replacements add. Example: "a<b" becomes "a&lt;b", and a line break becomes
    // "&lt;br&gt;" rather than "&amp;lt;br&amp;gt;".
    QString text = zeilen;
    return text.replace("&", "&amp;")
        .replace("\"", "&quot;")
        .replace("<", "&lt;")
        .replace(">", "&gt;")
        .replace("\n", "&lt;br&gt;");
}

// Starts from a complete successful record and overwrites only fields whose name is already among
// the nine defaults. A name in weitere that matches none of them is ignored, so overrides must use
// these names exactly.
TFelder artikel(const QString& nummer, const TFelder& weitere = {}) {
    TFelder felder{{"Fehler", "0"},
                   {"Fehlermeldung", ""},
                   {"Artikelnummer", nummer},
                   {"Favorit", "0"},
                   {"Beschreibung", nummer + " Beschreibung"},
                   {"Preisart", "3"},
                   {"ListenCode", ""},
                   {"WebshopBeschreibung", "&lt;p&gt;" + nummer + "&lt;/p&gt;"},
                   {"WebshopBild", ""}};
    for (const auto& [name, wert] : weitere) {
        for (auto& feld : felder) {
            if (feld.first == name)
                feld.second = wert;
        }
    }
    return felder;
}

// The rule answers only requests whose id field equals this id. Showing another id, as
// fehlerAntwort does with 8, falls through to rules added after it.
TSzenarioRegeln& detail(TSzenarioRegeln& szenario, int id, const TFelder& felder) {
    return szenario.Antwort(ArtikelPfad::Detail, DetailAntwort(felder), TSzenarioRegeln::Xml, "id",
                            QString::number(id));
}

// A list record: ID and creation date first, title and original file name last.
TFelder anlage(const QString& id, const QString& name, const QString& vorschau = {}) {
    TFelder satz{{"ID", id}, {"ErstellungDatum", "01.02.2024"}};
    // Vorschau is added only for a non-null string. The default QString() leaves the field out,
    // while "" adds it with an empty value, as the picture list in listen needs for c.jpg.
    if (!vorschau.isNull())
        satz << qMakePair(QString("Vorschau"), vorschau);
    satz << qMakePair(QString("Titel"), "Titel " + id)
         << qMakePair(QString("OriginalDateiname"), name);
    return satz;
}

// The page chosen as the user chooses it: a click on its entry in the list box.
void seiteWaehlen(const QString& name) {
    // The page is found by the entry's exact text. The click goes to the centre of the entry's
    // rectangle in the viewport, so the list's own click handling switches the page.
    QListWidget* liste = ArtikelEditForm->ArtikelListBox;
    const auto treffer = liste->findItems(name, Qt::MatchExactly);
    QVERIFY(!treffer.isEmpty());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(treffer[0]).center());
    // The page widget's objectName must equal the entry text for this check to pass.
    QCOMPARE(ArtikelEditForm->NavNotebook->currentWidget()->objectName(), name);
}

// A click on a data row of a grid, as the user makes it.
void zeileKlicken(TStringGrid* grid, int zeile, bool doppelt = false) {
    // zeile counts grid rows with the header as row 0, while the model has no header row, so data
    // row 1 is model row 0. Column 1 is used so the point lies inside a data cell.
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - 1, 1));
    if (doppelt)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
}

// Splits on \n only, so an empty memo gives a list with one empty string rather than an empty
// list.
QStringList memoZeilen(const QPlainTextEdit* memo) {
    return memo->toPlainText().split('\n');
}

// Whether the inside of the cell, away from its edges, is of one colour: nothing drawn in it.
bool einfarbig(TStringGrid* grid, int zeile, int spalte) {
    // The 2-pixel inset keeps grid lines and any focus frame out of the check. Example: a cell 100
    // by 16 pixels leaves an area 96 by 12 to compare.
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - grid->FixedRows(), spalte))
                            .adjusted(2, 2, -2, -2);
    // The viewport is grabbed once, and visualRect already gives viewport coordinates. Every pixel
    // is then compared with the inset's top-left pixel.
    const QImage bild = grid->viewport()->grab().toImage();
    for (int y = zelle.top(); y <= zelle.bottom(); ++y)
        for (int x = zelle.left(); x <= zelle.right(); ++x)
            if (bild.pixel(x, y) != bild.pixel(zelle.topLeft()))
                return false;
    return true;
}

// Counts strongly red pixels: red above 200, green and blue below 60. Slightly shifted reds from
// decoding still count, while blue or grey content does not. An image filled with pure red, 24 by
// 24, gives 576.
int rotePunkte(const QImage& bild) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    return n;
}

} // namespace

// Each test builds its own TArtikelwelt from the certificate folder made once in initTestCase. The
// arbeit folder lives for the whole run and also holds files the tests write, such as save targets
// and local pictures.
class TestArtikeldetail : public QObject {
    Q_OBJECT

    QTemporaryDir arbeit;
    // Filled by initTestCase. Every world is constructed with it, so the certificates must exist
    // before any test body runs.
    QString zertifikate;

    // Everything of a shown article is gone: nothing of it may stand beside another one.
    static void nichtsAltes() {
        QCOMPARE(ArtikelEditForm->ArtikelnummerEdit->text(), QString());
        QVERIFY(!ArtikelEditForm->FavoritCheckBox->isChecked());
        QCOMPARE(ArtikelEditForm->BeschreibungMemo->toPlainText(), QString());
        // Rows 1 to 99 of column 1 are checked, so an option name left in any of those rows from
        // the earlier article fails the check.
        for (int zeile = 1; zeile <= 99; ++zeile)
            QCOMPARE(ArtikelEditForm->ArtikelEigenschaftenStringGrid->Cells(1, zeile), QString());
        QCOMPARE(ArtikelEditForm->CppWebBrowser->toPlainText(), QString());
        QVERIFY(ArtikelEditForm->WebshopImage->pixmap().isNull());
        QCOMPARE(ArtikelEditForm->PreisVKStueckEdit->text(), QString());
        QCOMPARE(ArtikelEditForm->PreisVKNettoEdit->text(), QString());
        QCOMPARE(ArtikelEditForm->PreisVKEinheitEdit->text(), QString());
        QCOMPARE(ArtikelEditForm->ErgebnisMemo->toPlainText(), QString());
        // With no article number the title is only the prefix and ")".
        QCOMPARE(ArtikelEditForm->windowTitle(), Titel + ")");
    }

private slots:
    void initTestCase() {
        // The certificates live inside the temporary folder and are removed with it at the end of
        // the run.
        zertifikate = arbeit.path() + "/zert";
        QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
        // SSL_CERT_FILE is read by OpenSSL for its default trust store. Pointing it at the
        // generated CA lets connections to the back end's certificate be accepted. It is set
        // before any world is started.
        qputenv("SSL_CERT_FILE", (zertifikate + "/ca.pem").toUtf8());
    }

    // The article's fields, its description file in the code page, its options in the
    // hidden table and its product picture; the showing's own check of the favourite box
    // sends nothing.
    void anzeigen() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        // Three option lines: a fixed list with a preselection, an editable list, and a text
        // option whose value list is empty. They are encoded the way the server stores them,
        // quotes included.
        const QString code = listenCode("0,Farbe,\"FESTE LISTE\",weiß;braun,,braun\n"
                                        "1,Antrieb,LISTE,Gurt;Motor,,Gurt\n"
                                        "2,Beschriftung,TEXT,,,");
        // Favorit 1 must check the box and Preisart 2 must enable only the width. The description
        // carries entities and an encoded br, to show they are decoded into plain text with a line
        // break.
        detail(
            szenario, 7,
            artikel("RP210", {{"Favorit", "1"},
                              {"Beschreibung", "Panzer &amp; Zubehör&lt;br&gt;ab 5 &euro;"},
                              {"Preisart", "2"},
                              {"ListenCode", code},
                              {"WebshopBeschreibung",
                               "&lt;h1&gt;Größe&lt;/h1&gt;5 &euro;&#10;&#13;Zeile2&lt;br&gt;Ende"},
                              {"WebshopBild", "rp210.jpg"}}));
        // Answers the product picture named in WebshopBild with a red JPEG, so the shown pixmap
        // can be recognised by its red pixels.
        szenario.Antwort(ArtikelPfad::Produktbilder + "rp210.jpg", Jpeg(Qt::red), "image/jpeg");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));

        welt.Zeigen(7, [&] {
            QCOMPARE(ArtikelEditForm->ArtikelnummerEdit->text(), QString("RP210"));
            QVERIFY(ArtikelEditForm->FavoritCheckBox->isChecked());
            QCOMPARE(ArtikelEditForm->BeschreibungMemo->toPlainText(),
                     QString("Panzer & Zubehör\nab 5 €"));
            QVERIFY(ArtikelEditForm->BreiteEdit->isEnabled());
            QVERIFY(!ArtikelEditForm->HoeheEdit->isEnabled());
            QCOMPARE(ArtikelEditForm->windowTitle(), Titel + "RP210)");
            // Zeigen runs the action only after loading ends, so Loading is already false here.
            QVERIFY(!ArtikelEditForm->Loading);
            QVERIFY(ArtikelEditForm->isMaximized());

            TStringGrid* tabelle = ArtikelEditForm->ArtikelEigenschaftenStringGrid;
            QCOMPARE(tabelle->Cells(1, 1), QString("Farbe"));
            QCOMPARE(tabelle->Cells(2, 1), QString("FESTE LISTE"));
            QCOMPARE(tabelle->Cells(3, 1), QString("weiß;braun"));
            // An empty fourth field shows as a single blank, not as an empty string. The text
            // option's empty value list in column 3 is shown the same way.
            QCOMPARE(tabelle->Cells(4, 1), QString(" "));
            QCOMPARE(tabelle->Cells(1, 2), QString("Antrieb"));
            QCOMPARE(tabelle->Cells(2, 3), QString("TEXT"));
            QCOMPARE(tabelle->Cells(3, 3), QString(" "));
            // Only three definitions exist, so row 4 stays empty.
            QCOMPARE(tabelle->Cells(1, 4), QString());

            // The cache file is compared byte for byte. This pins down both the conversion into
            // the single-byte code page and how the numeric and the encoded line breaks of
            // WebshopBeschreibung are written.
            QCOMPARE(welt.Lesen("Cache/7.htm"), QByteArray("<h1>Gr\xF6\xDF"
                                                           "e</h1>5 \x80<br>Zeile2\r\nEnde"));
            // The view reads the cache file back, so the decoded characters must appear again in
            // its text.
            const QString ansicht = ArtikelEditForm->CppWebBrowser->toPlainText();
            QVERIFY2(ansicht.contains("Größe") && ansicht.contains("5 €"), qPrintable(ansicht));

            const QPixmap bild = ArtikelEditForm->WebshopImage->pixmap();
            QVERIFY(!bild.isNull());
            QVERIFY(rotePunkte(bild.toImage()) > 0);
        });
        // Only the detail and the picture are requested. Setting the favourite box while showing
        // the article sends neither the add nor the delete request.
        QCOMPARE(welt.Pfade(),
                 QStringList({ArtikelPfad::Detail, ArtikelPfad::Produktbilder + "rp210.jpg"}));
        // The detail request carries exactly the id, the logged-in user, and bearbeiter built as
        // user, "@" and the computer name.
        QCOMPARE(welt.Felder(ArtikelPfad::Detail),
                 TFelder({{"id", "7"},
                          {"benutzer", "10001"},
                          {"bearbeiter", "10001@" + DatenModul->Computername}}));
        // No message box appeared during the whole showing.
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // "Zurück" while the product picture still downloads closes the window once the showing
    // has loaded; the modal loop ends.
    void schliessenBeimLaden() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210", {{"WebshopBild", "rp210.jpg"}}));
        // A 300 ms delay keeps Loading set long enough for the click to arrive while the picture
        // is still on its way.
        szenario.Antwort(ArtikelPfad::Produktbilder + "rp210.jpg", Jpeg(Qt::red), "image/jpeg", {},
                         {}, 300);
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        bool geklickt = false;
        // geklickt records whether the click came while Loading was still set. The test requires
        // that, since otherwise it would not exercise closing during loading.
        ImFenster(ArtikelEditForm, [&] {
            geklickt = ArtikelEditForm->Loading;
            ArtikelEditForm->ZurueckButton->click();
        });
        // Zeigen is not used here because its timer waits for loading to finish. The window is
        // opened directly, so the click can come mid-load.
        ArtikelEditForm->ArticleId = 7;
        ArtikelEditForm->ShowModal();
        QVERIFY(geklickt);
        QVERIFY(ArtikelEditForm->isHidden());
        QVERIFY(!ArtikelEditForm->Loading);
        // The picture still arrived: the close took effect only after the showing had finished
        // loading.
        QVERIFY(!ArtikelEditForm->WebshopImage->pixmap().isNull());
        // The title was set even though the user closed the window before loading ended.
        QCOMPARE(ArtikelEditForm->windowTitle(), Titel + "RP210)");
    }

    // The demo article with options through the stand-in's own scripts: its fields, the
    // pictures with their previews, opening a picture, the favourite flag and a price with
    // the preselected options.
    void demoArtikel() {
        TArtikelwelt welt(zertifikate);
        // An empty scenario has no rules, so every request is answered by the back end's scripts
        // and database.
        QVERIFY2(welt.Starten(TSzenarioRegeln()), qPrintable(welt.Meldung()));
        const int id = welt.ArtikelId("RP210");
        QVERIFY(id > 0);
        // The favourite state is read first because the database may hold either state. The test
        // then checks only that the window agrees and that two clicks restore it.
        const bool favorit = welt.IstFavorit(id);
        welt.Zeigen(id, [&] {
            QCOMPARE(ArtikelEditForm->ArtikelnummerEdit->text(), QString("RP210"));
            QCOMPARE(ArtikelEditForm->FavoritCheckBox->isChecked(), favorit);
            // The euro sign must survive the description's decoding.
            QVERIFY(ArtikelEditForm->BeschreibungMemo->toPlainText().contains(u'€'));
            TStringGrid* tabelle = ArtikelEditForm->ArtikelEigenschaftenStringGrid;
            QCOMPARE(tabelle->Cells(1, 1), QString("Farbe"));
            QCOMPARE(tabelle->Cells(2, 1), QString("FESTE LISTE"));
            QCOMPARE(tabelle->Cells(1, 2), QString("Antrieb"));
            QCOMPARE(tabelle->Cells(2, 3), QString("TEXT"));
            QVERIFY(!ArtikelEditForm->WebshopImage->pixmap().isNull());
            // No numeric line-break entity may remain in the cache file written for this article.
            QVERIFY(!welt.Lesen("Cache/" + QString::number(id) + ".htm").contains("&#10;"));

            seiteWaehlen("Produktbilder");
            TStringGrid* bilder = ArtikelEditForm->BilderStringGrid;
            int mitVorschau = 0;
            // Column 2 holds the Vorschau flag. At least one picture must have "1" there, or the
            // wait below would prove nothing.
            for (int zeile = 1; zeile < bilder->RowCount(); ++zeile) {
                if (bilder->Cells(2, zeile) == u"1")
                    ++mitVorschau;
            }
            QVERIFY(mitVorschau > 0);
            // Previews load after the page is shown, so this waits until every row flagged "1" has
            // an image in the cache.
            QVERIFY(QTest::qWaitFor([&] {
                for (int zeile = 1; zeile < bilder->RowCount(); ++zeile) {
                    if (bilder->Cells(2, zeile) == u"1" &&
                        ArtikelEditForm->ThumbnailCache.Bild(zeile).isNull())
                        return false;
                }
                return true;
            }));
            // The picture is found by its name in column 4. Double-clicking opens it, and the
            // stored copy ends in .jpg although the list shows .jpeg.
            const auto montage = bilder->model()->match(bilder->model()->index(0, 4),
                                                        Qt::DisplayRole, "Montage.jpeg");
            QVERIFY(!montage.isEmpty());
            zeileKlicken(bilder, montage[0].row() + 1, true);
            QCOMPARE(Shell::Geoeffnet(),
                     QStringList{welt.Ordner.Pfad() + "Anlagen/Produktbilder/Montage.jpg"});

            seiteWaehlen("Stammdaten");
            ArtikelEditForm->FavoritCheckBox->click();
            // Each click reaches the back end at once, so the database follows the box immediately
            // in both directions.
            QCOMPARE(welt.IstFavorit(id), !favorit);
            ArtikelEditForm->FavoritCheckBox->click();
            QCOMPARE(welt.IstFavorit(id), favorit);

            // The options dialog is confirmed with OK as soon as it shows, which keeps the
            // preselected choices for the price request.
            ImFenster(ArtikelEditFormEigenschaften, [] {
                QTest::mouseClick(ArtikelEditFormEigenschaften->OKButton, Qt::LeftButton);
            });
            // Button5 starts the price calculation, which first shows the options dialog.
            ArtikelEditForm->Button5->click();
            QVERIFY(!ArtikelEditForm->PreisVKStueckEdit->text().isEmpty());
            QVERIFY(!ArtikelEditForm->PreisVKNettoEdit->text().isEmpty());
            // The result memo lists the chosen options line by line, including the preselected
            // colour.
            QVERIFY(memoZeilen(ArtikelEditForm->ErgebnisMemo).contains("Farbe: weiß"));
        });
        // The price request carries the default quantity 1 and sizes 100 by 100, then one field
        // per option named in lower case, with its preselected value.
        QCOMPARE(welt.Felder(ArtikelPfad::Preis), TFelder({{"id", QString::number(id)},
                                                           {"anzahl", "1"},
                                                           {"massx", "100"},
                                                           {"massy", "100"},
                                                           {"farbe", "weiß"},
                                                           {"antrieb", "Gurt"}}));
        // The opened picture's stored copy is checked by its first two bytes, so a text answer
        // saved in its place would not pass.
        QVERIFY(welt.Lesen("Anlagen/Produktbilder/Montage.jpg").startsWith("\xFF\xD8"));
        // On failure, the text of the first dialog shown is printed.
        QVERIFY2(Dialoge::Gezeigt().isEmpty(), qPrintable(Dialoge::Gezeigt().value(0).Text));
    }

    void fehlerAntwort_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status"); // 0: the answer, else this status
        QTest::addColumn<bool>("meldung");
        // A well-formed record with Fehler 1 shows no box, and neither does an HTML document
        // without a record. Text that is not XML, an empty body and status 500 each show one box.
        QTest::newRow("Fehler 1") << DetailAntwort({{"Fehler", "1"},
                                                    {"Fehlermeldung", "Artikel unbekannt"},
                                                    {"Artikelnummer", "FALSCH"}})
                                  << 0 << false;
        QTest::newRow("anderes XML") << QByteArray("<html>Wartung</html>") << 0 << false;
        QTest::newRow("kein XML") << QByteArray("Wartung") << 0 << true;
        QTest::newRow("leer") << QByteArray() << 0 << true;
        QTest::newRow("Übertragungsfehler") << QByteArray() << 500 << true;
    }

    // After a good article, an answer that fills nothing leaves nothing of the first one in
    // view; only an unreadable answer or a failed transfer shows a message (a well-formed
    // document without a record fills empty texts).
    void fehlerAntwort() {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(bool, meldung);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        // The first showing uses id 7 and matches this id-bound rule. The rule added after it
        // answers every other id, here 8.
        detail(szenario, 7,
               artikel("RP210", {{"Favorit", "1"},
                                 {"ListenCode", listenCode("0,Farbe,LISTE,rot")},
                                 {"WebshopBild", "rp210.jpg"}}));
        szenario.Antwort(ArtikelPfad::Produktbilder + "rp210.jpg", Jpeg(Qt::red), "image/jpeg");
        // Either status 500 or the row's body becomes the answer for every detail request whose id
        // is not 7.
        if (status)
            szenario.Status(ArtikelPfad::Detail, status);
        else
            szenario.Antwort(ArtikelPfad::Detail, antwort);
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));

        // Prices and the result memo are filled by hand, so the second showing must clear them as
        // well as the loaded fields.
        welt.Zeigen(7, [] {
            ArtikelEditForm->PreisVKStueckEdit->setText("30,00");
            ArtikelEditForm->PreisVKNettoEdit->setText("60,00");
            ArtikelEditForm->PreisVKEinheitEdit->setText("60,00");
            ArtikelEditForm->ErgebnisMemo->setPlainText("alte Rechnung");
        });
        // Checked after the first showing closed: the fields stay filled while the window is
        // hidden.
        QCOMPARE(ArtikelEditForm->ArtikelnummerEdit->text(), QString("RP210"));
        // nichtsAltes runs inside the second showing and checks that nothing of RP210 is still in
        // view.
        welt.Zeigen(8, [] { nichtsAltes(); });
        // Exactly one box for an unreadable answer or a failed transfer, none for the other rows.
        QCOMPARE(Dialoge::Gezeigt().size(), meldung ? 1 : 0);
        // Loading is cleared even when the answer filled nothing.
        QVERIFY(!ArtikelEditForm->Loading);
    }

    void preisart_data() {
        QTest::addColumn<QString>("preisart");
        QTest::addColumn<bool>("breiteVorher");
        QTest::addColumn<bool>("hoeheVorher");
        QTest::addColumn<bool>("breite");
        QTest::addColumn<bool>("hoehe");
        // The Vorher columns set a state first, so each row proves what the showing changes: 1
        // disables both, 2 enables width only, 3 and 4 enable both. For 5 and an empty type the
        // flags set beforehand stay as they were.
        QTest::newRow("1") << "1" << true << true << false << false;
        QTest::newRow("2") << "2" << false << true << true << false;
        QTest::newRow("3") << "3" << false << false << true << true;
        QTest::newRow("4") << "4" << false << false << true << true;
        QTest::newRow("5 lässt sie") << "5" << false << true << false << true;
        QTest::newRow("leer lässt sie") << "" << true << false << true << false;
    }

    void preisart() {
        QFETCH(QString, preisart);
        QFETCH(bool, breiteVorher);
        QFETCH(bool, hoeheVorher);
        QFETCH(bool, breite);
        QFETCH(bool, hoehe);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("ZB100", {{"Preisart", preisart}}));
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        // Set after Starten and before Zeigen, so any change comes from the showing itself.
        ArtikelEditForm->BreiteEdit->setEnabled(breiteVorher);
        ArtikelEditForm->HoeheEdit->setEnabled(hoeheVorher);
        welt.Zeigen(7, [&] {
            QCOMPARE(ArtikelEditForm->BreiteEdit->isEnabled(), breite);
            QCOMPARE(ArtikelEditForm->HoeheEdit->isEnabled(), hoehe);
        });
    }

    // Checking the box asks the add script, unchecking the delete script; only the article
    // travels, and the answers are not read.
    void favorit() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("ZB100"));
        // The add answer is not XML and the delete answer is only a status. Neither produces a
        // message, which shows the answers are not read.
        szenario.Antwort(ArtikelPfad::FavoritDazu, "kaputt", "text/plain; charset=UTF-8");
        szenario.Status(ArtikelPfad::FavoritWeg, 200);
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        welt.Zeigen(7, [&] {
            QCheckBox* box = ArtikelEditForm->FavoritCheckBox;
            // The click lands near the left edge on the indicator, toggling the box the way a user
            // does and firing the send.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            QVERIFY(box->isChecked());
            // Felder gives the fields of the request to that path: only artikelid is sent.
            QCOMPARE(welt.Felder(ArtikelPfad::FavoritDazu), TFelder({{"artikelid", "7"}}));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            QVERIFY(!box->isChecked());
            QCOMPARE(welt.Felder(ArtikelPfad::FavoritWeg), TFelder({{"artikelid", "7"}}));
        });
        // Exactly one add and one delete follow the detail request, in click order.
        QCOMPARE(welt.Pfade(), QStringList({ArtikelPfad::Detail, ArtikelPfad::FavoritDazu,
                                            ArtikelPfad::FavoritWeg}));
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // The description view loads nothing the page names, runs no script and follows no link.
    void beschreibungsAnsicht() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        // The remote picture is answered, so any fetch by the view would both paint red and show
        // up in Pfade.
        szenario.Antwort("/fern/bild.png", Jpeg(Qt::red), "image/jpeg");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        QImage rot(40, 40, QImage::Format_RGB32);
        rot.fill(Qt::red);
        const QString lokal = arbeit.path() + "/rot.png";
        QVERIFY(rot.save(lokal));
        const QString fern = welt.Server.Webroot() + "fern/bild.png";
        // The page names a remote stylesheet, picture and link, a local background, local pictures
        // by plain path and by file URL, and a script. None of them may take effect.
        const QString html = "<html><head><link rel=stylesheet href=\"" + fern +
                             "\"></head><body background=\"" + lokal + "\"><p>Größe 5 €</p>" +
                             "<img src=\"" + fern + "\"><img src=\"file://" + lokal + "\">" +
                             "<img src=\"" + lokal + "\"><script>document.write('SKRIPT')" +
                             "</script><a href=\"" + fern + "\">Verweis</a></body></html>";
        const QString datei = arbeit.path() + "/ansicht.htm";
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written in the single-byte code page, the same way the detail window writes its cache
        // file.
        f.write(Cp1252::ZuBytes(html));
        f.close();

        TBeschreibungsAnsicht ansicht;
        ansicht.resize(400, 300);
        ansicht.Oeffnen(datei);
        ansicht.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ansicht));
        const QString text = ansicht.toPlainText();
        // The plain text and the link's caption still show.
        QVERIFY2(text.contains("Größe 5 €") && text.contains("Verweis"), qPrintable(text));
        QVERIFY2(!text.contains("SKRIPT") && !text.contains("document"), qPrintable(text));
        // No red pixel anywhere: the background, the local pictures and the remote picture were
        // all left undrawn.
        QCOMPARE(rotePunkte(ansicht.grab().toImage()), 0);

        // Navigating to the link's target keeps the current text unchanged.
        ansicht.setSource(QUrl(fern));
        QCOMPARE(ansicht.toPlainText(), text);
        // Lets any queued network request go out before the request log is read.
        QCoreApplication::processEvents();
        QVERIFY2(welt.Pfade().isEmpty(), qPrintable(welt.Pfade().join(",")));
    }

    // The two lists as the page change loads them: only the records the answer holds, the
    // column layout from the list-layout file, picture rows with a preview 200 pixels high.
    // Turning to a page again reloads its list.
    void listen() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210"));
        szenario.Antwort(ArtikelPfad::Anlagen, ListenAntwort({anlage("5", "Montageanleitung.pdf"),
                                                              anlage("6", "Pflegehinweise.txt")},
                                                             "5"));
        szenario.Antwort(ArtikelPfad::Bilder,
                         ListenAntwort({anlage("11", "a.jpg", "1"), anlage("12", "b.jpg", "0"),
                                        anlage("13", "c.jpg", "")}));
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        // The layout file sets only column 2 of the attachments list. The other widths come from
        // the window's own defaults.
        welt.Ablegen("KavrionTabLinoDesign.ini", "[ArtikelAnlagen]\r\nSpalte2=321\r\n");

        welt.Zeigen(7, [&] {
            seiteWaehlen("Anlagen");
            TStringGrid* anlagen = ArtikelEditForm->AnlagenStringGrid;
            // Two records plus the header row: only records in the answer become rows.
            QCOMPARE(anlagen->RowCount(), 3);
            QCOMPARE(anlagen->Cells(0, 1), QString("5"));
            QCOMPARE(anlagen->Cells(1, 1), QString("01.02.2024"));
            QCOMPARE(anlagen->Cells(2, 2), QString("Titel 6"));
            QCOMPARE(anlagen->Cells(3, 2), QString("Pflegehinweise.txt"));
            QCOMPARE(anlagen->Cells(3, 0), QString("Dateiname"));
            QCOMPARE(anlagen->ColWidths(0), -1);
            // Column 1 keeps its default of 80, while column 2 takes 321 from the layout file.
            QCOMPARE(anlagen->ColWidths(1), 80);
            QCOMPARE(anlagen->ColWidths(2), 321);

            seiteWaehlen("Produktbilder");
            TStringGrid* bilder = ArtikelEditForm->BilderStringGrid;
            // Three records plus the header, including the one whose Vorschau is empty.
            QCOMPARE(bilder->RowCount(), 4);
            QCOMPARE(bilder->Cells(2, 0), QString("Vorschau"));
            QCOMPARE(bilder->Cells(4, 3), QString("c.jpg"));
            // Only row 1, whose Vorschau is "1", gets the 200-pixel height. Rows with "0" or an
            // empty value stay at 16.
            QCOMPARE(bilder->RowHeights(1), 200);
            QCOMPARE(bilder->RowHeights(2), 16);
            QCOMPARE(bilder->RowHeights(3), 16);
            QCOMPARE(bilder->ColWidths(4), 128);

            // Leaving Anlagen and turning back reloads that list. So attachments are requested
            // twice and pictures once.
            seiteWaehlen("Stammdaten");
            seiteWaehlen("Anlagen");
        });
        QCOMPARE(welt.Anzahl(ArtikelPfad::Anlagen), 2);
        QCOMPARE(welt.Anzahl(ArtikelPfad::Bilder), 1);
        // The picture list request sends only the article id and the user.
        QCOMPARE(welt.Felder(ArtikelPfad::Bilder), TFelder({{"id", "7"}, {"benutzer", "10001"}}));
    }

    // Previews come once per row and showing, only for rows whose "Vorschau" is "1"; one
    // that is no JPEG shows nothing and is not asked for again. The column shows previews
    // only: neither "0" nor a "1" without its picture.
    void vorschau() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210"));
        szenario.Antwort(ArtikelPfad::Bilder,
                         ListenAntwort({anlage("11", "a.jpg", "1"), anlage("12", "b.jpg", "0"),
                                        anlage("13", "c.jpg", "1")}));
        // A thumbnail's path is the id, an underscore, the file name and "_thumb.jpg". Example:
        // record 11 with a.jpg gives 11_a.jpg_thumb.jpg.
        const QString a = ArtikelPfad::Produktbilder + "11_a.jpg_thumb.jpg";
        const QString b = ArtikelPfad::Produktbilder + "12_b.jpg_thumb.jpg";
        const QString c = ArtikelPfad::Produktbilder + "13_c.jpg_thumb.jpg";
        szenario.Antwort(a, Jpeg(Qt::blue), "image/jpeg");
        // b's thumbnail is answered but must never be requested, because its row has Vorschau "0".
        szenario.Antwort(b, Jpeg(Qt::blue), "image/jpeg");
        // c's thumbnail answer is HTML, not a picture, so its row must stay empty.
        szenario.Antwort(c, "<html>kein Bild</html>", "text/html; charset=UTF-8");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));

        const auto anzeigen = [&] {
            seiteWaehlen("Produktbilder");
            TStringGrid* bilder = ArtikelEditForm->BilderStringGrid;
            // Waits until both flagged rows have been tried, whatever the outcome.
            QVERIFY(QTest::qWaitFor([] {
                return ArtikelEditForm->ThumbnailCache.Versucht(1) &&
                       ArtikelEditForm->ThumbnailCache.Versucht(3);
            }));
            // Repeated repaints with event processing give the grid time to draw the image that
            // has just been cached.
            for (int i = 0; i < 3; ++i) {
                bilder->viewport()->repaint();
                QCoreApplication::processEvents();
            }
            QVERIFY(!ArtikelEditForm->ThumbnailCache.Bild(1).isNull());
            QVERIFY(ArtikelEditForm->ThumbnailCache.Bild(3).isNull());
            // Row 1's preview cell must be blue in the middle, the colour of its thumbnail.
            const QRect zelle = bilder->visualRect(bilder->model()->index(0, 2));
            const QColor mitte = bilder->viewport()->grab().toImage().pixelColor(zelle.center());
            QVERIFY2(mitte.blue() > 200 && mitte.red() < 60, qPrintable(mitte.name()));
            // Row 2 still holds "0" in the model, but the column must not draw it.
            QCOMPARE(bilder->Cells(2, 2), QString("0"));
            // Rows 2 and 3 show nothing in the preview column: not the "0" text and not the failed
            // picture.
            for (int zeile : {2, 3})
                QVERIFY2(einfarbig(bilder, zeile, 2), qPrintable(QString::number(zeile)));
            // Column 3 of row 2 has text, so einfarbig does detect drawn content.
            QVERIFY(!einfarbig(bilder, 2, 3)); // the title beside shows
        };
        welt.Zeigen(7, anzeigen);
        // One fetch each for a and c, none for b, and no repeat for the failed c during this
        // showing.
        QCOMPARE(welt.Anzahl(a), 1);
        QCOMPARE(welt.Anzahl(b), 0);
        QCOMPARE(welt.Anzahl(c), 1);
        QVERIFY(Dialoge::Gezeigt().isEmpty());

        // A new showing starts with an empty cache.
        welt.Zeigen(7, anzeigen);
        // The second showing fetches a and c again, one more time each.
        QCOMPARE(welt.Anzahl(a), 2);
        QCOMPARE(welt.Anzahl(c), 2);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // The preview cache alone: asking fetches nothing at once, each row is fetched once
    // however often it is asked for, rows without a slot never; rows asked for during a
    // fetch join the running pass instead of nesting; while the client is busy rows wait; a
    // failing row stays empty and silent; emptying during a fetch drops its result.
    void vorschauCache() {
        TVorschauCache cache;
        QList<int> geholt;
        int tiefe = 0;
        int tiefste = 0;
        bool frei = true;
        // Bereit is asked before each fetch. While it returns false, requested rows wait in the
        // queue.
        cache.Bereit = [&] { return frei; };
        cache.Laden = [&](int zeile) {
            geholt << zeile;
            tiefste = qMax(tiefste, ++tiefe);
            // Requests that arrive inside row 1's Laden must be queued rather than fetched
            // recursively. Asking for 1 again while it loads adds nothing.
            if (zeile == 1) {
                cache.Anfordern(2);
                cache.Anfordern(1);
                QCoreApplication::processEvents();
            }
            // Emptying while row 6 is loading must discard that row's result.
            if (zeile == 6)
                cache.Leeren();
            --tiefe;
            // Row 3 throws only after the depth counter is restored, so tiefe stays balanced for
            // the depth check.
            if (zeile == 3)
                throw EFehler("kein Bild");
            QImage bild(2, 2, QImage::Format_RGB32);
            bild.fill(Qt::blue);
            return bild;
        };
        // A duplicate 1, Plaetze and -1 lie among the requests. Plaetze and -1 have no slot, so
        // only 1 and 3 are queued at first.
        for (int zeile : {1, 1, 3, TVorschauCache::Plaetze, -1})
            cache.Anfordern(zeile);
        // Nothing is fetched inside Anfordern: fetching happens later, from the event loop.
        QVERIFY(geholt.isEmpty());
        // The order is 1, 3, 2. The already queued 3 runs before 2, which was added during 1's
        // fetch.
        QTRY_COMPARE(geholt, QList<int>({1, 3, 2}));
        // The nesting depth never exceeded 1, so requests made during a fetch did not start one of
        // their own.
        QCOMPARE(tiefste, 1);
        QVERIFY(!cache.Bild(1).isNull() && !cache.Bild(2).isNull());
        QVERIFY(cache.Versucht(3) && cache.Bild(3).isNull());
        // Asking again for rows already tried, whether they failed or succeeded, fetches nothing.
        cache.Anfordern(3);
        cache.Anfordern(1);
        QCoreApplication::processEvents();
        QCOMPARE(geholt.size(), 3);

        // While Bereit is false, 5 waits. Once it is true, 5 is fetched without being asked for
        // again.
        frei = false;
        cache.Anfordern(5);
        QCoreApplication::processEvents();
        QCOMPARE(geholt.size(), 3);
        frei = true;
        QTRY_COMPARE(geholt.last(), 5);

        cache.Anfordern(6);
        QTRY_COMPARE(geholt.last(), 6);
        // Row 6's result was dropped and the row counts as untried again. The emptying also
        // cleared row 1's earlier image.
        QVERIFY(cache.Bild(6).isNull() && !cache.Versucht(6));
        QVERIFY(cache.Bild(1).isNull());
    }

    void oeffnen_data() {
        QTest::addColumn<bool>("bild");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serverPfad");
        QTest::addColumn<QString>("lokal"); // "" = nothing stored
        QTest::addColumn<bool>("doppelklick");

        // The server path is the id, an underscore and the name as listed. The local file lies
        // under Anlagen/Artikel, or Anlagen/Produktbilder for pictures, with only the name's last
        // component.
        QTest::newRow("Anlage") << false << "Montageanleitung.pdf"
                                << ArtikelPfad::Anhaenge + "5_Montageanleitung.pdf"
                                << "Anlagen/Artikel/Montageanleitung.pdf" << false;
        QTest::newRow("Doppelklick")
            << false << "Montageanleitung.pdf" << ArtikelPfad::Anhaenge + "5_Montageanleitung.pdf"
            << "Anlagen/Artikel/Montageanleitung.pdf" << true;
        // A picture named .jpeg is stored as .jpg.
        QTest::newRow("jpeg wird jpg")
            << true << "Montage.jpeg" << ArtikelPfad::Produktbilder + "5_Montage.jpeg"
            << "Anlagen/Produktbilder/Montage.jpg" << false;
        QTest::newRow("Blank und Umlaut") << false << "Maßblatt Übersicht.pdf"
                                          << ArtikelPfad::Anhaenge + "5_Maßblatt Übersicht.pdf"
                                          << "Anlagen/Artikel/Maßblatt Übersicht.pdf" << false;
        // Backslashes count as separators, so only boese.txt remains, and it is stored inside the
        // attachments folder.
        QTest::newRow("Ordner mit Backslash")
            << false << "..\\..\\boese.txt" << ArtikelPfad::Anhaenge + "5_..\\..\\boese.txt"
            << "Anlagen/Artikel/boese.txt" << false;
        // With slashes, the request path resolves the dots: produktbilder/5_x/../../boese.jpeg
        // becomes /anlagen/boese.jpeg. The stored file keeps only its last component.
        QTest::newRow("Ordner mit Schrägstrich")
            << true << "x/../../boese.jpeg" << QString("/anlagen/boese.jpeg")
            << "Anlagen/Produktbilder/boese.jpg" << false;
        // A name ending in ".." has no usable last component and is refused. The empty server path
        // maps to /nie, which must never be requested.
        QTest::newRow("nur Punkte") << false << "a/.."
                                    << ""
                                    << "" << false;
    }

    // A file is stored under the last component of its name inside its sub-folder of
    // "Anlagen" and handed to the desktop; a name without a usable last component is refused
    // before anything is fetched.
    void oeffnen() {
        QFETCH(bool, bild);
        QFETCH(QString, name);
        QFETCH(QString, serverPfad);
        QFETCH(QString, lokal);
        QFETCH(bool, doppelklick);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210"));
        // Pictures carry Vorschau "0" so that no preview is fetched. Attachments carry no Vorschau
        // field at all.
        const QList<TFelder> liste{anlage("5", name, bild ? "0" : QString())};
        szenario.Antwort(bild ? ArtikelPfad::Bilder : ArtikelPfad::Anlagen, ListenAntwort(liste));
        // The body is "Inhalt " plus the name, so the stored copy can be matched to the right
        // request.
        szenario.Antwort(serverPfad.isEmpty() ? "/nie" : serverPfad, "Inhalt " + name.toUtf8(),
                         "application/octet-stream");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));

        welt.Zeigen(7, [&] {
            seiteWaehlen(bild ? "Produktbilder" : "Anlagen");
            TStringGrid* grid =
                bild ? ArtikelEditForm->BilderStringGrid : ArtikelEditForm->AnlagenStringGrid;
            TButton* knopf = bild ? ArtikelEditForm->BilderAusfuehrenButton
                                  : ArtikelEditForm->AnlagenAusfuehrenButton;
            if (doppelklick)
                zeileKlicken(grid, 1, true);
            else
                knopf->click();
        });
        // The wait cursor is restored in every case, including a refused name.
        QVERIFY(!QGuiApplication::overrideCursor());
        if (lokal.isEmpty()) {
            QVERIFY(Shell::Geoeffnet().isEmpty());
            QCOMPARE(Dialoge::Gezeigt().size(), 1);
            QVERIFY(!welt.Pfade().contains("/nie"));
            return;
        }
        QVERIFY2(welt.Pfade().contains(serverPfad), qPrintable(welt.Pfade().join(", ")));
        QCOMPARE(welt.Lesen(lokal), "Inhalt " + name.toUtf8());
        QCOMPARE(Shell::Geoeffnet(), QStringList{welt.Ordner.Pfad() + lokal});
        // Neither the traversal target inside the program folder nor one above it exists.
        QVERIFY(!QFile::exists(welt.Ordner.Pfad() + "boese.txt"));
        QVERIFY(!QFile::exists(welt.Ordner.Pfad() + "../boese.txt"));
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    // A desktop that cannot open the stored file (no program for its kind; the tests'
    // offscreen platform opens nothing): a box says so and where the file lies.
    void oeffnenOhneProgramm_data() {
        QTest::addColumn<bool>("bild");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("art");
        QTest::newRow("Anlage") << false << "Montageanleitung.pdf"
                                << "Anlagen/Artikel/Montageanleitung.pdf"
                                << "PDF-Dateien";
        QTest::newRow("Bild") << true << "Montage.jpeg"
                              << "Anlagen/Produktbilder/Montage.jpg"
                              << "JPG-Dateien";
    }

    void oeffnenOhneProgramm() {
        QFETCH(bool, bild);
        QFETCH(QString, name);
        QFETCH(QString, lokal);
        QFETCH(QString, art);
        if (QGuiApplication::platformName() != u"offscreen")
            QSKIP("only the offscreen platform is sure to open nothing");
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210"));
        szenario.Antwort(bild ? ArtikelPfad::Bilder : ArtikelPfad::Anlagen,
                         ListenAntwort({anlage("5", name, bild ? "0" : QString())}));
        szenario.Antwort((bild ? ArtikelPfad::Produktbilder : ArtikelPfad::Anhaenge) + "5_" + name,
                         "Inhalt", "application/octet-stream");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        // With TestBetrieb off, opening is left to the platform, which under offscreen opens
        // nothing, so the failure box must appear.
        Shell::TestBetrieb(false);
        welt.Zeigen(7, [&] {
            seiteWaehlen(bild ? "Produktbilder" : "Anlagen");
            (bild ? ArtikelEditForm->BilderAusfuehrenButton
                  : ArtikelEditForm->AnlagenAusfuehrenButton)
                ->click();
        });
        // The file is stored before opening is attempted, so the box can point to a file that
        // exists.
        QCOMPARE(welt.Lesen(lokal), QByteArray("Inhalt"));
        const auto gezeigt = Dialoge::Gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt[0].Titel, QString("Fehler"));
        QCOMPARE(gezeigt[0].Text, "Es wurde kein Programm gefunden, das " + art +
                                      " anzeigen kann. Die Datei liegt unter:\n" +
                                      welt.Ordner.Pfad() + lokal);
    }

    // The selected row decides; a failed download still restores the cursor, stores and
    // opens nothing.
    void oeffnenFehler() {
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210"));
        // Three rows: a file that is present, one answered with 404, and one whose id is "x".
        szenario.Antwort(ArtikelPfad::Anlagen,
                         ListenAntwort({anlage("5", "da.pdf"), anlage("6", "fehlt.pdf"),
                                        anlage("x", "keineid.pdf")}));
        szenario.Antwort(ArtikelPfad::Anhaenge + "5_da.pdf", "da", "application/pdf");
        szenario.Status(ArtikelPfad::Anhaenge + "6_fehlt.pdf", 404);
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        welt.Zeigen(7, [&] {
            seiteWaehlen("Anlagen");
            zeileKlicken(ArtikelEditForm->AnlagenStringGrid, 2);
            // AttachmentRow follows the clicked row.
            QCOMPARE(ArtikelEditForm->AttachmentRow, 2);
            ArtikelEditForm->AnlagenAusfuehrenButton->click();
            // The 404 download still restores the cursor.
            QVERIFY(!QGuiApplication::overrideCursor());
            // Row 3 with id "x" is never requested. Its box and the 404 box make the two dialogs
            // counted below.
            zeileKlicken(ArtikelEditForm->AnlagenStringGrid, 3);
            ArtikelEditForm->AnlagenAusfuehrenButton->click();
            QVERIFY(!QGuiApplication::overrideCursor());
        });
        QCOMPARE(Dialoge::Gezeigt().size(), 2);
        QVERIFY(Shell::Geoeffnet().isEmpty());
        QVERIFY(!QFile::exists(welt.Ordner.Pfad() + "Anlagen/Artikel/fehlt.pdf"));
        // The missing file was asked for exactly once, with no retry.
        QCOMPARE(welt.Anzahl(ArtikelPfad::Anhaenge + "6_fehlt.pdf"), 1);
        QVERIFY(!welt.Pfade().join(",").contains("keineid"));
    }

    void speichern_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorschlag");
        QTest::addColumn<bool>("abbrechen");
        QTest::addColumn<QString>("vorhanden"); // the answer to the overwrite question, or ""
        // vorschlag is the name the save dialog proposes: a name with folders proposes only its
        // last part.
        QTest::newRow("Bild") << "Montage.jpeg"
                              << "Montage.jpeg" << false << "";
        QTest::newRow("Name mit Ordner") << "../../Plan.jpeg"
                                         << "Plan.jpeg" << false << "";
        // Cancelled with no file present: no name is queued, so the dialog returns nothing.
        QTest::newRow("abgebrochen") << "Montage.jpeg"
                                     << "Montage.jpeg" << true << "";
        QTest::newRow("vorhanden, ersetzen") << "Montage.jpeg"
                                             << "Montage.jpeg" << false << "Ja";
        // abbrechen is true here because keeping the file must leave it as it was, even though a
        // name was chosen.
        QTest::newRow("vorhanden, behalten") << "Montage.jpeg"
                                             << "Montage.jpeg" << true << "Nein";
    }

    // The save dialog proposes the file's own name; the file goes where the dialog says,
    // under exactly that name; a cancelled dialog fetches nothing. A file there is replaced
    // only after the question; kept, nothing is fetched.
    void speichern() {
        QFETCH(QString, name);
        QFETCH(QString, vorschlag);
        QFETCH(bool, abbrechen);
        QFETCH(QString, vorhanden);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("RP210"));
        szenario.Antwort(ArtikelPfad::Bilder, ListenAntwort({anlage("9", name, "0")}));
        // This answers the first two rows. The second answers "../../Plan.jpeg", because
        // 9_../../Plan.jpeg below produktbilder resolves to produktbilder/Plan.jpeg.
        szenario.Antwort(ArtikelPfad::Produktbilder + "9_Montage.jpeg", "Bilddaten", "image/jpeg");
        szenario.Antwort(ArtikelPfad::Produktbilder + "Plan.jpeg", "Plandaten", "image/jpeg");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        const QString ziel = arbeit.path() + "/gewaehlt.bin";
        QFile::remove(ziel);
        // An existing target receives old content, and the answer to the overwrite question is
        // queued.
        if (!vorhanden.isEmpty()) {
            QFile alt(ziel);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
            Dialoge::NaechsteAntwort(vorhanden == "Ja" ? TAntwort::Ja : TAntwort::Nein);
        }
        // A name is queued unless the row cancels without an existing file. Without a queued name,
        // the dialog counts as cancelled.
        if (!abbrechen || !vorhanden.isEmpty())
            Dialoge::NaechsterDateiname(ziel);

        welt.Zeigen(7, [&] {
            seiteWaehlen("Produktbilder");
            ArtikelEditForm->BilderHerunterladenButton->click();
        });
        const auto gezeigt = Dialoge::Gezeigt();
        // The save dialog is recorded with the proposed name as its text. The overwrite question
        // adds a second entry.
        QCOMPARE(gezeigt.size(), vorhanden.isEmpty() ? 1 : 2);
        QCOMPARE(gezeigt[0].Titel, QString("Speichern unter"));
        QCOMPARE(gezeigt[0].Text, vorschlag);
        if (!vorhanden.isEmpty())
            QCOMPARE(gezeigt[1].Text, Dialoge::UeberschreibenFrage(ziel));
        if (abbrechen) {
            // Cancelled or kept: only the detail and the list were requested, and an existing file
            // still holds "alt".
            QCOMPARE(welt.Pfade(), QStringList({ArtikelPfad::Detail, ArtikelPfad::Bilder}));
            QFile behalten(ziel);
            QCOMPARE(behalten.open(QIODevice::ReadOnly) ? behalten.readAll() : QByteArray(),
                     vorhanden.isEmpty() ? QByteArray() : QByteArray("alt"));
            return;
        }
        QFile gespeichert(ziel);
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        // Both answers end in "daten", so either server path passes.
        QVERIFY(gespeichert.readAll().endsWith("daten"));
        // Saving writes only to the chosen place: no Anlagen folder is created in the program
        // folder.
        QVERIFY(!QDir(welt.Ordner.Pfad() + "Anlagen").exists());
    }

    void uebertragungsfehler_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("pfad"); // answered with 500
        QTest::addColumn<QString>("satz"); // %1 = the file chosen in the save dialog
        const QString datei = ArtikelPfad::Anhaenge + "5_Montage.pdf";
        // fall picks the action inside the showing. An empty fall means loading the showing itself
        // makes the failing request.
        QTest::newRow("Artikel")
            << "" << ArtikelPfad::Detail
            << "Die Angaben zum Artikel konnten nicht vom Server geladen werden; das Fenster "
               "bleibt leer.";
        QTest::newRow("Bild") << "" << ArtikelPfad::Produktbilder + "rp210.jpg"
                              << "Das Bild von RP210 konnte nicht geladen werden; die übrigen "
                                 "Angaben des Artikels sind geladen.";
        QTest::newRow("Favorit setzen")
            << "favorit" << ArtikelPfad::FavoritDazu
            << "Der Artikel RP210 konnte nicht zu den Favoriten hinzugefügt werden; das Häkchen "
               "ist wieder entfernt.";
        QTest::newRow("Favorit entfernen")
            << "favorit" << ArtikelPfad::FavoritWeg
            << "Der Artikel RP210 konnte nicht aus den Favoriten entfernt werden; das Häkchen ist "
               "wieder gesetzt.";
        QTest::newRow("Anlagenliste")
            << "Anlagen" << ArtikelPfad::Anlagen
            << "Die Anlagen von RP210 konnten nicht geladen werden; die Liste bleibt leer.";
        QTest::newRow("Bilderliste")
            << "Produktbilder" << ArtikelPfad::Bilder
            << "Die Produktbilder von RP210 konnten nicht geladen werden; die Liste bleibt leer.";
        QTest::newRow("Anlage öffnen")
            << "öffnen" << datei
            << "Die Anlage \"Montage.pdf\" von RP210 konnte nicht geladen werden und wird nicht "
               "geöffnet.";
        QTest::newRow("Anlage speichern")
            << "speichern" << datei
            << "Die Anlage \"Montage.pdf\" von RP210 konnte nicht heruntergeladen werden und "
               "wurde nicht unter \"%1\" gespeichert.";
        QTest::newRow("Preis") << "preis" << ArtikelPfad::Preis
                               << "Der Preis von RP210 konnte nicht berechnet werden; die "
                                  "Preisfelder bleiben leer.";
    }

    // Every request of the window that fails names what failed and what stays before the
    // transfer's own text; what it says stays is what the window shows.
    void uebertragungsfehler() {
        QFETCH(QString, fall);
        QFETCH(QString, pfad);
        QFETCH(QString, satz);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        // Added first, so the 500 rule wins over the detail, picture and list answers added after
        // it for the same path.
        szenario.Status(pfad, 500);
        // For removing, the article starts as a favourite, so the click unchecks the box.
        const bool favorit = pfad == ArtikelPfad::FavoritWeg;
        detail(szenario, 7,
               artikel("RP210", {{"Favorit", favorit ? "1" : "0"}, {"WebshopBild", "rp210.jpg"}}));
        szenario.Antwort(ArtikelPfad::Produktbilder + "rp210.jpg", Jpeg(Qt::red), "image/jpeg");
        szenario.Antwort(ArtikelPfad::Anlagen, ListenAntwort({anlage("5", "Montage.pdf")}));
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        const QString ziel = arbeit.path() + "/gewaehlt.pdf";
        QFile::remove(ziel);

        welt.Zeigen(7, [&] {
            // A price is typed in beforehand, so the price case must leave the field empty after
            // its failure.
            ArtikelEditForm->PreisVKStueckEdit->setText("30,00");
            if (fall == "favorit") {
                QCheckBox* box = ArtikelEditForm->FavoritCheckBox;
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
                // After the failed request the box is back in its starting state, as the message
                // says.
                QCOMPARE(box->isChecked(), favorit);
            } else if (fall == "Anlagen" || fall == "Produktbilder") {
                seiteWaehlen(fall);
                TStringGrid* grid = fall == "Anlagen" ? ArtikelEditForm->AnlagenStringGrid
                                                      : ArtikelEditForm->BilderStringGrid;
                // The header plus one empty row: the failed list leaves no record.
                QCOMPARE(grid->RowCount(), 2);
                QCOMPARE(grid->Cells(0, 1), QString());
            } else if (fall == "öffnen") {
                seiteWaehlen("Anlagen");
                ArtikelEditForm->AnlagenAusfuehrenButton->click();
                QVERIFY(Shell::Geoeffnet().isEmpty());
            } else if (fall == "speichern") {
                seiteWaehlen("Anlagen");
                Dialoge::NaechsterDateiname(ziel);
                ArtikelEditForm->AnlagenHerunterladenButton->click();
                QVERIFY(!QFile::exists(ziel));
            } else if (fall == "preis") {
                ArtikelEditForm->Button5->click();
                QCOMPARE(ArtikelEditForm->PreisVKStueckEdit->text(), QString());
            } else if (pfad == ArtikelPfad::Detail) {
                // A failed detail request leaves the whole window empty.
                QCOMPARE(ArtikelEditForm->ArtikelnummerEdit->text(), QString());
            } else {
                QCOMPARE(ArtikelEditForm->ArtikelnummerEdit->text(), QString("RP210"));
                QVERIFY(ArtikelEditForm->WebshopImage->pixmap().isNull());
            }
        });
        const auto gezeigt = Dialoge::Gezeigt();
        QVERIFY(!gezeigt.isEmpty());
        const QString text = gezeigt.last().Text;
        // The message starts with the row's sentence, with the chosen file put in for %1, then a
        // blank line. The transfer's own text, which names the status 500, follows.
        QVERIFY2(text.startsWith(satz.replace("%1", ziel) + "\n\n"), qPrintable(text));
        QVERIFY2(text.contains("500"), qPrintable(text));
    }

    void eigenschaftsZeile_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("werte");
        QTest::addColumn<bool>("editierbar");
        QTest::addColumn<bool>("einfach");
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QString>("text");
        // The kind decides the box: a fixed list is not editable, LISTE is editable, TEXT uses the
        // simple box. The first choice is preselected except for an unknown kind.
        QTest::newRow("feste Liste")
            << "FESTE LISTE"
            << "white;brown" << false << false << QStringList{"white", "brown"} << "white";
        // Kind names are matched regardless of case and outer blanks.
        QTest::newRow("feste Liste klein") << " feste liste "
                                           << "a" << false << false << QStringList{"a"} << "a";
        // Empty entries between semicolons stay as empty choices, in order.
        QTest::newRow("Liste") << "LISTE"
                               << "Gurt;;Motor" << true << false << QStringList{"Gurt", "", "Motor"}
                               << "Gurt";
        QTest::newRow("Text") << "TEXT"
                              << "" << true << true << QStringList{} << "";
        // A single blank value becomes one empty choice.
        QTest::newRow("Text mit Blank") << "TEXT"
                                        << " " << true << true << QStringList{""} << "";
        // FESTE is no known kind: the box is editable and lists the values, but nothing is
        // preselected.
        QTest::newRow("andere Art") << "FESTE"
                                    << "LISTE" << true << false << QStringList{"LISTE"} << "";
    }

    // One row per kind: list-only, editable or simple, with the first choice preselected
    // except for an unknown kind.
    void eigenschaftsZeile() {
        QFETCH(QString, art);
        QFETCH(QString, werte);
        QFETCH(bool, editierbar);
        QFETCH(bool, einfach);
        QFETCH(QStringList, eintraege);
        QFETCH(QString, text);
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        TArtikelEditFormEigenschaften* dialog = ArtikelEditFormEigenschaften;
        // Clearing first makes the new row take slot 0.
        dialog->ClearPropertyRows();
        dialog->AddPropertyRow(werte, "Farbe", art);
        QComboBox* combo = dialog->PropertyCombos[0];
        QVERIFY(combo);
        QCOMPARE(combo->isEditable(), editierbar);
        QCOMPARE(combo->inherits("TEinfacheComboBox"), einfach);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, eintraege);
        QCOMPARE(combo->currentText(), text);
        // The drop-down list shows up to 15 items at a time.
        QCOMPARE(combo->maxVisibleItems(), 15);
        QCOMPARE(dialog->PropertyLabels[0]->text(), QString("Farbe"));
        // One call fills one slot, so slot 1 stays empty.
        QVERIFY(!dialog->PropertyCombos[1]);
    }

    // A definition's cells reach the project editor's option dialog trimmed: the name shows and
    // goes out without its blanks, so a value saved under the trimmed name presets its row,
    // and the choices lose their outer blanks. The detail window's dialog takes them as
    // stored.
    void optionenGetrimmt_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("gespeichert"); // value lines the row is preset with
        QTest::addColumn<QString>("name");        // label of the project dialog's row
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QString>("wert");        // the value line it gives
        QTest::addColumn<QString>("artikelName"); // the same in the detail window's dialog
        QTest::addColumn<QStringList>("artikelEintraege");
        // Values are stored as the lower-case name, a tab and the value. The trimmed Farbe finds
        // the saved farbe line and preselects blau.
        QTest::newRow("Blank hinter dem Namen")
            << "0,\"Farbe \",LISTE,rot;blau"
            << "farbe\tblau"
            << "Farbe" << QStringList{"rot", "blau"} << "farbe\tblau"
            << "Farbe " << QStringList{"rot", "blau"};
        QTest::newRow("Blank vor dem Namen")
            << "0,\" Antrieb\",LISTE,Gurt;Motor"
            << "antrieb\tMotor"
            << "Antrieb" << QStringList{"Gurt", "Motor"} << "antrieb\tMotor"
            << " Antrieb" << QStringList{"Gurt", "Motor"};
        // The project dialog drops the trailing empty choice left by trimming; the detail window's
        // dialog keeps it.
        QTest::newRow("Blank hinter der letzten Auswahl")
            << "0,Farbe,LISTE,\"rot; \""
            << ""
            << "Farbe" << QStringList{"rot"} << "farbe\trot"
            << "Farbe" << QStringList{"rot", ""};
        // An empty TEXT value: the project dialog has no choices and gives the name, a tab and
        // nothing after it.
        QTest::newRow("leere Auswahl") << "0,Beschriftung,TEXT,,"
                                       << ""
                                       << "Beschriftung" << QStringList{} << "beschriftung\t"
                                       << "Beschriftung" << QStringList{""};
    }
    void optionenGetrimmt() {
        QFETCH(QString, definition);
        QFETCH(QString, gespeichert);
        QFETCH(QString, name);
        QFETCH(QStringList, eintraege);
        QFETCH(QString, wert);
        QFETCH(QString, artikelName);
        QFETCH(QStringList, artikelEintraege);
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        // A row as label text followed by every choice of the first combo, so both dialogs are
        // compared in the same shape.
        const auto zeile = [](const TEigenschaftenDialog& dialog) {
            QStringList items;
            for (int i = 0; i < dialog.PropertyCombos[0]->count(); ++i)
                items << dialog.PropertyCombos[0]->itemText(i);
            return QStringList{dialog.PropertyLabels[0]->text()} + items;
        };
        TProjekteEditFormPositionenEigenschaften* projekt = ProjekteEditFormPositionenEigenschaften;
        // Exactly one definition, numbered 0, is read from the line.
        const QList<int> optionen = projekt->DefinitionenLaden(definition);
        QCOMPARE(optionen, QList<int>{0});
        projekt->WerteVorgeben(optionen, gespeichert);
        QCOMPARE(zeile(*projekt), QStringList{name} + eintraege);
        QCOMPARE(projekt->WerteZeilen(optionen), QStringList{wert});

        TArtikelEditFormEigenschaften* artikel = ArtikelEditFormEigenschaften;
        TStringGrid tabelle;
        tabelle.SetColCount(5);
        tabelle.SetRowCount(2);
        // The detail window's dialog takes its rows from a grid, so the definition is first
        // written into row 1 of a five-column table.
        DefinitionenEintragen(tabelle, definition, 1, 1);
        artikel->ClearPropertyRows();
        QCOMPARE(artikel->DefinitionenHinzufuegen(tabelle, 1, 1), QList<int>{1});
        QCOMPARE(zeile(*artikel), QStringList{artikelName} + artikelEintraege);
    }

    // Every caption of the detail window shows whole at its place, in the program's Tahoma.
    void beschriftungenGanz() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        QCOMPARE(QFontInfo(ArtikelEditForm->font()).family(), QString("Tahoma"));
        // Each page is made current in turn, so captions are checked on the page where they are
        // shown.
        for (int seite = 0; seite < ArtikelEditForm->NavNotebook->count(); ++seite) {
            ArtikelEditForm->NavNotebook->setCurrentIndex(seite);
            const QStringList fehler = Beschriftungen::NichtGanz(ArtikelEditForm);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join("; ")));
        }
        // Returns to the first page, so later tests start there.
        ArtikelEditForm->NavNotebook->setCurrentIndex(0);
    }

    // The simple box is an edit: the edit field takes the whole box, and where other combo
    // boxes draw their button it looks like an edit of the same size. No list opens; the
    // arrow keys step through the choices.
    void einfacheBoxOhneKnopf() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        TArtikelEditFormEigenschaften* dialog = ArtikelEditFormEigenschaften;
        dialog->ClearPropertyRows();
        dialog->AddPropertyRow("a;b", "Beschriftung", "TEXT");
        dialog->AddPropertyRow("a;b", "Antrieb", "LISTE");
        QComboBox* einfach = dialog->PropertyCombos[0];
        QComboBox* liste = dialog->PropertyCombos[1];
        QImage bild;
        QImage vergleich;
        QImage listenbild;
        QRect feld;
        bool offen = true;
        QString nachPfeil;
        ImFenster(dialog, [&] {
            // A plain edit at the same place and size as the simple box is the reference for how
            // the box must look.
            QLineEdit edit(einfach->parentWidget());
            edit.setGeometry(einfach->geometry());
            edit.show();
            bild = einfach->grab().toImage();
            vergleich = edit.grab().toImage();
            listenbild = liste->grab().toImage();
            feld = einfach->lineEdit()->geometry();
            // The click lands where a drop-down button would be, yet the list must stay closed.
            QTest::mouseClick(einfach, Qt::LeftButton, {},
                              QPoint(einfach->width() - 4, einfach->height() / 2));
            offen = einfach->view()->isVisible();
            einfach->setFocus();
            // The Down key must step from "a" to "b" without opening a list.
            QTest::keyClick(einfach, Qt::Key_Down);
            nachPfeil = einfach->currentText();
            dialog->Close();
        });
        dialog->ShowModal();
        // The edit field reaches within 3 pixels of the left edge and within 4 of the right,
        // taking the whole box.
        QVERIFY(feld.left() <= 3);
        QVERIFY2(feld.right() >= einfach->width() - 4, qPrintable(QString::number(feld.right())));
        // The strip checked is as wide as the box is high, at its right end, where a button would
        // be drawn.
        const int streifen = einfach->height();
        const QRect rechts(bild.width() - streifen, 0, streifen, bild.height());
        QCOMPARE(bild.copy(rechts), vergleich.copy(rechts));
        // The LISTE box differs in that strip, so the comparison can tell a drawn button from
        // none.
        QVERIFY(listenbild.copy(rechts) != vergleich.copy(rechts));
        QVERIFY(!offen);
        QCOMPARE(nachPfeil, QString("b"));
    }

    // Rows sit one combo height + 2 apart, labels 4 pixels lower at the left; the 101st row
    // is dropped, and after clearing slot 0 is used again.
    void eigenschaftsZeilenLage() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        TArtikelEditFormEigenschaften* dialog = ArtikelEditFormEigenschaften;
        QCOMPARE(dialog->windowTitle(), QString("Artikeleigenschaften"));
        QCOMPARE(dialog->AbbrechenButton->text(), QString("Abbrechnen"));
        // 101 calls: the last one exceeds the 100 slots and is dropped.
        for (int i = 0; i < 101; ++i)
            dialog->AddPropertyRow("a;b", "Option " + QString::number(i), "LISTE");
        QCOMPARE(dialog->Zeilenzahl(), 100);
        const auto combos = dialog->PropertyCombos;
        // Combos start at x 105 and are 130 pixels narrower than the scroll box.
        QCOMPARE(combos[0]->geometry().topLeft(), QPoint(105, 0));
        QCOMPARE(combos[0]->width(), dialog->EigenschaftenScrollBox->width() - 130);
        QCOMPARE(combos[1]->y(), combos[0]->height() + 2);
        // Row 99 sits at 99 steps of combo height plus 2. Example: a 21-pixel combo gives 99 times
        // 23, which is 2277.
        QCOMPARE(combos[99]->y(), 99 * (combos[0]->height() + 2));
        // Labels sit at x 5, 4 pixels below their combo's top.
        QCOMPARE(dialog->PropertyLabels[1]->pos(), QPoint(5, combos[1]->y() + 4));
        QCOMPARE(dialog->PropertyLabels[99]->text(), QString("Option 99"));
        // The scrolled content is tall enough to reach the bottom of the last row.
        QVERIFY(dialog->EigenschaftenScrollBox->widget()->height() >=
                combos[99]->y() + combos[99]->height());

        dialog->ClearPropertyRows();
        QCOMPARE(dialog->Zeilenzahl(), 0);
        dialog->AddPropertyRow("x", "Neu", "TEXT");
        QCOMPARE(dialog->PropertyLabels[0]->text(), QString("Neu"));
        QCOMPARE(dialog->PropertyCombos[0]->y(), 0);
    }

    // OkPressed tells the last showing's way out; Escape and the window manager count as
    // cancelling, never as the OK of an earlier showing; the rows stay readable.
    void okPressed() {
        TProgrammOrdner ordner;
        ordner.Erzeugen();
        TArtikelEditFormEigenschaften* dialog = ArtikelEditFormEigenschaften;
        dialog->AddPropertyRow("rot;blau", "Farbe", "FESTE LISTE");
        // Each showing gets its own action, run once the dialog is up, and ShowModal returns when
        // the action closes the dialog.
        const auto zeigen = [dialog](const std::function<void()>& aktion) {
            ImFenster(dialog, aktion);
            dialog->ShowModal();
        };
        zeigen([dialog] { QTest::mouseClick(dialog->OKButton, Qt::LeftButton); });
        QVERIFY(dialog->OkPressed);
        zeigen([dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        // Escape counts as cancelling and hides the dialog.
        QVERIFY(!dialog->OkPressed);
        QVERIFY(dialog->isHidden());
        zeigen([dialog] { QTest::mouseClick(dialog->OKButton, Qt::LeftButton); });
        // OK first, then closing through close(): OkPressed must be reset rather than keep the
        // earlier OK.
        zeigen([dialog] { dialog->close(); });
        QVERIFY(!dialog->OkPressed);
        zeigen([dialog] { QTest::mouseClick(dialog->AbbrechenButton, Qt::LeftButton); });
        QVERIFY(!dialog->OkPressed);
        // The row keeps its value through all showings.
        QCOMPARE(dialog->PropertyCombos[0]->currentText(), QString("rot"));
    }

    void preis_data() {
        QTest::addColumn<QString>("definitionen");
        QTest::addColumn<QString>("preisart");
        QTest::addColumn<QStringList>("eingaben"); // quantity, width, height as typed
        QTest::addColumn<QString>("dialog");       // "ok", "escape", "" = none expected
        QTest::addColumn<TFelder>("felder");

        // The action presses Down on the fixed list, which moves Farbe from weiß to braun. Escape
        // still sends that moved value, as the second row shows.
        const QString zwei = "0,Farbe,\"FESTE LISTE\",weiß;braun,,braun\n"
                             "1,Antrieb,LISTE,Gurt;Motor,,Gurt";
        const TFelder grund{{"id", "7"}, {"anzahl", "2"}, {"massx", "120"}, {"massy", "80"}};
        QTest::newRow("zwei Optionen")
            << zwei << "3" << QStringList{"2", "120", "80"} << "ok"
            << (grund + TFelder{{"farbe", "braun"}, {"antrieb", "Gurt"}});
        QTest::newRow("Abbrechnen wie OK")
            << zwei << "3" << QStringList{"2", "120", "80"} << "escape"
            << (grund + TFelder{{"farbe", "braun"}, {"antrieb", "Gurt"}});
        // A first line without a name: no dialog shows, and only the base fields are sent.
        QTest::newRow("erste Zeile ohne Namen")
            << ",,TEXT,a;b\n1,Antrieb,LISTE,Gurt"
            << "1" << QStringList{"2", "120", "80"} << "" << grund;
        // An empty quantity sends no anzahl. The width keeps its comma as typed. The empty text
        // value sends no field.
        QTest::newRow("leerer Wert, leere Anzahl, Komma wie getippt")
            << "0,Beschriftung,TEXT,,,\n1,Antrieb,LISTE,Gurt"
            << "3" << QStringList{"", "120,5", "80"} << "ok"
            << TFelder{{"id", "7"}, {"massx", "120,5"}, {"massy", "80"}, {"antrieb", "Gurt"}};
        // Names that differ only in case give one field. It keeps the first one's place but takes
        // the later definition's value, blau.
        QTest::newRow("Namen gleich bis auf Großschreibung")
            << "0,Farbe,LISTE,rot\n1,Antrieb,LISTE,Gurt\n2,FARBE,LISTE,blau"
            << "3" << QStringList{"2", "120", "80"} << "ok"
            << (grund + TFelder{{"farbe", "blau"}, {"antrieb", "Gurt"}});
        // Options named like the base fields, case ignored, are not sent; only farbe is added.
        QTest::newRow("Option heißt wie ein Grundfeld")
            << "0,Anzahl,LISTE,99\n1,ID,LISTE,5\n2,MassX,TEXT,1\n3,Farbe,LISTE,rot"
            << "3" << QStringList{"2", "120", "80"} << "ok" << (grund + TFelder{{"farbe", "rot"}});
    }

    // The request: the article, quantity and sizes as typed, then one field per option in
    // definition order; the result's description line by line and the three prices.
    void preis() {
        QFETCH(QString, definitionen);
        QFETCH(QString, preisart);
        QFETCH(QStringList, eingaben);
        QFETCH(QString, dialog);
        QFETCH(TFelder, felder);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(
            szenario, 7,
            artikel("RP210", {{"Preisart", preisart}, {"ListenCode", listenCode(definitionen)}}));
        szenario.Antwort(ArtikelPfad::Preis,
                         DetailAntwort({{"Fehler", "0"},
                                        {"Fehlermeldung", ""},
                                        {"Beschreibung", "Rollladenpanzer&lt;br&gt;Farbe: braun"},
                                        {"PreisVKStueck", "30,00"},
                                        {"PreisVKNetto", "60,00"},
                                        {"PreisVKEinheit", "60,00"}}));
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));

        bool dialogGezeigt = false;
        welt.Zeigen(7, [&] {
            ArtikelEditForm->AnzahlEdit->setText(eingaben[0]);
            ArtikelEditForm->BreiteEdit->setText(eingaben[1]);
            ArtikelEditForm->HoeheEdit->setText(eingaben[2]);
            TArtikelEditFormEigenschaften* optionen = ArtikelEditFormEigenschaften;
            ImFenster(optionen, [&, optionen] {
                dialogGezeigt = true;
                // Down is sent only when the first combo is not editable, which means a fixed
                // list.
                if (QComboBox* farbe = optionen->PropertyCombos[0]; farbe && !farbe->isEditable())
                    QTest::keyClick(farbe, Qt::Key_Down);
                if (dialog == "escape")
                    QTest::keyClick(optionen, Qt::Key_Escape);
                else
                    QTest::mouseClick(optionen->OKButton, Qt::LeftButton);
            });
            ArtikelEditForm->Button5->click();
            // The encoded br in the answer becomes a line break in the memo.
            QCOMPARE(memoZeilen(ArtikelEditForm->ErgebnisMemo),
                     QStringList({"Rollladenpanzer", "Farbe: braun"}));
            QCOMPARE(ArtikelEditForm->PreisVKStueckEdit->text(), QString("30,00"));
            QCOMPARE(ArtikelEditForm->PreisVKNettoEdit->text(), QString("60,00"));
            QCOMPARE(ArtikelEditForm->PreisVKEinheitEdit->text(), QString("60,00"));
        });
        // The dialog appeared exactly when the row expects one.
        QCOMPARE(dialogGezeigt, !dialog.isEmpty());
        QCOMPARE(welt.Felder(ArtikelPfad::Preis), felder);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void preisZurMenge_data() {
        QTest::addColumn<QString>("feld"); // the edit typed into after the calculation
        QTest::newRow("Anzahl") << "AnzahlEdit";
        QTest::newRow("Länge/Breite") << "BreiteEdit";
        QTest::newRow("Höhe") << "HoeheEdit";
    }

    // A price stands only beside the quantity and sizes it was calculated for: typing into
    // one of them empties the three prices, until "Preis berechnen" fills them again.
    void preisZurMenge() {
        QFETCH(QString, feld);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("FS120"));
        szenario.Antwort(ArtikelPfad::Preis, DetailAntwort({{"Fehler", "0"},
                                                            {"Fehlermeldung", ""},
                                                            {"Beschreibung", "7 Stück"},
                                                            {"PreisVKStueck", "21,00"},
                                                            {"PreisVKNetto", "147,00"},
                                                            {"PreisVKEinheit", "8,40"}}));
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));
        const auto preise = [] {
            return QStringList({ArtikelEditForm->PreisVKStueckEdit->text(),
                                ArtikelEditForm->PreisVKNettoEdit->text(),
                                ArtikelEditForm->PreisVKEinheitEdit->text()});
        };
        const QStringList berechnet = {"21,00", "147,00", "8,40"};
        QStringList danach, wieder;
        welt.Zeigen(7, [&] {
            // The edits are filled through setText, which must not clear the prices of an earlier
            // calculation.
            ArtikelEditForm->AnzahlEdit->setText("7");
            ArtikelEditForm->BreiteEdit->setText("250");
            ArtikelEditForm->Button5->click();
            QCOMPARE(preise(), berechnet);
            // The edit is found by object name, so each row's name must match an edit's
            // objectName.
            auto* edit = ArtikelEditForm->findChild<QLineEdit*>(feld);
            QVERIFY(edit);
            edit->selectAll();
            // Typing over the selection replaces the value with "2", which must clear all three
            // prices.
            QTest::keyClicks(edit, "2");
            QCOMPARE(edit->text(), QString("2"));
            danach = preise();
            ArtikelEditForm->Button5->click();
            wieder = preise();
        });
        QCOMPARE(danach, QStringList({"", "", ""}));
        QCOMPARE(wieder, berechnet);
        // Two calculations, two price requests.
        QCOMPARE(welt.Anzahl(ArtikelPfad::Preis), 2);
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }

    void preisFehler_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("fenster"); // text of the error window, "" = not shown
        const QByteArray fehler = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Antwort><Kopf>"
                                  "<Fehler>1</Fehler><Fehlermeldung>Preiswert nicht definiert"
                                  "</Fehlermeldung></Kopf></Antwort>";
        // The Kopf error text is shown. Plain text appears with CR LF turned into LF. An empty
        // answer opens no error window.
        QTest::newRow("Fehler 1") << fehler << "Preiswert nicht definiert";
        QTest::newRow("kein XML") << QByteArray("Wartung\r\nbis 12 Uhr") << "Wartung\nbis 12 Uhr";
        QTest::newRow("leer") << QByteArray() << "";
    }

    // A rejected answer: the error window tells it, the memo shows the raw answer line by
    // line, and no price of an earlier calculation is left standing.
    void preisFehler() {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, fenster);
        TArtikelwelt welt(zertifikate);
        TSzenarioRegeln szenario;
        detail(szenario, 7, artikel("ZB100"));
        szenario.Antwort(ArtikelPfad::Preis, antwort, "text/plain; charset=UTF-8");
        QVERIFY2(welt.Starten(szenario), qPrintable(welt.Meldung()));

        QString gesehen;
        welt.Zeigen(7, [&] {
            ArtikelEditForm->PreisVKStueckEdit->setText("30,00");
            ArtikelEditForm->PreisVKNettoEdit->setText("60,00");
            ArtikelEditForm->PreisVKEinheitEdit->setText("60,00");
            // Reads the error window's text and closes it, so its modal loop does not block the
            // click below.
            ImFenster(FehlermeldungForm, [&] {
                gesehen = FehlermeldungForm->FehlermeldungMemo->toPlainText();
                FehlermeldungForm->Close();
            });
            ArtikelEditForm->Button5->click();
            // The memo holds the raw answer, with CR LF normalised to LF.
            QCOMPARE(ArtikelEditForm->ErgebnisMemo->toPlainText(),
                     QString::fromUtf8(antwort).replace("\r\n", "\n"));
            // The prices typed in beforehand are cleared.
            QCOMPARE(ArtikelEditForm->PreisVKStueckEdit->text(), QString());
            QCOMPARE(ArtikelEditForm->PreisVKNettoEdit->text(), QString());
            QCOMPARE(ArtikelEditForm->PreisVKEinheitEdit->text(), QString());
        });
        QCOMPARE(gesehen, fenster);
        // ZB100 has an empty ListenCode, so only the base fields with their defaults are sent.
        QCOMPARE(welt.Felder(ArtikelPfad::Preis),
                 TFelder({{"id", "7"}, {"anzahl", "1"}, {"massx", "100"}, {"massy", "100"}}));
        // The error window is not counted among the shown dialogs.
        QVERIFY(Dialoge::Gezeigt().isEmpty());
    }
};

// The test class is declared in this .cpp, so the file's own moc output is included after it.
KT_FENSTER_TEST_MAIN(TestArtikeldetail)
#include "test_artikeldetail.moc"
