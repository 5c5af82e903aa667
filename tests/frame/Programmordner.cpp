/*
 * Sets up a throwaway program folder for each test. The constructor points the config home and the
 * data module's default program path at a temporary directory, resets the application, puts the
 * dialogs into test mode and starts a one-shot watchman. Files are read and written relative to
 * Pfad(). Erzeugen creates the program objects and notes that, so the destructor frees them only
 * after a create. ImFenster polls a window every 5 ms and runs an action once it is visible, so a
 * test can act inside a modal loop that would otherwise block it.
 */
#include "Programmordner.h"

#ifndef KT_WAECHTER_MS
#define KT_WAECHTER_MS 60000
#endif

#include "frame/DatenModul.h"
#include "frame/Programm.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TProgrammOrdner::TProgrammOrdner() {
    // The QTemporaryDir member is built before this body runs, so its path exists here and
    // settings land inside it.
    qputenv("XDG_CONFIG_HOME", (ordner.path() + "/config").toUtf8());
    TDatenModul::ProgrammPfadVorgabe = ordner.path();
    TAnwendung::Zuruecksetzen();
    Dialoge::TestBetrieb(true);
    // A modal window that no test action ends would hang the test: after a while the
    // watchman reports what was shown and closes every open window.
    waechter = new QTimer;
    waechter->setSingleShot(true);
    waechter->setInterval(KT_WAECHTER_MS);
    QObject::connect(waechter, &QTimer::timeout, [] {
        for (const auto& m : Dialoge::Gezeigt())
            qWarning() << "Meldung:" << m.Titel << m.Text;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                qWarning() << "Fenster hängt offen:" << w->windowTitle();
                w->close();
            }
        }
    });
    waechter->start();
}

TProgrammOrdner::~TProgrammOrdner() {
    // The watchman goes first, so it cannot fire while the program objects are being freed.
    delete waechter;
    if (erzeugt)
        ObjekteFreigeben();
    TDatenModul::ProgrammPfadVorgabe.clear();
}

void TProgrammOrdner::IniSchreiben(const QByteArray& inhalt) {
    DateiSchreiben("KavrionTabLino.ini", inhalt);
}

QByteArray TProgrammOrdner::IniLesen() const {
    return DateiLesen("KavrionTabLino.ini");
}

void TProgrammOrdner::DateiSchreiben(const QString& name, const QByteArray& inhalt) {
    const QString pfad = Pfad() + name;
    // mkpath makes the parent folders for a name such as "a/b.txt"; a failed open writes nothing
    // and reports nothing.
    QDir().mkpath(QFileInfo(pfad).path());
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly))
        datei.write(inhalt);
}

QByteArray TProgrammOrdner::DateiLesen(const QString& name) const {
    QFile datei(Pfad() + name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void TProgrammOrdner::Erzeugen() {
    ObjekteErzeugen();
    erzeugt = true;
}

void ImFenster(QWidget* fenster, std::function<void()> aktion) {
    // Owned by the window: a window that never shows takes the timer with it at the end.
    auto* timer = new QTimer(fenster);
    timer->setInterval(5);
    QPointer<QWidget> ziel(fenster);
    QObject::connect(timer, &QTimer::timeout, [timer, ziel, aktion] {
        // The window was destroyed before it ever became visible: stop polling without running the
        // action.
        if (!ziel) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (!ziel->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        aktion();
    });
    timer->start();
}
