#pragma once

#include <QImage>
#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QTimer;

// The preview pictures of a picture grid, one slot per grid row (rows without a slot get no
// preview). Painting only asks for a row; the download runs afterwards from the event loop,
// one row after the other, and each row is tried once until the cache is emptied. A row
// whose preview cannot be fetched or read stays without a picture, silently.
class TVorschauCache : public QObject {
    Q_OBJECT

public:
    static constexpr int Plaetze = 1024;

    explicit TVorschauCache(QObject* owner = nullptr);

    // Fetches the preview of a row; throws when it cannot. A null picture means "not now":
    // the row may be asked for again.
    std::function<QImage(int zeile)> Laden;
    // Whether a fetch may start now (the client is free); otherwise the rows wait.
    std::function<bool()> Bereit;
    // After a row got its picture.
    std::function<void(int zeile)> Geladen;

    // The row's picture; a null picture while it has none.
    QImage Bild(int zeile) const;
    // Asks for the row's preview once; safe to call while painting.
    void Anfordern(int zeile);
    // Drops every picture and every pending request; rows may be fetched again.
    void Leeren();
    // Pending requests go back to unasked, e.g. while the grid is not shown.
    void Anhalten();
    // Whether the row has been tried since the last emptying (successfully or not).
    bool Versucht(int zeile) const;

private:
    enum class TZustand { Offen, Wartet, Fertig, Fehlgeschlagen };

    void Abarbeiten();
    void Einplanen(int ms);
    void Holen(int zeile);

    std::array<QImage, Plaetze> bilder;
    std::array<TZustand, Plaetze> zustand{};
    QList<int> warteschlange;
    QTimer* zeitgeber;
    bool laeuft = false;
    quint64 generation = 0;
};
