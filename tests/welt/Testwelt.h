#pragma once

#include "backend/BackendProzess.h"
#include "frame/Programmordner.h"
#include "welt/Antworten.h"
#include "welt/Szenariodatei.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Paths of the program's start and of the project scripts as the back end logs them. Test
// areas add their own paths to this namespace.
namespace Pfad {
inline const QString Login = "/programm/funktionen_html/test_zugriff.php";
inline const QString Datenindex = "/update/tablino.ini";
inline const QString Neuigkeiten = "/programm/funktionen_xml/neuigkeiten/neuigkeiten_lesen.php";
inline const QString Projekte = "/programm/funktionen_xml/projekte/projekte_anzeigen.php";
inline const QString Loeschen = "/programm/funktionen_xml/projekte/projekte_loeschen.php";
inline const QString Erstellen = "/programm/funktionen_xml/projekte/projekte_erstellen.php";
inline const QString Freigeben = "/programm/funktionen_xml/projekte/projekte_freigeben.php";
// The project editor's.
inline const QString ProjektDetail =
    "/programm/funktionen_xml/projekte/projekte_anzeigen_detail.php";
inline const QString Positionen =
    "/programm/funktionen_xml/projekte/projekte_positionen_anzeigen.php";
inline const QString SperreLoesen =
    "/programm/funktionen_xml/projekte/projekte_bearbeiter_loeschen.php";
inline const QString KopfSpeichern = "/programm/funktionen_xml/projekte/projekte_speichern.php";
inline const QString PositionenSpeichern =
    "/programm/funktionen_xml/projekte/projekte_positionen_speichern.php";
inline const QString Preis = "/programm/funktionen_xml/artikel/artikel_preisberechnen.php";
} // namespace Pfad

// The world of one window test, built up in this order:
//   ServerStarten        the stand-in back end in a data folder of its own, customer 10001,
//                        with canned answers or (no rules) its own scripts and demo data;
//   Einstellungen, DesignEinstellungen, Ablegen
//                        the program folder's settings and other files;
//   ObjekteErzeugen      the program's objects in the program's order (reading them);
//   Anmelden             the login values as a successful login leaves them;
// or, in place of the last two, HauptfensterStarten: the main window shown and the program's
// own start-up run (automatic login, data index, news, project list).
// The request log is read from a mark on. The program's objects go before the server: they
// close their connections first, so that it stops at once.
class TTestwelt {
public:
    static inline const QString Kunde = "10001";
    static inline const QString Passwort = "geheim";
    // Lines of [Einstellungen] for the automatic login of Kunde.
    static inline const QByteArray AutoLogin = "Passwort=geheim\r\nAutoLogin=1\r\n";

    explicit TTestwelt(const QString& zertifikate);
    ~TTestwelt();
    TTestwelt(const TTestwelt&) = delete;
    TTestwelt& operator=(const TTestwelt&) = delete;

    // Once per test program: the throwaway certificates into `ordner`, their CA trusted by
    // the program's clients (SSL_CERT_FILE).
    static bool ZertifikateEinrichten(const QString& ordner);

    BackendProzess Server;
    TProgrammOrdner Ordner;

    // False with the reason in Meldung(). `optionen`: further start options of the back end,
    // e.g. {"--testprojekte", kennung}.
    bool ServerStarten(const TSzenarioDatei& szenario = {}, const QStringList& optionen = {});
    QString Meldung() const;
    // Closes the program's connections, then stops the server (a transfer error from now
    // on); the server's exit code as BackendProzess::Stop gives it.
    int ServerStoppen();

    // KavrionTabLino.ini: [Einstellungen] with the server's "Webroot" and "Benutzer" 10001,
    // then the further lines of that section (e.g. AutoLogin) and further sections.
    void Einstellungen(const QByteArray& einstellungen = {}, const QByteArray& weitere = {});
    // KavrionTabLinoDesign.ini as it stands.
    void DesignEinstellungen(const QByteArray& inhalt);
    // A file of the program folder, e.g. "Cache/software.ini" (its folders are made).
    void Ablegen(const QString& name, const QByteArray& inhalt);
    QByteArray Lesen(const QString& name) const;
    bool Vorhanden(const QString& name) const;

    void ObjekteErzeugen();
    void Anmelden();
    // Makes the objects, shows the main window in this size and waits until the start-up
    // has requested the project list (false after 30 s). Needs AutoLogin in the settings.
    bool HauptfensterStarten(int breite = 1042, int hoehe = 694);
    // The same in a window just high enough for a project list `listenHoehe` pixels high.
    bool HauptfensterMitListeStarten(int breite, int listenHoehe);
    // The row of the project in the loaded part of the project list; -1 when not there.
    int ProjektZeile(int projektId) const;
    // A real double click on that row of the project list, its tab shown and the row
    // scrolled into view first; returns once its handler and whatever it shows modally are
    // done (ImFenster acts inside a modal window).
    void ProjektDoppelklicken(int zeile);

    // The request log from the mark on.
    void Markieren();
    QList<BackendProzess::Protokollzeile> Protokoll() const;
    QList<BackendProzess::Protokollzeile> Anfragen(const QString& pfad) const;
    QStringList Pfade() const;
    int Anzahl(const QString& pfad) const;
    // The fields of the last request to the path (empty when there was none).
    TFelder Felder(const QString& pfad) const;
    // The field's value, "<fehlt>" when it was not sent.
    static QString Feld(const BackendProzess::Protokollzeile& zeile, const QString& name);
    // "name=wert" of every field, in sending order.
    static QStringList Feldtexte(const BackendProzess::Protokollzeile& zeile);
    bool WartenAuf(const QString& pfad, int anzahl = 1);
    static bool Warten(const std::function<bool()>& bedingung, int ms = 30000);

    // The first column of the first row of a read-only query of the back end's database
    // (one optional text parameter); "" when there is none.
    QByteArray Abfrage(const char* sql, const QString& parameter = {}) const;

private:
    QTemporaryDir daten;
    QString zertifikate;
    QString meldung;
    qint64 marke = 0;
};
