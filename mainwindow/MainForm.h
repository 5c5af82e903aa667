#pragma once

#include "mainwindow/Datenindex.h"
#include "platform/gui/Registerseiten.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPainter;
class QPlainTextEdit;
class QProgressBar;
class TBlaettern;
class TButton;
class TDrawGrid;
class TStringGrid;
class TTimer;
class TXmlKnoten;
struct TZellZustand;

// The tabbed main window. Created first, so it is the application's main window: closing
// it ends the program.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    TPageControl* PageControl1;
    QPlainTextEdit* NeuigkeitenMemo;
    QPlainTextEdit* HilfeMemo;
    QProgressBar* DownloadProgressBar;

    // "Kataloge" and "Prospekte"
    QLabel* Label9;
    QComboBox* HerstellerComboBox2;
    TDrawGrid* KatalogDrawGrid;
    QLabel* Label5;
    QComboBox* HerstellerComboBox;
    TDrawGrid* ProspektDrawGrid;

    // "Projekte"
    QWidget* TabSheet5;
    QGroupBox* ProjekteGroupBox;
    TButton* ProjekteErstellenBitBtn;
    TButton* ProjekteLoeschenBitBtn;
    TButton* ResetBitBtn;
    TStringGrid* ProjekteStringGrid;

    // "Einstellungen"
    QLabel* Label1;
    QLineEdit* SachbearbeiterEdit;
    QLabel* Label6;
    QComboBox* LieferartComboBox;
    QListWidget* BuchCheckListBox;
    TButton* UpdateButton;
    TButton* DeleteCacheButton;
    TButton* ProjekteFreigebenButton;

    TTimer* LoginTimer;
    TTimer* UpdateTimerProjekte;
    TTimer* UpdateTimer1;

    bool LoginOK = false;
    bool ErstesZeichnen = false;

    // Maker key of the manufacturer whose previews are in the picture tables; "_" makes
    // the next change of manufacturer reload.
    QString AktuellerHersteller;
    // Slots 1 to 299 hold the previews of the loaded manufacturer's items; slot 0 is unused.
    std::array<QImage, 300> KatalogBilder;
    std::array<QImage, 300> ProspektBilder;
    // The cell selected last in either picture grid.
    int AuswahlSpalte = 0;
    int AuswahlZeile = 0;

    // Sort order and paging state of the project list.
    QString Order1;
    QString Order2;
    int PageFirstRow = 0;
    int PageLastRow = 0;
    int LoadedFirstRow = -1;
    int SelectedProjectRow = 0;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void LoginTimerTimer();
    void PageControl1Change();

    // Data index and data update.
    void DatenindexHolen();
    void HerstellerListeFuellen();
    void HerstellerComboBoxenFuellen();
    void UpdateTimer1Timer();
    void UpdateButtonClick();

    // Catalogue and brochure library.
    void HerstellerComboBoxChange();
    void HerstellerComboBox2Change();
    void KatalogDrawGridSelectCell(int col, int row, bool& canSelect);
    void ProspektDrawGridSelectCell(int col, int row, bool& canSelect);
    void KatalogDrawGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck);
    void ProspektDrawGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck);
    void KatalogDrawGridDblClick();
    void ProspektDrawGridDblClick();

    // Project list.
    void ProjekteLaden(bool force);
    void UpdateTimerProjekteTimer();
    void ResetBitBtnClick();
    void ProjekteStringGridTopLeftChanged();
    void ProjekteStringGridSelectCell(int col, int row, bool& canSelect);
    void ProjekteStringGridDblClick();
    void ProjekteErstellenBitBtnClick();
    void ProjekteLoeschenBitBtnClick();
    void ProjekteStringGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck,
                                    TZellZustand zustand);

    // Settings tab.
    void SachbearbeiterEditExit();
    void LieferartComboBoxChange();
    void BuchCheckListBoxClickCheck();
    void BuchCheckListBoxExit();
    void DeleteCacheButtonClick();
    void ProjekteFreigebenButtonClick();

    // The local copy of the data index.
    QString DatenindexDatei() const;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void SeitenAnlegen();
    void KatalogSeiteAnlegen(QWidget* seite, QLabel*& label, QComboBox*& combo, TDrawGrid*& grid,
                             TKatalogArt art);
    void ProjekteSeiteAnlegen(QWidget* seite);
    void EinstellungenSeiteAnlegen(QWidget* seite);
    void ZeitgeberAnlegen();

    void SpaltenbreitenSetzen();
    void NeuigkeitenLaden();
    void VorschauenLaden(TKatalogArt art);
    void BilderLaden(TKatalogArt art, const QString& schluessel);
    void EintragOeffnen(TKatalogArt art);
    void EintragHerunterladen(TKatalogArt art, const QString& schluessel, int n,
                              const TKatalogEintrag& eintrag);
    void ProjektZeileSchreiben(int zeile, const TXmlKnoten& datensatz);
    void ProjektEditorZeigen(int projektId);
    void ArtikelFensterZeigen();

    std::array<QImage, 300>& Bilder(TKatalogArt art);
    TDrawGrid* Grid(TKatalogArt art) const;
    QString CacheDatei(TKatalogArt art, const QString& schluessel, int i,
                       const QString& endung) const;

    bool ersteAnzeige = true;
    bool projekteLaedt = false;
    bool ersteLadungGeplant = false;
    int projekteImBlick = 0; // rows in view at the last load of the project list
    TBlaettern* projekteBlaettern = nullptr;
};

extern TMainForm* MainForm;
