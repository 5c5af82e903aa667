#pragma once

#include <QPushButton>

// A button that is never a dialog's default button; Enter (the keypad's too, see IstEnter)
// and Space press it while it has the focus.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(const QString& caption, QWidget* owner = nullptr);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
};
