/*
 * Gathers the program folder, ini files, webroot, computer name and cache and template folders in
 * one global instance; DataModuleCreate must run before any of them is read. Most other methods
 * pass straight on to free functions of the same name. CheckAnswer and AntwortUnbrauchbar wrap
 * AntwortPruefen, adding the error window and, for blank answers, a message.
 */
#include "frame/DatenModul.h"

#include "frame/AntwortPruefung.h"
#include "frame/Entitaeten.h"
#include "frame/FehlermeldungForm.h"
#include "frame/Zahlen.h"
#include "platform/Dateien.h"
#include "platform/Programmordner.h"
#include "platform/Rechnername.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"

#include <QComboBox>
#include <QPlainTextEdit>

// Global instance; null until it is assigned, so callers must run after that.
TDatenModul* DatenModul = nullptr;
// Passed to Programmordner in DataModuleCreate, so it must be set before that call.
QString TDatenModul::ProgrammPfadVorgabe;

QString StandardWebroot() {
    return QStringLiteral(KT_STANDARD_WEBROOT);
}

TDatenModul::TDatenModul(QObject* owner)
    : QObject(owner) {}

TDatenModul::~TDatenModul() = default;

void TDatenModul::DataModuleCreate() {
    // A folder that cannot be named ends the program here, before any file is touched.
    ProgrammPfad = Programmordner(ProgrammPfadVorgabe);
    // File names are appended without a separator, so the folder from Programmordner is used
    // directly as a prefix.
    Ini = std::make_unique<TIniDatei>(ProgrammPfad + "KavrionTabLino.ini");
    DesignIni = std::make_unique<TIniDatei>(ProgrammPfad + "KavrionTabLinoDesign.ini");
    // Starts from the build-time default KT_STANDARD_WEBROOT.
    Webroot = StandardWebroot();
    Computername = Rechnername();

    CachePfad = ProgrammPfad + "Cache";
    OrdnerAnlegen(CachePfad, "Das Zwischenspeicher-Verzeichnis konnte nicht erstellt werden. "
                             "Bitte prüfen Sie ob Sie Schreibrechte auf diesem Laufwerk haben.");
    VorlagenPfad = ProgrammPfad + "Vorlagen";
    OrdnerAnlegen(VorlagenPfad, "Das Vorlagen-Verzeichnis konnte nicht erstellt werden. "
                                "Bitte prüfen Sie ob Sie Schreibrechte auf diesem Laufwerk haben.");
}

// Success returns silently; a failure shows the message and then terminates the application.
void TDatenModul::OrdnerAnlegen(const QString& pfad, const QString& meldung) {
    if (Dateien::OrdnerAnlegen(pfad))
        return;
    Dialoge::Meldung(meldung, "Fehler", TKnoepfe::OK, TSymbol::Fehler);
    TAnwendung::Terminate();
}

QString TDatenModul::EncodeEntities(const QString& text) const {
    return ::EncodeEntities(text);
}

QString TDatenModul::DecodeEntities(const QString& text) const {
    return ::DecodeEntities(text);
}

QString TDatenModul::DecodeEntitiesOneLine(const QString& text) const {
    return ::DecodeEntitiesOneLine(text);
}

QString TDatenModul::FormatNumberOr(const QString& pattern, const QString& text,
                                    const QString& fallback) const {
    return ::FormatNumberOr(pattern, text, fallback);
}

QString TDatenModul::FormatNumberForServer(const QString& pattern, const QString& text) const {
    return ::FormatNumberForServer(pattern, text);
}

double TDatenModul::RoundValue(double value, int digit) const {
    return ::RoundValue(value, digit);
}

QString TDatenModul::DateToIso(const QString& text) const {
    return ::DateToIso(text);
}

void TDatenModul::SelectComboText(QComboBox* combo, const QString& text) const {
    // An exact text match selects the first such item.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // A list-only combo box keeps its selection: it has no edit text to show.
    if (combo->isEditable()) {
        // Index -1 clears the selection first, so the edit text does not belong to a listed item.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

QString TDatenModul::SafeFileName(const QString& text) const {
    return ::SafeFileName(text);
}

QString TDatenModul::RemoveLineFeeds(const QString& text) const {
    return ::RemoveLineFeeds(text);
}

// Returns true when the caller must stop; the window shows whenever AntwortPruefen asks for it,
// and TestXMLDocument keeps the last non-blank answer.
bool TDatenModul::CheckAnswer(const QString& answer) {
    const TPruefErgebnis ergebnis = AntwortPruefen(answer, TestXMLDocument);
    if (ergebnis.FensterZeigen) {
        FehlermeldungForm->FehlermeldungMemo->setPlainText(ergebnis.Text);
        FehlermeldungForm->ShowModal();
    }
    return ergebnis.Unbrauchbar;
}

// False for a usable answer. A blank answer also gets the given message, because CheckAnswer shows
// no window for it.
bool TDatenModul::AntwortUnbrauchbar(const QString& antwort, const QString& leer) {
    if (!CheckAnswer(antwort))
        return false;
    if (Trimmen(antwort).isEmpty())
        Dialoge::Meldung(leer, "Fehler", TKnoepfe::OK, TSymbol::Fehler);
    return true;
}
