// Qt's own texts in the workstation's language: the program's application object, made on a
// German workstation (LANG only; the C library need not know the locale), gives the save
// dialog and the standard buttons German texts; a language Qt has no translation for leaves
// them English.

#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Sprache.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QStringList knopftexte() {
    QDialogButtonBox leiste(QDialogButtonBox::Save | QDialogButtonBox::Cancel |
                            QDialogButtonBox::Open | QDialogButtonBox::Close);
    QStringList texte;
    for (QDialogButtonBox::StandardButton knopf : {QDialogButtonBox::Save, QDialogButtonBox::Cancel,
                                                   QDialogButtonBox::Open, QDialogButtonBox::Close})
        texte << leiste.button(knopf)->text();
    return texte;
}

} // namespace

class TestSprache : public QObject {
    Q_OBJECT

private slots:
    // As the application object left it.
    void systemspracheAusDerUmgebung() {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        QCOMPARE(knopftexte(), QStringList({"Speichern", "Abbrechen", "Öffnen", "Schließen"}));
    }

    // The program's save dialog ("PDF Speichern"), as the user sees it: its title, the labels
    // of the folder, the name and the type, and its two buttons.
    void speichernUnter() {
        QStringList texte;
        QTimer waechter;
        waechter.setInterval(5);
        connect(&waechter, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            waechter.stop();
            texte << dialog->windowTitle();
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                texte << dialog->findChild<QLabel*>(name)->text();
            const auto* leiste = dialog->findChild<QDialogButtonBox*>("buttonBox");
            for (const QAbstractButton* knopf : leiste->buttons())
                texte << knopf->text();
            dialog->reject();
        });
        waechter.start();
        const QTemporaryDir ordner;
        QCOMPARE(Dialoge::DateiSpeichern(ordner.path(), "Angebot", "PDF (*.pdf)"), QString());
        QCOMPARE(texte, QStringList({"Speichern unter", "Suchen in:", "Datei&name:",
                                     "Dateien des Typs:", "S&peichern", "Abbrechen"}));
    }

    // The save dialog with the suffix "pdf" and a file of the typed name with that suffix
    // there: Return asks, in German, by that name, "Nein" the default; "Nein" (Return again)
    // leaves the dialog open with the name, and the next name, not there yet, is saved with
    // the suffix added and without a question.
    void ueberschreiben() {
        const QTemporaryDir ordner;
        QFile alt(ordner.filePath("Angebot.pdf"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.close();
        QStringList frage;
        int schritt = 0;
        bool gefragt = false;
        // Return from the event loop, not from the watcher: Qt fires no timer again while
        // its own handler runs, and the question runs a loop of its own.
        const auto druecken = [](QWidget* ziel) {
            QTimer::singleShot(0, ziel, [ziel] { QTest::keyClick(ziel, Qt::Key_Return); });
        };
        QTimer waechter;
        waechter.setInterval(5);
        connect(&waechter, &QTimer::timeout, [&] {
            QWidget* oben = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(oben); box && box->isVisible()) {
                if (gefragt)
                    return;
                gefragt = true;
                frage << box->windowTitle() << box->text();
                for (const QAbstractButton* knopf : box->buttons())
                    frage << knopf->text();
                frage << "Vorgabe " + box->defaultButton()->text();
                druecken(box);
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(oben);
            if (!dialog || !dialog->isVisible())
                return;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (schritt == 0) {
                ++schritt;
                name->setText("Angebot");
                druecken(name);
            } else if (schritt == 1 && gefragt) {
                ++schritt;
                frage << "bleibt offen mit " + name->text();
                name->setText("Neu");
                druecken(name);
            }
        });
        waechter.start();
        QCOMPARE(Dialoge::DateiSpeichern(ordner.path(), "Angebot", "PDF (*.pdf)", "pdf"),
                 ordner.filePath("Neu.pdf"));
        waechter.stop();
        QCOMPARE(frage, QStringList({"Speichern unter",
                                     "Die Datei Angebot.pdf existiert bereits.\nSoll sie "
                                     "überschrieben werden?",
                                     "Ja", "Nein", "Vorgabe Nein", "bleibt offen mit Angebot"}));
    }

    // English where Qt has no translation: Swedish, and the C locale of a workstation
    // without a language; the system's language again afterwards.
    void englischWoKeine() {
        for (const QLocale& sprache : {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale::c()}) {
            QVERIFY(!QtSpracheEinrichten(sprache));
            QCOMPARE(knopftexte(), QStringList({"Save", "Cancel", "Open", "Close"}));
        }
        QVERIFY(QtSpracheEinrichten(QLocale::system()));
        QCOMPARE(knopftexte().first(), QString("Speichern"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(name);
    qputenv("LANG", "de_DE.UTF-8");
    TAnwendung anwendung(argc, argv);
    TestSprache test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sprache.moc"
