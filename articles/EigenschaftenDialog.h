#pragma once

#include "articles/Eigenschaften.h"
#include "platform/gui/Formular.h"

#include <QList>
#include <QSize>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QScrollArea;
class TButton;
class TStringGrid;

// The common build of the option dialogs: up to 100 rows of label and combo box made at run
// time in a scroll box, filled in slot order from slot 0. The caller clears the rows, adds
// one per named definition, shows the dialog and reads the combo box of slot k for the k-th
// row added; the rows stay until the next clearing. OkPressed tells whether the last showing
// ended with the OK button; every other way out (the cancel button, Escape, the window
// manager) leaves it false.
class TEigenschaftenDialog : public TForm {
    Q_OBJECT

public:
    static constexpr int Plaetze = 100;

    QScrollArea* EigenschaftenScrollBox;
    TButton* OKButton;
    TButton* AbbrechenButton;
    std::array<QComboBox*, Plaetze> PropertyCombos{};
    std::array<QLabel*, Plaetze> PropertyLabels{};
    bool OkPressed = false;

    // values: the choices field, caption: the option's name, kind: the kind field.
    void AddPropertyRow(const QString& values, const QString& caption, const QString& kind);
    void ArrangePropertyRows();
    void ClearPropertyRows();
    void OKButtonClick();
    void AbbrechenButtonClick();

    // Number of filled slots.
    int Zeilenzahl() const;
    // Adds a row for every table row from `von` to `bis` whose trimmed name (column 1) is not
    // empty, with the choices of column 3, the name and the kind of column 2 (each trimmed
    // where the dialog trims its definitions); returns the table rows that received a dialog
    // row, in slot order.
    QList<int> DefinitionenHinzufuegen(const TStringGrid& tabelle, int von, int bis);
    // The chosen value of each of these table rows, slot k for the k-th row, under the
    // definition's name (trimmed where the dialog trims).
    QList<TEigenschaftsWert> GewaehlteWerte(const TStringGrid& tabelle,
                                            const QList<int>& zeilen) const;
    // The name of the definition in that table row, as its rows and values use it.
    QString Optionsname(const TStringGrid& tabelle, int zeile) const;

protected:
    // With `getrimmt` the cells of a definition reach its row trimmed (the project editor's
    // dialog); otherwise the choices, name and kind go in as stored.
    TEigenschaftenDialog(QSize groesse, const QString& okText, const QString& abbrechenText,
                         bool getrimmt, QWidget* owner);

    void FormShow() override;

private:
    QComboBox* comboAnlegen(const QString& kind);
    static void auswahlSetzen(QComboBox* combo, TEigenschaftsArt art);

    QString zelle(const TStringGrid& tabelle, int spalte, int zeile) const;

    QWidget* inhalt;
    bool getrimmt;
};

// Stores the definitions of an entity-decoded option list in the rows `von` to `bis` of a
// definition table, line k in row von + k, field n in column n (as far as the table has
// columns); every cell of those rows is emptied first, lines beyond `bis` are not used.
void DefinitionenEintragen(TStringGrid& tabelle, const QString& liste, int von, int bis);
