#pragma once

#include "report/Seitenmodell.h"

#include <QAbstractScrollArea>

// The preview of prepared pages: the pages one below the other on a grey background, each
// as wide as the view allows (zoom to width, kept on every resize), scrolled with the
// scroll bar, the wheel and the keys (arrows, Page Up/Down, Home, End). No outline,
// thumbnails, search or printing. Paints every page through Bericht::SeiteMalen.
class TBerichtVorschau : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Space around and between the pages in pixels.
    static constexpr int Rand = 10;

    explicit TBerichtVorschau(QWidget* owner = nullptr);

    // Shows the pages from the top of the first one.
    void Anzeigen(const TSeiten& seiten);
    // Shows nothing.
    void Leeren();
    const TSeiten& Seiten() const { return seiten; }

    // Screen pixels per report unit: the widest page fills the view's width minus Rand on
    // either side.
    double Massstab() const;
    // The page at the top of the view (0 for none), and scrolling to a page's top.
    int AktuelleSeite() const;
    void SeiteZeigen(int seite);
    // Where the page lies in the scrolled content, in pixels.
    QRect Seitenrechteck(int seite) const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Einrichten();

    TSeiten seiten;
    QList<int> oben; // top of each page in the content
    int gesamtHoehe = 0;
};
