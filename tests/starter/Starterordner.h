#pragma once

#include "platform/gui/Dialoge.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QLineEdit;

// Helpers of the starter's window tests: a temporary program folder with the window, files
// read and written as they lie, the user's typing and click.
namespace Starterprobe {

inline const QString Passwort = QStringLiteral("Geheim 7&ü");
inline const QString Programmname = QStringLiteral("KavrionTabLino");
inline const QString Laedt =
    QStringLiteral("Die aktuelle Hauptprogramm-Version wird heruntergeladen....");
inline const QString Erfolgreich = QStringLiteral("Update erfolgreich !");

// "" when the file cannot be read.
QByteArray Lesen(const QString& pfad);
void Schreiben(const QString& pfad, const QByteArray& inhalt);
// The INI text with CR LF line ends.
QByteArray Ini(const QString& text);
// A data index with the program version ("" = without the key).
QByteArray Datenindex(const QString& version);
// Types the text into the cleared field, also characters beyond ASCII.
void Tippen(QLineEdit* feld, const QString& text);
// The boxes shown as "title|text".
QStringList Texte(const QList<Dialoge::TGezeigt>& gezeigt);
// The lines of the starter's memo.
QStringList Memo();

} // namespace Starterprobe

// The temporary program folder with the starter's window (Form1, made here and deleted at
// the end), a folder for the user's configuration (the password key) and the dialog seam in
// test operation.
class TStarterOrdner {
public:
    TStarterOrdner();
    ~TStarterOrdner();
    TStarterOrdner(const TStarterOrdner&) = delete;
    TStarterOrdner& operator=(const TStarterOrdner&) = delete;

    QString Pfad() const { return ordner.path() + "/"; }
    QString Programm() const { return Pfad() + Starterprobe::Programmname; }
    QString Datenindex() const { return Pfad() + "Cache/software.ini"; }
    QByteArray Ini() const;
    void Ini(const QString& text);
    // [Einstellungen] "ProgrammVersion", -1 when missing.
    int Version() const;
    // The installed program: the stand-in for the main program as `inhalt` gives it (signed
    // or not), executable.
    void ProgrammAnlegen(const QByteArray& inhalt);
    // Every entry of the program folder, by name: shows leftovers of a download.
    QStringList Eintraege() const;
    // How the stand-in was started, once it has written it; empty when it was not started
    // within the time.
    QStringList Gestartet(int warteMs = 10000) const;
    // What Gestartet() gives for a start by the absolute path, in the program folder,
    // without arguments, holding no descriptor beyond the standard channels.
    QStringList GestartetWie() const;

    // Shows the window, fills the fields as a user and presses "Start".
    void Starten(const QString& benutzer = "10001", const QString& pw = Starterprobe::Passwort);

private:
    QTemporaryDir konfiguration;
    QTemporaryDir ordner;
};
