#include "frame/Programm.h"

#include "frame/DatenModul.h"
#include "frame/DatenModul3.h"
#include "frame/FehlermeldungForm.h"
#include "frame/LoginForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ProjekteErstellenForm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Schutz.h"

namespace {

template <class T>
void freigeben(T*& objekt)
{
    delete objekt;
    objekt = nullptr;
}

} // namespace

void ObjekteErzeugen()
{
    MainForm = new TMainForm();
    DatenModul = new TDatenModul();
    DatenModul->DataModuleCreate();
    LoginForm = new TLoginForm();
    DatenModul3 = new TDatenModul3();
    DatenModul3->DataModuleCreate();
    FehlermeldungForm = new TFehlermeldungForm();
    ProjekteErstellenForm = new TProjekteErstellenForm();
}

void ObjekteFreigeben()
{
    freigeben(ProjekteErstellenForm);
    freigeben(FehlermeldungForm);
    freigeben(DatenModul3);
    freigeben(LoginForm);
    freigeben(DatenModul);
    freigeben(MainForm);
}

int ProgrammAusfuehren(int argc, char** argv)
{
    TAnwendung anwendung(argc, argv);
    Schutz([&] {
        ObjekteErzeugen();
        if (!TAnwendung::Terminated())
            MainForm->showMaximized();
        anwendung.Run();
    });
    ObjekteFreigeben();
    return 0;
}
