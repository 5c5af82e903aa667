#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace Beschriftungen {

// The text as it shows: a single "&" marks the mnemonic, "&&" shows one "&".
inline QString gezeigt(QString text) {
    text.replace("&&", QString(QChar(1)));
    text.remove('&');
    return text.replace(QChar(1), '&');
}

// The width the caption needs to show whole; 0 for a widget without a caption.
inline int benoetigt(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (const auto* knopf = qobject_cast<const QPushButton*>(w)) {
        if (knopf->text().isEmpty())
            return 0;
        const int rand = knopf->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, knopf);
        return knopf->fontMetrics().horizontalAdvance(gezeigt(knopf->text())) + 2 * rand;
    }
    if (const auto* gruppe = qobject_cast<const QGroupBox*>(w))
        return gruppe->title().isEmpty()
                   ? 0
                   : gruppe->fontMetrics().horizontalAdvance(gezeigt(gruppe->title())) + 16;
    return 0;
}

inline QString text(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* knopf = qobject_cast<const QAbstractButton*>(w))
        return gezeigt(knopf->text());
    if (const auto* gruppe = qobject_cast<const QGroupBox*>(w))
        return gruppe->title();
    return {};
}

// The captions of the window's visible part (labels, check boxes, buttons, group box titles)
// that do not show whole: cut off by their own width, or covered by another control beside
// them. One line per caption: its text, what is wrong, the widths.
inline QStringList NichtGanz(const QWidget* fenster) {
    QStringList fehler;
    for (const QWidget* w : fenster->findChildren<const QWidget*>()) {
        if (!w->isVisibleTo(fenster))
            continue;
        const int breite = benoetigt(w);
        if (breite == 0)
            continue;
        if (breite > w->width())
            fehler << QStringLiteral("%1: abgeschnitten (%2 von %3)")
                          .arg(text(w))
                          .arg(w->width())
                          .arg(breite);
        const QRect belegt(w->pos(), QSize(qMin(breite, w->width()), w->height()));
        for (const QObject* o : w->parentWidget()->children()) {
            const auto* nachbar = qobject_cast<const QWidget*>(o);
            if (!nachbar || nachbar == w || !nachbar->isVisibleTo(fenster) || nachbar->isWindow())
                continue;
            if (belegt.intersects(nachbar->geometry()))
                fehler << QStringLiteral("%1: verdeckt von %2").arg(text(w), nachbar->objectName());
        }
    }
    return fehler;
}

} // namespace Beschriftungen
