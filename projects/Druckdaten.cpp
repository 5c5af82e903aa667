/*
 * Fills the print preview's two report data sets: one head record from TDruckKopf and line records
 * built from the position grid. Every value passes through Kuerzen on its way into a field, which
 * cuts it to the field's length without splitting a bold tag and closes a bold that the cut leaves
 * open. Druckzeile turns one grid row into printed fields according to its kind, and
 * ZeilenUebernehmen applies it to each used row. VorlagenDatei finds a template file by its name.
 */
#include "projects/Druckdaten.h"

#include "frame/Zahlen.h"
#include "platform/Dateien.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"

#include <QDir>

namespace {

const QString Fett = QStringLiteral("<b>");
const QString FettEnde = QStringLiteral("</b>");

QString fett(const QString& text) {
    return Fett + text + FettEnde;
}

// The bold switched on at the end of the text: its last tag is a "<b>".
bool fettOffen(const QString& text) {
    // Both searches ignore letter case. When there is no "</b>", it gives -1, so any "<b>" counts
    // as open.
    const qsizetype an = text.lastIndexOf(Fett, -1, Qt::CaseInsensitive);
    return an >= 0 && an > text.lastIndexOf(FettEnde, -1, Qt::CaseInsensitive);
}

// The first `laenge` characters of the text without a tag cut in half at their end.
QString anfang(const QString& text, qsizetype laenge) {
    // Only the last three positions before the cut can start a tag that the cut would split. For
    // "ab<b>cd" at length 3, the "<b>" at position 2 would end at 5, so "ab" is returned.
    for (qsizetype stelle = std::max<qsizetype>(0, laenge - 3); stelle < laenge; ++stelle) {
        const QStringView rest = QStringView(text).mid(stelle);
        if (rest.startsWith(Fett, Qt::CaseInsensitive) ||
            rest.startsWith(FettEnde, Qt::CaseInsensitive)) {
            // A "<b>" tag is 3 characters long and a "</b>" tag is 4.
            const qsizetype ende = stelle + (rest.startsWith(Fett, Qt::CaseInsensitive) ? 3 : 4);
            if (ende > laenge)
                return text.left(stelle);
        }
    }
    return text.left(laenge);
}

const TDruckFeld* feld(std::span<const TDruckFeld> felder, const char* name) {
    for (const TDruckFeld& f : felder)
        if (qstrcmp(f.Name, name) == 0)
            return &f;
    return nullptr;
}

void eintragen(TDatenmenge& menge, std::span<const TDruckFeld> felder, int satz, const char* name,
               const QString& wert) {
    const TDruckFeld* f = feld(felder, name);
    // A field name that is not in the list gets length 0, so its value is not cut.
    menge.Setzen(satz, QLatin1String(name), TDruckDaten::Kuerzen(wert, f ? f->Laenge : 0));
}

// A number cell in the form "0.00"; an empty cell stays empty.
QString zweistellig(const QString& text) {
    // An empty cell stays empty, so an unused cell does not print as zero.
    return text.isEmpty() ? text : ZahlFormatieren("0.00", StrToFloat(text));
}

int ganzzahl(const QString& text) {
    return StrToInt(Trimmen(text));
}

} // namespace

QStringList TDruckDaten::Feldnamen(std::span<const TDruckFeld> felder) {
    QStringList namen;
    for (const TDruckFeld& f : felder)
        namen << QLatin1String(f.Name);
    return namen;
}

QString TDruckDaten::Kuerzen(const QString& wert, int laenge) {
    // A length of 0 means the field has no limit. A value that already fits is returned unchanged.
    if (laenge <= 0 || wert.size() <= laenge)
        return wert;
    const QString teil = anfang(wert, laenge);
    if (!fettOffen(teil))
        return teil;
    // The text is cut four characters shorter to make room for "</b>". With "<b>abcdefgh" at
    // length 8, the first cut "<b>abcde" leaves bold open; the shorter cut "<b>a" plus "</b>"
    // gives exactly 8 characters. If the shorter cut removed the tag itself, no end tag is added.
    const QString kuerzer = anfang(wert, std::max(0, laenge - int(FettEnde.size())));
    return fettOffen(kuerzer) ? kuerzer + FettEnde : kuerzer;
}

TDruckDaten::TDruckDaten()
    : Dokument(DokumentName, Feldnamen(DokumentFelder))
    , Artikel(ArtikelName, Feldnamen(ArtikelFelder)) {}

void TDruckDaten::Leeren() {
    Dokument.Leeren();
    Artikel.Leeren();
}

void TDruckDaten::KopfAnhaengen(const TDruckKopf& kopf) {
    // Every setzen call writes into this one new record. Head fields that are not set here stay
    // empty.
    const int satz = Dokument.Anhaengen();
    const auto setzen = [&](const char* name, const QString& wert) {
        eintragen(Dokument, DokumentFelder, satz, name, wert);
    };
    setzen("RgAnschrift", kopf.RgAnschrift);
    setzen("AdAnschrift", kopf.AdAnschrift);
    setzen("Datum", kopf.Datum);
    setzen("Dokumenttyp", kopf.Dokumenttyp);
    setzen("SummeEUR", kopf.SummeEUR);
    setzen("Komission", kopf.Komission);
    setzen("Sachbearbeiter", kopf.Sachbearbeiter);
    setzen("Versand", kopf.Versand);
}

void TDruckDaten::ZeileAnhaengen(const TDruckzeile& zeile) {
    const int satz = Artikel.Anhaengen();
    const auto setzen = [&](const char* name, const QString& wert) {
        eintragen(Artikel, ArtikelFelder, satz, name, wert);
    };
    setzen("Pos", zeile.Pos);
    setzen("Menge", zeile.Menge);
    setzen("EP", zeile.EP);
    setzen("GP", zeile.GP);
    setzen("Bezeichnung", zeile.Bezeichnung);
    setzen("Artikelnummer", zeile.Artikelnummer);
}

TDruckzeile Druckzeile(const TStringGrid& grid, int zeile) {
    using P = TPosition;
    // The row number is used as a grid row exactly as it is given.
    const auto zelle = [&](int spalte) { return grid.Cells(spalte, zeile); };
    const QString typText = zelle(P::Typ);
    QString text = zelle(P::Text);
    const QString nummer = zelle(P::Nummer);
    const QString massArtikel = zelle(P::MassArtikel);
    const QString massX = zweistellig(zelle(P::MassX));
    const QString massY = zweistellig(zelle(P::MassY));
    const QString menge = zweistellig(zelle(P::Menge));
    QString stueckpreis = zweistellig(zelle(P::Stueckpreis));
    QString betrag = zweistellig(zelle(P::BetragNetto));
    const QString artikelnummer = zelle(P::Artikelnummer);

    // Zero as the workstation writes it, whatever its decimal separator.
    const QString null = ZahlFormatieren("0.00", 0);
    if (stueckpreis == null)
        stueckpreis.clear();
    if (betrag == null)
        betrag.clear();

    const int typ = ganzzahl(typText);
    // A point in the sizes is replaced by a comma, so a size formatted as "12.50" prints as
    // "12,50".
    const QString breite = QString(massX).replace('.', ',');
    const QString hoehe = QString(massY).replace('.', ',');
    QString mass;
    if (typ == int(TPositionstyp::ArtikelLaenge))
        mass = "Maß : " + breite + " cm";
    else if (typ == int(TPositionstyp::ArtikelFlaeche) ||
             typ == int(TPositionstyp::ArtikelMassStueck))
        mass = "Maß : " + breite + " x " + hoehe + " cm";
    // When "MassArtikel" is empty or 0, the size line replaces the {PosAbmessungen} placeholder in
    // the text. Otherwise the size line replaces the whole text.
    if (!mass.isEmpty()) {
        if (Trimmen(massArtikel).isEmpty() || ganzzahl(massArtikel) == 0)
            text.replace("{PosAbmessungen}", mass);
        else
            text = mass;
    }

    TDruckzeile druck;
    // Every kind not listed below, including the article kinds, prints its number, quantity,
    // prices and an article number in bold followed by a line break.
    switch (typ) {
    case int(TPositionstyp::Textzeile):
        druck.Bezeichnung = text;
        break;
    case int(TPositionstyp::Ueberschrift):
        druck.Bezeichnung = fett(text);
        break;
    case int(TPositionstyp::FettMitSumme):
        druck.Bezeichnung = fett(text);
        // A zero amount was already cleared above, so it prints as an empty bold pair.
        druck.GP = fett(betrag);
        break;
    case int(TPositionstyp::Zwischensumme):
        druck.Bezeichnung = fett("Zwischensumme");
        druck.GP = fett(betrag);
        break;
    case int(TPositionstyp::Projektzwischensumme):
        druck.Bezeichnung = fett("Projekt-Zwischensumme");
        druck.GP = fett(betrag);
        break;
    default:
        druck.Pos = nummer;
        druck.Bezeichnung = text;
        druck.Menge = menge;
        druck.EP = stueckpreis;
        druck.GP = betrag;
        if (!artikelnummer.isEmpty())
            druck.Artikelnummer = fett(artikelnummer) + "\n";
    }
    return druck;
}

void ZeilenUebernehmen(const TStringGrid& grid, TDruckDaten& daten) {
    // Row 0 is skipped. The pass stops at row 1000 or at the end of the grid, whichever comes
    // first.
    for (int zeile = 1; zeile <= 1000 && zeile < grid.RowCount(); ++zeile)
        if (IstBenutzt(grid, zeile))
            daten.ZeileAnhaengen(Druckzeile(grid, zeile));
}

QString VorlagenDatei(const QString& ordner, const QString& bezeichnung) {
    const QString name = bezeichnung + ".fr3";
    // Designations that are empty, contain "..", or whose file name SichererName refuses are
    // rejected before the folder is read.
    if (bezeichnung.isEmpty() || bezeichnung.contains("..") || !Dateien::SichererName(name))
        return {};
    const QDir verzeichnis(ordner);
    // Hidden files are listed too, sorted by name. An exact match wins; after that, the first
    // case-insensitive match in name order is taken.
    const QStringList dateien = verzeichnis.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (dateien.contains(name))
        return verzeichnis.filePath(name);
    for (const QString& datei : dateien)
        if (datei.compare(name, Qt::CaseInsensitive) == 0)
            return verzeichnis.filePath(datei);
    return {};
}
