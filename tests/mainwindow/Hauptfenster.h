#pragma once

#include "frame/Programmordner.h"
#include "backend/BackendProzess.h"
#include "backend/Szenariodatei.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Paths of the requests as the back end logs them.
namespace Pfad {
inline const QString Login = "/programm/funktionen_html/test_zugriff.php";
inline const QString Datenindex = "/update/tablino.ini";
inline const QString Neuigkeiten = "/programm/funktionen_xml/neuigkeiten/neuigkeiten_lesen.php";
inline const QString Projekte = "/programm/funktionen_xml/projekte/projekte_anzeigen.php";
inline const QString Loeschen = "/programm/funktionen_xml/projekte/projekte_loeschen.php";
inline const QString Erstellen = "/programm/funktionen_xml/projekte/projekte_erstellen.php";
inline const QString Freigeben = "/programm/funktionen_xml/projekte/projekte_freigeben.php";
} // namespace Pfad

// Canned answers of the stand-in back end for paths whose scripts a test needs to control.
// Rules apply in the order they are added; the first that matches and has uses left wins.
class TSzenario {
public:
    static inline const QString Xml = "text/xml; charset=UTF-8";

    // mal > 0: only the first mal matching requests; feld/wert: only requests whose field
    // has exactly that value.
    TSzenario& Antwort(const QString& pfad, const QByteArray& body, const QString& typ = Xml,
                       int mal = 0, const QString& feld = {}, const QString& wert = {});
    TSzenario& Status(const QString& pfad, int status, int mal = 0);
    QByteArray Datei() const;

private:
    TSzenarioDatei datei;
};

// A small JPEG picture, and a few bytes that are none.
QByteArray Jpeg(const QColor& farbe, int breite = 24, int hoehe = 36);
// A project list answer: header with the total, records with ID von, von + 1, ...
QByteArray Projektliste(int gesamt, int von, int anzahl);

// One window test's world: the stand-in back end with a scenario, a temporary program
// folder with its settings, the program's objects, the main window shown and logged in.
class THauptfenster {
public:
    explicit THauptfenster(const QString& zertifikate);
    ~THauptfenster();

    // The server is declared first so that it outlives the program's objects: they close
    // their keep-alive connections before the server is asked to stop.
    BackendProzess Server;
    TProgrammOrdner Ordner;

    // Starts the back end; false with the reason in Server.Meldung().
    bool ServerStarten(const TSzenario& szenario);
    // KavrionTabLino.ini for customer 10001 with automatic login, plus further lines of
    // section [Einstellungen] and further sections.
    void Einstellungen(const QByteArray& einstellungen = {}, const QByteArray& weitere = {});
    void DesignEinstellungen(const QByteArray& inhalt);
    // A file of the program folder, e.g. "Cache/software.ini".
    void Ablegen(const QString& name, const QByteArray& inhalt);
    QByteArray Lesen(const QString& name) const;
    bool Vorhanden(const QString& name) const;

    // Creates the objects, shows the main window in the given size and waits until the
    // start-up sequence has requested the project list (false after 30 s).
    bool Starten(int breite = 1042, int hoehe = 694);

    // Log rows since the mark; the paths alone.
    QList<BackendProzess::Protokollzeile> Protokoll() const;
    QStringList Pfade() const;
    int Anzahl(const QString& pfad) const;
    void Markieren();
    bool WartenAuf(const QString& pfad, int anzahl = 1);
    static bool Warten(const std::function<bool()>& bedingung, int ms = 30000);

private:
    QTemporaryDir daten;
    QString zertifikate;
    qint64 marke = 0;
};
