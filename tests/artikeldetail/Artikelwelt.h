#pragma once

#include "welt/Testwelt.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>

// Paths of the article detail window's requests as the back end logs them.
namespace ArtikelPfad {
inline const QString Detail = "/programm/funktionen_xml/artikel/artikel_anzeigen_detail.php";
inline const QString FavoritDazu =
    "/programm/funktionen_xml/artikel/artikel_favoriten_hinzufuegen.php";
inline const QString FavoritWeg = "/programm/funktionen_xml/artikel/artikel_favoriten_loeschen.php";
inline const QString Anlagen = "/programm/funktionen_xml/artikel/artikel_anlagen_anzeigen.php";
inline const QString Bilder = "/programm/funktionen_xml/artikel/artikel_bilder_anzeigen.php";
inline const QString Preis = "/programm/funktionen_xml/artikel/artikel_preisberechnen.php";
inline const QString Produktbilder = "/anlagen/produktbilder/";
inline const QString Anhaenge = "/anlagen/artikel/";
} // namespace ArtikelPfad

// Canned answers of the stand-in back end, written as its scenario file. Rules apply in the
// order they are added; the first that matches wins.
class TSzenarioRegeln : public TSzenarioDatei {
public:
    // feld/wert: only requests whose field has exactly that value; verzoegerung: the answer
    // leaves after so many milliseconds.
    TSzenarioRegeln& Antwort(const QString& pfad, const QByteArray& body, const QString& typ = Xml,
                             const QString& feld = {}, const QString& wert = {},
                             int verzoegerung = 0);
    TSzenarioRegeln& Status(const QString& pfad, int status);
};

inline QByteArray Jpeg(const QColor& farbe, int breite = 24, int hoehe = 24) {
    return JpegBild(farbe, breite, hoehe, 100);
}

// The article detail window's world: the stand-in back end with a scenario, the program's
// objects and the login values as a successful login leaves them.
class TArtikelwelt : public TTestwelt {
public:
    using TTestwelt::TTestwelt;

    // Starts the back end and creates the objects; false with the reason in Meldung().
    bool Starten(const TSzenarioRegeln& szenario);

    // The id of the demo article with this number, from the back end's database (0 when
    // there is none); whether the customer has it as favourite.
    int ArtikelId(const QString& nummer) const;
    bool IstFavorit(int artikelId) const;

    // Shows the detail window for the article, runs the action inside it, then closes it.
    void Zeigen(int artikelId, const std::function<void()>& aktion);
};
