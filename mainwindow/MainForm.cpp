/*
 * The program's main window, built entirely in code: seven tabs for news, catalogue and brochure
 * previews, a paged project list, settings and help. After the first programmatic show,
 * LoginTimerTimer runs the start-up: login, settings, data index, news and previews, and a data
 * update may follow through UpdateTimer1. The data index (datenindex) maps manufacturer slots to
 * keys, titles and items, and CacheDatei turns a key and item number into the local file names
 * that preview download, decoding and PDF opening share. The project list asks the server only for
 * the rows in view, tracked by LoadedFirstRow and projekteImBlick. Connected signals run their
 * handlers through Schutz, and server steps run through Vorgang together with the message for
 * their failure.
 */
#include "mainwindow/MainForm.h"

#include "articles/ArtikelForm.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/LoginForm.h"
#include "frame/Zahlen.h"
#include "mainwindow/Hilfetext.h"
#include "mainwindow/JpegBild.h"
#include "mainwindow/ProjekteErstellenForm.h"
#include "platform/Cp1252.h"
#include "platform/Dateien.h"
#include "platform/FeldListe.h"
#include "platform/Herunterladen.h"
#include "platform/IniDatei.h"
#include "platform/UrlKodierung.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Blaettern.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/DrawGrid.h"
#include "platform/gui/Farben.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/Shell.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Zeitgeber.h"
#include "projects/ProjekteEditForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <thread>

// Global pointer to the main window; it is null until it is set.
TMainForm* MainForm = nullptr;

namespace {

// Tab captions in page order. SeitenAnlegen creates exactly these seven pages, and index 3
// ("Artikel") is artikelSeite.
const char* const tabs[] = {"Neuigkeiten", "Kataloge",      "Prospekte", "Artikel",
                            "Projekte",    "Einstellungen", "Hilfe"};
// The position of each text is both the combo index stored as StandardLieferart and the server
// code "0", "1" or "2" that lieferartText translates.
const QStringList lieferarten = {"Paketdienst", "Abholung in Tannwerde",
                                 "Abholung in Eschenbruegge"};
// Headers of project grid columns 4 to 10. Columns 0, 2 and 3 hold the ID and two colour codes,
// and SpaltenbreitenSetzen sets width -1 for columns 0 to 3.
const char* const projektKoepfe[] = {"Dokument", "Datum",  "Kundenanschrift", "Komission",
                                     "Netto",    "Sachb.", "Lieferart"};

// Tab index of "Artikel". Selecting it opens the article window instead and switches back to tab
// 0.
constexpr int artikelSeite = 3;
// Grid column of BetragNetto, the only column that ProjekteStringGridDrawCell aligns to the right.
constexpr int spalteNetto = 8;

// A project list answer with fewer records than its window and total promise.
class EProjektlistenFehler : public EFehler {
public:
    using EFehler::EFehler;
};

// Creates a plain text field with a 16-pixel font and puts it in a margin-free layout that covers
// the whole page. Because the layout is installed on the page itself, a page can hold only one
// such field.
QPlainTextEdit* memo(QWidget* seite, const QString& name) {
    auto* feld = new QPlainTextEdit(seite);
    feld->setObjectName(name);
    QFont schrift = feld->font();
    schrift.setPixelSize(16);
    feld->setFont(schrift);
    feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(seite);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(feld);
    return feld;
}

// The label is first sized to its text, so only its top-left corner has to be given.
QLabel* beschriftung(QWidget* seite, const QString& text, int x, int y) {
    auto* label = new QLabel(text, seite);
    label->adjustSize();
    label->move(x, y);
    return label;
}

TButton* knopf(QWidget* seite, const QString& text, const QString& name, const QRect& ort) {
    auto* button = new TButton(text, seite);
    button->setObjectName(name);
    button->setGeometry(ort);
    return button;
}

QComboBox* auswahl(QWidget* seite, const QString& name, const QRect& ort) {
    auto* combo = new QComboBox(seite);
    combo->setObjectName(name);
    combo->setGeometry(ort);
    return combo;
}

// The user's settings file, owned by DatenModul. It must not be called before the data module
// exists, which is why FormCreate avoids it.
TIniDatei& einstellungen() {
    return *DatenModul->Ini;
}

// Returns the data index held by DatenModul->SoftwareIni. It is null until DatenindexHolen has
// loaded one, which is why EintragOeffnen checks it.
const TIniDatei* datenindex() {
    return DatenModul->SoftwareIni.get();
}

// Whether the manufacturer of this name is wanted; a name that the settings file cannot
// hold as a key is never written there and so counts as wanted.
bool gewuenscht(const QString& name) {
    if (!Datenindex::NameAlsSchluesselMoeglich(name))
        return true;
    return einstellungen().ReadBool("Buecher", name, true);
}

// The manufacturer as the combo boxes show it: its title, else its name.
QString herstellerTitel(const QString& schluessel) {
    // Searches the slots for the one holding this key and takes its title. If no slot matches, or
    // the matching slot has an empty title, the result falls back to the name derived from the key
    // itself.
    for (int n = 1; n <= Datenindex::HerstellerBis; ++n) {
        if (Datenindex::Herstellerschluessel(datenindex(), n) != schluessel)
            continue;
        const QString titel = Datenindex::Herstellertitel(datenindex(), n);
        if (!titel.isEmpty())
            return titel;
        break;
    }
    return Datenindex::Herstellername(schluessel);
}

QString artName(TKatalogArt art) {
    return art == TKatalogArt::Katalog ? QStringLiteral("Katalog") : QStringLiteral("Prospekt");
}

// "Katalog 3 von Hersteller", an item of the library as the messages name it.
QString eintragName(TKatalogArt art, const QString& schluessel, int i) {
    return QStringLiteral("%1 %2 von %3").arg(artName(art)).arg(i).arg(herstellerTitel(schluessel));
}

// The first sentences of a data update that a failed download stopped: what failed, what
// stays. The button stays disabled until the next start.
QString updateAbgebrochen(const QString& was, const QString& stand) {
    // "was" comes without a final full stop and "stand" is a whole sentence. For example, ("X
    // failed", "Nothing changed.") gives "…abgebrochen: X failed. Nothing changed. Eine neue…".
    return QStringLiteral("Die Daten-Aktualisierung wurde abgebrochen: %1. %2 Eine neue "
                          "Aktualisierung ist erst nach einem Neustart möglich.")
        .arg(was, stand);
}

// Starts in lower case because it always follows a comma inside a "stand" sentence.
const QString alteVersion = QStringLiteral("die gespeicherte Datenversion bleibt die alte.");

// For example, code "1" gives "Abholung in Tannwerde". Any other code, including an empty one,
// gives an empty string, and ProjektZeileSchreiben then skips column 10.
QString lieferartText(const QString& code) {
    const qsizetype i = QStringList{"0", "1", "2"}.indexOf(code);
    return i < 0 ? QString() : lieferarten[i];
}

// Sleeps the calling thread. Because it is called from a click handler, the window processes no
// events during the pause.
void warten(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Restores the default cursor when a download ends, also after an error.
struct TWarteCursor {
    TWarteCursor() { Cursor::AnwendungStartet(); }
    ~TWarteCursor() { Cursor::Standard(); }
    TWarteCursor(const TWarteCursor&) = delete;
    TWarteCursor& operator=(const TWarteCursor&) = delete;
};

} // namespace

// The order matters. The widgets must exist before FormResize lays them out, and FormCreate must
// run first so that LoadedFirstRow is -1 and this first resize does not try to load projects.
TMainForm::TMainForm(QWidget* owner)
    : QWidget(owner) {
    setWindowTitle("Kavrium - Tablino - V1.02");
    resize(1042, 694);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);

    SeitenAnlegen();
    // Created after the pages. FormResize places it along the bottom edge, below the tab control.
    DownloadProgressBar = new QProgressBar(this);
    DownloadProgressBar->setObjectName("DownloadProgressBar");
    DownloadProgressBar->setTextVisible(false);
    DownloadProgressBar->setValue(0);
    DownloadProgressBar->setFixedHeight(17);
    ZeitgeberAnlegen();

    // FormCreate is called from here, while FormShow waits for the first programmatic showEvent.
    Schutz([this] { FormCreate(); });
    Schutz([this] { FormResize(); });
}

TMainForm::~TMainForm() = default;

// Page 3 ("Artikel") stays empty, because PageControl1Change opens the article window whenever
// that page is selected.
void TMainForm::SeitenAnlegen() {
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(true);
    QWidget* seiten[7];
    for (int i = 0; i < 7; ++i) {
        seiten[i] = new QWidget(PageControl1);
        PageControl1->addTab(seiten[i], tabs[i]);
    }
    NeuigkeitenMemo = memo(seiten[0], "NeuigkeitenMemo");
    NeuigkeitenMemo->setReadOnly(true);
    KatalogSeiteAnlegen(seiten[1], Label9, HerstellerComboBox2, KatalogDrawGrid,
                        TKatalogArt::Katalog);
    KatalogSeiteAnlegen(seiten[2], Label5, HerstellerComboBox, ProspektDrawGrid,
                        TKatalogArt::Prospekt);
    // Keeps the project page so that other code can refer to it.
    TabSheet5 = seiten[4];
    ProjekteSeiteAnlegen(seiten[4]);
    EinstellungenSeiteAnlegen(seiten[5]);
    HilfeMemo = memo(seiten[6], "HilfeMemo");
    HilfeMemo->setPlainText(Hilfetext());

    // currentChanged also fires for the switch back to tab 0 that PageControl1Change itself makes.
    // That second call returns at once.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Schutz([this] { PageControl1Change(); }); });
}

// Both pages share one layout, and only the handlers differ. The created widgets are written into
// the caller's member pointers through the reference parameters.
void TMainForm::KatalogSeiteAnlegen(QWidget* seite, QLabel*& label, QComboBox*& combo,
                                    TDrawGrid*& grid, TKatalogArt art) {
    const bool katalog = art == TKatalogArt::Katalog;
    label = beschriftung(seite, "Hersteller :", 8, 8);
    combo = auswahl(seite, katalog ? "HerstellerComboBox2" : "HerstellerComboBox",
                    QRect(63, 4, 300, 21));
    grid = new TDrawGrid(seite);
    grid->setObjectName(katalog ? "KatalogDrawGrid" : "ProspektDrawGrid");
    grid->move(0, 27);
    // Five columns make item number i equal to row*5 + col + 1. For example, row 2, column 1 shows
    // item 12. The draw, select and open handlers and BilderLaden all rely on this.
    grid->SetColCount(5);
    grid->SetRowCount(10);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetDefaultColWidth(128);
    if (katalog) {
        connect(combo, &QComboBox::activated, this,
                [this] { Schutz([this] { HerstellerComboBox2Change(); }); });
        grid->OnSelectCell = [this](int c, int r, bool& s) { KatalogDrawGridSelectCell(c, r, s); };
        grid->OnDrawCell = [this](QPainter& m, int c, int r, const QRect& rechteck) {
            KatalogDrawGridDrawCell(m, c, r, rechteck);
        };
        grid->OnDblClick = [this] { KatalogDrawGridDblClick(); };
    } else {
        connect(combo, &QComboBox::activated, this,
                [this] { Schutz([this] { HerstellerComboBoxChange(); }); });
        grid->OnSelectCell = [this](int c, int r, bool& s) { ProspektDrawGridSelectCell(c, r, s); };
        grid->OnDrawCell = [this](QPainter& m, int c, int r, const QRect& rechteck) {
            ProspektDrawGridDrawCell(m, c, r, rechteck);
        };
        grid->OnDblClick = [this] { ProspektDrawGridDblClick(); };
    }
}

void TMainForm::ProjekteSeiteAnlegen(QWidget* seite) {
    ProjekteGroupBox = new QGroupBox(seite);
    ProjekteGroupBox->setObjectName("ProjekteGroupBox");
    ProjekteGroupBox->setGeometry(4, 2, 1000, 46);
    ProjekteErstellenBitBtn =
        knopf(ProjekteGroupBox, "Erstellen", "ProjekteErstellenBitBtn", QRect(8, 12, 110, 26));
    ProjekteLoeschenBitBtn =
        knopf(ProjekteGroupBox, "Löschen", "ProjekteLoeschenBitBtn", QRect(124, 12, 110, 26));
    ResetBitBtn = knopf(ProjekteGroupBox, "Reset", "ResetBitBtn", QRect(240, 12, 110, 26));
    connect(ProjekteErstellenBitBtn, &QPushButton::clicked, this,
            [this] { Schutz([this] { ProjekteErstellenBitBtnClick(); }); });
    connect(ProjekteLoeschenBitBtn, &QPushButton::clicked, this,
            [this] { Schutz([this] { ProjekteLoeschenBitBtnClick(); }); });
    connect(ResetBitBtn, &QPushButton::clicked, this,
            [this] { Schutz([this] { ResetBitBtnClick(); }); });

    auto* grid = ProjekteStringGrid = new TStringGrid(seite);
    grid->setObjectName("ProjekteStringGrid");
    grid->move(4, 52);
    grid->SetColCount(11);
    grid->SetDefaultColWidth(128);
    grid->SetDefaultRowHeight(16);
    grid->SetFixedCols(0);
    // A provisional row count. ProjekteLaden replaces it with the server's total plus one header
    // row.
    grid->SetRowCount(1000);
    grid->SetFixedRows(1);
    grid->SetRowSelect(true);
    grid->SetRangeSelect(true);
    grid->OnDblClick = [this] { ProjekteStringGridDblClick(); };
    grid->OnDrawCell = [this](QPainter& m, int c, int r, const QRect& rechteck, TZellZustand z) {
        ProjekteStringGridDrawCell(m, c, r, rechteck, z);
    };
    grid->OnSelectCell = [this](int c, int r, bool& s) { ProjekteStringGridSelectCell(c, r, s); };
    // Created before OnTopLeftChanged is attached, because that handler calls it. It is given
    // ProjekteLaden(true) as the load it runs.
    projekteBlaettern = new TBlaettern(this, [this] { ProjekteLaden(true); });
    grid->OnTopLeftChanged = [this] { ProjekteStringGridTopLeftChanged(); };
}

// Both fields get this window as event filter, so that eventFilter can treat a focus loss as their
// exit.
void TMainForm::EinstellungenSeiteAnlegen(QWidget* seite) {
    Label1 = beschriftung(seite, "Sachb. :", 5, 8);
    SachbearbeiterEdit = new QLineEdit(seite);
    SachbearbeiterEdit->setObjectName("SachbearbeiterEdit");
    SachbearbeiterEdit->setGeometry(5, 24, 300, 21);
    SachbearbeiterEdit->installEventFilter(this);

    Label6 = beschriftung(seite, "Standard-Lieferart", 5, 52);
    LieferartComboBox = auswahl(seite, "LieferartComboBox", QRect(5, 68, 300, 21));
    LieferartComboBox->addItems(lieferarten);
    connect(LieferartComboBox, &QComboBox::activated, this,
            [this] { Schutz([this] { LieferartComboBoxChange(); }); });

    BuchCheckListBox = new QListWidget(seite);
    BuchCheckListBox->setObjectName("BuchCheckListBox");
    BuchCheckListBox->setGeometry(5, 98, 1000, 300);
    BuchCheckListBox->installEventFilter(this);
    // itemChanged fires on every change of an item, including programmatic ticks, which is why
    // HerstellerListeFuellen blocks the signals while filling.
    connect(BuchCheckListBox, &QListWidget::itemChanged, this,
            [this] { Schutz([this] { BuchCheckListBoxClickCheck(); }); });

    UpdateButton = knopf(seite, "Daten Update", "UpdateButton", QRect(5, 406, 1000, 26));
    DeleteCacheButton =
        knopf(seite, "Cache Verzeichnis leeren", "DeleteCacheButton", QRect(5, 438, 1000, 26));
    ProjekteFreigebenButton = knopf(seite, "Projekte \"Bearbeiter\" freigeben",
                                    "ProjekteFreigebenButton", QRect(5, 470, 1000, 26));
    connect(UpdateButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { UpdateButtonClick(); }); });
    connect(DeleteCacheButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { DeleteCacheButtonClick(); }); });
    connect(ProjekteFreigebenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { ProjekteFreigebenButtonClick(); }); });
}

// Each timer handler first disables its own timer, so every callback runs once per enabling.
// FormShow enables LoginTimer, LoginTimerTimer enables the other two.
void TMainForm::ZeitgeberAnlegen() {
    LoginTimer = new TTimer(this, 100, [this] { LoginTimerTimer(); });
    UpdateTimerProjekte = new TTimer(this, 2, [this] { UpdateTimerProjekteTimer(); });
    UpdateTimer1 = new TTimer(this, 1000, [this] { UpdateTimer1Timer(); });
}

void TMainForm::FormCreate() {
    // Runs before either data module exists: touches neither. A line break can never be
    // part of a maker key, so the first change of manufacturer always loads.
    AktuellerHersteller = QStringLiteral("\n");
    // The sort sent to the server as order1 and order2. ResetBitBtnClick restores exactly these
    // values.
    Order1 = "Datum DESC";
    Order2 = ",ID DESC";
    PageFirstRow = 0;
    PageLastRow = 0;
    // -1 means that no project window has been loaded yet. FormResize reloads only when this is at
    // least 0.
    LoadedFirstRow = -1;
    SelectedProjectRow = 0;
}

void TMainForm::FormShow() {
    LoginTimer->SetEnabled(true);
}

// Saves the widths of columns 4 to 9 as Spalte1 to Spalte6, the same mapping that
// SpaltenbreitenSetzen reads back. Nothing is saved when the data module or its design file does
// not exist.
void TMainForm::FormClose() {
    if (!DatenModul || !DatenModul->DesignIni)
        return;
    for (int spalte = 4; spalte <= 9; ++spalte)
        DatenModul->DesignIni->WriteInteger("Projekte", "Spalte" + QString::number(spalte - 3),
                                            ProjekteStringGrid->ColWidths(spalte));
}

void TMainForm::FormResize() {
    const int w = width();
    const int h = height();
    PageControl1->setGeometry(PageControl1->x(), PageControl1->y(), w, h - 50);
    const int p = PageControl1->contentsRect().width();
    const int seitenHoehe = PageControl1->contentsRect().height();
    DownloadProgressBar->setGeometry(5, h - 40, w - 10, DownloadProgressBar->height());
    for (TDrawGrid* grid : {KatalogDrawGrid, ProspektDrawGrid}) {
        grid->setGeometry(0, grid->y(), p - 10, seitenHoehe - 60);
        // Cells are p/5.2 wide and 1.5 times as high. For p = 1040 that gives 200 by 300, so five
        // columns take 1000 of the grid's 1030 pixels.
        const double zelle = p / 5.2;
        grid->SetDefaultColWidth(static_cast<int>(zelle));
        grid->SetDefaultRowHeight(static_cast<int>(zelle * 1.5));
    }
    // The project list takes the client area of its tab page, shown or not.
    const QSize seite = PageControl1->Seitenflaeche().size();
    auto* gruppe = ProjekteGroupBox;
    // The group box keeps the same margin on the right as its x offset on the left.
    gruppe->resize(seite.width() - 2 * gruppe->x(), gruppe->height());
    auto* liste = ProjekteStringGrid;
    // max(1, …) keeps both sizes positive when the window is made very small.
    liste->resize(std::max(1, seite.width() - 2 * liste->x()),
                  std::max(1, seite.height() - liste->y()));
    for (QComboBox* combo : {HerstellerComboBox, HerstellerComboBox2})
        combo->resize(p - combo->x() - 20, combo->height());
    for (QWidget* feld : std::initializer_list<QWidget*>{
             BuchCheckListBox, UpdateButton, DeleteCacheButton, ProjekteFreigebenButton})
        feld->resize(p - 10, feld->height());
    // More or fewer rows in view: the list loads the rows it now shows.
    if (LoadedFirstRow >= 0 && liste->ZeilenImBlick() + 1 != projekteImBlick)
        ProjekteLaden(true);
}

// The start-up sequence after the window was first shown.
void TMainForm::LoginTimerTimer() {
    PageControl1->setCurrentIndex(0);
    // Disabled before the modal login so that this sequence runs only once.
    LoginTimer->SetEnabled(false);
    LoginForm->ShowModal();
    // Without a successful login the window closes, and closeEvent then ends the application.
    if (!LoginOK) {
        close();
        return;
    }
    const TIniDatei& ini = einstellungen();
    // Falls back to the login user name "Benutzer", and then to an empty string.
    SachbearbeiterEdit->setText(ini.ReadString("Einstellungen", "Sachbearbeiter",
                                               ini.ReadString("Einstellungen", "Benutzer", "")));
    LieferartComboBox->setCurrentIndex(ini.ReadInteger("Einstellungen", "StandardLieferart", 0));
    // The next paint of the project grid schedules the first load of the list (see
    // ProjekteStringGridDrawCell).
    ErstesZeichnen = true;
    UpdateTimerProjekte->SetEnabled(true);
    // Runs only after the login, because the column widths come from the data module's design
    // file.
    SpaltenbreitenSetzen();
    DatenModul3->IdHTTP.SetProxy(ini.ReadString("Einstellungen", "ProxyServer", ""),
                                 ini.ReadInteger("Einstellungen", "ProxyPort", 0));

    // Without a cached data index there is nothing to show, so only the update is started.
    bool updateNoetig = true;
    if (QFileInfo(DatenindexDatei()).isFile()) {
        Vorgang("Der Datenindex konnte nicht vom Server geladen werden; Herstellerliste, "
                "Neuigkeiten und Vorschaubilder bleiben leer.",
                [this] { DatenindexHolen(); });
        HerstellerListeFuellen();
        // The stored version is written only by a complete update. For example, stored 0 against
        // index version 5 starts an update, and equal versions do not.
        updateNoetig =
            ini.ReadInteger("Einstellungen", "Version", 0) < Datenindex::Version(datenindex());
        // The combo boxes are filled only when no update is due. Otherwise the update fills them
        // after it has fetched the new previews.
        if (!updateNoetig) {
            KatalogDrawGrid->SetRowCount(
                std::max(0, ini.ReadInteger("Einstellungen", "KatalogReihen", 10)));
            ProspektDrawGrid->SetRowCount(
                std::max(0, ini.ReadInteger("Einstellungen", "ProspektReihen", 10)));
            HerstellerComboBoxenFuellen();
        }
        Vorgang("Die Neuigkeiten konnten nicht vom Server geladen werden; die Vorschaubilder der "
                "Kataloge und Prospekte wurden noch nicht geladen.",
                [this] { NeuigkeitenLaden(); });
        // Any value other than the current key makes the change handler decode the previews again.
        // With combos not yet filled, currentText is empty, so p stays 0 and slot 1's key is
        // loaded.
        AktuellerHersteller = "_";
        HerstellerComboBoxChange();
    }
    if (updateNoetig)
        UpdateTimer1->SetEnabled(true);
}

void TMainForm::SpaltenbreitenSetzen() {
    for (int spalte = 0; spalte <= 3; ++spalte)
        ProjekteStringGrid->SetColWidths(spalte, -1);
    // Default widths of columns 4 to 9 (Dokument, Datum, Kundenanschrift, Komission, Netto,
    // Sachb.) when the design file has no value.
    const int vorgaben[] = {80, 200, 200, 200, 50, 128};
    for (int i = 0; i < 6; ++i) {
        const int breite = DatenModul->DesignIni->ReadInteger(
            "Projekte", "Spalte" + QString::number(i + 1), vorgaben[i]);
        ProjekteStringGrid->SetColWidths(i + 4, breite);
    }
}

// Replaces the whole memo with the server's answer text.
void TMainForm::NeuigkeitenLaden() {
    const QString adresse =
        DatenModul->Webroot + "programm/funktionen_xml/neuigkeiten/neuigkeiten_lesen.php";
    NeuigkeitenMemo->setPlainText(DatenModul3->IdHTTP.Get(adresse).Text());
}

void TMainForm::PageControl1Change() {
    if (PageControl1->currentIndex() != artikelSeite)
        return;
    // Switches back before the modal article window opens, so that closing it leaves the news tab
    // shown and re-selecting Artikel triggers again.
    PageControl1->setCurrentIndex(0);
    ArtikelFensterZeigen();
}

void TMainForm::ArtikelFensterZeigen() {
    // Browsing: the pick mode stays as the last picker set it back (0).
    ArtikelForm->setWindowState(Qt::WindowMaximized);
    ArtikelForm->ShowModal();
}

// The local copy of the data index, which the settings file's version is compared against.
QString TMainForm::DatenindexDatei() const {
    return DatenModul->CachePfad + "/software.ini";
}

// ---- Data index and data update -------------------------------------------------------

void TMainForm::DatenindexHolen() {
    const QString text = DatenModul3->GetText(DatenModul->Webroot + "update/tablino.ini");
    // Converted to CP1252 bytes and written as a whole, then read back. SoftwareIni is replaced
    // only after the file was written, and datenindex() fetches the pointer on each call.
    Dateien::AtomarSchreiben(DatenindexDatei(), Cp1252::ZuBytes(text));
    DatenModul->SoftwareIni = std::make_unique<TIniDatei>(DatenindexDatei());
}

void TMainForm::HerstellerListeFuellen() {
    // Ticks set here are no user's choice: the check handler must not run.
    const QSignalBlocker sperre(BuchCheckListBox);
    // Slots with an empty key are skipped. The list is appended to, not cleared first.
    for (int n = 1; n <= Datenindex::HerstellerBis; ++n) {
        const QString schluessel = Datenindex::Herstellerschluessel(datenindex(), n);
        if (schluessel.isEmpty())
            continue;
        const QString name = Datenindex::Herstellername(schluessel);
        auto* eintrag = new QListWidgetItem(name);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(gewuenscht(name) ? Qt::Checked : Qt::Unchecked);
        BuchCheckListBox->addItem(eintrag);
    }
}

void TMainForm::HerstellerComboBoxenFuellen() {
    HerstellerComboBox->clear();
    HerstellerComboBox2->clear();
    // Titles end at the first empty one, and unwanted makers are skipped. So a combo index is not
    // a slot number, which is why HerstellerComboBoxChange finds the slot by comparing titles.
    for (int n = 1; n <= Datenindex::TitelBis; ++n) {
        const QString titel = Datenindex::Herstellertitel(datenindex(), n);
        if (titel.isEmpty())
            break;
        const QString schluessel = Datenindex::Herstellerschluessel(datenindex(), n);
        if (!gewuenscht(Datenindex::Herstellername(schluessel)))
            continue;
        HerstellerComboBox->addItem(titel);
        HerstellerComboBox2->addItem(titel);
    }
    // setCurrentIndex does not emit activated, so no previews are loaded here. Callers run
    // HerstellerComboBoxChange themselves.
    HerstellerComboBox->setCurrentIndex(0);
    HerstellerComboBox2->setCurrentIndex(0);
}

void TMainForm::UpdateTimer1Timer() {
    UpdateTimer1->SetEnabled(false);
    UpdateButtonClick();
}

// Runs every step in a fixed order: data index, previews, combo boxes, two report templates, news,
// then reload of the current maker. The version is stored only if none of them stops the sequence.
void TMainForm::UpdateButtonClick() {
    const QString frage = "Eine  Aktualisierung des Datenbestandes wird benötigt. Möchten Sie "
                          "diesen nun aus dem Internet herunterladen ?";
    if (Dialoge::Meldung(frage, "Update", TKnoepfe::JaNein, TSymbol::Frage) != TAntwort::Ja)
        return;
    // Enabled again only after the last step, so an update stopped on the way leaves the button
    // disabled, as the abort messages state.
    UpdateButton->setEnabled(false);
    Vorgang(updateAbgebrochen("der Datenindex konnte nicht vom Server geladen werden",
                              "Es wurde nichts verändert."),
            [this] { DatenindexHolen(); });
    VorschauenLaden(TKatalogArt::Katalog);
    VorschauenLaden(TKatalogArt::Prospekt);
    HerstellerComboBoxenFuellen();
    // Each template is stored under VorlagenPfad with its server file name.
    for (const QString& name : QStringList{"angebot.fr3", "bestellung.fr3"}) {
        const QString adresse = DatenModul->Webroot + "/update/" + name;
        Vorgang(updateAbgebrochen("die Vorlage \"" + name + "\" konnte nicht geladen werden",
                                  "Die Vorschaubilder sind erneuert, die bisherige Vorlage "
                                  "bleibt, " +
                                      alteVersion),
                [&] {
                    Herunterladen::Datei(DatenModul3->IdHTTP, adresse,
                                         DatenModul->VorlagenPfad + "/" + name);
                });
    }
    Vorgang(updateAbgebrochen("die Neuigkeiten konnten nicht geladen werden",
                              "Vorschaubilder und Vorlagen sind erneuert, " + alteVersion),
            [this] { NeuigkeitenLaden(); });
    // Forces HerstellerComboBoxChange to decode the previews just downloaded, even if the shown
    // maker's key is the same.
    AktuellerHersteller = "_";
    HerstellerComboBoxChange();
    KatalogDrawGrid->Repaint();
    ProspektDrawGrid->Repaint();
    // Only a complete update counts: a failure above leaves the stored version as it was.
    einstellungen().WriteInteger("Einstellungen", "Version", Datenindex::Version(datenindex()));
    Dialoge::Meldung("Das Software wurde erfolgreich aktualisiert !", "Update", TKnoepfe::OK);
    UpdateButton->setEnabled(true);
    PageControl1->setCurrentIndex(0);
}

// Deletes the cached previews and PDF files of every manufacturer's items and downloads
// the previews of the wanted ones again; a manufacturer's list ends at its first item that
// has no preview or that is not wanted.
void TMainForm::VorschauenLaden(TKatalogArt art) {
    for (int n = 1; n <= Datenindex::HerstellerBis; ++n) {
        const QString schluessel = Datenindex::Herstellerschluessel(datenindex(), n);
        // A key that would lead out of the cache folder names no files of ours.
        if (schluessel.isEmpty() || !Datenindex::SichererSchluessel(schluessel))
            continue;
        const bool erwuenscht = gewuenscht(Datenindex::Herstellername(schluessel));
        // For example, a wanted maker whose items 1 to 3 have previews loses the JPEG and PDF
        // files of items 1 to 4 and gets new previews for 1 to 3. For an unwanted maker the loop
        // ends after removing item 1's files.
        for (int i = 1; i <= Datenindex::EintragBis; ++i) {
            const QString bild = CacheDatei(art, schluessel, i, ".jpg");
            QFile::remove(bild);
            QFile::remove(CacheDatei(art, schluessel, i, ".pdf"));
            const TKatalogEintrag eintrag = Datenindex::Eintrag(datenindex(), art, schluessel, i);
            if (eintrag.Bild.isEmpty() || !erwuenscht)
                break;
            const QString adresse = DatenModul->Webroot + eintrag.Bild;
            Vorgang(updateAbgebrochen("das Vorschaubild zu " + eintragName(art, schluessel, i) +
                                          " konnte nicht geladen werden",
                                      "Die Vorschaubilder davor sind erneuert, " + alteVersion),
                    [&] {
                        // The downloaded temporary file is decoded as JPEG, and a failure throws
                        // EBildFehler naming the address, so data that is no picture is reported
                        // as a failed preview.
                        Herunterladen::Datei(
                            DatenModul3->IdHTTPOpen, adresse, bild,
                            [&](const QString& temp) { JpegDateiLesen(temp, adresse); });
                    });
        }
    }
}

// ---- Catalogue and brochure library ---------------------------------------------------

void TMainForm::HerstellerComboBoxChange() {
    // Keeps both combo boxes on the same entry. Their lists are always filled together.
    HerstellerComboBox2->setCurrentIndex(HerstellerComboBox->currentIndex());
    const QString gezeigt = HerstellerComboBox->currentText();
    // The slot is found by title, and a later equal title wins. For example, with titles A, B, C
    // and B shown, p becomes 1 and slot 2's key is used. No match gives slot 1.
    int p = 0;
    for (int n = 1; n <= Datenindex::TitelBis; ++n) {
        const QString titel = Datenindex::Herstellertitel(datenindex(), n);
        if (titel.isEmpty())
            break;
        if (titel == gezeigt)
            p = n - 1;
    }
    einstellungen().WriteInteger("Einstellungen", "HerstellerIndex", p);
    const QString schluessel = Datenindex::Herstellerschluessel(datenindex(), p + 1);
    // The previews are decoded only when the key changed, but both grids are always repainted.
    if (schluessel != AktuellerHersteller) {
        AktuellerHersteller = schluessel;
        BilderLaden(TKatalogArt::Prospekt, schluessel);
        BilderLaden(TKatalogArt::Katalog, schluessel);
    }
    ProspektDrawGrid->Repaint();
    KatalogDrawGrid->Repaint();
}

void TMainForm::HerstellerComboBox2Change() {
    HerstellerComboBox->setCurrentIndex(HerstellerComboBox2->currentIndex());
    HerstellerComboBoxChange();
}

// Empties the table and decodes the cached previews up to the first missing one, whose
// row is the grid's last. When all are there the row count stays.
void TMainForm::BilderLaden(TKatalogArt art, const QString& schluessel) {
    auto& tabelle = Bilder(art);
    for (QImage& bild : tabelle)
        bild = QImage();
    // For example, with previews 1 to 7 cached, k = 8 sets (8+4)/5 = 2 rows, and item 8 sits in
    // row 1. With k = 11 there are 3 rows. An empty path from CacheDatei ends the list too.
    for (int k = 1; k <= Datenindex::EintragBis; ++k) {
        const QString datei = CacheDatei(art, schluessel, k, ".jpg");
        if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
            Grid(art)->SetRowCount((k + 4) / 5);
            return;
        }
        tabelle[k] = JpegDateiLesen(datei);
    }
}

// Both grids write the same selection fields. EintragOeffnen turns them back into an item number
// for the grid that was double-clicked.
void TMainForm::KatalogDrawGridSelectCell(int col, int row, bool&) {
    AuswahlSpalte = col;
    AuswahlZeile = row;
}

void TMainForm::ProspektDrawGridSelectCell(int col, int row, bool&) {
    AuswahlSpalte = col;
    AuswahlZeile = row;
}

void TMainForm::KatalogDrawGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck) {
    // For example, row 1, column 2 shows item 8. Cells outside 1 to EintragBis paint nothing, and
    // missing previews are empty images.
    const int i = row * 5 + col + 1;
    if (i >= 1 && i <= Datenindex::EintragBis)
        TDrawGrid::BildStrecken(maler, rechteck, KatalogBilder[i]);
}

void TMainForm::ProspektDrawGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck) {
    const int i = row * 5 + col + 1;
    if (i >= 1 && i <= Datenindex::EintragBis)
        TDrawGrid::BildStrecken(maler, rechteck, ProspektBilder[i]);
}

void TMainForm::KatalogDrawGridDblClick() {
    EintragOeffnen(TKatalogArt::Katalog);
}

void TMainForm::ProspektDrawGridDblClick() {
    EintragOeffnen(TKatalogArt::Prospekt);
}

// Opens the PDF file of the selected item, downloading it (with a fresh preview) first
// when it is missing or when the server's version differs from the one recorded locally.
void TMainForm::EintragOeffnen(TKatalogArt art) {
    if (!datenindex())
        return;
    // Inverse of the grid layout: row 0, column 4 is item 5.
    const int n = AuswahlZeile * 5 + AuswahlSpalte + 1;
    const QString schluessel = AktuellerHersteller;
    const QString pdf = CacheDatei(art, schluessel, n, ".pdf");
    const QString versionsDatei = CacheDatei(art, schluessel, n, ".ini");
    if (pdf.isEmpty() || versionsDatei.isEmpty())
        return;
    const TKatalogEintrag eintrag = Datenindex::Eintrag(datenindex(), art, schluessel, n);
    // Without a version file the local version counts as 1. An item of version 1 whose PDF exists
    // therefore opens without downloading.
    int lokal = 1;
    if (QFileInfo(versionsDatei).isFile())
        lokal = TIniDatei(versionsDatei).ReadInteger("GENERAL", "VERSION", 1);
    // An item without a download address returns here, so an outdated or missing PDF is then not
    // opened at all.
    if (eintrag.Version != lokal || !QFileInfo(pdf).isFile()) {
        if (eintrag.Url.isEmpty())
            return;
        EintragHerunterladen(art, schluessel, n, eintrag);
    }
    // Checked again because the PDF exists only if it was already present or the download just
    // created it.
    if (QFileInfo(pdf).isFile())
        Shell::Oeffnen(pdf);
}

// Each file is replaced in one step, so a broken download never leaves half a file; the
// version is recorded only after both downloads.
void TMainForm::EintragHerunterladen(TKatalogArt art, const QString& schluessel, int n,
                                     const TKatalogEintrag& eintrag) {
    // Shows the wait cursor for both downloads. Its destructor restores the default cursor, also
    // when Vorgang ends the method by an exception.
    const TWarteCursor cursor;
    const QString name = eintragName(art, schluessel, n);
    Vorgang("Der " + name + " konnte nicht vom Server geladen werden und wird nicht geöffnet.",
            [&] {
                Herunterladen::Datei(DatenModul3->IdHTTP, DatenModul->Webroot + eintrag.Url,
                                     CacheDatei(art, schluessel, n, ".pdf"));
            });
    // Without a preview path the request would fetch the server's start page as picture.
    if (!eintrag.Bild.isEmpty())
        Vorgang("Das Vorschaubild zu " + name + " konnte nicht vom Server geladen werden; der " +
                    artName(art) + " wird nicht geöffnet.",
                [&] {
                    Herunterladen::Datei(DatenModul3->IdHTTP, DatenModul->Webroot + eintrag.Bild,
                                         CacheDatei(art, schluessel, n, ".jpg"));
                });
    // Written last, so a failed download leaves the old version and the next double-click tries
    // again.
    TIniDatei(CacheDatei(art, schluessel, n, ".ini"))
        .WriteInteger("GENERAL", "VERSION", eintrag.Version);
}

// Both arrays are indexed by item number from 1, so index 0 is never used.
std::array<QImage, 300>& TMainForm::Bilder(TKatalogArt art) {
    return art == TKatalogArt::Katalog ? KatalogBilder : ProspektBilder;
}

TDrawGrid* TMainForm::Grid(TKatalogArt art) const {
    return art == TKatalogArt::Katalog ? KatalogDrawGrid : ProspektDrawGrid;
}

QString TMainForm::CacheDatei(TKatalogArt art, const QString& schluessel, int i,
                              const QString& endung) const {
    return Datenindex::CacheDatei(DatenModul->CachePfad, art, schluessel, i, endung);
}

// ---- Project list -----------------------------------------------------------------------

// Loads the window of projects in view: every row of which any part is in view, also the
// row above the top row that shows in part at the end of the list. n counts the header row
// too; the answer's last record is not shown. Changing the row count may move the top row;
// the window then in view is loaded once more, after this load.
void TMainForm::ProjekteLaden(bool force) {
    auto* grid = ProjekteStringGrid;
    // For example, with the first visible row at 41 and 20 rows in view, PageLastRow is 62 and n
    // is 21. The request "limit 40,21" then fills rows 41 to 60.
    PageFirstRow = grid->ErsteZeileImBlick();
    PageLastRow = PageFirstRow + grid->ZeilenImBlick() + 1;
    const int n = PageLastRow - PageFirstRow;
    if (PageFirstRow == 0)
        PageFirstRow = 1;
    // Without force, a window already loaded is not requested again.
    if (PageFirstRow == LoadedFirstRow && !force)
        return;
    projekteBlaettern->Laedt();

    TFeldListe felder;
    felder.Setzen("limit", QString::number(PageFirstRow - 1) + "," + QString::number(n));
    felder.Setzen("order1", Order1);
    felder.Setzen("order2", Order2);
    const QString adresse = AdresseKodieren(
        DatenModul->Webroot + "/programm/funktionen_xml/projekte/projekte_anzeigen.php");
    // XMLDocument is replaced only by an answer that arrived. Child(0) carries the total and the
    // records follow from Child(1).
    DatenModul->XMLDocument.LoadFromText(
        Vorgang("Die Projektliste konnte nicht geladen werden; sie zeigt weiter den bisherigen "
                "Stand.",
                [&] { return DatenModul3->PostForm(adresse, felder); }));
    const TXmlKnoten wurzel = DatenModul->XMLDocument.DocumentElement();
    // DatensaetzeGefiltert is the number of all matching projects, not the number in this answer.
    const int gesamt = StrToInt(wurzel.Child(0).ChildText("DatensaetzeGefiltert"));

    bool verschoben = false;
    {
        // Held while the row count and cells change, and released before the follow-up load at the
        // end.
        const TStringGrid::TopLeftSperre sperre(*grid);
        if (gesamt != 0) {
            // Computed in 64 bits so that a total near the int limit cannot overflow when the
            // header row is added.
            TGitter::ZeilenzahlPruefen(qint64(gesamt) + 1);
            grid->SetRowCount(gesamt + 1);
            grid->SetFixedRows(1);
            for (int i = 0; i < 7; ++i)
                grid->SetCells(4 + i, 0, projektKoepfe[i]);
        } else {
            // An empty result removes the header row too, leaving a grid with no rows.
            grid->SetFixedRows(0);
            grid->SetRowCount(0);
        }
        // max(…, 1) mirrors the correction of PageFirstRow from 0 to 1 above, so an unchanged top
        // row is not counted as a move.
        verschoben = gesamt != 0 && std::max(grid->ErsteZeileImBlick(), 1) != PageFirstRow;
        const int erste = PageFirstRow;
        // Stops at the grid's end. For example, with a total of 45, first row 41 and n 21, the
        // grid has 46 rows and only records 1 to 5 are written, into rows 41 to 45.
        for (int i = 1; i <= n - 1 && erste + i - 1 < grid->RowCount(); ++i) {
            const TXmlKnoten datensatz = wurzel.Child(i);
            // Throwing here leaves LoadedFirstRow and projekteImBlick unchanged, so the same
            // window counts as not loaded.
            if (datensatz.IsNull())
                throw EProjektlistenFehler(
                    QStringLiteral("Die Projektliste enthält weniger Datensätze als "
                                   "angekündigt (Datensatz %1 fehlt).")
                        .arg(i));
            ProjektZeileSchreiben(erste + i - 1, datensatz);
        }
    }
    LoadedFirstRow = PageFirstRow;
    projekteImBlick = n;
    // projekteLaedt allows the follow-up load only one level deep, so a load that moves the top
    // row again does not recurse further.
    if (verschoben && !projekteLaedt) {
        projekteLaedt = true;
        Schutz([this] { ProjekteLaden(true); });
        projekteLaedt = false;
    }
}

// Column 0 keeps the ID for double-click and delete. Columns 2 and 3 hold the font and background
// colour codes, and a value that is not a number becomes "0".
void TMainForm::ProjektZeileSchreiben(int zeile, const TXmlKnoten& datensatz) {
    auto* grid = ProjekteStringGrid;
    const auto einzeilig = [&](const char* name) {
        return DatenModul->DecodeEntitiesOneLine(datensatz.ChildText(name));
    };
    const auto farbe = [&](const char* name) {
        return QString::number(StrToIntDef(datensatz.ChildText(name), 0));
    };
    grid->SetCells(0, zeile, datensatz.ChildText("ID"));
    grid->SetCells(2, zeile, farbe("FarbeSchrift"));
    grid->SetCells(3, zeile, farbe("FarbeHintergrund"));
    grid->SetCells(4, zeile, datensatz.ChildText("Dokumentenbezeichnung"));
    grid->SetCells(5, zeile, datensatz.ChildText("Datum"));
    grid->SetCells(6, zeile, einzeilig("Kundenanschrift"));
    grid->SetCells(7, zeile, einzeilig("Komission"));
    grid->SetCells(8, zeile, einzeilig("BetragNetto"));
    grid->SetCells(9, zeile, einzeilig("Sachbearbeiter"));
    // Column 10 is written only for the codes 0 to 2.
    const QString lieferart = lieferartText(datensatz.ChildText("Lieferart"));
    if (!lieferart.isEmpty())
        grid->SetCells(10, zeile, lieferart);
}

// Runs once after login and forces a load whatever window is marked as loaded.
void TMainForm::UpdateTimerProjekteTimer() {
    UpdateTimerProjekte->SetEnabled(false);
    ProjekteLaden(true);
}

// The list is reloaded with the default order, and then scrolled to the top row.
void TMainForm::ResetBitBtnClick() {
    Order1 = "Datum DESC";
    Order2 = ",ID DESC";
    ProjekteLaden(true);
    ProjekteStringGrid->SetTopRow(0);
}

// Scroll steps of the user that waited while a window of projects loaded end in one load.
void TMainForm::ProjekteStringGridTopLeftChanged() {
    projekteBlaettern->Geaendert(ProjekteStringGrid->TopLeftDurchEingabe());
}

void TMainForm::ProjekteStringGridSelectCell(int, int row, bool&) {
    SelectedProjectRow = row;
}

// Row 0 is the header and rows without an ID were never filled, so neither opens the editor. The
// list is reloaded after the editor closes.
void TMainForm::ProjekteStringGridDblClick() {
    if (SelectedProjectRow < 1)
        return;
    const QString id = ProjekteStringGrid->Cells(0, SelectedProjectRow);
    if (id.isEmpty())
        return;
    ProjektEditorZeigen(StrToInt(id));
    ProjekteLaden(true);
}

void TMainForm::ProjektEditorZeigen(int projektId) {
    ProjekteEditForm->ProjektID = projektId;
    ProjekteEditForm->Modus = 0;
    // The editor is maximised only when it is minimised, and keeps any other window state.
    if (ProjekteEditForm->windowState() & Qt::WindowMinimized)
        ProjekteEditForm->setWindowState(Qt::WindowMaximized);
    ProjekteEditForm->ShowModal();
}

void TMainForm::ProjekteErstellenBitBtnClick() {
    ProjekteErstellenForm->ShowModal();
}

// The confirmation title shows the Dokument and Datum columns of the selected row.
void TMainForm::ProjekteLoeschenBitBtnClick() {
    const int zeile = SelectedProjectRow;
    if (zeile < 1)
        return;
    auto* grid = ProjekteStringGrid;
    const QString titel = "Projekt : " + grid->Cells(4, zeile) + " " + grid->Cells(5, zeile);
    if (Dialoge::Meldung("Möchten Sie dieses Projekt wirklich Löschen ?", titel, TKnoepfe::JaNein,
                         TSymbol::Frage) == TAntwort::Ja) {
        TFeldListe felder;
        felder.Setzen("id", grid->Cells(0, zeile));
        Vorgang("Das Projekt \"" + grid->Cells(4, zeile) + " " + grid->Cells(5, zeile) +
                    "\" konnte nicht gelöscht werden; die Liste bleibt, wie sie war.",
                [&] {
                    DatenModul3->PostForm(
                        DatenModul->Webroot +
                            "/programm/funktionen_xml/projekte/projekte_loeschen.php",
                        felder);
                });
    }
    // Reloads even when the user answered No.
    ProjekteLaden(true);
}

// Paints after the grid's own drawing. The first paint after start-up loads the list,
// outside the paint itself.
void TMainForm::ProjekteStringGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck,
                                           TZellZustand zustand) {
    // ersteLadungGeplant ensures that only one load is queued, although a paint draws many cells.
    // The zero-delay timer runs it after the paint has returned.
    if (ErstesZeichnen && !ersteLadungGeplant) {
        ersteLadungGeplant = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared after a failed load too, or every repaint would fail again.
            Schutz([this] { ProjekteLaden(false); });
            ErstesZeichnen = false;
            ersteLadungGeplant = false;
        });
    }
    auto* grid = ProjekteStringGrid;
    // Rows without colour codes (the header, or rows never loaded) keep the grid's own drawing.
    const QString hintergrund = grid->Cells(3, row);
    const QString schrift = grid->Cells(2, row);
    if (row <= 0 || hintergrund.isEmpty() || schrift.isEmpty())
        return;
    // The colour codes are converted by PlattformFarbe. Selected rows use clActiveCaption instead
    // of the background code.
    maler.fillRect(rechteck, zustand.Ausgewaehlt ? clActiveCaption()
                                                 : PlattformFarbe(StrToIntDef(hintergrund, 0)));
    maler.setFont(grid->font());
    maler.setPen(PlattformFarbe(StrToIntDef(schrift, 0)));
    const QString text = grid->Cells(col, row);
    const int breite = maler.fontMetrics().horizontalAdvance(text);
    // Netto ends 3 pixels before the cell's right edge. For example, left 500, width 50 and text
    // width 30 give x = 517.
    const int x =
        col == spalteNetto ? rechteck.left() + rechteck.width() - breite - 3 : rechteck.left();
    maler.drawText(QRect(x, rechteck.top(), breite + 1, rechteck.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// ---- Settings tab -----------------------------------------------------------------------

void TMainForm::SachbearbeiterEditExit() {
    // Called from eventFilter when the field loses focus to another control of this window.
    einstellungen().WriteString("Einstellungen", "Sachbearbeiter", SachbearbeiterEdit->text());
}

void TMainForm::LieferartComboBoxChange() {
    einstellungen().WriteInteger("Einstellungen", "StandardLieferart",
                                 LieferartComboBox->currentIndex());
}

// Rewrites the state of every item on any change, skipping names that gewuenscht also never reads
// from the settings.
void TMainForm::BuchCheckListBoxClickCheck() {
    for (int i = 0; i < BuchCheckListBox->count(); ++i) {
        const QListWidgetItem* eintrag = BuchCheckListBox->item(i);
        if (Datenindex::NameAlsSchluesselMoeglich(eintrag->text()))
            einstellungen().WriteBool("Buecher", eintrag->text(),
                                      eintrag->checkState() == Qt::Checked);
    }
}

void TMainForm::BuchCheckListBoxExit() {
    // Shown on every exit from the list, whether or not a tick changed.
    Dialoge::Meldung(
        "Das Software muß erst aktualisiert werden, bevor die Änderungen übernommen werden !",
        "Update", TKnoepfe::OK);
}

void TMainForm::DeleteCacheButtonClick() {
    // Disabled at once and never enabled again in this method, whichever answer is given.
    // Confirming ends with closing the window.
    DeleteCacheButton->setEnabled(false);
    if (Dialoge::Meldung("Möchten Sie das Cache Verzeichnis löschen ? Alle heruntergeladenen "
                         "Daten werden gelöscht.",
                         "", TKnoepfe::JaNein, TSymbol::Frage) != TAntwort::Ja)
        return;
    // Files and links directly in the folder go; folders stay, and so do files that cannot
    // be deleted (a PDF open in a viewer).
    const QDir cache(DatenModul->CachePfad);
    // Hidden and system entries are listed too. Only the "." and ".." entries are left out.
    const auto eintraege =
        cache.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& eintrag : eintraege) {
        // Directory links are removed as links, and real subfolders are skipped.
        if (eintrag.isDir() && !eintrag.isSymLink())
            continue;
        QFile::remove(eintrag.filePath());
    }
    Dialoge::Meldung("Das Cache Verzeichnis wurde geleert. Die Anwendung muß nun beendet werden",
                     "", TKnoepfe::OK);
    // Closing runs closeEvent, which ends the application.
    close();
}

void TMainForm::ProjekteFreigebenButtonClick() {
    ProjekteFreigebenButton->setEnabled(false);
    if (Dialoge::Meldung("Möchten Sie alle Ihre Projekte den Bearbeiter freigeben ?", "",
                         TKnoepfe::JaNein, TSymbol::Frage) == TAntwort::Ja) {
        // The one-second pauses around the request keep the button disabled for at least two
        // seconds.
        warten(1000);
        Vorgang("Die Bearbeiter-Sperren Ihrer Projekte konnten nicht aufgehoben werden. "
                "Die Freigabe ist erst nach einem Neustart wieder möglich.",
                [] {
                    DatenModul3->GetText(
                        DatenModul->Webroot +
                        "/programm/funktionen_xml/projekte/projekte_freigeben.php");
                });
        warten(1000);
    }
    // Reached only if no step stopped the method, so after a failure the button stays disabled, as
    // its message says.
    ProjekteFreigebenButton->setEnabled(true);
}

// ---- Events -----------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // Only the first showing by the program starts the login, not an un-minimise.
    if (ereignis->spontaneous() || !ersteAnzeige)
        return;
    // Cleared before FormShow runs, so a later programmatic show cannot start the login again.
    ersteAnzeige = false;
    Schutz([this] { FormShow(); });
}

void TMainForm::closeEvent(QCloseEvent* ereignis) {
    // The column widths are saved before the application is terminated.
    Schutz([this] { FormClose(); });
    ereignis->accept();
    TAnwendung::Terminate();
}

void TMainForm::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    Schutz([this] { FormResize(); });
}

// Leaving a field for another control of this window is its exit; switching windows and
// opening pop-ups are not.
bool TMainForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Only a focus change within this window counts as leaving the field. Window switches and
        // pop-ups do not.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            if (objekt == SachbearbeiterEdit)
                Schutz([this] { SachbearbeiterEditExit(); });
            else if (objekt == BuchCheckListBox)
                Schutz([this] { BuchCheckListBoxExit(); });
        }
    }
    // The event is always passed on, so the fields still handle their focus loss themselves.
    return QWidget::eventFilter(objekt, ereignis);
}
