#pragma once

#include <QDialog>

// Base of the program's windows: created once, hidden, shown modally by the windows that
// use them. FormShow runs on every showing, FormClose exactly once on every way of closing
// (Close(), the window's close box, the window manager); both behind the handler guard.
// ShowModal shows the window as a dialog of the window that opens it (see
// DemOeffnerZuordnen), so that a window manager keeps it above its opener. Its controls take
// typed texts in the code page (EingabefilterEinrichten), also where no TAnwendung set it up.
// A window that is shown, or still inside its showing, is not shown again: ShowModal then
// returns 0 at once.
class TForm : public QDialog {
    Q_OBJECT

public:
    explicit TForm(QWidget* owner = nullptr);

    int ShowModal();
    void Close();
    int ModalResult = 0;

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // Escape closes the window only where a window says so.
    bool EscapeSchliesst = false;

    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void reject() override;
    void accept() override;

private:
    bool schliesstGerade = false;
    bool zeigtGerade = false;
    bool offen = false;
};
