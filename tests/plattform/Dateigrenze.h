#pragma once

#include <csignal>
#include <sys/resource.h>

// A file size limit for this process while it lives: writes beyond it fail half-way,
// whoever runs the test (root included).
class TDateigroessenGrenze {
public:
    explicit TDateigroessenGrenze(rlim_t bytes) {
        ok = ::getrlimit(RLIMIT_FSIZE, &alt) == 0;
        signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit klein = alt;
        klein.rlim_cur = bytes;
        ok = ok && ::setrlimit(RLIMIT_FSIZE, &klein) == 0;
    }
    ~TDateigroessenGrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, signalVorher);
    }
    TDateigroessenGrenze(const TDateigroessenGrenze&) = delete;
    TDateigroessenGrenze& operator=(const TDateigroessenGrenze&) = delete;

    bool ok = false;

private:
    struct rlimit alt {};
    void (*signalVorher)(int) = SIG_DFL;
};
