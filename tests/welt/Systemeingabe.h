#pragma once

#include <QPointF>
#include <QWindow>

class QWidget;

// Mouse and wheel input as the window system hands it to the program: queued, and taken
// only where the event loop takes user input (not by processEvents with
// ExcludeUserInputEvents); Qt then delivers it as it would a real click, and not at all to a
// window that a modal one blocks. The target is fixed in the user-interface thread; the
// input may come from any thread, e.g. while the program waits for a request.
class TSystemeingabe {
public:
    // The point of the widget, in a shown window.
    TSystemeingabe(QWidget* widget, QPoint punkt);

    void Klick() const;
    void Doppelklick() const;
    // One notch of the wheel, down.
    void RadAb() const;
    // Notches down: one at once, after `pause` ms the others `abstand` ms apart.
    void RadAb(int anzahl, int pause, int abstand) const;

private:
    void Taste(Qt::MouseButtons gedrueckt, QEvent::Type art) const;

    QWindow* fenster;
    QPointF lokal;
    QPointF global;
};
