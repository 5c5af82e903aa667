#include "platform/gui/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool testBetrieb = false;
QStringList geoeffnet;

} // namespace

namespace Shell {

void Oeffnen(const QString& pfad) {
    if (testBetrieb) {
        geoeffnet.append(pfad);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

void TestBetrieb(bool an) {
    testBetrieb = an;
    geoeffnet.clear();
}

QStringList Geoeffnet() {
    return geoeffnet;
}

} // namespace Shell
