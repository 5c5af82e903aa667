#pragma once

#include <QComboBox>

// A simple combo box: an edit field without a drop-down button and without a list that
// opens; the arrow keys still step through its items.
class TEinfacheComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TEinfacheComboBox(QWidget* owner = nullptr);

    void showPopup() override {}
};
