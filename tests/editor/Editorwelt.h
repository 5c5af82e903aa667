#pragma once

#include "welt/Testwelt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// Demo projects of customer 10001 and the back end's test fixtures for this workstation.
namespace Projekt {
constexpr int Schaustueck = 62;          // "Angebot" "Neubau Musterstraße 12", open
constexpr int Bestellbar = 61;           // open "Bestellung"
constexpr int Gesperrt = 60;             // held by "10001@ANDERERPC"
constexpr int Bestellt = 59;             // closed
constexpr int Fremd = 63;                // a project of customer 10002
constexpr int AndereSchreibweise = 9001; // held by this workstation in other letter case
constexpr int Lieferart3 = 9002;         // "Lieferart" 3
constexpr int Abgeschlossen = 9003;      // closed, no holder
constexpr int Positionen1200 = 9004;
} // namespace Projekt

// The project editor's world: the stand-in back end with its demo data and the fixtures for
// this workstation's identity, the program's objects and the login values.
class TEditorwelt : public TTestwelt {
public:
    using TTestwelt::TTestwelt;

    // This workstation's identity as the program forms it.
    static QString Kennung();

    // Back end (with the scenario's canned answers before its own scripts), program objects,
    // login values; false with the reason in Meldung(). `einstellungen`: further lines of
    // [Einstellungen].
    bool Starten(const TSzenarioDatei& szenario = {}, const QByteArray& einstellungen = {});
    // The same with the main window shown and its start-up run (current local data, so no
    // data update is offered).
    bool MitHauptfenster();

    // Shows the editor for the project as its opener does, runs the action inside it and
    // closes it with "Zurück" when the action left it open.
    static void Oeffnen(int projekt, int modus, const std::function<void()>& aktion);
    // The project's lock holder in the back end's database.
    QString Sperre(int projekt) const;

    // The editor's position table: a column over the used rows; the row of an article code.
    static QStringList Spalte(int spalte);
    static int Zeile(const QString& matchcode);
    // Shows the page "Positionen" through the page list.
    static void PositionenZeigen();
    // A click on the cell, the text typed (the first character opens the cell editor), Return.
    static void ZelleBearbeiten(int spalte, int zeile, const QString& text);
    // Each character sent to the widget as the window system delivers its key, the text with
    // it: also characters beyond Latin-1, which QTest::keyClicks cannot type; an emoji is one
    // key.
    static void Tippen(QWidget* ziel, const QString& text);
    // The project of the editor's last save as the back end holds it (positions, in order):
    // one column of the table `positionen`.
    QStringList Gespeichert(int projekt, const QString& spalte) const;
    // The project's net total in the back end's database, as the editor shows it ("0,00").
    QString Gesamt(int projekt) const;
};

// A rule that makes the price requests fail whose field `feld` has the value `wert`:
// refused (Fehler 1, "Kein Preis."), or HTTP 500 on every attempt.
TSzenarioRegel PreisFehler(bool abgelehnt, const QString& feld, const QString& wert);

// The texts of the message boxes shown since the test began (or the seam's last clearing).
QStringList Meldungen();

// Whether each input of the editor's read-only switch is enabled, in the switch's order.
QList<bool> Eingabezustaende();

// While it lives, the action runs inside every showing of the modal window (and should end
// it); Anzahl() counts the showings.
class TFensterWache {
public:
    TFensterWache(QWidget* fenster, std::function<void()> aktion);
    int Anzahl() const { return anzahl; }

private:
    QTimer waechter;
    int anzahl = 0;
};

// While it lives, every showing of the error window is answered with "OK"; Texte() are the
// texts it showed, in order.
class TFehlerfenster {
public:
    TFehlerfenster();
    const QStringList& Texte() const { return texte; }

private:
    QStringList texte;
    TFensterWache wache;
};
