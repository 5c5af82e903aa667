// A report template from outside, read and laid out over the print data sets: the loader
// skips what it does not know, the layout ends (page limit, clipped bands) and every page
// it makes lies inside the template's page count limit.

#include "fuzz/Fuzzhilfe.h"
#include "report/Bericht.h"
#include "report/Berichtshilfe.h"

#include <QGuiApplication>

namespace {

// Lives until the process ends: Qt's own statics go before any destructor of ours would run.
QGuiApplication* anwendung = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    anwendung = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    TBerichtVorlage vorlage;
    try {
        vorlage = Bericht::VorlageLesen(Fuzz::Bytes(daten, groesse));
    } catch (const EBerichtFehler&) {
        return 0;
    }
    static const QList<TDatenmenge> mengen = {
        Berichtshilfe::Kopf({{"Kopftext", "Angebot <b>fett</b>"}, {"Datum", "01.02.2026"}}),
        Berichtshilfe::Positionen(12)};
    try {
        const TSeiten seiten = Bericht::Aufbereiten(vorlage, mengen, QDate(2026, 2, 1));
        KT_REGEL(seiten.size() <= Bericht::HoechsteSeitenzahl);
    } catch (const EBerichtFehler&) {
    }
    return 0;
}
