#include "articles/EinfacheComboBox.h"

TEinfacheComboBox::TEinfacheComboBox(QWidget* owner)
    : QComboBox(owner) {
    setEditable(true);
    setStyleSheet("QComboBox::drop-down { width: 0px; border: none; }"
                  "QComboBox::down-arrow { image: none; width: 0px; }");
}
