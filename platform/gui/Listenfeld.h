#pragma once

#include <QListWidget>

#include <functional>

// A list box whose click handler runs whenever the user chooses an item: after every click
// on an item, the item that is already current included, and after every move of the
// current item by the keyboard. It runs once the list has settled, so the handler sees the
// item chosen as current and selected, and whatever it selects by code stays so. A change
// made by code runs nothing. Only the left button chooses.
class TListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TListBox(QWidget* owner = nullptr);

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Klick();

    // A left press on an item, not yet released.
    bool gedrueckt = false;
};
