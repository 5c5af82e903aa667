#pragma once

#include "platform/Fehler.h"

#include <QString>

#include <exception>

// The application's standard exception display: a box with the exception's message.
void AusnahmeAnzeigen(const QString& meldung);

// The guard at the entry of every handler: nothing throws through the event loop. A handler
// stops where it throws; the display shows the message and the window stays open.
template <class F> void Schutz(F&& handler) noexcept {
    try {
        handler();
    } catch (const EFehler& e) {
        AusnahmeAnzeigen(e.Message);
    } catch (const std::exception& e) {
        AusnahmeAnzeigen(QString::fromUtf8(e.what()));
    } catch (...) {
        AusnahmeAnzeigen(QString());
    }
}
