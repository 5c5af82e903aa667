#include "frame/DatenModul3.h"

#include "frame/DatenModul.h"
#include "mainwindow/MainForm.h"
#include "platform/Zeitlimit.h"
#include "platform/gui/Cursor.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <chrono>
#include <climits>
#include <thread>

TDatenModul3* DatenModul3 = nullptr;

namespace {

// One request, repeated after a pause while it fails; the last failure goes to the caller.
// An answer too large fails at once: a second attempt would only fetch it again.
template <class Anfrage> QString mitWiederholung(Anfrage anfrage) {
    for (int versuch = 1;; ++versuch) {
        try {
            return anfrage().Text();
        } catch (const EAntwortZuGross&) {
            throw;
        } catch (const EUebertragungsFehler&) {
            if (versuch >= TDatenModul3::Versuche)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(TDatenModul3::WartezeitMs));
    }
}

int balkenWert(qint64 wert) {
    return static_cast<int>(qBound<qint64>(0, wert, qint64(INT_MAX)));
}

} // namespace

TDatenModul3::TDatenModul3(QObject* owner)
    : QObject(owner) {
    IdHTTPOpen.OnWorkBegin = [this](qint64 erwartet) { IdHTTPOpenWorkBegin(erwartet); };
    IdHTTPOpen.OnWork = [this](qint64 bisher) { IdHTTPOpenWork(bisher); };
    IdHTTPOpen.OnWorkEnd = [this] { IdHTTPOpenWorkEnd(); };
}

void TDatenModul3::DataModuleCreate() {
    const int ms = Zeitlimit(*DatenModul->Ini);
    IdHTTP.SetTimeouts(ms, ms);
    IdHTTPOpen.SetTimeouts(ms, ms);
}

QString TDatenModul3::GetText(const QString& adresse) {
    return mitWiederholung([&] { return IdHTTP.Get(adresse); });
}

QString TDatenModul3::PostForm(const QString& adresse, const TFeldListe& felder) {
    return mitWiederholung([&] { return IdHTTP.Post(adresse, felder); });
}

void TDatenModul3::IdHTTPOpenWorkBegin(qint64 erwartet) {
    Cursor::AnwendungStartet();
    // A bar whose maximum is 0 would animate as busy, also after the download: without a
    // size the maximum follows the count so far instead, from the first block on.
    ohneGroesse = erwartet <= 0;
    MainForm->DownloadProgressBar->setRange(0, ohneGroesse ? 1 : balkenWert(erwartet));
    MainForm->DownloadProgressBar->setValue(0);
}

void TDatenModul3::IdHTTPOpenWork(qint64 bisher) {
    const int position = balkenWert(bisher);
    if (ohneGroesse && position > MainForm->DownloadProgressBar->maximum())
        MainForm->DownloadProgressBar->setMaximum(position);
    MainForm->DownloadProgressBar->setValue(position);
    // The windows paint and timers run; clicks and keys wait until the download has ended,
    // and then reach only what may take them (not a window a modal one now blocks).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDatenModul3::IdHTTPOpenWorkEnd() {
    Cursor::Standard();
}
