/*
 * Shows one article in a maximised window with three pages, chosen from a list: master data with
 * description, picture and price calculation; product pictures; attachments. FormShow clears the
 * view and fills it from the article script's XML answer. Each time the picture or attachment page
 * becomes current, its list is reloaded, and a TDateiArt value tells one set of list, open and
 * save methods which grid, columns and folders to use. Loading and schliessenVorgemerkt hold back
 * close requests until a load ends. The anzeige counter lets a slow picture download see that a
 * newer showing has started. Editing quantity or sizes clears the prices, and Button5 posts them
 * with the chosen options for a new price.
 */
#include "articles/ArtikelEditForm.h"

#include "articles/ArtikelEditFormEigenschaften.h"
#include "articles/BeschreibungsAnsicht.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Zahlen.h"
#include "mainwindow/JpegBild.h"
#include "platform/Cp1252.h"
#include "platform/Dateien.h"
#include "platform/FeldListe.h"
#include "platform/Herunterladen.h"
#include "platform/UrlKodierung.h"
#include "platform/gui/Bauteile.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/Shell.h"
#include "platform/gui/StringGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

TArtikelEditForm* ArtikelEditForm = nullptr;

using namespace Bauteile;

// What tells the picture page from the attachment page: grid, selected row, name column,
// list script, folders on the server and below the program folder.
struct TArtikelEditForm::TDateiArt {
    TStringGrid* Grid;
    // Points at AttachmentRow or PictureRow, which the select handlers update, so reading *Zeile
    // gives the row selected at the moment of the click.
    int* Zeile;
    // 3 for attachments and 4 for pictures, because picture rows have an extra preview column at 2
    // that moves title and name one column right.
    int NameSpalte;
    QString Skript;
    QString ServerOrdner;
    QString Unterordner;
    // The XML document that keeps this kind's list answer; each kind has its own.
    TXMLDocument* Dokument;
    // True for pictures: column 2 holds the "Vorschau" flag and such rows are drawn 200 px high
    // with a thumbnail.
    bool MitVorschau;
    // For messages: the list ("Die Anlagen") and one of its files ("Die Anlage").
    QString Liste;
    QString Datei;
};

namespace {

const QString ArtikelSkripte = QStringLiteral("/programm/funktionen_xml/artikel/");
const QString BildOrdner = QStringLiteral("/anlagen/produktbilder/");
// Height of a row without a preview; VorschauHoehe is the height of a row with one.
constexpr int ZeilenHoehe = 16;
constexpr int VorschauHoehe = 200;
// The hidden property grid has 100 rows, so definitions fill rows 1 to 99 under the fixed row 0.
constexpr int LetzteDefinition = 99;

QString seitenName(const QStackedWidget* notebook) {
    // Empty when no page is current; callers compare the result with the page object names
    // "Anlagen" and "Produktbilder".
    return notebook->currentWidget() ? notebook->currentWidget()->objectName() : QString();
}

// The last component of a server's file name (after the last "/" or backslash).
QString letzterTeil(const QString& name) {
    // lastIndexOf gives -1 when a separator is missing, so a name without any separator is
    // returned whole by mid(0). "ordner\sub/Plan.pdf": "/" at 10, backslash at 6, so mid(11) is
    // "Plan.pdf".
    const qsizetype trenner = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(trenner + 1);
}

// Where a downloaded file is stored: the last component of its name, every ".jpeg" as
// ".jpg", inside the folder; a name that leaves nothing usable is refused.
QString lokalerPfad(const QString& ordner, const QString& name) {
    // Only the last component is used, so a name with folders cannot point outside the folder. The
    // replace is case-sensitive and covers every occurrence: "Foto.jpeg" becomes "Foto.jpg".
    const QString pfad =
        Dateien::PfadImOrdner(ordner, letzterTeil(name).replace(QLatin1String(".jpeg"), ".jpg"));
    if (pfad.isEmpty())
        throw EFehler(QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: "
                                     "der Name ist ungültig.")
                          .arg(name));
    return pfad;
}

// "von RP200", the article as the messages name it; "des Artikels" before its number is known.
QString vonArtikel(const QString& nummer) {
    return nummer.isEmpty() ? QStringLiteral("des Artikels") : "von " + nummer;
}

// The four fields that describe the article and its size; an option of the same name does
// not replace them.
bool istGrundfeld(const QString& name) {
    return name == u"id" || name == u"anzahl" || name == u"massx" || name == u"massy";
}

// A read-only, right-aligned field where a price calculated by the server is shown.
QLineEdit* preisAusgabe(QWidget* eltern, const QString& name, QRect ort) {
    QLineEdit* edit = Eingabe(eltern, name, ort);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

} // namespace

TArtikelEditForm::TArtikelEditForm(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);
    resize(1097, 649);
    setWindowState(Qt::WindowMaximized);

    ZurueckButton = Knopf(this, "Zurück", "ZurueckButton", QRect(8, 3, 144, 25));
    connect(ZurueckButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { ZurueckButtonClick(); }); });

    ArtikelListBox = new QListWidget(this);
    ArtikelListBox->setObjectName("ArtikelListBox");
    ArtikelListBox->setGeometry(8, 32, 145, 641);
    QFont listenSchrift("Tahoma");
    listenSchrift.setPixelSize(15);
    ArtikelListBox->setFont(listenSchrift);
    // The entry texts equal the page object names set below, so ArtikelListBoxClick can hand the
    // item text to SeiteZeigen.
    for (const char* eintrag : {"Stammdaten", "Produktbilder", "Anlagen"}) {
        auto* item = new QListWidgetItem(eintrag, ArtikelListBox);
        item->setSizeHint(QSize(0, 18));
    }

    NavNotebook = new QStackedWidget(this);
    NavNotebook->setObjectName("NavNotebook");
    NavNotebook->setGeometry(159, 3, 938, 673);
    for (const char* name : {"Stammdaten", "Produktbilder", "Anlagen"}) {
        auto* seite = new QWidget;
        seite->setObjectName(name);
        NavNotebook->addWidget(seite);
    }
    // Widget indices 0, 1 and 2 follow the order of the names above.
    StammdatenSeiteAnlegen(NavNotebook->widget(0));
    BilderSeiteAnlegen(NavNotebook->widget(1));
    AnlagenSeiteAnlegen(NavNotebook->widget(2));

    // These are connected only after the pages are built, so adding the pages does not run
    // NavNotebookPageChanged before the grids exist.
    connect(ArtikelListBox, &QListWidget::currentRowChanged, this,
            [this] { Schutz([this] { ArtikelListBoxClick(); }); });
    connect(NavNotebook, &QStackedWidget::currentChanged, this,
            [this] { Schutz([this] { NavNotebookPageChanged(); }); });

    // VorschauLaden fetches a row's thumbnail. Bereit is false while IdHTTPOpen is busy, the
    // connection that ProduktbildLaden and VorschauLaden both use. Geladen repaints the picture
    // grid so that the preview cell is drawn again and finds the image.
    ThumbnailCache.Laden = [this](int zeile) { return VorschauLaden(zeile); };
    ThumbnailCache.Bereit = [] { return !DatenModul3->IdHTTPOpen.Beschaeftigt(); };
    ThumbnailCache.Geladen = [this](int) { BilderStringGrid->Repaint(); };
}

void TArtikelEditForm::StammdatenSeiteAnlegen(QWidget* seite) {
    StammdatenGroupBox = Gruppe(seite, "Stammdaten", "StammdatenGroupBox", QRect(5, 18, 923, 223));
    ArtikelnummerLabel = Beschriftung(StammdatenGroupBox, "Artikelnummer", 9, 26);
    ArtikelnummerEdit = Eingabe(StammdatenGroupBox, "ArtikelnummerEdit", QRect(83, 23, 559, 21));
    ArtikelnummerEdit->setReadOnly(true);
    ArtikelnummerEdit->setEnabled(false);
    ArtikeltextLabel = Beschriftung(StammdatenGroupBox, "Artikeltext", 9, 53);
    BeschreibungMemo = Memo(StammdatenGroupBox, "BeschreibungMemo", QRect(2, 72, 483, 145));

    FavoritCheckBox = new QCheckBox("als Favorit markieren", StammdatenGroupBox);
    FavoritCheckBox->setObjectName("FavoritCheckBox");
    FavoritCheckBox->setGeometry(648, 24, 129, 17);
    connect(FavoritCheckBox, &QCheckBox::toggled, this,
            [this] { Schutz([this] { FavoritCheckBoxClick(); }); });

    WebshopImage = new QLabel(StammdatenGroupBox);
    WebshopImage->setObjectName("WebshopImage");
    WebshopImage->setGeometry(776, 23, 186, 186);
    WebshopImage->setScaledContents(true);

    BeschreibungGroupBox =
        Gruppe(seite, "Beschreibung", "BeschreibungGroupBox", QRect(5, 247, 795, 98));
    CppWebBrowser = new TBeschreibungsAnsicht(BeschreibungGroupBox);
    CppWebBrowser->setObjectName("CppWebBrowser");
    auto* fuellen = new QVBoxLayout(BeschreibungGroupBox);
    fuellen->setContentsMargins(2, 2, 2, 2);
    fuellen->addWidget(CppWebBrowser);

    KalkulationAnlegen(seite);

    // A never-shown grid of 5 columns by 100 rows holding the article's property definitions from
    // "ListenCode". Button5Click and PreisAnfragen read the options from it.
    ArtikelEigenschaftenStringGrid = new TStringGrid(seite);
    ArtikelEigenschaftenStringGrid->setObjectName("ArtikelEigenschaftenStringGrid");
    ArtikelEigenschaftenStringGrid->SetColCount(5);
    ArtikelEigenschaftenStringGrid->SetRowCount(100);
    ArtikelEigenschaftenStringGrid->hide();
}

void TArtikelEditForm::KalkulationAnlegen(QWidget* seite) {
    KalkulationGroupBox =
        Gruppe(seite, "Kalkulation", "KalkulationGroupBox", QRect(5, 351, 921, 234));
    QGroupBox* box = KalkulationGroupBox;
    Beschriftung(box, "Anzahl", 8, 22);
    // Defaults are quantity 1 and 100 × 100 cm; GroessenFreigeben decides which size fields can be
    // edited.
    AnzahlEdit = Eingabe(box, "AnzahlEdit", QRect(48, 18, 40, 21), "1");
    Beschriftung(box, "Länge/Breite", 96, 22);
    BreiteEdit = Eingabe(box, "BreiteEdit", QRect(162, 18, 40, 21), "100");
    Beschriftung(box, "cm", 205, 22);
    Beschriftung(box, "Höhe", 225, 22);
    HoeheEdit = Eingabe(box, "HoeheEdit", QRect(253, 18, 40, 21), "100");
    Beschriftung(box, "cm", 296, 22);
    Button5 = Knopf(box, "Preis berechnen", "Button5", QRect(318, 16, 110, 25));
    connect(Button5, &QPushButton::clicked, this, [this] { Schutz([this] { Button5Click(); }); });
    Beschriftung(box, "Preis EK / Einheit", 440, 22);
    PreisVKEinheitEdit = preisAusgabe(box, "PreisVKEinheitEdit", QRect(530, 18, 70, 21));
    Beschriftung(box, "Preis EK / Stk", 608, 22);
    PreisVKStueckEdit = preisAusgabe(box, "PreisVKStueckEdit", QRect(682, 18, 70, 21));
    Beschriftung(box, "Preis EK Netto", 760, 22);
    PreisVKNettoEdit = preisAusgabe(box, "PreisVKNettoEdit", QRect(836, 18, 75, 21));
    ErgebnisMemo = Memo(box, "ErgebnisMemo", QRect(2, 48, 742, 144));
    // Any change to quantity or sizes clears the prices shown, through KalkulationEditChange.
    for (QLineEdit* edit : {AnzahlEdit, BreiteEdit, HoeheEdit})
        connect(edit, &QLineEdit::textChanged, this,
                [this] { Schutz([this] { KalkulationEditChange(); }); });
}

void TArtikelEditForm::GitterEinrichten(TStringGrid* grid, int spalten) {
    grid->SetColCount(spalten);
    // One fixed header row plus one data row, so an empty list still has a blank row; ZeileGueltig
    // refuses that row.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(ZeilenHoehe);
    grid->SetRowSelect(true);
}

void TArtikelEditForm::BilderSeiteAnlegen(QWidget* seite) {
    BilderGroupBox = Gruppe(seite, "Produktbilder", "BilderGroupBox", QRect(5, 5, 920, 650));
    BilderStringGrid = new TStringGrid(BilderGroupBox);
    BilderStringGrid->setObjectName("BilderStringGrid");
    BilderStringGrid->setGeometry(8, 20, 900, 580);
    GitterEinrichten(BilderStringGrid, 5);
    // Column 4, the file name of a picture, keeps 128 px; SpaltenEinrichten sets only columns 1 to
    // 3.
    BilderStringGrid->SetColWidths(4, 128);
    BilderStringGrid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        BilderStringGridSelectCell(col, row, canSelect);
    };
    BilderStringGrid->OnDblClick = [this] { BilderStringGridDblClick(); };
    // "Vorschau" holds whether a row has a preview: the column shows the preview, never that.
    BilderStringGrid->OnGetDisplText = [](int col, int, QString& value) {
        if (col == 2)
            value.clear();
    };
    BilderStringGrid->OnDrawCell = [this](QPainter& maler, int col, int row, const QRect& r,
                                          TZellZustand) {
        // The cell state is ignored; only the preview column is painted here.
        BilderStringGridDrawCell(maler, col, row, r);
    };

    BilderAusfuehrenButton =
        Knopf(BilderGroupBox, "Ausführen", "BilderAusfuehrenButton", QRect(8, 610, 150, 25));
    connect(BilderAusfuehrenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { BilderAusfuehrenButtonClick(); }); });
    BilderHerunterladenButton = Knopf(BilderGroupBox, "Herunterladen", "BilderHerunterladenButton",
                                      QRect(164, 610, 150, 25));
    connect(BilderHerunterladenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { BilderHerunterladenButtonClick(); }); });
}

void TArtikelEditForm::AnlagenSeiteAnlegen(QWidget* seite) {
    AnlagenGroupBox = Gruppe(seite, "Anlagen", "AnlagenGroupBox", QRect(5, 5, 920, 650));
    AnlagenStringGrid = new TStringGrid(AnlagenGroupBox);
    AnlagenStringGrid->setObjectName("AnlagenStringGrid");
    AnlagenStringGrid->setGeometry(8, 20, 900, 580);
    GitterEinrichten(AnlagenStringGrid, 4);
    AnlagenStringGrid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        AnlagenStringGridSelectCell(col, row, canSelect);
    };
    AnlagenStringGrid->OnDblClick = [this] { AnlagenStringGridDblClick(); };

    AnlagenAusfuehrenButton =
        Knopf(AnlagenGroupBox, "Ausführen", "AnlagenAusfuehrenButton", QRect(8, 610, 150, 25));
    connect(AnlagenAusfuehrenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { AnlagenAusfuehrenButtonClick(); }); });
    AnlagenHerunterladenButton = Knopf(AnlagenGroupBox, "Herunterladen",
                                       "AnlagenHerunterladenButton", QRect(164, 610, 150, 25));
    connect(AnlagenHerunterladenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { AnlagenHerunterladenButtonClick(); }); });
}

// ---------------------------------------------------------------------------------------
// Showing an article

void TArtikelEditForm::FormShow() {
    // Loading stays true for the whole load, so closing and favourite changes wait. The guard runs
    // on every exit, also when a step throws: the title is set, Loading is cleared, and a close
    // noted meanwhile is replayed.
    Loading = true;
    const auto ende = qScopeGuard([this] {
        TitelSetzen();
        Loading = false;
        if (schliessenVorgemerkt) {
            schliessenVorgemerkt = false;
            // A zero timer runs Close from the event loop after the current handler has returned,
            // not inside the load.
            QTimer::singleShot(0, this, [this] { Close(); });
        }
    });
    NavNotebook->setCurrentIndex(0);
    {
        // The list's signal is blocked because the notebook is already on page 0, so
        // ArtikelListBoxClick need not run.
        const QSignalBlocker sperre(ArtikelListBox);
        ArtikelListBox->setCurrentRow(0);
    }
    // Columns are set up and the old article cleared before the request, so a failed load leaves
    // an empty, labelled window.
    SpaltenEinrichten();
    AnzeigeLeeren();
    ArtikelLaden();
}

void TArtikelEditForm::FormClose() {
    ThumbnailCache.Anhalten();
}

// Nothing of the previous article stays in view, whatever the answer for this one.
void TArtikelEditForm::AnzeigeLeeren() {
    // Each showing gets a new number; ProduktbildLaden keeps its number and compares it after
    // downloading.
    ++anzeige;
    ArtikelnummerEdit->clear();
    FavoritCheckBox->setChecked(false);
    BeschreibungMemo->clear();
    DefinitionenEintragen(*ArtikelEigenschaftenStringGrid, QString(), 1, LetzteDefinition);
    CppWebBrowser->Leeren();
    WebshopImage->setPixmap(QPixmap());
    ThumbnailCache.Leeren();
    PreisAusgabenLeeren();
    ErgebnisMemo->clear();
}

// Column widths come from DesignIni, sections "ArtikelAnlagen" and "ArtikelBilder", keys "Spalte1"
// to "Spalte3", with defaults 80, 200 and 200. Column 0, the record ID, is set to width -1.
// Headers start at column 1: for pictures Datum, Vorschau, Titel, Dateiname fill 1 to 4.
void TArtikelEditForm::SpaltenEinrichten() {
    const struct {
        TStringGrid* grid;
        const char* abschnitt;
        QStringList koepfe;
    } gitter[] = {{AnlagenStringGrid, "ArtikelAnlagen", {"Datum", "Titel", "Dateiname"}},
                  {BilderStringGrid, "ArtikelBilder", {"Datum", "Vorschau", "Titel", "Dateiname"}}};
    const int vorgaben[] = {80, 200, 200};
    for (const auto& g : gitter) {
        g.grid->SetColWidths(0, -1);
        for (int spalte = 1; spalte <= 3; ++spalte)
            g.grid->SetColWidths(
                spalte, DatenModul->DesignIni->ReadInteger(
                            g.abschnitt, "Spalte" + QString::number(spalte), vorgaben[spalte - 1]));
        for (int spalte = 1; spalte <= g.koepfe.size(); ++spalte)
            g.grid->SetCells(spalte, 0, g.koepfe[spalte - 1]);
    }
}

void TArtikelEditForm::ArtikelLaden() {
    TFeldListe felder;
    felder.Setzen("id", QString::number(ArticleId));
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("bearbeiter", DatenModul->Bearbeiterkennung());
    // The answer is parsed even when empty text comes back; the view was already cleared by
    // AnzeigeLeeren.
    XMLDokument.LoadFromText(Vorgang(
        "Die Angaben zum Artikel konnten nicht vom Server geladen werden; das Fenster bleibt leer.",
        [&] {
            return DatenModul3->PostForm(
                DatenModul->Webroot + ArtikelSkripte + "artikel_anzeigen_detail.php", felder);
        }));
    // The first child of the root is the article record. A "Fehler" value that is missing or not a
    // number counts as 0, so the article is shown.
    const TXmlKnoten artikel = XMLDokument.DocumentElement().Child(0);
    if (StrToIntDef(artikel.ChildText("Fehler"), 0) != 0)
        return;
    ArtikelAnzeigen(artikel);
}

void TArtikelEditForm::ArtikelAnzeigen(const TXmlKnoten& artikel) {
    ArtikelnummerEdit->setText(artikel.ChildText("Artikelnummer"));
    // Set while Loading is true, so FavoritCheckBoxClick returns at once and posts nothing.
    FavoritCheckBox->setChecked(StrToIntDef(artikel.ChildText("Favorit"), 0) != 0);
    BeschreibungMemo->setPlainText(
        MemoText(DatenModul->DecodeEntities(artikel.ChildText("Beschreibung"))));
    // Price type 1 uses neither size, 2 width only, 3 and 4 both. Any other value leaves the
    // fields enabled as before.
    GroessenFreigeben(artikel.ChildText("Preisart"));
    DefinitionenEintragen(*ArtikelEigenschaftenStringGrid,
                          DatenModul->DecodeEntities(artikel.ChildText("ListenCode")), 1,
                          LetzteDefinition);
    // After decoding, the literal text "&#10;&#13;" still present is replaced by an HTML line
    // break before the page is written.
    BeschreibungSchreiben(DatenModul->DecodeEntities(artikel.ChildText("WebshopBeschreibung"))
                              .replace(QLatin1String("&#10;&#13;"), QLatin1String("<br>")));
    ProduktbildLaden(DatenModul->DecodeEntities(artikel.ChildText("WebshopBild")));
}

void TArtikelEditForm::GroessenFreigeben(const QString& preisart) {
    if (preisart == u"1") {
        BreiteEdit->setEnabled(false);
        HoeheEdit->setEnabled(false);
    } else if (preisart == u"2") {
        BreiteEdit->setEnabled(true);
        HoeheEdit->setEnabled(false);
    } else if (preisart == u"3" || preisart == u"4") {
        BreiteEdit->setEnabled(true);
        HoeheEdit->setEnabled(true);
    }
}

QString TArtikelEditForm::BeschreibungsDatei() const {
    // ArticleId 42 gives ProgrammPfad + "Cache/42.htm"; each article has its own file.
    return DatenModul->ProgrammPfad + "Cache/" + QString::number(ArticleId) + ".htm";
}

void TArtikelEditForm::BeschreibungSchreiben(const QString& html) {
    // Written as CP-1252 bytes to the cache file, then opened from that file in the description
    // view.
    Dateien::AtomarSchreiben(BeschreibungsDatei(), Cp1252::ZuBytes(html));
    CppWebBrowser->Oeffnen(BeschreibungsDatei());
}

void TArtikelEditForm::ProduktbildLaden(const QString& name) {
    // Without a picture name no request is made and the picture stays empty.
    if (name.isEmpty())
        return;
    const int lauf = anzeige;
    // The name is appended as the server gave it, after entity decoding.
    const QString adresse = DatenModul->Webroot + BildOrdner + name;
    const THttpAntwort antwort =
        Vorgang("Das Bild " + vonArtikel(ArtikelnummerEdit->text()) +
                    " konnte nicht geladen werden; die übrigen Angaben des Artikels sind geladen.",
                [&] { return DatenModul3->IdHTTPOpen.Get(adresse); });
    // The download lets other handlers run; a new showing meanwhile owns the picture.
    if (lauf == anzeige)
        WebshopImage->setPixmap(QPixmap::fromImage(JpegLesen(antwort.Body, adresse)));
}

void TArtikelEditForm::TitelSetzen() {
    setWindowTitle("Kavrion - Tablino - Artikel - (" + ArtikelnummerEdit->text() + ")");
}

// ---------------------------------------------------------------------------------------
// Window handlers

void TArtikelEditForm::resizeEvent(QResizeEvent* ereignis) {
    TForm::resizeEvent(ereignis);
    Schutz([this] { FormResize(); });
}

void TArtikelEditForm::FormResize() {
    // The notebook fills the window to its right and bottom edge, and the list box reaches the
    // bottom.
    const QWidget* nb = NavNotebook;
    NavNotebook->resize(width() - nb->x(), height() - nb->y());
    ArtikelListBox->resize(ArtikelListBox->width(), height() - ArtikelListBox->y());

    // The master data box spans the notebook width less 5 px on each side. The memo leaves 200 px
    // at the right for the picture, which sits 200 px from the box's right edge: with a notebook
    // 938 wide, the box is 928 and the picture at x 728.
    StammdatenGroupBox->setGeometry(5, 5, nb->width() - 2 * 5, StammdatenGroupBox->height());
    BeschreibungMemo->resize(StammdatenGroupBox->width() - BeschreibungMemo->x() - 200,
                             BeschreibungMemo->height());
    WebshopImage->move(StammdatenGroupBox->width() - 200, WebshopImage->y());

    QGroupBox* kalk = KalkulationGroupBox;
    // The calculation box is pinned 5 px above the notebook's bottom. The description box then
    // stretches from its own top to 20 px above it: notebook 673 high and box 234 gives y 434, so
    // a description box at 247 gets 434 − 247 − 20 = 167.
    kalk->setGeometry(5, nb->height() - kalk->height() - 5, nb->width() - 2 * 5, kalk->height());
    ErgebnisMemo->resize(kalk->width() - ErgebnisMemo->x() - 10, ErgebnisMemo->height());
    QGroupBox* beschr = BeschreibungGroupBox;
    beschr->setGeometry(5, beschr->y(), nb->width() - 2 * 5, kalk->y() - beschr->y() - 20);

    const struct {
        QGroupBox* box;
        TStringGrid* grid;
        TButton* ausfuehren;
        TButton* herunterladen;
    } seiten[] = {
        {AnlagenGroupBox, AnlagenStringGrid, AnlagenAusfuehrenButton, AnlagenHerunterladenButton},
        {BilderGroupBox, BilderStringGrid, BilderAusfuehrenButton, BilderHerunterladenButton}};
    // Both file pages get the same layout: the grid ends 50 px above the notebook bottom and the
    // buttons sit 5 px above the box bottom.
    for (const auto& s : seiten) {
        s.box->setGeometry(5, 5, nb->width() - 5 - 10, nb->height() - 5 - 10);
        s.grid->resize(s.box->width() - s.grid->x() - 10, nb->height() - s.grid->y() - 50);
        for (TButton* knopf : {s.ausfuehren, s.herunterladen})
            knopf->move(knopf->x(), s.box->height() - knopf->height() - 5);
    }
}

void TArtikelEditForm::closeEvent(QCloseEvent* ereignis) {
    // Outside a load the window closes normally. During one, the close is refused and noted, and
    // FormShow's guard replays it when loading ends.
    if (!Loading) {
        TForm::closeEvent(ereignis);
        return;
    }
    ereignis->ignore();
    schliessenVorgemerkt = true;
}

void TArtikelEditForm::ZurueckButtonClick() {
    // Same rule as closeEvent: during a load the close is only noted.
    if (Loading)
        schliessenVorgemerkt = true;
    else
        Close();
}

void TArtikelEditForm::ArtikelListBoxClick() {
    const QListWidgetItem* item = ArtikelListBox->currentItem();
    // A missing item or an item with empty text changes no page.
    if (item && !item->text().isEmpty())
        SeiteZeigen(NavNotebook, item->text());
}

void TArtikelEditForm::FavoritCheckBoxClick() {
    // Changes made while showing an article are not posted back to the server.
    if (Loading)
        return;
    TFeldListe felder;
    felder.Setzen("artikelid", QString::number(ArticleId));
    const bool favorit = FavoritCheckBox->isChecked();
    const QString skript =
        favorit ? "artikel_favoriten_hinzufuegen.php" : "artikel_favoriten_loeschen.php";
    // trimmed drops the trailing space when no number is known: "Der Artikel " becomes "Der
    // Artikel".
    const QString artikel = ("Der Artikel " + ArtikelnummerEdit->text()).trimmed();
    try {
        Vorgang(
            favorit ? artikel + " konnte nicht zu den Favoriten hinzugefügt werden; das "
                                "Häkchen ist wieder entfernt."
                    : artikel + " konnte nicht aus den Favoriten entfernt werden; das "
                                "Häkchen ist wieder gesetzt.",
            [&] { DatenModul3->PostForm(DatenModul->Webroot + ArtikelSkripte + skript, felder); });
    } catch (const EUebertragungsFehler&) {
        // The box does not claim a change that did not reach the server.
        const QSignalBlocker sperre(FavoritCheckBox);
        // Signals are blocked so the reversal posts no opposite request. Only EUebertragungsFehler
        // reverts the box, and the rethrow still hands the failure to the caller.
        FavoritCheckBox->setChecked(!favorit);
        throw;
    }
}

// ---------------------------------------------------------------------------------------
// Pictures and attachments

TArtikelEditForm::TDateiArt TArtikelEditForm::Anlagen() {
    // Attachments: name in column 3, server folder "/anlagen/artikel/", local sub-folder
    // "Artikel", no preview column.
    return {AnlagenStringGrid,
            &AttachmentRow,
            3,
            "artikel_anlagen_anzeigen.php",
            "/anlagen/artikel/",
            "Artikel",
            &XMLDocumentAnlagen,
            false,
            "Die Anlagen",
            "Die Anlage"};
}

TArtikelEditForm::TDateiArt TArtikelEditForm::Bilder() {
    // Pictures: name in column 4, the same server folder as the product picture, local sub-folder
    // "Produktbilder", preview in column 2.
    return {BilderStringGrid,
            &PictureRow,
            4,
            "artikel_bilder_anzeigen.php",
            BildOrdner,
            "Produktbilder",
            &XMLDocumentBilder,
            true,
            "Die Produktbilder",
            "Das Produktbild"};
}

void TArtikelEditForm::NavNotebookPageChanged() {
    // The list is requested again every time its page becomes current; the master data page loads
    // nothing.
    const QString seite = seitenName(NavNotebook);
    if (seite == u"Anlagen")
        ListeLaden(Anlagen());
    else if (seite == u"Produktbilder")
        ListeLaden(Bilder());
}

void TArtikelEditForm::ListeLaden(const TDateiArt& art) {
    // The grid is reset to the header plus one blank row before the request, so a failed or empty
    // answer leaves a list with no valid row.
    art.Grid->SetRowCount(2);
    for (int spalte = 0; spalte < art.Grid->ColCount(); ++spalte)
        art.Grid->SetCells(spalte, 1, QString());
    TFeldListe felder;
    felder.Setzen("id", QString::number(ArticleId));
    felder.Setzen("benutzer", DatenModul->Benutzer);
    art.Dokument->LoadFromText(Vorgang(
        art.Liste + " " + vonArtikel(ArtikelnummerEdit->text()) +
            " konnten nicht geladen werden; die Liste bleibt leer.",
        [&] {
            return DatenModul3->PostForm(DatenModul->Webroot + ArtikelSkripte + art.Skript, felder);
        }));
    const TXmlKnoten wurzel = art.Dokument->DocumentElement();
    // Only the records the answer really holds become rows.
    const int n =
        qMin(StrToIntDef(wurzel.Child(0).ChildText("Datensaetze"), 0), wurzel.ChildCount() - 1);
    if (n <= 0)
        return;
    art.Grid->SetRowCount(n + 1);
    for (int i = 1; i <= n; ++i)
        ListenZeileSchreiben(art, i, wurzel.Child(i));
}

void TArtikelEditForm::ListenZeileSchreiben(const TDateiArt& art, int zeile,
                                            const TXmlKnoten& datensatz) {
    TStringGrid* grid = art.Grid;
    grid->SetCells(0, zeile, datensatz.ChildText("ID"));
    grid->SetCells(1, zeile, datensatz.ChildText("ErstellungDatum"));
    int spalte = 2;
    if (art.MitVorschau) {
        const QString vorschau = datensatz.ChildText("Vorschau");
        grid->SetCells(spalte++, zeile, vorschau);
        // A row whose "Vorschau" is "1" is 200 px high to hold the thumbnail; any other value
        // keeps 16 px.
        grid->SetRowHeights(zeile, vorschau == u"1" ? VorschauHoehe : ZeilenHoehe);
    }
    grid->SetCells(spalte++, zeile, datensatz.ChildText("Titel"));
    grid->SetCells(spalte, zeile, datensatz.ChildText("OriginalDateiname"));
}

void TArtikelEditForm::AnlagenStringGridSelectCell(int, int row, bool& canSelect) {
    // The selection is always allowed; only the row is kept, for the buttons and double-click.
    AttachmentRow = row;
    canSelect = true;
}

void TArtikelEditForm::BilderStringGridSelectCell(int, int row, bool& canSelect) {
    PictureRow = row;
    canSelect = true;
}

void TArtikelEditForm::AnlagenAusfuehrenButtonClick() {
    DateiOeffnen(Anlagen());
}

void TArtikelEditForm::AnlagenStringGridDblClick() {
    AnlagenAusfuehrenButtonClick();
}

void TArtikelEditForm::BilderAusfuehrenButtonClick() {
    DateiOeffnen(Bilder());
}

void TArtikelEditForm::BilderStringGridDblClick() {
    BilderAusfuehrenButtonClick();
}

void TArtikelEditForm::AnlagenHerunterladenButtonClick() {
    DateiSpeichern(Anlagen());
}

void TArtikelEditForm::BilderHerunterladenButtonClick() {
    DateiSpeichern(Bilder());
}

bool TArtikelEditForm::ZeileGueltig(const TDateiArt& art, int zeile) const {
    // Row 0 is the header. The blank row left by ListeLaden fails, because its ID and name are
    // empty.
    return zeile > 0 && !art.Grid->Cells(0, zeile).isEmpty() &&
           !art.Grid->Cells(art.NameSpalte, zeile).isEmpty();
}

// "Die Anlage "Montage.pdf" von RP200", a file of the row as the messages name it.
QString TArtikelEditForm::DateiName(const TDateiArt& art, int zeile) const {
    return art.Datei + " \"" + art.Grid->Cells(art.NameSpalte, zeile) + "\" " +
           vonArtikel(ArtikelnummerEdit->text());
}

QString TArtikelEditForm::ServerAdresse(const TDateiArt& art, int zeile) const {
    // The ID is passed through StrToInt and back, so "007" becomes "7". The address is Webroot +
    // folder + "7_" + name, URL-encoded as a whole.
    const QString id = QString::number(StrToInt(art.Grid->Cells(0, zeile)));
    return AdresseKodieren(DatenModul->Webroot + art.ServerOrdner + id + "_" +
                           art.Grid->Cells(art.NameSpalte, zeile));
}

// Downloads the file into its sub-folder of "Anlagen" and hands it to the desktop. The local
// name is the last component of the server's name, so the file stays inside the sub-folder.
void TArtikelEditForm::DateiOeffnen(const TDateiArt& art) {
    // The row is read at click time through the pointer kept in TDateiArt.
    const int zeile = *art.Zeile;
    if (!ZeileGueltig(art, zeile))
        return;
    Cursor::AnwendungStartet();
    // The guard restores the normal cursor on every exit, also when the download or a path check
    // throws.
    const auto zurueck = qScopeGuard([] { Cursor::Standard(); });
    const QString adresse = ServerAdresse(art, zeile);
    const QString anlagen = DatenModul->ProgrammPfad + "Anlagen";
    const QString ordner = anlagen + "/" + art.Unterordner;
    // The path is built before any folder is created, so a refused name throws before anything is
    // written to disk.
    const QString pfad = lokalerPfad(ordner, art.Grid->Cells(art.NameSpalte, zeile));
    // The parent "Anlagen" is created first, then the kind's sub-folder inside it.
    Dateien::OrdnerAnlegen(anlagen);
    Dateien::OrdnerAnlegen(ordner);
    Vorgang(DateiName(art, zeile) + " konnte nicht geladen werden und wird nicht geöffnet.",
            [&] { Herunterladen::Datei(DatenModul3->IdHTTP, adresse, pfad); });
    // Reached only when Vorgang returns, so the desktop opens only a file whose download finished.
    Shell::Oeffnen(pfad);
}

void TArtikelEditForm::DateiSpeichern(const TDateiArt& art) {
    const int zeile = *art.Zeile;
    if (!ZeileGueltig(art, zeile))
        return;
    // The proposal is only the file's own name; where it goes is the user's choice.
    const QString ziel = Dialoge::DateiSpeichern(
        QString(), letzterTeil(art.Grid->Cells(art.NameSpalte, zeile)), QString());
    // An empty target means the dialog was cancelled, and nothing is downloaded.
    if (ziel.isEmpty())
        return;
    const QString adresse = ServerAdresse(art, zeile);
    Vorgang(DateiName(art, zeile) +
                " konnte nicht heruntergeladen werden und wurde nicht unter \"" + ziel +
                "\" gespeichert.",
            [&] { Herunterladen::Datei(DatenModul3->IdHTTP, adresse, ziel); });
}

// Painting only asks for a preview; the cache fetches it from the event loop afterwards.
void TArtikelEditForm::BilderStringGridDrawCell(QPainter& maler, int col, int row,
                                                const QRect& rechteck) {
    // Only the preview column of data rows whose flag cell is "1" gets a picture. Other cells draw
    // only as the grid draws them, with column 2's text cleared by OnGetDisplText.
    if (col != 2 || row < 1 || BilderStringGrid->Cells(2, row) != u"1")
        return;
    const QImage bild = ThumbnailCache.Bild(row);
    if (bild.isNull())
        ThumbnailCache.Anfordern(row);
    else
        maler.drawImage(rechteck, bild);
}

QImage TArtikelEditForm::VorschauLaden(int zeile) {
    // The cache fetches later, so the window may be closed or the list reloaded in between. Then
    // no request is made and an empty image comes back.
    if (!isVisible() || BilderStringGrid->Cells(2, zeile) != u"1")
        return QImage();
    // ID 12 with name "Tisch.jpg" gives Webroot + "/anlagen/produktbilder/12_Tisch.jpg_thumb.jpg".
    const QString adresse = DatenModul->Webroot + BildOrdner +
                            QString::number(StrToInt(BilderStringGrid->Cells(0, zeile))) + "_" +
                            BilderStringGrid->Cells(4, zeile) + "_thumb.jpg";
    return JpegLesen(DatenModul3->IdHTTPOpen.Get(adresse).Body, adresse);
}

// ---------------------------------------------------------------------------------------
// Price calculation

void TArtikelEditForm::Button5Click() {
    TArtikelEditFormEigenschaften* dialog = ArtikelEditFormEigenschaften;
    // The properties dialog is shared, so rows from the previous article are removed first.
    dialog->ClearPropertyRows();
    QList<int> optionen;
    // The options dialog appears only when row 1 of the hidden grid names a property; otherwise
    // optionen stays empty and the price is requested for the base fields alone. The dialog's
    // result is not checked: a price is requested after it closes in any way.
    if (!Trimmen(ArtikelEigenschaftenStringGrid->Cells(1, 1)).isEmpty()) {
        optionen =
            dialog->DefinitionenHinzufuegen(*ArtikelEigenschaftenStringGrid, 1, LetzteDefinition);
        dialog->ShowModal();
    }
    PreisAnfragen(optionen);
}

void TArtikelEditForm::PreisAnfragen(const QList<int>& optionen) {
    TFeldListe felder;
    felder.Setzen("id", QString::number(ArticleId));
    // Quantity and sizes are posted as typed; disabled size fields still send their text.
    felder.Setzen("anzahl", AnzahlEdit->text());
    felder.Setzen("massx", BreiteEdit->text());
    felder.Setzen("massy", HoeheEdit->text());
    const auto werte =
        ArtikelEditFormEigenschaften->GewaehlteWerte(*ArtikelEigenschaftenStringGrid, optionen);
    for (const TEigenschaftsWert& wert : werte) {
        // Option values are added after the base fields, and any named id, anzahl, massx or massy
        // is skipped.
        if (!istGrundfeld(wert.Name))
            felder.Setzen(wert.Name, wert.Wert);
    }
    // Prices of an earlier calculation must not stand beside a failed one.
    PreisAusgabenLeeren();
    PreisAnzeigen(Vorgang("Der Preis " + vonArtikel(ArtikelnummerEdit->text()) +
                              " konnte nicht berechnet werden; die Preisfelder bleiben leer.",
                          [&] {
                              return DatenModul3->PostForm(DatenModul->Webroot + ArtikelSkripte +
                                                               "artikel_preisberechnen.php",
                                                           felder);
                          }));
}

void TArtikelEditForm::PreisAnzeigen(const QString& antwort) {
    // TempXMLDocument belongs to DatenModul and is reused here for each answer.
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(antwort);
    // The memo first shows the raw answer as property lines. When CheckAnswer returns true, those
    // lines stay and the price fields stay empty.
    ErgebnisMemo->setPlainText(EigenschaftsZeilen(dokument.XML()).join(u'\n'));
    if (DatenModul->CheckAnswer(antwort))
        return;
    dokument.SetActive(true);
    // The first child of the root holds the result: its decoded description replaces the memo, and
    // the three prices go to their fields.
    const TXmlKnoten ergebnis = dokument.DocumentElement().Child(0);
    ErgebnisMemo->setPlainText(
        MemoText(DatenModul->DecodeEntities(ergebnis.ChildText("Beschreibung"))));
    PreisVKStueckEdit->setText(ergebnis.ChildText("PreisVKStueck"));
    PreisVKNettoEdit->setText(ergebnis.ChildText("PreisVKNetto"));
    PreisVKEinheitEdit->setText(ergebnis.ChildText("PreisVKEinheit"));
}

// A price stands only beside the quantity and sizes it was calculated for.
void TArtikelEditForm::KalkulationEditChange() {
    PreisAusgabenLeeren();
}

void TArtikelEditForm::PreisAusgabenLeeren() {
    PreisVKEinheitEdit->clear();
    PreisVKStueckEdit->clear();
    PreisVKNettoEdit->clear();
}
