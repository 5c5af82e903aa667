#pragma once

#include "backend/BackendProzess.h"
#include "backend/Szenariodatei.h"
#include "frame/Programmordner.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

using TFelder = QList<QPair<QString, QString>>;

// Canned answers of the stand-in back end, written as its scenario file. Rules apply in the
// order they are added; the first that matches wins.
class TSzenarioRegeln {
public:
    static inline const QString Xml = "text/xml; charset=UTF-8";

    // feld/wert: only requests whose field has exactly that value; verzoegerung: the answer
    // leaves after so many milliseconds.
    TSzenarioRegeln& Antwort(const QString& pfad, const QByteArray& body, const QString& typ = Xml,
                             const QString& feld = {}, const QString& wert = {},
                             int verzoegerung = 0);
    TSzenarioRegeln& Status(const QString& pfad, int status);
    QByteArray Datei() const;

private:
    TSzenarioDatei datei;
};

// Answers as the back end builds them: a header record, in list answers followed by the
// records. Texts are given as the server stores them and escaped once for XML; `anzahl`
// overrides the header's "Datensaetze".
QByteArray DetailAntwort(const TFelder& felder);
QByteArray ListenAntwort(const QList<TFelder>& datensaetze, const QString& anzahl = {});
QByteArray Jpeg(const QColor& farbe, int breite = 24, int hoehe = 24);

// One test's world: the stand-in back end with a scenario, a temporary program folder, the
// program's objects and the login values as a successful login leaves them.
class TArtikelwelt {
public:
    explicit TArtikelwelt(const QString& zertifikate);
    ~TArtikelwelt();

    TProgrammOrdner Ordner;
    BackendProzess Server;

    // Starts the back end and creates the objects; false with the reason in Meldung().
    bool Starten(const TSzenarioRegeln& szenario);
    QString Meldung() const { return meldung; }
    void Ablegen(const QString& name, const QByteArray& inhalt);
    QByteArray Lesen(const QString& name) const;

    // The id of the demo article with this number, from the back end's database (0 when
    // there is none); whether the customer has it as favourite.
    int ArtikelId(const QString& nummer) const;
    bool IstFavorit(int artikelId) const;

    // Shows the detail window for the article, runs the action inside it, then closes it.
    void Zeigen(int artikelId, const std::function<void()>& aktion);

    // Requests since the last mark.
    QStringList Pfade() const;
    int Anzahl(const QString& pfad) const;
    // The fields of the last request to the path (empty when there was none).
    TFelder Felder(const QString& pfad) const;
    void Markieren();

private:
    QTemporaryDir daten;
    QString zertifikate;
    QString meldung;
    qint64 marke = 0;
};
