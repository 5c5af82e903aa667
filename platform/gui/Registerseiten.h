#pragma once

#include <QRect>
#include <QTabWidget>

// A tab widget whose pages share one client area, the rectangle in which the widget lays
// out its pages at its present size. Qt sizes only the page shown, and only once the widget
// is shown; Seitenflaeche gives that area for every page at once, as soon as the widget's
// size is set.
class TPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* owner = nullptr);

    // The pages' client area in the widget's coordinates.
    QRect Seitenflaeche() const;
};
