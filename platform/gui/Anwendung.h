#pragma once

#include <QApplication>

// The application object: the event loop, the termination request and the backstop of the
// standard exception display for anything that escapes a handler guard. Making it registers
// the program's fonts (SchriftenEinrichten), gives Qt's own texts the system's language
// (QtSpracheEinrichten) and keeps every typed text in the code page (EingabefilterEinrichten).
class TAnwendung : public QApplication {
    Q_OBJECT

public:
    TAnwendung(int& argc, char** argv);

    // Asks the application to end. Before the event loop runs this only records the wish
    // (Run() then returns at once); inside it, every loop ends, nested modal ones included.
    static void Terminate();
    static bool Terminated();
    // Withdraws a termination request (a fresh run of the program's objects in one process).
    static void Zuruecksetzen();

    // Runs the event loop unless termination was asked for; returns 0.
    int Run();

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

private:
    static bool beendet;
    static bool imLoop;
};
