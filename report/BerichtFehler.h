#pragma once

#include "platform/Fehler.h"

// Errors of the report engine: a template that cannot be read, a report that cannot be
// prepared (an unknown data set or field), a PDF file that cannot be written. The message
// is German and names what failed.
class EBerichtFehler : public EFehler {
public:
    using EFehler::EFehler;
};
