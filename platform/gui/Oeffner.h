#pragma once

class QWidget;

// The window that opens a modal window now: the innermost modal window that runs, else the
// active window, else the program's one visible window that is not modal (its main window).
// Never `fenster` itself (which may be nullptr for a window not made yet); nullptr when there
// is none.
QWidget* OeffnendesFenster(const QWidget* fenster);

// Makes `fenster`, before it is shown modally, a dialog of the window that opens it: its
// window manager keeps it above that window and shows the two together.
void DemOeffnerZuordnen(QWidget* fenster);
