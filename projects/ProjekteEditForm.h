#pragma once

#include "articles/ArtikelAuswahl.h"
#include "platform/XmlDokument.h"
#include "platform/gui/Formular.h"
#include "platform/gui/Gitter.h"
#include "platform/gui/Listenfeld.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class TButton;
class TStringGrid;
class TFeldListe;
struct TPositionDetail;
struct TProjektKopfWerte;
struct TProjektStand;

// The project editor: one project (a quote "Angebot" or an order "Bestellung") with its head,
// delivery address and positions, maximised and modal. The opener sets ProjektID and Modus and
// shows it; every showing opens that project afresh. The head request takes the project's
// edit lock for this workstation when no other holds it; the editor lets the user edit only
// while the lock holder is this workstation (or the project was just created) and the
// project is not closed, and releases the lock when it closes. Since the customer's locks can
// be released meanwhile, and another workstation may then take the project and save it, every
// save and every order asks for the holder again first (SperreGehalten) and sends nothing when
// it is another workstation, or when nobody holds the project and it changed in the meantime.
//
// While it is open, PositionenStringGrid is the only copy of the positions (columns and kinds:
// projects/Positionen.h); every change of it ends with PositionenNeuBerechnen. Inserts go to
// AktuelleZeile, brought to the row below the last position when it lies further down
// (Einfuegezeile), and never beyond the 999th position (PlatzFrei).
class TProjekteEditForm : public TForm {
    Q_OBJECT

public:
    explicit TProjekteEditForm(QWidget* owner = nullptr);

    static inline const QString Titel = QStringLiteral("Kavrion - Tablino - Projekte - ");

    int ProjektID = 0;
    // 0 = opened from the project list (lock check), 1 = just created (no lock check).
    int Modus = 0;
    bool Bearbeitbar = true;
    bool IstAbgeschlossen = false;
    int KundenID = 0;
    int AdressID = 0;
    int AdressZeile = 1;
    int AktuelleZeile = 1;
    int AktuelleSpalte = 0;
    // The delivery code the opening read; sent back when the combo box cannot show it.
    int GeladeneLieferart = 0;

    TButton* SpeichernZurueckButton;
    TButton* SpeichernButton;
    TButton* ZurueckButton;
    TListBox* ProjekteListBox;
    QStackedWidget* NavNotebook;

    // "Stammdaten"
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* DokumentenbezeichnungEdit;
    QLabel* Label2;
    QLineEdit* DatumEdit;
    QTabWidget* AdressenTabbedNotebook;
    QGroupBox* RgAnschriftGroupBox;
    QPlainTextEdit* KundenanschriftMemo;
    QGroupBox* GroupBox3;
    QPlainTextEdit* AdressanschriftMemo;
    TButton* LsAdresseButton;
    TButton* AdressenanschriftLoeschenButton;
    QGroupBox* InfoGroupBox;
    QLabel* Label3;
    QLineEdit* KomissionEdit;
    QLabel* Label6;
    QComboBox* LieferartComboBox;
    QGroupBox* GroupBox4;
    QLabel* Label4;
    QLineEdit* SachbearbeiterEdit;
    QLabel* Label36;
    QLineEdit* BearbeiterEdit;

    // "Adressen"
    QGroupBox* AdressenGroupBox;
    TStringGrid* AdressenStringGrid;

    // "Positionen"
    QStackedWidget* PositionenNotebook;
    TStringGrid* PositionenStringGrid;
    QGroupBox* PositionGroupBox;
    TButton* ArtikelBitBtn;
    TButton* TextBitBtn;
    TButton* MultiBitBtn;
    TButton* LoeschenBitBtn;
    TButton* BearbeitenBitBtn;
    TButton* KonfigBitBtn;
    TButton* KompatibelBitBtn;
    TButton* KopierenButton;
    TButton* EinfuegenButton;
    QFrame* PositionenPanel;
    QLabel* Label18;
    QLineEdit* BetragNettoEdit;

    TXMLDocument XMLDokument;
    TXMLDocument XMLDocumentPositionen;
    TXMLDocument XMLDocumentAdressen;
    TXMLDocument XMLDocumentZubehoer;

    // Read-only mode and back: the head's inputs, the address buttons, the position table, the
    // position buttons and both save buttons; "Zurück", the page list and the pages stay.
    void EingabenSperren();
    void EingabenFreigeben();

    void FormResize();
    void ProjekteListBoxClick();
    void NavNotebookPageChanged();
    void ZurueckButtonClick();

    // Right before a save or an order: whether this workstation holds the project's lock,
    // asked with "id" and "benutzer" alone, which takes no lock. Another holder: nothing may
    // be sent; a box names the holder and says that the changes were not saved (and, for an
    // order, that nothing was ordered), BearbeiterEdit shows the holder and the editor turns
    // read-only with the edits in view. No holder: the lock was lost in the meantime. The
    // project as the back end holds it now (head and positions) is compared, field by field
    // as the saves send them, with what this editor last read or saved; unchanged, the
    // opening's request takes the lock back; changed, nothing is sent, a box says so and the
    // editor turns read-only as above. An answer that cannot be read is shown and sends
    // nothing either; the editor stays as it is then.
    bool SperreGehalten(bool bestellung);
    // Saving: the lock asked first, then the head, then every position. A refused or
    // unreadable answer is shown and ends the save (after a refused head no position is
    // sent, after refused positions the box says that only the head was saved); true when
    // both were taken. `bestellung`: the save before an order.
    bool Speichern(bool bestellung = false);
    // After an order whose answer was lost: whether the back end holds the project closed
    // now, asked without taking the lock; none when that answer cannot be read either.
    std::optional<bool> BestellungEingegangen();
    void SpeichernButtonClick();
    void SpeichernZurueckButtonClick();

    // The position table.
    void PositionenLaden();
    void PositionenNeuBerechnen();
    void LeerzeilenEntfernen();
    // Prices the row through the back end while its price lock is open and it holds an
    // article (a row without one sends nothing), then recalculates the table. True when the
    // row is priced or has nothing to price. A pricing that fails (the answer refused, empty
    // or unreadable, or a transfer error) takes nothing: the row gets back the quantity,
    // sizes, options, text and prices it was last loaded or priced with, and a box says that
    // the price could not be fetched and the change was not taken; inside a block of inserts
    // or a paste, that one names it. A transfer error goes on with that sentence before its
    // own text. `vorher`: what the row gets back instead (an edit priced a second time).
    bool PositionPreisBerechnen(int zeile, const std::optional<QStringList>& vorher = {});
    // A finished cell edit: the row priced and the table recalculated, then by column: a
    // text typed into an empty row makes it a text line, a quantity or size is brought into
    // form and priced again, an article number typed into an empty row is looked up (one
    // match fills the row, several open the picker). A quantity or size that is no number
    // becomes "1" before the row is priced. When a pricing fails, the edit is not taken.
    void PositionenStringGridEditCellDone(int col, int row);
    // The table's own paste reports every cell it wrote; once it has reported the last, the
    // pasted rows are handled one by one, each where it stands by then: quantities and sizes
    // brought into form, an article number in an empty row looked up, a text in an empty row
    // made a text line, and the row priced once. Article numbers with more than one match
    // open the picker only after all rows are done. A row whose pricing fails keeps what it
    // had before the paste; one box names those rows at the end, and a transfer error ends
    // the handling, the rows not priced yet keeping what they had too.
    void PositionenStringGridClipboardAfterPasteCell(int col, int row, const QString& value);
    void PositionenStringGridClipboardAfterPaste();
    // Ctrl+A, M, K, T, F1, D and B run the position buttons' handlers (key = 0 consumes the
    // key); an open cell editor is committed first. When that commit's article lookup has
    // opened the picker, Ctrl+A, F1 and M stop there (the key is consumed all the same).
    void PositionenStringGridKeyDown(int& key, Qt::KeyboardModifiers shift);
    // Typing is swallowed in the cells a kind keeps for itself (TippenGesperrt), judged by
    // the row AktuelleZeile and the column AktuelleSpalte.
    void PositionenStringGridKeyPress(QChar& key);
    void PositionenStringGridKeyUp(int& key, Qt::KeyboardModifiers shift);
    void PositionenStringGridSelectCell(int col, int row, bool& canSelect);
    void PositionenStringGridGetEditorType(int col, int row, TEditorArt& art);
    void PositionenStringGridRowMoved(int fromIndex, int toIndex);
    void PositionenStringGridGetCellColor(int col, int row, TZellZustand zustand,
                                          TZellFarbe& farbe);
    void PositionenStringGridCustomCellDraw(QPainter& maler, int col, int row,
                                            const QRect& rechteck, TZellZustand zustand);
    void PositionenStringGridGetFloatFormat(int col, int row, bool& isFloat, QString& format);

    // Where an insert goes: AktuelleZeile, at least 1 and at most the row below the last
    // position (so that the compaction does not move the new row away); AktuelleZeile is set
    // to it.
    int Einfuegezeile();
    // Room for one more position: fewer than 999. Otherwise a box says so and false.
    bool PlatzFrei();
    // The same for a block of this many inserts (multi-entry, paste), refused as a whole.
    bool PlatzFuer(int anzahl);
    // Makes the cell the table's current cell and the one AktuelleZeile and AktuelleSpalte
    // name, as a selection by the user would (a move by code runs no select-cell).
    void ZelleWaehlen(int col, int row);
    // AktuelleZeile and AktuelleSpalte name the table's current cell again, after rows moved
    // or were removed beneath it (the current cell goes with its row, see TGitter).
    void AktuelleZelleFolgen();
    // A block of inserts: the articles picked for "Artikel", "Kompatible Artikel" or a typed
    // search, the paste, the multi-entry. `namen` names its positions for the user, in
    // table order; `einfuegen(i)` puts the i-th in, from the last upwards when `vonUnten`
    // (each at the same row), else from the first on. A position whose data or price could
    // not be fetched is taken out again by `einfuegen` (TEingefuegt::Nein), and one box
    // names all such at the block's end (`zusatz` after the names); TEingefuegt::Ende stops
    // the block. A transfer error ends it at once, its message naming that position and the
    // ones not tried. Each pricing inside leaves the recalculation to the one at the
    // block's end: the rows stand next to each other from the insert row on, so nothing in
    // between depends on it, and a long block stays fast. That recalculation runs on every
    // way out.
    enum class TEingefuegt { Ja, Nein, Ende };
    void BlockEinfuegen(const QStringList& namen, bool vonUnten,
                        const std::function<TEingefuegt(int)>& einfuegen,
                        const QString& zusatz = QString());
    // Prices a row an insert has just put in, with `preisen` (true when it priced the row);
    // when that fails or a transfer error leaves it, the row is taken out again.
    TEingefuegt NeueZeilePreisen(int zeile, const std::function<bool(int)>& preisen);

    // The position buttons. Artikel and Kompatible Artikel insert articles picked in the
    // article window (at AktuelleZeile, accessories directly below it); Konfigurieren
    // changes the options of the article at AktuelleZeile; Text inserts a text line at
    // AktuelleZeile; Multi enters one article in several quantities and sizes; Kopieren and
    // Einfügen copy the selected positions and insert the copies at AktuelleZeile; Löschen empties
    // the selected rows; Text bearbeiten edits the text of the text line at AktuelleZeile. A
    // click on any of them gives the table the keyboard focus again when the action ends.
    void ArtikelBitBtnClick();
    void TextBitBtnClick();
    void MultiBitBtnClick();
    void LoeschenBitBtnClick();
    void BearbeitenBitBtnClick();
    void KonfigBitBtnClick();
    void KompatibelBitBtnClick();
    void KopierenButtonClick();
    void EinfuegenButtonClick();

    // The delivery address: "A" shows the address list, a double click on one of its rows
    // takes that address for the project, "L" removes it. Nothing is sent until the save.
    void LsAdresseButtonClick();
    void AdressenanschriftLoeschenButtonClick();
    void AdressenStringGridClickCell(int col, int row);
    void AdressenStringGridDblClick();

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    // The block of inserts that runs: its names, the positions that did not go in, the one
    // being tried. While it runs, PositionenNeuBerechnen waits for its end.
    struct TLaufenderBlock {
        const QStringList* Namen = nullptr;
        bool VonUnten = false;
        QList<int> Fehlend;
        int Aktuell = -1;
        QStringList NichtEingefuegt() const;
    };
    TLaufenderBlock* laufenderBlock = nullptr;
    // What a failed step leaves, for its message: set by the block or the paste that runs
    // it, which then tells the user itself; otherwise the edit's.
    std::function<QString()> folge;
    QString Folge() const;

    // The quantity, sizes, options, text and prices of each article row as it was last
    // loaded or priced: what a failed pricing gives back.
    struct TPreisstand {
        TGitter::Zeilenmarke Zeile;
        QStringList Zellen;
    };
    QList<TPreisstand> preisstaende;
    std::optional<QStringList> PreisstandVon(int zeile) const;
    // The record and the row's cells.
    void PreisstandSetzen(int zeile, const QStringList& zellen);
    void PreisstandMerken(int zeile);
    void PreisstandZurueck(int zeile);

    // A button whose click runs the handler behind the guard.
    TButton* KnopfMit(QWidget* eltern, const QString& text, const QString& name, QRect ort,
                      void (TProjekteEditForm::*handler)());
    void StammdatenSeiteAnlegen(QWidget* seite);
    void AdressenSeiteAnlegen(QWidget* seite);
    void PositionenSeiteAnlegen(QWidget* seite);
    void PositionsknoepfeAnlegen();
    void PositionenGridEinrichten();
    QList<QWidget*> Eingaben() const;

    void KopfLeeren();
    void SpaltenEinrichten();
    void SeitenlisteFuellen();
    void KopfLaden();
    void KopfUebernehmen(const TXmlKnoten& kopf);
    TProjektKopfWerte KopfWerte() const;
    // The head request with these fields into the document; false when its answer is
    // unusable (shown, with the save's or the order's outcome).
    bool KopfFragen(TXMLDocument& dokument, const TFeldListe& felder, bool bestellung);
    // Whether the back end holds what this editor last read or saved; `kopf`: the head record
    // it sent just now. None when its positions could not be read (shown).
    std::optional<bool> Unveraendert(const TXmlKnoten& kopf, bool bestellung);
    TProjektStand ZuletztGesehen() const;
    void AdressenLaden();
    void SeiteMarkieren();
    void StammdatenZeigen();
    // The row's price from the back end, written into it; false when the answer could not
    // be taken (refused, shown by the answer check; empty; a price that does not read, told
    // in `grund`), with nothing of the row changed. A transfer error passes through, named.
    bool PreisAnfragen(int zeile, QString& grund);
    // The position as a sentence names it: its number, else its article code or text.
    QString PositionsName(int zeile) const;
    // "Der Preis der Position 002 konnte nicht ermittelt werden.", inside a block with the
    // name it gives the position.
    QString PreisSatz(int zeile) const;
    QStringList OptionenWaehlen(int zeile);
    void MengeFormatieren(int col, int row);

    // The position data of an article (`name` for the messages); none when the article is
    // not to be taken. With `pruefen` the answer goes through the answer check first.
    std::optional<TPositionDetail> PositionDetailHolen(int artikel, const QString& name,
                                                       bool pruefen);
    // One picked article as a new row (below AktuelleZeile for an accessory), priced twice;
    // taken out again when it cannot be priced; Ende when the table has no room for it.
    TEingefuegt ArtikelEinfuegen(const TArtikelAuswahl::TGewaehlt& artikel, bool zubehoer);
    void GewaehlteEinfuegen(const QList<TArtikelAuswahl::TGewaehlt>& gewaehlt, bool zubehoer);
    // An empty row below the position after the last is brought up to it; its new place.
    int ZeileHeranholen(int zeile);
    // Text typed or pasted into an empty row.
    void TextEingegeben(int zeile);
    // The lookup of the article number typed into an empty row; without one match it opens
    // the picker, or, while a paste is handled, notes the row for it. A lookup or a pricing
    // that fails says so, and the row keeps the typed text for another try.
    void ArtikelSuchen(int zeile, QList<TGitter::Zeilenmarke>* spaeter = nullptr);
    // The picker preset with the row's article code; the picked articles fill the row and
    // rows inserted below it, in the order of the list.
    void ArtikelAuswaehlen(int zeile);
    // Fills the row (brought up first) from the detail and prices it (`zweimal`: then once
    // more from its quantity cell); its place afterwards, or -1 when it could not be priced
    // and holds again what it held before.
    int ArtikelFuellen(int zeile, const TPositionDetail& detail, bool mengeEins, bool zweimal);
    void ArtikelSperren(int zeile);
    // One row of the table's paste; false when its pricing failed.
    bool EingefuegteZeile(int zeile, const QList<int>& spalten,
                          QList<TGitter::Zeilenmarke>& spaeter);

    struct TEingefuegteZelle {
        TGitter::Zeilenmarke Zeile;
        int Spalte;
    };
    QList<TEingefuegteZelle> eingefuegt;
    // The head answer of this opening was refused, and its message shown.
    bool kopfAbgelehnt = false;
    // What the back end held when this editor last read or wrote the project: the opening's
    // head record and position list, replaced part by part by what each save sent once the
    // back end took it.
    TXmlKnoten geladenerKopf;
    TXmlKnoten geladenePositionen;
    std::optional<QStringList> gespeicherterKopf;
    std::optional<QStringList> gespeichertePositionen;
    // A request that takes the lock for this workstation is out and its answer was not read:
    // the back end may hold the lock for it, so the closing releases it.
    bool sperreUngewiss = false;
    // How often the article lookup has opened the picker.
    int suchPicker = 0;
};

extern TProjekteEditForm* ProjekteEditForm;
