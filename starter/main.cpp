/*
 * Creates the starter's window, runs the event loop inside Schutz and deletes the window once that
 * returns.
 */
#include "platform/gui/Anwendung.h"
#include "platform/gui/Schutz.h"
#include "starter/Form1.h"

int main(int argc, char** argv) {
    TAnwendung anwendung(argc, argv);
    Schutz([&] {
        Form1 = new TForm1();
        // Closing the window ends the starter.
        QObject::connect(Form1, &QDialog::finished, &anwendung, &QCoreApplication::quit);
        Form1->show();
        anwendung.Run();
    });
    delete Form1;
    return 0;
}
