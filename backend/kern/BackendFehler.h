#pragma once

#include <stdexcept>
#include <string>

// Errors of the stand-in back end. The back end works with UTF-8 std::string (Qt only draws
// its demo files), so its errors carry one; what() is the German message printed at start-up
// or written to the log of a failed request.
class EBackendFehler : public std::runtime_error {
public:
    explicit EBackendFehler(const std::string& meldung)
        : std::runtime_error(meldung) {}
};

// A request the server refuses before any script sees it (too large, coded, incomplete):
// the HTTP status and a German text for the answer.
class EUnannehmbar : public EBackendFehler {
public:
    EUnannehmbar(int status, const std::string& meldung)
        : EBackendFehler(meldung)
        , status(status) {}

    int Status() const { return status; }

private:
    int status;
};
