/*
 * Keeps the termination request and whether the event loop is running in two static flags, so
 * Terminate works both before Run and from inside it. Building the object sets up fonts, Qt's
 * language, the input filter and dialog test operation from the environment, and notify sends
 * every event delivery through Schutz.
 */
#include "platform/gui/Anwendung.h"

#include "platform/gui/Dialoge.h"
#include "platform/gui/Eingabefilter.h"
#include "platform/gui/Schriften.h"
#include "platform/gui/Schutz.h"
#include "platform/gui/Sprache.h"

#include <QLocale>

bool TAnwendung::beendet = false;
bool TAnwendung::imLoop = false;

TAnwendung::TAnwendung(int& argc, char** argv)
    : QApplication(argc, argv) {
    // Cleared here so that a second application object in the same process does not start with an
    // earlier request.
    beendet = false;
    SchriftenEinrichten();
    QtSpracheEinrichten(QLocale::system());
    EingabefilterEinrichten();
    Dialoge::AusUmgebungEinrichten();
}

void TAnwendung::Terminate() {
    beendet = true;
    // Outside exec() there is no loop to end; Run() sees beendet instead and returns at once.
    if (imLoop)
        QCoreApplication::exit(0);
}

bool TAnwendung::Terminated() {
    return beendet;
}

void TAnwendung::Zuruecksetzen() {
    beendet = false;
}

int TAnwendung::Run() {
    if (beendet)
        return 0;
    imLoop = true;
    // exec()'s own result is dropped; Run always reports 0.
    exec();
    imLoop = false;
    return 0;
}

bool TAnwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    // Starts false, so an event whose delivery does not come back through the lambda counts as not
    // handled.
    bool ergebnis = false;
    Schutz([&] { ergebnis = QApplication::notify(empfaenger, ereignis); });
    return ergebnis;
}
