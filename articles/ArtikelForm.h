#pragma once

#include "platform/XmlDokument.h"
#include "platform/gui/Formular.h"

#include <QList>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QStackedWidget;
class QTreeWidgetItem;
class TBlaettern;
class TButton;
class TStringGrid;
class TTimer;
class TVerzeichnisBaum;
struct TZellZustand;

// The "benutzerfilter" text that limits the article list to one directory number, in any
// of the three directory columns of an article.
QString VerzeichnisFilter(const QString& verzeichnis);

// The article window: the whole filtered catalogue as a paged list of which only the rows
// in view are fetched, the search, the directories as a grid or a tree, and the picker
// for other windows.
//
// Picker: the caller sets ArticleChosen = false and PickMode 1 (one article) or 2 (several),
// may preset SearchField, SearchTerm ("%" for "*"), UserFilter, the search edit and the
// search combo, shows the window maximised and modally, and afterwards reads
// ChosenArticleId (mode 1) or the IDs in column 0 of GewaehlteZeilen() (mode 2) when
// ArticleChosen is set; then it sets PickMode back to 0.
class TArtikelForm : public TForm {
    Q_OBJECT

public:
    explicit TArtikelForm(QWidget* owner = nullptr);
    ~TArtikelForm() override;

    QGroupBox* ArtikelGroupBox;
    QLabel* Label3;
    QComboBox* ArtikelSuchenComboBox;
    QLineEdit* ArtikelSuchEdit;
    TButton* SuchenBitBtn;
    TButton* ZurueckButton;
    TStringGrid* ArtikelStringGrid;
    TTimer* UpdateTimerArtikel;

    QCheckBox* ArtikelVerzeichnisAnsichtCheckBox;
    QStackedWidget* VerzeichnisNotebook;
    TStringGrid* ArtikelVerzeichnisStringGrid;
    TVerzeichnisBaum* ArtikelVerzeichnisTreeView;
    TXMLDocument XMLDocumentArtikelVerzeichnis;

    QString SortField = QStringLiteral("Artikelnummer");
    QString SortDirection = QStringLiteral("ASC");
    QString SearchField;
    QString SearchTerm;
    QString UserFilter;
    int PageFirstRow = 0;
    int PageLastRow = 0;
    int SelectedArticleRow = 0;
    int PickMode = 0;
    bool ArticleChosen = false;
    int ChosenArticleId = 0;
    bool PagingEnabled = true;

    bool FirstShow = true;
    bool TreeBuilding = false;
    int SelectedDirectoryRow = 0;

    // Pages of VerzeichnisNotebook.
    static constexpr int SeiteStandard = 0;
    static constexpr int SeiteBaum = 1;

    // The rows a picker in mode 2 takes: every selected row from the smaller of
    // PageLastRow and the last row down to PageFirstRow, in that order.
    QList<int> GewaehlteZeilen() const;

    void LoadArticlePage(const QString& searchField, const QString& searchTerm);
    void LoadDirectoryList(const QString& parentKey);
    void BuildDirectoryTree(QTreeWidgetItem* parent, int parentKey, int count);

    void UpdateTimerArtikelTimer();
    void SuchenBitBtnClick();
    void ArtikelSuchEditKeyPress(QChar& key);
    void ArtikelStringGridSelectCell(int col, int row, bool& canSelect);
    void ArtikelStringGridTopLeftChanged();
    void ArtikelStringGridDblClick();
    void ArtikelStringGridKeyPress(QChar& key);
    void ArtikelStringGridColumnSize(int col, bool& allow);
    void FormResize();
    void ZurueckButtonClick();

    void ArtikelVerzeichnisAnsichtCheckBoxClick();
    void VerzeichnisNotebookPageChanged();
    void ArtikelVerzeichnisStringGridSelectCell(int col, int row, bool& canSelect);
    void ArtikelVerzeichnisStringGridDblClick();
    void ArtikelVerzeichnisTreeViewChange(QTreeWidgetItem* node);
    void ArtikelVerzeichnisTreeViewClick();
    void ArtikelVerzeichnisTreeViewAdvancedCustomDrawItem(QPainter& maler, const QRect& rechteck,
                                                          const QString& text, bool selected);
    QString ArtikelVerzeichnisTreeViewHint(const QString& text) const;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void SuchleisteAnlegen();
    void ListeAnlegen();
    void VerzeichnisseAnlegen();
    void SpaltenbreitenSetzen();
    void VerzeichnisbaumAufbauen();

    bool SeiteLaden(const QString& searchField, const QString& searchTerm);
    TXmlKnoten ListeAnfragen(const QString& searchField, const QString& searchTerm, int rows);
    void ZeilenzahlSetzen(int gesamt);
    void ZeileSchreiben(int row, const TXmlKnoten& record);
    void ListeLeeren();
    void NeueListeLaden();
    void ArtikelWaehlen(bool strikt);
    void DetailfensterZeigen(int articleId);
    void VerzeichnisWaehlen(const QString& verzeichnis);
    void FavoritenWaehlen();
    void KnotenWaehlen(const QTreeWidgetItem* node);
    void BaumEbeneFuellen(QTreeWidgetItem* parent, int parentKey, std::vector<int>& ahnen,
                          std::vector<bool>& platziert);

    std::vector<TXmlKnoten> baumDatensaetze;
    int geladeneZeilen = 0; // rows in view at the last load of the list
    TBlaettern* blaettern = nullptr;
};

extern TArtikelForm* ArtikelForm;
