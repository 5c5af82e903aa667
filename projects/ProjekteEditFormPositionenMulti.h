#pragma once

#include "platform/gui/Formular.h"

#include <QString>
#include <QStringList>

#include <exception>

class QLabel;
class QLineEdit;
class TButton;
class TStringGrid;
struct TPositionDetail;

// The multi-entry "Multi-Eingabe": one article in many quantities and sizes at once. The user
// chooses the article by its typed number (leaving the edit, or Enter for the article window)
// or through "...", optionally its options through "E", and fills one grid line per quantity,
// width and height; OK turns every line with a quantity into a priced position of the
// project editor, from the editor's current row on, in grid order. The grid stays disabled
// until an article is chosen. When the action of "..." or "E" ends, the keyboard focus is on
// the grid, or on the number edit while no article is chosen.
class TProjekteEditFormPositionenMulti : public TForm {
    Q_OBJECT

public:
    explicit TProjekteEditFormPositionenMulti(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* ArtikelnummerEdit;
    TButton* ArtikelButton;
    TButton* KonfigButton;
    TStringGrid* MassStringGrid;
    TButton* OKButton;
    TButton* AbbrechenButton;

    // The chosen article; ArticleId "0" while none is chosen.
    QString ArticleId = QStringLiteral("0");
    QString PriceKind;
    QString PropertyListCode;
    QString ArticleNumber;
    // The article's option definitions (entity-encoded lines), their decoded working copy, and
    // the option values chosen through "E" (name TAB value), which every position takes.
    QStringList DefinitionLines;
    QStringList DecodedDefinitions;
    QStringList ChosenValues;

    void ArtikelButtonClick();
    void ArtikelnummerEditKeyPress(QChar& key);
    void ArtikelnummerEditExit();
    void MassStringGridEditCellDone(int col, int row);
    void KonfigButtonClick();
    // Inserts the lines and closes the dialog, also when an error stops the insert part-way
    // (the positions inserted so far stay; the error is shown after the closing). Only a block
    // that does not fit leaves it open, with nothing inserted.
    void OKButtonClick();
    void AbbrechenButtonClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    TButton* KnopfMit(const QString& text, const QString& name, QRect ort,
                      void (TProjekteEditFormPositionenMulti::*handler)());
    void EingabeFokussieren();
    void MassGitterEinrichten();
    void SpaltenSetzen(int spalten);
    // The detail of the article; a record without data for an empty answer. An answer that
    // is empty or gives no usable detail is told in a box: nothing is taken.
    TPositionDetail DetailHolen(int id);
    // The number lookup: the id of the only article the typed text finds, 0 otherwise.
    int EinzigerTreffer(const QString& text);
    // Takes the article of a usable detail; another article than before drops the options
    // chosen for that one and the sizes its kind does not show.
    void ArtikelUebernehmen(const TPositionDetail& detail);
    void Einfuegen();
};

extern TProjekteEditFormPositionenMulti* ProjekteEditFormPositionenMulti;
