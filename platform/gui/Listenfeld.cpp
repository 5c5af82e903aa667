/*
 * Runs OnClick through Schutz after the base class has handled a left click on an item, or a key
 * that moved the current index. The press notes whether it hit an item, and the release fires once
 * for it and clears the note.
 */
#include "platform/gui/Listenfeld.h"

#include "platform/gui/Schutz.h"

#include <QKeyEvent>
#include <QMouseEvent>

TListBox::TListBox(QWidget* owner)
    : QListWidget(owner) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBox::Klick() {
    if (OnClick)
        Schutz(OnClick);
}

void TListBox::mousePressEvent(QMouseEvent* ereignis) {
    // Other buttons are swallowed, so they neither select nor set gedrueckt.
    if (ereignis->button() != Qt::LeftButton) {
        ereignis->accept();
        return;
    }
    gedrueckt = indexAt(ereignis->position().toPoint()).isValid();
    QListWidget::mousePressEvent(ereignis);
}

void TListBox::mouseReleaseEvent(QMouseEvent* ereignis) {
    QListWidget::mouseReleaseEvent(ereignis);
    if (ereignis->button() != Qt::LeftButton || !gedrueckt)
        return;
    gedrueckt = false;
    Klick();
}

void TListBox::keyPressEvent(QKeyEvent* ereignis) {
    const QPersistentModelIndex vorher = currentIndex();
    QListWidget::keyPressEvent(ereignis);
    if (currentIndex() != vorher)
        Klick();
}
