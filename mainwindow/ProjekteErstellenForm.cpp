/*
 * A modal dialog that collects project type, commission and delivery method and posts them, with
 * the user and the clerk name from the main window's settings tab, to the back end's
 * project-creation script. FormShow resets the fields on each showing. OKButtonClick opens the new
 * project in the project editor when the answer's header reports it created. It then forces the
 * main window's project list to reload and closes the dialog.
 */
#include "mainwindow/ProjekteErstellenForm.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Zahlen.h"
#include "mainwindow/MainForm.h"
#include "platform/FeldListe.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "projects/ProjekteEditForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TProjekteErstellenForm* ProjekteErstellenForm = nullptr;

namespace {

// Captions sit on a row at y 8, in three 190-wide columns at x 8, 204 and 400, each above its
// control.
QLabel* beschriftung(QWidget* fenster, const QString& text, int x) {
    auto* label = new QLabel(text, fenster);
    label->setGeometry(x, 8, 190, 16);
    return label;
}

// Each combo goes at y 26 under its caption and starts on its first entry.
QComboBox* auswahl(QWidget* fenster, const QString& name, const QStringList& eintraege, int x) {
    auto* combo = new QComboBox(fenster);
    combo->setObjectName(name);
    combo->addItems(eintraege);
    combo->setCurrentIndex(0);
    combo->setMaxVisibleItems(12);
    combo->setGeometry(x, 26, 190, 22);
    return combo;
}

// Both buttons share the row at y 86; OK spans x 8 to 296 and Abbrechen x 302 to 591, inside the
// fixed 599 width.
TButton* knopf(QWidget* fenster, const QString& text, const QString& name, int x, int breite) {
    auto* button = new TButton(text, fenster);
    button->setObjectName(name);
    button->setGeometry(x, 86, breite, 27);
    return button;
}

} // namespace

TProjekteErstellenForm::TProjekteErstellenForm(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("Projekt erstellen ");
    setFixedSize(599, 121);

    Label1 = beschriftung(this, "Projekt", 8);
    ProjektComboBox = auswahl(this, "ProjektComboBox", {"Angebot", "Bestellung"}, 8);
    Label4 = beschriftung(this, "Komission", 204);
    KomissionEdit = new QLineEdit("KomissionEdit", this);
    KomissionEdit->setObjectName("KomissionEdit");
    KomissionEdit->setGeometry(204, 26, 190, 22);
    Label6 = beschriftung(this, "Lieferart", 400);
    LieferartComboBox =
        auswahl(this, "LieferartComboBox",
                {"Paketdienst", "Abholung in Tannwerde", "Abholung in Eschenbruegge"}, 400);

    OKButton = knopf(this, "&OK", "OKButton", 8, 288);
    connect(OKButton, &QPushButton::clicked, this, [this] { Schutz([this] { OKButtonClick(); }); });
    AbbrechenButton = knopf(this, "Abbrechen", "AbbrechenButton", 302, 289);
    connect(AbbrechenButton, &QPushButton::clicked, this,
            [this] { Schutz([this] { AbbrechenButtonClick(); }); });
}

void TProjekteErstellenForm::FormShow() {
    // Falls back to index 0 when the settings file has no stored default; the stored value is an
    // index, so it depends on the entry order.
    LieferartComboBox->setCurrentIndex(
        DatenModul->Ini->ReadInteger("Einstellungen", "StandardLieferart", 0));
    ProjektComboBox->setCurrentIndex(0);
    KomissionEdit->clear();
}

void TProjekteErstellenForm::OKButtonClick() {
    TFeldListe felder;
    felder.Setzen("benutzer", DatenModul->Benutzer);
    // The index is sent, not the text: "Angebot" is 0 and "Bestellung" is 1; lieferart likewise
    // sends 0 to 2.
    felder.Setzen("dokumentenbezeichnung", QString::number(ProjektComboBox->currentIndex()));
    felder.Setzen("komission", KomissionEdit->text());
    felder.Setzen("sachbearbeiter", MainForm->SachbearbeiterEdit->text());
    felder.Setzen("lieferart", QString::number(LieferartComboBox->currentIndex()));
    const QString antwort = Vorgang(
        "Das neue Projekt (" + ProjektComboBox->currentText() +
            ") konnte nicht erstellt werden; Ihre Eingaben bleiben im Dialog stehen.",
        [&] {
            return DatenModul3->PostForm(
                DatenModul->Webroot + "/programm/funktionen_xml/projekte/projekte_erstellen.php",
                felder);
        });

    // The answer is parsed into the shared TempXMLDocument, and the first child of its root is
    // read as the header.
    DatenModul->TempXMLDocument.LoadFromText(antwort);
    const TXmlKnoten kopf = DatenModul->TempXMLDocument.DocumentElement().Child(0);
    // A header without "ErstelltID" names no project to open; the list still reloads.
    const TXmlKnoten erstelltId = kopf.ChildNode("ErstelltID");
    if (kopf.ChildText("Erstellt") == "1" && !erstelltId.IsNull())
        ProjektOeffnen(StrToInt(erstelltId.Text()));
    MainForm->ProjekteLaden(true);
    Close();
}

void TProjekteErstellenForm::AbbrechenButtonClick() {
    Close();
}

void TProjekteErstellenForm::ProjektOeffnen(int projektId) {
    // Id and Modus 1 must be set before ShowModal, since the editor is shown with them.
    ProjekteEditForm->ProjektID = projektId;
    ProjekteEditForm->Modus = 1;
    ProjekteEditForm->ShowModal();
}
