#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// One rule of the stand-in back end's scenario file; members left empty or 0 are not
// written.
struct TSzenarioRegel {
    QString Pfad{};
    int Status = 0;
    QString Typ{};
    std::optional<QByteArray> Body{};
    QString Feld{};
    QString Wert{};
    int Mal = 0;
    int Verzoegerung = 0;
    bool Ausfuehren = false;
    int Abbruch = -1;
    int Stocken = 0;
};

// The scenario file: rules in the order they are added (the first that matches and has
// uses left wins). A rule answers the path with the status, or with the body in the type
// (the back end's XML type when none is given); Feld/Wert: only requests whose form or
// query field has exactly that value; Mal > 0: only the first so many matching requests;
// Verzoegerung: the answer leaves after so many milliseconds; Ausfuehren: the back end's
// own script runs and its answer goes out with the rule's status; Abbruch >= 0: the
// connection is cut after at most so many bytes of the answer's body (the request goes on as
// usual when nothing else is given), Stocken: after so many milliseconds of silence.
class TSzenarioDatei {
public:
    static inline const QString Xml = "text/xml; charset=UTF-8";

    TSzenarioDatei& Hinzufuegen(const TSzenarioRegel& regel) {
        QString text = "<regel" + attribut("pfad", regel.Pfad);
        if (regel.Status > 0)
            text += attribut("status", QString::number(regel.Status));
        if (!regel.Typ.isEmpty())
            text += attribut("typ", regel.Typ);
        if (regel.Body)
            text += attribut("body_base64", QString::fromLatin1(regel.Body->toBase64()));
        if (!regel.Feld.isEmpty())
            text += attribut("feld", regel.Feld) + attribut("wert", regel.Wert);
        if (regel.Mal > 0)
            text += attribut("mal", QString::number(regel.Mal));
        if (regel.Verzoegerung > 0)
            text += attribut("verzoegerung", QString::number(regel.Verzoegerung));
        if (regel.Ausfuehren)
            text += attribut("ausfuehren", "1");
        if (regel.Abbruch >= 0)
            text += attribut("abbruch", QString::number(regel.Abbruch));
        if (regel.Stocken > 0)
            text += attribut("stocken", QString::number(regel.Stocken));
        regeln << text + "/>";
        return *this;
    }
    QByteArray Inhalt() const {
        return ("<szenario>" + regeln.join("\n") + "</szenario>").toUtf8();
    }
    bool Leer() const { return regeln.isEmpty(); }

private:
    static QString attribut(const QString& name, const QString& wert) {
        return QStringLiteral(" %1=\"%2\"").arg(name, wert.toHtmlEscaped());
    }

    QStringList regeln;
};
