#pragma once

#include "platform/XmlDokument.h"
#include "platform/gui/Formular.h"

#include <QRect>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class TButton;
class TStringGrid;
struct TProjektKopfWerte;
struct TZellFarbe;
struct TZellZustand;

// The project editor: one project (a quote "Angebot" or an order "Bestellung") with its head,
// delivery address and positions, maximised and modal. The opener sets ProjektID and Modus and
// shows it; every showing opens that project afresh. The head request takes the project's
// edit lock for this workstation when no other holds it; the editor lets the user edit only
// while the lock holder is this workstation (or the project was just created) and the
// project is not closed, and releases the lock when it closes.
//
// While it is open, PositionenStringGrid is the only copy of the positions (columns and kinds:
// projects/Positionen.h); every change of it ends with PositionenNeuBerechnen. Inserts go to
// AktuelleZeile.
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
    QListWidget* ProjekteListBox;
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

    // Saving: the head, then every position. A refused or unreadable answer is shown and ends
    // the save (after a refused head no position is sent); true when both were taken.
    bool Speichern();
    void SpeichernButtonClick();
    void SpeichernZurueckButtonClick();

    // The position table.
    void PositionenLaden();
    void PositionenNeuBerechnen();
    void LeerzeilenEntfernen();
    void PositionPreisBerechnen(int zeile);
    void PositionenStringGridEditCellDone(int col, int row);
    void PositionenStringGridGetCellColor(int col, int row, TZellZustand zustand,
                                          TZellFarbe& farbe);
    void PositionenStringGridCustomCellDraw(QPainter& maler, int col, int row,
                                            const QRect& rechteck, TZellZustand zustand);
    void PositionenStringGridGetFloatFormat(int col, int row, bool& isFloat, QString& format);

    // The position buttons; each comes with its own part of the editor.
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
    void AdressenLaden();
    void StammdatenZeigen();
    void PreisAnfragen(int zeile);
    QStringList OptionenWaehlen(int zeile);
    void MengeFormatieren(int col, int row);
};

extern TProjekteEditForm* ProjekteEditForm;
