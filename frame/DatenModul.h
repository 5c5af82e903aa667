#pragma once

#include "platform/IniDatei.h"
#include "platform/XmlDokument.h"

#include <QObject>
#include <QString>

#include <memory>

class QComboBox;

// The data module of the local environment: program folder and the folders below it, the
// two settings files, the local data index, the login values, the workstation name, the
// shared XML documents, and the text and number services of the program.
class TDatenModul : public QObject {
    Q_OBJECT

public:
    explicit TDatenModul(QObject* owner = nullptr);
    ~TDatenModul() override;

    void DataModuleCreate();

    TXMLDocument XMLDocument;
    TXMLDocument TempXMLDocument;
    TXMLDocument TestXMLDocument;

    std::unique_ptr<TIniDatei> Ini;
    std::unique_ptr<TIniDatei> DesignIni;
    std::unique_ptr<TIniDatei> SoftwareIni;

    QString ProgrammPfad;
    QString CachePfad;
    QString VorlagenPfad;
    QString Webroot;
    QString Benutzer;
    QString Computername;

    QString EncodeEntities(const QString& text) const;
    QString DecodeEntities(const QString& text) const;
    QString DecodeEntitiesOneLine(const QString& text) const;

    QString FormatNumberOr(const QString& pattern, const QString& text,
                           const QString& fallback) const;
    QString FormatNumberForServer(const QString& pattern, const QString& text) const;
    double RoundValue(double value, int digit) const;
    QString DateToIso(const QString& text) const;
    void SelectComboText(QComboBox* combo, const QString& text) const;
    QString SafeFileName(const QString& text) const;
    QString RemoveLineFeeds(const QString& text) const;

    bool CheckAnswer(const QString& answer);
    // The answer check of a step that must not pass in silence (a save, an order, the
    // question for a project's holder): true when the answer is refused or unreadable (shown
    // by CheckAnswer) or empty, which CheckAnswer passes over without a word and which is
    // told here in a box with the text `leer`.
    bool AntwortUnbrauchbar(const QString& antwort, const QString& leer);

    // The workstation's identity as editor of a project.
    QString Bearbeiterkennung() const { return Benutzer + "@" + Computername; }

    // Where the program folder lies when it is not the folder of the running program
    // (tests run the windows from a temporary program folder).
    static QString ProgrammPfadVorgabe;

private:
    void OrdnerAnlegen(const QString& pfad, const QString& meldung);
};

extern TDatenModul* DatenModul;

// The server base address used when the settings name none.
QString StandardWebroot();
