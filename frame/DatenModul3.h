#pragma once

#include "platform/FeldListe.h"
#include "platform/HttpClient.h"

#include <QObject>
#include <QString>

// The HTTPS clients of the program and the two request operations that repeat a failed
// transfer. IdHTTP carries every XML request, the login test and most downloads (and is the
// only one with a proxy); IdHTTPOpen carries the downloads that drive the progress bar.
class TDatenModul3 : public QObject {
    Q_OBJECT

public:
    explicit TDatenModul3(QObject* owner = nullptr);

    void DataModuleCreate();

    THttpClient IdHTTP;
    THttpClient IdHTTPOpen;

    QString GetText(const QString& adresse);
    QString PostForm(const QString& adresse, const TFeldListe& felder);

    void IdHTTPOpenWorkBegin(qint64 erwartet);
    void IdHTTPOpenWork(qint64 bisher);
    void IdHTTPOpenWorkEnd();

    static constexpr int Versuche = 3;
    static constexpr int WartezeitMs = 500;

private:
    bool ohneGroesse = false; // the running download stated no size
};

extern TDatenModul3* DatenModul3;
