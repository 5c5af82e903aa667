/*
 * Shows an exception message in an error box titled with the application name, and swallows
 * anything that showing the box throws.
 */
#include "platform/gui/Schutz.h"

#include "platform/gui/Dialoge.h"

#include <QCoreApplication>

void AusnahmeAnzeigen(const QString& meldung) {
    try {
        Dialoge::Meldung(meldung, QCoreApplication::applicationName(), TKnoepfe::OK,
                         TSymbol::Fehler);
    } catch (...) {
        // The display itself must never throw.
    }
}
