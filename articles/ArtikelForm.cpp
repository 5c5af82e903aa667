/*
 * Shows the article list of a server page by page: only the rows in view are fetched, and scroll
 * steps, resizes, searches and directory choices each reload them. The constructor builds the
 * search bar, the list and the two directory views, a flat grid and a tree. FormShow sets the
 * column widths, builds the tree on the first showing and starts a one-shot timer that loads the
 * directory grid and the first page. A search, a grid double click or a tree click sets the shared
 * SearchField, SearchTerm and UserFilter, and then NeueListeLaden loads from row 1. A double click
 * or Enter on a row opens the detail window when PickMode is 0, or stores the article and closes
 * the form when PickMode is 1 or 2.
 */
#include "articles/ArtikelForm.h"

#include "articles/ArtikelEditForm.h"
#include "articles/VerzeichnisBaum.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Zahlen.h"
#include "platform/FeldListe.h"
#include "platform/UrlKodierung.h"
#include "platform/gui/Blaettern.h"
#include "platform/gui/Farben.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Tasten.h"
#include "platform/gui/Zeitgeber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTreeWidgetItem>

#include <algorithm>

TArtikelForm* ArtikelForm = nullptr;

namespace {

// Paths below DatenModul->Webroot: the list page gets posted fields, and both directory pages are
// fetched with GET, the flat one with the parent key in its query.
const QString listenSkript =
    QStringLiteral("/programm/funktionen_xml/artikel/artikel_anzeigen.php");
const QString verzeichnisSkript =
    QStringLiteral("/programm/funktionen_xml/artikel/artikel_verzeichnis_anzeigen.php");
const QString baumSkript =
    QStringLiteral("/programm/funktionen_xml/artikel/artikel_verzeichnis_anzeigen_baum.php");

const QString feldVerzeichnis = QStringLiteral("WebshopVerzeichnisID");
const QString feldFavoriten = QStringLiteral("Favoriten");
// Texts of special directory rows and nodes; the handlers compare a row's or node's name against
// them to pick the filter.
const QString hauptverzeichnis = QStringLiteral("[HAUPTVERZEICHNIS]");
const QString alleAnzeigen = QStringLiteral("[ALLE ANZEIGEN]");
const QString favoriten = QStringLiteral("[FAVORITEN]");
const QString eineEbeneHoch = QStringLiteral("..");

// Node texts: the directory number in eight digits, "|", the name from the 10th character.
constexpr int praefixLaenge = 8;
// Zero-based, so it skips the eight digits and the separator at index 8.
constexpr int namensAnfang = 9;
// The largest number eight digits can hold.
constexpr int groessteNummer = 99999999;

constexpr int zeilenHoehe = 16;
// The list starts right of the 250 pixel wide directory column at x 8, so 258, leaving a gap of 6
// pixels.
constexpr int listeLinks = 264;
constexpr int listeOben = 54;
constexpr int notebookOben = 74;

// For example "00000042|Tools" gives "Tools".
QString knotenName(const QString& text) {
    return text.mid(namensAnfang);
}

// Sets a flag back when the scope ends, also when it ends by an exception.
class TZuruecksetzen {
public:
    explicit TZuruecksetzen(bool& flag)
        : flag(flag) {}
    // Always sets true, whatever the flag held before; NeueListeLaden uses it to switch paging
    // back on.
    ~TZuruecksetzen() { flag = true; }
    TZuruecksetzen(const TZuruecksetzen&) = delete;
    TZuruecksetzen& operator=(const TZuruecksetzen&) = delete;

private:
    bool& flag;
};

// Settings shared by the three grids; the callers set the row count and the fixed rows themselves.
TStringGrid* gitter(QWidget* owner, const QString& name, int spalten) {
    auto* grid = new TStringGrid(owner);
    grid->setObjectName(name);
    grid->SetColCount(spalten);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(zeilenHoehe);
    grid->SetRowSelect(true);
    return grid;
}

} // namespace

// Matches an article whose first, second or third directory fits; with "0" only the first clause
// can hold, because the other two need a non-zero value.
QString VerzeichnisFilter(const QString& verzeichnis) {
    return "(WebshopVerzeichnisID LIKE '" + verzeichnis + "') OR (WebshopVerzeichnisID2 LIKE '" +
           verzeichnis + "' AND WebshopVerzeichnisID2 != 0) OR (WebshopVerzeichnisID3 LIKE '" +
           verzeichnis + "' AND WebshopVerzeichnisID3 != 0)";
}

// The three builders run before the timer and the first FormResize, because FormResize sizes their
// widgets and reads the timer's state.
TArtikelForm::TArtikelForm(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Kavrium - Tablino - Artikel");
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);
    resize(1042, 694);
    // The window opens maximized; 1042 by 694 is its size when restored.
    setWindowState(Qt::WindowMaximized);
    EscapeSchliesst = true;

    SuchleisteAnlegen();
    ListeAnlegen();
    VerzeichnisseAnlegen();
    UpdateTimerArtikel = new TTimer(this, 10, [this] { UpdateTimerArtikelTimer(); });
    Schutz([this] { FormResize(); });
}

TArtikelForm::~TArtikelForm() = default;

void TArtikelForm::SuchleisteAnlegen() {
    ArtikelGroupBox = new QGroupBox(this);
    ArtikelGroupBox->setObjectName("ArtikelGroupBox");
    ArtikelGroupBox->setGeometry(8, 4, 1026, 45);
    Label3 = new QLabel("Suchen", ArtikelGroupBox);
    Label3->setGeometry(8, 17, 44, 16);
    ArtikelSuchenComboBox = new QComboBox(ArtikelGroupBox);
    ArtikelSuchenComboBox->setObjectName("ArtikelSuchenComboBox");
    // The caption chosen here is sent unchanged as the search field ("feld").
    ArtikelSuchenComboBox->addItems(
        {"Artikelnummer/Beschreibung", "Artikelnummer", "Beschreibung"});
    ArtikelSuchenComboBox->setCurrentIndex(0);
    ArtikelSuchenComboBox->setMaxVisibleItems(15);
    ArtikelSuchenComboBox->setGeometry(56, 14, 200, 22);
    ArtikelSuchEdit = new QLineEdit(ArtikelGroupBox);
    ArtikelSuchEdit->setObjectName("ArtikelSuchEdit");
    ArtikelSuchEdit->setGeometry(262, 14, 300, 22);
    // Routes the key presses of the search edit through eventFilter, so Enter starts a search.
    ArtikelSuchEdit->installEventFilter(this);
    SuchenBitBtn = new TButton("Suchen", ArtikelGroupBox);
    SuchenBitBtn->setObjectName("SuchenBitBtn");
    SuchenBitBtn->setGeometry(568, 13, 100, 25);
    ZurueckButton = new TButton("Zurück", ArtikelGroupBox);
    ZurueckButton->setObjectName("ZurueckButton");
    ZurueckButton->setGeometry(674, 13, 100, 25);
    connect(SuchenBitBtn, &QPushButton::clicked, this,
            [this] { Schutz([this] { SuchenBitBtnClick(); }); });
    connect(ZurueckButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { ZurueckButtonClick(); }); });
}

void TArtikelForm::ListeAnlegen() {
    // Columns: 0 the article ID, 2 and 3 the font and background colour, 4 the article number, 5
    // the description; columns 0 to 3 are kept at width 0.
    auto* grid = ArtikelStringGrid = gitter(this, "ArtikelStringGrid", 6);
    grid->move(listeLinks, listeOben);
    // A header row and one empty row until the first answer sets the real count.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetRangeSelect(true);
    // Lets several separate rows be selected, which GewaehlteZeilen then collects.
    grid->SetDisjunctRowSelect(true);
    grid->OnSelectCell = [this](int c, int r, bool& s) { ArtikelStringGridSelectCell(c, r, s); };
    // Loads a position the scroll steps reached only while the window is shown.
    blaettern = new TBlaettern(this, [this] {
        if (PagingEnabled && isVisible())
            LoadArticlePage(SearchField, SearchTerm);
    });
    grid->OnTopLeftChanged = [this] { ArtikelStringGridTopLeftChanged(); };
    grid->OnDblClick = [this] { ArtikelStringGridDblClick(); };
    grid->OnKeyDown = [this](int taste, Qt::KeyboardModifiers modifikatoren, bool& erledigt) {
        if (!IstEnter(taste, modifikatoren))
            return;
        QChar zeichen(13);
        ArtikelStringGridKeyPress(zeichen);
        // Marked as handled only if the key handler cleared the character.
        erledigt = zeichen.isNull();
    };
    // The hidden columns have no divider the user could drag; this keeps them hidden on
    // every other way as well.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int spalte, int, int breite) {
                bool erlaubt = true;
                // Any column below 4 that gets a width is set back to 0.
                ArtikelStringGridColumnSize(spalte, erlaubt);
                if (!erlaubt && breite > 0)
                    ArtikelStringGrid->SetColWidths(spalte, 0);
            });
}

void TArtikelForm::VerzeichnisseAnlegen() {
    ArtikelVerzeichnisAnsichtCheckBox = new QCheckBox("Baumansicht", this);
    ArtikelVerzeichnisAnsichtCheckBox->setObjectName("ArtikelVerzeichnisAnsichtCheckBox");
    ArtikelVerzeichnisAnsichtCheckBox->setGeometry(8, listeOben, 250, 17);
    connect(ArtikelVerzeichnisAnsichtCheckBox, &QCheckBox::clicked, this,
            [this] { Schutz([this] { ArtikelVerzeichnisAnsichtCheckBoxClick(); }); });

    // The standard page is added first and the tree page second, and their indices follow that
    // order.
    VerzeichnisNotebook = new QStackedWidget(this);
    VerzeichnisNotebook->setObjectName("VerzeichnisNotebook");
    VerzeichnisNotebook->setGeometry(8, notebookOben, 250, 600);
    auto* standard = new QWidget(VerzeichnisNotebook);
    standard->setObjectName("Standard");
    auto* baum = new QWidget(VerzeichnisNotebook);
    baum->setObjectName("Baum");
    VerzeichnisNotebook->addWidget(standard);
    VerzeichnisNotebook->addWidget(baum);

    auto* grid = ArtikelVerzeichnisStringGrid = gitter(standard, "ArtikelVerzeichnisStringGrid", 4);
    grid->setGeometry(0, 0, 250, 570);
    // The 1000 rows are replaced by the row count of each directory answer.
    grid->SetRowCount(1000);
    // Row 0 is a data row; the ".." case reads the ID of the new row 0.
    grid->SetFixedRows(0);
    grid->OnSelectCell = [this](int c, int r, bool& s) {
        ArtikelVerzeichnisStringGridSelectCell(c, r, s);
    };
    grid->OnDblClick = [this] { ArtikelVerzeichnisStringGridDblClick(); };

    auto* tree = ArtikelVerzeichnisTreeView = new TVerzeichnisBaum(baum);
    tree->setObjectName("ArtikelVerzeichnisTreeView");
    tree->setGeometry(0, 0, 250, 570);
    tree->OnChange = [this](QTreeWidgetItem* k) { ArtikelVerzeichnisTreeViewChange(k); };
    tree->OnClick = [this] { ArtikelVerzeichnisTreeViewClick(); };
    tree->OnDrawItem = [this](QPainter& m, const QRect& r, const QString& t, bool s) {
        ArtikelVerzeichnisTreeViewAdvancedCustomDrawItem(m, r, t, s);
    };
    tree->OnHint = [this](const QString& t) { return ArtikelVerzeichnisTreeViewHint(t); };

    // Connected after the pages exist: adding them is no change of page.
    connect(VerzeichnisNotebook, &QStackedWidget::currentChanged, this,
            [this] { Schutz([this] { VerzeichnisNotebookPageChanged(); }); });
}

// ---- Showing and closing ------------------------------------------------------------------

void TArtikelForm::FormShow() {
    // The widths are read on every showing, because FormClose saves them.
    SpaltenbreitenSetzen();
    if (FirstShow) {
        VerzeichnisbaumAufbauen();
        const bool baum = DatenModul->Ini->ReadBool("Artikel", "BaumAnsicht", true);
        ArtikelVerzeichnisAnsichtCheckBox->setChecked(baum);
        // Switching the page can already load the directory grid through currentChanged.
        VerzeichnisNotebook->setCurrentIndex(baum ? SeiteBaum : SeiteStandard);
    }
    // A throw from the tree build skips this line, so FirstShow stays true and the next showing
    // builds the tree again.
    FirstShow = false;
    // The first page loads only when the timer fires, after the window has its shown size;
    // FormResize loads nothing while the timer is on.
    UpdateTimerArtikel->SetEnabled(true);
}

void TArtikelForm::SpaltenbreitenSetzen() {
    for (int spalte = 0; spalte <= 3; ++spalte)
        ArtikelStringGrid->SetColWidths(spalte, 0);
    ArtikelStringGrid->SetColWidths(4,
                                    DatenModul->DesignIni->ReadInteger("Artikel", "Spalte1", 80));
    ArtikelStringGrid->SetColWidths(5,
                                    DatenModul->DesignIni->ReadInteger("Artikel", "Spalte2", 500));
}

void TArtikelForm::FormClose() {
    // Saved here and read back by SpaltenbreitenSetzen on the next showing.
    DatenModul->DesignIni->WriteInteger("Artikel", "Spalte1", ArtikelStringGrid->ColWidths(4));
    DatenModul->DesignIni->WriteInteger("Artikel", "Spalte2", ArtikelStringGrid->ColWidths(5));
}

void TArtikelForm::UpdateTimerArtikelTimer() {
    // Switched off first: it fires once per showing, and once it is off, FormResize may reload on
    // a change of size.
    UpdateTimerArtikel->SetEnabled(false);
    // Refreshes the directory grid unless the tree page is shown, and then loads the first page.
    VerzeichnisNotebookPageChanged();
    LoadArticlePage(SearchField, SearchTerm);
}

void TArtikelForm::ZurueckButtonClick() {
    Close();
}

void TArtikelForm::resizeEvent(QResizeEvent* ereignis) {
    TForm::resizeEvent(ereignis);
    Schutz([this] { FormResize(); });
}

void TArtikelForm::FormResize() {
    const int breite = width();
    const int hoehe = height();
    // Keeps the same margin on both sides: at x 8 the box is the window width less 16.
    ArtikelGroupBox->resize(breite - 2 * ArtikelGroupBox->x(), ArtikelGroupBox->height());
    // An 18 pixel margin on the right; max(1, ...) keeps the size positive in a very small window.
    ArtikelStringGrid->resize(std::max(1, breite - ArtikelStringGrid->x() - 18),
                              std::max(1, hoehe - ArtikelStringGrid->y()));
    VerzeichnisNotebook->resize(VerzeichnisNotebook->width(),
                                std::max(1, hoehe - VerzeichnisNotebook->y()));
    const int seitenHoehe = VerzeichnisNotebook->height();
    for (QWidget* liste : {static_cast<QWidget*>(ArtikelVerzeichnisStringGrid),
                           static_cast<QWidget*>(ArtikelVerzeichnisTreeView)})
        liste->resize(liste->width(), std::max(1, seitenHoehe - liste->y() - 30));
    // More or fewer rows in view than at the last load (the window reaching its size after
    // the first load): the rows now in view are loaded. Before the first load of a showing
    // the timer's load takes the size as it then is.
    const int imBlick = ArtikelStringGrid->ZeilenImBlick() + 1;
    // geladeneZeilen above 0 means a page has loaded; only a change in the number of rows in view
    // causes a reload.
    if (isVisible() && PagingEnabled && !UpdateTimerArtikel->Enabled() && geladeneZeilen > 0 &&
        imBlick != geladeneZeilen)
        LoadArticlePage(SearchField, SearchTerm);
}

bool TArtikelForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only key presses in the search edit are handled here.
    if (objekt != ArtikelSuchEdit || ereignis->type() != QEvent::KeyPress)
        return TForm::eventFilter(objekt, ereignis);
    // Keys other than Enter reach the edit as usual.
    if (!IstEnter(static_cast<QKeyEvent*>(ereignis)))
        return false;
    QChar zeichen(13);
    Schutz([&] { ArtikelSuchEditKeyPress(zeichen); });
    // Enter is consumed and does not reach the edit.
    return true;
}

// ---- The list -------------------------------------------------------------------------------

void TArtikelForm::ArtikelStringGridColumnSize(int col, bool& allow) {
    // Only the article number and the description columns may change width.
    allow = col > 3;
}

// Loads the rows in view. When the new row count moved the top row, the rows then in view
// are loaded once more, so the rows shown always belong to this answer.
void TArtikelForm::LoadArticlePage(const QString& searchField, const QString& searchTerm) {
    // There are at most two loads; the second runs only if the first changed the top row.
    if (SeiteLaden(searchField, searchTerm))
        SeiteLaden(searchField, searchTerm);
}

// Every row of which any part is in view is filled, also the row above the top row that
// shows in part at the end of the list; the rows in view count the header row too.
bool TArtikelForm::SeiteLaden(const QString& searchField, const QString& searchTerm) {
    blaettern->Laedt();
    auto* grid = ArtikelStringGrid;
    // Example: first row in view 41 and 20 rows in view give imBlick 21 and PageLastRow 62; a
    // first row of 0 is the header, so loading starts at row 1.
    PageFirstRow = grid->ErsteZeileImBlick();
    const int imBlick = grid->ZeilenImBlick() + 1;
    PageLastRow = PageFirstRow + imBlick;
    if (PageFirstRow == 0)
        PageFirstRow = 1;

    TXmlKnoten wurzel;
    int gesamt = 0;
    try {
        // ListeAnfragen reads PageFirstRow, so it must be set before this call.
        wurzel = ListeAnfragen(searchField, searchTerm, imBlick);
        // Child 0 of the answer carries the number of matching records; the records follow as
        // children 1 and up.
        gesamt = StrToInt(wurzel.Child(0).ChildText("DatensaetzeGefiltert"));
        // Checked as 64 bit, so adding the header row cannot overflow an int.
        TGitter::ZeilenzahlPruefen(qint64(gesamt) + 1);
    } catch (...) {
        // Rows of an earlier answer must not pass for the result of this request.
        ListeLeeren();
        throw;
    }
    // Set only after a successful answer; FormResize compares the rows in view against it.
    geladeneZeilen = imBlick;

    const TStringGrid::TopLeftSperre sperre(*grid);
    const int aktuell = grid->Row();
    // Rebuilds the row count and the header texts before the records are written, so only rows
    // that exist are filled.
    ZeilenzahlSetzen(gesamt);
    // A shorter list moves the current row without a cell selection; the row to choose
    // is the one the grid now shows as current.
    if (grid->Row() != aktuell && grid->currentIndex().isValid())
        SelectedArticleRow = grid->Row();
    // Example: PageFirstRow 981 while the list shrinks to 990 rows, so the grid scrolls up; the
    // rows written below then lie partly out of view, and LoadArticlePage loads again.
    const bool verschoben = gesamt > 0 && std::max(grid->ErsteZeileImBlick(), 1) != PageFirstRow;
    // Children 1 to imBlick-1 fill rows PageFirstRow onward; in the example they go to rows 41 to
    // 60.
    for (int i = 1; i <= imBlick - 1; ++i) {
        const int zeile = PageFirstRow + i - 1;
        if (zeile < grid->RowCount())
            ZeileSchreiben(zeile, wurzel.Child(i));
    }
    return verschoben;
}

TXmlKnoten TArtikelForm::ListeAnfragen(const QString& searchField, const QString& searchTerm,
                                       int rows) {
    TFeldListe felder;
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("feld", searchField);
    felder.Setzen("begriff", searchTerm);
    // A zero-based offset and a count: PageFirstRow 1 with 21 rows sends "0,21".
    felder.Setzen("limit", QString::number(PageFirstRow - 1) + "," + QString::number(rows));
    felder.Setzen("order1", SortField);
    felder.Setzen("order2", SortDirection);
    felder.Setzen("benutzerfilter", UserFilter);
    DatenModul->XMLDocument.LoadFromText(
        Vorgang("Die Artikelliste konnte nicht geladen werden und ist deshalb leer.",
                [&] { return DatenModul3->PostForm(DatenModul->Webroot + listenSkript, felder); }));
    return DatenModul->XMLDocument.DocumentElement();
}

void TArtikelForm::ZeilenzahlSetzen(int gesamt) {
    auto* grid = ArtikelStringGrid;
    // No matches and a failed load both leave no rows, not even a header.
    if (gesamt <= 0) {
        grid->SetFixedRows(0);
        grid->SetRowCount(0);
        return;
    }
    grid->SetRowCount(gesamt + 1);
    grid->SetFixedRows(1);
    grid->SetCells(4, 0, "Artikelnummer");
    grid->SetCells(5, 0, "Beschreibung");
}

// A record the answer lacks empties its row: the row shows nothing rather than an older text.
void TArtikelForm::ZeileSchreiben(int row, const TXmlKnoten& record) {
    auto* grid = ArtikelStringGrid;
    grid->SetCells(0, row, record.ChildText("ID"));
    grid->SetCells(2, row, record.ChildText("FarbeSchrift"));
    grid->SetCells(3, row, record.ChildText("FarbeHintergrund"));
    grid->SetCells(4, row, DatenModul->DecodeEntities(record.ChildText("Artikelnummer")));
    // The description is first reduced to one line, then its entities are decoded.
    grid->SetCells(5, row,
                   DatenModul->DecodeEntities(
                       DatenModul->DecodeEntitiesOneLine(record.ChildText("Beschreibung"))));
}

void TArtikelForm::ListeLeeren() {
    const TStringGrid::TopLeftSperre sperre(*ArtikelStringGrid);
    ZeilenzahlSetzen(0);
}

QList<int> TArtikelForm::GewaehlteZeilen() const {
    QList<int> zeilen;
    // Only rows of the loaded page count, collected from the bottom up: with PageFirstRow 1,
    // PageLastRow 22 and 10 rows it checks rows 9 down to 1.
    const int letzte = std::min(PageLastRow, ArtikelStringGrid->RowCount() - 1);
    for (int zeile = letzte; zeile >= PageFirstRow; --zeile) {
        if (ArtikelStringGrid->IsRowSelected(zeile))
            zeilen << zeile;
    }
    return zeilen;
}

void TArtikelForm::SuchenBitBtnClick() {
    // '*' becomes the LIKE wildcard '%'; the combo caption becomes the search field.
    SearchTerm = ArtikelSuchEdit->text().replace('*', '%');
    SearchField = ArtikelSuchenComboBox->currentText();
    // A text search drops any directory filter.
    UserFilter.clear();
    NeueListeLaden();
}

// A new list (a search, a directory) starts at its first row: row 1 becomes current, which
// brings it into view; that scroll loads nothing of its own.
void TArtikelForm::NeueListeLaden() {
    PagingEnabled = false;
    // Paging is switched back on when this method ends, even when the load throws.
    const TZuruecksetzen paging(PagingEnabled);
    // Only a list with data rows has a row 1 to make current.
    if (ArtikelStringGrid->RowCount() > 1) {
        ArtikelStringGrid->SetRow(1);
        SelectedArticleRow = 1;
    }
    LoadArticlePage(SearchField, SearchTerm);
}

void TArtikelForm::ArtikelSuchEditKeyPress(QChar& key) {
    if (key != QChar(13))
        return;
    SuchenBitBtnClick();
    // The cleared key tells the caller that Enter was handled.
    key = QChar();
}

void TArtikelForm::ArtikelStringGridSelectCell(int, int row, bool&) {
    SelectedArticleRow = row;
}

// Scroll steps of the user that waited while a page loaded end in one load.
void TArtikelForm::ArtikelStringGridTopLeftChanged() {
    // Scroll steps are ignored while NeueListeLaden has paging switched off.
    if (PagingEnabled)
        blaettern->Geaendert(ArtikelStringGrid->TopLeftDurchEingabe());
}

void TArtikelForm::ArtikelStringGridDblClick() {
    ArtikelWaehlen(true);
}

void TArtikelForm::ArtikelStringGridKeyPress(QChar& key) {
    // Enter converts the ID strictly only in PickMode 2; a double click always converts strictly.
    if (key == QChar(13))
        ArtikelWaehlen(PickMode == 2);
}

void TArtikelForm::ArtikelWaehlen(bool strikt) {
    const QString id = ArtikelStringGrid->Cells(0, SelectedArticleRow);
    // The header row, a row with no ID or a row that was never selected does nothing.
    if (SelectedArticleRow < 1 || id.isEmpty())
        return;
    // StrToIntDef turns an ID that is not a number into 0.
    const int artikel = strikt ? StrToInt(id) : StrToIntDef(id, 0);
    if (PickMode == 0) {
        DetailfensterZeigen(artikel);
        // Reloads the page after the modal window closes, so the rows show the current data.
        LoadArticlePage(SearchField, SearchTerm);
    } else if (PickMode == 1 || PickMode == 2) {
        // Any other PickMode leaves a chosen row without effect.
        ArticleChosen = true;
        ChosenArticleId = artikel;
        Close();
    }
}

void TArtikelForm::DetailfensterZeigen(int articleId) {
    // Set before ShowModal, because the detail window reads ArticleId when it is shown.
    ArtikelEditForm->ArticleId = articleId;
    ArtikelEditForm->ShowModal();
}

// ---- Directory grid ---------------------------------------------------------------------

void TArtikelForm::LoadDirectoryList(const QString& parentKey) {
    // The parent key is sent in the query string, which is encoded as a whole.
    XMLDocumentArtikelVerzeichnis.LoadFromText(Vorgang(
        "Das Artikelverzeichnis konnte nicht geladen werden; die Liste der Verzeichnisse "
        "bleibt, wie sie war.",
        [&] {
            return DatenModul3->GetText(AdresseKodieren(DatenModul->Webroot + verzeichnisSkript +
                                                        "?neueoberlistenid=" + parentKey));
        }));
    const TXmlKnoten wurzel = XMLDocumentArtikelVerzeichnis.DocumentElement();
    // Same layout as the list answer: the count in child 0, the records from child 1 on.
    const int anzahl = StrToInt(wurzel.Child(0).ChildText("Datensaetze"));
    // An empty answer leaves the old directory rows as they were.
    if (anzahl <= 0)
        return;
    auto* grid = ArtikelVerzeichnisStringGrid;
    for (int spalte = 0; spalte <= 2; ++spalte)
        grid->SetColWidths(spalte, -1);
    grid->SetColWidths(3, grid->viewport()->width());
    const int aktuell = grid->Row();
    grid->SetRowCount(1);
    grid->SetRowCount(anzahl);
    // If the new row count moved the current row, the stored selection follows it.
    if (grid->Row() != aktuell && grid->currentIndex().isValid())
        SelectedDirectoryRow = grid->Row();
    for (int i = 0; i < anzahl; ++i) {
        const TXmlKnoten datensatz = wurzel.Child(i + 1);
        // The four columns are read back by the double click handler; only the name column has a
        // visible width.
        grid->SetCells(0, i, datensatz.ChildText("ListenID"));
        grid->SetCells(1, i, datensatz.ChildText("ID"));
        grid->SetCells(2, i, datensatz.ChildText("OberlistenID"));
        grid->SetCells(3, i, datensatz.ChildText("Verzeichnis"));
        // The rows of records the answer lacks stay as empty as this one: the count alone
        // must not keep the loop going.
        if (datensatz.IsNull())
            break;
    }
}

void TArtikelForm::ArtikelVerzeichnisStringGridSelectCell(int, int row, bool&) {
    SelectedDirectoryRow = row;
}

void TArtikelForm::ArtikelVerzeichnisStringGridDblClick() {
    auto* grid = ArtikelVerzeichnisStringGrid;
    const int zeile = SelectedDirectoryRow;
    // A row without a list ID, as after a short answer, is ignored.
    if (zeile < 0 || grid->Cells(0, zeile).isEmpty())
        return;
    const QString liste = grid->Cells(0, zeile);
    const QString nummer = grid->Cells(1, zeile);
    const QString oberliste = grid->Cells(2, zeile);
    const QString name = grid->Cells(3, zeile);
    // Each special name sets its own filter; a plain directory is chosen only if its list ID is
    // not "0", and ".." selects nothing here.
    if (name == hauptverzeichnis) {
        VerzeichnisWaehlen("0");
    } else if (name == alleAnzeigen) {
        SearchField = feldVerzeichnis;
        SearchTerm.clear();
        UserFilter.clear();
    } else if (name == favoriten) {
        FavoritenWaehlen();
    } else if (name != eineEbeneHoch && liste != "0") {
        VerzeichnisWaehlen(nummer);
    }
    if (name == eineEbeneHoch) {
        // The parent list must be loaded first, so that cell (1, 0) holds the ID of its first row.
        LoadDirectoryList(oberliste);
        VerzeichnisWaehlen(grid->Cells(1, 0));
    } else {
        // Every other row, special ones included, opens the list below its own list ID.
        LoadDirectoryList(liste);
    }
    NeueListeLaden();
}

void TArtikelForm::VerzeichnisWaehlen(const QString& verzeichnis) {
    SearchField = feldVerzeichnis;
    SearchTerm = verzeichnis;
    // The number goes into the search term and also into the three-column filter.
    UserFilter = VerzeichnisFilter(verzeichnis);
}

void TArtikelForm::FavoritenWaehlen() {
    SearchField = feldFavoriten;
    SearchTerm.clear();
    UserFilter.clear();
}

// ---- View choice ----------------------------------------------------------------------------

void TArtikelForm::ArtikelVerzeichnisAnsichtCheckBoxClick() {
    const bool baum = ArtikelVerzeichnisAnsichtCheckBox->isChecked();
    // Saved, so that FormShow picks the same view the next time.
    DatenModul->Ini->WriteBool("Artikel", "BaumAnsicht", baum);
    VerzeichnisNotebook->setCurrentIndex(baum ? SeiteBaum : SeiteStandard);
}

void TArtikelForm::VerzeichnisNotebookPageChanged() {
    // The tree keeps its nodes; the flat grid goes back to the top level each time it is shown.
    if (VerzeichnisNotebook->currentIndex() != SeiteBaum)
        LoadDirectoryList("0");
}

// ---- Directory tree -------------------------------------------------------------------------

// A failure ends here with TreeBuilding still set, so the tree's handlers stay idle and the
// next showing builds the tree again.
void TArtikelForm::VerzeichnisbaumAufbauen() {
    // Keeps the change and click handlers idle while nodes are cleared and inserted.
    TreeBuilding = true;
    auto* baum = ArtikelVerzeichnisTreeView;
    baum->clear();
    // Both fixed nodes carry the number 0: a change of node selects directory "0" for either, and
    // only the click handler recognises the favourites node by its name.
    baum->addTopLevelItem(new QTreeWidgetItem(QStringList{"00000000|" + hauptverzeichnis}));
    baum->addTopLevelItem(new QTreeWidgetItem(QStringList{"00000000|" + favoriten}));
    XMLDocumentArtikelVerzeichnis.LoadFromText(Vorgang(
        "Der Verzeichnisbaum der Artikel konnte nicht geladen werden; Baum und "
        "Artikelliste werden beim nächsten Öffnen des Fensters neu geladen.",
        [] { return DatenModul3->GetText(AdresseKodieren(DatenModul->Webroot + baumSkript)); }));
    const TXmlKnoten wurzel = XMLDocumentArtikelVerzeichnis.DocumentElement();
    // An unreadable count builds no records; the top level is the records whose parent key is 0.
    BuildDirectoryTree(nullptr, 0, StrToIntDef(wurzel.Child(0).ChildText("Datensaetze"), 0));
    TreeBuilding = false;
}

// Places the records whose parent key is parentKey below parent, each followed by its own
// sub-directories. A directory that is its own ancestor in the answer gets no children
// below itself again, and no record is placed twice, so a faulty answer cannot make the
// build run without end.
void TArtikelForm::BuildDirectoryTree(QTreeWidgetItem* parent, int parentKey, int count) {
    const TXmlKnoten wurzel = XMLDocumentArtikelVerzeichnis.DocumentElement();
    // The records are held only while the tree is built, and the list is cleared at the end.
    baumDatensaetze.clear();
    for (int i = 1; i <= count; ++i) {
        baumDatensaetze.push_back(wurzel.Child(i));
        // Records the answer lacks read alike: the first stands for all of them.
        if (baumDatensaetze.back().IsNull())
            break;
    }
    // The root key counts as an ancestor, so a record whose list ID equals it is shown but gets no
    // children.
    std::vector<int> ahnen{parentKey};
    std::vector<bool> platziert(baumDatensaetze.size(), false);
    BaumEbeneFuellen(parent, parentKey, ahnen, platziert);
    baumDatensaetze.clear();
}

void TArtikelForm::BaumEbeneFuellen(QTreeWidgetItem* parent, int parentKey, std::vector<int>& ahnen,
                                    std::vector<bool>& platziert) {
    for (std::size_t i = 0; i < baumDatensaetze.size(); ++i) {
        const TXmlKnoten& datensatz = baumDatensaetze[i];
        // Children are found by comparing their parent key with the list ID of the parent, not
        // with its ID.
        if (platziert[i] || StrToInt(datensatz.ChildText("OberlistenID")) != parentKey)
            continue;
        const QString name = datensatz.ChildText("Verzeichnis");
        const int liste = StrToInt(datensatz.ChildText("ListenID"));
        const int nummer = StrToInt(datensatz.ChildText("ID"));
        // A number the eight-digit prefix cannot hold would be read back as another one.
        if (nummer < 0 || nummer > groessteNummer)
            continue;
        // Marked before the descent, so no deeper level can place the record again.
        platziert[i] = true;
        auto* knoten =
            new QTreeWidgetItem(QStringList{ZahlFormatieren("00000000", nummer) + "|" + name});
        if (parent)
            parent->addChild(knoten);
        else
            ArtikelVerzeichnisTreeView->addTopLevelItem(knoten);
        // Example: list IDs 5 and 7 are each other's parent; once 5 is among the ancestors, a node
        // with list ID 5 is shown but not expanded again.
        if (std::find(ahnen.begin(), ahnen.end(), liste) != ahnen.end())
            continue;
        ahnen.push_back(liste);
        BaumEbeneFuellen(knoten, liste, ahnen, platziert);
        ahnen.pop_back();
    }
}

void TArtikelForm::ArtikelVerzeichnisTreeViewChange(QTreeWidgetItem* node) {
    // Changes while the tree is being built, or to no node, are ignored.
    if (TreeBuilding || !node)
        return;
    KnotenWaehlen(node);
    NeueListeLaden();
}

void TArtikelForm::ArtikelVerzeichnisTreeViewClick() {
    const QTreeWidgetItem* knoten = ArtikelVerzeichnisTreeView->currentItem();
    if (TreeBuilding || !knoten)
        return;
    // Only the favourites node has a filter of its own; every other node selects the directory of
    // its number.
    if (knotenName(knoten->text(0)) == favoriten)
        FavoritenWaehlen();
    else
        KnotenWaehlen(knoten);
    NeueListeLaden();
}

void TArtikelForm::KnotenWaehlen(const QTreeWidgetItem* node) {
    // Dropping the leading zeros: "00000042" gives "42", the same form a grid choice sends.
    VerzeichnisWaehlen(QString::number(StrToInt(node->text(0).left(praefixLaenge))));
}

void TArtikelForm::ArtikelVerzeichnisTreeViewAdvancedCustomDrawItem(QPainter& maler,
                                                                    const QRect& rechteck,
                                                                    const QString& text,
                                                                    bool selected) {
    // Only the name is drawn, on the caption colour when selected and otherwise on the window
    // colour.
    maler.fillRect(rechteck, selected ? clActiveCaption() : clWindow());
    maler.setPen(clWindowText());
    maler.drawText(rechteck, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, knotenName(text));
}

QString TArtikelForm::ArtikelVerzeichnisTreeViewHint(const QString& text) const {
    // The hint also leaves out the number prefix.
    return knotenName(text);
}
