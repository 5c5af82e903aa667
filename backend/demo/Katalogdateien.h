#pragma once

#include <string>

// One catalogue or brochure item as its demo files show it. Texts in UTF-8.
struct TKatalogblatt {
    std::string Hersteller; // the maker's title
    std::string Art;        // "Katalog" or "Prospekt"
    int Nummer = 1;
    std::string Titel;
    unsigned Farbe = 0x336699; // the maker's colour, 0xRRGGBB
    int Seiten = 2;
    int Version = 1;
};

// The preview picture and the PDF file of an item, drawn with Qt. Needs a QGuiApplication
// (fonts); throws EBackendFehler when there is none or a file cannot be written.
namespace Katalogdateien {

// A portrait JPEG of 210 x 297 pixels: maker, title, kind and number, version from 2 on.
std::string Vorschau(const TKatalogblatt& blatt);
// An A4 PDF of blatt.Seiten pages: a title page, then content pages; every page names
// maker and item and carries "Seite k von n".
std::string Pdf(const TKatalogblatt& blatt);

} // namespace Katalogdateien
