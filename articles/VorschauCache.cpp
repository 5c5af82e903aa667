/*
 * Keeps one preview picture and one state per grid row, and fetches the requested rows one at a
 * time from a single-shot timer so that painting never waits for a download. Anfordern moves a row
 * from Offen to Wartet and queues it. The timer runs Abarbeiten, which empties the queue through
 * Holen and re-arms itself while Bereit reports the client busy. A generation counter, raised by
 * Leeren, lets Holen drop a result that arrives after the cache was emptied.
 */
#include "articles/VorschauCache.h"

#include "platform/gui/Schutz.h"

#include <QTimer>

namespace {

// While the client is busy with another download, the waiting rows try again this often.
constexpr int WiederholungMs = 100;

} // namespace

TVorschauCache::TVorschauCache(QObject* owner)
    : QObject(owner)
    , zeitgeber(new QTimer(this)) {
    zeitgeber->setSingleShot(true);
    connect(zeitgeber, &QTimer::timeout, this, [this] { Schutz([this] { Abarbeiten(); }); });
}

QImage TVorschauCache::Bild(int zeile) const {
    return zeile >= 0 && zeile < Plaetze ? bilder[zeile] : QImage();
}

bool TVorschauCache::Versucht(int zeile) const {
    return zeile >= 0 && zeile < Plaetze &&
           (zustand[zeile] == TZustand::Fertig || zustand[zeile] == TZustand::Fehlgeschlagen);
}

void TVorschauCache::Anfordern(int zeile) {
    if (zeile < 0 || zeile >= Plaetze || zustand[zeile] != TZustand::Offen)
        return;
    zustand[zeile] = TZustand::Wartet;
    warteschlange.append(zeile);
    // If a pass is already running, the row just joins its queue. If the timer is already armed,
    // for example by a retry in 100 ms, it is left alone rather than restarted at 0.
    if (!laeuft && !zeitgeber->isActive())
        Einplanen(0);
}

void TVorschauCache::Leeren() {
    ++generation;
    bilder.fill(QImage());
    zustand.fill(TZustand::Offen);
    warteschlange.clear();
    zeitgeber->stop();
}

void TVorschauCache::Anhalten() {
    for (int zeile : warteschlange)
        zustand[zeile] = TZustand::Offen;
    warteschlange.clear();
    zeitgeber->stop();
}

void TVorschauCache::Einplanen(int ms) {
    zeitgeber->start(ms);
}

// Rows asked for while a download runs (the progress handler lets paints through) join the
// queue of the running pass instead of starting a second one.
void TVorschauCache::Abarbeiten() {
    if (laeuft)
        return;
    laeuft = true;
    while (!warteschlange.isEmpty()) {
        // An unset Bereit counts as always ready. On a busy client the remaining rows stay queued,
        // and the timer starts a new pass later.
        if (Bereit && !Bereit()) {
            Einplanen(WiederholungMs);
            break;
        }
        Holen(warteschlange.takeFirst());
    }
    laeuft = false;
}

void TVorschauCache::Holen(int zeile) {
    if (zustand[zeile] != TZustand::Wartet)
        return;
    const quint64 lauf = generation;
    QImage bild;
    bool fehler = false;
    try {
        bild = Laden ? Laden(zeile) : QImage();
    } catch (...) {
        fehler = true;
    }
    // During Laden, Leeren may raise the generation or Anhalten may reset the row to Offen. In
    // either case the result belongs to a request that no longer exists and is dropped.
    if (lauf != generation || zustand[zeile] != TZustand::Wartet)
        return;
    if (fehler) {
        zustand[zeile] = TZustand::Fehlgeschlagen;
        return;
    }
    if (bild.isNull()) {
        // Back to Offen rather than Fehlgeschlagen, so a later Anfordern queues the row again.
        zustand[zeile] = TZustand::Offen;
        return;
    }
    bilder[zeile] = bild;
    zustand[zeile] = TZustand::Fertig;
    if (Geladen)
        Geladen(zeile);
}
