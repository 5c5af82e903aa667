/*
 * Each factory creates a control as a child of `eltern`, so the parent owns it, and gives it its
 * object name, text and geometry. The control is returned for further setup. The rest of the code
 * selects notebook pages by object name and converts line ends between memos and the program's
 * texts.
 */
#include "platform/gui/Bauteile.h"

#include "platform/gui/Knopf.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace Bauteile {

QLabel* Beschriftung(QWidget* eltern, const QString& text, int x, int y) {
    auto* label = new QLabel(text, eltern);
    label->move(x, y);
    // Run after the text is set, so the label fits it; labels get no object name.
    label->adjustSize();
    return label;
}

QLineEdit* Eingabe(QWidget* eltern, const QString& name, QRect ort, const QString& text) {
    auto* edit = new QLineEdit(text, eltern);
    edit->setObjectName(name);
    edit->setGeometry(ort);
    return edit;
}

QPlainTextEdit* Memo(QWidget* eltern, const QString& name, QRect ort) {
    auto* feld = new QPlainTextEdit(eltern);
    feld->setObjectName(name);
    feld->setReadOnly(true);
    feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    feld->setGeometry(ort);
    return feld;
}

QGroupBox* Gruppe(QWidget* eltern, const QString& titel, const QString& name, QRect ort) {
    auto* box = new QGroupBox(titel, eltern);
    box->setObjectName(name);
    box->setGeometry(ort);
    return box;
}

TButton* Knopf(QWidget* eltern, const QString& text, const QString& name, QRect ort) {
    auto* button = new TButton(text, eltern);
    button->setObjectName(name);
    button->setGeometry(ort);
    return button;
}

void SeiteZeigen(QStackedWidget* notebook, const QString& name) {
    for (int i = 0; i < notebook->count(); ++i) {
        // The loop does not stop at a match: if several pages share the name, the last one is
        // shown.
        if (notebook->widget(i)->objectName() == name)
            notebook->setCurrentIndex(i);
    }
}

QString MemoText(QString text) {
    // CR LF goes first so it becomes one LF and not two; a lone CR left over then also becomes LF.
    // Example: "a\r\nb\rc" gives "a\nb\nc".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

QString MemoZeilen(const QPlainTextEdit* memo) {
    // Example: "a\nb" gives "a\r\nb".
    return memo->toPlainText().replace(u'\n', QLatin1String("\r\n"));
}

} // namespace Bauteile
