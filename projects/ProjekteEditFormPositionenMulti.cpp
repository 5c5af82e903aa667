#include "projects/ProjekteEditFormPositionenMulti.h"

#include "articles/ArtikelAuswahl.h"
#include "articles/Eigenschaften.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Zahlen.h"
#include "platform/FeldListe.h"
#include "platform/gui/Bauteile.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/StringGrid.h"
#include "projects/Mehrfacheingabe.h"
#include "projects/Positionen.h"
#include "projects/Positionsdetail.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <exception>

TProjekteEditFormPositionenMulti* ProjekteEditFormPositionenMulti = nullptr;

namespace {

using P = TPosition;

const QString Suchfeld = QStringLiteral("Artikelnummer/Beschreibung");

QString Suchbegriff(const QString& text) {
    return QString(text).replace(u'*', u'%');
}

} // namespace

TProjekteEditFormPositionenMulti::TProjekteEditFormPositionenMulti(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Multi-Eingabe");
    setFixedSize(510, 377);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);
    EscapeSchliesst = true;

    Label1 = Bauteile::Beschriftung(this, "Artikelnummer", 8, 10);
    ArtikelnummerEdit = Bauteile::Eingabe(this, "ArtikelnummerEdit", QRect(8, 27, 420, 23));
    ArtikelnummerEdit->installEventFilter(this);
    ArtikelButton = KnopfMit("...", "ArtikelButton", QRect(434, 26, 32, 25),
                             &TProjekteEditFormPositionenMulti::ArtikelButtonClick);
    KonfigButton = KnopfMit("E", "KonfigButton", QRect(470, 26, 32, 25),
                            &TProjekteEditFormPositionenMulti::KonfigButtonClick);
    KonfigButton->setToolTip("Artikel konfigurieren");
    // Both leave the dialog open. Connected after their handlers: when the action ends,
    // however it ended, the focus goes where the user types next, so that a quantity and
    // Enter do not reach the button again.
    for (TButton* button : {ArtikelButton, KonfigButton})
        connect(button, &QPushButton::clicked, this, [this] { EingabeFokussieren(); });
    MassGitterEinrichten();
    OKButton = KnopfMit("&OK", "OKButton", QRect(8, 343, 120, 25),
                        &TProjekteEditFormPositionenMulti::OKButtonClick);
    AbbrechenButton = KnopfMit("&Abbrechen", "AbbrechenButton", QRect(382, 343, 120, 25),
                               &TProjekteEditFormPositionenMulti::AbbrechenButtonClick);
}

TButton*
TProjekteEditFormPositionenMulti::KnopfMit(const QString& text, const QString& name, QRect ort,
                                           void (TProjekteEditFormPositionenMulti::*handler)()) {
    TButton* button = Bauteile::Knopf(this, text, name, ort);
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Schutz([this, handler] { (this->*handler)(); }); });
    return button;
}

// The grid once an article is chosen, the number edit before.
void TProjekteEditFormPositionenMulti::EingabeFokussieren() {
    if (!isVisible())
        return;
    if (MassStringGrid->Enabled())
        MassStringGrid->setFocus();
    else
        ArtikelnummerEdit->setFocus();
}

void TProjekteEditFormPositionenMulti::MassGitterEinrichten() {
    MassStringGrid = new TStringGrid(this);
    MassStringGrid->setObjectName("MassStringGrid");
    MassStringGrid->setGeometry(8, 58, 494, 277);
    MassStringGrid->SetRowCount(Mehrfacheingabe::Zeilen);
    MassStringGrid->SetFixedRows(1);
    SpaltenSetzen(Mehrfacheingabe::Spalten);
    MassStringGrid->SetFixedCols(0);
    MassStringGrid->SetDefaultColWidth(140);
    MassStringGrid->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MassStringGrid->SetEditing(true);
    // Quantities and sizes only: the number editor, as in the position table.
    MassStringGrid->SetEditorArt(TEditorArt::Zahl);
    MassStringGrid->SetTabs(true);
    MassStringGrid->SetFloatFormat("%.2f");
    MassStringGrid->OnEditCellDone = [this](int col, int row) {
        MassStringGridEditCellDone(col, row);
    };
}

// The column count of the article's kind, each column with its header.
void TProjekteEditFormPositionenMulti::SpaltenSetzen(int spalten) {
    MassStringGrid->SetColCount(spalten);
    MassStringGrid->SetDefaultColWidth(140);
    for (int spalte = 0; spalte < spalten; ++spalte)
        MassStringGrid->SetCells(spalte, 0, Mehrfacheingabe::Koepfe[spalte]);
}

void TProjekteEditFormPositionenMulti::FormShow() {
    ArtikelnummerEdit->clear();
    MassStringGrid->Leeren();
    SpaltenSetzen(MassStringGrid->ColCount());
    MassStringGrid->SetRow(1);
    MassStringGrid->SetCol(0);
    ArtikelnummerEdit->setFocus();
    MassStringGrid->SetEnabled(false);
    ChosenValues.clear();
    DecodedDefinitions.clear();
    DefinitionLines.clear();
    ArticleId = "0";
}

bool TProjekteEditFormPositionenMulti::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == ArtikelnummerEdit && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            QChar zeichen = u'\r';
            Schutz([&] { ArtikelnummerEditKeyPress(zeichen); });
            if (zeichen.isNull())
                return true;
        }
    }
    // Leaving the edit for another control of this window is its exit; switching windows
    // and opening pop-ups are not.
    if (objekt == ArtikelnummerEdit && ereignis->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            Schutz([this] { ArtikelnummerEditExit(); });
    }
    return TForm::eventFilter(objekt, ereignis);
}

void TProjekteEditFormPositionenMulti::ArtikelnummerEditKeyPress(QChar& key) {
    if (key != u'\r')
        return;
    key = QChar();
    ArtikelButtonClick();
}

// The article window opens with the typed text as its search; the chosen article is taken
// with its options asked at once.
void TProjekteEditFormPositionenMulti::ArtikelButtonClick() {
    TArtikelAuswahl auswahl(1);
    auswahl.SucheVorgeben(Suchfeld, ArtikelnummerEdit->text());
    if (!auswahl.Zeigen())
        return;
    MassStringGrid->SetEnabled(true);
    const TPositionDetail detail = DetailHolen(auswahl.GewaehlteId());
    if (detail.Brauchbar()) {
        ArtikelUebernehmen(detail);
        ArtikelnummerEdit->setText(ArticleNumber);
        KonfigButtonClick();
    }
    MassStringGrid->setFocus();
}

// Only until an article is chosen, and only for a typed text: the one article it finds is
// taken without a window, otherwise the article window opens with the text as its search.
void TProjekteEditFormPositionenMulti::ArtikelnummerEditExit() {
    const QString text = ArtikelnummerEdit->text();
    if (ArticleId != "0" || Trimmen(text).isEmpty())
        return;
    int id = EinzigerTreffer(text);
    if (id == 0) {
        TArtikelAuswahl auswahl(1);
        auswahl.SucheVorgeben(Suchfeld, text);
        if (!auswahl.Zeigen())
            return;
        id = auswahl.GewaehlteId();
    }
    MassStringGrid->SetEnabled(true);
    const TPositionDetail detail = DetailHolen(id);
    if (detail.Brauchbar())
        ArtikelUebernehmen(detail);
    MassStringGrid->setFocus();
}

int TProjekteEditFormPositionenMulti::EinzigerTreffer(const QString& text) {
    TFeldListe felder;
    felder.Setzen("benutzer", DatenModul->Benutzer);
    felder.Setzen("feld", Suchfeld);
    felder.Setzen("begriff", Suchbegriff(text));
    felder.Setzen("limit", "0,5");
    felder.Setzen("gesperrteartikel", "1");
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(Vorgang(QStringLiteral("Die Artikelnummer \"%1\" konnte nicht gesucht "
                                           "werden. Es wurde kein Artikel übernommen.")
                                .arg(Trimmen(text)),
                            [&] {
                                return DatenModul3->PostForm(
                                    DatenModul->Webroot +
                                        "/programm/funktionen_xml/artikel/artikel_anzeigen.php",
                                    felder);
                            }));
    if (Trimmen(dokument.XML()).isEmpty())
        return 0;
    dokument.SetActive(true);
    const TXmlKnoten wurzel = dokument.DocumentElement();
    if (StrToIntDef(wurzel.Child(0).ChildText("DatensaetzeGefiltert"), -1) != 1)
        return 0;
    return PositiveGanzzahl(wurzel.Child(1).ChildText("ID"));
}

TPositionDetail TProjekteEditFormPositionenMulti::DetailHolen(int id) {
    TFeldListe felder;
    felder.Setzen("id", QString::number(id));
    const QString satz = QStringLiteral("Die Artikeldaten des gewählten Artikels konnten nicht "
                                        "geladen werden. Es wurde kein Artikel übernommen.");
    TXMLDocument& dokument = DatenModul->TempXMLDocument;
    dokument.SetXML(Vorgang(satz, [&] {
        return DatenModul3->PostForm(DatenModul->Webroot +
                                         "/programm/funktionen_xml/projekte/"
                                         "projekte_positionen_anzeigen_detail.php",
                                     felder);
    }));
    // The grid stands open for sizes then; without a word the user would take the article
    // for chosen.
    const auto melden = [&](const QString& grund) {
        Dialoge::Meldung(grund.isEmpty() ? satz : satz + "\n\n" + grund, "Fehler", TKnoepfe::OK,
                         TSymbol::Fehler);
    };
    if (Trimmen(dokument.XML()).isEmpty()) {
        melden(QStringLiteral("Die Antwort des Servers war leer."));
        return {};
    }
    dokument.SetActive(true);
    const TXmlKnoten satzKnoten = dokument.DocumentElement().Child(0);
    TPositionDetail detail = TPositionDetail::Lesen(satzKnoten);
    if (!detail.Brauchbar())
        melden(satzKnoten.ChildText("Fehlermeldung"));
    return detail;
}

void TProjekteEditFormPositionenMulti::ArtikelUebernehmen(const TPositionDetail& detail) {
    if (detail.ID != ArticleId) {
        ChosenValues.clear();
        DecodedDefinitions.clear();
    }
    const int spalten = MassSpalten(detail.Preisart, MassStringGrid->ColCount());
    // Sizes typed for a kind that showed more columns would otherwise come back with them.
    for (int spalte = spalten; spalte < Mehrfacheingabe::Spalten; ++spalte) {
        for (int zeile = 1; zeile < MassStringGrid->RowCount(); ++zeile)
            MassStringGrid->SetCells(spalte, zeile, QString());
    }
    SpaltenSetzen(spalten);
    PriceKind = detail.Preisart;
    PropertyListCode = detail.ListenCode;
    ArticleId = detail.ID;
    ArticleNumber = detail.Artikelnummer;
    DefinitionLines = EigenschaftsZeilen(detail.ListenCode);
}

void TProjekteEditFormPositionenMulti::MassStringGridEditCellDone(int col, int row) {
    MassStringGrid->SetCells(col, row, MassZelle(MassStringGrid->Cells(col, row)));
}

// The options of the article, preset with the values chosen before; only OK changes them.
void TProjekteEditFormPositionenMulti::KonfigButtonClick() {
    TProjekteEditFormPositionenEigenschaften* dialog = ProjekteEditFormPositionenEigenschaften;
    TStringGrid& tabelle = *dialog->ArtikelEigenschaftenStringGrid;
    const int letzte = TProjekteEditFormPositionenEigenschaften::DefinitionsZeilen - 1;
    dialog->ClearPropertyRows();
    DecodedDefinitions =
        EigenschaftsZeilen(DatenModul->DecodeEntities(DefinitionLines.join("\r\n")));
    DefinitionenEintragen(tabelle, DecodedDefinitions.join("\r\n"), 0, letzte);
    if (Trimmen(tabelle.Cells(1, 0)).isEmpty())
        return;
    const QList<int> optionen = dialog->DefinitionenHinzufuegen(tabelle, 0, letzte);
    for (int k = 0; k < optionen.size(); ++k) {
        QString wert;
        if (GewaehlterWert(ChosenValues, Trimmen(tabelle.Cells(1, optionen[k])), wert))
            DatenModul->SelectComboText(dialog->PropertyCombos[k], wert);
    }
    dialog->ShowModal();
    if (!dialog->OkPressed)
        return;
    ChosenValues.clear();
    for (const TEigenschaftsWert& wert : dialog->GewaehlteWerte(tabelle, optionen))
        ChosenValues << wert.Zeile();
}

void TProjekteEditFormPositionenMulti::OKButtonClick() {
    if (ArticleId != "0" && MassStringGrid->Enabled()) {
        // A block that does not fit is refused before anything is inserted; the dialog stays.
        if (!ProjekteEditForm->PlatzFuer(
                static_cast<int>(BelegteMassZeilen(*MassStringGrid).size())))
            return;
        // The dialog closes on every way out: after an error that stopped the block, the
        // lines inserted so far stay, and a second OK would insert them once more.
        std::exception_ptr fehler;
        try {
            Einfuegen();
        } catch (...) {
            fehler = std::current_exception();
        }
        Close();
        if (fehler)
            std::rethrow_exception(fehler);
        return;
    }
    Close();
}

// One position a line, from the editor's current row on, in grid order; the first one's
// pricing asks for the options when none were chosen, and every position takes the values it
// ended with. A line whose position cannot be priced is not inserted; the next one is then
// the first.
void TProjekteEditFormPositionenMulti::Einfuegen() {
    TProjekteEditForm* editor = ProjekteEditForm;
    TStringGrid& tabelle = *editor->PositionenStringGrid;
    const int anfang = editor->Einfuegezeile();
    const TMultiArtikel artikel{ArticleId, PriceKind, PropertyListCode, ArticleNumber};
    const QString werte = ChosenValues.isEmpty() ? QString() : ChosenValues.join("\r\n") + "\r\n";
    const QList<int> masszeilen = BelegteMassZeilen(*MassStringGrid);
    QList<TMassZeile> masse;
    QStringList namen;
    for (int masszeile : masszeilen) {
        masse << MassZeileLesen(*MassStringGrid, masszeile);
        namen << MassZeileName(ArticleNumber, masse.last(), MassStringGrid->ColCount());
    }
    QString ganzeEingabe;
    int eingefuegt = 0;
    editor->ZelleWaehlen(editor->AktuelleSpalte, anfang);
    editor->BlockEinfuegen(namen, false, [&](int i) {
        const int zeile = anfang + eingefuegt;
        const bool erste = eingefuegt == 0;
        tabelle.InsertRows(zeile);
        MultiPositionAnlegen(tabelle, zeile, artikel, masse.at(i), werte, erste);
        const auto ergebnis = editor->NeueZeilePreisen(zeile, [&](int z) {
            if (erste) {
                if (!editor->PositionPreisBerechnen(z))
                    return false;
                ganzeEingabe = tabelle.Cells(P::EigenschaftenWerte, z);
            }
            tabelle.SetCells(P::EigenschaftenWerte, z, ganzeEingabe);
            return editor->PositionPreisBerechnen(z);
        });
        if (ergebnis != TProjekteEditForm::TEingefuegt::Ja)
            return ergebnis;
        if (tabelle.Cells(P::Typ, zeile) == "1") {
            for (int spalte : {P::Matchcode, P::Text, P::MassX, P::MassY})
                tabelle.SetReadOnly(spalte, zeile, true);
        }
        ++eingefuegt;
        return ergebnis;
    });
}

void TProjekteEditFormPositionenMulti::AbbrechenButtonClick() {
    Close();
}
