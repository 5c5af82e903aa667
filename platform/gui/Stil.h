#pragma once

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

// One instance of the proxy style S on top of the application's style, for widgets that
// draw or behave in one point unlike the style. It lives as long as the application object.
template <class S> QStyle* AnwendungsStil() {
    static QPointer<S> stil;
    if (!stil) {
        stil = new S(QStyleFactory::create(QApplication::style()->name()));
        stil->setParent(qApp);
    }
    return stil;
}
