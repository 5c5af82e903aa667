#include "platform/gui/Blaettern.h"

#include "platform/gui/Zeitgeber.h"

TBlaettern::TBlaettern(QObject* owner, std::function<void()> laden)
    : QObject(owner)
    , laden(std::move(laden))
    , danach(new TTimer(this, 0, [this] { Vorgemerkt(); })) {}

void TBlaettern::Geaendert(bool durchEingabe) {
    if (!durchEingabe) {
        laden();
        return;
    }
    // A zero timer runs after the events waiting now, the queued steps among them.
    offen = true;
    if (!danach->Enabled())
        danach->SetEnabled(true);
}

void TBlaettern::Vorgemerkt() {
    danach->SetEnabled(false);
    if (!offen)
        return;
    offen = false;
    laden();
}
