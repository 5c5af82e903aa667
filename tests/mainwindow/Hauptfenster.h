#pragma once

#include "welt/Testwelt.h"

#include <QByteArray>
#include <QColor>
#include <QString>

// Canned answers of the stand-in back end for paths whose scripts a test needs to control.
// Rules apply in the order they are added; the first that matches and has uses left wins.
class TSzenario : public TSzenarioDatei {
public:
    // mal > 0: only the first mal matching requests; feld/wert: only requests whose field
    // has exactly that value.
    TSzenario& Antwort(const QString& pfad, const QByteArray& body, const QString& typ = Xml,
                       int mal = 0, const QString& feld = {}, const QString& wert = {});
    TSzenario& Status(const QString& pfad, int status, int mal = 0);
};

// A small JPEG picture, and a few bytes that are none.
inline QByteArray Jpeg(const QColor& farbe, int breite = 24, int hoehe = 36) {
    return JpegBild(farbe, breite, hoehe);
}

// The main window's world: settings with the automatic login of 10001, the main window
// shown by the program's own start-up.
class THauptfenster : public TTestwelt {
public:
    using TTestwelt::TTestwelt;

    // KavrionTabLino.ini for customer 10001 with automatic login, plus further lines of
    // section [Einstellungen] and further sections.
    void Einstellungen(const QByteArray& einstellungen = {}, const QByteArray& weitere = {}) {
        TTestwelt::Einstellungen(AutoLogin + einstellungen, weitere);
    }
    bool Starten(int breite = 1042, int hoehe = 694) { return HauptfensterStarten(breite, hoehe); }
    // In a window just high enough for a project list of that height.
    bool MitListeStarten(int breite, int listenHoehe) {
        return HauptfensterMitListeStarten(breite, listenHoehe);
    }
};
