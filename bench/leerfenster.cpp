// The bare Qt window the start-up of the program is compared with: one empty top-level
// window, shown at once.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle("Leerfenster");
    fenster.resize(400, 300);
    fenster.show();
    return anwendung.exec();
}
