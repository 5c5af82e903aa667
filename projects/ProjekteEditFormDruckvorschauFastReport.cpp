#include "projects/ProjekteEditFormDruckvorschauFastReport.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/Zahlen.h"
#include "mainwindow/MainForm.h"
#include "platform/FeldListe.h"
#include "platform/HttpClient.h"
#include "platform/gui/Bauteile.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"
#include "projects/ProjekteEditForm.h"
#include "report/Bericht.h"
#include "report/BerichtVorschau.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

TProjekteEditFormDruckvorschauFastReport* ProjekteEditFormDruckvorschauFastReport = nullptr;

namespace {

constexpr int Knopfbreite = 129;
constexpr int Knopfhoehe = 25;
constexpr int Abstand = 5;

// The memo's text trimmed, its lines separated by CR only.
QString anschrift(const QPlainTextEdit* memo) {
    return DatenModul->RemoveLineFeeds(Trimmen(Bauteile::MemoZeilen(memo)));
}

// An order whose answer is lost may have gone in all the same: the back end then holds the
// project closed, which the head tells when it is read again. What the message says of the
// outcome, after the save went through: nothing when the order went in, else that it was not
// placed, or that this could not be found out.
QString ausgeblieben(TProjekteEditForm& editor) {
    const std::optional<bool> eingegangen = editor.BestellungEingegangen();
    if (!eingegangen)
        return QStringLiteral(" Das Projekt wurde gespeichert; ob die Bestellung eingegangen ist, "
                              "ließ sich nicht feststellen. Bitte prüfen Sie es in der "
                              "Projektliste.");
    return *eingegangen ? QString()
                        : QStringLiteral(" Das Projekt wurde gespeichert, aber nicht bestellt.");
}

} // namespace

TProjekteEditFormDruckvorschauFastReport::TProjekteEditFormDruckvorschauFastReport(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Titel);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);

    WordPanel2 = new QFrame(this);
    WordPanel2->setObjectName("WordPanel2");
    WordPanel2->setGeometry(0, 0, 1273, 26);
    ZurueckBitBtn = KnopfMit("Zurück", "ZurueckBitBtn",
                             &TProjekteEditFormDruckvorschauFastReport::ZurueckBitBtnClick);
    PDFSpeichernButton =
        KnopfMit("PDF Speichern", "PDFSpeichernButton",
                 &TProjekteEditFormDruckvorschauFastReport::PDFSpeichernButtonClick);
    BestellenButton = KnopfMit("Bestellen", "BestellenButton",
                               &TProjekteEditFormDruckvorschauFastReport::BestellenButtonClick);

    frxPreview1 = new TBerichtVorschau(this);
    frxPreview1->setObjectName("frxPreview1");
    frxPreview1->setGeometry(0, 31, 1273, 633 - 31 - Abstand);

    resize(1273, 633);
    setWindowState(Qt::WindowMaximized);
}

TButton* TProjekteEditFormDruckvorschauFastReport::KnopfMit(
    const QString& text, const QString& name,
    void (TProjekteEditFormDruckvorschauFastReport::*handler)()) {
    TButton* button =
        Bauteile::Knopf(WordPanel2, text, name, QRect(Abstand, 0, Knopfbreite, Knopfhoehe));
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Schutz([this, handler] { (this->*handler)(); }); });
    return button;
}

QString TProjekteEditFormDruckvorschauFastReport::Bezeichnung() const {
    return ProjectEditor ? ProjectEditor->DokumentenbezeichnungEdit->text() : QString();
}

// ---------------------------------------------------------------------------------------
// Showing

void TProjekteEditFormDruckvorschauFastReport::FormShow() {
    // The window is shown maximised each time, which lays it out anew.
    FormResize();
    frxPreview1->hide();
    // Nothing of an earlier showing stays to be shown or saved.
    Seiten.clear();
    Druckdaten.Leeren();
    frxPreview1->Leeren();
    if (!ProjectEditor)
        return;
    const QString vorlage = VorlagenDatei(DatenModul->VorlagenPfad, Bezeichnung());
    if (vorlage.isEmpty())
        return;
    frxPreview1->show();
    Aufbereiten(vorlage);
}

TDruckKopf TProjekteEditFormDruckvorschauFastReport::Kopf() const {
    const TProjekteEditForm* editor = ProjectEditor;
    TDruckKopf kopf;
    kopf.RgAnschrift = anschrift(editor->KundenanschriftMemo);
    kopf.AdAnschrift = anschrift(editor->AdressanschriftMemo);
    kopf.Datum = editor->DatumEdit->text();
    kopf.Dokumenttyp = Trimmen(editor->DokumentenbezeichnungEdit->text());
    kopf.SummeEUR = editor->BetragNettoEdit->text();
    kopf.Komission = Trimmen(editor->KomissionEdit->text());
    kopf.Sachbearbeiter = Trimmen(editor->SachbearbeiterEdit->text());
    kopf.Versand = Trimmen(editor->LieferartComboBox->currentText());
    return kopf;
}

// A template that cannot be read, or a report that cannot be laid out (a data set or field
// the print data do not have), leaves the preview empty.
void TProjekteEditFormDruckvorschauFastReport::Aufbereiten(const QString& datei) {
    std::optional<TBerichtVorlage> vorlage;
    try {
        vorlage = Bericht::VorlageLaden(datei);
    } catch (const EBerichtFehler&) {
    }
    Druckdaten.Leeren();
    Druckdaten.KopfAnhaengen(Kopf());
    ZeilenUebernehmen(*ProjectEditor->PositionenStringGrid, Druckdaten);
    if (!vorlage)
        return;
    try {
        Seiten = Bericht::Aufbereiten(*vorlage, Druckdaten.Mengen());
    } catch (const EBerichtFehler&) {
        Seiten.clear();
        return;
    }
    frxPreview1->Anzeigen(Seiten);
}

void TProjekteEditFormDruckvorschauFastReport::FormResize() {
    const int breite = width();
    frxPreview1->setGeometry(0, frxPreview1->y(), breite, height() - (frxPreview1->y() + Abstand));
    WordPanel2->setGeometry(0, WordPanel2->y(), breite, WordPanel2->height());
    ZurueckBitBtn->move(Abstand, ZurueckBitBtn->y());
    PDFSpeichernButton->move(ZurueckBitBtn->x() + ZurueckBitBtn->width() + Abstand,
                             PDFSpeichernButton->y());
    PDFSpeichernButton->setVisible(true);
    BestellenButton->setVisible(false);
    // Only an order can be placed; a quote shows no "Bestellen".
    if (Bezeichnung() == QLatin1String("Bestellung")) {
        BestellenButton->move(PDFSpeichernButton->x() + PDFSpeichernButton->width() + Abstand,
                              BestellenButton->y());
        BestellenButton->setVisible(true);
    }
}

void TProjekteEditFormDruckvorschauFastReport::resizeEvent(QResizeEvent* ereignis) {
    TForm::resizeEvent(ereignis);
    Schutz([this] { FormResize(); });
}

void TProjekteEditFormDruckvorschauFastReport::frxReportPrintPage(int& papierfach,
                                                                  int& folgefach) const {
    papierfach = PrintBin;
    folgefach = PrintBin;
}

// ---------------------------------------------------------------------------------------
// Buttons

void TProjekteEditFormDruckvorschauFastReport::ZurueckBitBtnClick() {
    Close();
}

void TProjekteEditFormDruckvorschauFastReport::PDFSpeichernButtonClick() {
    if (Seiten.isEmpty()) {
        Dialoge::Meldung("Für dieses Projekt liegt keine Druckvorschau vor. Es wurde keine "
                         "PDF-Datei gespeichert.",
                         "Fehler", TKnoepfe::OK, TSymbol::Fehler);
        return;
    }
    const QString bezeichnung = Bezeichnung();
    const QString ordner =
        DatenModul->Ini->ReadString("Einstellungen", "PDFStandardDir" + bezeichnung, "");
    // The dialog adds ".pdf" where it is missing and asks before it replaces a file.
    const QString datei = Dialoge::DateiSpeichern(ordner, DatenModul->SafeFileName(bezeichnung),
                                                  QStringLiteral("PDF (*.pdf)"), "pdf");
    if (datei.isEmpty())
        return;
    try {
        Bericht::PdfSchreiben(Seiten, datei);
    } catch (const EBerichtFehler& fehler) {
        Dialoge::Meldung(fehler.Message, "Fehler", TKnoepfe::OK, TSymbol::Fehler);
    }
}

void TProjekteEditFormDruckvorschauFastReport::BestellenButtonClick() {
    TProjekteEditForm* editor = ProjectEditor;
    // A project opened read-only, or whose opening failed, is never ordered.
    if (!editor || !editor->Bearbeitbar)
        return;
    if (Dialoge::Meldung("Möchten Sie wirklich kostenpflichtig bestellen ?", QString(),
                         TKnoepfe::JaNein, TSymbol::Frage) != TAntwort::Ja)
        return;
    // The save asks for the lock first: an editor that has lost it sends neither the save
    // nor the order, and turns read-only (which disables "Bestellen").
    if (!editor->Speichern(true))
        return;
    TFeldListe felder;
    felder.Setzen("id", QString::number(editor->ProjektID));
    bool ohneAntwort = false;
    QString antwort;
    try {
        antwort =
            DatenModul3->PostForm(DatenModul->Webroot + "/programm/funktionen_xml/projekte/"
                                                        "projekte_abschliessen_bestellung.php",
                                  felder);
    } catch (EUebertragungsFehler& fehler) {
        const QString folge = ausgeblieben(*editor);
        if (!folge.isEmpty()) {
            fehler.VorgangNennen("Die Bestellung konnte nicht übermittelt werden." + folge);
            throw;
        }
        ohneAntwort = true;
    }
    if (!ohneAntwort && Trimmen(antwort).isEmpty()) {
        const QString folge = ausgeblieben(*editor);
        if (!folge.isEmpty()) {
            Dialoge::Meldung("Der Server hat die Bestellung nicht beantwortet." + folge, "Fehler",
                             TKnoepfe::OK, TSymbol::Fehler);
            return;
        }
        ohneAntwort = true;
    }
    if (ohneAntwort)
        Dialoge::Meldung("Die Antwort auf die Bestellung ist ausgeblieben, die Bestellung ist "
                         "aber eingegangen: das Projekt ist bestellt und abgeschlossen.",
                         "Hinweis", TKnoepfe::OK, TSymbol::Information);
    else if (DatenModul->CheckAnswer(antwort))
        return;
    Close();
    // The list shows the project closed; the editor then releases its lock as it closes.
    MainForm->ProjekteLaden(true);
    editor->Close();
}
