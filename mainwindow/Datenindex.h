#pragma once

#include <QString>

class TIniDatei;

// The two families of items in the data index.
enum class TKatalogArt { Katalog, Prospekt };

// One catalogue or brochure item of the data index: section "KATALOG" or "PROSPEKT", then
// the maker key, then the item number.
struct TKatalogEintrag {
    QString Bild;    // server path of the JPEG preview
    QString Url;     // server path of the PDF file
    int Version = 1; // 1 when missing or not a whole number
};

// Reading the data index "software.ini" and naming the cache files of its items. Every
// reader accepts a null index (none opened yet) and then yields the defaults.
namespace Datenindex {

// Manufacturer numbers of the check list and the update downloads, which skip empty ones.
constexpr int HerstellerBis = 300;
// Manufacturer numbers of the combo boxes and the manufacturer lookup, which stop at the
// first empty title; item numbers of one manufacturer.
constexpr int TitelBis = 299;
constexpr int EintragBis = 299;

QString Herstellerschluessel(const TIniDatei* index, int n);
QString Herstellertitel(const TIniDatei* index, int n);
// The maker key without its first character: the manufacturer's name in the check list
// and in the settings section "Buecher".
QString Herstellername(const QString& schluessel);
// Whether the settings file can hold the name as a key of its own (a line "name=value").
bool NameAlsSchluesselMoeglich(const QString& name);

int Version(const TIniDatei* index);
QString Abschnitt(TKatalogArt art, const QString& schluessel, int i);
TKatalogEintrag Eintrag(const TIniDatei* index, TKatalogArt art, const QString& schluessel, int i);

// Whether a maker key from the server may become part of a local file name: no
// separators, no "..", no control characters.
bool SichererSchluessel(const QString& schluessel);
// The cache file of an item ("Katalog" or "Prospekt" + key + number + endung, e.g. ".jpg")
// inside the folder; "" when the key is not safe or the name would leave the folder.
QString CacheDatei(const QString& ordner, TKatalogArt art, const QString& schluessel, int i,
                   const QString& endung);

} // namespace Datenindex
