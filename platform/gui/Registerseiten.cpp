#include "platform/gui/Registerseiten.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

TPageControl::TPageControl(QWidget* owner)
    : QTabWidget(owner) {}

// What QTabWidget itself asks the style for when it places its pages.
QRect TPageControl::Seitenflaeche() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}
