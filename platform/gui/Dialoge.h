#pragma once

#include <QList>
#include <QString>

// Every message box and question of the program goes through here, so that tests can
// answer them. Buttons carry German texts.
// JaNeinVorgabeNein: "Ja" and "Nein" with "Nein" as the default button (Return, and the
// answer of a test without one queued).
enum class TKnoepfe { OK, JaNein, JaNeinVorgabeNein };
enum class TAntwort { OK, Ja, Nein, Abbrechen };
enum class TSymbol { Keins, Information, Warnung, Fehler, Frage };

namespace Dialoge {

TAntwort Meldung(const QString& text, const QString& titel, TKnoepfe knoepfe = TKnoepfe::OK,
                 TSymbol symbol = TSymbol::Keins);

// The save dialog: start folder, proposed name and a filter such as "PDF (*.pdf)" (empty:
// none). `endung` (such as "pdf"; empty: none) is added to a chosen name that does not end
// with "." + it (without regard to case). A chosen file that exists already, by the name
// with that suffix, is replaced only when the user answers "Ja" to the question
// UeberschreibenFrage() (title "Speichern unter", "Nein" the default), asked while the dialog
// is open; "Nein" goes back to the dialog. Returns the chosen path, or "" when the user
// cancels.
QString DateiSpeichern(const QString& ordner, const QString& name, const QString& filter,
                       const QString& endung = QString());
// The question before a save replaces the file: Qt's own German wording of it.
QString UeberschreibenFrage(const QString& pfad);

// Records a modal window as it is shown (test protocol only).
void FensterGezeigt(const QString& titel);

// Test operation: boxes are not shown but recorded and answered from the queue, or with
// their first button when the queue is empty. Switched on by tests, or for a whole program
// run by the environment variable KAVRION_DIALOGE_PROTOKOLL naming a file to which every
// box is appended as one line "Titel|Text" (answers then come from
// KAVRION_DIALOGE_ANTWORTEN, a comma-separated list of "Ja", "Nein", "OK").
struct TGezeigt {
    QString Titel;
    QString Text;
    TKnoepfe Knoepfe = TKnoepfe::OK;
};
void TestBetrieb(bool an);
bool IstTestBetrieb();
void NaechsteAntwort(TAntwort antwort);
// The next save dialog's answer ("" = cancelled); without one a test's save dialog is
// cancelled. Each save dialog is recorded in Gezeigt() with the title "Speichern unter" and
// the proposed path as text; an overwrite question follows it as a box, and its "Nein" takes
// the next queued name as the user's next choice in the dialog.
void NaechsterDateiname(const QString& pfad);
QList<TGezeigt> Gezeigt();
void GezeigtLeeren();
void AusUmgebungEinrichten();

} // namespace Dialoge
