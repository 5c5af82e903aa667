#pragma once

#include <QString>
#include <QTreeWidget>

#include <functional>

class QPainter;

// The directory tree of the article window: one column, read-only, whole-row selection.
// The node texts stay as the window sets them; drawing and tooltips go through the hooks,
// so the window decides what of a node's text is shown.
//
// The tree never makes a node current by itself: gaining the focus leaves it without a
// current node, so only the user or the window's code moves the current node. OnChange
// runs for every change of the current node (also by code, and with nullptr when the
// tree is emptied); on a mouse press it runs before OnClick, which follows the release of
// the left button anywhere in the tree. Every hook runs behind the handler guard.
class TVerzeichnisBaum : public QTreeWidget {
    Q_OBJECT

public:
    explicit TVerzeichnisBaum(QWidget* owner = nullptr);

    std::function<void(QTreeWidgetItem* knoten)> OnChange;
    std::function<void()> OnClick;
    // Draws a node's cell: the rectangle of its text, the node text, whether it is selected.
    // Must not throw.
    std::function<void(QPainter&, const QRect&, const QString& text, bool ausgewaehlt)> OnDrawItem;
    // The tooltip of a node from its text.
    std::function<QString(const QString& text)> OnHint;

protected:
    void focusInEvent(QFocusEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    bool viewportEvent(QEvent* ereignis) override;
};
