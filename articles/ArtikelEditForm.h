#pragma once

#include "articles/VorschauCache.h"
#include "platform/XmlDokument.h"
#include "platform/gui/Formular.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QStackedWidget;
class TBeschreibungsAnsicht;
class TButton;
class TStringGrid;
struct TZellZustand;

// The article detail window: master data, description, product picture and the price
// calculation of one article, its product pictures and its attachments. The caller sets
// ArticleId and shows the window modally; every showing fetches the article afresh.
class TArtikelEditForm : public TForm {
    Q_OBJECT

public:
    explicit TArtikelEditForm(QWidget* owner = nullptr);

    int ArticleId = 0;
    int AttachmentRow = 1;
    int PictureRow = 1;
    bool Loading = false;
    TVorschauCache ThumbnailCache;

    TButton* ZurueckButton;
    QListWidget* ArtikelListBox;
    QStackedWidget* NavNotebook;

    // "Stammdaten"
    QGroupBox* StammdatenGroupBox;
    QLabel* ArtikelnummerLabel;
    QLineEdit* ArtikelnummerEdit;
    QLabel* ArtikeltextLabel;
    QPlainTextEdit* BeschreibungMemo;
    QCheckBox* FavoritCheckBox;
    QLabel* WebshopImage;
    QGroupBox* BeschreibungGroupBox;
    TBeschreibungsAnsicht* CppWebBrowser;
    QGroupBox* KalkulationGroupBox;
    QLineEdit* AnzahlEdit;
    QLineEdit* BreiteEdit;
    QLineEdit* HoeheEdit;
    TButton* Button5;
    QLineEdit* PreisVKEinheitEdit;
    QLineEdit* PreisVKStueckEdit;
    QLineEdit* PreisVKNettoEdit;
    QPlainTextEdit* ErgebnisMemo;
    TStringGrid* ArtikelEigenschaftenStringGrid;

    // "Produktbilder"
    QGroupBox* BilderGroupBox;
    TStringGrid* BilderStringGrid;
    TButton* BilderAusfuehrenButton;
    TButton* BilderHerunterladenButton;

    // "Anlagen"
    QGroupBox* AnlagenGroupBox;
    TStringGrid* AnlagenStringGrid;
    TButton* AnlagenAusfuehrenButton;
    TButton* AnlagenHerunterladenButton;

    TXMLDocument XMLDokument;
    TXMLDocument XMLDocumentAnlagen;
    TXMLDocument XMLDocumentBilder;

    void FormResize();
    void ZurueckButtonClick();
    void ArtikelListBoxClick();
    void FavoritCheckBoxClick();

    // Pictures and attachments.
    void NavNotebookPageChanged();
    void AnlagenStringGridSelectCell(int col, int row, bool& canSelect);
    void BilderStringGridSelectCell(int col, int row, bool& canSelect);
    void AnlagenAusfuehrenButtonClick();
    void AnlagenStringGridDblClick();
    void BilderAusfuehrenButtonClick();
    void BilderStringGridDblClick();
    void AnlagenHerunterladenButtonClick();
    void BilderHerunterladenButtonClick();
    void BilderStringGridDrawCell(QPainter& maler, int col, int row, const QRect& rechteck);

    // Price calculation; KalkulationEditChange is the change handler of AnzahlEdit,
    // BreiteEdit and HoeheEdit.
    void Button5Click();
    void KalkulationEditChange();

    // The local file of the article's HTML description.
    QString BeschreibungsDatei() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    struct TDateiArt;

    void StammdatenSeiteAnlegen(QWidget* seite);
    void KalkulationAnlegen(QWidget* seite);
    void BilderSeiteAnlegen(QWidget* seite);
    void AnlagenSeiteAnlegen(QWidget* seite);
    void GitterEinrichten(TStringGrid* grid, int spalten);

    void AnzeigeLeeren();
    void SpaltenEinrichten();
    void ArtikelLaden();
    void ArtikelAnzeigen(const TXmlKnoten& artikel);
    void GroessenFreigeben(const QString& preisart);
    void BeschreibungSchreiben(const QString& html);
    void ProduktbildLaden(const QString& name);
    void TitelSetzen();

    void ListeLaden(const TDateiArt& art);
    void ListenZeileSchreiben(const TDateiArt& art, int zeile, const TXmlKnoten& datensatz);
    bool ZeileGueltig(const TDateiArt& art, int zeile) const;
    QString DateiName(const TDateiArt& art, int zeile) const;
    QString ServerAdresse(const TDateiArt& art, int zeile) const;
    void DateiOeffnen(const TDateiArt& art);
    void DateiSpeichern(const TDateiArt& art);
    QImage VorschauLaden(int zeile);

    void PreisAnfragen(const QList<int>& optionen);
    void PreisAnzeigen(const QString& antwort);
    void PreisAusgabenLeeren();

    TDateiArt Anlagen();
    TDateiArt Bilder();

    // Counts the showings, so that a download that let a new showing run knows it is late.
    int anzeige = 0;
    // A close asked for while the showing still loads (the picture download lets handlers
    // run before the modal loop has started); it is carried out once the loop runs.
    bool schliessenVorgemerkt = false;
};

extern TArtikelEditForm* ArtikelEditForm;
