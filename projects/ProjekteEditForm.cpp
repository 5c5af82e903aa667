/*
 * The project editor window. It opens one project by loading its head, which takes the project's
 * lock for this workstation, and then its positions. The user can edit the head, the delivery
 * address and the position table. A save checks that the lock is still held, then sends the head
 * and then the positions. Each article row's edit goes through a price request, and preisstaende
 * keeps per row the cells a pricing touches, so a failed pricing restores them. Block inserts and
 * pastes run under laufenderBlock and folge, which shape every failure's message. Whatever cannot
 * be read makes the editor read-only through EingabenSperren.
 */
#include "projects/ProjekteEditForm.h"

#include "articles/ArtikelAuswahl.h"
#include "articles/ArtikelForm.h"
#include "articles/EigenschaftenDialog.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "platform/FeldListe.h"
#include "platform/UrlKodierung.h"
#include "platform/gui/Bauteile.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Farben.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/StringGrid.h"
#include "projects/ClipBoardForm.h"
#include "projects/Kundenadresse.h"
#include "projects/Positionen.h"
#include "projects/Positionsablage.h"
#include "projects/Positionsdetail.h"
#include "projects/Positionspreis.h"
#include "projects/ProjekteEditFormDruckvorschauFastReport.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"
#include "projects/ProjekteEditFormPositionenMulti.h"
#include "projects/ProjekteEditFormPositionenText.h"
#include "projects/Projektfelder.h"
#include "projects/Tabellenbearbeitung.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TProjekteEditForm* ProjekteEditForm = nullptr;

using namespace Bauteile;

namespace {

const QString ProjektSkripte = QStringLiteral("/programm/funktionen_xml/projekte/");
// The names are also the object names of the NavNotebook pages and the items of the page list.
// SeiteZeigen, SeiteMarkieren and NavNotebookPageChanged find pages by them, and the list shows
// them in this order.
const QStringList Seiten = {"Stammdaten", "Adressen", "Positionen", "Druckvorschau"};
// The combo box index is the delivery kind the head holds. A loaded kind outside 0 to 2 shows no
// selection (see KopfUebernehmen).
const QStringList Lieferarten = {"Paketdienst", "Abholung in Tannwerde",
                                 "Abholung in Eschenbruegge"};
// The button bar's height below the position table; PositionenSeiteAnlegen and FormResize give the
// table's notebook the page height minus this.
constexpr int PositionsleisteHoehe = 150;

// Example: "projekte_speichern.php" gives Webroot +
// "/programm/funktionen_xml/projekte/projekte_speichern.php".
QString skript(const QString& name) {
    return DatenModul->Webroot + ProjektSkripte + name;
}

// The question for the head and its holder alone: without "bearbeiter" the back end takes no
// lock.
TFeldListe frageFelder(int projekt) {
    TFeldListe felder;
    felder.Setzen("id", QString::number(projekt));
    felder.Setzen("benutzer", DatenModul->Benutzer);
    return felder;
}

// The head request of the opening: it takes the project's lock for this workstation when
// nobody holds it, and its answer names the holder afterwards.
TFeldListe kopfAnfrage(int projekt) {
    TFeldListe felder = frageFelder(projekt);
    felder.Setzen("bearbeiter", DatenModul->Bearbeiterkennung());
    return felder;
}

// What a save or an order that sent nothing says of the edits.
QString nichtGespeichert(bool bestellung) {
    return bestellung ? QStringLiteral(" Ihre Änderungen wurden nicht gespeichert, und das "
                                       "Projekt wurde nicht bestellt.")
                      : QStringLiteral(" Ihre Änderungen wurden nicht gespeichert.");
}

// A save whose head did not go through: nothing more was sent.
QString kopfNichtGespeichert(bool bestellung) {
    return (bestellung ? QStringLiteral(" Die Positionen wurden nicht gesendet, und das Projekt "
                                        "wurde nicht bestellt;")
                       : QStringLiteral(" Die Positionen wurden nicht gesendet;")) +
           QStringLiteral(" Ihre Änderungen bleiben im Editor.");
}

// A save whose head went through and whose positions did not; the editor keeps them.
QString positionenNichtGespeichert(bool bestellung) {
    return QStringLiteral("Die Positionen des Projekts konnten nicht gespeichert werden; "
                          "gespeichert ist nur der Kopf mit der neuen Gesamtsumme.") +
           (bestellung ? QStringLiteral(" Das Projekt wurde nicht bestellt.") : QString()) +
           QStringLiteral(" Ein erneutes \"Speichern\" speichert auch die Positionen.");
}

// What a save or an order is told when another workstation holds the project now.
QString sperreVerloren(const QString& bearbeiter, bool bestellung) {
    return QStringLiteral("Das Projekt wird inzwischen an einem anderen Arbeitsplatz bearbeitet "
                          "(Bearbeiter: %1).")
               .arg(bearbeiter) +
           nichtGespeichert(bestellung) +
           QStringLiteral(" Das Projekt ist hier nur noch zum Lesen geöffnet.");
}

QString positionenAdresse(int projekt) {
    // The opening's load and the comparison in Unveraendert read the positions from this same
    // address, so both see the same list.
    return AdresseKodieren(
        skript("projekte_positionen_anzeigen.php?id=" + QString::number(projekt)));
}

QLineEdit* ausgabe(QWidget* eltern, const QString& name, QRect ort) {
    QLineEdit* edit = Bauteile::Eingabe(eltern, name, ort);
    edit->setReadOnly(true);
    return edit;
}

// What a failed step of the editor's pricing, lookup or insert tells after its sentence.
const QString EditFolge = QStringLiteral("Die Änderung wurde nicht übernommen; die Position hat "
                                         "wieder Menge, Maße und Preise von vorher.");
const QString LeereAntwort = QStringLiteral("Die Antwort des Servers war leer.");

void fehlerMelden(const QString& text) {
    Dialoge::Meldung(text, "Fehler", TKnoepfe::OK, TSymbol::Fehler);
}

// The cells a pricing writes or reads: what a failed one gives back.
const QList<int> Preisspalten = {TPosition::Menge,       TPosition::MassX,
                                 TPosition::MassY,       TPosition::EigenschaftenWerte,
                                 TPosition::Text,        TPosition::Einheitspreis,
                                 TPosition::Stueckpreis, TPosition::BetragNetto};

// The cells are read in the order of spalten, so zellenSetzen with the same list writes each value
// back into its own column.
QStringList zellenVon(const TStringGrid& grid, int zeile, const QList<int>& spalten) {
    QStringList zellen;
    for (int spalte : spalten)
        zellen << grid.Cells(spalte, zeile);
    return zellen;
}

void zellenSetzen(TStringGrid& grid, int zeile, const QList<int>& spalten,
                  const QStringList& zellen) {
    // The loop stops at the shorter list, so a shorter record leaves the remaining columns as they
    // are.
    for (qsizetype i = 0; i < spalten.size() && i < zellen.size(); ++i)
        grid.SetCells(spalten[i], zeile, zellen[i]);
}

// "A", "A und B", "A, B und C".
QString aufzaehlung(const QStringList& namen) {
    // An empty list gives "" through value(0), and one name is returned alone. Example: {"A", "B",
    // "C"} gives "A, B" + " und " + "C".
    if (namen.size() < 2)
        return namen.value(0);
    return namen.mid(0, namen.size() - 1).join(", ") + " und " + namen.last();
}

// The article window gives the picked articles from its last row upwards; their codes in
// table order.
QStringList gewaehlteNamen(const QList<TArtikelAuswahl::TGewaehlt>& gewaehlt) {
    QStringList namen;
    // Example: the window gives [C, B, A] from its last row upwards; the reversed walk gives "A",
    // "B", "C", the order the rows end up in the table.
    for (auto artikel = gewaehlt.crbegin(); artikel != gewaehlt.crend(); ++artikel)
        namen << artikel->Nummer;
    return namen;
}

// Every column from 0 to Spalten-1; ArtikelFuellen saves and restores a whole row with it.
QList<int> alleSpalten() {
    QList<int> spalten;
    for (int spalte = 0; spalte < Positionstabelle::Spalten; ++spalte)
        spalten << spalte;
    return spalten;
}

QWidget* seite(QStackedWidget* notebook, const QString& name) {
    // The object name is the page name that SeiteZeigen looks up and SeiteMarkieren finds in
    // Seiten.
    auto* seite = new QWidget;
    seite->setObjectName(name);
    notebook->addWidget(seite);
    return seite;
}

} // namespace

TProjekteEditForm::TProjekteEditForm(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Titel);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);

    SpeichernZurueckButton =
        KnopfMit(this, "Speichern && Zurück", "SpeichernZurueckButton", QRect(5, 5, 145, 25),
                 &TProjekteEditForm::SpeichernZurueckButtonClick);
    SpeichernButton = KnopfMit(this, "Speichern", "SpeichernButton", QRect(5, 33, 145, 25),
                               &TProjekteEditForm::SpeichernButtonClick);
    ZurueckButton = KnopfMit(this, "Zurück", "ZurueckButton", QRect(5, 61, 145, 25),
                             &TProjekteEditForm::ZurueckButtonClick);

    ProjekteListBox = new TListBox(this);
    ProjekteListBox->setObjectName("ProjekteListBox");
    ProjekteListBox->setGeometry(5, 92, 145, 719);
    QFont listenSchrift("Tahoma");
    listenSchrift.setPixelSize(15);
    ProjekteListBox->setFont(listenSchrift);

    NavNotebook = new QStackedWidget(this);
    NavNotebook->setObjectName("NavNotebook");
    NavNotebook->setGeometry(155, 0, 940, 811);
    // The pages are added in the order of Seiten, so a page's index in the stack equals its name's
    // index in the list.
    StammdatenSeiteAnlegen(seite(NavNotebook, Seiten[0]));
    AdressenSeiteAnlegen(seite(NavNotebook, Seiten[1]));
    PositionenSeiteAnlegen(seite(NavNotebook, Seiten[2]));
    // The preview page holds nothing; it is the page the window was designed on, and its
    // change handler is connected only afterwards, so that building the window opens nothing.
    NavNotebook->setCurrentWidget(seite(NavNotebook, Seiten[3]));

    ProjekteListBox->OnClick = [this] { ProjekteListBoxClick(); };
    // Like the buttons' clicks, a page change runs its handler inside Schutz.
    connect(NavNotebook, &QStackedWidget::currentChanged, this,
            [this] { Schutz([this] { NavNotebookPageChanged(); }); });

    resize(1095, 811);
    setWindowState(Qt::WindowMaximized);
}

// One helper connects every button: the member pointer is called on this form inside Schutz when
// the button is clicked.
TButton* TProjekteEditForm::KnopfMit(QWidget* eltern, const QString& text, const QString& name,
                                     QRect ort, void (TProjekteEditForm::*handler)()) {
    TButton* button = Knopf(eltern, text, name, ort);
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Schutz([this, handler] { (this->*handler)(); }); });
    return button;
}

void TProjekteEditForm::StammdatenSeiteAnlegen(QWidget* seite) {
    GroupBox1 = Gruppe(seite, "Allgemeine Daten", "GroupBox1", QRect(5, 5, 450, 78));
    Label1 = Beschriftung(GroupBox1, "Nummer", 12, 25);
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    QPalette blau = Label1->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blau);
    Label1->adjustSize();
    // Read-only output; FormShow appends its text to the window title after the head is loaded.
    DokumentenbezeichnungEdit =
        ausgabe(GroupBox1, "DokumentenbezeichnungEdit", QRect(90, 22, 200, 21));
    Label2 = Beschriftung(GroupBox1, "Datum", 12, 52);
    DatumEdit = ausgabe(GroupBox1, "DatumEdit", QRect(90, 49, 100, 21));

    AdressenTabbedNotebook = new QTabWidget(seite);
    AdressenTabbedNotebook->setObjectName("AdressenTabbedNotebook");
    AdressenTabbedNotebook->setGeometry(5, 90, 760, 232);
    auto* anschriften = new QWidget;
    AdressenTabbedNotebook->addTab(anschriften, "Rechnung/Lieferanschrift");
    RgAnschriftGroupBox =
        Gruppe(anschriften, "Rechnungsanschrift", "RgAnschriftGroupBox", QRect(5, 5, 340, 190));
    KundenanschriftMemo = Memo(RgAnschriftGroupBox, "KundenanschriftMemo", QRect(8, 18, 324, 164));
    GroupBox3 = Gruppe(anschriften, "Lieferanschrift", "GroupBox3", QRect(355, 5, 340, 190));
    AdressanschriftMemo = Memo(GroupBox3, "AdressanschriftMemo", QRect(8, 18, 324, 164));
    // "A" shows the address page, whose change handler loads the customer's delivery addresses.
    LsAdresseButton = KnopfMit(anschriften, "A", "LsAdresseButton", QRect(702, 23, 25, 25),
                               &TProjekteEditForm::LsAdresseButtonClick);
    // "L" drops the delivery address: AdressID becomes 0 and the address text is cleared.
    AdressenanschriftLoeschenButton =
        KnopfMit(anschriften, "L", "AdressenanschriftLoeschenButton", QRect(702, 53, 25, 25),
                 &TProjekteEditForm::AdressenanschriftLoeschenButtonClick);
    AdressenanschriftLoeschenButton->setToolTip("Löschen");

    InfoGroupBox = Gruppe(seite, QString(), "InfoGroupBox", QRect(5, 330, 450, 78));
    Label3 = Beschriftung(InfoGroupBox, "Komission", 12, 25);
    KomissionEdit = Eingabe(InfoGroupBox, "KomissionEdit", QRect(90, 22, 345, 21));
    Label6 = Beschriftung(InfoGroupBox, "Lieferart", 12, 52);
    LieferartComboBox = new QComboBox(InfoGroupBox);
    LieferartComboBox->setObjectName("LieferartComboBox");
    LieferartComboBox->addItems(Lieferarten);
    LieferartComboBox->setGeometry(90, 49, 220, 21);

    GroupBox4 = Gruppe(seite, QString(), "GroupBox4", QRect(465, 330, 300, 78));
    Label4 = Beschriftung(GroupBox4, "Sachb. :", 12, 25);
    SachbearbeiterEdit = Eingabe(GroupBox4, "SachbearbeiterEdit", QRect(130, 22, 155, 21));
    Label36 = Beschriftung(GroupBox4, "Aktueller Bearbeiter", 12, 52);
    BearbeiterEdit = ausgabe(GroupBox4, "BearbeiterEdit", QRect(130, 49, 155, 21));
    // KopfLoaden and FormClose compare the holder shown here with this workstation's ID, so it is
    // read-only and written only from the back end's answers.
    BearbeiterEdit->setFocusPolicy(Qt::NoFocus);
}

void TProjekteEditForm::AdressenSeiteAnlegen(QWidget* seite) {
    AdressenGroupBox = Gruppe(seite, "Adressen", "AdressenGroupBox", QRect(5, 5, 920, 790));
    AdressenStringGrid = new TStringGrid(AdressenGroupBox);
    AdressenStringGrid->setObjectName("AdressenStringGrid");
    AdressenStringGrid->setGeometry(10, 20, 900, 740);
    // Column 0 holds the address ID: SpaltenEinrichten sets its width to 0 and the double click
    // sends it. Columns 1 to 5 are name, street, postcode, town and phone.
    AdressenStringGrid->SetColCount(6);
    AdressenStringGrid->SetRowCount(2);
    AdressenStringGrid->SetFixedRows(1);
    AdressenStringGrid->SetFixedCols(0);
    AdressenStringGrid->SetDefaultRowHeight(18);
    AdressenStringGrid->SetHeaderHeight(22);
    AdressenStringGrid->SetRowSelect(true);
    // Selecting a cell only records its row; the double click acts on that row.
    AdressenStringGrid->OnSelectCell = [this](int col, int row, bool&) {
        AdressenStringGridClickCell(col, row);
    };
    AdressenStringGrid->OnDblClick = [this] { AdressenStringGridDblClick(); };
}

void TProjekteEditForm::PositionenSeiteAnlegen(QWidget* seite) {
    PositionenNotebook = new QStackedWidget(seite);
    PositionenNotebook->setObjectName("PositionenNotebook");
    PositionenNotebook->setGeometry(0, 0, 940, 811 - PositionsleisteHoehe);
    auto* standard = new QWidget;
    standard->setObjectName("Standard");
    PositionenNotebook->addWidget(standard);
    auto* roh = new QWidget;
    roh->setObjectName("Roh");
    PositionenNotebook->addWidget(roh);
    // The table sits on the page "Roh", which is made current; the page "Standard" gets no content
    // here.
    PositionenNotebook->setCurrentWidget(roh);
    PositionenStringGrid = new TStringGrid(roh);
    PositionenStringGrid->setObjectName("PositionenStringGrid");
    auto* fuellen = new QVBoxLayout(roh);
    fuellen->setContentsMargins(0, 0, 0, 0);
    fuellen->addWidget(PositionenStringGrid);
    PositionenGridEinrichten();

    // The bar below the table holds the position buttons and, at the right, the panel with the net
    // total; FormResize moves both.
    PositionGroupBox = Gruppe(seite, QString(), "PositionGroupBox",
                              QRect(0, 811 - PositionsleisteHoehe, 940, PositionsleisteHoehe - 5));
    PositionsknoepfeAnlegen();

    // FormResize places the panel at the right edge, or below the buttons when the window is too
    // narrow.
    PositionenPanel = new QFrame(PositionGroupBox);
    PositionenPanel->setObjectName("PositionenPanel");
    PositionenPanel->setGeometry(620, 0, 320, PositionGroupBox->height());
    Label18 = Beschriftung(PositionenPanel, "Gesamtsumme Netto", 10, 24);
    BetragNettoEdit = ausgabe(PositionenPanel, "BetragNettoEdit", QRect(130, 20, 170, 23));
    BetragNettoEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TProjekteEditForm::PositionsknoepfeAnlegen() {
    // Each hands the keyboard focus back to the table when its action ends, however it
    // ended: the user types on in the highlighted cell, and Enter does not press it again.
    const auto knopf = [this](const QString& text, const QString& name, const QString& hinweis,
                              int spalte, int reihe, void (TProjekteEditForm::*handler)()) {
        TButton* button = KnopfMit(PositionGroupBox, text, name,
                                   QRect(10 + spalte * 120, 20 + reihe * 31, 115, 25), handler);
        button->setToolTip(hinweis);
        // Connected after the handler, so it runs once the handler has returned.
        connect(button, &QPushButton::clicked, PositionenStringGrid,
                [this] { PositionenStringGrid->setFocus(); });
        return button;
    };
    using F = TProjekteEditForm;
    // PositionenStringGridKeyDown starts the same handlers for Ctrl+A, T, M, D and B.
    ArtikelBitBtn = knopf("Artikel", "ArtikelBitBtn", "Artikel aus Liste einfügen STRG+A", 0, 0,
                          &F::ArtikelBitBtnClick);
    TextBitBtn = knopf("Text", "TextBitBtn", "Text einfügen STRG+T", 1, 0, &F::TextBitBtnClick);
    MultiBitBtn = knopf("Multi", "MultiBitBtn", "Multi-Eingabe STRG+M", 2, 0, &F::MultiBitBtnClick);
    LoeschenBitBtn =
        knopf("Löschen", "LoeschenBitBtn", "Artikel Löschen STRG+D", 3, 0, &F::LoeschenBitBtnClick);
    BearbeitenBitBtn = knopf("Text bearbeiten", "BearbeitenBitBtn", "Artikeltext Bearbeiten STRG+B",
                             4, 0, &F::BearbeitenBitBtnClick);
    KonfigBitBtn = knopf("Konfigurieren", "KonfigBitBtn", "Artikel Konfigurieren STRG+E", 0, 1,
                         &F::KonfigBitBtnClick);
    KompatibelBitBtn = knopf("Kompatible Artikel", "KompatibelBitBtn", "Kompatible Artikel", 1, 1,
                             &F::KompatibelBitBtnClick);
    KopierenButton = knopf("Kopieren", "KopierenButton", QString(), 2, 1, &F::KopierenButtonClick);
    EinfuegenButton =
        knopf("Einfügen", "EinfuegenButton", QString(), 3, 1, &F::EinfuegenButtonClick);
}

void TProjekteEditForm::PositionenGridEinrichten() {
    TStringGrid* grid = PositionenStringGrid;
    grid->SetColCount(Positionstabelle::Spalten);
    // The table keeps a fixed number of rows; PositionenLaden sets the count back to it after the
    // rows are written.
    grid->SetRowCount(Positionstabelle::Zeilen);
    grid->SetFixedRows(1);
    grid->SetFixedCols(Positionstabelle::FesteSpalten);
    grid->SetDefaultColWidth(80);
    grid->SetDefaultRowHeight(19);
    grid->SetHeaderHeight(19);
    // Column 0 stays narrow. FormShow sets the other fixed columns to the same width again after
    // the head is loaded.
    grid->SetColWidths(0, 12);
    for (int spalte = 1; spalte < Positionstabelle::FesteSpalten; ++spalte)
        grid->SetColWidths(spalte, -1);
    grid->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->SetEditing(true);
    grid->SetRowMoving(true);
    grid->SetTabs(true);
    grid->SetRangeSelect(true);
    grid->SetRowSelect(true);
    grid->SetFloatFormat("%.2f");
    grid->OnEditCellDone = [this](int col, int row) { PositionenStringGridEditCellDone(col, row); };
    grid->OnClipboardAfterPasteCell = [this](int col, int row, const QString& value) {
        PositionenStringGridClipboardAfterPasteCell(col, row, value);
    };
    grid->OnClipboardAfterPaste = [this] { PositionenStringGridClipboardAfterPaste(); };
    // The handler sets key to 0 for a shortcut it has taken, and only then is the key reported as
    // handled, so the grid does not act on it as well. The same holds for the Ctrl+V release in
    // KeyUp.
    grid->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift, bool& handled) {
        PositionenStringGridKeyDown(key, shift);
        handled = key == 0;
    };
    // PositionenStringGridKeyPress may blank the character, so that it types nothing into a cell
    // its row's kind does not accept.
    grid->OnKeyPress = [this](QChar& key) { PositionenStringGridKeyPress(key); };
    grid->OnKeyUp = [this](int key, Qt::KeyboardModifiers shift, bool& handled) {
        PositionenStringGridKeyUp(key, shift);
        handled = key == 0;
    };
    grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        PositionenStringGridSelectCell(col, row, canSelect);
    };
    grid->OnGetEditorType = [this](int col, int row, TEditorArt& art) {
        PositionenStringGridGetEditorType(col, row, art);
    };
    grid->OnRowMoved = [this](int fromIndex, int toIndex) {
        PositionenStringGridRowMoved(fromIndex, toIndex);
    };
    grid->OnGetCellColor = [this](int col, int row, TZellZustand zustand, TZellFarbe& farbe) {
        PositionenStringGridGetCellColor(col, row, zustand, farbe);
    };
    grid->OnDrawCell = [this](QPainter& maler, int col, int row, const QRect& rechteck,
                              TZellZustand zustand) {
        PositionenStringGridCustomCellDraw(maler, col, row, rechteck, zustand);
    };
    grid->OnGetFloatFormat = [this](int col, int row, bool& isFloat, QString& format) {
        PositionenStringGridGetFloatFormat(col, row, isFloat, format);
    };
}

// ---------------------------------------------------------------------------------------
// Read-only mode

QList<QWidget*> TProjekteEditForm::Eingaben() const {
    // Every control that edits the project or starts a save. The preview form's order button lives
    // in another window, so the two functions below switch it on and off separately.
    return {
        KomissionEdit,    SachbearbeiterEdit,   LieferartComboBox, AdressenanschriftLoeschenButton,
        LsAdresseButton,  PositionenStringGrid, ArtikelBitBtn,     TextBitBtn,
        MultiBitBtn,      LoeschenBitBtn,       BearbeitenBitBtn,  KonfigBitBtn,
        KompatibelBitBtn, KopierenButton,       EinfuegenButton,   SpeichernZurueckButton,
        SpeichernButton};
}

void TProjekteEditForm::EingabenSperren() {
    // Bearbeitbar is what the address list's double click checks before it takes an address.
    Bearbeitbar = false;
    for (QWidget* eingabe : Eingaben())
        eingabe->setEnabled(false);
    // The preview form's button follows only when that form exists.
    if (ProjekteEditFormDruckvorschauFastReport)
        ProjekteEditFormDruckvorschauFastReport->BestellenButton->setEnabled(false);
}

void TProjekteEditForm::EingabenFreigeben() {
    Bearbeitbar = true;
    for (QWidget* eingabe : Eingaben())
        eingabe->setEnabled(true);
    if (ProjekteEditFormDruckvorschauFastReport)
        ProjekteEditFormDruckvorschauFastReport->BestellenButton->setEnabled(true);
}

// ---------------------------------------------------------------------------------------
// Opening

void TProjekteEditForm::FormShow() {
    // Inputs are enabled first, so a project opened read-only before does not leave them locked;
    // KopfLaden and PositionenLaden lock them again where this project needs it.
    EingabenFreigeben();
    // Reset before the head is read, so a refused head does not inherit the previous project's
    // closed state.
    IstAbgeschlossen = false;
    KopfLeeren();
    PositionenStringGrid->Leeren();
    SeiteZeigen(NavNotebook, "Stammdaten");
    SpaltenEinrichten();
    SeitenlisteFuellen();
    // Whatever the previous project left (its current row may lie beyond this one's rows), the
    // first row of the loaded table is the current cell, alone highlighted, and the one
    // AktuelleZeile and AktuelleSpalte name: a key or a button acts on the row in view.
    const auto ersteZeile = [this] { ZelleWaehlen(Positionstabelle::ErsteSichtbare, 1); };
    try {
        // The head comes first: its refusal or a foreign holder locks the editor before the
        // positions are read, and PositionenLaden then skips its own message for a refused list.
        KopfLaden();
        setWindowTitle(Titel + DokumentenbezeichnungEdit->text());
        // The same widths as PositionenGridEinrichten gives these fixed columns, set again after
        // the head has been loaded.
        for (int spalte = 1; spalte < Positionstabelle::FesteSpalten; ++spalte)
            PositionenStringGrid->SetColWidths(spalte, -1);
        PositionenLaden();
    } catch (...) {
        // Whatever was not read must not be saved over the stored project.
        EingabenSperren();
        ersteZeile();
        throw;
    }
    ersteZeile();
}

// Nothing of the previous project stays in view, whatever the answers for this one.
void TProjekteEditForm::KopfLeeren() {
    KundenID = 0;
    AdressID = 0;
    GeladeneLieferart = 0;
    for (QLineEdit* edit : {DokumentenbezeichnungEdit, DatumEdit, KomissionEdit, SachbearbeiterEdit,
                            BearbeiterEdit, BetragNettoEdit})
        edit->clear();
    KundenanschriftMemo->clear();
    AdressanschriftMemo->clear();
    LieferartComboBox->setCurrentIndex(-1);
    setWindowTitle(Titel);
    // The records of the last load and save are dropped, so ZuletztGesehen compares the server's
    // state only with what was read or saved for this project.
    geladenerKopf = TXmlKnoten();
    geladenePositionen = TXmlKnoten();
    gespeicherterKopf.reset();
    gespeichertePositionen.reset();
    sperreUngewiss = false;
}

void TProjekteEditForm::SpaltenEinrichten() {
    // The column widths come from the design file under "Spalte1" and up, with the defaults given
    // here when a key is missing; FormClose writes them back under the same keys.
    TIniDatei& design = *DatenModul->DesignIni;
    const QStringList adressKoepfe = {"Name", "Strasse", "PLZ", "Ort", "Telefon"};
    const int adressBreiten[] = {200, 200, 50, 50, 50};
    AdressenStringGrid->SetColWidths(0, 0);
    // Example: i = 2 reads "Spalte3" of "ProjekteAdressen" with default 50 for column 3, the
    // postcode.
    for (int i = 0; i < 5; ++i) {
        AdressenStringGrid->SetColWidths(
            i + 1, design.ReadInteger("ProjekteAdressen", "Spalte" + QString::number(i + 1),
                                      adressBreiten[i]));
        AdressenStringGrid->SetCells(i + 1, 0, adressKoepfe[i]);
    }
    const QStringList koepfe = {"Pos.",     "Artikel",    "Bezeichnung", "Menge", "Breite(cm)",
                                "Höhe(cm)", "Einh.Preis", "Stückpreis",  "Netto"};
    // The nine headings go into the visible columns from ErsteSichtbare on, in the same order as
    // the widths below and in FormClose.
    for (int i = 0; i < koepfe.size(); ++i)
        PositionenStringGrid->SetCells(Positionstabelle::ErsteSichtbare + i, 0, koepfe[i]);
    for (int i = 0; i < koepfe.size(); ++i)
        PositionenStringGrid->SetColWidths(
            Positionstabelle::ErsteSichtbare + i,
            design.ReadInteger("ProjektePositionen", "Spalte" + QString::number(i + 1), 80));
}

void TProjekteEditForm::SeitenlisteFuellen() {
    ProjekteListBox->clear();
    for (const QString& name : Seiten) {
        auto* eintrag = new QListWidgetItem(name, ProjekteListBox);
        eintrag->setSizeHint(QSize(0, 18));
    }
    // No page is marked until a page change runs SeiteMarkieren.
    ProjekteListBox->setCurrentRow(-1);
    ProjekteListBox->clearSelection();
}

void TProjekteEditForm::KopfLaden() {
    // The back end takes the lock for this workstation when it reads the request, whether the
    // answer arrives or not; until the answer is read, the closing releases the lock.
    sperreUngewiss = true;
    XMLDokument.SetXML(Vorgang("Das Projekt konnte nicht geöffnet werden.", [&] {
        return DatenModul3->PostForm(skript("projekte_anzeigen_detail.php"),
                                     kopfAnfrage(ProjektID));
    }));
    XMLDokument.SetActive(true);
    const TXmlKnoten kopf = XMLDokument.DocumentElement().Child(0);
    // kopfAbgelehnt stays set for PositionenLaden, so a refused head gives one message for the
    // opening and not a second one for the positions.
    kopfAbgelehnt = StrToInt(kopf.ChildText("Fehler")) != 0;
    // Cleared only after the answer has been parsed and its error read. When a step above throws,
    // it stays true, and FormClose asks the back end for the release.
    sperreUngewiss = false;
    if (kopfAbgelehnt) {
        EingabenSperren();
        const QString meldung = kopf.ChildText("Fehlermeldung");
        Dialoge::Meldung(meldung.isEmpty() ? "Das Projekt konnte nicht geöffnet werden." : meldung,
                         "Fehler", TKnoepfe::OK, TSymbol::Fehler);
        return;
    }
    KopfUebernehmen(kopf);
    geladenerKopf = kopf;
    // In mode 0, a holder other than this workstation, compared with case, makes the editor
    // read-only; other modes skip the check.
    if (Modus == 0 && BearbeiterEdit->text() != DatenModul->Bearbeiterkennung())
        EingabenSperren();
    // A closed project opens read-only whoever holds it.
    if (IstAbgeschlossen)
        EingabenSperren();
}

void TProjekteEditForm::KopfUebernehmen(const TXmlKnoten& kopf) {
    const TProjektKopfWerte werte = KopfLesen(kopf, ProjektID, DatenModul->Benutzer);
    KundenID = werte.KundenID;
    AdressID = werte.AdressID;
    // A missing or non-numeric value counts as 0, so the project counts as open.
    IstAbgeschlossen = StrToIntDef(kopf.ChildText("IstAbgeschlossen"), 0) != 0;
    DokumentenbezeichnungEdit->setText(werte.Dokumentenbezeichnung);
    DatumEdit->setText(werte.Datum);
    KomissionEdit->setText(werte.Komission);
    SachbearbeiterEdit->setText(werte.Sachbearbeiter);
    GeladeneLieferart = werte.GeladeneLieferart;
    // Example: with three delivery kinds, a loaded 3 or -1 shows no selection. GeladeneLieferart
    // keeps the loaded value, and KopfWerte sends it next to the chosen index.
    const bool bekannt = GeladeneLieferart >= 0 && GeladeneLieferart < LieferartComboBox->count();
    LieferartComboBox->setCurrentIndex(bekannt ? GeladeneLieferart : -1);
    // The holder is taken as the answer names it; FormClose and SperreGehalten compare it with
    // this workstation's ID.
    BearbeiterEdit->setText(kopf.ChildText("Bearbeiter"));
    KundenanschriftMemo->setPlainText(MemoText(werte.Kundenanschrift));
    AdressanschriftMemo->setPlainText(MemoText(werte.Adressanschrift));
}

// Lays the window out for its size. The page stack fills the right, the page list runs down to the
// bottom, the address grid fills its group box, and the position table takes all but the button
// bar.
void TProjekteEditForm::FormResize() {
    NavNotebook->resize(width() - NavNotebook->x(), height() - NavNotebook->y());
    InfoGroupBox->move(5, InfoGroupBox->y());
    ProjekteListBox->resize(ProjekteListBox->width(), height() - ProjekteListBox->y());
    const int breite = NavNotebook->width();
    const int hoehe = NavNotebook->height();
    // A group box's client area is its inside, within the frame and below the title.
    const auto innen = [](const QGroupBox* box) { return box->contentsRect().size(); };
    // Width and height are each set in their own step, and every step keeps the other dimension as
    // the widget has it at that moment.
    AdressenGroupBox->resize(breite - AdressenGroupBox->x() - 10, AdressenGroupBox->height());
    AdressenStringGrid->resize(innen(AdressenGroupBox).width() - AdressenStringGrid->x() - 10,
                               AdressenStringGrid->height());
    AdressenGroupBox->resize(AdressenGroupBox->width(), hoehe - AdressenGroupBox->y() - 10);
    AdressenStringGrid->resize(AdressenStringGrid->width(), hoehe - AdressenStringGrid->y() - 50);
    // The grid fills its page, so its top within the page is 0.
    PositionenNotebook->setGeometry(0, PositionenNotebook->y(), breite,
                                    hoehe - 0 - PositionsleisteHoehe);
    PositionGroupBox->setGeometry(PositionGroupBox->x(),
                                  PositionenNotebook->y() + PositionenNotebook->height(), breite,
                                  PositionGroupBox->height());
    // The total stands at the right edge beside the position buttons; where the window is
    // too narrow for both side by side, it moves below them rather than over them.
    QRect knoepfe;
    // The union of the bar's buttons, all placed by PositionsknoepfeAnlegen; their right edge and
    // bottom decide where the panel may stand.
    for (const TButton* knopf :
         PositionGroupBox->findChildren<TButton*>(QString(), Qt::FindDirectChildrenOnly))
        knoepfe |= knopf->geometry();
    const int links = innen(PositionGroupBox).width() - PositionenPanel->width();
    // Example: the buttons' union ends at right 604 and bottom 75. An inner width of 900 gives
    // links 580, which is below 609, so the panel moves down to 77. A width of 1000 gives 680, and
    // it stays at the top.
    const int oben = links < knoepfe.right() + 5 ? knoepfe.bottom() + 2 : 0;
    PositionenPanel->setGeometry(links, oben, PositionenPanel->width(),
                                 innen(PositionGroupBox).height() - oben);
}

// The base class handles the event first; the layout then runs inside Schutz.
void TProjekteEditForm::resizeEvent(QResizeEvent* ereignis) {
    TForm::resizeEvent(ereignis);
    Schutz([this] { FormResize(); });
}

void TProjekteEditForm::ProjekteListBoxClick() {
    const QListWidgetItem* eintrag = ProjekteListBox->currentItem();
    // An item without text names no page, so nothing is shown for it.
    if (eintrag && !eintrag->text().isEmpty())
        SeiteZeigen(NavNotebook, eintrag->text());
}

void TProjekteEditForm::NavNotebookPageChanged() {
    SeiteMarkieren();
    // The preview page opens the preview window modally and then shows "Stammdaten" again, so the
    // empty preview page never stays in view.
    if (NavNotebook->currentWidget()->objectName() == Seiten[3]) {
        TProjekteEditFormDruckvorschauFastReport* vorschau =
            ProjekteEditFormDruckvorschauFastReport;
        vorschau->setWindowState(Qt::WindowMaximized);
        vorschau->ProjectEditor = this;
        vorschau->ShowModal();
        StammdatenZeigen();
    }
    // The address page loads the customer's addresses anew each time it is shown.
    if (NavNotebook->currentWidget()->objectName() == Seiten[1])
        AdressenLaden();
}

// The page list marks the page shown, whoever chose it (a choice by code runs no click
// handler).
void TProjekteEditForm::SeiteMarkieren() {
    // indexOf gives -1 for a name that is not in Seiten, which leaves the list without a current
    // row.
    ProjekteListBox->setCurrentRow(
        static_cast<int>(Seiten.indexOf(NavNotebook->currentWidget()->objectName())));
}

// The page "Stammdaten" with the first item of the page list selected.
void TProjekteEditForm::StammdatenZeigen() {
    SeiteZeigen(NavNotebook, Seiten[0]);
    SeiteMarkieren();
}

void TProjekteEditForm::ZurueckButtonClick() {
    Close();
}

void TProjekteEditForm::FormClose() {
    TIniDatei& design = *DatenModul->DesignIni;
    // The nine visible position columns and the five address columns go under the keys that
    // SpaltenEinrichten reads at the next opening.
    for (int i = 0; i < 9; ++i)
        design.WriteInteger("ProjektePositionen", "Spalte" + QString::number(i + 1),
                            PositionenStringGrid->ColWidths(Positionstabelle::ErsteSichtbare + i));
    for (int i = 0; i < 5; ++i)
        design.WriteInteger("ProjekteAdressen", "Spalte" + QString::number(i + 1),
                            AdressenStringGrid->ColWidths(i + 1));
    // A head request whose answer could not be read may have taken the lock all the same;
    // the back end releases it only when this workstation holds it.
    if (!sperreUngewiss &&
        BearbeiterEdit->text().toLower() != DatenModul->Bearbeiterkennung().toLower())
        return;
    // Reached only when no head answer was read, or when the holder is this workstation's ID
    // compared without case. The release sends the same three fields as the opening's head
    // request.
    TFeldListe felder;
    felder.Setzen("id", QString::number(ProjektID));
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("bearbeiter", DatenModul->Bearbeiterkennung());
    Vorgang("Die Sperre des Projekts konnte nicht aufgehoben werden. Das Projekt bleibt an "
            "diesem Arbeitsplatz gesperrt; freigeben können Sie es unter \"Einstellungen\" → "
            "\"Projekte \"Bearbeiter\" freigeben\".",
            [&] { DatenModul3->PostForm(skript("projekte_bearbeiter_loeschen.php"), felder); });
}

// ---------------------------------------------------------------------------------------
// Saving

TProjektKopfWerte TProjekteEditForm::KopfWerte() const {
    // The head as shown, for KopfFelder. Lieferart is the combo box index, -1 when nothing is
    // chosen, and is sent next to the loaded kind; the net total is the text of its field.
    TProjektKopfWerte kopf;
    kopf.ProjektID = ProjektID;
    kopf.Benutzer = DatenModul->Benutzer;
    kopf.KundenID = KundenID;
    kopf.AdressID = AdressID;
    kopf.Dokumentenbezeichnung = DokumentenbezeichnungEdit->text();
    kopf.Komission = KomissionEdit->text();
    kopf.Sachbearbeiter = SachbearbeiterEdit->text();
    kopf.Datum = DatumEdit->text();
    kopf.Lieferart = LieferartComboBox->currentIndex();
    kopf.GeladeneLieferart = GeladeneLieferart;
    kopf.Kundenanschrift = MemoZeilen(KundenanschriftMemo);
    kopf.Adressanschrift = MemoZeilen(AdressanschriftMemo);
    kopf.BetragNetto = BetragNettoEdit->text();
    return kopf;
}

// The back end does not look at the holder of a save or an order, so the editor asks for it
// right before, without taking the lock: the lock may have been released in the meantime (the
// settings tab releases all of the customer's locks), and another workstation may hold the
// project now or may have saved it and let it go again. Its saved work would be replaced by
// a save from here; so a free lock is taken back only when the back end still holds what this
// editor last read or saved. The head in view stays.
bool TProjekteEditForm::SperreGehalten(bool bestellung) {
    // The holder is compared exactly, with case, both after the question and after the lock is
    // taken back.
    const QString kennung = DatenModul->Bearbeiterkennung();
    TXMLDocument halter;
    if (!KopfFragen(halter, frageFelder(ProjektID), bestellung))
        return false;
    // Only the head's holder is read here; the head fields in view stay as the user edited them.
    QString bearbeiter = halter.DocumentElement().Child(0).ChildText("Bearbeiter");
    if (bearbeiter == kennung)
        return true;
    // A free lock: the project is taken back only when its stored head and positions still equal
    // what this editor last read or saved.
    if (bearbeiter.isEmpty()) {
        const std::optional<bool> unveraendert =
            Unveraendert(halter.DocumentElement().Child(0), bestellung);
        // nullopt means the server's state could not be fetched or used, and the save stops with
        // nothing changed here.
        if (!unveraendert)
            return false;
        // Someone saved in the meantime: the editor becomes read-only with an empty holder, so
        // FormClose sends no release.
        if (!*unveraendert) {
            // Nobody holds the project, and closing releases nothing.
            BearbeiterEdit->clear();
            EingabenSperren();
            Dialoge::Meldung(
                "Das Projekt wurde inzwischen an einem anderen Arbeitsplatz geändert." +
                    nichtGespeichert(bestellung) +
                    " Das Projekt ist hier nur noch zum Lesen geöffnet; öffnen Sie es erneut, "
                    "um den neuen Stand zu sehen.",
                "Fehler", TKnoepfe::OK, TSymbol::Fehler);
            return false;
        }
        // The opening's request takes the lock back; until its answer is read, the closing
        // releases it.
        sperreUngewiss = true;
        TXMLDocument genommen;
        // The second request takes the lock the way the opening does. If it fails, sperreUngewiss
        // stays true, and the closing still asks for the release.
        if (!KopfFragen(genommen, kopfAnfrage(ProjektID), bestellung))
            return false;
        // From here on, BearbeiterEdit is not updated when the lock was regained, since it already
        // showed this workstation as the holder.
        sperreUngewiss = false;
        bearbeiter = genommen.DocumentElement().Child(0).ChildText("Bearbeiter");
        // When another workstation took the lock between the two requests, the holder's message
        // below follows.
        if (bearbeiter == kennung)
            return true;
    }
    // The editor shows the holder and, like an opening of a project held elsewhere, stays
    // read-only with the edits in view; its closing then releases nothing.
    BearbeiterEdit->setText(bearbeiter);
    EingabenSperren();
    Dialoge::Meldung(sperreVerloren(bearbeiter, bestellung), "Fehler", TKnoepfe::OK,
                     TSymbol::Fehler);
    return false;
}

// Fills dokument only from an answer that AntwortUnbrauchbar accepts. The one sentence serves both
// a failed transfer and an unusable answer.
bool TProjekteEditForm::KopfFragen(TXMLDocument& dokument, const TFeldListe& felder,
                                   bool bestellung) {
    const QString satz =
        "Der Bearbeiter des Projekts konnte nicht abgefragt werden." + nichtGespeichert(bestellung);
    const QString antwort = Vorgang(satz, [&] {
        return DatenModul3->PostForm(skript("projekte_anzeigen_detail.php"), felder);
    });
    if (DatenModul->AntwortUnbrauchbar(antwort, satz))
        return false;
    dokument.SetXML(antwort);
    dokument.SetActive(true);
    return true;
}

// Fetches the stored positions now and puts them with the given head into a ProjektStand. It then
// compares that with what this editor last loaded or saved. nullopt when the list was not fetched
// or not usable.
std::optional<bool> TProjekteEditForm::Unveraendert(const TXmlKnoten& kopf, bool bestellung) {
    const QString satz = "Der Stand des Projekts auf dem Server konnte nicht gelesen werden." +
                         nichtGespeichert(bestellung);
    const QString antwort =
        Vorgang(satz, [&] { return DatenModul3->GetText(positionenAdresse(ProjektID)); });
    if (DatenModul->AntwortUnbrauchbar(antwort, satz))
        return std::nullopt;
    TXMLDocument liste;
    liste.SetXML(antwort);
    liste.SetActive(true);
    const TProjektStand jetzt =
        ProjektStand(kopf, liste.DocumentElement(), ProjektID, DatenModul->Benutzer);
    // Example: after a save from here, the comparison is with the fields that save sent, not with
    // the state loaded at the opening.
    return jetzt == ZuletztGesehen();
}

// Each part comes from the last accepted save when there was one, otherwise from the load. The
// load's ProjektStand is built only when at least one part lacks a saved record.
TProjektStand TProjekteEditForm::ZuletztGesehen() const {
    TProjektStand stand;
    // Example: a save whose head went through and whose positions failed gives the saved head
    // fields and the positions as loaded.
    if (!gespeicherterKopf || !gespeichertePositionen)
        stand = ProjektStand(geladenerKopf, geladenePositionen, ProjektID, DatenModul->Benutzer);
    if (gespeicherterKopf)
        stand.Kopf = *gespeicherterKopf;
    if (gespeichertePositionen)
        stand.Positionen = *gespeichertePositionen;
    return stand;
}

// Three steps in order: the lock check, the head, the positions. Each failure stops the save with
// false. Only an accepted answer records what was sent, for the next ZuletztGesehen.
bool TProjekteEditForm::Speichern(bool bestellung) {
    if (!SperreGehalten(bestellung))
        return false;
    const TFeldListe kopfFelder = KopfFelder(KopfWerte());
    const QString kopf = Vorgang(
        "Das Projekt konnte nicht gespeichert werden." + kopfNichtGespeichert(bestellung),
        [&] { return DatenModul3->PostForm(skript("projekte_speichern.php"), kopfFelder); });
    if (DatenModul->AntwortUnbrauchbar(
            kopf, "Der Server hat das Speichern des Projekts nicht beantwortet; es ist "
                  "möglicherweise nicht gespeichert." +
                      kopfNichtGespeichert(bestellung)))
        return false;
    // Recorded before the positions are sent, so after a failed positions step the next comparison
    // already sees the saved head.
    gespeicherterKopf = kopfFelder.Zeilen();
    // The fields of the whole table are built once and kept, so the record below is exactly what
    // the back end received.
    const TFeldListe positionsFelder =
        PositionsFelder(*PositionenStringGrid, ProjektID, DatenModul->Benutzer);
    const QString positionen = Vorgang(positionenNichtGespeichert(bestellung), [&] {
        return DatenModul3->PostForm(skript("projekte_positionen_speichern.php"), positionsFelder);
    });
    if (DatenModul->AntwortUnbrauchbar(positionen, "Der Server hat das Speichern der Positionen "
                                                   "nicht beantwortet. " +
                                                       positionenNichtGespeichert(bestellung)))
        return false;
    gespeichertePositionen = positionsFelder.Zeilen();
    return true;
}

// Asks, without taking the lock, whether the project is closed now. nullopt means unknown: the
// answer reported an error, or an EFehler was thrown on the way. Other exceptions pass on to the
// caller.
std::optional<bool> TProjekteEditForm::BestellungEingegangen() {
    try {
        TXMLDocument kopf;
        kopf.SetXML(
            DatenModul3->PostForm(skript("projekte_anzeigen_detail.php"), frageFelder(ProjektID)));
        kopf.SetActive(true);
        const TXmlKnoten satz = kopf.DocumentElement().Child(0);
        // StrToIntDef gives -1 for a missing or non-numeric error value, so only an explicit "0"
        // lets the closed state count.
        if (StrToIntDef(satz.ChildText("Fehler"), -1) != 0)
            return std::nullopt;
        return StrToIntDef(satz.ChildText("IstAbgeschlossen"), 0) != 0;
    } catch (const EFehler&) {
        return std::nullopt;
    }
}

void TProjekteEditForm::SpeichernButtonClick() {
    Speichern();
}

void TProjekteEditForm::SpeichernZurueckButtonClick() {
    // The editor stays open with the user's edits when either save was refused.
    if (Speichern())
        Close();
}

// ---------------------------------------------------------------------------------------
// The position table

// A load that fails or stops part-way leaves the rows it wrote; the opening then makes the
// editor read-only, since a save would replace the stored list with the partial one. A list
// the server refuses is taken as none, with the same outcome: its message is shown (once per
// opening, so not after a refused head) and the editor stays read-only.
void TProjekteEditForm::PositionenLaden() {
    // A failed transfer throws out of here, and FormShow then makes the editor read-only.
    XMLDocumentPositionen.SetXML(
        Vorgang("Die Positionen des Projekts konnten nicht geladen werden; das Projekt ist nur zum "
                "Lesen geöffnet.",
                [&] { return DatenModul3->GetText(positionenAdresse(ProjektID)); }));
    XMLDocumentPositionen.SetActive(true);
    const TXmlKnoten wurzel = XMLDocumentPositionen.DocumentElement();
    const TXmlKnoten kopf = wurzel.Child(0);
    // Unlike the checks that use StrToIntDef, a non-numeric "Fehler" does not count as an error;
    // it goes through StrToInt.
    const bool abgelehnt = StrToInt(kopf.ChildText("Fehler")) != 0;
    // The previous project's records go before any row of this one is written, so no stale record
    // matches a row here.
    preisstaende.clear();
    // A refused list writes no rows; the table stays as FormShow emptied it.
    const TGeladen geladen =
        abgelehnt ? TGeladen() : PositionenEintragen(*PositionenStringGrid, wurzel);
    // Whatever count the load left, the table has its fixed row count again before the
    // recalculation.
    PositionenStringGrid->SetRowCount(Positionstabelle::Zeilen);
    PositionenNeuBerechnen();
    // The stored positions' prices belong to their quantities and sizes.
    for (int zeile = 1; zeile <= geladen.Eingetragen; ++zeile) {
        // Only article rows get a record; text lines and subtotals have nothing to price. Each
        // record holds the row's Preisspalten cells as loaded, under a Zeilenmarke that finds the
        // row again after moves.
        if (IstArtikel(*PositionenStringGrid, zeile))
            preisstaende.append({TGitter::Zeilenmarke(*PositionenStringGrid, zeile),
                                 zellenVon(*PositionenStringGrid, zeile, Preisspalten)});
    }
    // The refused list gets no geladenePositionen, so a later comparison in Unveraendert sees an
    // empty load.
    if (abgelehnt) {
        EingabenSperren();
        const QString meldung = kopf.ChildText("Fehlermeldung");
        // After a refused head, the user has had that message already.
        if (!kopfAbgelehnt)
            Dialoge::Meldung(meldung.isEmpty()
                                 ? "Die Positionen des Projekts konnten nicht geladen werden."
                                 : meldung,
                             "Fehler", TKnoepfe::OK, TSymbol::Fehler);
        return;
    }
    // Kept only for an accepted list; ZuletztGesehen compares with it until a save of the
    // positions replaces it.
    geladenePositionen = wurzel;
    // Example: a project that announces 1200 positions with 999 written is shown, but it stays
    // read-only.
    if (geladen.Gekuerzt()) {
        EingabenSperren();
        Dialoge::Meldung(QStringLiteral("Das Projekt hat %1 Positionen; der Editor zeigt nur die "
                                        "ersten %2. Es bleibt schreibgeschützt, damit beim "
                                        "Speichern keine Position verloren geht.")
                             .arg(geladen.Angekuendigt)
                             .arg(geladen.Eingetragen),
                         "Hinweis", TKnoepfe::OK, TSymbol::Warnung);
    }
}

// Skipped while a block insert runs: BlockEinfuegen recalculates once when its block ends, so the
// rows are not renumbered between the inserts.
void TProjekteEditForm::PositionenNeuBerechnen() {
    if (laufenderBlock)
        return;
    // PositionenRechnen renumbers the table and returns the net total that the field shows.
    BetragNettoEdit->setText(PositionenRechnen(*PositionenStringGrid));
    BetragNettoEdit->repaint();
    // Removing empty rows can move the current row, which LeerzeilenEntfernen follows.
    LeerzeilenEntfernen();
    PositionenStringGrid->Repaint();
    PositionenPanel->repaint();
}

// Calls the free function of the same name (through ::). When the row count changed, it takes the
// grid's current cell into AktuelleZeile and AktuelleSpalte.
void TProjekteEditForm::LeerzeilenEntfernen() {
    const int vorher = PositionenStringGrid->RowCount();
    ::LeerzeilenEntfernen(*PositionenStringGrid);
    if (PositionenStringGrid->RowCount() != vorher)
        AktuelleZelleFolgen();
}

// Every path ends with the recalculation, also when the answer could not be taken.
bool TProjekteEditForm::PositionPreisBerechnen(int zeile,
                                               const std::optional<QStringList>& vorher) {
    // A row with nothing to ask for, or with a locked price, counts as priced.
    if (!PreisZuHolen(*PositionenStringGrid, zeile)) {
        PositionenNeuBerechnen();
        return true;
    }
    // The sentence is built while the row still holds its cells from before the request.
    const QString satz = PreisSatz(zeile);
    // vorher is the edit handler's state from before the edit. Without it, the row's recorded
    // state is restored, and a row without a record keeps what the failed request left.
    const auto zurueck = [&] {
        if (vorher)
            PreisstandSetzen(zeile, *vorher);
        else
            PreisstandZurueck(zeile);
    };
    QString grund;
    bool gesetzt = false;
    try {
        // An exception is rethrown after the row has been restored and recalculated, so the caller
        // sees the failure with the table consistent.
        gesetzt = PreisAnfragen(zeile, grund);
    } catch (...) {
        zurueck();
        PositionenNeuBerechnen();
        throw;
    }
    // Success records the new cells as the row's state, and the next failure comes back to them.
    if (gesetzt)
        PreisstandMerken(zeile);
    else
        zurueck();
    PositionenNeuBerechnen();
    // Inside a block or a paste, that one tells the user.
    if (!gesetzt && !folge)
        fehlerMelden(satz + " " + Folge() + (grund.isEmpty() ? QString() : "\n\n" + grund));
    return gesetzt;
}

// True only when CheckAnswer accepted the answer and PreisEintragen wrote it. grund gets the text
// shown after the failure sentence: the empty-answer note or the conversion error's message. It
// stays empty when CheckAnswer refused a non-empty answer.
bool TProjekteEditForm::PreisAnfragen(int zeile, QString& grund) {
    // The option dialog may open here, before the request, for a row with definitions and no
    // values yet.
    const QStringList werte = OptionenWaehlen(zeile);
    const QString antwort = Vorgang(PreisSatz(zeile) + " " + Folge(), [&] {
        return DatenModul3->PostForm(DatenModul->Webroot + "/programm/funktionen_xml/artikel/"
                                                           "artikel_preisberechnen.php",
                                     PreisFelder(*PositionenStringGrid, zeile, werte));
    });
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(antwort);
    // SetXML comes before the check, so the shared TempXMLDocument holds this answer, refused or
    // not.
    if (DatenModul->CheckAnswer(antwort)) {
        if (Trimmen(antwort).isEmpty())
            grund = LeereAntwort;
        return false;
    }
    dokument.SetActive(true);
    try {
        PreisEintragen(*PositionenStringGrid, zeile, werte, dokument.DocumentElement().Child(0));
    } catch (const EKonvertierungsFehler& e) {
        grund = e.Message;
        return false;
    }
    return true;
}

QString TProjekteEditForm::PreisSatz(int zeile) const {
    // Inside a running block, the sentence names the block's current entry by its name; outside
    // one, it names the position number or, without one, the row's description.
    if (laufenderBlock && laufenderBlock->Aktuell >= 0)
        return QStringLiteral("Der Preis von %1 konnte nicht ermittelt werden.")
            .arg(laufenderBlock->Namen->value(laufenderBlock->Aktuell));
    return QStringLiteral("Der Preis der Position %1 konnte nicht ermittelt werden.")
        .arg(PositionsName(zeile));
}

QString TProjekteEditForm::PositionsName(int zeile) const {
    const QString nummer = Trimmen(PositionenStringGrid->Cells(TPosition::Nummer, zeile));
    return nummer.isEmpty() ? PositionsBezeichnung(*PositionenStringGrid, zeile) : nummer;
}

// folge is set only while a block or a paste runs; its text then lists what was not taken, in
// place of EditFolge.
QString TProjekteEditForm::Folge() const {
    return folge ? folge() : EditFolge;
}

std::optional<QStringList> TProjekteEditForm::PreisstandVon(int zeile) const {
    // A row that is no article any more (emptied, or a fill taken back) has none.
    if (!IstArtikel(*PositionenStringGrid, zeile))
        return std::nullopt;
    // A linear search by the current row of each record's mark; PreisstandSetzen keeps at most one
    // record a row.
    for (const TPreisstand& stand : preisstaende) {
        if (stand.Zeile.Zeile() == zeile)
            return stand.Zellen;
    }
    return std::nullopt;
}

// Drops this row's record and every record whose row has gone (Zeile() below 1), then appends the
// new one and writes its cells, so each row has at most one record.
void TProjekteEditForm::PreisstandSetzen(int zeile, const QStringList& zellen) {
    preisstaende.removeIf([zeile](const TPreisstand& stand) {
        const int z = stand.Zeile.Zeile();
        return z < 1 || z == zeile;
    });
    preisstaende.append({TGitter::Zeilenmarke(*PositionenStringGrid, zeile), zellen});
    zellenSetzen(*PositionenStringGrid, zeile, Preisspalten, zellen);
}

// Records the row's cells as they stand after an accepted pricing or configuration.
void TProjekteEditForm::PreisstandMerken(int zeile) {
    PreisstandSetzen(zeile, zellenVon(*PositionenStringGrid, zeile, Preisspalten));
}

// A row without a record (none should be an article row that was priced) keeps its cells.
void TProjekteEditForm::PreisstandZurueck(int zeile) {
    if (const std::optional<QStringList> stand = PreisstandVon(zeile))
        zellenSetzen(*PositionenStringGrid, zeile, Preisspalten, *stand);
}

// The option values of the row: as stored, or, for a row with definitions and no values yet,
// from the option dialog (every named option a line, also when left empty; whichever button
// closed the dialog).
QStringList TProjekteEditForm::OptionenWaehlen(int zeile) {
    const TStringGrid& grid = *PositionenStringGrid;
    const QString definitionen = grid.Cells(TPosition::Eigenschaften, zeile);
    // Stored values are used as they stand, and a row without definitions gives an empty list or
    // whatever lines it holds; only a row with definitions and no values asks the dialog.
    if (!grid.Cells(TPosition::EigenschaftenWerte, zeile).isEmpty() || definitionen.isEmpty())
        return WerteZeilen(grid, zeile);
    TProjekteEditFormPositionenEigenschaften* dialog = ProjekteEditFormPositionenEigenschaften;
    const QList<int> optionen = dialog->DefinitionenLaden(definitionen);
    // Definitions that yield no option send no option lines, and no dialog opens.
    if (optionen.isEmpty())
        return {};
    dialog->ShowModal();
    return dialog->WerteZeilen(optionen);
}

// Runs after a cell edit. It fixes a quantity or size that is no number, then prices the row with
// the state from before the edit as fallback. Depending on the column, it then makes typed text a
// text line, formats and prices a quantity or size again, or looks up a typed article code.
void TProjekteEditForm::PositionenStringGridEditCellDone(int col, int row) {
    TStringGrid& grid = *PositionenStringGrid;
    // The columns from Menge to MassY take numbers; a pricing conversion error in them is handled
    // below instead of being thrown on.
    const bool mengeOderMass = col >= TPosition::Menge && col <= TPosition::MassY;
    // A quantity or size that is no number would stop the pricing and every later
    // recalculation on this row; it becomes "1" before the row is priced.
    if (mengeOderMass && !IstMasszahl(grid.Cells(col, row)))
        grid.SetCells(col, row, MasszahlInForm(grid.Cells(col, row)));
    // The mark finds the row again after the recalculation removes empty rows above it.
    const TGitter::Zeilenmarke marke(grid, row);
    // The row as it was before the edit; a failed pricing gives it back.
    const std::optional<QStringList> vorher = PreisstandVon(row);
    // Stays true when the first pricing throws a conversion error for a quantity or size, so that
    // the second pricing below runs.
    bool gesetzt = true;
    try {
        gesetzt = PositionPreisBerechnen(row);
        // The recalculation runs again after a pricing that did not throw, so the total and the
        // numbering match the edited row.
        PositionenNeuBerechnen();
    } catch (const EKonvertierungsFehler&) {
        // A quantity or size is brought into form below and priced again.
        if (!mengeOderMass)
            throw;
    }
    // Example: the edit was in row 8, and an empty row 3 was removed by the recalculation; the row
    // is now 7.
    row = marke.Zeile();
    // A row that is gone, or whose pricing failed and was restored, gets none of the steps below.
    if (row < 1 || !gesetzt)
        return;
    // Text typed into an unused row makes a text line; in a used row, the text is only a change of
    // that row.
    if (col == TPosition::Text && !IstBenutzt(grid, row)) {
        TextEingegeben(row);
    } else if (mengeOderMass) {
        // The value is brought into form before the second pricing, and vorher gives the row its
        // state from before the edit should that pricing fail.
        MengeFormatieren(col, row);
        PositionPreisBerechnen(row, vorher);
    } else if (col == TPosition::Matchcode && !IstBenutzt(grid, row) &&
               !Trimmen(grid.Cells(TPosition::Matchcode, row)).isEmpty()) {
        // Only a non-blank code typed into an unused row starts a lookup; a code changed in an
        // article row stays as typed.
        ArtikelSuchen(row);
    }
}

void TProjekteEditForm::MengeFormatieren(int col, int row) {
    PositionenStringGrid->SetCells(col, row, MasszahlInForm(PositionenStringGrid->Cells(col, row)));
}

// A text typed into an empty row. A blank text is cleared, and without room the text is cleared as
// well. Otherwise the row moves up to right below the last used row and becomes kind "0", a text
// line.
void TProjekteEditForm::TextEingegeben(int zeile) {
    TStringGrid& grid = *PositionenStringGrid;
    if (Trimmen(grid.Cells(TPosition::Text, zeile)).isEmpty()) {
        grid.SetCells(TPosition::Text, zeile, QString());
        return;
    }
    if (!PlatzFrei()) {
        grid.SetCells(TPosition::Text, zeile, QString());
        return;
    }
    // The row may move up, so the kind goes into the row returned, not into the one typed in.
    zeile = ZeileHeranholen(zeile);
    grid.SetCells(TPosition::Typ, zeile, QStringLiteral("0"));
    PositionenNeuBerechnen();
}

// Example: with rows 1 to 5 used, a row typed in at 9 moves to 6; rows 4 and 6 stay where they
// are.
int TProjekteEditForm::ZeileHeranholen(int zeile) {
    const int ziel = LetzteBenutzteZeile(*PositionenStringGrid) + 1;
    // Rows at or above the first free row stay, so no gap is left between the positions.
    if (zeile <= ziel)
        return zeile;
    PositionenStringGrid->MoveRow(zeile, ziel);
    AktuelleZelleFolgen();
    return ziel;
}

int TProjekteEditForm::Einfuegezeile() {
    // Example: with row 5 the last used, AktuelleZeile 20 becomes 6 and 0 becomes 1. The clamped
    // row is stored back as the current row.
    AktuelleZeile = qBound(1, AktuelleZeile, LetzteBenutzteZeile(*PositionenStringGrid) + 1);
    return AktuelleZeile;
}

bool TProjekteEditForm::PlatzFrei() {
    // Row 0 is the header, so a table of Zeilen rows holds at most Zeilen-1 positions; a further
    // one is refused with the message.
    if (BenutzteZeilen(*PositionenStringGrid) < Positionstabelle::Zeilen - 1)
        return true;
    Dialoge::Meldung(QStringLiteral("Ein Projekt hat höchstens %1 Positionen; es wird keine "
                                    "weitere eingefügt.")
                         .arg(Positionstabelle::Zeilen - 1),
                     "Hinweis", TKnoepfe::OK, TSymbol::Warnung);
    return false;
}

// Takes the grid's current cell into AktuelleZeile and AktuelleSpalte, which keys, buttons and
// inserts act on; a grid without a current cell leaves both as they are.
void TProjekteEditForm::AktuelleZelleFolgen() {
    const TStringGrid& grid = *PositionenStringGrid;
    if (!grid.currentIndex().isValid())
        return;
    AktuelleZeile = grid.Row();
    AktuelleSpalte = grid.Col();
}

void TProjekteEditForm::ZelleWaehlen(int col, int row) {
    PositionenStringGrid->SetRow(row);
    PositionenStringGrid->SetCol(col);
    AktuelleZeile = row;
    // A column the user cannot select (a fixed one) leaves the table's column as it was.
    AktuelleSpalte = PositionenStringGrid->Col();
}

// ---------------------------------------------------------------------------------------
// Articles from the back end

std::optional<TPositionDetail>
TProjekteEditForm::PositionDetailHolen(int artikel, const QString& name, bool pruefen) {
    // pruefen chooses the full CheckAnswer, for picked articles, or only a test for an empty
    // answer, for a typed code. A record that is not Brauchbar gives nullopt either way, and the
    // caller counts the article as not inserted.
    TFeldListe felder;
    felder.Setzen("id", QString::number(artikel));
    const QString satz =
        QStringLiteral("Die Artikeldaten von %1 konnten nicht geladen werden.").arg(name);
    const QString antwort = Vorgang(satz + " " + Folge(), [&] {
        return DatenModul3->PostForm(skript("projekte_positionen_anzeigen_detail.php"), felder);
    });
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(antwort);
    // SetXML runs before the check, so the shared document holds this answer even when it is
    // refused.
    if (pruefen ? DatenModul->CheckAnswer(antwort) : antwort.trimmed().isEmpty())
        return std::nullopt;
    dokument.SetActive(true);
    const TPositionDetail detail = TPositionDetail::Lesen(dokument.DocumentElement().Child(0));
    // A record without a kind, or with an error, gives nothing to write; the row is left
    // unchanged.
    if (!detail.Brauchbar())
        return std::nullopt;
    return detail;
}

// Only rows of kind "1" get these cells made read-only. The quantity is not in the list and stays
// editable.
void TProjekteEditForm::ArtikelSperren(int zeile) {
    if (PositionenStringGrid->Cells(TPosition::Typ, zeile) != u"1")
        return;
    for (int spalte : {TPosition::Matchcode, TPosition::Text, TPosition::MassX, TPosition::MassY,
                       TPosition::Einheitspreis, TPosition::Stueckpreis, TPosition::BetragNetto})
        PositionenStringGrid->SetReadOnly(spalte, zeile, true);
}

// Fills a row whose code was typed. The row moves up and all its cells are saved, then the row is
// filled and priced. With zweimal it is priced once more after its quantity cell is selected.
// Returns the row it ended in, or -1 with every cell restored when a pricing failed.
int TProjekteEditForm::ArtikelFuellen(int zeile, const TPositionDetail& detail, bool mengeEins,
                                      bool zweimal) {
    TStringGrid& grid = *PositionenStringGrid;
    zeile = ZeileHeranholen(zeile);
    // What the row gets back when it cannot be priced: the search text as typed.
    const QStringList vorher = zellenVon(grid, zeile, alleSpalten());
    PositionFuellen(grid, zeile, detail, mengeEins);
    // The mark follows the row through the pricing's recalculation, which can remove empty rows
    // above it.
    const TGitter::Zeilenmarke marke(grid, zeile);
    const auto zuruecksetzen = [&] {
        if (marke.Zeile() > 0)
            zellenSetzen(grid, marke.Zeile(), alleSpalten(), vorher);
    };
    bool gesetzt = false;
    try {
        gesetzt = PositionPreisBerechnen(zeile);
        // The second pricing runs only when the first one succeeded, on the row as the mark finds
        // it now.
        if (gesetzt && zweimal) {
            ZelleWaehlen(TPosition::Menge, marke.Zeile());
            gesetzt = PositionPreisBerechnen(marke.Zeile());
        }
    } catch (...) {
        zuruecksetzen();
        throw;
    }
    // A failed pricing gives the row back its search text and every other cell as typed, so the
    // user can try again.
    if (!gesetzt) {
        zuruecksetzen();
        return -1;
    }
    zeile = marke.Zeile();
    ArtikelSperren(zeile);
    return zeile;
}

// Nein when the detail or a pricing failed; NeueZeilePreisen then removes the new row. Ende when
// the table is full, which stops the block.
TProjekteEditForm::TEingefuegt
TProjekteEditForm::ArtikelEinfuegen(const TArtikelAuswahl::TGewaehlt& artikel, bool zubehoer) {
    const std::optional<TPositionDetail> detail =
        PositionDetailHolen(artikel.Id, artikel.Nummer, true);
    if (!detail)
        return TEingefuegt::Nein;
    // The room check comes after the detail request, so a full table is reported once the first
    // article's data have arrived.
    if (!PlatzFrei())
        return TEingefuegt::Ende;
    TStringGrid& grid = *PositionenStringGrid;
    // Example: with the current row 4, an article goes into row 4 and pushes the row below, and an
    // accessory goes into row 5, right under the main article.
    const int zeile = Einfuegezeile() + (zubehoer ? 1 : 0);
    grid.InsertRows(zeile, 1);
    PositionAnlegen(grid, zeile, *detail, zubehoer);
    // The mark is taken inside the call, since each pricing's recalculation may move the new row.
    const TEingefuegt ergebnis = NeueZeilePreisen(zeile, [&](int z) {
        const TGitter::Zeilenmarke marke(grid, z);
        if (!PositionPreisBerechnen(z))
            return false;
        // Kind "1" rows get code, text and sizes read-only, as ArtikelSperren does, but with the
        // prices left writable.
        if (grid.Cells(TPosition::Typ, marke.Zeile()) == u"1")
            for (int spalte :
                 {TPosition::Matchcode, TPosition::Text, TPosition::MassX, TPosition::MassY})
                grid.SetReadOnly(spalte, marke.Zeile(), true);
        // The quantity of the new article, for an accessory that of the main article above it.
        ZelleWaehlen(TPosition::Menge, zubehoer ? marke.Zeile() - 1 : marke.Zeile());
        // The second pricing runs with the quantity cell selected, on the row as the mark finds it
        // now.
        return PositionPreisBerechnen(marke.Zeile());
    });
    grid.setFocus();
    return ergebnis;
}

// The picked articles, as the article window gives them (from its last row upwards), each
// inserted at the current row, or below it as accessories.
void TProjekteEditForm::GewaehlteEinfuegen(const QList<TArtikelAuswahl::TGewaehlt>& gewaehlt,
                                           bool zubehoer) {
    // anzahl is kept, so the index that BlockEinfuegen passes maps onto the window's order.
    const auto anzahl = gewaehlt.size();
    // Example: the window gives [C, B, A], and the names become A, B, C. Counting from the bottom,
    // i = 2 inserts C at the current row, then B at the same row above it, then A; the table reads
    // A, B, C.
    BlockEinfuegen(gewaehlteNamen(gewaehlt), true,
                   [&](int i) { return ArtikelEinfuegen(gewaehlt.at(anzahl - 1 - i), zubehoer); });
}

// Looks up a typed code, with * sent as %. Exactly one hit fills the row with that article. Any
// other count opens the article window, or, during a paste, puts the row into spaeter for the
// window afterwards.
void TProjekteEditForm::ArtikelSuchen(int zeile, QList<TGitter::Zeilenmarke>* spaeter) {
    TStringGrid& grid = *PositionenStringGrid;
    const TGitter::Zeilenmarke marke(grid, zeile);
    const QString code = grid.Cells(TPosition::Matchcode, zeile);
    // What a failed lookup tells: the typed text stays for another try.
    const QString bleibt = QStringLiteral("Die Artikelnummer bleibt für einen neuen Versuch in "
                                          "der Zeile stehen.");
    const QString satz = QStringLiteral("Die Artikelnummer \"%1\" konnte nicht gesucht werden. ")
                             .arg(Trimmen(code)) +
                         bleibt;
    TFeldListe felder;
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("feld", "Artikelnummer/Beschreibung");
    // The cell's text is copied before the replace, so the cell keeps the * the user typed.
    felder.Setzen("begriff", QString(code).replace(u'*', u'%'));
    felder.Setzen("limit", "0,5");
    const QString antwort = Vorgang(satz, [&] {
        return DatenModul3->PostForm(
            DatenModul->Webroot + "/programm/funktionen_xml/artikel/artikel_anzeigen.php", felder);
    });
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(antwort);
    // Only an empty answer stops here; a non-empty one is parsed without CheckAnswer.
    if (antwort.trimmed().isEmpty()) {
        fehlerMelden(satz + "\n\n" + LeereAntwort);
        return;
    }
    dokument.SetActive(true);
    const TXmlKnoten wurzel = dokument.DocumentElement();
    // Anything but exactly one hit, including a missing or non-numeric count (0), goes to the
    // window.
    if (StrToIntDef(wurzel.Child(0).ChildText("DatensaetzeGefiltert"), 0) != 1) {
        if (spaeter)
            spaeter->append(marke);
        else
            ArtikelAuswaehlen(zeile);
        return;
    }
    // A hit without a positive integer ID fills nothing; the recalculation below still runs.
    if (const int artikel = PositiveGanzzahl(wurzel.Child(1).ChildText("ID"))) {
        ArtikelForm->ChosenArticleId = artikel;
        // The quantity becomes 1 only for the current row, when no cell is being edited and no
        // paste is running; otherwise a typed quantity that reads as a number stays.
        const bool mengeEins = !spaeter && zeile == AktuelleZeile && !grid.EditorMode();
        // A block of one name, so a failure gives the common message that names the code, followed
        // by the note that the code stays in the row.
        BlockEinfuegen(
            {Trimmen(code)}, false,
            [&](int) {
                const std::optional<TPositionDetail> detail =
                    PositionDetailHolen(artikel, Trimmen(code), false);
                if (!detail)
                    return TEingefuegt::Nein;
                if (!PlatzFrei())
                    return TEingefuegt::Ende;
                const int gefuellt = ArtikelFuellen(marke.Zeile(), *detail, mengeEins, false);
                if (gefuellt < 1)
                    return TEingefuegt::Nein;
                if (!spaeter) {
                    ZelleWaehlen(TPosition::Menge, gefuellt);
                    grid.setFocus();
                }
                return TEingefuegt::Ja;
            },
            bleibt);
    }
    // Also runs after a failed or stopped fill, so the total matches the table.
    PositionenNeuBerechnen();
}

// Opens the article window for a row whose code did not give exactly one article. The first
// article processed fills that row; each further one is inserted at the same row, above it.
// Counting from the bottom, the table ends in the window's order.
void TProjekteEditForm::ArtikelAuswaehlen(int zeile) {
    TStringGrid& grid = *PositionenStringGrid;
    const QString code = grid.Cells(TPosition::Matchcode, zeile);
    TArtikelAuswahl auswahl(2);
    if (!Trimmen(code).isEmpty())
        auswahl.SucheVorgeben("Artikelnummer/Beschreibung", code);
    // The counter tells PositionenStringGridKeyDown that a picker opened while a pending edit was
    // taken, so its shortcut opens no second one.
    ++suchPicker;
    if (!auswahl.Zeigen())
        return;
    const TGitter::Zeilenmarke marke(grid, zeile);
    // Taken before the window's picks are inserted, from the row and editor state at the time of
    // the lookup.
    const bool mengeEins = zeile == AktuelleZeile && !grid.EditorMode();
    const QList<TArtikelAuswahl::TGewaehlt> gewaehlt = auswahl.Gewaehlte();
    const auto anzahl = gewaehlt.size();
    int ort = -1; // the first filled row; every further article is inserted there
    BlockEinfuegen(gewaehlteNamen(gewaehlt), true, [&](int i) {
        const TArtikelAuswahl::TGewaehlt& artikel = gewaehlt.at(anzahl - 1 - i);
        const std::optional<TPositionDetail> detail =
            PositionDetailHolen(artikel.Id, artikel.Nummer, true);
        if (!detail)
            return TEingefuegt::Nein;
        if (!PlatzFrei())
            return TEingefuegt::Ende;
        // The first article fills the typed row itself, pricing it twice like the other fills.
        if (ort < 0) {
            // A row removed meanwhile, or one that is no longer empty, stops the block; no further
            // article is inserted.
            if (marke.Zeile() < 1 || IstBenutzt(grid, marke.Zeile()))
                return TEingefuegt::Ende;
            ort = ArtikelFuellen(marke.Zeile(), *detail, mengeEins, true);
            if (ort < 1)
                return TEingefuegt::Nein;
        } else {
            // Each further article gets a new row at ort, which pushes the ones already placed
            // down; a failed pricing removes that row again.
            grid.InsertRows(ort, 1);
            const TEingefuegt ergebnis = NeueZeilePreisen(
                ort, [&](int z) { return ArtikelFuellen(z, *detail, false, true) > 0; });
            if (ergebnis != TEingefuegt::Ja)
                return ergebnis;
        }
        grid.setFocus();
        return TEingefuegt::Ja;
    });
}

// ---------------------------------------------------------------------------------------
// Paste, keys, selection

void TProjekteEditForm::PositionenStringGridClipboardAfterPasteCell(int col, int row,
                                                                    const QString&) {
    // Each pasted cell is recorded with a mark of its row and its column; the grid calls the
    // after-paste handler once the whole paste is done.
    eingefuegt.append({TGitter::Zeilenmarke(*PositionenStringGrid, row), col});
}

void TProjekteEditForm::PositionenStringGridClipboardAfterPaste() {
    // The exchange empties the list, so the next paste starts from none.
    const QList<TEingefuegteZelle> zellen = std::exchange(eingefuegt, {});
    // Quantities and sizes first, so that no recalculation meets a pasted text; a point in
    // them is the decimal comma, as when it is typed.
    TStringGrid& grid = *PositionenStringGrid;
    // A row that is gone (mark below 1) is skipped; Zahleingabe reads the pasted point as the
    // decimal comma.
    for (const TEingefuegteZelle& zelle : zellen) {
        const int zeile = zelle.Zeile.Zeile();
        if (zeile >= 1 && zelle.Spalte >= TPosition::Menge && zelle.Spalte <= TPosition::MassY)
            grid.SetCells(zelle.Spalte, zeile,
                          MasszahlInForm(Zahleingabe(grid.Cells(zelle.Spalte, zeile))));
    }
    // The pasted rows in reading order, each with its pasted columns.
    QList<TGitter::Zeilenmarke> zeilen;
    QList<QList<int>> spalten;
    for (const TEingefuegteZelle& zelle : zellen) {
        // Cells of one row that arrive one after another form one entry; a row that comes back
        // after another row forms a second entry.
        if (zeilen.isEmpty() || zeilen.last().Zeile() != zelle.Zeile.Zeile()) {
            zeilen.append(zelle.Zeile);
            spalten.append(QList<int>());
        }
        spalten.last().append(zelle.Spalte);
    }
    // A row whose pricing fails keeps what it had before the paste; so do, after a transfer
    // error, the rows not handled yet. The messages name them.
    QList<TGitter::Zeilenmarke> spaeter;
    QStringList fehlend;
    qsizetype i = 0;
    // Example: a paste that fails for rows named 3 and 5 gives "Die eingefügten Werte wurden nicht
    // übernommen für: 3 und 5. …".
    const auto nichtUebernommen = [&](const QStringList& namen) {
        return "Die eingefügten Werte wurden nicht übernommen für: " + aufzaehlung(namen) +
               ". Diese Positionen haben wieder Menge, Maße und Preise von vorher.";
    };
    // The names of what is still open: the rows that failed, and from the current one on each
    // later row that still exists and has a price record.
    const auto offen = [&] {
        QStringList namen = fehlend;
        for (qsizetype k = i; k < zeilen.size(); ++k) {
            const int zeile = zeilen[k].Zeile();
            if (zeile >= 1 && PreisstandVon(zeile))
                namen << PositionsName(zeile);
        }
        return namen;
    };
    // During the paste, every failure message inside a pricing ends with this list. The outer
    // folge is put back on every way out.
    std::function<QString()> aussen =
        std::exchange(folge, [&] { return nichtUebernommen(offen()); });
    try {
        for (; i < zeilen.size(); ++i) {
            const int zeile = zeilen[i].Zeile();
            const QString name = zeile >= 1 ? PositionsName(zeile) : QString();
            // Rows that are gone are skipped; a failed row's name is taken before the pricing
            // restores it.
            if (zeile >= 1 && !EingefuegteZeile(zeile, spalten[i], spaeter))
                fehlend << name;
        }
    } catch (...) {
        folge = std::move(aussen);
        // After a throw, the row being handled was already restored by its own pricing; every
        // later row goes back to its record.
        for (qsizetype k = i + 1; k < zeilen.size(); ++k) {
            if (zeilen[k].Zeile() >= 1)
                PreisstandZurueck(zeilen[k].Zeile());
        }
        PositionenNeuBerechnen();
        throw;
    }
    folge = std::move(aussen);
    // One message for all failed rows, after the table has been recalculated.
    if (!fehlend.isEmpty()) {
        PositionenNeuBerechnen();
        fehlerMelden("Die Preise konnten nicht ermittelt werden. " + nichtUebernommen(fehlend));
    }
    // Rows left to the article window are opened one by one after all pricing, and only while
    // still empty.
    for (const TGitter::Zeilenmarke& marke : spaeter) {
        if (marke.Zeile() >= 1 && !IstBenutzt(grid, marke.Zeile()))
            ArtikelAuswaehlen(marke.Zeile());
    }
    PositionenNeuBerechnen();
}

// A used row is priced when it is an article row. In an empty row, a pasted code is looked up;
// otherwise pasted text becomes a text line. Returns false only when a used article row could not
// be priced.
bool TProjekteEditForm::EingefuegteZeile(int zeile, const QList<int>& spalten,
                                         QList<TGitter::Zeilenmarke>& spaeter) {
    TStringGrid& grid = *PositionenStringGrid;
    if (IstBenutzt(grid, zeile)) {
        // Text lines and subtotals have nothing to price.
        return !IstArtikel(grid, zeile) || PositionPreisBerechnen(zeile);
    }
    // A code wins over a pasted text in the same row, and a blank code starts no lookup.
    if (spalten.contains(TPosition::Matchcode) &&
        !Trimmen(grid.Cells(TPosition::Matchcode, zeile)).isEmpty())
        ArtikelSuchen(zeile, &spaeter);
    else if (spalten.contains(TPosition::Text))
        TextEingegeben(zeile);
    return true;
}

void TProjekteEditForm::PositionenStringGridKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // Only Ctrl without Alt starts a shortcut, so key combinations that also hold Alt reach the
    // grid unchanged.
    if (!(shift & Qt::ControlModifier) || (shift & Qt::AltModifier))
        return;
    using F = TProjekteEditForm;
    void (F::*handler)() = nullptr;
    switch (key) {
    case Qt::Key_A:
        handler = &F::ArtikelBitBtnClick;
        break;
    case Qt::Key_M:
        handler = &F::MultiBitBtnClick;
        break;
    case Qt::Key_K:
        handler = &F::KonfigBitBtnClick;
        break;
    case Qt::Key_T:
        handler = &F::TextBitBtnClick;
        break;
    case Qt::Key_F1:
        handler = &F::KompatibelBitBtnClick;
        break;
    case Qt::Key_D:
        handler = &F::LoeschenBitBtnClick;
        break;
    case Qt::Key_B:
        handler = &F::BearbeitenBitBtnClick;
        break;
    default:
        return;
    }
    // Zeroing the key marks it handled for the grid (see the OnKeyDown handler).
    key = 0;
    // A pending edit goes into its row before the shortcut empties or moves rows. Its article
    // lookup may open the picker; a shortcut to a picker of its own then opens none.
    const int vorher = suchPicker;
    PositionenStringGrid->EditorUebernehmen();
    const bool waehlt = handler == &F::ArtikelBitBtnClick || handler == &F::KompatibelBitBtnClick ||
                        handler == &F::MultiBitBtnClick;
    // Example: Ctrl+A while a code is being typed. Taking the edit opens the picker for that code,
    // so the article list does not open as well.
    if (waehlt && suchPicker != vorher)
        return;
    (this->*handler)();
}

void TProjekteEditForm::PositionenStringGridKeyPress(QChar& key) {
    // The key is blanked when TippenGesperrt refuses typing into the current column for the row's
    // kind.
    if (TippenGesperrt(PositionenStringGrid->Cells(TPosition::Typ, AktuelleZeile), AktuelleSpalte))
        key = QChar();
}

void TProjekteEditForm::PositionenStringGridKeyUp(int& key, Qt::KeyboardModifiers shift) {
    // The release of Ctrl+V is marked handled, so the grid does not act on it.
    if (key == Qt::Key_V && (shift & Qt::ControlModifier))
        key = 0;
}

void TProjekteEditForm::PositionenStringGridSelectCell(int col, int row, bool&) {
    AktuelleZeile = row;
    AktuelleSpalte = col;
    // The editor kind follows the column as soon as the cell is selected, before any editing
    // starts.
    PositionenStringGrid->SetEditorArt(EditorArtFuer(col));
}

void TProjekteEditForm::PositionenStringGridGetEditorType(int col, int, TEditorArt& art) {
    art = EditorArtFuer(col);
}

void TProjekteEditForm::PositionenStringGridRowMoved(int, int) {
    // The current cell went with its row.
    AktuelleZelleFolgen();
    // A moved row changes the numbering and order indexes, so the table is recalculated.
    PositionenNeuBerechnen();
}

void TProjekteEditForm::PositionenStringGridGetCellColor(int col, int row, TZellZustand,
                                                         TZellFarbe& farbe) {
    // Unused rows keep the grid's default colours.
    if (!IstBenutzt(*PositionenStringGrid, row))
        return;
    // TypOder gives -1 for a row without a kind that reads; Hinterlegt decides per kind and column
    // which cells are shaded.
    if (Hinterlegt(TypOder(*PositionenStringGrid, row, -1), col)) {
        farbe.Hintergrund = clBtnFace();
        farbe.Schrift = Qt::black;
    }
}

// Cells a kind does not use show as plain silver fields; the prices, and the number and code
// of an article, are written again on top.
void TProjekteEditForm::PositionenStringGridCustomCellDraw(QPainter& maler, int col, int row,
                                                           const QRect& rechteck, TZellZustand) {
    maler.setPen(Qt::black);
    const TStringGrid& grid = *PositionenStringGrid;
    if (!IstBenutzt(grid, row))
        return;
    const int typ = TypOder(grid, row, -1);
    // Cells a kind does not use are filled with the grid's disabled colour, which covers the text
    // drawn before.
    if (Uebermalt(typ, col))
        maler.fillRect(rechteck, grid.DisabledFontColor());
    const QString text = grid.Cells(col, row);
    // Example: a cell at left 100, width 80, with text 30 wide draws the text at x 147, 3 pixels
    // from the right edge.
    if (RechtsNeuSchreiben(typ, col))
        TStringGrid::TextAus(
            maler, rechteck.left() + rechteck.width() - TStringGrid::TextBreite(maler, text) - 3,
            rechteck.top() + 2, text);
    else if (LinksNeuSchreiben(typ, col))
        TStringGrid::TextAus(maler, rechteck.left() + 3, rechteck.top() + 2, text);
}

void TProjekteEditForm::PositionenStringGridGetFloatFormat(int col, int, bool&, QString& format) {
    // The text column gets no float format, so a text that looks like a number is not shown as
    // one.
    format = col == TPosition::Text ? QString() : QStringLiteral("%.2f");
}

// ---------------------------------------------------------------------------------------
// Position and address buttons: each is filled by its own part of the editor.

void TProjekteEditForm::ArtikelBitBtnClick() {
    // The room is checked before the window opens, so a full table does not show it at all.
    if (!PlatzFrei())
        return;
    TStringGrid& grid = *PositionenStringGrid;
    TArtikelAuswahl auswahl(2);
    const QString code = grid.Cells(TPosition::Matchcode, AktuelleZeile);
    // The window's search is preset only from a code with *, as the lookup of a typed code treats
    // * as a wildcard.
    if (!Trimmen(code).isEmpty() && code.contains(u'*'))
        auswahl.SucheVorgeben("Artikelnummer", code);
    if (!auswahl.Zeigen())
        return;
    // Inserted at the current row, not as accessories.
    GewaehlteEinfuegen(auswahl.Gewaehlte(), false);
}

void TProjekteEditForm::TextBitBtnClick() {
    // No room means no dialog.
    if (!PlatzFrei())
        return;
    TProjekteEditFormPositionenText* dialog = ProjekteEditFormPositionenText;
    dialog->ZellentextMemo->clear();
    dialog->ShowModal();
    // A cancelled dialog inserts nothing.
    if (!dialog->OkPressed)
        return;
    TStringGrid& grid = *PositionenStringGrid;
    // The new line goes in at the current row, clamped to right below the last position, and
    // pushes the rows from there down.
    const int zeile = Einfuegezeile();
    grid.InsertRows(zeile, 1);
    grid.SetCells(TPosition::Typ, zeile, "0");
    grid.SetCells(TPosition::Text, zeile, dialog->Zellentext());
    ZelleWaehlen(AktuelleSpalte, zeile);
    // The order index of the rows below changes with it.
    PositionenNeuBerechnen();
}

// One article in several quantities and sizes; the table is renumbered whatever the dialog
// did.
void TProjekteEditForm::MultiBitBtnClick() {
    if (AktuelleZeile == 0)
        AktuelleZeile = 1;
    ProjekteEditFormPositionenMulti->ShowModal();
    PositionenNeuBerechnen();
}

void TProjekteEditForm::LoeschenBitBtnClick() {
    TStringGrid& grid = *PositionenStringGrid;
    // The header row is never emptied. Example: a selection of rows 0 to 3 empties rows 1 to 3.
    const int oben = qMax(grid.SelectionTop(), 1);
    const int unten = grid.SelectionBottom();
    const int spalte = grid.Col();
    // Rows are emptied, not removed here; the recalculation that follows removes empty rows.
    if (unten >= oben)
        grid.ZeilenLeeren(oben, unten - oben + 1);
    PositionenNeuBerechnen();
    // The row that took the place of the current one becomes current on its own, in the same
    // column; after the last positions, the row below the last one left.
    ZelleWaehlen(spalte, std::min(grid.Row(), LetzteBenutzteZeile(grid) + 1));
}

void TProjekteEditForm::BearbeitenBitBtnClick() {
    if (AktuelleZeile == 0)
        AktuelleZeile = 1;
    TStringGrid& grid = *PositionenStringGrid;
    // Only text lines, kind "0", are edited in the text dialog; other rows are left alone.
    if (grid.Cells(TPosition::Typ, AktuelleZeile) != u"0")
        return;
    // The cell holds the text decoded already; saving encodes it.
    TProjekteEditFormPositionenText* dialog = ProjekteEditFormPositionenText;
    dialog->SetZellentext(grid.Cells(TPosition::Text, AktuelleZeile));
    dialog->ShowModal();
    if (dialog->OkPressed)
        grid.SetCells(TPosition::Text, AktuelleZeile, dialog->Zellentext());
}

void TProjekteEditForm::KonfigBitBtnClick() {
    TStringGrid& grid = *PositionenStringGrid;
    const int zeile = AktuelleZeile;
    // The current row must exist and have a kind from "1" to "4" and chosen values.
    if (zeile < 1 || !Konfigurierbar(grid, zeile))
        return;
    TProjekteEditFormPositionenEigenschaften* dialog = ProjekteEditFormPositionenEigenschaften;
    // The dialog's options come from the row's definitions, and the row's stored values are set in
    // it before it is shown.
    const QList<int> optionen =
        dialog->DefinitionenLaden(grid.Cells(TPosition::Eigenschaften, zeile));
    if (optionen.isEmpty())
        return;
    dialog->WerteVorgeben(optionen, grid.Cells(TPosition::EigenschaftenWerte, zeile));
    dialog->ShowModal();
    if (!dialog->OkPressed)
        return;
    const QStringList werte = dialog->WerteZeilen(optionen);
    const QString satz = QStringLiteral("Der Preis der Position %1 konnte für die neue "
                                        "Konfiguration nicht ermittelt werden. Die "
                                        "Konfiguration wurde nicht übernommen; die Position "
                                        "ist unverändert.")
                             .arg(PositionsName(zeile));
    // Configuring sends quantity and sizes in the four-place pattern, unlike the pricing's two
    // places.
    const QString antwort = Vorgang(satz, [&] {
        return DatenModul3->PostForm(DatenModul->Webroot + "/programm/funktionen_xml/artikel/"
                                                           "artikel_preisberechnen.php",
                                     PreisFelder(grid, zeile, werte, "0.0000"));
    });
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(antwort);
    if (antwort.trimmed().isEmpty()) {
        fehlerMelden(satz + "\n\n" + LeereAntwort);
        return;
    }
    dokument.SetActive(true);
    const TXmlKnoten ergebnis = dokument.DocumentElement().Child(0);
    const QString fehler = ergebnis.ChildText("Fehler");
    // Error "1" gets its own message; any other value but "0", missing included, shows the
    // answer's message or the raw answer.
    if (fehler == u"1") {
        Dialoge::Meldung("Preiswert nicht definiert !", "Fehler", TKnoepfe::OK, TSymbol::Fehler);
    } else if (fehler != u"0") {
        // A message from the server takes the place of the raw answer after the sentence.
        const QString meldung = ergebnis.ChildText("Fehlermeldung");
        fehlerMelden(satz + "\n\n" + (meldung.isEmpty() ? antwort : meldung));
    } else {
        // The configuration writes the values, the text, the net amount and the unit price, and
        // its cells become the row's price record.
        KonfigurationEintragen(grid, zeile, werte, ergebnis);
        PreisstandMerken(zeile);
    }
    PositionenNeuBerechnen();
}

void TProjekteEditForm::KompatibelBitBtnClick() {
    // A cell without a positive integer gives 0, so text lines and empty rows ask for no
    // accessories.
    const int artikel =
        PositiveGanzzahl(PositionenStringGrid->Cells(TPosition::ArtikelID, AktuelleZeile));
    if (AktuelleZeile < 1 || artikel == 0)
        return;
    TFeldListe felder;
    felder.Setzen("id", QString::number(artikel));
    felder.Setzen("bearbeiter", DatenModul->Bearbeiterkennung());
    const QString satz = QStringLiteral("Das Zubehör von %1 konnte nicht abgefragt werden. Es "
                                        "wurde nichts eingefügt.")
                             .arg(PositionsBezeichnung(*PositionenStringGrid, AktuelleZeile));
    const QString antwort = Vorgang(satz, [&] {
        return DatenModul3->PostForm(DatenModul->Webroot + "/programm/funktionen_xml/artikel/"
                                                           "artikel_zubehoer_anzeigen.php",
                                     felder);
    });
    XMLDocumentZubehoer.SetXML(antwort);
    if (antwort.trimmed().isEmpty()) {
        fehlerMelden(satz + "\n\n" + LeereAntwort);
        return;
    }
    XMLDocumentZubehoer.SetActive(true);
    // IDs that are no positive integers are dropped, and the header's announcement caps the count.
    const QList<int> zubehoer = ZubehoerIds(XMLDocumentZubehoer.DocumentElement());
    // No accessories or no room: nothing opens and nothing is said.
    if (zubehoer.isEmpty() || !PlatzFrei())
        return;
    TArtikelAuswahl auswahl(2);
    // The window shows only the accessories, through the ID filter, and the picks go in below the
    // current row.
    auswahl.NurGefiltert(ZubehoerFilter(zubehoer));
    if (!auswahl.Zeigen())
        return;
    GewaehlteEinfuegen(auswahl.Gewaehlte(), true);
}

// The used rows of the selection replace the positions held by the clipboard.
void TProjekteEditForm::KopierenButtonClick() {
    const QRect auswahl = PositionenStringGrid->Selection();
    // The selection's top and bottom rows set the range; unused rows in it are not stored.
    PositionenAblegen(*PositionenStringGrid, auswahl.top(), auswahl.bottom(),
                      *ClipBoardForm->PositionenStringGrid);
}

// The held positions, in their order, from the current row on (at most the row after the last
// position), each priced; the copies stay for further pastes.
void TProjekteEditForm::EinfuegenButtonClick() {
    const TStringGrid& ablage = *ClipBoardForm->PositionenStringGrid;
    // The whole block is checked up front, so a paste from the clipboard either fits as a whole or
    // inserts nothing.
    if (!PlatzFuer(AblageAnzahl(ablage)))
        return;
    // The held rows in table order: the holder keeps them from the last upwards.
    QList<int> belegt;
    QStringList namen;
    for (int i = ablage.RowCount() - 1; i >= 1; --i) {
        if (AblageBelegt(ablage, i)) {
            belegt << i;
            namen << PositionsBezeichnung(ablage, i);
        }
    }
    // The rows go in at the current row, clamped to right below the last position, and that cell
    // becomes current.
    const int zeile = Einfuegezeile();
    ZelleWaehlen(AktuelleSpalte, zeile);
    BlockEinfuegen(namen, true, [&](int i) {
        // Each copy is inserted at the same row, pushing the earlier ones down. Counting from the
        // bottom, the last table row comes first, so the table keeps the stored order.
        PositionenStringGrid->InsertRows(zeile);
        AblageEintragen(ablage, belegt.at(i), *PositionenStringGrid, zeile);
        // A copy whose pricing fails is removed again, and the block counts it as not inserted.
        return NeueZeilePreisen(zeile, [this](int z) { return PositionPreisBerechnen(z); });
    });
}

QStringList TProjekteEditForm::TLaufenderBlock::NichtEingefuegt() const {
    // The ones that failed, the one being tried and those after it.
    QStringList namen;
    for (int i = 0; i < Namen->size(); ++i) {
        // Counting from the bottom, the open entries are those at or below Aktuell; otherwise
        // those at or above it. Example: three names, bottom-up, Aktuell 1 and Fehlend {2} give
        // all three names.
        const bool offen = VonUnten ? i <= Aktuell : i >= Aktuell;
        // With Aktuell -1 after the loop, only the failed entries remain.
        if (Fehlend.contains(i) || (Aktuell >= 0 && offen))
            namen << Namen->at(i);
    }
    return namen;
}

void TProjekteEditForm::BlockEinfuegen(const QStringList& namen, bool vonUnten,
                                       const std::function<TEingefuegt(int)>& einfuegen,
                                       const QString& zusatz) {
    TLaufenderBlock block;
    // The block only points at the names, which must outlive it; BlockEinfuegen holds them for its
    // whole run.
    block.Namen = &namen;
    block.VonUnten = vonUnten;
    const auto mitZusatz = [&zusatz](const QString& text) {
        return zusatz.isEmpty() ? text : text + " " + zusatz;
    };
    // The outer block and folge are kept, so a block that starts inside another, as a lookup
    // inside a paste, puts both back when it ends.
    TLaufenderBlock* aussen = std::exchange(laufenderBlock, &block);
    // Every failure sentence inside the block ends with this list of what is not inserted, so the
    // message states the whole block's outcome.
    std::function<QString()> aussenFolge = std::exchange(folge, [&] {
        return mitZusatz("Nicht eingefügt: " + aufzaehlung(block.NichtEingefuegt()) + ".");
    });
    // Puts back the outer block and folge, then recalculates once, since PositionenNeuBerechnen
    // did nothing while the block ran.
    const auto beenden = [&] {
        laufenderBlock = aussen;
        folge = std::move(aussenFolge);
        PositionenNeuBerechnen();
    };
    try {
        const int anzahl = static_cast<int>(namen.size());
        for (int k = 0; k < anzahl; ++k) {
            // Example: three names bottom-up give the indexes 2, 1, 0.
            block.Aktuell = vonUnten ? anzahl - 1 - k : k;
            const TEingefuegt ergebnis = einfuegen(block.Aktuell);
            // Nein counts the entry as failed, and the block goes on with the next one.
            if (ergebnis == TEingefuegt::Nein)
                block.Fehlend << block.Aktuell;
            // Ende stops the block; the entries after it are not tried and are not listed in the
            // closing message.
            if (ergebnis == TEingefuegt::Ende)
                break;
        }
    } catch (...) {
        beenden();
        throw;
    }
    // Cleared, so PreisSatz no longer names a block entry and NichtEingefuegt lists only the
    // failures.
    block.Aktuell = -1;
    beenden();
    // The closing message lists only the failed entries and comes after the recalculation.
    if (!block.Fehlend.isEmpty())
        fehlerMelden(mitZusatz("Nicht eingefügt, weil die Artikeldaten oder der Preis nicht "
                               "ermittelt werden konnten: " +
                               aufzaehlung(block.NichtEingefuegt()) + "."));
}

// Prices a newly inserted row through preisen. When the pricing fails or throws, the row is
// removed again if its mark still finds it, and the current cell follows.
TProjekteEditForm::TEingefuegt
TProjekteEditForm::NeueZeilePreisen(int zeile, const std::function<bool(int)>& preisen) {
    const TGitter::Zeilenmarke marke(*PositionenStringGrid, zeile);
    // A mark below 1 means the row is already gone, so nothing is removed.
    const auto herausnehmen = [&] {
        if (marke.Zeile() < 1)
            return;
        PositionenStringGrid->RemoveRows(marke.Zeile(), 1);
        AktuelleZelleFolgen();
    };
    try {
        // Only a true result keeps the row; false and any exception remove it.
        if (preisen(zeile))
            return TEingefuegt::Ja;
    } catch (...) {
        herausnehmen();
        throw;
    }
    herausnehmen();
    return TEingefuegt::Nein;
}

// A block of `anzahl` inserts fits into the rows the save sends; otherwise the user is told
// and nothing is inserted.
bool TProjekteEditForm::PlatzFuer(int anzahl) {
    if (::PlatzFrei(*PositionenStringGrid, anzahl))
        return true;
    Dialoge::Meldung(QStringLiteral("Ein Projekt hat höchstens %1 Positionen; für %2 weitere "
                                    "ist kein Platz mehr. Es wurde nichts eingefügt.")
                         .arg(Positionstabelle::HoechstePositionen)
                         .arg(anzahl),
                     "Hinweis", TKnoepfe::OK, TSymbol::Warnung);
    return false;
}

// ---------------------------------------------------------------------------------------
// Delivery addresses

void TProjekteEditForm::LsAdresseButtonClick() {
    // Showing the page makes its change handler load the addresses.
    SeiteZeigen(NavNotebook, Seiten[1]);
}

void TProjekteEditForm::AdressenanschriftLoeschenButtonClick() {
    // AdressID 0 stands for no delivery address in the head the save sends.
    AdressID = 0;
    AdressanschriftMemo->clear();
}

// The customer's delivery addresses, loaded anew at every showing of the page; an answer
// the check refuses leaves one empty row. The row last clicked is selected again (the last
// row when the list has become shorter).
void TProjekteEditForm::AdressenLaden() {
    TStringGrid* grid = AdressenStringGrid;
    // The grid is cut to the header and one emptied row before the request, so a failure leaves no
    // previous list in view.
    grid->SetRowCount(2);
    grid->ZeilenLeeren(1);
    TFeldListe felder;
    felder.Setzen("benutzer", DatenModul->Benutzer);
    const QString antwort =
        Vorgang("Die Lieferadressen konnten nicht geladen werden; die Liste bleibt leer.", [&] {
            return DatenModul3->PostForm(skript("projekte_kundenadressen_anzeigen.php"), felder);
        });
    XMLDocumentAdressen.SetXML(antwort);
    // CheckAnswer refusing the answer leaves that one empty row.
    if (DatenModul->CheckAnswer(antwort))
        return;
    XMLDocumentAdressen.SetActive(true);
    AdressenEintragen(*grid, XMLDocumentAdressen.DocumentElement());
    // Example: with AdressZeile 7 and four addresses (RowCount 5), row 4 is selected; an
    // AdressZeile of 0 selects row 1.
    grid->SetRow(std::clamp(AdressZeile, 1, grid->RowCount() - 1));
}

void TProjekteEditForm::AdressenStringGridClickCell(int, int row) {
    // Only the row is recorded; the double click reads it.
    AdressZeile = row;
}

// The address is taken only from an answer without error that names it by an integer ID;
// otherwise the previous delivery address stays.
void TProjekteEditForm::AdressenStringGridDblClick() {
    const TStringGrid& grid = *AdressenStringGrid;
    // A read-only editor, a row outside the list, or one without an ID takes nothing.
    if (!Bearbeitbar || AdressZeile < 1 || AdressZeile >= grid.RowCount() ||
        grid.Cells(0, AdressZeile).isEmpty())
        return;
    TFeldListe felder;
    felder.Setzen("id", grid.Cells(0, AdressZeile));
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("bearbeiter", DatenModul->Bearbeiterkennung());
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(
        Vorgang("Die Lieferadresse \"" + grid.Cells(1, AdressZeile) +
                    "\" konnte nicht geladen werden; die bisherige Lieferanschrift bleibt.",
                [&] {
                    return DatenModul3->PostForm(
                        skript("projekte_kundenadressen_anzeigen_detail.php"), felder);
                }));
    dokument.SetActive(true);
    const TXmlKnoten kopf = dokument.DocumentElement().Child(0);
    // A missing or non-numeric "Fehler" counts as an error; the previous delivery address stays.
    if (StrToIntDef(kopf.ChildText("Fehler"), -1) != 0) {
        const QString meldung = kopf.ChildText("Fehlermeldung");
        Dialoge::Meldung(meldung.isEmpty() ? "Die Adresse konnte nicht gelesen werden." : meldung,
                         "Fehler", TKnoepfe::OK, TSymbol::Fehler);
        return;
    }
    const TKundenadresse adresse = AdresseLesen(kopf);
    // The address ID and the delivery address text are replaced together.
    AdressID = StrToInt(adresse.ID);
    AdressanschriftMemo->setPlainText(MemoText(Lieferanschrift(adresse)));
    // After taking the address, the editor returns to the page that shows it.
    StammdatenZeigen();
}
