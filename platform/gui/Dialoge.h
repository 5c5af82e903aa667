#pragma once

#include <QList>
#include <QString>

// Every message box and question of the program goes through here, so that tests can
// answer them. Buttons carry German texts.
enum class TKnoepfe { OK, JaNein };
enum class TAntwort { OK, Ja, Nein, Abbrechen };
enum class TSymbol { Keins, Information, Warnung, Fehler, Frage };

namespace Dialoge {

TAntwort Meldung(const QString& text, const QString& titel, TKnoepfe knoepfe = TKnoepfe::OK,
                 TSymbol symbol = TSymbol::Keins);

// The save dialog: start folder, proposed name and a filter such as "PDF (*.pdf)" (empty:
// none). Returns the chosen path, or "" when the user cancels. No overwrite question.
QString DateiSpeichern(const QString& ordner, const QString& name, const QString& filter);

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
// the proposed path as text.
void NaechsterDateiname(const QString& pfad);
QList<TGezeigt> Gezeigt();
void GezeigtLeeren();
void AusUmgebungEinrichten();

} // namespace Dialoge
