/*
 * Builds option rows at run time inside a scroll area's content widget. AddPropertyRow fills the
 * first free slot with a combo box of the kind's type and a plain-text label, then lays out every
 * row again. DefinitionenHinzufuegen feeds it from a definition table and returns the table rows
 * that got a slot, which GewaehlteWerte later pairs with the slots' texts in the same order. The
 * OK and cancel buttons set OkPressed and close the dialog; FormShow resets OkPressed at each
 * showing.
 */
#include "articles/EigenschaftenDialog.h"

#include "articles/EinfacheComboBox.h"
#include "frame/Zahlen.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>

namespace {

// The combo width is the scroll box width minus ComboRand: with the box's 601 pixels each combo is
// 471 wide and spans x 105 to 576.
constexpr int ComboLinks = 105;
constexpr int ComboRand = 130;
constexpr int ZeilenAbstand = 2;

TButton* knopf(QWidget* fenster, const QString& text, const QString& name, int x, int y) {
    auto* button = new TButton(text, fenster);
    button->setObjectName(name);
    button->setGeometry(x, y, 153, 25);
    return button;
}

} // namespace

TEigenschaftenDialog::TEigenschaftenDialog(QSize groesse, const QString& okText,
                                           const QString& abbrechenText, bool getrimmt,
                                           QWidget* owner)
    : TForm(owner)
    , getrimmt(getrimmt) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Artikeleigenschaften");
    setFixedSize(groesse);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);
    // Without a close box, Escape is the keyboard's way out; it counts as cancelling.
    EscapeSchliesst = true;

    EigenschaftenScrollBox = new QScrollArea(this);
    EigenschaftenScrollBox->setObjectName("EigenschaftenScrollBox");
    EigenschaftenScrollBox->setGeometry(0, 0, 601, 377);
    EigenschaftenScrollBox->setWidgetResizable(false);
    // The scroll area does not resize this widget; ArrangePropertyRows and ClearPropertyRows set
    // its size, and that size gives the scroll range.
    inhalt = new QWidget;
    inhalt->resize(0, 0);
    EigenschaftenScrollBox->setWidget(inhalt);

    OKButton = knopf(this, okText, "OKButton", 8, 383);
    connect(OKButton, &QPushButton::clicked, this, [this] { Schutz([this] { OKButtonClick(); }); });
    AbbrechenButton = knopf(this, abbrechenText, "AbbrechenButton", 442, 383);
    connect(AbbrechenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { AbbrechenButtonClick(); }); });
}

void TEigenschaftenDialog::FormShow() {
    OkPressed = false;
}

void TEigenschaftenDialog::OKButtonClick() {
    OkPressed = true;
    Close();
}

void TEigenschaftenDialog::AbbrechenButtonClick() {
    OkPressed = false;
    Close();
}

int TEigenschaftenDialog::Zeilenzahl() const {
    int n = 0;
    // Slots are only filled at the first free position and only cleared all together, so counting
    // up to the first empty slot gives the number of rows.
    while (n < Plaetze && PropertyCombos[n])
        ++n;
    return n;
}

void TEigenschaftenDialog::AddPropertyRow(const QString& values, const QString& caption,
                                          const QString& kind) {
    const int platz = Zeilenzahl();
    // With all 100 slots taken the row is dropped without notice, though the rows are still laid
    // out again.
    if (platz < Plaetze) {
        QComboBox* combo = comboAnlegen(kind);
        combo->addItems(Auswahlen(values));
        // This runs after addItems, which in Qt makes the first item of an empty box current; for
        // the kind Andere it takes that choice away again.
        auswahlSetzen(combo, EigenschaftsArt(kind));
        combo->show();
        PropertyCombos[platz] = combo;

        auto* label = new QLabel(caption, inhalt);
        label->setTextFormat(Qt::PlainText);
        label->show();
        PropertyLabels[platz] = label;
    }
    ArrangePropertyRows();
}

QComboBox* TEigenschaftenDialog::comboAnlegen(const QString& kind) {
    QComboBox* combo = nullptr;
    switch (EigenschaftsArt(kind)) {
    case TEigenschaftsArt::FesteListe:
        combo = new QComboBox(inhalt);
        break;
    case TEigenschaftsArt::Text:
        combo = new TEinfacheComboBox(inhalt);
        break;
    case TEigenschaftsArt::Liste:
    case TEigenschaftsArt::Andere:
        combo = new QComboBox(inhalt);
        combo->setEditable(true);
        break;
    }
    if (combo->isEditable()) {
        // Typed text stays a text of its own: no completion, no new item on Enter.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    combo->setMaxVisibleItems(15);
    return combo;
}

void TEigenschaftenDialog::auswahlSetzen(QComboBox* combo, TEigenschaftsArt art) {
    // Andere, or a box without items, starts with no current item and, where the box is editable,
    // an empty edit text; every other kind starts on its first choice.
    if (art == TEigenschaftsArt::Andere || combo->count() == 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->clearEditText();
        return;
    }
    combo->setCurrentIndex(0);
}

void TEigenschaftenDialog::ArrangePropertyRows() {
    int y = 0;
    const int breite = EigenschaftenScrollBox->width() - ComboRand;
    for (int platz = 0; platz < Plaetze && PropertyCombos[platz]; ++platz) {
        QComboBox* combo = PropertyCombos[platz];
        // Each row is as tall as its combo's size hint, plus 2 pixels of gap. With a hint of 21
        // the rows start at y 0, 23 and 46, and each label sits 4 pixels below its combo's top.
        const int hoehe = combo->sizeHint().height();
        combo->setGeometry(ComboLinks, y, breite, hoehe);
        QLabel* label = PropertyLabels[platz];
        label->adjustSize();
        label->move(5, y + 4);
        y += hoehe + ZeilenAbstand;
    }
    inhalt->resize(ComboLinks + breite, y);
}

void TEigenschaftenDialog::ClearPropertyRows() {
    for (int platz = 0; platz < Plaetze; ++platz) {
        // Deleting an empty slot does nothing; resetting every slot makes Zeilenzahl count 0
        // afterwards.
        delete PropertyCombos[platz];
        PropertyCombos[platz] = nullptr;
        delete PropertyLabels[platz];
        PropertyLabels[platz] = nullptr;
    }
    inhalt->resize(0, 0);
}

QList<int> TEigenschaftenDialog::DefinitionenHinzufuegen(const TStringGrid& tabelle, int von,
                                                         int bis) {
    QList<int> zeilen;
    for (int zeile = von; zeile <= bis; ++zeile) {
        // The name is tested trimmed even when the dialog does not trim, so a name made only of
        // blanks never gets a row.
        if (Trimmen(tabelle.Cells(1, zeile)).isEmpty())
            continue;
        // This is taken before adding, because AddPropertyRow drops a row when full. Returning
        // only the rows that got a slot keeps slot k matched with the k-th returned table row.
        const bool platzFrei = Zeilenzahl() < Plaetze;
        AddPropertyRow(zelle(tabelle, 3, zeile), zelle(tabelle, 1, zeile),
                       zelle(tabelle, 2, zeile));
        if (platzFrei)
            zeilen << zeile;
    }
    return zeilen;
}

QList<TEigenschaftsWert> TEigenschaftenDialog::GewaehlteWerte(const TStringGrid& tabelle,
                                                              const QList<int>& zeilen) const {
    QList<TEigenschaftsWert> werte;
    // The loop stops at the shorter of the given rows and the filled slots, so values are paired
    // by position only.
    for (int k = 0; k < zeilen.size() && k < Plaetze && PropertyCombos[k]; ++k)
        werte << TEigenschaftsWert::Aus(Optionsname(tabelle, zeilen[k]),
                                        PropertyCombos[k]->currentText());
    return werte;
}

QString TEigenschaftenDialog::Optionsname(const TStringGrid& tabelle, int zeile) const {
    return zelle(tabelle, 1, zeile);
}

QString TEigenschaftenDialog::zelle(const TStringGrid& tabelle, int spalte, int zeile) const {
    const QString text = tabelle.Cells(spalte, zeile);
    return getrimmt ? Trimmen(text) : text;
}

void DefinitionenEintragen(TStringGrid& tabelle, const QString& liste, int von, int bis) {
    // Every column of every row from von to bis is emptied first, so rows left without a line end
    // up blank.
    for (int zeile = von; zeile <= bis; ++zeile) {
        for (int spalte = 0; spalte < tabelle.ColCount(); ++spalte)
            tabelle.SetCells(spalte, zeile, QString());
    }
    const QList<TEigenschaftsDefinition> definitionen = DefinitionenLesen(liste);
    // With von 10 and bis 12 only the first three lines are stored, in rows 10 to 12.
    for (int k = 0; k < definitionen.size() && von + k <= bis; ++k) {
        const QStringList zellen = definitionen[k].Zellen(tabelle.ColCount());
        for (int spalte = 0; spalte < zellen.size(); ++spalte)
            tabelle.SetCells(spalte, von + k, zellen[spalte]);
    }
}
