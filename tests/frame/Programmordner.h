#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class QWidget;

// A temporary program folder in which the program's objects are created, as the program
// does at start; message boxes answered through the dialog seam.
class TProgrammOrdner {
public:
    TProgrammOrdner();
    ~TProgrammOrdner();

    QString Pfad() const { return ordner.path() + "/"; }
    void IniSchreiben(const QByteArray& inhalt);
    QByteArray IniLesen() const;
    // A file below the program folder (its folders are made); "" when it cannot be read.
    void DateiSchreiben(const QString& name, const QByteArray& inhalt);
    QByteArray DateiLesen(const QString& name) const;
    void Erzeugen();

private:
    QTemporaryDir ordner;
    bool erzeugt = false;
    QTimer* waechter;
};

// Runs the action from inside the window's modal loop as soon as the window is visible.
void ImFenster(QWidget* fenster, std::function<void()> aktion);

// The program's application object for window tests; German number format.
#define KT_FENSTER_TEST_MAIN(Klasse)                                                               \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        TAnwendung anwendung(argc, argv);                                                          \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                           \
        Klasse test;                                                                               \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
