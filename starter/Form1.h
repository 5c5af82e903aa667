#pragma once

#include "platform/HttpClient.h"
#include "platform/IniDatei.h"
#include "platform/gui/Formular.h"

#include <memory>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TButton;

// The starter's only window. "Start" stores the customer number and password in the main
// program's settings file, fetches the update server's data index, brings the main program
// file up to date when the offered version differs from the installed one or the file is
// missing, starts the main program and closes.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    QGroupBox* GroupBox1;
    QLineEdit* BenutzerEdit;
    QGroupBox* GroupBox2;
    QLineEdit* PasswortEdit;
    QPlainTextEdit* UpdateMemo;
    TButton* UpdateButton;
    // Follows redirects only within the update server; TLS 1.2 only, the server's
    // certificate verified against the trusted roots.
    THttpClient IdHTTP1;

    // Folder of the starter's program file, ending with "/".
    QString ProgrammPfad;
    // KavrionTabLino.ini in the program folder, the main program's settings file.
    std::unique_ptr<TIniDatei> Ini;
    QString CachePfad;
    // The local data index, open only while its program version is read.
    std::unique_ptr<TIniDatei> SoftwareIni;
    QString Basisadresse;

    void UpdateButtonClick();

    // Tests put the program folder elsewhere; empty: the folder of the running program file.
    static QString ProgrammPfadVorgabe;

protected:
    void FormShow() override;

private:
    bool EingabenPruefen();
    int ServerVersion();
    bool ProgrammVorhanden(const QString& programmDatei) const;
    bool ProgrammAktualisieren(const QString& programmDatei, int serverVersion);
    void MemoZeile(const QString& zeile);
};

extern TForm1* Form1;
