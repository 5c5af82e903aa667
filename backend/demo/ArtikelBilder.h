#pragma once

#include <string>
#include <vector>

// What a product picture shows.
enum class TMotiv { Panzer, Schiene, Kasten, Motor, Sender, Wickler, Markise, Allgemein };

// The demo files of the article catalogue, drawn with Qt: product pictures and their
// thumbnails as JPEG, documents as PDF. Needs a QGuiApplication (fonts); throws
// EBackendFehler when there is none or a file cannot be written. Texts in UTF-8.
namespace ArtikelBilder {

// A landscape JPEG of 400 x 300 pixels: the motif in the colour (0xRRGGBB), title and
// subtitle below it.
std::string Produktbild(TMotiv motiv, unsigned farbe, const std::string& titel,
                        const std::string& untertitel);
// A JPEG reduced to 160 x 120 pixels, for the picture list.
std::string Vorschaubild(const std::string& jpeg);
// An A4 PDF: the title on top of the first page, then the paragraphs, 18 to a page; every
// page ends with "Seite k von n".
std::string Dokument(const std::string& titel, const std::vector<std::string>& absaetze);

} // namespace ArtikelBilder
