#pragma once

#include <QObject>

#include <functional>

class TTimer;

// The loads of a paged list as its top row changes. A change by the program loads at once.
// A change by the user's input (TGitter::TopLeftDurchEingabe) loads from the event loop,
// once the input queued behind it has been taken: the steps the user made while a page
// loaded end in one load of the position they reached. Every load of the list, whoever
// starts it, calls Laedt: it takes the place of the changes before it.
class TBlaettern : public QObject {
    Q_OBJECT

public:
    TBlaettern(QObject* owner, std::function<void()> laden);

    // The list's top row changed.
    void Geaendert(bool durchEingabe);

    // A load of the list begins.
    void Laedt() { offen = false; }

private:
    void Vorgemerkt();

    std::function<void()> laden;
    TTimer* danach;
    bool offen = false;
};
