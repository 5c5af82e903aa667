#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QWidget;
class TButton;

// Controls placed where a window's design puts them, named as the design names them.
namespace Bauteile {

// A label sized to its text, its top-left corner at (x, y).
QLabel* Beschriftung(QWidget* eltern, const QString& text, int x, int y);
QLineEdit* Eingabe(QWidget* eltern, const QString& name, QRect ort, const QString& text = {});
// Read-only, with a vertical scroll bar always shown.
QPlainTextEdit* Memo(QWidget* eltern, const QString& name, QRect ort);
QGroupBox* Gruppe(QWidget* eltern, const QString& titel, const QString& name, QRect ort);
TButton* Knopf(QWidget* eltern, const QString& text, const QString& name, QRect ort);

// The notebook shows its page of that object name (nothing changes when it has none).
void SeiteZeigen(QStackedWidget* notebook, const QString& name);

// Memos hold their lines with LF, the program's texts with CR LF: a text for a memo, and a
// memo's text for the program.
QString MemoText(QString text);
QString MemoZeilen(const QPlainTextEdit* memo);

} // namespace Bauteile
