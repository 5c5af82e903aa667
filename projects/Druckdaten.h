#pragma once

#include "report/Datenmenge.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

class TStringGrid;

// One field of the print data: its name and the most characters it holds (0: any length).
struct TDruckFeld {
    const char* Name;
    int Laenge;
};

// The head of the printed project as the preview takes it from the editor's controls.
struct TDruckKopf {
    QString RgAnschrift; // lines separated by CR
    QString AdAnschrift;
    QString Datum;
    QString Dokumenttyp;
    QString SummeEUR;
    QString Komission;
    QString Sachbearbeiter;
    QString Versand;
};

// One printed line of the position table, in the fields of the line data set.
struct TDruckzeile {
    QString Pos;
    QString Menge;
    QString EP;
    QString GP;
    QString Bezeichnung;
    QString Artikelnummer;
};

// The report data of the print preview, the two data sets a template names: the head
// "DokumentfrxDBDataset1" with exactly one record and the lines "ArtikelfrxDBDataset1" with
// one record per used position row. Every field is text; a value longer than its field is
// cut to the field's size, and a cut that leaves a "<b>" open closes it within that size,
// so that the bold never runs on into the next field of the same text object. Fields the
// preview does not fill stay empty; they exist so that templates may name them.
class TDruckDaten {
public:
    static inline const QString DokumentName = QStringLiteral("DokumentfrxDBDataset1");
    static inline const QString ArtikelName = QStringLiteral("ArtikelfrxDBDataset1");

    static constexpr TDruckFeld DokumentFelder[] = {
        {"RgAnschrift", 0},      {"AdAnschrift", 0},    {"Datum", 20},       {"Dokumenttyp", 50},
        {"Dokumentnummer", 20},  {"Kundennummer", 20},  {"Betreff", 0},      {"SummeEUR", 20},
        {"GesamtEUR", 20},       {"MwStEUR", 20},       {"MwSt", 20},        {"Projekttext", 0},
        {"Kopftext", 0},         {"Fusstext", 0},       {"Anrede", 200},     {"Komission", 200},
        {"Sachbearbeiter", 200}, {"Aussendienst", 200}, {"Lieferung", 200},  {"Notizen", 0},
        {"RgTelefon", 0},        {"Versand", 200},      {"AdTelefon", 0},    {"IndText1", 200},
        {"IndText2", 200},       {"IndText3", 200},     {"IndText4", 200},   {"IndText5", 200},
        {"Termin", 200},         {"RgMatchcode", 100},  {"RgName", 50},      {"BeAnschrift", 0},
        {"Anzahlung", 256},      {"AdAnschriftL", 0},   {"RgAnschriftL", 0}, {"BeAnschriftL", 0},
        {"AdAnschriftLB", 0},    {"RgEMail", 128},      {"EUUstID", 30}};
    static constexpr TDruckFeld ArtikelFelder[] = {
        {"Pos", 0},         {"Menge", 20},         {"EP", 20},          {"GP", 20},
        {"Bezeichnung", 0}, {"Artikelnummer", 50}, {"Bestellnummer", 0}};

    static QStringList Feldnamen(std::span<const TDruckFeld> felder);
    // The value as a field of that size stores it.
    static QString Kuerzen(const QString& wert, int laenge);

    TDruckDaten();

    TDatenmenge Dokument;
    TDatenmenge Artikel;

    // Empties both data sets.
    void Leeren();
    // Appends the head record.
    void KopfAnhaengen(const TDruckKopf& kopf);
    // Appends a line record ("Bestellnummer" stays empty).
    void ZeileAnhaengen(const TDruckzeile& zeile);
    QList<TDatenmenge> Mengen() const { return {Dokument, Artikel}; }
};

// The printed line of a used position row: the numbers in the form "0.00" of the workstation,
// a price per item and a net amount of zero left empty, the size line for articles by
// length and by size, and the fields by kind (text lines, bold headings, bold lines with
// total, subtotals, articles). An empty "MassArtikel" counts as 0. Throws
// EKonvertierungsFehler for a kind, "MassArtikel", size, quantity or price that is no
// number in the workstation's format.
TDruckzeile Druckzeile(const TStringGrid& grid, int zeile);

// The line pass: a line record for every used row of rows 1 to 1000 in row order. A row
// that does not convert ends the pass with its error; the rows before it are appended.
void ZeilenUebernehmen(const TStringGrid& grid, TDruckDaten& daten);

// The template file for a designation in the template folder: the file named designation +
// ".fr3", letter case ignored (an exact match first). A designation that is not a bare file
// name (empty, a "/" or "\", "..", control characters) has no template; so has one whose
// file is missing. "" when there is none.
QString VorlagenDatei(const QString& ordner, const QString& bezeichnung);
