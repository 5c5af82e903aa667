/*
 * Creates every window and both data modules in a fixed order, runs the event loop inside Schutz,
 * and afterwards deletes the objects in exactly the reverse order of creation, resetting each
 * global pointer.
 */
#include "frame/Programm.h"

#include "articles/ArtikelEditForm.h"
#include "articles/ArtikelEditFormEigenschaften.h"
#include "articles/ArtikelForm.h"
#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/FehlermeldungForm.h"
#include "frame/LoginForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ProjekteErstellenForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Schutz.h"
#include "projects/ProjekteEditForm.h"
#include "projects/ProjekteEditFormDruckvorschauFastReport.h"
#include "projects/ProjekteEditFormPositionenEigenschaften.h"

namespace {

// Resetting the pointer leaves no global pointing at a deleted object while the others are still
// being released.
template <class T> void freigeben(T*& objekt) {
    delete objekt;
    objekt = nullptr;
}

} // namespace

void ObjekteErzeugen() {
    MainForm = new TMainForm();
    DatenModul = new TDatenModul();
    // DatenModul is set up before DatenModul3 is created, since DatenModul3::DataModuleCreate
    // reads its timeout from DatenModul->Ini.
    DatenModul->DataModuleCreate();
    LoginForm = new TLoginForm();
    DatenModul3 = new TDatenModul3();
    DatenModul3->DataModuleCreate();
    ProjekteEditForm = new TProjekteEditForm();
    ArtikelEditForm = new TArtikelEditForm();
    FehlermeldungForm = new TFehlermeldungForm();
    ArtikelEditFormEigenschaften = new TArtikelEditFormEigenschaften();
    ArtikelForm = new TArtikelForm();
    ProjekteEditFormPositionenEigenschaften = new TProjekteEditFormPositionenEigenschaften();
    ProjekteErstellenForm = new TProjekteErstellenForm();
    ProjekteEditFormDruckvorschauFastReport = new TProjekteEditFormDruckvorschauFastReport();
}

void ObjekteFreigeben() {
    freigeben(ProjekteEditFormDruckvorschauFastReport);
    freigeben(ProjekteErstellenForm);
    freigeben(ProjekteEditFormPositionenEigenschaften);
    freigeben(ArtikelForm);
    freigeben(ArtikelEditFormEigenschaften);
    freigeben(FehlermeldungForm);
    freigeben(ArtikelEditForm);
    freigeben(ProjekteEditForm);
    freigeben(DatenModul3);
    freigeben(LoginForm);
    freigeben(DatenModul);
    freigeben(MainForm);
}

int ProgrammAusfuehren(int argc, char** argv) {
    TAnwendung anwendung(argc, argv);
    Schutz([&] {
        ObjekteErzeugen();
        // When the application has already been told to end during creation, the main window is
        // not shown.
        if (!TAnwendung::Terminated())
            MainForm->showMaximized();
        anwendung.Run();
    });
    // Released after the event loop has returned but while the application object still exists.
    ObjekteFreigeben();
    return 0;
}
