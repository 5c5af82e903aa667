#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

// The program's own exception class: carries the message that the standard exception
// display shows. Every layer derives its errors from it.
class EFehler : public std::exception {
public:
    explicit EFehler(QString meldung)
        : Message(std::move(meldung))
        , utf8(Message.toUtf8()) {}
    const char* what() const noexcept override { return utf8.constData(); }

    QString Message;

protected:
    void MeldungSetzen(QString meldung) {
        Message = std::move(meldung);
        utf8 = Message.toUtf8();
    }

private:
    QByteArray utf8;
};
