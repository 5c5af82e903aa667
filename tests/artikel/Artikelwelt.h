#pragma once

#include "welt/Testwelt.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Paths of the article window's requests as the back end logs them.
namespace Pfad {
inline const QString Liste = "/programm/funktionen_xml/artikel/artikel_anzeigen.php";
inline const QString Verzeichnis =
    "/programm/funktionen_xml/artikel/artikel_verzeichnis_anzeigen.php";
inline const QString Detail = "/programm/funktionen_xml/artikel/artikel_anzeigen_detail.php";
inline const QString Baum =
    "/programm/funktionen_xml/artikel/artikel_verzeichnis_anzeigen_baum.php";
} // namespace Pfad

// Canned answers of the stand-in back end; the first rule that matches and has uses left
// answers. feld/wert: only requests whose field (form or query) has exactly that value.
class TRegeln : public TSzenarioDatei {
public:
    TRegeln& Antwort(const QString& pfad, const QByteArray& body, const QString& feld = {},
                     const QString& wert = {}, int mal = 0);
    TRegeln& Status(const QString& pfad, int status, const QString& feld = {},
                    const QString& wert = {}, int mal = 0);
};

// One directory record: ListenID, ID, OberlistenID, Verzeichnis.
struct TVerzeichnis {
    QString ListenId;
    QString Id;
    QString OberlistenId;
    QString Name;
};

// An article list answer: the total, then records with IDs von, von + 1, ... and the
// numbers praefix + ID.
QByteArray Artikelliste(int gesamt, int von, int anzahl, const QString& praefix = "A");
// An answer of either directory request.
QByteArray Verzeichnisliste(const QList<TVerzeichnis>& eintraege, const QString& anzahl = {});

// The article window's world: the stand-in back end (with canned answers, or its own
// scripts when there are none), the settings, the program's objects, logged in as 10001.
class TArtikelwelt : public TTestwelt {
public:
    using TTestwelt::TTestwelt;

    // Lines of section [Artikel] of KavrionTabLino.ini, e.g. "BaumAnsicht=0\r\n".
    bool Starten(const TRegeln& regeln, const QByteArray& artikelEinstellungen = {});

    // Shows the article window modally in a window of this size (15 rows in view by
    // default) and runs the action inside once the first article list has been requested;
    // the window is closed afterwards if the action left it open.
    void Zeigen(const std::function<void()>& aktion, int breite = 1000, int hoehe = 54 + 240);
    // The same without waiting for a list request.
    void ZeigenSofort(const std::function<void()>& aktion, int breite = 1000, int hoehe = 54 + 240);

    // "name=wert" of every field, in sending order.
    static QStringList Felder(const BackendProzess::Protokollzeile& zeile) {
        return Feldtexte(zeile);
    }
    // The value of one field in every list request since the mark.
    QStringList Listenfeld(const QString& name) const;
};
