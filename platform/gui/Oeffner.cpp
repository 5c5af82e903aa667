#include "platform/gui/Oeffner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool kandidat(const QWidget* w, const QWidget* fenster) {
    return w && w != fenster && w->isVisible() && !(fenster && fenster->isAncestorOf(w));
}

} // namespace

QWidget* OeffnendesFenster(const QWidget* fenster) {
    if (QWidget* modal = QApplication::activeModalWidget(); kandidat(modal, fenster))
        return modal->window();
    if (QWidget* aktiv = QApplication::activeWindow(); kandidat(aktiv, fenster))
        return aktiv->window();
    QWidget* einziges = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!kandidat(w, fenster) || w->isModal() || w->windowType() != Qt::Window)
            continue;
        if (einziges)
            return nullptr;
        einziges = w;
    }
    return einziges;
}

void DemOeffnerZuordnen(QWidget* fenster) {
    // Only a dialog is kept above the window it belongs to (X11 knows no owner of a
    // normal window); the window's buttons and border stay as they are.
    if (fenster->windowType() != Qt::Dialog) {
        const Qt::WindowStates zustand = fenster->windowState();
        fenster->setWindowFlags((fenster->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        fenster->setWindowState(zustand);
    }
    QWidget* oeffner = OeffnendesFenster(fenster);
    fenster->winId();
    if (QWindow* eigenes = fenster->windowHandle())
        eigenes->setTransientParent(oeffner ? oeffner->windowHandle() : nullptr);
}
