#pragma once

#include <QComboBox>

// A simple combo box: an edit field without a drop-down button, drawn like an edit. Its list
// part would show below the edit only as far as the box's height allows, so none of it shows
// and no list opens; the arrow keys still step through its items.
class TEinfacheComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TEinfacheComboBox(QWidget* owner = nullptr);

    void showPopup() override {}
};
