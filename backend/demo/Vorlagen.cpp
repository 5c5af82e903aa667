/*
 * Builds two report templates as XML text in the TfrxReport format. Vorlage concatenates the page
 * start, page header, title band (addresses, title, head data), column header, master data band
 * over the article dataset, positions footer, summary with total and note, page footer and end.
 * Angebot and Bestellung differ only in report name, title and note. Field references are
 * bracketed expressions over the two datasets declared in Anfang. Every memo text passes through
 * Attribut so it can stand in a double-quoted attribute.
 */
#include "backend/demo/Vorlagen.h"

#include <string_view>

namespace {

// Printable width of the page in report units (1/96 inch): 210 mm - 20 mm - 10 mm.
constexpr std::string_view breite = "680.31";

// Escapes text for a double-quoted XML attribute: "A & B" becomes "A &amp; B". CR and LF become
// character references because a literal line break inside an attribute value is normalised to a
// space when the XML is read.
std::string Attribut(std::string_view text) {
    std::string ergebnis;
    for (const char zeichen : text) {
        switch (zeichen) {
        case '&':
            ergebnis += "&amp;";
            break;
        case '<':
            ergebnis += "&lt;";
            break;
        case '>':
            ergebnis += "&gt;";
            break;
        case '"':
            ergebnis += "&quot;";
            break;
        case '\r':
            ergebnis += "&#13;";
            break;
        case '\n':
            ergebnis += "&#10;";
            break;
        default:
            ergebnis += zeichen;
        }
    }
    return ergebnis;
}

// Feld("X", "Datum") gives [X."Datum"]. Its quotes are escaped later by Attribut when the
// reference is used as memo text.
std::string Feld(std::string_view datensatz, std::string_view feld) {
    return "[" + std::string(datensatz) + ".\"" + std::string(feld) + "\"]";
}

std::string Dokument(std::string_view feld) {
    return Feld("DokumentfrxDBDataset1", feld);
}

std::string Artikel(std::string_view feld) {
    return Feld("ArtikelfrxDBDataset1", feld);
}

// Position and size strings are copied into the XML unchanged. Zusatz is inserted raw, so it must
// already be attribute syntax.
struct TMemo {
    std::string_view Name;
    std::string_view Left, Top, Width, Height;
    std::string Text;
    int Groesse = 10; // points
    bool Fett = false;
    std::string_view Zusatz = ""; // further attributes, e.g. alignment or stretching
};

std::string Memo(const TMemo& memo) {
    // Example: 10 pt gives -(960 + 36) / 72 = -13 and 14 pt gives -1380 / 72 = -19. Adding 36,
    // half of 72, rounds to the nearest pixel before the division truncates.
    const int hoehe =
        -(memo.Groesse * 96 + 36) / 72; // font height in pixels, as the designer writes it
    // Only Text is escaped. Name, geometry and Zusatz are trusted to contain no quotes.
    return "      <TfrxMemoView Name=\"" + std::string(memo.Name) + "\" Left=\"" +
           std::string(memo.Left) + "\" Top=\"" + std::string(memo.Top) + "\" Width=\"" +
           std::string(memo.Width) + "\" Height=\"" + std::string(memo.Height) +
           "\" Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"" + std::to_string(hoehe) +
           "\" Font.Name=\"Arial\" Font.Style=\"" + (memo.Fett ? "1" : "0") +
           "\" ParentFont=\"False\"" + (memo.Zusatz.empty() ? "" : " ") + std::string(memo.Zusatz) +
           " Text=\"" + Attribut(memo.Text) + "\"/>\n";
}

// A horizontal line across the full printable width at the given Top within its band.
std::string Linie(std::string_view name, std::string_view top) {
    return "      <TfrxLineView Name=\"" + std::string(name) + "\" Left=\"0\" Top=\"" +
           std::string(top) + "\" Width=\"" + std::string(breite) +
           "\" Height=\"0\" Color=\"0\" Frame.Typ=\"4\" Frame.Width=\"0.5\"/>\n";
}

// A shape over the given area: filled in the colour (BGR, as the designer writes colours)
// and outlined in grey.
std::string Form(std::string_view name, std::string_view art, std::string_view left,
                 std::string_view top, std::string_view width, std::string_view height,
                 std::string_view farbe) {
    return "      <TfrxShapeView Name=\"" + std::string(name) + "\" Left=\"" + std::string(left) +
           "\" Top=\"" + std::string(top) + "\" Width=\"" + std::string(width) + "\" Height=\"" +
           std::string(height) + "\" Color=\"" + std::string(farbe) +
           "\" Frame.Color=\"8421504\" Frame.Width=\"0.5\" Shape=\"" + std::string(art) + "\"/>\n";
}

// Light grey and no fill.
constexpr std::string_view hellgrau = "15790320";
constexpr std::string_view ohneFuellung = "536870911";

// Wraps the content in a band element of the given kind, always at Left 0 and full width. Zusatz
// is added raw after a space, and nothing is added when it is empty.
std::string Band(std::string_view art, std::string_view name, std::string_view top,
                 std::string_view hoehe, std::string_view zusatz, const std::string& inhalt) {
    return "    <" + std::string(art) + " Name=\"" + std::string(name) +
           "\" FillType=\"ftBrush\" Height=\"" + std::string(hoehe) + "\" Left=\"0\" Top=\"" +
           std::string(top) + "\" Width=\"" + std::string(breite) + "\"" +
           (zusatz.empty() ? "" : " ") + std::string(zusatz) + ">\n" + inhalt + "    </" +
           std::string(art) + ">\n";
}

// The two dataset names declared here are the ones Dokument and Artikel refer to. The left and
// right margins of 20 and 10 are the figures the printable width above is derived from.
std::string Anfang(std::string_view name) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
           "<TfrxReport Version=\"6.0\" ReportOptions.Author=\"Kavrion\" ReportOptions.Name=\"" +
           std::string(name) +
           "\">\n"
           "  <Datasets>\n"
           "    <item DataSet=\"DokumentfrxDBDataset1\" DataSetName=\"DokumentfrxDBDataset1\"/>\n"
           "    <item DataSet=\"ArtikelfrxDBDataset1\" DataSetName=\"ArtikelfrxDBDataset1\"/>\n"
           "  </Datasets>\n"
           "  <TfrxDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\n"
           "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" "
           "PaperSize=\"9\" LeftMargin=\"20\" RightMargin=\"10\" TopMargin=\"10\" "
           "BottomMargin=\"10\" Orientation=\"poPortrait\" TitleBeforeHeader=\"False\">\n";
}

std::string Ende() {
    return "  </TfrxReportPage>\n</TfrxReport>\n";
}

// The letterhead on every page: the wholesaler's name on a grey bar, the document and its
// date on the right.
std::string Seitenkopf() {
    // The grey bar spans the full width at a height of 40 inside a 52-high band.
    return Band("TfrxPageHeader", "PageHeader1", "0", "52", "",
                Form("Briefkopf", "skRectangle", "0", "0", breite, "40", hellgrau) +
                    Memo({"Firma", "8", "8", "360", "26", "Kavrion Rollladen-Großhandel", 14, true,
                          "VAlign=\"vaCenter\""}) +
                    Memo({"Dokument", "377.95", "12", "294.8", "18",
                          Dokument("Dokumenttyp") + " vom " + Dokument("Datum"), 9, false,
                          "HAlign=\"haRight\""}));
}

// The frame starts at 370 with a width of 310.31, so it ends at 680.31, the printable width. The
// two address memos are fields, while the sender line is fixed text.
std::string Anschriften() {
    return Form("AdRahmen", "skRoundRectangle", "370", "24", "310.31", "145", ohneFuellung) +
           Memo({"Absender", "0", "30", "302.36", "16",
                 "Kavrion Rollladen-Großhandel · Postfach 10 20 30 · 12345 Musterstadt", 7}) +
           Memo({"RgAnschrift", "0", "52", "302.36", "113.39", Dokument("RgAnschrift")}) +
           Memo({"AdTitel", "377.95", "30", "302.36", "16", "Lieferanschrift:", 8, true}) +
           Memo({"AdAnschrift", "377.95", "52", "302.36", "113.39", Dokument("AdAnschrift")});
}

// The label column is 113.39 wide and the value column 566.92, together the full width. Rows step
// down by 18 from 240.
std::string Kopfdaten() {
    return Memo({"DatumTitel", "0", "240", "113.39", "18", "Datum:", 10, true}) +
           Memo({"Datum", "113.39", "240", "566.92", "18", Dokument("Datum")}) +
           Memo({"KomissionTitel", "0", "258", "113.39", "18", "Kommission:", 10, true}) +
           Memo({"Komission", "113.39", "258", "566.92", "18", Dokument("Komission")}) +
           Memo({"SachbearbeiterTitel", "0", "276", "113.39", "18", "Sachbearbeiter:", 10, true}) +
           Memo({"Sachbearbeiter", "113.39", "276", "566.92", "18", Dokument("Sachbearbeiter")}) +
           Memo({"VersandTitel", "0", "294", "113.39", "18", "Versand:", 10, true}) +
           Memo({"Versand", "113.39", "294", "566.92", "18", Dokument("Versand")});
}

// The title sits at 196, between the addresses (up to about 165) and the head data starting at
// 240.
std::string Titelband(const std::string& titel) {
    return Band("TfrxReportTitle", "ReportTitle1", "18.9", "330", "",
                Anschriften() +
                    Memo({"Titel", "0", "196", std::string_view(breite), "32", titel, 16, true}) +
                    Kopfdaten());
}

std::string Kopfband() {
    const std::string_view rechts = "HAlign=\"haRight\"";
    // ReprintOnNewPage repeats the column titles on each page. The columns start at 0, 37.8,
    // 105.83, 510.24 and 594.33, and the data band below uses the same positions.
    return Band(
        "TfrxHeader", "Header1", "370", "26", "ReprintOnNewPage=\"True\"",
        Form("KopfFlaeche", "skRectangle", "0", "2", breite, "22", hellgrau) +
            Memo({"PosTitel", "0", "4", "37.8", "18", "Pos.", 10, true}) +
            Memo({"MengeTitel", "37.8", "4", "60", "18", "Menge", 10, true, rechts}) +
            Memo({"BezeichnungTitel", "105.83", "4", "400", "18", "Bezeichnung", 10, true}) +
            Memo({"EPTitel", "510.24", "4", "80", "18", "EP", 10, true, rechts}) +
            Memo({"GPTitel", "594.33", "4", "85.98", "18", "GP", 10, true, rechts}) +
            Linie("KopfLinie", "24"));
}

std::string Datenband() {
    const std::string_view rechts = "HAlign=\"haRight\" AllowHTMLTags=\"True\" GapY=\"3\"";
    const std::string_view dehnbar =
        "AllowHTMLTags=\"True\" StretchMode=\"smMaxHeight\" WordWrap=\"True\" GapY=\"3\"";
    // The description memo joins the article number and description fields. Its stretch settings
    // let a long or multi-line description grow the row.
    return Band("TfrxMasterData", "MasterData1", "420", "20",
                "DataSet=\"ArtikelfrxDBDataset1\" DataSetName=\"ArtikelfrxDBDataset1\" "
                "RowCount=\"0\" Stretched=\"True\"",
                Memo({"Pos", "0", "1", "37.8", "18", Artikel("Pos"), 10, false, "GapY=\"3\""}) +
                    Memo({"Menge", "37.8", "1", "60", "18", Artikel("Menge"), 10, false, rechts}) +
                    Memo({"Bezeichnung", "105.83", "1", "400", "18",
                          Artikel("Artikelnummer") + Artikel("Bezeichnung"), 10, false, dehnbar}) +
                    Memo({"EP", "510.24", "1", "80", "18", Artikel("EP"), 10, false, rechts}) +
                    Memo({"GP", "594.33", "1", "85.98", "18", Artikel("GP"), 10, false, rechts}));
}

// Closes the positions: a line and the units of the figures.
std::string Positionsende() {
    // Ends the positions with a full-width line and the units note.
    return Band("TfrxFooter", "Footer1", "445", "22", "",
                Linie("EndeLinie", "2") + Memo({"Einheiten", "0", "4", std::string_view(breite),
                                                "16", "Maße in cm, Preise in EUR netto.", 8}));
}

std::string Summenband(const std::string& hinweis) {
    // " EUR" is appended after the total field. The note memo grows to the height of its text, so
    // a long note wraps instead of being cut.
    return Band("TfrxReportSummary", "ReportSummary1", "470", "90", "",
                Linie("SummenLinie", "2") +
                    Memo({"SummeTitel", "377.95", "8", "132.28", "18", "Summe netto", 10, true}) +
                    Memo({"SummeEUR", "510.24", "8", "170.07", "18", Dokument("SummeEUR") + " EUR",
                          10, true, "HAlign=\"haRight\" Frame.Typ=\"15\" GapX=\"4\""}) +
                    Memo({"Hinweis", "0", "40", std::string_view(breite), "40", hinweis, 9, false,
                          "StretchMode=\"smActualHeight\" WordWrap=\"True\" LineSpacing=\"3\""}));
}

std::string Fussband() {
    // [Date], [Page#] and [TotalPages#] are written as expressions in the memo text, not as
    // values.
    return Band("TfrxPageFooter", "PageFooter1", "600", "24", "",
                Linie("FussLinie", "0") +
                    Memo({"Druckdatum", "0", "4", "302.36", "18", "Gedruckt am [Date]", 8}) +
                    Memo({"Seite", "377.95", "4", "302.36", "18", "Seite [Page#] von [TotalPages#]",
                          8, false, "HAlign=\"haRight\""}));
}

std::string Vorlage(std::string_view name, const std::string& titel, const std::string& hinweis) {
    // The bands are written in this order, from page header to page footer.
    return Anfang(name) + Seitenkopf() + Titelband(titel) + Kopfband() + Datenband() +
           Positionsende() + Summenband(hinweis) + Fussband() + Ende();
}

} // namespace

namespace Vorlagen {

std::string Angebot() {
    // The title is the document-type field, so the same template serves whatever type the document
    // data carries.
    return Vorlage("Angebot", Dokument("Dokumenttyp"),
                   "Alle Preise verstehen sich netto zuzüglich der gesetzlichen Mehrwertsteuer. "
                   "Dieses Angebot ist freibleibend.");
}

std::string Bestellung() {
    // Unlike Angebot, the title is fixed text rather than a field.
    return Vorlage("Bestellung", "Bestellung",
                   "Diese Bestellung ist verbindlich: Mit ihrer Übermittlung erteilen Sie uns den "
                   "Auftrag über die oben genannten Positionen zu den genannten Preisen.");
}

} // namespace Vorlagen
