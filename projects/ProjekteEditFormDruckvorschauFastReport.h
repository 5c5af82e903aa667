#pragma once

#include "platform/gui/Formular.h"
#include "projects/Druckdaten.h"
#include "report/Seitenmodell.h"

class QFrame;
class TBerichtVorschau;
class TButton;
class TProjekteEditForm;

// The print preview of the project open in the editor: the editor sets ProjectEditor and
// shows it modally, maximised. Each showing drops the pages of the last one, copies the
// editor's head and used position rows into the print data, loads the template named after
// the project's designation from the folder "Vorlagen" and shows the pages it lays out.
// "PDF Speichern" writes those pages as a PDF file; "Bestellen", offered for an order
// ("Bestellung") only, saves the project through the editor, places the order, closes the
// preview and the editor and reloads the project list. Everything is read through
// ProjectEditor.
class TProjekteEditFormDruckvorschauFastReport : public TForm {
    Q_OBJECT

public:
    explicit TProjekteEditFormDruckvorschauFastReport(QWidget* owner = nullptr);

    static inline const QString Titel = QStringLiteral("Druckvorschau - FastReport");

    TProjekteEditForm* ProjectEditor = nullptr;
    // The paper bin of every printed page.
    int PrintBin = 0;

    QFrame* WordPanel2;
    TButton* ZurueckBitBtn;
    TButton* PDFSpeichernButton;
    TButton* BestellenButton;
    TBerichtVorschau* frxPreview1;

    // The report: the print data it reads and the pages it prepared (none until a showing
    // prepared some).
    TDruckDaten Druckdaten;
    TSeiten Seiten;

    void FormResize();
    void ZurueckBitBtnClick();
    // Asks for the file name (start folder "PDFStandardDir" + designation of the settings,
    // the designation proposed as a safe file name; the dialog adds ".pdf" where the name
    // lacks it and asks before it replaces a file) and writes the prepared pages as PDF/A-1b
    // to that file. With no pages prepared it writes nothing and says so.
    void PDFSpeichernButtonClick();
    // After Yes: the editor's save, then the order; a refused save or order is shown and
    // leaves both windows open. An order without an answer (a transfer error, an empty
    // answer) may have gone in all the same: the head is read again, and when the project is
    // closed now, a box says that the order went in and everything goes on as after an
    // answer. An editor that may not be edited never orders, nor one that has lost its lock
    // (the save finds that out first).
    void BestellenButtonClick();
    // Before each printed page: its paper bin and the bin of the pages after it. Nothing
    // prints yet, so nothing calls it.
    void frxReportPrintPage(int& papierfach, int& folgefach) const;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    TButton* KnopfMit(const QString& text, const QString& name,
                      void (TProjekteEditFormDruckvorschauFastReport::*handler)());
    QString Bezeichnung() const;
    TDruckKopf Kopf() const;
    void Aufbereiten(const QString& vorlage);
};

extern TProjekteEditFormDruckvorschauFastReport* ProjekteEditFormDruckvorschauFastReport;
