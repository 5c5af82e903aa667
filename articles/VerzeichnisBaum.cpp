/*
 * Connects the directory tree to its hooks. A delegate hands each cell to OnDrawItem, the tree's
 * current-item signal feeds OnChange, a left-button release feeds OnClick, and tooltip events ask
 * OnHint about the node under the mouse.
 */
#include "articles/VerzeichnisBaum.h"

#include "platform/gui/Farben.h"
#include "platform/gui/Schutz.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Hands the drawing of every node to the tree's hook.
class KnotenMaler : public QStyledItemDelegate {
public:
    explicit KnotenMaler(TVerzeichnisBaum* baum)
        : QStyledItemDelegate(baum)
        , baum(baum) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Without a drawing hook the standard drawing is used.
        if (!baum->OnDrawItem) {
            QStyledItemDelegate::paint(maler, option, index);
            return;
        }
        maler->save();
        // The clip, with save and restore around the hook, keeps the hook's drawing and painter
        // settings from reaching other cells.
        maler->setClipRect(option.rect, Qt::IntersectClip);
        baum->OnDrawItem(*maler, option.rect, index.data(Qt::DisplayRole).toString(),
                         option.state.testFlag(QStyle::State_Selected));
        maler->restore();
    }

private:
    TVerzeichnisBaum* baum;
};

} // namespace

TVerzeichnisBaum::TVerzeichnisBaum(QWidget* owner)
    : QTreeWidget(owner) {
    setColumnCount(1);
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setIndentation(19);
    setItemDelegate(new KnotenMaler(this));
    QPalette farben = palette();
    farben.setColor(QPalette::Highlight, clActiveCaption());
    farben.setColor(QPalette::HighlightedText, clWindowText());
    setPalette(farben);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* knoten) {
        if (OnChange)
            Schutz([&] { OnChange(knoten); });
    });
}

void TVerzeichnisBaum::focusInEvent(QFocusEvent* ereignis) {
    if (currentIndex().isValid()) {
        QTreeWidget::focusInEvent(ereignis);
        return;
    }
    // The view would make the first node current on a focus by keyboard or window
    // activation; that would count as a choice of the user.
    const QSignalBlocker sperre(this);
    QTreeWidget::focusInEvent(ereignis);
    // Clearing the current index while signals are still blocked undoes any node the base class
    // made current. OnChange, which hangs on the tree's own signal, does not run.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TVerzeichnisBaum::mouseReleaseEvent(QMouseEvent* ereignis) {
    QTreeWidget::mouseReleaseEvent(ereignis);
    // This runs after the base handling, so a press has already moved the current node and
    // OnChange has run.
    if (ereignis->button() == Qt::LeftButton && OnClick)
        Schutz(OnClick);
}

bool TVerzeichnisBaum::viewportEvent(QEvent* ereignis) {
    if (ereignis->type() != QEvent::ToolTip || !OnHint)
        return QTreeWidget::viewportEvent(ereignis);
    const auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    const QTreeWidgetItem* knoten = itemAt(hilfe->pos());
    // Over empty space any tooltip is hidden, and the event is taken so the base class shows none.
    if (!knoten) {
        QToolTip::hideText();
        return true;
    }
    QString text;
    Schutz([&] { text = OnHint(knoten->text(0)); });
    // Qt's showText hides the tooltip when the hook returns an empty text.
    QToolTip::showText(hilfe->globalPos(), text, viewport());
    return true;
}
